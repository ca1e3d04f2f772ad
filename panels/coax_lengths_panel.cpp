// Coaxial lengths: velocity factor, band, typed frequency and length unit.
#include "core/constants.h"
#include "core/form.h"
#include "core/number_text.h"

namespace dresk {

namespace {
constexpr Ext kVelocityStep = 0.01L;
constexpr Ext kVelocityMin = 0.01L;
constexpr Ext kVelocityMax = 1.0L;
constexpr Ext kSolid = 0.67L;
constexpr Ext kAir = 0.98L;

// The typed-entry handlers use their own feet factor (0.3937 / 12), which
// differs from the pass's in the fifth significant digit.
Ext EntryLengthFactor(int lengthUnit) {
  switch (static_cast<LengthUnit>(lengthUnit)) {
    case LengthUnit::Metres: return 0.01L;
    case LengthUnit::Centimetres: return 1.0L;
    case LengthUnit::Millimetres: return 10.0L;
    case LengthUnit::Feet: return 0.3937L / 12.0L;
    case LengthUnit::Inches: return kInchesPerCentimetre;
  }
  return 1.0L;
}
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
  const Ext factor = EntryLengthFactor(state.LengthUnit);
  state.Wavelength = (Checked(kLengthSpeedOfLight) / state.FrequencyMHz * Checked(100) * state.VelocityFactor).value;
  state.Wavelength = (Checked(state.Wavelength) * factor).value;
  ClearImpedancePresetsIfOutside();
  ShowWavelength();
}

void TForm1::RadioGroup1Click() { ApplyLengthUnit(); }

}  // namespace dresk
