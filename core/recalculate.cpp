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
  if (OutsidePresetRanges(state.Impedance)) {
    Paint(Panel5, Colour::clBtnFace);
    Paint(Panel6, Colour::clBtnFace);
  }
}

// The coaxial lengths' read-outs: ¼, ½, ¾ and the full wavelength.
void TForm1::ShowWavelength() {
  window.SetText(Panel10, FixedText((Checked(state.Wavelength) / Checked(4)).value, 10, 3));
  window.SetText(Panel11, FixedText((Checked(state.Wavelength) / Checked(2)).value, 10, 3));
  window.SetText(Panel13, FixedText((Checked(state.Wavelength) * Checked(0.75L)).value, 10, 3));
  window.SetText(Panel12, FixedText(state.Wavelength, 10, 3));
}

void TForm1::RecalculateAll() {
  // Wavelength on the line, λ = c / f · VF (a wave on a line travels at VF
  // times the speed of light; ARRL Antenna Book, transmission lines), in
  // centimetres and then in the selected unit.
  const Ext factor = PassLengthFactor(state.LengthUnit);
  state.Wavelength = (Checked(kLengthSpeedOfLight) / state.FrequencyMHz * Checked(100) * state.VelocityFactor).value;
  state.Wavelength = (Checked(state.Wavelength) * factor).value;

  // A zero dimension or impedance would divide by zero below.
  if (state.OuterDiameter == 0.0L) state.OuterDiameter = kZeroSubstitute;
  if (state.InnerDiameter == 0.0L) state.InnerDiameter = kZeroSubstitute;
  if (state.Impedance == 0.0L) state.Impedance = kZeroSubstitute;

  const bool roundOrParallel = IsRoundConductor(state.LineType);
  const bool coax = IsCoax(state.LineType);
  const bool parallel = IsParallel(state.LineType);
  const bool strip = Is(state.LineType, LineType::StripLine);

  // Impedance of a coaxial or parallel line from its dimensions.
  if (state.RequireImpedance && roundOrParallel) {
    state.Impedance = LineImpedance(state.LineType, state.InnerDiameter, state.OuterDiameter);
    SetValue(ImpedanceValue, state.Impedance);
  }
  // Impedance of the strip line from the fields.
  if (state.RequireImpedance && strip) {
    state.Er = Value(ErValue);
    state.InnerSpacing = Value(HalfInnerSpacing);
    state.StripThickness = Value(ThicknessValue);
    state.StripWidth = Value(WidthValue);
    const StripImpedanceResult r = StripImpedance(state.Er, state.InnerSpacing, state.StripWidth, state.StripThickness);
    state.Impedance = r.Z;
    state.StripTermA = r.A;
    state.StripTermB = r.B;
    state.StripTermC = r.C;
    SetValue(StripLineZo, state.Impedance);
  }
  // The 50 and 75 ohm presets lose their red mark once the impedance leaves them.
  ClearImpedancePresetsIfOutside();
  // Inner dimension for the impedance: the coax from the state, the parallel
  // lines from the fields' texts.
  if (state.RequireInner && coax) {
    state.InnerDiameter = InnerForImpedance(state.LineType, state.Impedance, state.OuterDiameter);
    SetValue(InnerValue, state.InnerDiameter);
  }
  if (state.RequireInner && parallel) {
    state.OuterDiameter = window.ConvertText(OuterValue);
    state.Impedance = window.ConvertText(ImpedanceValue);
    state.InnerDiameter = InnerForImpedance(state.LineType, state.Impedance, state.OuterDiameter);
    SetValue(InnerValue, state.InnerDiameter);
  }
  // Strip line: the gap to the ground planes for the impedance.
  if (state.RequireInner && strip) {
    state.Er = Value(ErValue);
    state.StripThickness = Value(ThicknessValue);
    state.StripWidth = Value(WidthValue);
    state.Impedance = Value(StripLineZo);
    state.SavedImpedance = state.Impedance;
    state.InnerSpacing =
        StripSpacingForImpedance(state.Er, state.SavedImpedance, state.StripWidth, state.StripThickness);
    SetValue(HalfInnerSpacing, state.InnerSpacing);
  }
  // Outer dimension (or spacing) for the impedance, as for the inner one.
  if (state.RequireOuter && coax) {
    state.OuterDiameter = OuterForImpedance(state.LineType, state.Impedance, state.InnerDiameter);
    SetValue(OuterValue, state.OuterDiameter);
  }
  if (state.RequireOuter && parallel) {
    state.InnerDiameter = window.ConvertText(InnerValue);
    state.Impedance = window.ConvertText(ImpedanceValue);
    state.OuterDiameter = OuterForImpedance(state.LineType, state.Impedance, state.InnerDiameter);
    SetValue(OuterValue, state.OuterDiameter);
  }
  // Strip line: the width, solved for the impedance as it stood before the
  // field was read, while Impedance leaves holding the field's value.
  if (state.RequireOuter && strip) {
    state.Er = Value(ErValue);
    state.InnerSpacing = Value(HalfInnerSpacing);
    state.StripThickness = Value(ThicknessValue);
    state.SavedImpedance = state.Impedance;
    state.Impedance = Value(StripLineZo);
    const StripWidthResult r =
        StripWidthForImpedance(state.Er, state.SavedImpedance, state.InnerSpacing, state.StripThickness);
    state.StripWidth = r.W;
    state.StripTermA = r.E;
    state.OuterDiameter = state.StripWidth;
    SetValue(WidthValue, state.StripWidth);
  }
  // The strip-line impedance field always follows Impedance.
  SetValue(StripLineZo, state.Impedance);
  // Strip line: the thickness for the impedance.
  if (state.RequireThickness && strip) {
    state.Er = Value(ErValue);
    state.InnerSpacing = Value(HalfInnerSpacing);
    state.StripWidth = Value(WidthValue);
    state.Impedance = Value(StripLineZo);
    state.SavedImpedance = state.Impedance;
    const StripThicknessResult r =
        StripThicknessForImpedance(state.Er, state.SavedImpedance, state.InnerSpacing, state.StripWidth);
    state.StripThickness = r.T;
    state.StripTermA = r.E;
    state.StripTermB = r.K;
    SetValue(ThicknessValue, state.StripThickness);
  }
  // Velocity factor and frequency fields; their change handlers may replace
  // Wavelength with their own.
  SetValue(PBNumEdit4, state.VelocityFactor);
  SetValue(PBNumEdit5, state.FrequencyMHz);
  // Dish reflection and VSWR read-outs.
  UpdateDishReflection();
  UpdateVswr();
  // The remaining read-outs: directivity, lengths, dish.
  window.SetText(Panel34, GeneralText(state.CouplerDirectivity) + " dB");
  ShowWavelength();
  window.SetText(Panel24, FixedText(state.FrequencyMHz, 10, 3) + " MHz");
  if (state.MetricDish) {
    window.SetText(Panel26, FixedText(state.DishDiameter, 6, 1) + " m");
    window.SetText(Panel23, FixedText(state.FocalLength, 6, 3) + " m");
  } else {
    window.SetText(Panel26,
                   FixedText((Checked(state.DishDiameter) / kInchesPerFoot * kInchesPerMetre).value, 6, 1) + " ft");
    window.SetText(Panel23,
                   FixedText((Checked(state.FocalLength) / kInchesPerFoot * kInchesPerMetre).value, 6, 1) + " ft");
  }
  window.SetText(Panel32, FixedText(state.DishEfficiency, 10, 2));
  window.SetText(Panel41, FixedText(state.DishFd, 10, 2));
  window.SetText(Panel42, FixedText(state.FeedGain, 10, 1));
}

void TForm1::ApplyLengthUnit() {
  // The radio items are in code order.
  const int item = window.ItemIndex(RadioGroup1);
  if (item >= 0 && item < kLengthUnitCount) state.LengthUnit = Code(LengthUnit::Metres) + item;
  window.SetAlignment(Label14, Align::Center);
  if (const char* caption = UnitCaption(state.LengthUnit)) window.SetText(Label14, caption);
  RecalculateAll();
}

// Reflection of the dish's vertex back into its feed, ρ = λ · G_feed / (4π · F)
// (S. Silver, Microwave Antenna Theory and Design, MIT Radiation Laboratory
// Series vol. 12), and the VSWR (1 + ρ) / (1 − ρ) and return loss it causes.
void TForm1::UpdateDishReflection() {
  // Nearly every pass runs this with unchanged inputs; the texts it would
  // write are then the ones already shown, and nothing else writes them.
  const ShownInputs inputs{state.FrequencyMHz, state.FeedGain, state.FocalLength};
  if (dishReflectionShown_ == inputs) return;
  dishReflectionShown_.reset();
  const Checked rho =
      Checked(kDishSpeedOfLight) / state.FrequencyMHz * state.FeedGain / (Checked(kFourPi) * state.FocalLength);
  window.SetText(Panel18, "Reflection coefficient = " + FixedText(rho.value, 10, 3));
  const Checked s = (rho + Checked(1)) / (Checked(1) - rho);
  const Checked r = (s - Checked(1)) / (s + Checked(1));
  const Checked rl = Checked(-20) * Log10(r);
  window.SetText(Panel19, " VSWR degradation = 1 : " + FixedText(s.value, 10, 2) + "  (" + FixedText(rl.value, 10, 2) +
                              " dB return loss)");
  dishReflectionShown_ = inputs;
}

// Gain of an aperture antenna, G = η · (π · D / λ)² (J. D. Kraus, Antennas;
// C. A. Balanis, Antenna Theory), in dBi and, less the 2.15 dBi of a
// half-wave dipole, in dBd; and the focal length F = D · F/D.
void TForm1::UpdateDishGain() {
  const Checked root = Checked(kPi) * state.DishDiameter / (Checked(kDishSpeedOfLight) / state.FrequencyMHz);
  const Checked g = root * root * state.DishEfficiency;
  state.DishGainDbi = (Checked(10) * Log10(g)).value;
  state.DishGainDbd = (Checked(state.DishGainDbi) - kDbiToDbd).value;
  window.SetText(Panel21, FixedText(state.DishGainDbi, 6, 2));
  window.SetText(Panel27, FixedText(state.DishGainDbd, 6, 2));
  state.FocalLength = (Checked(state.DishDiameter) * state.DishFd).value;
  if (state.MetricDish) {
    window.SetText(Panel23, FixedText(state.FocalLength, 6, 3) + " m");
  } else {
    window.SetText(Panel23,
                   FixedText((Checked(state.FocalLength) / kInchesPerFoot * kInchesPerMetre).value, 6, 1) + " ft");
  }
  RecalculateAll();
}

// From forward and reflected power: ρ = √(Pr / Pf), VSWR = (1 + ρ) / (1 − ρ),
// return loss −20 · log10(ρ), efficiency 1 − Pr / Pf (D. M. Pozar, Microwave
// Engineering, 4th ed., §2.3); and the bounds a coupler of finite
// directivity leaves on each reading (directivity as in Pozar §7.1).
void TForm1::UpdateVswr() {
  if (state.ReflectedPower < kPowerFloor) state.ReflectedPower = kPowerSubstitute;
  if (state.ForwardPower < kPowerFloor) state.ForwardPower = kPowerSubstitute;
  // As for the dish: unchanged inputs would rewrite the texts already shown.
  const ShownInputs inputs{state.ForwardPower, state.ReflectedPower, state.CouplerDirectivity};
  if (vswrShown_ == inputs) return;
  vswrShown_.reset();
  const Checked pf = state.ForwardPower;
  const Checked pr = state.ReflectedPower;
  const Checked one = 1;

  const Checked rho = Sqrt(pr / pf);
  const Checked vswr = (rho + one) / (one - rho);
  const Checked rhoBack = -(one - vswr) / (vswr + one);
  const Checked returnLoss = Checked(-20) * Log10(rhoBack);
  const Checked efficiency = (one - pr / pf) * Checked(100);
  window.SetText(Panel30, FixedText(vswr.value, 6, 2));
  window.SetText(Panel31, FixedText(returnLoss.value, 6, 1) + " dB");
  window.SetText(Panel33, FixedText(efficiency.value, 6, 1) + "%");

  // The coupler leaks each wave into the other reading with any phase.
  const Checked d = Pow10(Checked(state.CouplerDirectivity) / Checked(10));
  const Checked r50 = kLineResistance;
  const Checked vf = Sqrt(r50 * pf);
  const Checked vr = Sqrt(r50 * pr);
  const Checked va = Sqrt(r50 * pr / d);
  const Checked vb = Sqrt(r50 * pf / d);
  const Checked pfLo = (vf - va) * (vf - va) / r50;
  const Checked pfHi = (vf + va) * (vf + va) / r50;
  const Checked prLo = (vr - vb) * (vr - vb) / r50;
  const Checked prHi = (vr + vb) * (vr + vb) / r50;
  const Checked rhoLo = Sqrt(prLo / pfHi);
  const Checked rhoHi = Sqrt(prHi / pfHi);
  const Checked vswrLo = Abs((rhoLo + one) / (one - rhoLo));
  const Checked vswrHi = Abs((rhoHi + one) / (one - rhoHi));
  const Checked rlLo = Checked(10) * Log10(prLo / pfHi);
  const Checked rlHi = Checked(10) * Log10(prHi / pfLo);

  window.SetText(Panel35, FixedText(pfHi.value, 6, 1) + " w");
  window.SetText(Panel36, FixedText(pfLo.value, 6, 1) + " w");
  window.SetText(Panel37, FixedText(prHi.value, 6, 2) + " w");
  window.SetText(Panel38, FixedText(prLo.value, 6, 2) + " w");
  window.SetText(Panel39, FixedText(vswrHi.value, 6, 2));
  window.SetText(Panel40, FixedText(vswrLo.value, 6, 2));
  window.SetText(Panel45, FixedText(Abs(rlLo).value, 6, 1) + " dB");
  window.SetText(Panel46, FixedText(Abs(rlHi).value, 6, 1) + " dB");
  vswrShown_ = inputs;
}

}  // namespace dresk
