/*
 * Checks the static table of control rows that the main window is built from, in the order the
 * rows are created. The first tests hold rules every row must keep: unique names with the form
 * first, parents that are panels created earlier, dense focus orders per container, handlers for
 * each input kind, bounds inside the container and typeable decimals. The rest pin chosen rows,
 * including handlers that several controls share. Find looks a row up by name and returns nullptr
 * when none matches; most later tests use its result without a check, so they rely on each named
 * row existing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/controls.h"
#include "core/form.h"
#include "shell/logic/control_table.h"

namespace dresk {
namespace {

const ControlDesign* Find(const std::string& name) {
  for (const auto& c : ControlTable()) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

TEST(ControlTable, NamesAreUniqueAndFormComesFirst) {
  const auto& table = ControlTable();
  ASSERT_FALSE(table.empty());
  EXPECT_EQ(table.front().name, "Form1");
  EXPECT_EQ(table.front().kind, Kind::Form);
  EXPECT_EQ(table.front().bounds, (Rect{206, 225, kDesignClientWidth, kDesignClientHeight}));

  std::set<std::string> seen;
  for (const auto& c : table) {
    EXPECT_FALSE(c.name.empty());
    // insert returns false as its second member when the name is already in the set, which marks a
    // duplicate.
    EXPECT_TRUE(seen.insert(c.name).second) << "duplicate " << c.name;
    // Addresses are compared so that only the first row may be of kind Form.
    if (&c != &table.front()) {
      EXPECT_NE(c.kind, Kind::Form) << c.name;
    }
  }
}

// A child must come after its container, which must be a panel; creation
// order is what the window is built from.
TEST(ControlTable, ParentsArePanelsCreatedEarlier) {
  // A row enters created only after its own parent check, so a parent that appears later in the
  // table, or a row naming itself as parent, is not found and stops the test.
  std::map<std::string, Kind> created;
  for (const auto& c : ControlTable()) {
    if (!c.parent.empty()) {
      auto it = created.find(c.parent);
      ASSERT_NE(it, created.end()) << c.name << " in " << c.parent;
      EXPECT_EQ(it->second, Kind::Panel) << c.name << " in " << c.parent;
    }
    created.emplace(c.name, c.kind);
  }
  // Nesting can go several levels deep: Panel57 sits in Panel49, which sits in Panel50.
  EXPECT_EQ(Find("Panel57")->parent, "Panel49");
  EXPECT_EQ(Find("Panel49")->parent, "Panel50");
  EXPECT_EQ(Find("TabSet2")->parent, "");
}

TEST(ControlTable, TopLevelCreationOrder) {
  // Top-level rows other than the form, in table order, must match this list exactly, so adding or
  // reordering one means updating it.
  std::vector<std::string> top;
  for (const auto& c : ControlTable()) {
    if (c.parent.empty() && c.kind != Kind::Form) top.push_back(c.name);
  }
  const std::vector<std::string> expected = {"Panel20", "TransitionPanel", "Panel1",  "Panel7",      "Panel16",
                                             "Panel29", "Panel50",         "TabSet2", "ColorButton4"};
  EXPECT_EQ(top, expected);
}

// Within one container the focus orders that are set run 0..n-1 without gaps
// or repeats; a typo in a tab column shows up here.
TEST(ControlTable, TabOrdersAreDensePerContainer) {
  std::map<std::string, std::vector<int>> orders;
  for (const auto& c : ControlTable()) {
    // Rows with a negative tabOrder are left out; top-level rows group under the empty parent
    // name.
    if (c.tabOrder >= 0) orders[c.parent].push_back(c.tabOrder);
  }
  ASSERT_FALSE(orders.empty());
  for (auto& [parent, list] : orders) {
    std::sort(list.begin(), list.end());
    // After sorting, the value at index i must be i: a gap such as {0, 2} fails at index 1 with 2,
    // and a repeat such as {0, 0} fails there with 0.
    for (std::size_t i = 0; i < list.size(); ++i) {
      EXPECT_EQ(list[i], static_cast<int>(i)) << "container '" << parent << "'";
    }
  }
}

TEST(ControlTable, EveryInputHasItsHandlers) {
  for (const auto& c : ControlTable()) {
    // Each kind is checked for the event it reacts to; kinds reaching the default need no handler.
    switch (c.kind) {
      case Kind::NumEdit:
        EXPECT_NE(c.onChange, nullptr) << c.name;
        break;
      case Kind::SpinButton:
        EXPECT_NE(c.onUp, nullptr) << c.name;
        EXPECT_NE(c.onDown, nullptr) << c.name;
        break;
      case Kind::Indicator:
      case Kind::RadioGroup:
      case Kind::BitBtn:
      case Kind::TabSet:
      case Kind::ColorButton:
        EXPECT_NE(c.onClick, nullptr) << c.name;
        break;
      default:
        break;
    }
  }
}

TEST(ControlTable, SharedHandlers) {
  struct Binding {
    const char* control;
    // A pointer to a ControlDesign member names which event field to read, so one list covers
    // onUp, onDown, onClick, onChange and onEnter; c->*b.event reads that field.
    Handler ControlDesign::*event;
    Handler handler;
  };
  // Several rows point at another control's handler: SpinButton18 steps with SpinButton14's, and
  // RadioGroup2 and FractionValue both run ConvertClick.
  const Binding bindings[] = {
      {"SpinButton18", &ControlDesign::onUp, &TForm1::SpinButton14UpClick},
      {"SpinButton18", &ControlDesign::onDown, &TForm1::SpinButton14DownClick},
      {"SpinButton14", &ControlDesign::onUp, &TForm1::SpinButton14UpClick},
      {"Panel54", &ControlDesign::onClick, &TForm1::Panel5Click},
      {"Panel55", &ControlDesign::onClick, &TForm1::Panel6Click},
      {"RadioGroup2", &ControlDesign::onClick, &TForm1::ConvertClick},
      {"FractionValue", &ControlDesign::onChange, &TForm1::ConvertClick},
      {"InnerValue", &ControlDesign::onEnter, &TForm1::InnerValueChange},
      {"ZinValue", &ControlDesign::onEnter, &TForm1::ZinValueChange},
      {"ZoutValue", &ControlDesign::onEnter, &TForm1::ZoutValueChange},
      {"ErValue", &ControlDesign::onEnter, &TForm1::ErValueEnter},
      {"SpinButton13", &ControlDesign::onUp, &TForm1::SpinButton113UpClick},
  };
  for (const auto& b : bindings) {
    const ControlDesign* c = Find(b.control);
    ASSERT_NE(c, nullptr) << b.control;
    EXPECT_EQ(c->*b.event, b.handler) << b.control;
  }
  // These three fields run the same handler when entered as when changed.
  for (const char* name : {"InnerValue", "ZinValue", "ZoutValue"}) {
    EXPECT_EQ(Find(name)->onChange, Find(name)->onEnter) << name;
  }
  // Only the fields that are said to have one get an enter handler.
  EXPECT_EQ(Find("OuterValue")->onEnter, nullptr);
  EXPECT_EQ(Find("FractionValue")->onEnter, nullptr);
}

// What the layout must hold whatever the rows say: a control lies inside
// the container it is drawn in (else it is cut off), and a field's decimals
// are ones its typing rules take.
TEST(ControlTable, ControlsLieInsideTheirContainers) {
  std::map<std::string, const ControlDesign*> byName;
  for (const auto& c : ControlTable()) byName[c.name] = &c;
  std::vector<std::string> outside;
  for (const auto& c : ControlTable()) {
    if (c.kind == Kind::Form) continue;
    const Rect& r = c.bounds;
    // Bounds are relative to the container, so a child is checked against a rectangle at 0,0 with
    // its parent's size and a top-level row against the design client area; a row at left 1 and
    // width 263 inside a 263-wide panel ends at 264 and counts as outside.
    const Rect& p = c.parent.empty() ? Rect{0, 0, kDesignClientWidth, kDesignClientHeight} : byName[c.parent]->bounds;
    const bool inside = r.left >= 0 && r.width > 0 && r.height > 0 && r.left + r.width <= p.width &&
                        r.top + r.height <= p.height && r.top >= 0;
    if (!inside) outside.push_back(c.name);
  }
  // As designed: the tab strip reaches above the client area, its tabs
  // hanging from the top edge; the dish's reflection coefficient strip runs
  // one pixel past its panel's right edge, where the panel clips it.
  EXPECT_EQ(outside, (std::vector<std::string>{"Panel18", "TabSet2"}));
}

TEST(ControlTable, FieldDecimalsAreTypeable) {
  for (const auto& c : ControlTable()) {
    if (c.kind != Kind::NumEdit) continue;
    // Together with the check against 0 below, the allowed values are -1 and 1 to 14.
    EXPECT_GE(c.decimals, -1) << c.name;
    EXPECT_LE(c.decimals, 14) << c.name;
    EXPECT_NE(c.decimals, 0) << c.name << ": no field is without decimals";
  }
}

TEST(ControlTable, LookOfSpecialRows) {
  // Titles: blue, centred, along the top edge.
  for (const char* name : {"Label38", "Label62", "Label22", "Label51", "Label40", "Label37"}) {
    const ControlDesign* c = Find(name);
    ASSERT_NE(c, nullptr) << name;
    EXPECT_EQ(c->fontColour, Colour::clBlue) << name;
    EXPECT_EQ(c->alignment, Align::Center) << name;
    EXPECT_EQ(c->bounds, (Rect{1, 1, 263, 14})) << name;
  }
  for (const char* name : {"Panel14", "MakeInner", "MakeOuter", "Panel44", "Panel25"}) {
    EXPECT_EQ(Find(name)->colour, Colour::clGreen) << name;
  }
  EXPECT_EQ(Find("Panel2")->colour, Colour::clBtnFace);

  EXPECT_FALSE(Find("Panel50")->visible);
  EXPECT_FALSE(Find("Panel49")->visible);
  EXPECT_TRUE(Find("Panel20")->visible);
  EXPECT_EQ(Find("Panel20")->bevelInner, Bevel::None);
  EXPECT_EQ(Find("Panel20")->bevelOuter, Bevel::Raised);
  EXPECT_EQ(Find("Panel7")->bevelInner, Bevel::Raised);
  EXPECT_EQ(Find("Panel7")->bevelOuter, Bevel::None);
  EXPECT_EQ(Find("Panel1")->fontFamily, "MS Sans Serif");
  EXPECT_EQ(Find("Label58")->fontFamily, "Small Fonts");
  EXPECT_EQ(Find("Label58")->fontSize, 9);

  EXPECT_FALSE(Find("PBNumEdit4")->selectOnEnter);
  EXPECT_TRUE(Find("PBNumEdit5")->selectOnEnter);
  EXPECT_FALSE(Find("Label50")->hintShown);
  EXPECT_FALSE(Find("ErSpinButton")->hintShown);
  EXPECT_TRUE(Find("ErValue")->hintShown);

  const ControlDesign* shape = Find("Shape2");
  EXPECT_EQ(shape->shape, ShapeKind::Circle);
  EXPECT_EQ(shape->penColour, Colour::clGray);
  EXPECT_EQ(shape->penWidth, 2);

  const ControlDesign* units = Find("RadioGroup1");
  EXPECT_EQ(units->items, (std::vector<std::string>{"M", "cm", "mm", "ft", "ins"}));
  // itemIndex counts from zero, so 2 selects mm among the five units.
  EXPECT_EQ(units->itemIndex, 2);
  EXPECT_EQ(units->columns, 5);
  EXPECT_EQ(Find("TabSet2")->items, (std::vector<std::string>{"Help", "About", "Exit"}));
  EXPECT_EQ(Find("TabSet2")->itemIndex, -1);
}

}  // namespace
}  // namespace dresk
