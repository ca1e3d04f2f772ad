// Quarter-wave transition for a combiner of N equal ports, and the hand-over
// of Z required to the geometry panels.
#include <string>

#include "core/companion_formulas.h"
#include "core/form.h"
#include "core/formulas.h"
#include "core/number_text.h"

namespace dresk {

void TForm1::ShowZRequired() {
  state.ZRequired = QuarterWaveTransitionZ(state.ZinPort, state.PortCount, state.ZoutCombiner);
  window.SetText(Panel15, FixedText(state.ZRequired, 10, 1));
}

void TForm1::ZinValueChange() {
  state.ZinPort = Value(ZinValue);
  ShowZRequired();
}

void TForm1::ZoutValueChange() {
  state.ZoutCombiner = Value(ZoutValue);
  ShowZRequired();
}

void TForm1::SpinButton10DownClick() {
  state.PortCount = WrapAdd(state.PortCount, -1);
  if (state.PortCount < 1) state.PortCount = 1;
  window.SetText(Panel28, std::to_string(state.PortCount));
  ZinValueChange();
}

void TForm1::SpinButton10UpClick() {
  state.PortCount = WrapAdd(state.PortCount, 1);
  window.SetText(Panel28, std::to_string(state.PortCount));
  ZinValueChange();
}

void TForm1::Panel14Click() {
  state.Impedance = state.ZRequired;
  state.RequireImpedance = true;
  // The geometry left here must already have Z required, or the passes run
  // by the field writes below would replace it by the old geometry's.
  switch (state.LineType) {
    case LineType::RoundCoax:
    case LineType::SquareCoax:
      state.OuterDiameter = TransitionCoaxOuter(state.LineType == LineType::SquareCoax,
                                                state.Impedance, state.InnerDiameter);
      break;
    case LineType::ParallelRound:
    case LineType::ParallelSquare:
      state.OuterDiameter = OuterForImpedance(state.LineType, state.Impedance, state.InnerDiameter);
      break;
    case LineType::StripLine: {
      const StripWidthResult r =
          StripWidthForImpedance(state.Er, state.Impedance, state.InnerSpacing, state.StripThickness);
      state.StripWidth = r.W;
      SetValue(WidthValue, state.StripWidth);
      break;
    }
  }
  state.RequireOuter = true;
  state.RequireInner = false;
  SetValue(OuterValue, state.OuterDiameter);
  SetValue(ImpedanceValue, state.Impedance);
  Paint(Panel3, Colour::clRed);
  Paint(Panel2, Colour::clBtnFace);
  Paint(Panel4, Colour::clBtnFace);
  state.RequireImpedance = false;
  RecalculateAll();
}

}  // namespace dresk
