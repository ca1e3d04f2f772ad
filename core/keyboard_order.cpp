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

// Controls that paint all of their rectangle, hiding what lies below.
bool Opaque(Kind kind) {
  return kind == Kind::Panel || kind == Kind::ReadOut || kind == Kind::FlatText || kind == Kind::Indicator;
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

bool Covered(const Window& w, ControlId id) {
  const Control& c = w[id];
  const Rect& r = c.bounds;
  for (const ControlId sibling : w.Children(c.parent)) {
    const Control& s = w[sibling];
    if (sibling == id || !s.visible || s.order < c.order || !Opaque(s.design->kind)) continue;
    const Rect& b = s.bounds;
    if (b.left <= r.left && b.top <= r.top && b.left + b.width >= r.left + r.width &&
        b.top + b.height >= r.top + r.height) {
      return true;
    }
  }
  return false;
}

std::vector<bool> CoveredControls(const Window& w) {
  std::vector<std::vector<ControlId>> byParent(static_cast<std::size_t>(w.Count()));
  for (ControlId id = 0; id < w.Count(); ++id) {
    if (w[id].parent != kNoControl && w[id].parent != id) byParent[static_cast<std::size_t>(w[id].parent)].push_back(id);
  }
  std::vector<bool> covered(static_cast<std::size_t>(w.Count()), false);
  for (const std::vector<ControlId>& siblings : byParent) {
    for (const ControlId id : siblings) {
      const Rect& r = w[id].bounds;
      for (const ControlId other : siblings) {
        const Control& s = w[other];
        if (other == id || !s.visible || s.order < w[id].order || !Opaque(s.design->kind)) continue;
        const Rect& b = s.bounds;
        if (b.left <= r.left && b.top <= r.top && b.left + b.width >= r.left + r.width &&
            b.top + b.height >= r.top + r.height) {
          covered[static_cast<std::size_t>(id)] = true;
          break;
        }
      }
    }
  }
  return covered;
}

bool Reachable(const Window& w, ControlId id) {
  for (ControlId at = id; at != kNoControl && w[at].design->kind != Kind::Form; at = w[at].parent) {
    if (!w[at].visible || Covered(w, at)) return false;
  }
  return true;
}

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
