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
  S.InnerDiameter = Value(InnerValue);
  RecalculateAll();
}

void TForm1::OuterValueChange() {
  S.OuterDiameter = Value(OuterValue);
  RecalculateAll();
}

void TForm1::ImpedanceValueChange() {
  S.Impedance = Value(ImpedanceValue);
  RecalculateAll();
}

namespace {
// A round-panel step: the focus moves into the field first (for the inner
// field its enter handler reads the shown value), the value steps unless its
// quantity is the computed one, and the field and the pass run either way.
void RoundStep(TForm1& f, ControlId field, Ext* value, bool stepped, Ext step, Ext floor) {
  f.W.SetFocus(field);
  if (stepped) *value = (X(*value) + step).v;
  if (step < 0 && *value < floor) *value = floor;
  f.W.SetValue(field, *value);
  f.RecalculateAll();
}

constexpr Ext kNoFloor = -std::numeric_limits<Ext>::infinity();
}  // namespace

void TForm1::SpinButton1UpClick() {
  RoundStep(*this, InnerValue, &S.InnerDiameter, !S.RequireInner, kDimensionStep, kNoFloor);
}
void TForm1::SpinButton1DownClick() {
  RoundStep(*this, InnerValue, &S.InnerDiameter, !S.RequireInner, -kDimensionStep, kNoFloor);
}
void TForm1::SpinButton2UpClick() {
  RoundStep(*this, OuterValue, &S.OuterDiameter, !S.RequireOuter, kDimensionStep, kNoFloor);
}
void TForm1::SpinButton2DownClick() {
  RoundStep(*this, OuterValue, &S.OuterDiameter, !S.RequireOuter, -kDimensionStep, kNoFloor);
}
void TForm1::SpinButton3UpClick() {
  RoundStep(*this, ImpedanceValue, &S.Impedance, true, kImpedanceStep, kImpedanceFloor);
}
void TForm1::SpinButton3DownClick() {
  RoundStep(*this, ImpedanceValue, &S.Impedance, true, -kImpedanceStep, kImpedanceFloor);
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
  bool* const flags[3] = {&S.RequireInner, &S.RequireOuter, &S.RequireImpedance};
  const ControlId ids[3] = {Panel2, Panel3, Panel4};
  SelectRequired(flags, ids, 0, W);
  RecalculateAll();
}

void TForm1::Panel3Click() {
  bool* const flags[3] = {&S.RequireInner, &S.RequireOuter, &S.RequireImpedance};
  const ControlId ids[3] = {Panel2, Panel3, Panel4};
  SelectRequired(flags, ids, 1, W);
  RecalculateAll();
}

void TForm1::Panel4Click() {
  bool* const flags[3] = {&S.RequireInner, &S.RequireOuter, &S.RequireImpedance};
  const ControlId ids[3] = {Panel2, Panel3, Panel4};
  SelectRequired(flags, ids, 2, W);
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
  f.S.Impedance = impedance;
  f.S.RequireImpedance = false;
  f.S.RequireInner = false;
  f.S.RequireOuter = true;
  f.W.SetValue(f.ImpedanceValue, f.S.Impedance);
  // The preset itself, not Impedance: on the strip line the nested pass that
  // the write above runs reads the old StripLineZo back into Impedance.
  f.W.SetValue(f.StripLineZo, impedance);
  f.W.SetColour(f.Panel3, Colour::clRed);
  f.W.SetColour(f.Panel52, Colour::clRed);
  f.W.SetColour(f.Panel2, Colour::clBtnFace);
  f.W.SetColour(f.Panel51, Colour::clBtnFace);
  f.W.SetColour(f.Panel4, Colour::clBtnFace);
  f.W.SetColour(f.Panel53, Colour::clBtnFace);
  f.W.SetColour(ids.chosen1, Colour::clRed);
  f.W.SetColour(ids.chosen2, Colour::clRed);
  f.W.SetColour(ids.other1, Colour::clBtnFace);
  f.W.SetColour(ids.other2, Colour::clBtnFace);
  f.RecalculateAll();
}

void TForm1::Panel5Click() { ApplyPreset(*this, 50, {Panel5, Panel54, Panel6, Panel55}); }

void TForm1::Panel6Click() { ApplyPreset(*this, 75, {Panel6, Panel55, Panel5, Panel54}); }

void TForm1::SpinButton14DownClick() {
  // The types step round: before the first comes the last, and after it the first.
  S.LineType = S.LineType - 1;
  if (S.LineType == Code(LineType::RoundCoax) - 1) S.LineType = Code(LineType::StripLine);
  ApplyLineType();
}

void TForm1::SpinButton14UpClick() {
  S.LineType = S.LineType + 1;
  if (S.LineType == Code(LineType::StripLine) + 1) S.LineType = Code(LineType::RoundCoax);
  ApplyLineType();
}

void TForm1::ApplyLineType() {
  const int type = S.LineType;
  if (IsRoundConductor(type)) {
    S.Impedance = LineImpedance(type, S.InnerDiameter, S.OuterDiameter);
    const LineTypeLayout& layout = kLayouts[type - Code(LineType::RoundCoax)];
    W.SetText(Label38, layout.title);
    W.SetText(Label1, layout.inner);
    W.SetText(Label2, layout.outer);
    W.SetShape(Shape1, layout.shape1, layout.bounds1);
    W.SetShape(Shape2, layout.shape2, layout.bounds2);
    W.Hide(Panel50);
    SetValue(ImpedanceValue, S.Impedance);
    SetValue(OuterValue, S.OuterDiameter);
  } else if (Is(type, LineType::StripLine)) {
    // A first estimate from the round-conductor dimensions; the pass shows
    // it only when nothing replaces it.
    S.Impedance = (X(276) * Log10(X(2) * S.OuterDiameter / S.InnerDiameter)).v;
    W.SetText(Label38, "Centered Stripline Line");
    W.SetBounds(Panel50, {5, 15, W[Panel50].bounds.width, W[Panel50].bounds.height});
    W.BringToFront(Panel49);
    W.Show(Panel49);
    W.BringToFront(Panel50);
    W.Show(Panel50);
  }
  RecalculateAll();
}

}  // namespace dresk
