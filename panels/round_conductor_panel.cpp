// Round-conductor geometry panel: value entry, spin steps, required-value
// indicators, the 50 and 75 ohm presets and the line-type selector.
#include <limits>

#include "core/form.h"
#include "core/formulas.h"

namespace dresk {

namespace {
constexpr Ext kDimensionStep = 0.01L;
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

namespace {
// A round-panel step: the focus moves into the field first (for the inner
// field its enter handler reads the shown value), the value steps unless its
// quantity is the computed one, and the field and the pass run either way.
void RoundStep(TForm1& f, ControlId field, Ext* value, bool stepped, Ext step, Ext floor) {
  f.window.SetFocus(field);
  if (stepped) *value = (Checked(*value) + step).value;
  if (step < 0 && *value < floor) *value = floor;
  f.window.SetValue(field, *value);
  f.RecalculateAll();
}

constexpr Ext kNoFloor = -std::numeric_limits<Ext>::infinity();
}  // namespace

void TForm1::SpinButton1UpClick() {
  RoundStep(*this, InnerValue, &state.InnerDiameter, !state.RequireInner, kDimensionStep, kNoFloor);
}
void TForm1::SpinButton1DownClick() {
  RoundStep(*this, InnerValue, &state.InnerDiameter, !state.RequireInner, -kDimensionStep, kNoFloor);
}
void TForm1::SpinButton2UpClick() {
  RoundStep(*this, OuterValue, &state.OuterDiameter, !state.RequireOuter, kDimensionStep, kNoFloor);
}
void TForm1::SpinButton2DownClick() {
  RoundStep(*this, OuterValue, &state.OuterDiameter, !state.RequireOuter, -kDimensionStep, kNoFloor);
}
void TForm1::SpinButton3UpClick() {
  RoundStep(*this, ImpedanceValue, &state.Impedance, true, kImpedanceStep, kImpedanceFloor);
}
void TForm1::SpinButton3DownClick() {
  RoundStep(*this, ImpedanceValue, &state.Impedance, true, -kImpedanceStep, kImpedanceFloor);
}

namespace {
// One of three flags is selected; a click on the selected one clears all.
void SelectRequired(bool* const flags[3], const ControlId ids[3], int clicked, Window& w) {
  const bool wasSet = *flags[clicked];
  for (int i = 0; i < 3; ++i) {
    const bool on = !wasSet && i == clicked;
    *flags[i] = on;
    w.SetColour(ids[i], on ? Colour::clRed : Colour::clBtnFace);
  }
}
}  // namespace

void TForm1::Panel2Click() {
  bool* const flags[3] = {&state.RequireInner, &state.RequireOuter, &state.RequireImpedance};
  const ControlId ids[3] = {Panel2, Panel3, Panel4};
  SelectRequired(flags, ids, 0, window);
  RecalculateAll();
}

void TForm1::Panel3Click() {
  bool* const flags[3] = {&state.RequireInner, &state.RequireOuter, &state.RequireImpedance};
  const ControlId ids[3] = {Panel2, Panel3, Panel4};
  SelectRequired(flags, ids, 1, window);
  RecalculateAll();
}

void TForm1::Panel4Click() {
  bool* const flags[3] = {&state.RequireInner, &state.RequireOuter, &state.RequireImpedance};
  const ControlId ids[3] = {Panel2, Panel3, Panel4};
  SelectRequired(flags, ids, 2, window);
  RecalculateAll();
}

namespace {
struct PresetIds {
  ControlId chosen1, chosen2, other1, other2;
};
}  // namespace

// Shared by the presets of both geometry panels: the impedance becomes the
// preset and the outer dimension (strip width) the computed value.
static void ApplyPreset(TForm1& f, Ext impedance, const PresetIds& ids) {
  f.state.Impedance = impedance;
  f.state.RequireImpedance = false;
  f.state.RequireInner = false;
  f.state.RequireOuter = true;
  f.window.SetValue(f.ImpedanceValue, f.state.Impedance);
  // The preset itself, not Impedance: on the strip line the nested pass that
  // the write above runs reads the old StripLineZo back into Impedance.
  f.window.SetValue(f.StripLineZo, impedance);
  f.window.SetColour(f.Panel3, Colour::clRed);
  f.window.SetColour(f.Panel52, Colour::clRed);
  f.window.SetColour(f.Panel2, Colour::clBtnFace);
  f.window.SetColour(f.Panel51, Colour::clBtnFace);
  f.window.SetColour(f.Panel4, Colour::clBtnFace);
  f.window.SetColour(f.Panel53, Colour::clBtnFace);
  f.window.SetColour(ids.chosen1, Colour::clRed);
  f.window.SetColour(ids.chosen2, Colour::clRed);
  f.window.SetColour(ids.other1, Colour::clBtnFace);
  f.window.SetColour(ids.other2, Colour::clBtnFace);
  f.RecalculateAll();
}

void TForm1::Panel5Click() { ApplyPreset(*this, 50, {Panel5, Panel54, Panel6, Panel55}); }

void TForm1::Panel6Click() { ApplyPreset(*this, 75, {Panel6, Panel55, Panel5, Panel54}); }

void TForm1::SpinButton14DownClick() {
  // The types step round: before the first comes the last, and after it the first.
  state.LineType = state.LineType - 1;
  if (state.LineType == Code(LineType::RoundCoax) - 1) state.LineType = Code(LineType::StripLine);
  ApplyLineType();
}

void TForm1::SpinButton14UpClick() {
  state.LineType = state.LineType + 1;
  if (state.LineType == Code(LineType::StripLine) + 1) state.LineType = Code(LineType::RoundCoax);
  ApplyLineType();
}

void TForm1::ApplyLineType() {
  const int type = state.LineType;
  if (IsRoundConductor(type)) {
    state.Impedance = LineImpedance(type, state.InnerDiameter, state.OuterDiameter);
    const LineTypeLayout& layout = kLayouts[type - Code(LineType::RoundCoax)];
    window.SetText(Label38, layout.title);
    window.SetText(Label1, layout.inner);
    window.SetText(Label2, layout.outer);
    window.SetShape(Shape1, layout.shape1, layout.bounds1);
    window.SetShape(Shape2, layout.shape2, layout.bounds2);
    window.Hide(Panel50);
    SetValue(ImpedanceValue, state.Impedance);
    SetValue(OuterValue, state.OuterDiameter);
  } else if (Is(type, LineType::StripLine)) {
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
