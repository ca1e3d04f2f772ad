// Proportional layout against the design client size. Plain arithmetic, so
// the rules read the same in the window and in the tests.
#pragma once

#include "core/controls.h"
#include "shell/logic/placement.h"

namespace dresk {

struct ScaleFactors {
  double horizontal = 1.0;
  double vertical = 1.0;
  double Smaller() const { return horizontal < vertical ? horizontal : vertical; }
};

ScaleFactors FactorsFor(int clientWidth, int clientHeight);

// One design coordinate scaled and rounded to the nearest pixel. A non-zero
// design value never collapses to 0 (it becomes 1).
int ScaleCoordinate(int design, double factor);

// A control's design bounds in the scaled client area.
Rect ScaleRect(const Rect& design, const ScaleFactors& f);

// A font's design pixel size under the smaller factor: cut to a whole size,
// at least 1.
int ScaleFontSize(int designPixels, const ScaleFactors& f);

}  // namespace dresk
