#include "core/keyboard_order.h"

#include <algorithm>

#include "core/form.h"

namespace dresk {

namespace {

bool DesignedStop(Kind kind) {
  switch (kind) {
    case Kind::NumEdit:
    case Kind::SpinButton:
    case Kind::RadioGroup:
    case Kind::BitBtn:
    case Kind::ColorButton:
      return true;
    default:
      return false;
  }
}

void Collect(const Window& w, ControlId parent, std::vector<ControlId>* out) {
  std::vector<ControlId> children = w.Children(parent);
  std::stable_sort(children.begin(), children.end(), [&w](ControlId a, ControlId b) {
    const int ta = w[a].design->tabOrder, tb = w[b].design->tabOrder;
    return (ta < 0 ? 1 << 20 : ta) < (tb < 0 ? 1 << 20 : tb);
  });
  for (const ControlId child : children) {
    if (w[child].design->tabOrder >= 0 && DesignedStop(w[child].design->kind)) out->push_back(child);
    Collect(w, child, out);
  }
}

struct Added {
  const char* stop;
  const char* anchor;
  bool before;  // else after (after earlier rows with the same anchor)
};

// A required-value square stands left of its field and comes just before
// it; presets follow the impedance they set; hand-overs and switches follow
// the last stop of their group.
const Added kAdded[] = {
    {"Panel2", "InnerValue", true},           {"Panel3", "OuterValue", true},
    {"Panel4", "ImpedanceValue", true},       {"Panel5", "ImpedanceValue", false},
    {"Panel6", "Panel5", false},              {"Panel51", "HalfInnerSpacing", true},
    {"Panel52", "WidthValue", true},          {"Panel43", "ThicknessValue", true},
    {"Panel53", "StripLineZo", true},         {"Panel54", "StripLineZo", false},
    {"Panel55", "Panel54", false},            {"Panel8", "PBNumEdit4", true},
    {"Panel9", "PBNumEdit4", true},           {"MakeInner", "FractionChange", false},
    {"MakeOuter", "MakeInner", false},        {"Panel14", "ZoutValue", false},
    {"Panel44", "SpinButton13", false},       {"Panel25", "BitBtn2", true},
    {"TabSet2", "ColorButton4", false},
};

}  // namespace

std::vector<ControlId> DesignedTabOrder(const Window& w) {
  std::vector<ControlId> order;
  Collect(w, w.Id("Form1"), &order);
  return order;
}

std::vector<ControlId> KeyboardOrder(const TForm1& f) {
  std::vector<ControlId> order = DesignedTabOrder(f.window);
  for (const Added& a : kAdded) {
    const ControlId stop = f.window.Id(a.stop);
    const auto at = std::find(order.begin(), order.end(), f.window.Id(a.anchor));
    if (stop == kNoControl || at == order.end()) continue;
    order.insert(a.before ? at : at + 1, stop);
  }
  return order;
}

}  // namespace dresk
