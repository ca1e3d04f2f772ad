#include <cmath>

#include <gtest/gtest.h>

#include "rf/constants.h"
#include "rf/skin_effect.h"
#include "rf_test_support.h"

namespace dresk::rf {
namespace {

using rftest::Analyse;
using rftest::Solve;

// The resistance of the pair worked from the exact field: the wires'
// charges act as two line charges ±q at ±p, p = √(h² − a²) (h = s/2); the
// surface current follows the normal field, Js ∝ |E|, so per unit length
// R = Rs·∮both|Js|²/(∮one Js)² = 2·Rs·∮|E|²/(∮|E|)², integrated here
// numerically around one wire.
double ResistanceFromTheField(double d, double s, double rs) {
  const double a = d / 2, h = s / 2, p = std::sqrt(h * h - a * a);
  const int n = 20000;
  double sumE = 0, sumE2 = 0;
  for (int i = 0; i < n; ++i) {
    const double phi = 2 * kPi * (i + 0.5) / n;
    const double x = h + a * std::cos(phi), y = a * std::sin(phi);
    // Field of +q at (p, 0) and −q at (−p, 0), up to a common factor.
    const double dx1 = x - p, dx2 = x + p;
    const double r1 = dx1 * dx1 + y * y, r2 = dx2 * dx2 + y * y;
    const double ex = dx1 / r1 - dx2 / r2, ey = y / r1 - y / r2;
    const double e = std::hypot(ex, ey);
    sumE += e;
    sumE2 += e * e;
  }
  const double dl = 2 * kPi * a / n;
  return 2 * rs * sumE2 * dl / (sumE * dl * sumE * dl);
}

TEST(Twin, ImpedanceIsTheRatioOfTheDistributedConstants) {
  // L = μ0/π·arcosh(s/d), C = π·ε/arcosh(s/d) (Pozar, Table 2.1), Z0 = √(L/C);
  // and published rounds: 300 Ω and 450 Ω ribbon, 600 Ω open wire.
  const struct {
    double d, s, er;
  } cases[] = {{1.0e-3, 1.1e-3, 1.0}, {1.6e-3, 25e-3, 1.0}, {2e-3, 150e-3, 1.0}, {0.8e-3, 8e-3, 1.3}};
  for (const auto& c : cases) {
    const double x = std::acosh(c.s / c.d);
    const double L = kMu0 / kPi * x, C = kPi * c.er * kEpsilon0 / x;
    EXPECT_NEAR(Solve("twin", {{"diameter", c.d}, {"spacing", c.s}, {"er", c.er}, {"f", 1e6}}).z0, std::sqrt(L / C),
                1e-9 * std::sqrt(L / C))
        << c.s / c.d;
  }
  // 600 Ω open wire in air: s/d = cosh(600·π/η0) = 74.467 (hand calculation).
  EXPECT_NEAR(Solve("twin", {{"diameter", 2e-3}, {"spacing", 148.934e-3}, {"f", 1e6}}).z0, 600.0, 0.01);
}

TEST(Twin, ConductorLossIncludesTheProximityEffectOfTheExactField) {
  for (double ratio : {1.05, 1.2, 2.0, 5.0, 40.0}) {
    const double d = 1.0e-3, f = 30e6, sigma = 5.8e7;
    Solution s = Solve("twin", {{"diameter", d}, {"spacing", ratio * d}, {"f", f}, {"sigma", sigma}});
    const double r = ResistanceFromTheField(d, ratio * d, SurfaceResistance(f, sigma));
    EXPECT_NEAR(s.alphaConductor, r / (2 * s.z0), 1e-4 * s.alphaConductor) << ratio;
  }
}

TEST(Twin, RefusesWiresThatTouchOrOverlap) {
  for (double spacing : {1e-3, 0.5e-3, 0.0, -2e-3}) {
    Solution s;
    Failure f;
    EXPECT_FALSE(Analyse("twin", {{"diameter", 1e-3}, {"spacing", spacing}, {"f", 1e6}}, &s, &f)) << spacing;
    EXPECT_EQ(f.parameter, "spacing") << f.message;
  }
  Solution s;
  Failure f;
  EXPECT_FALSE(Analyse("twin", {{"diameter", 0.0}, {"spacing", 1e-3}, {"f", 1e6}}, &s, &f));
  EXPECT_EQ(f.parameter, "diameter");
}

TEST(Twin, WarnsWhenTheSpacingIsNoLongerSmallAgainstTheWavelength) {
  // 150 mm spacing at 300 MHz: λ/20 = 50 mm.
  Solution s = Solve("twin", {{"diameter", 2e-3}, {"spacing", 150e-3}, {"f", 300e6}});
  EXPECT_FALSE(s.valid);
  EXPECT_TRUE(Solve("twin", {{"diameter", 2e-3}, {"spacing", 150e-3}, {"f", 14e6}}).valid);
}

}  // namespace
}  // namespace dresk::rf
