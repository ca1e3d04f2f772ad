// Where the help window opens: beside the calculator, level with its top,
// on the right where the screen has room for it, else on the left.
#pragma once

#include "core/controls.h"

namespace dresk {

// The gap between the calculator and the help window, pixels.
inline constexpr int kHelpGap = 8;

// The narrowest the help window is made to keep clear of the calculator.
inline constexpr int kHelpMinWidth = 400;

// `calculator` and the result are outer bounds (frames included);
// `available` is the screen area the task bar leaves free. Where neither
// side has room for `width`, the help is made narrower to fit the roomier
// side, down to kHelpMinWidth; only where even that does not fit does it
// go to the roomier side at its width, over the calculator, on the screen.
Rect HelpPlacement(const Rect& calculator, int width, int height, const Rect& available);

}  // namespace dresk
