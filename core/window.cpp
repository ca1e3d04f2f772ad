#include "core/window.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "core/number_text.h"
#include "core/scoped_depth.h"

namespace dresk {

Window::Window(const std::vector<ControlDesign>& table) {
  controls_.reserve(table.size());
  for (const ControlDesign& design : table) {
    Control c;
    c.design = &design;
    c.id = static_cast<ControlId>(controls_.size());
    c.text = design.text;
    c.colour = design.colour;
    c.fontColour = design.fontColour;
    c.visible = design.visible;
    c.bounds = design.bounds;
    c.alignment = design.alignment;
    c.shape = design.shape;
    c.itemIndex = design.itemIndex;
    c.order = nextOrder_++;
    const Handler handlers[kEventCount] = {design.onClick, design.onChange, design.onEnter, design.onUp,
                                           design.onDown};
    std::copy(std::begin(handlers), std::end(handlers), std::begin(c.handler));
    if (!byName_.emplace(design.name, c.id).second) throw std::logic_error("duplicate control " + design.name);
    controls_.push_back(std::move(c));
  }
  for (Control& c : controls_) {
    if (c.design->kind == Kind::Form) continue;
    const std::string& parent = c.design->parent;
    const ControlId p = parent.empty() ? 0 : Id(parent);
    if (p == kNoControl) throw std::logic_error("unknown parent " + parent + " of " + c.design->name);
    c.parent = p;
  }
}

void Window::RemoveListener(WindowListener* l) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), l), listeners_.end());
}

ControlId Window::Id(std::string_view name) const {
  const auto it = byName_.find(std::string(name));
  return it == byName_.end() ? kNoControl : it->second;
}

std::vector<ControlId> Window::Children(ControlId parent) const {
  std::vector<ControlId> out;
  for (const Control& c : controls_) {
    if (c.parent == parent && c.id != parent) out.push_back(c.id);
  }
  std::stable_sort(out.begin(), out.end(),
                   [this](ControlId a, ControlId b) { return (*this)[a].order < (*this)[b].order; });
  return out;
}

void Window::Notify(ControlId id, Property what) {
  for (WindowListener* l : listeners_) l->ControlChanged(id, what);
}

void Window::SetText(ControlId id, const std::string& text) {
  if (At(id).text == text) return;
  At(id).text = text;
  Notify(id, Property::Text);
}

void Window::SetColour(ControlId id, Colour c) {
  if (At(id).colour == c) return;
  At(id).colour = c;
  Notify(id, Property::Colour);
}

void Window::SetAlignment(ControlId id, Align a) {
  if (At(id).alignment == a) return;
  At(id).alignment = a;
  Notify(id, Property::Alignment);
}

void Window::SetShape(ControlId id, ShapeKind kind, Rect bounds) {
  Control& c = At(id);
  if (c.shape == kind && c.bounds == bounds) return;
  c.shape = kind;
  c.bounds = bounds;
  Notify(id, Property::Shape);
}

void Window::SetBounds(ControlId id, Rect bounds) {
  if (At(id).bounds == bounds) return;
  At(id).bounds = bounds;
  Notify(id, Property::Bounds);
}

void Window::SetVisible(ControlId id, bool visible) {
  if (At(id).visible == visible) return;
  At(id).visible = visible;
  Notify(id, Property::Visible);
}

void Window::BringToFront(ControlId id) {
  At(id).order = nextOrder_++;
  Notify(id, Property::Order);
}

int Window::Decimals(ControlId id) const { return (*this)[id].design->decimals; }

void Window::ReplaceText(ControlId id, const std::string& text) {
  At(id).text = text;
  Notify(id, Property::Text);
  Raise(id, Event::Change);
}

void Window::SetValue(ControlId id, Ext value) {
  std::string text = FieldText(value, Decimals(id));
  if (text != (*this)[id].text) ReplaceText(id, text);
}

void Window::SetIntValue(ControlId id, int value) { SetValue(id, static_cast<Ext>(value)); }

Ext Window::ReadValue(ControlId id) const { return ReadFieldValue((*this)[id].text); }

Ext Window::ConvertText(ControlId id) const { return dresk::ConvertText((*this)[id].text); }

int Window::ReadIntValue(ControlId id) const { return TruncToInt32(ReadValue(id)); }

void Window::EditText(ControlId id, const std::string& text) {
  if (text != (*this)[id].text) ReplaceText(id, text);
}

void Window::SetFocus(ControlId id) {
  if (id == focused_) return;
  const ControlId from = focused_;
  if (from != kNoControl && (*this)[from].design->kind == Kind::NumEdit) {
    // Leaving a field shows its value in the field's own format.
    SetValue(from, ReadValue(from));
  }
  focused_ = id;
  for (WindowListener* l : listeners_) l->FocusChanged(from, id);
  if (id != kNoControl) Raise(id, Event::Enter);
}

void Window::DropFocus() {
  const ControlId from = focused_;
  if (from == kNoControl) return;
  focused_ = kNoControl;
  for (WindowListener* l : listeners_) l->FocusChanged(from, kNoControl);
}

void Window::SetItemIndex(ControlId id, int index) {
  if (At(id).itemIndex == index) return;
  At(id).itemIndex = index;
  Notify(id, Property::ItemIndex);
  Raise(id, Event::Click);
}

void Window::Raise(ControlId id, Event e) {
  const Handler h = (*this)[id].handler[static_cast<int>(e)];
  if (h == nullptr || !dispatch_) return;
  if (e == Event::Change) {
    // Nested passes end because an unchanged text raises nothing; the limit
    // only guards the stack should a pathological input ever oscillate.
    if (changeDepth_ >= kMaxChangeDepth) {
      ++suppressedChanges_;
      return;
    }
    const ScopedDepth nesting(&changeDepth_);  // right again when a handler throws
    maxChangeDepth_ = std::max(maxChangeDepth_, changeDepth_);
    dispatch_(h, id);
    return;
  }
  dispatch_(h, id);
}

}  // namespace dresk
