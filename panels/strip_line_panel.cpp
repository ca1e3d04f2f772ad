// Strip-line geometry panel: value entry, spin steps with their guards and
// floors, the permittivity spin and the four required-value indicators.
#include "core/form.h"

namespace dresk {

namespace {
constexpr Ext kDimensionStep = 0.01L;
constexpr Ext kDimensionFloor = 0.01L;
constexpr Ext kImpedanceStep = 0.1L;
constexpr Ext kImpedanceFloor = 0.1L;
constexpr Ext kErStep = 0.1L;
constexpr Ext kErFloor = 1.0L;
}  // namespace

void TForm1::HalfInnerSpacingChange() {
  state.InnerSpacing = Value(HalfInnerSpacing);
  RecalculateAll();
}
void TForm1::HalfInnerSpacingEnter() { HalfInnerSpacingChange(); }

void TForm1::WidthValueChange() {
  state.StripWidth = Value(WidthValue);
  RecalculateAll();
}
void TForm1::WidthValueEnter() { WidthValueChange(); }

void TForm1::ThicknessValueChange() {
  state.StripThickness = Value(ThicknessValue);
  RecalculateAll();
}
void TForm1::ThicknessValueEnter() { ThicknessValueChange(); }

void TForm1::StripLineZoChange() {
  state.Impedance = Value(StripLineZo);
  RecalculateAll();
}
void TForm1::StripLineZoEnter() { StripLineZoChange(); }

void TForm1::ErValueChange() {
  state.Er = Value(ErValue);
  RecalculateAll();
}
void TForm1::ErValueEnter() { ErValueChange(); }

// A guarded step: nothing at all happens while the quantity is the computed
// one; otherwise the step starts from the value shown in the field.
void TForm1::StripStep(bool guard, ControlId field, Ext* value, Ext step, Ext floor) {
  if (guard) return;
  window.SetFocus(field);
  *value = (Checked(*value) + step).value;
  if (step < 0 && *value < floor) *value = floor;
  SetValue(field, *value);
  RecalculateAll();
}

void TForm1::HalfInnerUpClick() {
  StripStep(state.RequireInner, HalfInnerSpacing, &state.InnerSpacing, kDimensionStep, kDimensionFloor);
}
void TForm1::HalfInnerDownClick() {
  StripStep(state.RequireInner, HalfInnerSpacing, &state.InnerSpacing, -kDimensionStep, kDimensionFloor);
}
void TForm1::InnerWidthUpClick() {
  StripStep(state.RequireOuter, WidthValue, &state.StripWidth, kDimensionStep, kDimensionFloor);
}
void TForm1::InnerWidthDownClick() {
  StripStep(state.RequireOuter, WidthValue, &state.StripWidth, -kDimensionStep, kDimensionFloor);
}
void TForm1::SpinButton17UpClick() {
  StripStep(state.RequireThickness, ThicknessValue, &state.StripThickness, kDimensionStep, kDimensionFloor);
}
void TForm1::SpinButton17DownClick() {
  StripStep(state.RequireThickness, ThicknessValue, &state.StripThickness, -kDimensionStep, kDimensionFloor);
}
void TForm1::SpinButton19UpClick() {
  StripStep(state.RequireImpedance, StripLineZo, &state.Impedance, kImpedanceStep, kImpedanceFloor);
}
void TForm1::SpinButton19DownClick() {
  StripStep(state.RequireImpedance, StripLineZo, &state.Impedance, -kImpedanceStep, kImpedanceFloor);
}

void TForm1::ErSpinButtonUpClick() {
  window.SetFocus(ErSpinButton);
  state.Er = (Checked(state.Er) + kErStep).value;
  SetValue(ErValue, state.Er);
  RecalculateAll();
}

void TForm1::ErSpinButtonDownClick() {
  window.SetFocus(ErSpinButton);
  state.Er = (Checked(state.Er) - kErStep).value;
  if (state.Er < kErFloor) state.Er = kErFloor;
  SetValue(ErValue, state.Er);
  RecalculateAll();
}

// The strip line's four indicators; only these are repainted.
void TForm1::SelectStripRequired(int clicked) {
  bool* const flags[] = {&state.RequireInner, &state.RequireOuter, &state.RequireThickness, &state.RequireImpedance};
  const ControlId ids[] = {Panel51, Panel52, Panel43, Panel53};
  SelectRequired(flags, ids, 4, clicked);
}

void TForm1::Panel51Click() { SelectStripRequired(0); }
void TForm1::Panel52Click() { SelectStripRequired(1); }
void TForm1::Panel43Click() { SelectStripRequired(2); }
void TForm1::Panel53Click() { SelectStripRequired(3); }

}  // namespace dresk
