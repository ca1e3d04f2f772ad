#include <cmath>

#include <gtest/gtest.h>

#include "rf/constants.h"
#include "rf_test_support.h"

namespace dresk::rf {
namespace {

using rftest::Analyse;
using rftest::Model;
using rftest::Solve;

// K(k) by the arithmetic-geometric mean, K = π/(2·AGM(1, √(1 − k²))).
double EllipticK(double k) {
  double a = 1, b = std::sqrt(1 - k * k);
  for (int i = 0; i < 40; ++i) {
    const double next = (a + b) / 2;
    b = std::sqrt(a * b);
    a = next;
  }
  return kPi / (2 * a);
}

// Cohn 1955, zero thickness, worked with the AGM: Z = η0/(4√εr)·K(k')/K(k).
double CohnMode(double k, double er) { return kEta0 / (4 * std::sqrt(er)) * EllipticK(std::sqrt(1 - k * k)) / EllipticK(k); }

Values Pair(double w, double s, double b, double t, double er = 1.0) {
  return {{"w", w}, {"s", s}, {"b", b}, {"t", t}, {"er", er}, {"f", 1e9}};
}

TEST(CoupledStripline, ZeroThicknessModesAreCohnsExactSolution) {
  const struct {
    double w, s;  // in units of b
  } cases[] = {{0.1, 0.1}, {0.2, 0.2}, {0.5, 0.05}, {0.5, 0.5}, {1.0, 0.1}, {2.0, 1.0}};
  for (const auto& c : cases) {
    const double a = std::tanh(kPi * c.w / 2), h = std::tanh(kPi * (c.w + c.s) / 2);
    Solution s = Solve("coupled-stripline", Pair(c.w, c.s, 1.0, 0.0, 2.2));
    EXPECT_NEAR(s.zEven, CohnMode(a * h, 2.2), 1e-9 * s.zEven) << c.w << " " << c.s;
    EXPECT_NEAR(s.zOdd, CohnMode(a / h, 2.2), 1e-9 * s.zOdd) << c.w << " " << c.s;
  }
}

TEST(CoupledStripline, LimitsAreTheSingleStriplines) {
  // Far apart, each strip is a single stripline in both modes; touching,
  // the even mode is one strip 2w wide carrying half the current
  // (Z0e = 2·Z0(2w), Landen's transformation of Cohn's moduli) and the odd
  // mode's impedance falls towards zero (logarithmically in the gap).
  const double w = 0.4, t = 0.0;
  const double single = Solve("stripline", {{"w", w}, {"b", 1.0}, {"t", t}, {"er", 1.0}, {"f", 1e9}}).z0;
  Solution apart = Solve("coupled-stripline", Pair(w, 20.0, 1.0, t));
  EXPECT_NEAR(apart.zEven, single, 1e-6 * single);
  EXPECT_NEAR(apart.zOdd, single, 1e-6 * single);
  const double wide = Solve("stripline", {{"w", 2 * w}, {"b", 1.0}, {"t", t}, {"er", 1.0}, {"f", 1e9}}).z0;
  Solution touching = Solve("coupled-stripline", Pair(w, 1e-9, 1.0, t));
  EXPECT_NEAR(touching.zEven, 2 * wide, 1e-5 * wide);
  double previous = single;
  for (double gap : {1e-1, 1e-3, 1e-6, 1e-9}) {
    const double odd = Solve("coupled-stripline", Pair(w, gap, 1.0, t)).zOdd;
    EXPECT_LT(odd, previous) << gap;
    previous = odd;
  }
  EXPECT_LT(touching.zOdd, 0.15 * single);
  // With thickness, far apart: the thick single stripline (the fitted
  // thickness's excess over the single strip's fades as the gap squared
  // beyond the fit's widest gap, b).
  const double thick = Solve("stripline", {{"w", w}, {"b", 1.0}, {"t", 0.03}, {"er", 1.0}, {"f", 1e9}}).z0;
  Solution thickApart = Solve("coupled-stripline", Pair(w, 20.0, 1.0, 0.03));
  EXPECT_NEAR(thickApart.zEven, thick, 2e-5 * thick);
  EXPECT_NEAR(thickApart.zOdd, thick, 2e-5 * thick);
}

TEST(CoupledStripline, DifferentialAndCommonModeImpedances) {
  const Values in = Pair(0.2e-3, 0.2e-3, 1e-3, 17.5e-6, 4.3);
  Solution s = Solve("coupled-stripline", in);
  EXPECT_NEAR(rftest::OutputValue("coupled-stripline", in, "z_diff"), 2 * s.zOdd, 1e-12);
  EXPECT_NEAR(rftest::OutputValue("coupled-stripline", in, "z_common"), s.zEven / 2, 1e-12);
  EXPECT_TRUE(std::isnan(rftest::OutputValue("coupled-stripline", in, "z0")));
}

TEST(CoupledStripline, SolvesWidthOrGapForAWantedDifferentialImpedance) {
  for (const char* parameter : {"w", "s"}) {
    for (double zdiff : {80.0, 100.0, 120.0}) {
      Synthesis out;
      Failure f;
      ASSERT_TRUE(Synthesise(Model("coupled-stripline"), Pair(0.15e-3, 0.25e-3, 1e-3, 17.5e-6, 4.3), parameter,
                             "z_diff", zdiff, &out, &f))
          << parameter << " " << zdiff << ": " << f.message;
      EXPECT_NEAR(2 * out.solution.zOdd, zdiff, 1e-6 * zdiff);
      // The value found gives it when analysed afresh.
      Values check = Pair(0.15e-3, 0.25e-3, 1e-3, 17.5e-6, 4.3);
      check[parameter] = out.value;
      EXPECT_NEAR(2 * Solve("coupled-stripline", check).zOdd, zdiff, 1e-6 * zdiff);
    }
  }
  // The gap alone cannot lift a wide pair to 300 Ω: Zdiff tends to 2·Z0 of one strip.
  Synthesis out;
  Failure f;
  EXPECT_FALSE(Synthesise(Model("coupled-stripline"), Pair(0.5e-3, 0.25e-3, 1e-3, 17.5e-6, 4.3), "s", "z_diff", 300,
                          &out, &f));
  EXPECT_NE(f.message.find("gap s (s)"), std::string::npos) << f.message;
  EXPECT_NE(f.message.find("z_diff reaches"), std::string::npos) << f.message;
}

TEST(CoupledStripline, RefusesAMissingGap) {
  for (double s : {0.0, -0.1e-3}) {
    Solution out;
    Failure f;
    EXPECT_FALSE(Analyse("coupled-stripline", Pair(0.2e-3, s, 1e-3, 17.5e-6), &out, &f));
    EXPECT_EQ(f.parameter, "s");
  }
}

}  // namespace
}  // namespace dresk::rf
