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

namespace {
// A guarded step: nothing at all happens while the quantity is the computed
// one; otherwise the step starts from the value shown in the field.
void StripStep(TForm1& f, bool guard, ControlId field, Ext* value, Ext step, Ext floor) {
  if (guard) return;
  f.window.SetFocus(field);
  *value = (Checked(*value) + step).value;
  if (step < 0 && *value < floor) *value = floor;
  f.window.SetValue(field, *value);
  f.RecalculateAll();
}
}  // namespace

void TForm1::HalfInnerUpClick() {
  StripStep(*this, state.RequireInner, HalfInnerSpacing, &state.InnerSpacing, kDimensionStep, kDimensionFloor);
}
void TForm1::HalfInnerDownClick() {
  StripStep(*this, state.RequireInner, HalfInnerSpacing, &state.InnerSpacing, -kDimensionStep, kDimensionFloor);
}
void TForm1::InnerWidthUpClick() {
  StripStep(*this, state.RequireOuter, WidthValue, &state.StripWidth, kDimensionStep, kDimensionFloor);
}
void TForm1::InnerWidthDownClick() {
  StripStep(*this, state.RequireOuter, WidthValue, &state.StripWidth, -kDimensionStep, kDimensionFloor);
}
void TForm1::SpinButton17UpClick() {
  StripStep(*this, state.RequireThickness, ThicknessValue, &state.StripThickness, kDimensionStep, kDimensionFloor);
}
void TForm1::SpinButton17DownClick() {
  StripStep(*this, state.RequireThickness, ThicknessValue, &state.StripThickness, -kDimensionStep, kDimensionFloor);
}
void TForm1::SpinButton19UpClick() {
  StripStep(*this, state.RequireImpedance, StripLineZo, &state.Impedance, kImpedanceStep, kImpedanceFloor);
}
void TForm1::SpinButton19DownClick() {
  StripStep(*this, state.RequireImpedance, StripLineZo, &state.Impedance, -kImpedanceStep, kImpedanceFloor);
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

namespace {
// One of the four strip-line flags is selected; a click on the selected one
// clears all four. Only this panel's indicators are repainted.
void SelectStripRequired(TForm1& f, int clicked) {
  bool* const flags[4] = {&f.state.RequireInner, &f.state.RequireOuter, &f.state.RequireThickness, &f.state.RequireImpedance};
  const ControlId ids[4] = {f.Panel51, f.Panel52, f.Panel43, f.Panel53};
  const bool wasSet = *flags[clicked];
  for (int i = 0; i < 4; ++i) {
    const bool on = !wasSet && i == clicked;
    *flags[i] = on;
    f.window.SetColour(ids[i], on ? Colour::clRed : Colour::clBtnFace);
  }
  f.RecalculateAll();
}
}  // namespace

void TForm1::Panel51Click() { SelectStripRequired(*this, 0); }
void TForm1::Panel52Click() { SelectStripRequired(*this, 1); }
void TForm1::Panel43Click() { SelectStripRequired(*this, 2); }
void TForm1::Panel53Click() { SelectStripRequired(*this, 3); }

}  // namespace dresk
