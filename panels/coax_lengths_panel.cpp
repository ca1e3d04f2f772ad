// Coaxial lengths: velocity factor, band, typed frequency and length unit.
#include "core/companion_formulas.h"
#include "core/form.h"

namespace dresk {

namespace {
constexpr Ext kVelocityStep = 0.01L;
constexpr Ext kVelocityMin = 0.01L;
constexpr Ext kVelocityMax = 1.0L;
constexpr Ext kSolid = 0.67L;
constexpr Ext kAir = 0.98L;
}  // namespace

void TForm1::SpinButton4DownClick() {
  state.VelocityFactor = (Checked(state.VelocityFactor) - kVelocityStep).value;
  if (state.VelocityFactor < kVelocityMin) state.VelocityFactor = kVelocityMin;
  Paint(Panel9, Colour::clBtnFace);
  Paint(Panel8, Colour::clBtnFace);
  RecalculateAll();
}

void TForm1::SpinButton4UpClick() {
  state.VelocityFactor = (Checked(state.VelocityFactor) + kVelocityStep).value;
  if (state.VelocityFactor > kVelocityMax) state.VelocityFactor = kVelocityMax;
  Paint(Panel9, Colour::clBtnFace);
  Paint(Panel8, Colour::clBtnFace);
  RecalculateAll();
}

void TForm1::Panel8Click() {
  state.VelocityFactor = kSolid;
  Paint(Panel8, Colour::clRed);
  Paint(Panel9, Colour::clBtnFace);
  RecalculateAll();
}

void TForm1::Panel9Click() {
  state.VelocityFactor = kAir;
  Paint(Panel9, Colour::clRed);
  Paint(Panel8, Colour::clBtnFace);
  RecalculateAll();
}

void TForm1::SpinButton5DownClick() {
  state.BandIndex = state.BandIndex - 1;
  if (state.BandIndex < 1) state.BandIndex = kBandCount;
  SelectBand();
  UpdateDishReflection();
  UpdateDishGain();
  RecalculateAll();
}

void TForm1::SpinButton5UpClick() {
  state.BandIndex = state.BandIndex + 1;
  if (state.BandIndex > kBandCount) state.BandIndex = 1;
  SelectBand();
  UpdateDishReflection();
  UpdateDishGain();
  RecalculateAll();
}

void TForm1::PBNumEdit5Change() {
  state.FrequencyMHz = Value(PBNumEdit5);
  PBNumEdit4Change();
}

void TForm1::PBNumEdit4Change() {
  state.VelocityFactor = Value(PBNumEdit4);
  const Ext factor = TypedLengthFactor(state.LengthUnit);
  state.Wavelength = LineWavelengthCm(state.FrequencyMHz, state.VelocityFactor);
  state.Wavelength = LengthInUnit(state.Wavelength, factor);
  ClearImpedancePresetsIfOutside();
  ShowWavelength();
}

void TForm1::RadioGroup1Click() { ApplyLengthUnit(); }

}  // namespace dresk
