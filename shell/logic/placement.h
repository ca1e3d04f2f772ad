// Where the window opens: the stored placement made usable on the screen
// area the task bar leaves free. Plain 64-bit arithmetic, so that no stored
// value, however wild, overflows on its way to the window.
#pragma once

#include "core/controls.h"

namespace dresk {

// The window's outer design size, the size its reset button gives back.
constexpr int kDesignOuterWidth = 560;
constexpr int kDesignOuterHeight = 470;
// Below these the window cannot be used (or even found): such a stored size
// opens at the design size instead.
constexpr int kMinUsableWidth = 200;
constexpr int kMinUsableHeight = 150;

// The window's outer bounds moved so that they do not reach beyond the right
// or bottom edge of the available area; a negative left or top becomes 0.
Rect KeepInside(const Rect& outer, const Rect& available);

// The stored placement as the window opens with it: a size below the usable
// minimum becomes the design size, one beyond the available area is reduced
// to it, and the result is kept inside that area. An empty `available` (no
// screen known) leaves the position and any large size as they are.
Rect FitPlacement(const Rect& stored, const Rect& available);

}  // namespace dresk
