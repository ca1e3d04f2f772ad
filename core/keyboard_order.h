// The order in which Tab walks the window: the designed stops in the
// designed order, with the squares, presets, hand-overs, switches and the
// Help/About/Exit strip each put next to the field or group it acts on.
#pragma once

#include <vector>

#include "core/window.h"

namespace dresk {

class TForm1;

// The designed stops alone: fields, spin buttons, radio groups and push
// buttons, by their tab order among siblings, depth first.
std::vector<ControlId> DesignedTabOrder(const Window& w);

// Every stop, hidden ones included (a hidden stop is skipped when Tab
// walks the window).
std::vector<ControlId> KeyboardOrder(const TForm1& form);

}  // namespace dresk
