// The recalculation pass and the result operations of the length, dish and
// VSWR calculators.
//
// The pass re-enters itself: writing a field whose text changes runs the
// field's change handler, which usually reads the shown (rounded) value back
// and runs a nested pass before this one continues. Every step therefore
// reads the state afresh.
#include "core/companion_formulas.h"
#include "core/constants.h"
#include "core/form.h"
#include "core/formulas.h"
#include "core/number_text.h"

namespace dresk {

namespace {
constexpr Ext kZeroSubstitute = 1e-12L;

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
  const WavelengthParts parts = PartsOfWavelength(state.Wavelength);
  window.SetText(Panel10, FixedText(parts.quarter, 10, 3));
  window.SetText(Panel11, FixedText(parts.half, 10, 3));
  window.SetText(Panel13, FixedText(parts.threeQuarters, 10, 3));
  window.SetText(Panel12, FixedText(parts.whole, 10, 3));
}

void TForm1::RecalculateAll() {
  // Wavelength on the line in centimetres, then in the selected unit.
  const Ext factor = PassLengthFactor(state.LengthUnit);
  state.Wavelength = LineWavelengthCm(state.FrequencyMHz, state.VelocityFactor);
  state.Wavelength = LengthInUnit(state.Wavelength, factor);

  // A zero dimension or impedance would divide by zero below.
  if (state.OuterDiameter == 0.0L) state.OuterDiameter = kZeroSubstitute;
  if (state.InnerDiameter == 0.0L) state.InnerDiameter = kZeroSubstitute;
  if (state.Impedance == 0.0L) state.Impedance = kZeroSubstitute;

  const bool roundOrParallel = IsRoundConductor(state.LineType);
  const bool coax = IsCoax(state.LineType);
  const bool parallel = IsParallel(state.LineType);
  const bool strip = state.LineType == LineType::StripLine;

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
    window.SetText(Panel26, FixedText(MetresToFeet(state.DishDiameter), 6, 1) + " ft");
    window.SetText(Panel23, FixedText(MetresToFeet(state.FocalLength), 6, 1) + " ft");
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

// The dish vertex's reflection into the feed, and the VSWR and return loss
// it causes.
void TForm1::UpdateDishReflection() {
  // Nearly every pass runs this with unchanged inputs; the texts it would
  // write are then the ones already shown, and nothing else writes them.
  const ShownInputs inputs{state.FrequencyMHz, state.FeedGain, state.FocalLength};
  if (dishReflectionShown_ == inputs) return;
  dishReflectionShown_.reset();
  const Ext rho = DishVertexReflection(state.FrequencyMHz, state.FeedGain, state.FocalLength);
  window.SetText(Panel18, "Reflection coefficient = " + FixedText(rho, 10, 3));
  const Ext s = VswrFromReflection(rho);
  const Ext rl = ReturnLossDb(ReflectionFromVswr(s));
  window.SetText(Panel19, " VSWR degradation = 1 : " + FixedText(s, 10, 2) + "  (" + FixedText(rl, 10, 2) +
                              " dB return loss)");
  dishReflectionShown_ = inputs;
}

// The dish gain in dBi and dBd, and the focal length.
void TForm1::UpdateDishGain() {
  state.DishGainDbi = DishGainDbi(state.DishDiameter, state.FrequencyMHz, state.DishEfficiency);
  state.DishGainDbd = DbiToDbd(state.DishGainDbi);
  window.SetText(Panel21, FixedText(state.DishGainDbi, 6, 2));
  window.SetText(Panel27, FixedText(state.DishGainDbd, 6, 2));
  state.FocalLength = DishFocalLength(state.DishDiameter, state.DishFd);
  if (state.MetricDish) {
    window.SetText(Panel23, FixedText(state.FocalLength, 6, 3) + " m");
  } else {
    window.SetText(Panel23, FixedText(MetresToFeet(state.FocalLength), 6, 1) + " ft");
  }
  RecalculateAll();
}

// The VSWR read-outs and the coupler's error band from the powers.
void TForm1::UpdateVswr() {
  state.ReflectedPower = PowerOrFloor(state.ReflectedPower);
  state.ForwardPower = PowerOrFloor(state.ForwardPower);
  // As for the dish: unchanged inputs would rewrite the texts already shown.
  const ShownInputs inputs{state.ForwardPower, state.ReflectedPower, state.CouplerDirectivity};
  if (vswrShown_ == inputs) return;
  vswrShown_.reset();
  const VswrReading reading = ReadingFromPowers(state.ForwardPower, state.ReflectedPower);
  window.SetText(Panel30, FixedText(reading.vswr, 6, 2));
  window.SetText(Panel31, FixedText(reading.returnLossDb, 6, 1) + " dB");
  window.SetText(Panel33, FixedText(reading.efficiencyPercent, 6, 1) + "%");

  const CouplerBand band = CouplerErrorBand(state.ForwardPower, state.ReflectedPower, state.CouplerDirectivity);
  window.SetText(Panel35, FixedText(band.forwardMax, 6, 1) + " w");
  window.SetText(Panel36, FixedText(band.forwardMin, 6, 1) + " w");
  window.SetText(Panel37, FixedText(band.reflectedMax, 6, 2) + " w");
  window.SetText(Panel38, FixedText(band.reflectedMin, 6, 2) + " w");
  window.SetText(Panel39, FixedText(band.vswrMax, 6, 2));
  window.SetText(Panel40, FixedText(band.vswrMin, 6, 2));
  window.SetText(Panel45, FixedText(band.returnLossMaxDb, 6, 1) + " dB");
  window.SetText(Panel46, FixedText(band.returnLossMinDb, 6, 1) + " dB");
  vswrShown_ = inputs;
}

}  // namespace dresk
