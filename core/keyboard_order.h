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

// Whether a control lies whole under a shown panel or read-out (which paint
// all of their rectangle) stacked above it among its siblings: the window
// need not show it at all.
bool Covered(const Window& w, ControlId id);

// Covered() of every control, by id, at once.
std::vector<bool> CoveredControls(const Window& w);

// Whether a user can see the control: it and every panel around it are
// shown, and nothing stacked above it (the strip line's panel over the round
// conductors', the feed gain's read-out over the Close button) covers it
// whole. Only such a control may hold the keyboard.
bool Reachable(const Window& w, ControlId id);

}  // namespace dresk
