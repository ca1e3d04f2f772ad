#include <cmath>

#include <gtest/gtest.h>

#include "rf/constants.h"
#include "rf/waveguide_sizes.h"
#include "rf_test_support.h"

namespace dresk::rf {
namespace {

using rftest::Analyse;
using rftest::OutputValue;
using rftest::Solve;

TEST(Waveguide, PozarsTeflonFilledKBandExample) {
  // Pozar, Microwave Engineering, 4th ed., Example 3.1: a = 1.07 cm,
  // b = 0.43 cm, εr = 2.08, tan δ = 0.0004, copper, 15 GHz. The book:
  // fc(TE10) = 9.72 GHz, β = 345.1 /m, αd = 0.119 Np/m = 1.03 dB/m,
  // Rs = 0.032 Ω, αc = 0.050 Np/m = 0.434 dB/m (its rounding).
  const Values in = {{"a", 1.07e-2}, {"b", 0.43e-2}, {"er", 2.08}, {"tand", 4e-4}, {"f", 15e9}, {"sigma", 5.8e7}};
  Solution s = Solve("waveguide", in);
  EXPECT_NEAR(s.cutoffHz, 9.72e9, 0.01e9);
  EXPECT_NEAR(2 * kPi * 15e9 / s.phaseVelocity, 345.1, 0.5);
  EXPECT_NEAR(s.alphaDielectric, 0.119, 0.0005);
  EXPECT_NEAR(OutputValue("waveguide", in, "loss_dielectric_db_per_m"), 1.03, 0.005);
  EXPECT_NEAR(s.alphaConductor, 0.050, 0.0005);
  EXPECT_NEAR(OutputValue("waveguide", in, "loss_conductor_db_per_m"), 0.434, 0.002);
  EXPECT_TRUE(s.valid);
}

TEST(Waveguide, Wr90AtTenGigahertz) {
  // WR-90 (22.86 × 10.16 mm), air, 10 GHz, worked by hand:
  // fc = c/(2a) = 6.557 GHz; λg = λ0/√(1 − (fc/f)²) = 39.71 mm;
  // ZTE = η0/√(1 − (fc/f)²) = 498.97 Ω; vg = c·√(1 − (fc/f)²).
  const WaveguideSize* wr90 = FindWaveguideSize("wr90");
  ASSERT_NE(wr90, nullptr);
  const Values in = {{"a", wr90->a}, {"b", wr90->b}, {"f", 10e9}, {"length", 0.03971}};
  const double root = std::sqrt(1 - std::pow(6.5571404e9 / 10e9, 2));
  EXPECT_NEAR(OutputValue("waveguide", in, "cutoff_hz"), 6.5571404e9, 1e3);
  EXPECT_NEAR(OutputValue("waveguide", in, "wavelength_m"), 0.0299792458 / root, 1e-8);
  EXPECT_NEAR(OutputValue("waveguide", in, "z0"), kEta0 / root, 1e-4);
  EXPECT_NEAR(OutputValue("waveguide", in, "group_delay_s_per_m"), 1 / (kSpeedOfLight * root), 1e-15);
  EXPECT_NEAR(OutputValue("waveguide", in, "electrical_length_deg"), 360.0, 0.05);
  EXPECT_NEAR(OutputValue("waveguide", in, "vf"), 1 / root, 1e-7);  // the phase velocity exceeds c
}

TEST(Waveguide, BelowTheCutoffOnlyTheCutoffIsShown) {
  const Values in = {{"a", 22.86e-3}, {"b", 10.16e-3}, {"f", 5e9}, {"length", 1.0}};
  Solution s = Solve("waveguide", in);
  EXPECT_FALSE(s.valid);
  EXPECT_TRUE(std::isnan(OutputValue("waveguide", in, "z0")));
  EXPECT_TRUE(std::isnan(OutputValue("waveguide", in, "loss_db_per_m")));
  EXPECT_TRUE(std::isnan(OutputValue("waveguide", in, "electrical_length_deg")));
  EXPECT_NEAR(OutputValue("waveguide", in, "cutoff_hz"), 6.5571404e9, 1e3);
  // Above TE20 (c/a = 13.1 GHz) the guide is no longer single-mode.
  EXPECT_FALSE(Solve("waveguide", {{"a", 22.86e-3}, {"b", 10.16e-3}, {"f", 14e9}}).valid);
}

TEST(WaveguideSizes, TheSeriesRunsFromWr2300ToWr10WithTheStandardDimensions) {
  const std::vector<WaveguideSize>& sizes = WaveguideSizes();
  ASSERT_GE(sizes.size(), 30u);
  EXPECT_STREQ(sizes.front().name, "WR-2300");
  EXPECT_STREQ(sizes.back().name, "WR-10");
  // Published inside dimensions in inches: WR-284 2.84 × 1.34, WR-62 0.622 × 0.311, WR-10 0.1 × 0.05.
  EXPECT_NEAR(FindWaveguideSize("WR-284")->a, 72.136e-3, 1e-9);
  EXPECT_NEAR(FindWaveguideSize("WR-284")->b, 34.036e-3, 1e-9);
  EXPECT_NEAR(FindWaveguideSize("WR 62")->a, 15.7988e-3, 1e-9);
  EXPECT_NEAR(FindWaveguideSize("wr-10")->b, 1.27e-3, 1e-9);
  EXPECT_EQ(FindWaveguideSize("WR-91"), nullptr);
  for (std::size_t i = 1; i < sizes.size(); ++i) {
    EXPECT_LT(sizes[i].a, sizes[i - 1].a) << sizes[i].name;  // largest first
    EXPECT_LE(sizes[i].b, sizes[i].a) << sizes[i].name;
  }
}

TEST(Waveguide, RefusesANarrowWallWiderThanTheBroadOne) {
  Solution s;
  Failure f;
  EXPECT_FALSE(Analyse("waveguide", {{"a", 10e-3}, {"b", 20e-3}, {"f", 20e9}}, &s, &f));
  EXPECT_EQ(f.parameter, "b");
}

}  // namespace
}  // namespace dresk::rf
