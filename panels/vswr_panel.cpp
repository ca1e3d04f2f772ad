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
  S.ForwardPower = Value(ForwardPower);
  UpdateVswr();
  RecalculateAll();
}

void TForm1::ReflectedPowerChange() {
  S.ReflectedPower = Value(ReflectedPower);
  UpdateVswr();
  RecalculateAll();
}

// The power spins only write the field; its change handler, when the text
// changes, reads the rounded value back and updates the panel.
void TForm1::SpinButton11DownClick() {
  S.ForwardPower = (X(S.ForwardPower) - kForwardStep).v;
  if (S.ForwardPower < kForwardFloor) S.ForwardPower = kForwardFloor;
  SetValue(ForwardPower, S.ForwardPower);
}

void TForm1::SpinButton11UpClick() {
  S.ForwardPower = (X(S.ForwardPower) + kForwardStep).v;
  SetValue(ForwardPower, S.ForwardPower);
}

void TForm1::SpinButton12DownClick() {
  S.ReflectedPower = (X(S.ReflectedPower) - kReflectedStep).v;
  if (S.ReflectedPower < kReflectedFloor) S.ReflectedPower = kReflectedFloor;
  SetValue(ReflectedPower, S.ReflectedPower);
}

void TForm1::SpinButton12UpClick() {
  S.ReflectedPower = (X(S.ReflectedPower) + kReflectedStep).v;
  SetValue(ReflectedPower, S.ReflectedPower);
}

void TForm1::SpinButton113DownClick() {
  S.CouplerDirectivity = (X(S.CouplerDirectivity) - kDirectivityStep).v;
  if (S.CouplerDirectivity < kDirectivityFloor) S.CouplerDirectivity = kDirectivityFloor;
  W.SetText(Panel34, GeneralText(S.CouplerDirectivity) + " dB");
  UpdateVswr();
}

void TForm1::SpinButton113UpClick() {
  S.CouplerDirectivity = (X(S.CouplerDirectivity) + kDirectivityStep).v;
  W.SetText(Panel34, GeneralText(S.CouplerDirectivity) + " dB");
  UpdateVswr();
}

}  // namespace dresk
