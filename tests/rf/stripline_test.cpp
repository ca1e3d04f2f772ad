#include <cmath>

#include <gtest/gtest.h>

#include "rf/constants.h"
#include "rf/skin_effect.h"
#include "rf_test_support.h"

namespace dresk::rf {
namespace {

using rftest::Analyse;
using rftest::Solve;

// K(k) by the arithmetic-geometric mean, K = π/(2·AGM(1, k')), from the
// complement k' itself: for wide strips k' = sech(πw/2b) is tiny, and
// √(1 − tanh²) would keep few of its digits.
double EllipticK(double kPrime) {
  double a = 1, b = kPrime;
  for (int i = 0; i < 40; ++i) {
    const double next = (a + b) / 2;
    b = std::sqrt(a * b);
    a = next;
  }
  return kPi / (2 * a);
}

TEST(Stripline, ZeroThicknessIsCohnsExactSolution) {
  for (double wb : {0.05, 0.2, 0.5, 1.0, 1.44, 3.0, 8.0}) {
    const double x = kPi * wb / 2;
    const double expected = kEta0 / 4 * EllipticK(std::tanh(x)) / EllipticK(1 / std::cosh(x)) / std::sqrt(2.2);
    Solution s = Solve("stripline", {{"w", wb * 1e-3}, {"b", 1e-3}, {"t", 0.0}, {"er", 2.2}, {"f", 1e9}});
    EXPECT_NEAR(s.z0, expected, 1e-9 * expected) << wb;
  }
  // Wide strips, where k' = tanh(πw/2b) rounds to within an ulp of 1:
  // K(k)/K(k') worked to 40 digits (mpmath's ellipk), the strip in air.
  const struct {
    double wb, ratio;
  } wide[] = {{8, 0.1184655694942998732}, {12, 0.08037763857888255428}, {20, 0.04892063659842565663}};
  for (const auto& c : wide) {
    const double expected = kEta0 / 4 * c.ratio;
    Solution s = Solve("stripline", {{"w", c.wb * 1e-3}, {"b", 1e-3}, {"t", 0.0}, {"er", 1.0}, {"f", 1e9}});
    EXPECT_NEAR(s.z0, expected, 1e-12 * expected) << c.wb;
  }
  // The well-known point: w/b = 1.44 in air is 50 Ω (50.06 Ω exactly).
  EXPECT_NEAR(Solve("stripline", {{"w", 1.44e-3}, {"b", 1e-3}, {"t", 0.0}, {"er", 1}, {"f", 1e9}}).z0, 50.06, 0.01);
}

TEST(Stripline, ThicknessAgreesWithCohnsThickStripFormula) {
  // Cohn 1954, wide thick strip (w/(b − t) ≥ 0.35):
  //   Z0 = 30π/√εr / (w/(b − t) + Cf'/ε),
  //   Cf'/ε = (1/π)·[2u·ln(u + 1) − (u − 1)·ln(u² − 1)], u = 1/(1 − t/b).
  // An independent published form; ours is Cohn's exact t = 0 value with
  // Wheeler's thickness ratio. They agree within 0.4 % (worked out here).
  for (double tb : {0.02, 0.05, 0.1, 0.2}) {
    for (double wb : {0.5, 1.0, 2.0}) {
      const double u = 1 / (1 - tb);
      const double cf = (2 * u * std::log(u + 1) - (u - 1) * std::log(u * u - 1)) / kPi;
      const double expected = 30 * kPi / (wb / (1 - tb) + cf);
      Solution s = Solve("stripline", {{"w", wb}, {"b", 1.0}, {"t", tb}, {"er", 1}, {"f", 1e9}});
      EXPECT_NEAR(s.z0, expected, 0.004 * expected) << "t/b " << tb << " w/b " << wb;
    }
  }
}

TEST(Stripline, ConductorLossAgreesWithPozarsClosedForm) {
  // Pozar, Microwave Engineering, 4th ed., §3.7: b = 3.2 mm, εr = 2.2,
  // t = 0.01 mm, copper, 10 GHz (the book's example line and its
  // neighbours). αc = 2.7e-3·Rs·εr·Z0/(30π(b − t))·A for √εr·Z0 < 120 Ω,
  // αc = 0.16·Rs/(Z0·b)·B above, A and B as in the book; a fit of
  // Wheeler's rule to within a few percent. Ours applies the rule exactly.
  const double b = 3.2e-3, t = 0.01e-3, er = 2.2, f = 10e9;
  const double rs = SurfaceResistance(f, 5.8e7);
  for (double w : {0.25e-3, 0.4e-3, 1e-3, 2.6e-3, 5e-3}) {
    Solution s = Solve("stripline", {{"w", w}, {"b", b}, {"t", t}, {"er", er}, {"f", f}});
    const double a = 1 + 2 * w / (b - t) + (b + t) / (kPi * (b - t)) * std::log((2 * b - t) / t);
    const double bb = 1 + b / (0.5 * w + 0.7 * t) *
                              (0.5 + 0.414 * t / w + std::log(4 * kPi * w / t) / (2 * kPi));
    const double pozar = std::sqrt(er) * s.z0 < 120 ? 2.7e-3 * rs * er * s.z0 / (30 * kPi * (b - t)) * a
                                                    : 0.16 * rs / (s.z0 * b) * bb;
    EXPECT_NEAR(s.alphaConductor, pozar, 0.04 * pozar) << w;
  }
}

TEST(Stripline, ZeroThicknessHasNoConductorLossToShow) {
  Solution s = Solve("stripline", {{"w", 1e-3}, {"b", 1e-3}, {"t", 0.0}, {"er", 1}, {"f", 1e9}, {"tand", 1e-3}});
  EXPECT_FALSE(s.valid);
  EXPECT_TRUE(std::isnan(s.alphaConductor));
  EXPECT_GT(s.alphaDielectric, 0);
  // Pozar §3.7: αd = k·tan δ/2.
  EXPECT_NEAR(s.alphaDielectric, 2 * kPi * 1e9 / kSpeedOfLight * 1e-3 / 2, 1e-12);
}

TEST(Stripline, RefusesStripsThatDoNotFit) {
  const struct {
    Values in;
    const char* parameter;
  } cases[] = {
      {{{"w", 1e-3}, {"b", 1e-3}, {"t", 1e-3}, {"er", 4}, {"f", 1e9}}, "t"},
      {{{"w", 1e-3}, {"b", 1e-3}, {"t", 2e-3}, {"er", 4}, {"f", 1e9}}, "t"},
      {{{"w", 1e-3}, {"b", 1e-3}, {"t", -1e-6}, {"er", 4}, {"f", 1e9}}, "t"},
      {{{"w", 0.0}, {"b", 1e-3}, {"er", 4}, {"f", 1e9}}, "w"},
      {{{"w", 1e-3}, {"b", -1e-3}, {"er", 4}, {"f", 1e9}}, "b"},
      {{{"w", 1e-3}, {"b", 1e-3}, {"f", 1e9}}, "er"},
  };
  for (const auto& c : cases) {
    Solution s;
    Failure f;
    EXPECT_FALSE(Analyse("stripline", c.in, &s, &f)) << c.parameter;
    EXPECT_EQ(f.parameter, c.parameter) << f.message;
  }
}

TEST(OffsetStripline, IsTheCentredLineAtZeroOffsetAndFallsTowardsAGround) {
  const Values centred = {{"w", 0.5e-3}, {"b", 1e-3}, {"t", 20e-6}, {"er", 3.0}, {"f", 1e9}};
  Values offset = centred;
  offset["offset"] = 0.0;
  EXPECT_NEAR(Solve("offset-stripline", offset).z0, Solve("stripline", centred).z0, 1e-9);
  // Symmetric in the sign of the offset; lower as the strip nears a ground.
  double previous = Solve("stripline", centred).z0;
  for (double o : {0.05e-3, 0.15e-3, 0.3e-3, 0.45e-3}) {
    offset["offset"] = o;
    const double up = Solve("offset-stripline", offset).z0;
    offset["offset"] = -o;
    EXPECT_NEAR(Solve("offset-stripline", offset).z0, up, 1e-9 * up);
    EXPECT_LT(up, previous) << o;
    previous = up;
  }
}

TEST(OffsetStripline, RefusesAStripInAGround) {
  for (double o : {0.49e-3, 0.6e-3, -0.5e-3}) {
    Solution s;
    Failure f;
    EXPECT_FALSE(Analyse("offset-stripline",
                         {{"w", 0.5e-3}, {"b", 1e-3}, {"t", 20e-6}, {"offset", o}, {"er", 3.0}, {"f", 1e9}}, &s, &f))
        << o;
    EXPECT_EQ(f.parameter, "offset");
  }
}

}  // namespace
}  // namespace dresk::rf
