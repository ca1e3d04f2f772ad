// Quarter-wave transition for a combiner of N equal ports, and the hand-over
// of Z required to the geometry panels.
#include <string>

#include "core/constants.h"
#include "core/form.h"
#include "core/formulas.h"
#include "core/number_text.h"

namespace dresk {

// The quarter-wave transformer Z = √(Z0 · ZL) (D. M. Pozar, Microwave
// Engineering, 4th ed., §2.5), N equal ports in parallel presenting Zin / N.
static void ShowZRequired(TForm1& f) {
  const X z = Sqrt(X(f.S.ZinPort) / X(static_cast<Ext>(f.S.PortCount)) * f.S.ZoutCombiner);
  f.S.ZRequired = z.v;
  f.W.SetText(f.Panel15, FixedText(f.S.ZRequired, 10, 1));
}

void TForm1::ZinValueChange() {
  S.ZinPort = Value(ZinValue);
  ShowZRequired(*this);
}

void TForm1::ZoutValueChange() {
  S.ZoutCombiner = Value(ZoutValue);
  ShowZRequired(*this);
}

void TForm1::SpinButton10DownClick() {
  S.PortCount = WrapAdd(S.PortCount, -1);
  if (S.PortCount < 1) S.PortCount = 1;
  W.SetText(Panel28, std::to_string(S.PortCount));
  ZinValueChange();
}

void TForm1::SpinButton10UpClick() {
  S.PortCount = WrapAdd(S.PortCount, 1);
  W.SetText(Panel28, std::to_string(S.PortCount));
  ZinValueChange();
}

void TForm1::Panel14Click() {
  S.Impedance = S.ZRequired;
  S.RequireImpedance = true;
  // The geometry left here must already have Z required, or the passes run
  // by the field writes below would replace it by the old geometry's.
  switch (static_cast<LineType>(S.LineType)) {
    case LineType::RoundCoax:
      S.OuterDiameter = (X(S.InnerDiameter) * Pow10(X(S.Impedance) / kCoaxFactor)).v;
      break;
    case LineType::SquareCoax:
      S.OuterDiameter = (X(S.InnerDiameter) * Pow10(X(S.Impedance) / kCoaxFactor) / kSquareOuter).v;
      break;
    case LineType::ParallelRound:
    case LineType::ParallelSquare:
      S.OuterDiameter = OuterForImpedance(S.LineType, S.Impedance, S.InnerDiameter);
      break;
    case LineType::StripLine: {
      const StripWidthResult r = StripWidthForImpedance(S.Er, S.Impedance, S.InnerSpacing, S.StripThickness);
      S.StripWidth = r.W;
      SetValue(WidthValue, S.StripWidth);
      break;
    }
  }
  S.RequireOuter = true;
  S.RequireInner = false;
  SetValue(OuterValue, S.OuterDiameter);
  SetValue(ImpedanceValue, S.Impedance);
  Paint(Panel3, Colour::clRed);
  Paint(Panel2, Colour::clBtnFace);
  Paint(Panel4, Colour::clBtnFace);
  S.RequireImpedance = false;
  RecalculateAll();
}

}  // namespace dresk
