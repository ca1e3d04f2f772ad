// The window model: every control of the main window with its live
// properties, the window operations the calculator logic uses, and the
// dispatch of control events to bound handlers.
//
// Field semantics live here once: setting a numeric field's value formats it
// and, only when the text differs, replaces the text and runs the field's
// change handler synchronously inside the setter. A view renders this model
// and subscribes to its property changes: every text, colour, position and
// the focus live here; a view keeps only what belongs to its presentation
// (its fitted fonts, the undo steps of a field's typing, a pressed button).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/controls.h"
#include "core/extended.h"

namespace dresk {

using ControlId = int;
constexpr ControlId kNoControl = -1;

enum class Event : std::uint8_t { Click, Change, Enter, Up, Down };
constexpr int kEventCount = 5;

// What changed on a control, for views.
enum class Property : std::uint8_t {
  Text, Colour, Visible, Bounds, Alignment, Shape, ItemIndex, Order, Caret
};

struct Control {
  const ControlDesign* design = nullptr;
  ControlId id = kNoControl;
  ControlId parent = kNoControl;  // the window for top-level items; kNoControl for the window
  std::string text;
  Colour colour = Colour::clMoneyGreen;
  Colour fontColour = Colour::clWindowText;
  bool visible = true;
  Rect bounds;
  Align alignment = Align::Left;
  ShapeKind shape = ShapeKind::None;
  int itemIndex = -1;
  int order = 0;  // stacking among siblings: higher lies above
  Handler handler[kEventCount] = {};  // bound handler per event, null when none
};

class WindowListener {
 public:
  virtual ~WindowListener() = default;
  virtual void ControlChanged(ControlId id, Property what) = 0;
  virtual void FocusChanged(ControlId from, ControlId to) = 0;
};

class Window {
 public:
  // Runs a bound handler; the form supplies it.
  using Dispatcher = std::function<void(Handler handler, ControlId sender)>;

  explicit Window(const std::vector<ControlDesign>& table);

  void SetDispatcher(Dispatcher d) { dispatch_ = std::move(d); }
  void AddListener(WindowListener* l) { listeners_.push_back(l); }
  void RemoveListener(WindowListener* l);

  ControlId Id(std::string_view name) const;  // kNoControl when unknown
  const Control& operator[](ControlId id) const { return controls_[static_cast<std::size_t>(id)]; }
  int Count() const { return static_cast<int>(controls_.size()); }
  std::vector<ControlId> Children(ControlId parent) const;  // in stacking order, bottom first

  // Window operations used by the logic.
  void SetText(ControlId id, const std::string& text);
  void SetColour(ControlId id, Colour c);
  void SetAlignment(ControlId id, Align a);
  void SetShape(ControlId id, ShapeKind kind, Rect bounds);
  void SetBounds(ControlId id, Rect bounds);
  void Show(ControlId id) { SetVisible(id, true); }
  void Hide(ControlId id) { SetVisible(id, false); }
  void SetVisible(ControlId id, bool visible);
  void BringToFront(ControlId id);

  // Numeric fields.
  void SetValue(ControlId id, Ext value);
  void SetIntValue(ControlId id, int value);
  Ext ReadValue(ControlId id) const;    // the field's own conversion
  Ext ConvertText(ControlId id) const;  // the plain conversion
  int ReadIntValue(ControlId id) const;
  int Decimals(ControlId id) const;

  // Replaces a field's text as an edit would; runs the change handler when
  // the text differs.
  void EditText(ControlId id, const std::string& text);

  // Keyboard focus. Moving it away from a numeric field re-formats that
  // field first; entering a control runs its enter handler.
  void SetFocus(ControlId id);
  ControlId Focused() const { return focused_; }
  // Takes the keyboard from the focused control without re-formatting its
  // text or running any handler: it has gone out of sight.
  void DropFocus();

  // Radio groups and the tab strip: a changed selection raises the click.
  int ItemIndex(ControlId id) const { return (*this)[id].itemIndex; }
  void SetItemIndex(ControlId id, int index);

  // Raises a control's event: runs the bound handler, if any.
  void Raise(ControlId id, Event e);
  bool HasHandler(ControlId id, Event e) const { return (*this)[id].handler[static_cast<int>(e)] != nullptr; }

  // Deepest nesting of change events seen so far, and how many change events
  // were not raised because the nesting limit was reached.
  int MaxChangeDepth() const { return maxChangeDepth_; }
  int SuppressedChanges() const { return suppressedChanges_; }
  static constexpr int kMaxChangeDepth = 64;

 private:
  Control& At(ControlId id) { return controls_[static_cast<std::size_t>(id)]; }
  void Notify(ControlId id, Property what);
  void ReplaceText(ControlId id, const std::string& text);

  std::vector<Control> controls_;
  std::unordered_map<std::string, ControlId> byName_;
  std::vector<WindowListener*> listeners_;
  Dispatcher dispatch_;
  ControlId focused_ = kNoControl;
  int nextOrder_ = 0;
  int changeDepth_ = 0;
  int maxChangeDepth_ = 0;
  int suppressedChanges_ = 0;
};

}  // namespace dresk
