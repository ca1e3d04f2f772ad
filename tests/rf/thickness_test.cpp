// The printed lines with real copper against field solutions of the same
// cross-sections: this program's boundary-element solver (dresk solve, its
// own error estimate below 0.08 %; it and atlc agree within 0.5 % on these
// lines), at geometries between the points the thickness corrections were
// fitted to (tools/thickness/). Before the fitted corrections the formulas
// were 2–8 % off on several of these (in brackets: the old formula).
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "rf_test_support.h"

namespace dresk::rf {
namespace {

using rftest::Solve;

constexpr double kMil = 25.4e-6;

struct FieldCase {
  const char* id;
  Values in;          // SI; 1 kHz, so that no dispersion enters
  const char* what;   // "z_diff", "z_even", "z_odd", "z0", "er_eff_odd", "er_eff"
  double field;       // the field solution
};

double Quantity(const Solution& s, const std::string& what) {
  if (what == "z_diff") return 2 * s.zOdd;
  if (what == "z_even") return s.zEven;
  if (what == "z_odd") return s.zOdd;
  if (what == "er_eff_odd") return s.erEffOdd;
  if (what == "er_eff") return s.erEff;
  return s.z0;
}

TEST(RealCopper, PrintedLinesWithinOnePercentOfTheFieldSolution) {
  const FieldCase cases[] = {
      // 8 mil strips and gap on 10 mil, 1.4 mil copper (119.55 Ω)
      {"coupled-microstrip", {{"w", 8 * kMil}, {"s", 8 * kMil}, {"h", 10 * kMil}, {"t", 1.4 * kMil}, {"er", 4.3}},
       "z_diff", 116.0003},
      {"coupled-microstrip", {{"w", 8 * kMil}, {"s", 8 * kMil}, {"h", 10 * kMil}, {"t", 1.4 * kMil}, {"er", 4.3}},
       "z_even", 88.9937},
      {"coupled-microstrip", {{"w", 8 * kMil}, {"s", 8 * kMil}, {"h", 10 * kMil}, {"t", 1.4 * kMil}, {"er", 4.3}},
       "er_eff_odd", 2.5384},
      // the designer's default pair (89.07 Ω)
      {"coupled-microstrip", {{"w", 1e-3}, {"s", 0.2e-3}, {"h", 1.6e-3}, {"t", 35e-6}, {"er", 4.4}}, "z_diff", 86.3613},
      // a 130 Ω pair on 0.2 mm prepreg (135.71 Ω)
      {"coupled-microstrip", {{"w", 0.12e-3}, {"s", 0.2e-3}, {"h", 0.2e-3}, {"t", 35e-6}, {"er", 4.3}}, "z_diff",
       132.2016},
      {"coupled-microstrip", {{"w", 0.12e-3}, {"s", 0.2e-3}, {"h", 0.2e-3}, {"t", 35e-6}, {"er", 4.3}}, "z_even",
       96.3827},
      // 2 oz on 0.5 mm (96.19 Ω)
      {"coupled-microstrip", {{"w", 0.5e-3}, {"s", 0.15e-3}, {"h", 0.5e-3}, {"t", 70e-6}, {"er", 3.5}}, "z_diff",
       88.9032},
      // ½ oz (101.89 Ω)
      {"coupled-microstrip", {{"w", 0.3e-3}, {"s", 0.3e-3}, {"h", 0.2e-3}, {"t", 18e-6}, {"er", 4.3}}, "z_diff",
       101.3414},
      // 8 mil strips and gap, b = 20 mil: ½ oz (89.00 Ω) and 1 oz (83.49 Ω)
      {"coupled-stripline", {{"w", 8 * kMil}, {"s", 8 * kMil}, {"b", 20 * kMil}, {"t", 0.7 * kMil}, {"er", 4.3}},
       "z_diff", 87.6825},
      {"coupled-stripline", {{"w", 8 * kMil}, {"s", 8 * kMil}, {"b", 20 * kMil}, {"t", 1.4 * kMil}, {"er", 4.3}},
       "z_diff", 81.1824},
      {"coupled-stripline", {{"w", 0.15e-3}, {"s", 0.2e-3}, {"b", 0.5e-3}, {"t", 35e-6}, {"er", 3.7}}, "z_diff",
       97.4792},
      // 2 oz in a narrow gap (77.23 Ω)
      {"coupled-stripline", {{"w", 0.1e-3}, {"s", 0.1e-3}, {"b", 0.4e-3}, {"t", 70e-6}, {"er", 4.3}}, "z_diff",
       66.4494},
      // w = 1, s = 0.2, h = 1.6 mm, 1 oz (46.84 Ω, 49.22 Ω)
      {"gcpw", {{"w", 1e-3}, {"s", 0.2e-3}, {"h", 1.6e-3}, {"t", 35e-6}, {"er", 4.4}}, "z0", 50.8287},
      {"gcpw", {{"w", 1e-3}, {"s", 0.2e-3}, {"h", 1.6e-3}, {"t", 35e-6}, {"er", 4.4}}, "er_eff", 2.6021},
      {"cpw", {{"w", 1e-3}, {"s", 0.2e-3}, {"h", 1.6e-3}, {"t", 35e-6}, {"er", 4.4}}, "z0", 53.4772},
      {"cpw", {{"w", 1e-3}, {"s", 0.2e-3}, {"h", 1.6e-3}, {"t", 35e-6}, {"er", 4.4}}, "er_eff", 2.5017},
      // 2 oz against a 0.1 mm gap (54.24 Ω, 56.78 Ω)
      {"gcpw", {{"w", 0.5e-3}, {"s", 0.1e-3}, {"h", 0.8e-3}, {"t", 70e-6}, {"er", 3.5}}, "z0", 47.5401},
      {"cpw", {{"w", 0.5e-3}, {"s", 0.1e-3}, {"h", 0.8e-3}, {"t", 70e-6}, {"er", 3.5}}, "z0", 49.5744},
      // on 0.2 mm (45.08 Ω, 64.81 Ω)
      {"gcpw", {{"w", 0.3e-3}, {"s", 0.15e-3}, {"h", 0.2e-3}, {"t", 35e-6}, {"er", 4.4}}, "z0", 48.7097},
      {"cpw", {{"w", 0.3e-3}, {"s", 0.15e-3}, {"h", 0.2e-3}, {"t", 35e-6}, {"er", 4.4}}, "z0", 69.931},
  };
  for (const FieldCase& c : cases) {
    Values in = c.in;
    in["f"] = 1e3;
    const Solution s = Solve(c.id, in);
    EXPECT_NEAR(Quantity(s, c.what) / c.field, 1.0, 0.01) << c.id << " " << c.what << " w " << in.at("w");
    for (const std::string& w : s.warnings) EXPECT_EQ(w.find("fitted"), std::string::npos) << c.id << ": " << w;
  }
}

TEST(RealCopper, MarksGeometryOutsideTheFittedRange) {
  // w/h = 0.05 lies below the coupled fit's 0.2; t/h = 0.5 above every fit.
  const Solution narrow =
      Solve("coupled-microstrip", {{"w", 0.08e-3}, {"s", 0.2e-3}, {"h", 1.6e-3}, {"t", 35e-6}, {"er", 4.4}, {"f", 1e6}});
  EXPECT_FALSE(narrow.valid);
  const Solution thick = Solve("gcpw", {{"w", 0.3e-3}, {"s", 0.1e-3}, {"h", 0.1e-3}, {"t", 70e-6}, {"er", 4.4}, {"f", 1e6}});
  EXPECT_FALSE(thick.valid);
  bool said = false;
  for (const std::string& w : thick.warnings) said = said || w.find("fitted") != std::string::npos;
  EXPECT_TRUE(said);
  // Thinner metal than the fits' thinnest is inside: its correction fades.
  EXPECT_TRUE(Solve("gcpw", {{"w", 1e-3}, {"s", 0.3e-3}, {"h", 2e-3}, {"t", 8e-6}, {"er", 4.4}, {"f", 1e9}}).valid);
}

TEST(RealCopper, FarOutsideTheFitsEffectivePermittivityStaysBetweenAirAndTheSubstrate) {
  // The fits hold their edge values outside their range; the share of the
  // metal's field in the dielectric once came out negative there and a
  // coplanar line 2·10^7 substrates wide had εeff 0.999.
  const struct {
    const char* id;
    double w, s, h, t, er;
  } cases[] = {
      {"cpw", 27.2, 0.511, 1.24e-6, 2.3e-8, 12},        {"gcpw", 27.2, 0.511, 1.24e-6, 2.3e-8, 12},
      {"cpw", 1e-6, 1e-3, 1e-3, 1e-3, 100},             {"gcpw", 1e-3, 1e-7, 1e-2, 1e-3, 1.0001},
      {"coupled-microstrip", 10, 1e-3, 1e-4, 5e-5, 12}, {"coupled-microstrip", 1e-5, 0.5, 1e-3, 1e-3, 2},
  };
  for (const auto& c : cases) {
    const Solution s = Solve(c.id, {{"w", c.w}, {"s", c.s}, {"h", c.h}, {"t", c.t}, {"er", c.er}, {"f", 1e6}});
    const double erEff = std::string(c.id) == "coupled-microstrip" ? s.erEffEven : s.erEff;
    EXPECT_GE(erEff, 1.0) << c.id << " w " << c.w;
    EXPECT_LE(erEff, c.er) << c.id << " w " << c.w;
    EXPECT_FALSE(s.valid) << c.id << " w " << c.w;
  }
}

TEST(CoupledMicrostrip, ZeroThicknessOddModeAgreesWithTheFieldSolution) {
  // Kirschning and Jansen's odd mode as published read these 5.1 %, 1.7 %
  // and 0.8 % low; the correction fitted at t = 0 (between its grid points
  // here) brings it within 0.5 %.
  const struct {
    double u, g, er, field;
  } cases[] = {{0.25, 0.12, 3.8, 62.6810}, {3, 0.4, 4.4, 29.8675}, {0.6, 0.25, 2.9, 64.6097}};
  for (const auto& c : cases) {
    const Solution s =
        Solve("coupled-microstrip", {{"w", c.u * 1e-3}, {"s", c.g * 1e-3}, {"h", 1e-3}, {"t", 0}, {"er", c.er}, {"f", 1e3}});
    EXPECT_NEAR(s.zOdd / c.field, 1.0, 0.005) << "u " << c.u << " g " << c.g;
  }
}

TEST(RealCopper, ThinMetalJoinsTheZeroThicknessLine) {
  // The fitted capacitance vanishes with the metal: no step at t = 0.
  const Solution s = Solve("coupled-stripline", {{"w", 0.5e-3}, {"s", 0.2e-3}, {"b", 1e-3}, {"t", 0}, {"er", 1}, {"f", 1e6}});
  const Solution thin = Solve("coupled-stripline", {{"w", 0.5e-3}, {"s", 0.2e-3}, {"b", 1e-3}, {"t", 1e-12}, {"er", 1}, {"f", 1e6}});
  EXPECT_NEAR(thin.zOdd / s.zOdd, 1.0, 1e-6);
  EXPECT_NEAR(thin.zEven / s.zEven, 1.0, 1e-6);
}

}  // namespace
}  // namespace dresk::rf
