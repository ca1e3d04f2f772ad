// Start-up values and the band table.
#include "core/form.h"
#include "core/number_text.h"

namespace dresk {

namespace {
constexpr Ext kBandFrequencies[kBandCount] = {
    1.825L, 3.6L,    7.15L,  10.125L, 14.25L, 18.125L, 21.25L, 24.9L,  28.6L,  50.11L,
    144.1L, 432.1L, 1296.1L, 2304.0L, 3456.0L, 5760.0L, 10368.0L, 24000.0L, 48000.0L,
};
}  // namespace

Ext BandFrequency(int bandIndex) { return kBandFrequencies[bandIndex - 1]; }

void TForm1::SelectBand() {
  if (state.BandIndex >= 1 && state.BandIndex <= kBandCount) state.FrequencyMHz = BandFrequency(state.BandIndex);
  RecalculateAll();
}

void TForm1::ResetDefaults() {
  state.InnerDiameter = 19.05L;
  state.OuterDiameter = 24.5L;
  state.FractionNumerator = 1;
  state.Impedance = 50;
  Paint(Panel5, Colour::clRed);
  state.VelocityFactor = 0.98L;
  Paint(Panel9, Colour::clRed);
  state.BandIndex = 12;
  state.LengthUnit = Code(LengthUnit::Millimetres);
  state.ZinPort = 50;
  state.ZoutCombiner = 50;
  state.PortCount = 2;
  state.FeedGain = 9.6L;
  state.FocalLength = 3.65L;
  state.DishFd = 0.43L;
  state.DishDiameter = 9.5L;
  state.DishEfficiency = 0.55L;
  state.RequireInner = false;
  state.RequireOuter = false;
  state.RequireImpedance = true;
  state.MetricDish = true;
  state.RequireThickness = false;
  state.ForwardPower = 50;
  state.ReflectedPower = 0.19L;
  state.CouplerDirectivity = 25;
  state.Er = 1;
  state.LineType = LineType::RoundCoax;
  state.StripThickness = 1.5L;
  state.StripWidth = 9.99L;
  state.InnerSpacing = 5;
  Paint(Panel4, Colour::clRed);
  Paint(Panel53, Colour::clRed);

  SelectBand();
  ApplyLengthUnit();
  UpdateDishReflection();
  UpdateDishGain();

  // The fields get the values the passes left in the state.
  SetValue(InnerValue, state.InnerDiameter);
  SetValue(OuterValue, state.OuterDiameter);
  SetValue(ImpedanceValue, state.Impedance);
  SetValue(PBNumEdit4, state.VelocityFactor);
  SetValue(PBNumEdit5, state.FrequencyMHz);
  SetValue(ZinValue, state.ZinPort);
  SetValue(ZoutValue, state.ZoutCombiner);
  window.SetIntValue(FractionValue, state.FractionNumerator);
  window.SetText(Panel26, FixedText(state.DishDiameter, 6, 1));
  window.SetText(Panel24, FixedText(state.FrequencyMHz, 10, 3) + " MHz");
  SetValue(ForwardPower, state.ForwardPower);
  SetValue(ReflectedPower, state.ReflectedPower);
  window.SetText(Panel34, GeneralText(state.CouplerDirectivity));
  SetValue(ErValue, state.Er);
  SetValue(HalfInnerSpacing, state.InnerSpacing);
  SetValue(ThicknessValue, state.StripThickness);
  SetValue(WidthValue, state.StripWidth);
  SetValue(StripLineZo, state.Impedance);
  window.Hide(Panel20);
  window.SetFocus(InnerValue);
}

}  // namespace dresk
