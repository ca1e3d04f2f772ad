// The controls in words: roles by kind, names with units that follow the
// state, the Tab order and the copied texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "core/accessible_names.h"
#include "core/copy_text.h"
#include "core/edit_history.h"
#include "core/keyboard_order.h"
#include "tests/support/form_fixture.h"

namespace dresk {
namespace {

using Names = FormTest;

std::string Name(const TForm1& f, const std::string& control) { return AccessibleName(f, f.window.Id(control)); }

TEST_F(Names, EveryControlHasTheRoleOfItsKind) {
  // Each kind that a user operates has one fitting role; decoration none.
  const std::map<Kind, std::set<AccessRole>> allowed = {
      {Kind::NumEdit, {AccessRole::EditableText}},
      {Kind::SpinButton, {AccessRole::SpinButton}},
      {Kind::Indicator, {AccessRole::CheckBox, AccessRole::PushButton}},
      {Kind::ReadOut, {AccessRole::ReadOut}},
      {Kind::RadioGroup, {AccessRole::RadioGroup}},
      {Kind::BitBtn, {AccessRole::PushButton}},
      {Kind::ColorButton, {AccessRole::PushButton}},
      {Kind::TabSet, {AccessRole::PageTabList}},
      {Kind::Shape, {AccessRole::Hidden}},
      {Kind::Label, {AccessRole::StaticText, AccessRole::Hidden}},
  };
  int named = 0;
  for (ControlId id = 0; id < form.window.Count(); ++id) {
    const ControlDesign& design = *form.window[id].design;
    const AccessInfo info = DescribeControl(form, id);
    const auto rule = allowed.find(design.kind);
    if (rule != allowed.end()) {
      EXPECT_TRUE(rule->second.count(info.role)) << design.name;
    }
    if (info.role == AccessRole::Hidden) continue;
    ++named;
    EXPECT_FALSE(info.label.empty()) << design.name;
    if (info.role == AccessRole::SpinButton) {
      EXPECT_FALSE(info.upName.empty()) << design.name;
      EXPECT_NE(info.upName, info.downName) << design.name;
    }
    if (info.role == AccessRole::RadioGroup || info.role == AccessRole::PageTabList) {
      EXPECT_EQ(info.items.size(), design.items.size()) << design.name;
    }
  }
  EXPECT_GT(named, 100);
  // The strip-line drawing is a picture, not text to read.
  for (const char* drawing : {"Panel49", "Panel57", "Label64", "Label65"}) {
    EXPECT_EQ(DescribeControl(form, Id(drawing)).role, AccessRole::Hidden) << drawing;
  }
  // A flat text panel that shows a value reads as a read-out.
  EXPECT_EQ(DescribeControl(form, Id("Panel36")).role, AccessRole::ReadOut);
}

TEST_F(Names, InteractiveNamesAreUniqueInTheirCalculator) {
  std::map<std::pair<ControlId, std::string>, std::string> seen;
  for (ControlId id = 0; id < form.window.Count(); ++id) {
    const AccessInfo info = DescribeControl(form, id);
    if (!IsInteractiveRole(info.role) && info.role != AccessRole::ReadOut) continue;
    const auto key = std::make_pair(CalculatorOf(form.window, id), AccessibleName(form, id));
    const auto [it, fresh] = seen.emplace(key, form.window[id].design->name);
    EXPECT_TRUE(fresh) << form.window[id].design->name << " and " << it->second << ": " << key.second;
  }
}

TEST_F(Names, NamesCarryTheirUnits) {
  EXPECT_EQ(Name(form, "Panel45"), "Return loss, lower bound, dB");
  EXPECT_EQ(Name(form, "ImpedanceValue"), "Impedance, ohms");
  EXPECT_EQ(Name(form, "Panel10"), "Quarter wavelength, mm");
  EXPECT_EQ(Name(form, "MakeInner"), "Use as inner value");
  EXPECT_EQ(Name(form, "Panel44"), "Open the dish calculator");
  const AccessInfo spin = DescribeControl(form, Id("SpinButton11"));
  EXPECT_EQ(Name(form, "SpinButton11"), "Forward power, up and down buttons");
  EXPECT_EQ(spin.upName, "Increase forward power");
  EXPECT_EQ(spin.downName, "Decrease forward power");
}

TEST_F(Names, NamesFollowTheState) {
  Radio("RadioGroup1", 3);
  EXPECT_EQ(Name(form, "Panel12"), "Full wavelength, ft");
  EXPECT_EQ(Name(form, "Panel25"), "Switch to imperial");
  EXPECT_EQ(Name(form, "Panel26"), "Dish diameter, m");
  Click("Panel25");
  EXPECT_EQ(Name(form, "Panel25"), "Switch to metric");
  EXPECT_EQ(Name(form, "Panel23"), "Focal length, ft");
  Up("SpinButton14");
  Up("SpinButton14");  // parallel round conductors
  EXPECT_EQ(Name(form, "InnerValue"), "Rod diameter");
  EXPECT_EQ(Name(form, "OuterValue"), "Spacing, centre to centre");
  EXPECT_EQ(Name(form, "Panel2"), "Compute rod diameter");
  EXPECT_EQ(Name(form, "Panel1"), "Line geometry: parallel round conductors");
}

TEST_F(Names, CheckedIsRed) {
  Click("Panel3");
  EXPECT_TRUE(AccessibleChecked(form, Id("Panel3")));
  EXPECT_FALSE(AccessibleChecked(form, Id("Panel2")));
  Click("Panel3");  // a second click releases it
  EXPECT_FALSE(AccessibleChecked(form, Id("Panel3")));
}

TEST_F(Names, HelpPageOfTheCalculator) {
  const std::pair<const char*, const char*> cases[] = {
      {"InnerValue", "line-geometry.html"}, {"ErValue", "strip-line.html"},  {"PBNumEdit5", "coax-lengths.html"},
      {"FractionValue", "fractions.html"},  {"ZoutValue", "transition.html"}, {"ForwardPower", "vswr.html"},
      {"SpinButton6", "dish.html"},         {"ColorButton4", "index.html"},   {"TabSet2", "index.html"},
  };
  for (const auto& [control, page] : cases) EXPECT_EQ(HelpPageFor(form, Id(control)), page) << control;
  EXPECT_EQ(HelpPageFor(form, kNoControl), "index.html");
}

// ---------------------------------------------------------------- Tab order

std::vector<std::string> NamesOf(const TForm1& f, const std::vector<ControlId>& ids) {
  std::vector<std::string> out;
  for (const ControlId id : ids) out.push_back(f.window[id].design->name);
  return out;
}

TEST_F(Names, TabOrderKeepsTheDesignedOrderOfTheFields) {
  std::vector<std::string> fields;
  for (const std::string& name : NamesOf(form, KeyboardOrder(form))) {
    if (form.window[Id(name)].design->kind == Kind::NumEdit) fields.push_back(name);
  }
  const std::vector<std::string> designed = {
      "InnerValue",     "OuterValue", "ImpedanceValue", "PBNumEdit5",     "PBNumEdit4",  "ZinValue",
      "ZoutValue",      "FractionValue", "ForwardPower", "ReflectedPower", "HalfInnerSpacing", "WidthValue",
      "ThicknessValue", "StripLineZo", "ErValue"};
  EXPECT_EQ(fields, designed);
  // The designed stops keep their order among themselves.
  std::vector<ControlId> kept;
  const std::vector<ControlId> design = DesignedTabOrder(form.window);
  for (const ControlId id : KeyboardOrder(form)) {
    if (std::find(design.begin(), design.end(), id) != design.end()) kept.push_back(id);
  }
  EXPECT_EQ(kept, design);
}

TEST_F(Names, NewStopsSitNextToWhatTheyActOn) {
  const std::vector<std::string> order = NamesOf(form, KeyboardOrder(form));
  const auto at = [&order](const std::string& name) {
    return std::find(order.begin(), order.end(), name) - order.begin();
  };
  // Every square and the tab strip is a stop, once.
  for (ControlId id = 0; id < form.window.Count(); ++id) {
    const Kind kind = form.window[id].design->kind;
    if (kind == Kind::Indicator || kind == Kind::TabSet) {
      EXPECT_EQ(std::count(order.begin(), order.end(), form.window[id].design->name), 1) << form.window[id].design->name;
    }
  }
  const std::pair<const char*, const char*> pairs[] = {
      {"Panel2", "InnerValue"},      {"Panel3", "OuterValue"},     {"Panel4", "ImpedanceValue"},
      {"ImpedanceValue", "Panel5"},  {"Panel5", "Panel6"},         {"Panel51", "HalfInnerSpacing"},
      {"Panel52", "WidthValue"},     {"Panel43", "ThicknessValue"}, {"Panel53", "StripLineZo"},
      {"StripLineZo", "Panel54"},    {"Panel8", "Panel9"},          {"Panel9", "PBNumEdit4"},
      {"FractionChange", "MakeInner"}, {"MakeInner", "MakeOuter"},  {"ZoutValue", "Panel14"},
      {"SpinButton13", "Panel44"},   {"Panel25", "BitBtn2"},        {"ColorButton4", "TabSet2"},
  };
  for (const auto& [first, second] : pairs) EXPECT_EQ(at(first) + 1, at(second)) << first << " then " << second;
}

// Only what a user can see may hold the keyboard: the stops of a hidden
// panel, of the round-conductor panel under the strip line's, and the dish's
// Close button under the feed gain's read-out are out of reach.
TEST_F(Names, StopsOutOfSightAreOutOfReach) {
  const auto reachable = [this](const char* panel) {
    std::vector<std::string> out;
    for (const ControlId id : KeyboardOrder(form)) {
      if (CalculatorOf(form.window, id) == Id(panel) && Reachable(form.window, id)) {
        out.push_back(form.window[id].design->name);
      }
    }
    return out;
  };
  const std::vector<std::string> round = reachable("Panel1");
  EXPECT_NE(std::find(round.begin(), round.end(), "InnerValue"), round.end());
  EXPECT_TRUE(reachable("Panel50").empty());
  EXPECT_TRUE(reachable("Panel20").empty());

  form.UserSpinDown(Id("SpinButton14"));  // strip line, over the round conductors
  EXPECT_TRUE(reachable("Panel1").empty());
  EXPECT_FALSE(reachable("Panel50").empty());
  EXPECT_TRUE(Reachable(form.window, Id("StripLineZo")));
  EXPECT_FALSE(Reachable(form.window, Id("InnerValue")));
  form.UserSpinUp(Id("SpinButton18"));
  EXPECT_EQ(reachable("Panel1"), round);

  form.UserClick(Id("Panel44"));  // the dish, in place of the VSWR panel
  EXPECT_TRUE(reachable("Panel29").empty());
  const std::vector<std::string> dish = reachable("Panel20");
  EXPECT_FALSE(dish.empty());
  EXPECT_EQ(std::find(dish.begin(), dish.end(), "BitBtn2"), dish.end());
  EXPECT_NE(std::find(dish.begin(), dish.end(), "SpinButton9"), dish.end());
}

TEST_F(Names, SpinGroupsNameTheValueTheyStep) {
  for (ControlId id = 0; id < form.window.Count(); ++id) {
    const std::string& name = form.window[id].design->name;
    if (form.window[id].design->kind != Kind::SpinButton || name == "SpinButton14" || name == "SpinButton18") continue;
    const ControlId stepped = DescribeControl(form, id).stepped;
    ASSERT_NE(stepped, kNoControl) << name;
    // The spin button sits beside what it steps, in the same panel.
    const Rect& spin = form.window[id].bounds;
    const Rect& value = form.window[stepped].bounds;
    EXPECT_EQ(form.window[stepped].parent, form.window[id].parent) << name;
    const int gap = std::max(spin.left - (value.left + value.width), value.left - (spin.left + spin.width));
    EXPECT_LE(gap, 15) << name;
    EXPECT_LT(spin.top, value.top + value.height) << name;
    EXPECT_LT(value.top, spin.top + spin.height) << name;
  }
}

// ---------------------------------------------------------------- copy texts

TEST_F(Names, CopyValueDropsUnitAndCaption) {
  const std::pair<const char*, const char*> cases[] = {
      {"Panel26", "9.5"},      {"Panel17", "0.0625"},   {"Panel22", "1.588"}, {"Panel33", "99.6"},
      {"Panel36", "49.7"},     {"Panel18", "0.130"},    {"Panel34", "25"},    {"ImpedanceValue", "15.08"},
      {"RadioGroup1", "Millimetres"}, {"Panel19", "1 : 1.30 (17.73 dB return loss)"},
  };
  for (const auto& [control, value] : cases) EXPECT_EQ(CopyValue(form, Id(control)), value) << control;
}

TEST_F(Names, CopyLabelledReadsAsALine) {
  EXPECT_EQ(CopyLabelled(form, Id("Panel26")), "Dish diameter: 9.5 m");
  EXPECT_EQ(CopyLabelled(form, Id("Panel33")), "Efficiency: 99.6 %");
  EXPECT_EQ(CopyLabelled(form, Id("PBNumEdit4")), "Velocity factor: 0.98");
  EXPECT_EQ(CopyLabelled(form, Id("ForwardPower")), "Forward power: 50.00 W");
  Radio("RadioGroup1", 4);
  EXPECT_EQ(CopyLabelled(form, Id("Panel10")), "Quarter wavelength: " + CopyValue(form, Id("Panel10")) + " in");
  EXPECT_FALSE(HasCopyValue(form, Id("Label1")));
  EXPECT_FALSE(HasCopyValue(form, Id("MakeInner")));
}

TEST_F(Names, CalculatorLinesInReadingOrder) {
  const std::vector<std::string> vswr = CalculatorLines(form, Id("Panel31"));
  ASSERT_GE(vswr.size(), 4u);
  EXPECT_EQ(vswr[0], "VSWR calculator");
  EXPECT_EQ(vswr[1], "Forward power, lower bound: 49.7 W");
  EXPECT_EQ(vswr[2], "Forward power: 50.00 W");
  EXPECT_EQ(vswr[3], "Forward power, upper bound: 50.3 W");
  EXPECT_EQ(vswr.back(), "Efficiency: 99.6 %");
  // Inputs and results only, each a labelled value: no caption, square or
  // button line.
  for (std::size_t i = 1; i < vswr.size(); ++i) EXPECT_NE(vswr[i].find(": "), std::string::npos) << vswr[i];
  EXPECT_EQ(vswr.size(), 15u);

  Click("Panel3");
  const std::vector<std::string> geometry = CalculatorLines(form, Id("InnerValue"));
  EXPECT_EQ(geometry.back(), "Computed value: Outer diameter");
  EXPECT_TRUE(CalculatorLines(form, Id("ColorButton4")).empty());
}

TEST_F(Names, AllCalculatorsFollowTheLineType) {
  std::vector<std::vector<std::string>> blocks = AllCalculatorLines(form);
  ASSERT_EQ(blocks.size(), 6u);
  EXPECT_EQ(blocks[0][0], "Line geometry: coaxial line, round outer conductor");
  EXPECT_EQ(blocks[5][0], "Dish calculator");  // hidden, but its values are live
  Down("SpinButton14");  // type 5: the strip line
  blocks = AllCalculatorLines(form);
  EXPECT_EQ(blocks[0][0], "Line geometry: centred strip line");
  const std::string text = JoinBlocks(blocks);
  EXPECT_NE(text.find("\n\nCoaxial lengths\n"), std::string::npos);
  EXPECT_EQ(text.back(), '\n');
}

// ---------------------------------------------------------------- Enter in a field

TEST_F(Names, CommitFormatsAndKeepsTheFocus) {
  Type("ZinValue", "5");
  EXPECT_EQ(Text("ZinValue"), "5");
  form.UserCommit(Id("ZinValue"));
  EXPECT_EQ(Text("ZinValue"), "5.00");
  EXPECT_EQ(Focused(), "ZinValue");
  EXPECT_EQ(Text("Panel15"), "11.2");  // the change ran: Z required = sqrt(5 / 2 * 50)
}

// ---------------------------------------------------------------- undo

TEST(EditHistory, UndoRedoAndForgetting) {
  EditHistory h;
  EXPECT_FALSE(h.CanUndo());
  h.Record("1", "12");
  h.Record("12", "12");  // no change, no step
  h.Record("12", "123");
  EXPECT_EQ(h.Undo(), "12");
  EXPECT_EQ(h.Undo(), "1");
  EXPECT_FALSE(h.CanUndo());
  EXPECT_EQ(h.Redo(), "12");
  h.Record("12", "129");  // a new edit forgets what could be redone
  EXPECT_FALSE(h.CanRedo());
  EXPECT_EQ(h.Undo(), "12");
}

TEST(EditHistory, KeepsTheLatestSteps) {
  EditHistory h;
  for (std::size_t i = 0; i < EditHistory::kMaxSteps + 5; ++i) h.Record(std::to_string(i), std::to_string(i + 1));
  std::string last;
  std::size_t steps = 0;
  while (h.CanUndo()) {
    last = h.Undo();
    ++steps;
  }
  EXPECT_EQ(steps, EditHistory::kMaxSteps);
  EXPECT_EQ(last, "5");
}

}  // namespace
}  // namespace dresk
