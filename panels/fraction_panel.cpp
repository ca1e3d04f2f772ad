// Fraction converter: n/64 ... n/4 of an inch to decimal inches and
// millimetres, and the hand-over to the geometry panels.
#include "core/form.h"
#include "core/number_text.h"

namespace dresk {

namespace {
constexpr int kDenominators[5] = {64, 32, 16, 8, 4};
constexpr Ext kMillimetresPerInch = 25.4L;
}  // namespace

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

void TForm1::MakeInnerClick() {
  S.InnerDiameter = S.FractionDecimal;
  SetValue(InnerValue, S.InnerDiameter);
  if (S.LineType == 5) {
    S.InnerSpacing = S.FractionDecimal;
    SetValue(HalfInnerSpacing, S.InnerSpacing);
  }
  S.RequireImpedance = true;
  RecalculateAll();
}

void TForm1::MakeOuterClick() {
  S.OuterDiameter = S.FractionDecimal;
  SetValue(OuterValue, S.OuterDiameter);
  if (S.LineType == 5) {
    S.StripWidth = S.FractionDecimal;
    SetValue(WidthValue, S.StripWidth);
  }
  S.RequireImpedance = true;
  RecalculateAll();
}

}  // namespace dresk
