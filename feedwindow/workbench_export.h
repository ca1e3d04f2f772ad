// The workbench's results as files: the sweep as CSV (the columns of
// `dresk feed --csv`) and the reflection at the line's input as a
// Touchstone one-port. Plain text, no Qt; the window writes them.
#pragma once

#include <string>

#include "feedwindow/workbench_model.h"

namespace dresk::feedwindow {

// One row per frequency, f_hz first; the power columns with a power.
// Infinite figures (the SWR of an open) are empty cells.
std::string SweepCsv(const WorkbenchResult& result, bool withPower);

// An SWR load of unknown phase: the columns of `dresk feed --swr --csv`,
// f_hz and loss_matched_db, then each figure's KEY_min and KEY_max.
std::string RangeCsv(const WorkbenchResult& result, bool withPower);

// Refused for an SWR load of unknown phase (a range is no reflection).
// Version 1, "# Hz S RI R <Z0>": S11 at the input against the line's Zc,
// which is its real nominal Z0 for a cable or typed figures. False (and
// nothing written) when Zc is not real, as Touchstone version 1 needs.
bool InputTouchstone(const WorkbenchResult& result, std::string* text, std::string* error);

}  // namespace dresk::feedwindow
