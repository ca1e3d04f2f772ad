// What each control of the window is, in words, for screen readers and for
// the copied texts: its role, its name and its unit. Names follow the state
// where the window does (the line type renames the geometry fields, the
// length unit and the dish's metric switch change units).
#pragma once

#include <string>
#include <vector>

#include "core/window.h"

namespace dresk {

class TForm1;

enum class AccessRole : std::uint8_t {
  Hidden,        // decoration: shapes, the strip-line drawing
  Window,
  Grouping,      // a calculator panel
  StaticText,    // a label: its text is its name
  EditableText,  // a numeric field
  ReadOut,       // a label whose text is a value
  CheckBox,      // a red/grey square: checked while red
  PushButton,
  SpinButton,    // a pair of buttons: increase and decrease
  RadioGroup,
  PageTabList,
};

struct AccessInfo {
  AccessRole role = AccessRole::Hidden;
  std::string label;  // what it is, in words, without unit
  std::string unit;   // empty when it has none
  // Spin buttons: the names of the up and down halves, and the control
  // whose value they step (its text is the group's value).
  std::string upName, downName;
  ControlId stepped = kNoControl;
  // Radio groups and the tab strip: the names of the items.
  std::vector<std::string> items;
};

AccessInfo DescribeControl(const TForm1& form, ControlId id);

// The name a screen reader says: the label, then the unit after a comma
// ("Return loss, lower bound, dB").
std::string AccessibleName(const TForm1& form, ControlId id);

// A checkable square shows its checked state by its colour.
bool AccessibleChecked(const TForm1& form, ControlId id);

// True for the roles that a keyboard user can operate.
bool IsInteractiveRole(AccessRole role);

// The calculator panel (a child of the window) that holds `id`, or
// kNoControl for the controls outside every calculator.
ControlId CalculatorOf(const Window& w, ControlId id);

// The help page (file name in the help's html folder) of the calculator that
// holds `id`; the overview page for controls outside every calculator.
std::string HelpPageFor(const TForm1& form, ControlId id);

}  // namespace dresk
