// The main window as designed: every control with its place, look and the
// handlers bound to its events.
#pragma once

#include <vector>

#include "core/controls.h"

namespace dresk {

// Form1 first, then every control in creation order (a later control lies
// above an earlier sibling where they overlap).
const std::vector<ControlDesign>& ControlTable();

}  // namespace dresk
