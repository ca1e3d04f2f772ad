// K(k)/K(k') by the arithmetic-geometric mean against the standard
// library's Carlson integrals and the asymptotic series at the ends.
#include <gtest/gtest.h>

#include <cmath>

#include "rf/constants.h"
#include "rf/elliptic.h"

namespace dresk::rf {
namespace {

TEST(Elliptic, RatioMatchesTheStandardLibrary) {
  for (double k : {0.01, 0.1, 0.5, 0.70710678, 0.9, 0.99}) {
    const double kp = std::sqrt((1 - k) * (1 + k));
    EXPECT_NEAR(EllipticRatio(k, kp) / (std::comp_ellint_1(k) / std::comp_ellint_1(kp)), 1.0, 1e-12) << k;
  }
  // Near the ends the library's K(k') loses digits to k' = √(1 − k²); the
  // series K(k) = π/2·(1 + k²/4), K(k') = ln(4/k) + k²/4·(ln(4/k) − 1)
  // (Abramowitz & Stegun 17.3.11, 17.3.26) are exact to k⁴ there.
  const double k = 1e-4, kp = std::sqrt((1 - k) * (1 + k));
  const double series = kPi / 2 * (1 + k * k / 4) / (std::log(4 / k) + k * k / 4 * (std::log(4 / k) - 1));
  EXPECT_NEAR(EllipticRatio(k, kp) / series, 1.0, 1e-13);
  EXPECT_NEAR(EllipticRatio(kp, k) * series, 1.0, 1e-13);
}

TEST(Elliptic, RatioIsContinuousIntoItsAsymptote) {
  // Past k' = 1e-100 the ratio is the first asymptotic term (2/π)·ln(4/k').
  Modulus below, above;
  below.k = above.k = 1.0;
  below.logKPrime = std::log(0.99e-100);
  below.kPrime = 0.99e-100;
  above.logKPrime = std::log(1.01e-100);
  above.kPrime = 1.01e-100;
  EXPECT_NEAR(EllipticRatio(below) / EllipticRatio(above), 1.0, 1e-4);
  EXPECT_NEAR(EllipticRatio(above), 2.0 / kPi * std::log(4.0 / 1.01e-100), 1e-9);
}

// The stripline's moduli k = sech(x), k' = tanh(x) over the strips it
// meets, from a hair-thin strip (x = 1e-6) to one fifty times as wide as
// the spacing (x = 80, k ≈ 1e-34). From x = 0.1 to 2 the library's
// integrals serve; beyond, where it would take a modulus near 1 back as
// √(1 − k²), the series K(k) = π/2·(1 + k²/4),
// K(k') = ln(4/k) + k²/4·(ln(4/k) − 1) (Abramowitz & Stegun 17.3.11,
// 17.3.26), exact to k⁴: in k' = tanh x for thin strips, in k = sech x
// (with ln(4/k) = ln 4 + ln cosh x) for wide ones.
TEST(Elliptic, RatioOfTheStriplinesModuli) {
  for (double x : {1e-6, 1e-4}) {
    const double kp = std::tanh(x), log4k = std::log(4.0 / kp);
    const double series = (log4k + kp * kp / 4 * (log4k - 1)) / (kPi / 2 * (1 + kp * kp / 4));
    EXPECT_NEAR(EllipticRatio(1.0 / std::cosh(x), kp) / series, 1.0, 1e-14) << x;
  }
  for (double x : {0.1, 0.5, 1.0, 2.0}) {
    const double k = 1.0 / std::cosh(x), kp = std::tanh(x);
    EXPECT_NEAR(EllipticRatio(k, kp) / (std::comp_ellint_1(k) / std::comp_ellint_1(kp)), 1.0, 1e-13) << x;
  }
  for (double x : {8.0, 20.0, 80.0}) {
    const double k = 1.0 / std::cosh(x);
    const double log4k = std::log(4.0) + x + std::log1p(std::exp(-2 * x)) - std::log(2.0);
    const double series = kPi / 2 * (1 + k * k / 4) / (log4k + k * k / 4 * (log4k - 1));
    EXPECT_NEAR(EllipticRatio(k, std::tanh(x)) / series, 1.0, 1e-14) << x;
  }
  EXPECT_EQ(EllipticRatio(0.0, 1.0), 0.0);
  EXPECT_TRUE(std::isinf(EllipticRatio(1.0, 0.0)));
}

}  // namespace
}  // namespace dresk::rf
