#include <cmath>

#include <gtest/gtest.h>

#include "rf/constants.h"
#include "rf_test_support.h"

namespace dresk::rf {
namespace {

using rftest::Analyse;
using rftest::Solve;

TEST(TwistedPair, FollowsLeffersonWithTheTwistAngleInDegrees) {
  // Worked by hand from Lefferson 1971: θ = atan(T·π·D) in degrees,
  // q = 0.25 + 0.0004·θ², εeff = 1 + q(εr − 1), Z0 = η0/(π√εeff)·arcosh(D/d).
  //   d 0.5 mm, D 1.0 mm, εr 3.0, 150/m: θ = 25.2316°, q = 0.50465, εeff = 2.00931, Z0 = 111.411 Ω
  //   d 0.4 mm, D 0.6 mm, εr 2.1, 400/m: θ = 37.0156°, q = 0.79806, εeff = 1.87787, Z0 = 84.220 Ω
  // With θ in radians q would stay near 0.25 and Z0 read 128.9 Ω and 102.2 Ω.
  const struct {
    double d, D, er, twists, erEff, z0;
  } cases[] = {{0.5e-3, 1.0e-3, 3.0, 150, 2.00931, 111.411}, {0.4e-3, 0.6e-3, 2.1, 400, 1.87787, 84.220}};
  for (const auto& c : cases) {
    Solution s = Solve("twisted-pair",
                       {{"diameter", c.d}, {"insulation", c.D}, {"er", c.er}, {"twists", c.twists}, {"f", 1e8}});
    EXPECT_NEAR(s.erEff, c.erEff, 1e-5) << c.D;
    EXPECT_NEAR(s.z0, c.z0, 1e-3) << c.D;
    EXPECT_TRUE(s.valid) << c.D;
  }
}

TEST(TwistedPair, WarnsOutsideTheFittedTwistAngles) {
  // 20 twists per metre of 1 mm wire: θ = 3.6°.
  Solution s = Solve("twisted-pair", {{"diameter", 0.5e-3}, {"insulation", 1e-3}, {"er", 3.0}, {"twists", 20.0}, {"f", 1e8}});
  EXPECT_FALSE(s.valid);
  ASSERT_FALSE(s.warnings.empty());
  EXPECT_NE(s.warnings[0].find("twist angle"), std::string::npos);
}

TEST(TwistedPair, RefusesInsulationThinnerThanTheWire) {
  for (double D : {0.5e-3, 0.3e-3}) {
    Solution s;
    Failure f;
    EXPECT_FALSE(Analyse("twisted-pair", {{"diameter", 0.5e-3}, {"insulation", D}, {"er", 3.0}, {"twists", 100.0}, {"f", 1e8}},
                         &s, &f));
    EXPECT_EQ(f.parameter, "insulation");
  }
}

}  // namespace
}  // namespace dresk::rf
