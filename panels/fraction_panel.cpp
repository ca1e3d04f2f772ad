// Fraction converter: n/64 ... n/4 of an inch to decimal inches and
// millimetres, and the hand-over to the geometry panels.
#include "core/form.h"
#include "core/number_text.h"

namespace dresk {

namespace {
constexpr int kDenominators[5] = {64, 32, 16, 8, 4};
constexpr Ext kMillimetresPerInch = 25.4L;
}  // namespace

// x = n / denominator inches, and x · 25.4 mm (the international inch).
void TForm1::ConvertClick() {
  S.FractionNumerator = W.ReadIntValue(FractionValue);
  const int item = W.ItemIndex(RadioGroup2);
  if (item >= 0 && item <= 4) {
    S.FractionDecimal = (X(static_cast<Ext>(S.FractionNumerator)) / X(kDenominators[item])).v;
  }
  W.SetText(Panel17, FixedText(S.FractionDecimal, 10, 4) + " \"");
  W.SetText(Panel22, FixedText((X(S.FractionDecimal) * kMillimetresPerInch).v, 10, 3) + " mm");
}

void TForm1::FractionChangeDownClick() {
  S.FractionNumerator = WrapAdd(S.FractionNumerator, -1);
  if (S.FractionNumerator < 1) S.FractionNumerator = 1;
  W.SetIntValue(FractionValue, S.FractionNumerator);
}

void TForm1::FractionChangeUpClick() {
  S.FractionNumerator = WrapAdd(S.FractionNumerator, 1);
  W.SetIntValue(FractionValue, S.FractionNumerator);
}

namespace {
// Hands the decimal value to a geometry dimension (and, for the strip line,
// to its twin); the field writes run their passes before the impedance
// becomes the computed value.
void HandOver(TForm1& f, Ext* dimension, ControlId field, Ext* stripValue, ControlId stripField) {
  *dimension = f.S.FractionDecimal;
  f.W.SetValue(field, *dimension);
  if (Is(f.S.LineType, LineType::StripLine)) {
    *stripValue = f.S.FractionDecimal;
    f.W.SetValue(stripField, *stripValue);
  }
  f.S.RequireImpedance = true;
  f.RecalculateAll();
}
}  // namespace

void TForm1::MakeInnerClick() {
  HandOver(*this, &S.InnerDiameter, InnerValue, &S.InnerSpacing, HalfInnerSpacing);
}

void TForm1::MakeOuterClick() { HandOver(*this, &S.OuterDiameter, OuterValue, &S.StripWidth, WidthValue); }

}  // namespace dresk
