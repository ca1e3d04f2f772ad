// VSWR calculator: forward and reflected power and the coupler directivity.
#include "core/form.h"
#include "core/number_text.h"

namespace dresk {

namespace {
constexpr Ext kForwardStep = 10.0L;
constexpr Ext kForwardFloor = 1.0L;
constexpr Ext kReflectedStep = 0.1L;
constexpr Ext kReflectedFloor = 0.1L;
constexpr Ext kDirectivityStep = 1.0L;
constexpr Ext kDirectivityFloor = 1.0L;
}  // namespace

void TForm1::ForwardPowerChange() {
  state.ForwardPower = Value(ForwardPower);
  UpdateVswr();
  RecalculateAll();
}

void TForm1::ReflectedPowerChange() {
  state.ReflectedPower = Value(ReflectedPower);
  UpdateVswr();
  RecalculateAll();
}

// The power spins only write the field; its change handler, when the text
// changes, reads the rounded value back and updates the panel.
void TForm1::SpinButton11DownClick() {
  state.ForwardPower = (Checked(state.ForwardPower) - kForwardStep).value;
  if (state.ForwardPower < kForwardFloor) state.ForwardPower = kForwardFloor;
  SetValue(ForwardPower, state.ForwardPower);
}

void TForm1::SpinButton11UpClick() {
  state.ForwardPower = (Checked(state.ForwardPower) + kForwardStep).value;
  SetValue(ForwardPower, state.ForwardPower);
}

void TForm1::SpinButton12DownClick() {
  state.ReflectedPower = (Checked(state.ReflectedPower) - kReflectedStep).value;
  if (state.ReflectedPower < kReflectedFloor) state.ReflectedPower = kReflectedFloor;
  SetValue(ReflectedPower, state.ReflectedPower);
}

void TForm1::SpinButton12UpClick() {
  state.ReflectedPower = (Checked(state.ReflectedPower) + kReflectedStep).value;
  SetValue(ReflectedPower, state.ReflectedPower);
}

void TForm1::SpinButton113DownClick() {
  state.CouplerDirectivity = (Checked(state.CouplerDirectivity) - kDirectivityStep).value;
  if (state.CouplerDirectivity < kDirectivityFloor) state.CouplerDirectivity = kDirectivityFloor;
  window.SetText(Panel34, GeneralText(state.CouplerDirectivity) + " dB");
  UpdateVswr();
}

void TForm1::SpinButton113UpClick() {
  state.CouplerDirectivity = (Checked(state.CouplerDirectivity) + kDirectivityStep).value;
  window.SetText(Panel34, GeneralText(state.CouplerDirectivity) + " dB");
  UpdateVswr();
}

}  // namespace dresk
