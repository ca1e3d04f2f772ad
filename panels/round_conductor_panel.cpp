// Round-conductor geometry panel: value entry, spin steps, required-value
// indicators, the 50 and 75 ohm presets and the line-type selector.
#include <cstdint>
#include <limits>

#include "core/form.h"
#include "core/formulas.h"

namespace dresk {

namespace {
constexpr Ext kDimensionStep = 0.01L;
constexpr Ext kNoFloor = -std::numeric_limits<Ext>::infinity();
constexpr Ext kImpedanceStep = 0.1L;
constexpr Ext kImpedanceFloor = 0.1L;

struct LineTypeLayout {
  const char* title;
  const char* inner;
  const char* outer;
  ShapeKind shape1;
  Rect bounds1;
  ShapeKind shape2;
  Rect bounds2;
};

// Captions and drawing of the round-conductor types, in code order
// (RoundCoax, SquareCoax, ParallelRound, ParallelSquare).
const LineTypeLayout kLayouts[4] = {
    {"Concentric Tube Ratio .. Round - Round", "Inner Diameter", "Outer Diameter ", ShapeKind::Circle,
     {5, 5, 30, 30}, ShapeKind::Circle, {15, 15, 10, 10}},
    {"  Concentric Tube Ratio .. Square - Round", "Inner Diameter", "Outer Diameter ", ShapeKind::Rectangle,
     {5, 5, 30, 30}, ShapeKind::Circle, {15, 15, 10, 10}},
    {"Parallel Round conductor Line", "Rod Diameter ", "Spacing (c-c)", ShapeKind::Circle, {5, 25, 15, 15},
     ShapeKind::Circle, {25, 25, 15, 15}},
    {"Parallel Square conductor Line", "Square Width", "Spacing (c-c)", ShapeKind::RoundSquare,
     {5, 25, 15, 15}, ShapeKind::RoundSquare, {25, 25, 15, 15}},
};
}  // namespace

void TForm1::InnerValueChange() {
  state.InnerDiameter = Value(InnerValue);
  RecalculateAll();
}

void TForm1::OuterValueChange() {
  state.OuterDiameter = Value(OuterValue);
  RecalculateAll();
}

void TForm1::ImpedanceValueChange() {
  state.Impedance = Value(ImpedanceValue);
  RecalculateAll();
}

// A round-panel step: the focus moves into the field first (for the inner
// field its enter handler reads the shown value), the value steps unless its
// quantity is the computed one, and the field and the pass run either way.
void TForm1::RoundStep(ControlId field, Ext* value, bool stepped, Ext step, Ext floor) {
  window.SetFocus(field);
  if (stepped) *value = (Checked(*value) + step).value;
  if (step < 0 && *value < floor) *value = floor;
  SetValue(field, *value);
  RecalculateAll();
}

void TForm1::SpinButton1UpClick() {
  RoundStep(InnerValue, &state.InnerDiameter, !state.RequireInner, kDimensionStep, kNoFloor);
}
void TForm1::SpinButton1DownClick() {
  RoundStep(InnerValue, &state.InnerDiameter, !state.RequireInner, -kDimensionStep, kNoFloor);
}
void TForm1::SpinButton2UpClick() {
  RoundStep(OuterValue, &state.OuterDiameter, !state.RequireOuter, kDimensionStep, kNoFloor);
}
void TForm1::SpinButton2DownClick() {
  RoundStep(OuterValue, &state.OuterDiameter, !state.RequireOuter, -kDimensionStep, kNoFloor);
}
void TForm1::SpinButton3UpClick() {
  RoundStep(ImpedanceValue, &state.Impedance, true, kImpedanceStep, kImpedanceFloor);
}
void TForm1::SpinButton3DownClick() {
  RoundStep(ImpedanceValue, &state.Impedance, true, -kImpedanceStep, kImpedanceFloor);
}

// The round panel's three indicators; only these are repainted.
void TForm1::SelectRoundRequired(int clicked) {
  bool* const flags[] = {&state.RequireInner, &state.RequireOuter, &state.RequireImpedance};
  const ControlId ids[] = {Panel2, Panel3, Panel4};
  SelectRequired(flags, ids, 3, clicked);
}

void TForm1::Panel2Click() { SelectRoundRequired(0); }
void TForm1::Panel3Click() { SelectRoundRequired(1); }
void TForm1::Panel4Click() { SelectRoundRequired(2); }

// Shared by the presets of both geometry panels: the impedance becomes the
// preset and the outer dimension (strip width) the computed value.
void TForm1::ApplyPreset(Ext impedance, const PresetIndicators& ids) {
  state.Impedance = impedance;
  state.RequireImpedance = false;
  state.RequireInner = false;
  state.RequireOuter = true;
  SetValue(ImpedanceValue, state.Impedance);
  // The preset itself, not Impedance: on the strip line the nested pass that
  // the write above runs reads the old StripLineZo back into Impedance.
  SetValue(StripLineZo, impedance);
  Paint(Panel3, Colour::clRed);
  Paint(Panel52, Colour::clRed);
  Paint(Panel2, Colour::clBtnFace);
  Paint(Panel51, Colour::clBtnFace);
  Paint(Panel4, Colour::clBtnFace);
  Paint(Panel53, Colour::clBtnFace);
  Paint(ids.chosen1, Colour::clRed);
  Paint(ids.chosen2, Colour::clRed);
  Paint(ids.other1, Colour::clBtnFace);
  Paint(ids.other2, Colour::clBtnFace);
  RecalculateAll();
}

void TForm1::Panel5Click() { ApplyPreset(50, {Panel5, Panel54, Panel6, Panel55}); }

void TForm1::Panel6Click() { ApplyPreset(75, {Panel6, Panel55, Panel5, Panel54}); }

void TForm1::SpinButton14DownClick() {
  // The types step round: before the first comes the last, and after it the first.
  const std::int32_t previous = Code(state.LineType) - 1;
  state.LineType = previous == Code(LineType::RoundCoax) - 1 ? LineType::StripLine : static_cast<LineType>(previous);
  ApplyLineType();
}

void TForm1::SpinButton14UpClick() {
  const std::int32_t next = Code(state.LineType) + 1;
  state.LineType = next == Code(LineType::StripLine) + 1 ? LineType::RoundCoax : static_cast<LineType>(next);
  ApplyLineType();
}

void TForm1::ApplyLineType() {
  const LineType type = state.LineType;
  if (IsRoundConductor(type)) {
    state.Impedance = LineImpedance(type, state.InnerDiameter, state.OuterDiameter);
    const LineTypeLayout& layout = kLayouts[Code(type) - Code(LineType::RoundCoax)];
    window.SetText(Label38, layout.title);
    window.SetText(Label1, layout.inner);
    window.SetText(Label2, layout.outer);
    window.SetShape(Shape1, layout.shape1, layout.bounds1);
    window.SetShape(Shape2, layout.shape2, layout.bounds2);
    window.Hide(Panel50);
    SetValue(ImpedanceValue, state.Impedance);
    SetValue(OuterValue, state.OuterDiameter);
  } else if (type == LineType::StripLine) {
    // A first estimate from the round-conductor dimensions; the pass shows
    // it only when nothing replaces it.
    state.Impedance = (Checked(276) * Log10(Checked(2) * state.OuterDiameter / state.InnerDiameter)).value;
    window.SetText(Label38, "Centered Stripline Line");
    window.SetBounds(Panel50, {5, 15, window[Panel50].bounds.width, window[Panel50].bounds.height});
    window.BringToFront(Panel49);
    window.Show(Panel49);
    window.BringToFront(Panel50);
    window.Show(Panel50);
  }
  RecalculateAll();
}

}  // namespace dresk
