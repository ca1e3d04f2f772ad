// Fraction converter: n/64 ... n/4 of an inch to decimal inches and
// millimetres, and the hand-over to the geometry panels.
#include "core/companion_formulas.h"
#include "core/form.h"
#include "core/number_text.h"

namespace dresk {

namespace {
constexpr int kDenominators[5] = {64, 32, 16, 8, 4};
}  // namespace

void TForm1::ConvertClick() {
  state.FractionNumerator = window.ReadIntValue(FractionValue);
  const int item = window.ItemIndex(RadioGroup2);
  if (item >= 0 && item <= 4) {
    state.FractionDecimal = FractionOfInch(state.FractionNumerator, kDenominators[item]);
  }
  window.SetText(Panel17, FixedText(state.FractionDecimal, 10, 4) + " \"");
  window.SetText(Panel22, FixedText(InchesToMillimetres(state.FractionDecimal), 10, 3) + " mm");
}

void TForm1::FractionChangeDownClick() {
  state.FractionNumerator = WrapAdd(state.FractionNumerator, -1);
  if (state.FractionNumerator < 1) state.FractionNumerator = 1;
  window.SetIntValue(FractionValue, state.FractionNumerator);
}

void TForm1::FractionChangeUpClick() {
  state.FractionNumerator = WrapAdd(state.FractionNumerator, 1);
  window.SetIntValue(FractionValue, state.FractionNumerator);
}

// Hands the decimal value to a geometry dimension (and, for the strip line,
// to its twin); the field writes run their passes before the impedance
// becomes the computed value.
void TForm1::HandOver(Ext* dimension, ControlId field, Ext* stripValue, ControlId stripField) {
  *dimension = state.FractionDecimal;
  SetValue(field, *dimension);
  if (state.LineType == LineType::StripLine) {
    *stripValue = state.FractionDecimal;
    SetValue(stripField, *stripValue);
  }
  state.RequireImpedance = true;
  RecalculateAll();
}

void TForm1::MakeInnerClick() { HandOver(&state.InnerDiameter, InnerValue, &state.InnerSpacing, HalfInnerSpacing); }

void TForm1::MakeOuterClick() { HandOver(&state.OuterDiameter, OuterValue, &state.StripWidth, WidthValue); }

}  // namespace dresk
