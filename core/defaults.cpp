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
  if (S.BandIndex >= 1 && S.BandIndex <= kBandCount) S.FrequencyMHz = BandFrequency(S.BandIndex);
  RecalculateAll();
}

void TForm1::ResetDefaults() {
  S.InnerDiameter = 19.05L;
  S.OuterDiameter = 24.5L;
  S.FractionNumerator = 1;
  S.Impedance = 50;
  Paint(Panel5, Colour::clRed);
  S.VelocityFactor = 0.98L;
  Paint(Panel9, Colour::clRed);
  S.BandIndex = 12;
  S.LengthUnit = Code(LengthUnit::Millimetres);
  S.ZinPort = 50;
  S.ZoutCombiner = 50;
  S.PortCount = 2;
  S.FeedGain = 9.6L;
  S.FocalLength = 3.65L;
  S.DishFd = 0.43L;
  S.DishDiameter = 9.5L;
  S.DishEfficiency = 0.55L;
  S.RequireInner = false;
  S.RequireOuter = false;
  S.RequireImpedance = true;
  S.MetricDish = true;
  S.RequireThickness = false;
  S.ForwardPower = 50;
  S.ReflectedPower = 0.19L;
  S.CouplerDirectivity = 25;
  S.Er = 1;
  S.LineType = Code(LineType::RoundCoax);
  S.StripThickness = 1.5L;
  S.StripWidth = 9.99L;
  S.InnerSpacing = 5;
  Paint(Panel4, Colour::clRed);
  Paint(Panel53, Colour::clRed);

  SelectBand();
  ApplyLengthUnit();
  UpdateDishReflection();
  UpdateDishGain();

  // The fields get the values the passes left in the state.
  SetValue(InnerValue, S.InnerDiameter);
  SetValue(OuterValue, S.OuterDiameter);
  SetValue(ImpedanceValue, S.Impedance);
  SetValue(PBNumEdit4, S.VelocityFactor);
  SetValue(PBNumEdit5, S.FrequencyMHz);
  SetValue(ZinValue, S.ZinPort);
  SetValue(ZoutValue, S.ZoutCombiner);
  W.SetIntValue(FractionValue, S.FractionNumerator);
  W.SetText(Panel26, FixedText(S.DishDiameter, 6, 1));
  W.SetText(Panel24, FixedText(S.FrequencyMHz, 10, 3) + " MHz");
  SetValue(ForwardPower, S.ForwardPower);
  SetValue(ReflectedPower, S.ReflectedPower);
  W.SetText(Panel34, GeneralText(S.CouplerDirectivity));
  SetValue(ErValue, S.Er);
  SetValue(HalfInnerSpacing, S.InnerSpacing);
  SetValue(ThicknessValue, S.StripThickness);
  SetValue(WidthValue, S.StripWidth);
  SetValue(StripLineZo, S.Impedance);
  W.Hide(Panel20);
  W.SetFocus(InnerValue);
}

}  // namespace dresk
