// The recalculation pass and the result operations of the length, dish and
// VSWR calculators.
//
// The pass re-enters itself: writing a field whose text changes runs the
// field's change handler, which usually reads the shown (rounded) value back
// and runs a nested pass before this one continues. Every step therefore
// reads the state afresh.
#include <cmath>

#include "core/constants.h"
#include "core/form.h"
#include "core/formulas.h"
#include "core/number_text.h"

namespace dresk {

namespace {
constexpr Ext kZeroSubstitute = 1e-12L;
constexpr Ext kFourPi = 12.56637061435917295385057353311801154L;
constexpr Ext kDbiToDbd = 2.15L;
constexpr Ext kPowerFloor = 0.00001L;
constexpr Ext kPowerSubstitute = 1e-11L;
constexpr Ext kLineResistance = 50.0L;

// Factor from a wavelength in centimetres to the unit of `lengthUnit`.
Ext PassLengthFactor(int lengthUnit) {
  switch (static_cast<LengthUnit>(lengthUnit)) {
    case LengthUnit::Metres: return 0.01L;
    case LengthUnit::Centimetres: return 1.0L;
    case LengthUnit::Millimetres: return 10.0L;
    case LengthUnit::Feet: return kInchesPerCentimetre / kInchesPerFoot;
    case LengthUnit::Inches: return kInchesPerCentimetre;
  }
  return 1.0L;
}

const char* UnitCaption(int lengthUnit) {
  switch (static_cast<LengthUnit>(lengthUnit)) {
    case LengthUnit::Metres: return "Wave length in metres";
    case LengthUnit::Centimetres: return "Wave length in cm";
    case LengthUnit::Millimetres: return "Wave length in mm";
    case LengthUnit::Feet: return "Wave length in feet";
    case LengthUnit::Inches: return "Wave length in inches";
  }
  return nullptr;
}

bool OutsidePresetRanges(Ext z) {
  return (z > 50.05L || z < 49.95L) && (z > 75.05L || z < 74.95L);
}
}  // namespace

void TForm1::ClearImpedancePresetsIfOutside() {
  if (OutsidePresetRanges(S.Impedance)) {
    Paint(Panel5, Colour::clBtnFace);
    Paint(Panel6, Colour::clBtnFace);
  }
}

// The coaxial lengths' read-outs: ¼, ½, ¾ and the full wavelength.
void TForm1::ShowWavelength() {
  W.SetText(Panel10, FixedText((X(S.Wavelength) / X(4)).v, 10, 3));
  W.SetText(Panel11, FixedText((X(S.Wavelength) / X(2)).v, 10, 3));
  W.SetText(Panel13, FixedText((X(S.Wavelength) * X(0.75L)).v, 10, 3));
  W.SetText(Panel12, FixedText(S.Wavelength, 10, 3));
}

void TForm1::RecalculateAll() {
  // Wavelength on the line, λ = c / f · VF (a wave on a line travels at VF
  // times the speed of light; ARRL Antenna Book, transmission lines), in
  // centimetres and then in the selected unit.
  const Ext factor = PassLengthFactor(S.LengthUnit);
  S.Wavelength = (X(kLengthSpeedOfLight) / S.FrequencyMHz * X(100) * S.VelocityFactor).v;
  S.Wavelength = (X(S.Wavelength) * factor).v;

  // A zero dimension or impedance would divide by zero below.
  if (S.OuterDiameter == 0.0L) S.OuterDiameter = kZeroSubstitute;
  if (S.InnerDiameter == 0.0L) S.InnerDiameter = kZeroSubstitute;
  if (S.Impedance == 0.0L) S.Impedance = kZeroSubstitute;

  const bool roundOrParallel = IsRoundConductor(S.LineType);
  const bool coax = IsCoax(S.LineType);
  const bool parallel = IsParallel(S.LineType);
  const bool strip = Is(S.LineType, LineType::StripLine);

  // Impedance of a coaxial or parallel line from its dimensions.
  if (S.RequireImpedance && roundOrParallel) {
    S.Impedance = LineImpedance(S.LineType, S.InnerDiameter, S.OuterDiameter);
    SetValue(ImpedanceValue, S.Impedance);
  }
  // Impedance of the strip line from the fields.
  if (S.RequireImpedance && strip) {
    S.Er = Value(ErValue);
    S.InnerSpacing = Value(HalfInnerSpacing);
    S.StripThickness = Value(ThicknessValue);
    S.StripWidth = Value(WidthValue);
    const StripImpedanceResult r = StripImpedance(S.Er, S.InnerSpacing, S.StripWidth, S.StripThickness);
    S.Impedance = r.Z;
    S.StripTermA = r.A;
    S.StripTermB = r.B;
    S.StripTermC = r.C;
    SetValue(StripLineZo, S.Impedance);
  }
  // The 50 and 75 ohm presets lose their red mark once the impedance leaves them.
  ClearImpedancePresetsIfOutside();
  // Inner dimension for the impedance: the coax from the state, the parallel
  // lines from the fields' texts.
  if (S.RequireInner && coax) {
    S.InnerDiameter = InnerForImpedance(S.LineType, S.Impedance, S.OuterDiameter);
    SetValue(InnerValue, S.InnerDiameter);
  }
  if (S.RequireInner && parallel) {
    S.OuterDiameter = W.ConvertText(OuterValue);
    S.Impedance = W.ConvertText(ImpedanceValue);
    S.InnerDiameter = InnerForImpedance(S.LineType, S.Impedance, S.OuterDiameter);
    SetValue(InnerValue, S.InnerDiameter);
  }
  // Strip line: the gap to the ground planes for the impedance.
  if (S.RequireInner && strip) {
    S.Er = Value(ErValue);
    S.StripThickness = Value(ThicknessValue);
    S.StripWidth = Value(WidthValue);
    S.Impedance = Value(StripLineZo);
    S.SavedImpedance = S.Impedance;
    S.InnerSpacing = StripSpacingForImpedance(S.Er, S.SavedImpedance, S.StripWidth, S.StripThickness);
    SetValue(HalfInnerSpacing, S.InnerSpacing);
  }
  // Outer dimension (or spacing) for the impedance, as for the inner one.
  if (S.RequireOuter && coax) {
    S.OuterDiameter = OuterForImpedance(S.LineType, S.Impedance, S.InnerDiameter);
    SetValue(OuterValue, S.OuterDiameter);
  }
  if (S.RequireOuter && parallel) {
    S.InnerDiameter = W.ConvertText(InnerValue);
    S.Impedance = W.ConvertText(ImpedanceValue);
    S.OuterDiameter = OuterForImpedance(S.LineType, S.Impedance, S.InnerDiameter);
    SetValue(OuterValue, S.OuterDiameter);
  }
  // Strip line: the width, solved for the impedance as it stood before the
  // field was read, while Impedance leaves holding the field's value.
  if (S.RequireOuter && strip) {
    S.Er = Value(ErValue);
    S.InnerSpacing = Value(HalfInnerSpacing);
    S.StripThickness = Value(ThicknessValue);
    S.SavedImpedance = S.Impedance;
    S.Impedance = Value(StripLineZo);
    const StripWidthResult r = StripWidthForImpedance(S.Er, S.SavedImpedance, S.InnerSpacing, S.StripThickness);
    S.StripWidth = r.W;
    S.StripTermA = r.E;
    S.OuterDiameter = S.StripWidth;
    SetValue(WidthValue, S.StripWidth);
  }
  // The strip-line impedance field always follows Impedance.
  SetValue(StripLineZo, S.Impedance);
  // Strip line: the thickness for the impedance.
  if (S.RequireThickness && strip) {
    S.Er = Value(ErValue);
    S.InnerSpacing = Value(HalfInnerSpacing);
    S.StripWidth = Value(WidthValue);
    S.Impedance = Value(StripLineZo);
    S.SavedImpedance = S.Impedance;
    const StripThicknessResult r =
        StripThicknessForImpedance(S.Er, S.SavedImpedance, S.InnerSpacing, S.StripWidth);
    S.StripThickness = r.T;
    S.StripTermA = r.E;
    S.StripTermB = r.K;
    SetValue(ThicknessValue, S.StripThickness);
  }
  // Velocity factor and frequency fields; their change handlers may replace
  // Wavelength with their own.
  SetValue(PBNumEdit4, S.VelocityFactor);
  SetValue(PBNumEdit5, S.FrequencyMHz);
  // Dish reflection and VSWR read-outs.
  UpdateDishReflection();
  UpdateVswr();
  // The remaining read-outs: directivity, lengths, dish.
  W.SetText(Panel34, GeneralText(S.CouplerDirectivity) + " dB");
  ShowWavelength();
  W.SetText(Panel24, FixedText(S.FrequencyMHz, 10, 3) + " MHz");
  if (S.MetricDish) {
    W.SetText(Panel26, FixedText(S.DishDiameter, 6, 1) + " m");
    W.SetText(Panel23, FixedText(S.FocalLength, 6, 3) + " m");
  } else {
    W.SetText(Panel26, FixedText((X(S.DishDiameter) / kInchesPerFoot * kInchesPerMetre).v, 6, 1) + " ft");
    W.SetText(Panel23, FixedText((X(S.FocalLength) / kInchesPerFoot * kInchesPerMetre).v, 6, 1) + " ft");
  }
  W.SetText(Panel32, FixedText(S.DishEfficiency, 10, 2));
  W.SetText(Panel41, FixedText(S.DishFd, 10, 2));
  W.SetText(Panel42, FixedText(S.FeedGain, 10, 1));
}

void TForm1::ApplyLengthUnit() {
  // The radio items are in code order.
  const int item = W.ItemIndex(RadioGroup1);
  if (item >= 0 && item < kLengthUnitCount) S.LengthUnit = Code(LengthUnit::Metres) + item;
  W.SetAlignment(Label14, Align::Center);
  if (const char* caption = UnitCaption(S.LengthUnit)) W.SetText(Label14, caption);
  RecalculateAll();
}

// Reflection of the dish's vertex back into its feed, ρ = λ · G_feed / (4π · F)
// (S. Silver, Microwave Antenna Theory and Design, MIT Radiation Laboratory
// Series vol. 12), and the VSWR (1 + ρ) / (1 − ρ) and return loss it causes.
void TForm1::UpdateDishReflection() {
  // Nearly every pass runs this with unchanged inputs; the texts it would
  // write are then the ones already shown, and nothing else writes them.
  const ResultInputs inputs{S.FrequencyMHz, S.FeedGain, S.FocalLength};
  if (dishReflectionShown_ == inputs) return;
  dishReflectionShown_.reset();
  const X rho = X(kDishSpeedOfLight) / S.FrequencyMHz * S.FeedGain / (X(kFourPi) * S.FocalLength);
  W.SetText(Panel18, "Reflection coefficient = " + FixedText(rho.v, 10, 3));
  const X s = (rho + X(1)) / (X(1) - rho);
  const X r = (s - X(1)) / (s + X(1));
  const X rl = X(-20) * Log10(r);
  W.SetText(Panel19, " VSWR degradation = 1 : " + FixedText(s.v, 10, 2) + "  (" + FixedText(rl.v, 10, 2) +
                         " dB return loss)");
  dishReflectionShown_ = inputs;
}

// Gain of an aperture antenna, G = η · (π · D / λ)² (J. D. Kraus, Antennas;
// C. A. Balanis, Antenna Theory), in dBi and, less the 2.15 dBi of a
// half-wave dipole, in dBd; and the focal length F = D · F/D.
void TForm1::UpdateDishGain() {
  const X root = X(kPi) * S.DishDiameter / (X(kDishSpeedOfLight) / S.FrequencyMHz);
  const X g = root * root * S.DishEfficiency;
  S.DishGainDbi = (X(10) * Log10(g)).v;
  S.DishGainDbd = (X(S.DishGainDbi) - kDbiToDbd).v;
  W.SetText(Panel21, FixedText(S.DishGainDbi, 6, 2));
  W.SetText(Panel27, FixedText(S.DishGainDbd, 6, 2));
  S.FocalLength = (X(S.DishDiameter) * S.DishFd).v;
  if (S.MetricDish) {
    W.SetText(Panel23, FixedText(S.FocalLength, 6, 3) + " m");
  } else {
    W.SetText(Panel23, FixedText((X(S.FocalLength) / kInchesPerFoot * kInchesPerMetre).v, 6, 1) + " ft");
  }
  RecalculateAll();
}

// From forward and reflected power: ρ = √(Pr / Pf), VSWR = (1 + ρ) / (1 − ρ),
// return loss −20 · log10(ρ), efficiency 1 − Pr / Pf (D. M. Pozar, Microwave
// Engineering, 4th ed., §2.3); and the bounds a coupler of finite
// directivity leaves on each reading (directivity as in Pozar §7.1).
void TForm1::UpdateVswr() {
  if (S.ReflectedPower < kPowerFloor) S.ReflectedPower = kPowerSubstitute;
  if (S.ForwardPower < kPowerFloor) S.ForwardPower = kPowerSubstitute;
  // As for the dish: unchanged inputs would rewrite the texts already shown.
  const ResultInputs inputs{S.ForwardPower, S.ReflectedPower, S.CouplerDirectivity};
  if (vswrShown_ == inputs) return;
  vswrShown_.reset();
  const X pf = S.ForwardPower;
  const X pr = S.ReflectedPower;
  const X one = 1;

  const X rho = Sqrt(pr / pf);
  const X vswr = (rho + one) / (one - rho);
  const X rhoBack = -(one - vswr) / (vswr + one);
  const X returnLoss = X(-20) * Log10(rhoBack);
  const X efficiency = (one - pr / pf) * X(100);
  W.SetText(Panel30, FixedText(vswr.v, 6, 2));
  W.SetText(Panel31, FixedText(returnLoss.v, 6, 1) + " dB");
  W.SetText(Panel33, FixedText(efficiency.v, 6, 1) + "%");

  // The coupler leaks each wave into the other reading with any phase.
  const X d = Pow10(X(S.CouplerDirectivity) / X(10));
  const X r50 = kLineResistance;
  const X vf = Sqrt(r50 * pf);
  const X vr = Sqrt(r50 * pr);
  const X va = Sqrt(r50 * pr / d);
  const X vb = Sqrt(r50 * pf / d);
  const X pfLo = (vf - va) * (vf - va) / r50;
  const X pfHi = (vf + va) * (vf + va) / r50;
  const X prLo = (vr - vb) * (vr - vb) / r50;
  const X prHi = (vr + vb) * (vr + vb) / r50;
  const X rhoLo = Sqrt(prLo / pfHi);
  const X rhoHi = Sqrt(prHi / pfHi);
  const X vswrLo = Abs((rhoLo + one) / (one - rhoLo));
  const X vswrHi = Abs((rhoHi + one) / (one - rhoHi));
  const X rlLo = X(10) * Log10(prLo / pfHi);
  const X rlHi = X(10) * Log10(prHi / pfLo);

  W.SetText(Panel35, FixedText(pfHi.v, 6, 1) + " w");
  W.SetText(Panel36, FixedText(pfLo.v, 6, 1) + " w");
  W.SetText(Panel37, FixedText(prHi.v, 6, 2) + " w");
  W.SetText(Panel38, FixedText(prLo.v, 6, 2) + " w");
  W.SetText(Panel39, FixedText(vswrHi.v, 6, 2));
  W.SetText(Panel40, FixedText(vswrLo.v, 6, 2));
  W.SetText(Panel45, FixedText(Abs(rlLo).v, 6, 1) + " dB");
  W.SetText(Panel46, FixedText(Abs(rlHi).v, 6, 1) + " dB");
  vswrShown_ = inputs;
}

}  // namespace dresk
