// A cable of the cable list as a feed line of the engine: its Z0 and
// velocity factor, and its matched loss from its listed points through the
// list's own interpolation. `dresk feed` binds cables the same way, so the
// workbench and the command give the same numbers.
#pragma once

#include "core/cables.h"
#include "feedline/line.h"

namespace dresk::feedwindow {

// Log-log between the listed points, the list's fitted a·√f + b·f beyond
// them; a single point scales as √f; no points: lossless. Zc is the listed
// Z0, as the data sheet states it.
feedline::Line LineOfCable(const Cable& cable);

}  // namespace dresk::feedwindow
