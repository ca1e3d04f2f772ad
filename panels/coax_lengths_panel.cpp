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
  S.VelocityFactor = (X(S.VelocityFactor) - kVelocityStep).v;
  if (S.VelocityFactor < kVelocityMin) S.VelocityFactor = kVelocityMin;
  Paint(Panel9, Colour::clBtnFace);
  Paint(Panel8, Colour::clBtnFace);
  RecalculateAll();
}

void TForm1::SpinButton4UpClick() {
  S.VelocityFactor = (X(S.VelocityFactor) + kVelocityStep).v;
  if (S.VelocityFactor > kVelocityMax) S.VelocityFactor = kVelocityMax;
  Paint(Panel9, Colour::clBtnFace);
  Paint(Panel8, Colour::clBtnFace);
  RecalculateAll();
}

void TForm1::Panel8Click() {
  S.VelocityFactor = kSolid;
  Paint(Panel8, Colour::clRed);
  Paint(Panel9, Colour::clBtnFace);
  RecalculateAll();
}

void TForm1::Panel9Click() {
  S.VelocityFactor = kAir;
  Paint(Panel9, Colour::clRed);
  Paint(Panel8, Colour::clBtnFace);
  RecalculateAll();
}

void TForm1::SpinButton5DownClick() {
  S.BandIndex = S.BandIndex - 1;
  if (S.BandIndex < 1) S.BandIndex = kBandCount;
  SelectBand();
  UpdateDishReflection();
  UpdateDishGain();
  RecalculateAll();
}

void TForm1::SpinButton5UpClick() {
  S.BandIndex = S.BandIndex + 1;
  if (S.BandIndex > kBandCount) S.BandIndex = 1;
  SelectBand();
  UpdateDishReflection();
  UpdateDishGain();
  RecalculateAll();
}

void TForm1::PBNumEdit5Change() {
  S.FrequencyMHz = Value(PBNumEdit5);
  PBNumEdit4Change();
}

void TForm1::PBNumEdit4Change() {
  S.VelocityFactor = Value(PBNumEdit4);
  const Ext factor = EntryLengthFactor(S.LengthUnit);
  S.Wavelength = (X(kLengthSpeedOfLight) / S.FrequencyMHz * X(100) * S.VelocityFactor).v;
  S.Wavelength = (X(S.Wavelength) * factor).v;
  ClearImpedancePresetsIfOutside();
  ShowWavelength();
}

void TForm1::RadioGroup1Click() { ApplyLengthUnit(); }

}  // namespace dresk
