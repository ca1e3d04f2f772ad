// The printed lines against atlc, a finite-difference field solver (Debian
// package atlc 4.6.1), on cross-sections drawn by atlc_pcb_reference.py:
// εr = 4.4, metal t = h/10, h drawn at 10, 20 and 40 pixels and the
// impedances extrapolated (Aitken) to a fine grid. The extrapolation is
// uncertain to about 1 %, and the grounded box 6·h above the line reads
// low: this program's open-boundary solver (dresk solve) gives 1.4 % more
// for the microstrip (whose formula it matches within 0.1 %), 2.0–2.1 %
// more for the even mode, 0.3–0.4 % for the odd mode, 0.7 % (gcpw) and
// 1.2 % (cpw). Every model now lies within 0.6 % of that solver here, so
// each must lie within 2.5 % of atlc; the published thickness corrections
// they replaced were 4.3 % (odd mode, s = h/2) and 6.4–6.9 % (cpw, gcpw)
// off.
#include <gtest/gtest.h>

#include <string>

#include "rf/constants.h"
#include "rf/line_model.h"

namespace dresk::rf {
namespace {

struct Reference {
  const char* id;
  double w, s;           // in h
  const char* quantity;  // "z0", "z_even", "z_odd"
  double atlc;           // Ω, extrapolated
  double tolerance;      // relative
};

TEST(PrintedLines, AgreeWithTheFieldSolver) {
  const Reference table[] = {
      {"microstrip", 1.0, 0, "z0", 66.890, 0.025},
      {"coupled-microstrip", 1.0, 0.5, "z_even", 82.339, 0.025},
      {"coupled-microstrip", 1.0, 0.5, "z_odd", 48.313, 0.025},
      {"coupled-microstrip", 1.0, 1.0, "z_even", 76.447, 0.025},
      {"coupled-microstrip", 1.0, 1.0, "z_odd", 56.403, 0.025},
      {"gcpw", 1.0, 0.5, "z0", 55.870, 0.025},
      {"cpw", 1.0, 0.5, "z0", 67.977, 0.025},
  };
  const double h = 1e-3;
  for (const Reference& r : table) {
    Values in = {{"w", r.w * h}, {"h", h}, {"t", 0.1 * h}, {"er", 4.4}, {"f", 1e6}};
    if (r.s > 0) in["s"] = r.s * h;
    const LineModel& model = *FindLineModel(r.id);
    Failure failure;
    Solution s;
    ASSERT_TRUE(CompleteInputs(model, &in, &failure) && model.Compute(in, &s, &failure)) << failure.message;
    const double z = std::string(r.quantity) == "z_even" ? s.zEven : std::string(r.quantity) == "z_odd" ? s.zOdd : s.z0;
    EXPECT_NEAR(z / r.atlc, 1.0, r.tolerance) << r.id << " " << r.quantity << " s/h " << r.s << ": " << z;
  }
}

}  // namespace
}  // namespace dresk::rf
