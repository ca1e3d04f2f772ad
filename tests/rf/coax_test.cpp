#include <cmath>
#include <complex>

#include <gtest/gtest.h>

#include "rf/constants.h"
#include "rf_test_support.h"

namespace dresk::rf {
namespace {

using rftest::OutputValue;
using rftest::Analyse;
using rftest::Solve;

// The line's propagation constant from its distributed constants, worked
// the long way: L, C, R, G of Pozar's Table 2.1 and
// γ = √((R + jωL)(G + jωC)), Z = √((R + jωL)/(G + jωC)), with no low-loss
// approximation. The model uses the closed forms; both must agree.
struct Telegraph {
  double z0;
  double alpha;
};

Telegraph CoaxTelegraph(double d, double D, double er, double tand, double f, double sigma) {
  const double a = d / 2, b = D / 2, w = 2 * kPi * f;
  const double eps = er * kEpsilon0;
  const double L = kMu0 / (2 * kPi) * std::log(b / a);
  const double C = 2 * kPi * eps / std::log(b / a);
  const double Rs = std::sqrt(w * kMu0 / (2 * sigma));
  const double R = Rs / (2 * kPi) * (1 / a + 1 / b);
  const double G = 2 * kPi * w * eps * tand / std::log(b / a);
  const std::complex<double> series(R, w * L), shunt(G, w * C);
  return {std::abs(std::sqrt(series / shunt)), std::sqrt(series * shunt).real()};
}

TEST(Coax, ImpedanceAndLossAgreeWithTheDistributedConstants) {
  const struct {
    double d, D, er, tand, f, sigma;
  } cases[] = {
      {1e-3, 3.5e-3, 2.25, 2e-4, 100e6, 5.8e7},   // solid PE, ~50 Ω
      {2.26e-3, 7.24e-3, 2.25, 3e-4, 1e9, 5.8e7},  // RG-213 size
      {3.0e-3, 6.9e-3, 1.0, 0.0, 10e6, 5.8e7},     // air line
      {0.5e-3, 3.4e-3, 1.5, 1e-3, 2.4e9, 3.5e7},   // foam, 75 Ω class, aluminium
      {1e-3, 1.2e-3, 4.0, 0.002, 5e9, 1.5e7},      // very low impedance, brass
  };
  for (const auto& c : cases) {
    Solution s = Solve("coax", {{"inner", c.d}, {"outer", c.D}, {"er", c.er}, {"tand", c.tand},
                                {"f", c.f}, {"sigma", c.sigma}});
    const Telegraph t = CoaxTelegraph(c.d, c.D, c.er, c.tand, c.f, c.sigma);
    // Z0 is exact for the lossless line; |Z| of the lossy one differs by
    // about (α/β)², below 2e-4 for these (low-loss) lines.
    EXPECT_NEAR(s.z0, t.z0, 2e-4 * t.z0) << c.D / c.d;
    EXPECT_NEAR(s.alphaConductor + s.alphaDielectric, t.alpha, 2e-3 * t.alpha) << c.D / c.d;
  }
}

TEST(Coax, ImpedanceMatchesHandCalculations) {
  // 60·ln(D/d)/√εr with η0/2π = 59.9585 Ω.
  EXPECT_NEAR(Solve("coax", {{"inner", 1e-3}, {"outer", 3.5e-3}, {"er", 2.25}, {"f", 1e8}}).z0, 50.0759, 1e-3);
  // The 50 Ω air line: D/d = e^(50/59.9585) = 2.30230.
  EXPECT_NEAR(Solve("coax", {{"inner", 1e-3}, {"outer", 2.30230e-3}, {"er", 1.0}, {"f", 1e8}}).z0, 50.0, 1e-3);
}

TEST(Coax, Te11CutoffIsTheExactRootNotTheApproximation) {
  // kc·a from SciPy's Bessel functions (jvp, yvp and brentq), an
  // independent implementation: b/a → x = kc·a.
  const struct {
    double ratio, x;
  } cases[] = {{1.5, 0.8050915599732581}, {2.3, 0.6186322600462733}, {3.5, 0.457115112299623},
               {10, 0.1803470084805394},  {100, 0.018407980375389897}};
  for (const auto& c : cases) {
    const double d = 1e-3, er = 2.0;
    Solution s = Solve("coax", {{"inner", d}, {"outer", c.ratio * d}, {"er", er}, {"f", 1e8}});
    const double expected = c.x * kSpeedOfLight / (kPi * d * std::sqrt(er));
    EXPECT_NEAR(s.cutoffHz, expected, 1e-6 * expected) << c.ratio;
  }
}

TEST(Coax, WarnsAboveTheCutoffButStillAnswers) {
  Solution s;
  Failure f;
  ASSERT_TRUE(Analyse("coax", {{"inner", 2e-3}, {"outer", 7e-3}, {"er", 2.25}, {"f", 20e9}}, &s, &f));
  EXPECT_FALSE(s.valid);
  ASSERT_EQ(s.warnings.size(), 1u);
  EXPECT_NE(s.warnings[0].find("TE11"), std::string::npos);
  EXPECT_TRUE(std::isfinite(s.z0));
  EXPECT_TRUE(Solve("coax", {{"inner", 2e-3}, {"outer", 7e-3}, {"er", 2.25}, {"f", 10e9}}).valid);
}

TEST(Coax, RefusesImpossibleGeometries) {
  const struct {
    Values in;
    const char* parameter;
  } cases[] = {
      {{{"inner", 0.0}, {"outer", 3e-3}, {"er", 1}, {"f", 1e8}}, "inner"},
      {{{"inner", -1e-3}, {"outer", 3e-3}, {"er", 1}, {"f", 1e8}}, "inner"},
      {{{"inner", 1e-3}, {"outer", -3e-3}, {"er", 1}, {"f", 1e8}}, "outer"},
      {{{"inner", 3e-3}, {"outer", 3e-3}, {"er", 1}, {"f", 1e8}}, "inner"},
      {{{"inner", 4e-3}, {"outer", 3e-3}, {"er", 1}, {"f", 1e8}}, "inner"},
      {{{"inner", 1e-3}, {"outer", 3e-3}, {"er", 0.5}, {"f", 1e8}}, "er"},
      {{{"inner", 1e-3}, {"outer", 3e-3}, {"er", 1}, {"f", 0.0}}, "f"},
      {{{"inner", 1e-3}, {"outer", 3e-3}, {"er", 1}, {"f", 1e8}, {"sigma", 0.0}}, "sigma"},
      {{{"inner", 1e-3}, {"outer", 3e-3}, {"er", 1}, {"f", 1e8}, {"tand", -0.1}}, "tand"},
      {{{"inner", 1e-3}, {"outer", 3e-3}, {"er", 1}, {"f", 1e8}, {"length", -1.0}}, "length"},
      {{{"inner", 1e-3}, {"er", 1}, {"f", 1e8}}, "outer"},
      {{{"inner", 1e-3}, {"outer", 3e-3}, {"er", 1}, {"f", 1e8}, {"w", 1e-3}}, "w"},
      {{{"inner", NAN}, {"outer", 3e-3}, {"er", 1}, {"f", 1e8}}, "inner"},
  };
  for (const auto& c : cases) {
    Solution s;
    Failure f;
    EXPECT_FALSE(Analyse("coax", c.in, &s, &f)) << c.parameter;
    EXPECT_EQ(f.parameter, c.parameter) << f.message;
    EXPECT_NE(f.message.find(c.parameter), std::string::npos) << f.message;
  }
}

TEST(Outputs, DerivedValuesFollowFromTheSolution) {
  // εr = 4: half the speed of light; 100 MHz: λ = 1.49896229 m on the line.
  const Values in = {{"inner", 1e-3}, {"outer", 3.5e-3}, {"er", 4.0}, {"f", 100e6}, {"tand", 1e-3},
                     {"length", 1.49896229 / 4}, {"angle", 180.0}};
  EXPECT_NEAR(OutputValue("coax", in, "vf"), 0.5, 1e-12);
  EXPECT_NEAR(OutputValue("coax", in, "wavelength_m"), 1.49896229, 1e-8);
  EXPECT_NEAR(OutputValue("coax", in, "delay_s_per_m"), 2.0 / kSpeedOfLight, 1e-20);
  EXPECT_NEAR(OutputValue("coax", in, "electrical_length_deg"), 90.0, 1e-6);
  EXPECT_NEAR(OutputValue("coax", in, "length_for_angle_m"), 1.49896229 / 2, 1e-8);
  // tan δ = 1e-3 at 100 MHz, εr = 4: αd = π·f·2·1e-3/c0 Np/m.
  const double alphaD = kPi * 1e8 * 2 * 1e-3 / kSpeedOfLight;
  EXPECT_NEAR(OutputValue("coax", in, "loss_dielectric_db_per_m"), 8.685889638 * alphaD, 1e-9);
  const double total = OutputValue("coax", in, "loss_db_per_m");
  EXPECT_NEAR(OutputValue("coax", in, "loss_db"), total * 1.49896229 / 4, 1e-12);
  // A single line has no coupled outputs; without a length no loss of it.
  EXPECT_TRUE(std::isnan(OutputValue("coax", in, "z_diff")));
  EXPECT_TRUE(std::isnan(OutputValue("coax", {{"inner", 1e-3}, {"outer", 3.5e-3}, {"er", 4.0}, {"f", 1e8}}, "loss_db")));
}

}  // namespace
}  // namespace dresk::rf
