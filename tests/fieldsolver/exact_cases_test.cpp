// The solver against lines with exact solutions: its value must lie within
// 0.1 % of the exact one, and its own error estimate must cover the true
// error and stay within 0.1 % itself.
#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <boost/math/special_functions/ellint_1.hpp>
#include <cmath>
#include <map>
#include <ostream>
#include <string>

#include "fieldsolver/builders.h"
#include "fieldsolver/solver.h"

namespace {

using dresk::fieldsolver::BuildLine;
using dresk::fieldsolver::CrossSection;
using dresk::fieldsolver::FieldSolution;
using dresk::fieldsolver::Solve;
using dresk::fieldsolver::SolveFailure;
using dresk::fieldsolver::SolveOptions;

constexpr double kPi = 3.14159265358979323846;
constexpr double kEta0 = 376.730313668;  // Ω, μ0·c0

double K(double k) { return boost::math::ellint_1(k); }

// Coaxial line: Z0 = η0/(2π√εr)·ln(D/d), exact.
double CoaxZ0(double d, double D, double er) { return kEta0 / (2 * kPi * std::sqrt(er)) * std::log(D / d); }

// Coax with its inner off centre by e (centre to centre): the two circles
// map onto concentric ones by a bilinear transform, so
// Z0 = η0/(2π√εr)·arcosh((D² + d² − 4e²)/(2Dd)), exact (e = 0: ln(D/d)).
double EccentricCoaxZ0(double d, double D, double e, double er) {
  return kEta0 / (2 * kPi * std::sqrt(er)) * std::acosh((D * D + d * d - 4 * e * e) / (2 * D * d));
}

// Two round wires, spacing a centre to centre: Z0 = η0/(π√εr)·arcosh(a/d), exact.
double TwinZ0(double d, double a, double er) { return kEta0 / (kPi * std::sqrt(er)) * std::acosh(a / d); }

// Zero-thickness strip centred between planes b apart (Cohn, IRE Trans.
// MTT-2, 1954, by conformal mapping): Z0 = η0/(4√εr)·K(k)/K(k'),
// k = sech(πw/2b), k' = tanh(πw/2b). Exact.
double StriplineZ0(double w, double b, double er) {
  const double k = 1 / std::cosh(kPi * w / (2 * b)), kp = std::tanh(kPi * w / (2 * b));
  return kEta0 / (4 * std::sqrt(er)) * K(k) / K(kp);
}

// Edge-coupled zero-thickness strips centred between planes b apart (Cohn,
// IRE Trans. MTT-3, 1955, eqs. 1–4): Z = η0/(4√εr)·K(k')/K(k) with
// ke = tanh(πw/2b)·tanh(π(w+s)/2b) (even), ko = tanh(πw/2b)·coth(π(w+s)/2b) (odd). Exact.
double CoupledStriplineZ(double w, double s, double b, double er, bool even) {
  const double t1 = std::tanh(kPi * w / (2 * b)), t2 = std::tanh(kPi * (w + s) / (2 * b));
  const double k = even ? t1 * t2 : t1 / t2;
  return kEta0 / (4 * std::sqrt(er)) * K(std::sqrt(1 - k * k)) / K(k);
}

// Round inner conductor (diameter d) in a square outer conductor (inside
// width D), by the harmonic series that fits the round inner exactly:
// φ = c0 + c1·ln r + Σ bn·(r^4n − a^8n·r^−4n)·cos 4nθ (a = d/D, the square's
// half-width 1), φ = 1 on the inner, its coefficients by least squares on
// the square; Z0 = η0/(−2π·c1). Converges exponentially in the number of
// terms (checked: 30 and 40 terms agree to 1e-9); a method independent of
// the boundary elements.
double SquareCoaxZ0(double d, double D) {
  const double a = d / D;
  const int terms = 30, points = 400;
  Eigen::MatrixXd m(points, terms + 1);
  Eigen::VectorXd rhs = Eigen::VectorXd::Constant(points, -1.0);
  for (int i = 0; i < points; ++i) {
    const double y = (i + 0.5) / points;  // one eighth of the square: x = 1, 0 ≤ y ≤ 1
    const double r = std::hypot(1.0, y), theta = std::atan2(y, 1.0);
    m(i, 0) = std::log(r / a);
    for (int n = 1; n <= terms; ++n) {
      const double scale = std::pow(2.0, 2 * n);  // r^4n reaches 4^n at the corner
      m(i, n) = (std::pow(r, 4 * n) - std::pow(a, 8 * n) * std::pow(r, -4 * n)) * std::cos(4 * n * theta) / scale;
    }
  }
  const Eigen::VectorXd c = m.colPivHouseholderQr().solve(rhs);
  return kEta0 / (-2 * kPi * c(0));
}

struct ExactCase {
  std::string name;
  std::string type;
  dresk::fieldsolver::LineInputs inputs;  // SI
  double zExact;                         // Z0, or the even-mode impedance of a pair
  double zOddExact = 0;
};

// Named in ctest's list by its name, not its bytes.
void PrintTo(const ExactCase& c, std::ostream* os) { *os << c.name; }

class ExactCases : public ::testing::TestWithParam<ExactCase> {};

TEST_P(ExactCases, WithinATenthOfAPercentAndInsideItsOwnEstimate) {
  const ExactCase& c = GetParam();
  CrossSection section;
  std::string error;
  ASSERT_TRUE(BuildLine(c.type, c.inputs, &section, &error)) << error;
  FieldSolution s;
  SolveFailure failure;
  ASSERT_TRUE(Solve(section, SolveOptions{}, &s, &failure)) << failure.message;

  const double z = s.coupled ? s.zEven : s.z0;
  const double trueError = std::abs(z / c.zExact - 1);
  EXPECT_LE(trueError, s.line.z0Error) << c.name << ": Z = " << z << " Ω, exact " << c.zExact;
  EXPECT_LE(s.line.z0Error, 1e-3) << c.name;
  EXPECT_LE(trueError, 1e-3) << c.name;
  if (s.coupled) {
    const double oddError = std::abs(s.zOdd / c.zOddExact - 1);
    EXPECT_LE(oddError, s.odd.z0Error) << c.name << ": Zodd = " << s.zOdd << " Ω, exact " << c.zOddExact;
    EXPECT_LE(s.odd.z0Error, 1e-3) << c.name;
  }
  EXPECT_TRUE(s.converged) << c.name;
}

const double mm = 1e-3;

INSTANTIATE_TEST_SUITE_P(
    Lines, ExactCases,
    ::testing::Values(
        ExactCase{"coax_75_ohm", "coax", {{"inner", 1 * mm}, {"outer", 3.5 * mm}}, CoaxZ0(1, 3.5, 1)},
        ExactCase{"coax_ptfe", "coax", {{"inner", 0.91 * mm}, {"outer", 2.95 * mm}, {"er", 2.1}}, CoaxZ0(0.91, 2.95, 2.1)},
        ExactCase{"coax_thin_wall_gap", "coax", {{"inner", 9 * mm}, {"outer", 10 * mm}}, CoaxZ0(9, 10, 1)},
        ExactCase{"coax_wide", "coax", {{"inner", 0.2 * mm}, {"outer", 10 * mm}}, CoaxZ0(0.2, 10, 1)},
        ExactCase{"eccentric_coax", "eccentric-coax", {{"inner", 1 * mm}, {"outer", 3.5 * mm}, {"offset", 0.5 * mm}},
                  EccentricCoaxZ0(1, 3.5, 0.5, 1)},
        ExactCase{"eccentric_coax_near_the_wall", "eccentric-coax",
                  {{"inner", 1 * mm}, {"outer", 3.5 * mm}, {"offset", 1.15 * mm}, {"er", 2.25}},
                  EccentricCoaxZ0(1, 3.5, 1.15, 2.25)},
        ExactCase{"eccentric_coax_fat", "eccentric-coax", {{"inner", 2 * mm}, {"outer", 3 * mm}, {"offset", 0.2 * mm}},
                  EccentricCoaxZ0(2, 3, 0.2, 1)},
        ExactCase{"twin_300_ohm", "twin", {{"diameter", 1 * mm}, {"spacing", 6.5 * mm}}, TwinZ0(1, 6.5, 1)},
        ExactCase{"twin_close", "twin", {{"diameter", 1 * mm}, {"spacing", 1.1 * mm}}, TwinZ0(1, 1.1, 1)},
        ExactCase{"twin_in_pe", "twin", {{"diameter", 2 * mm}, {"spacing", 5 * mm}, {"er", 2.25}}, TwinZ0(2, 5, 2.25)},
        ExactCase{"stripline_narrow", "stripline", {{"w", 0.2 * mm}, {"b", 1 * mm}}, StriplineZ0(0.2, 1, 1)},
        ExactCase{"stripline_50_ohm_air", "stripline", {{"w", 1.44 * mm}, {"b", 1 * mm}}, StriplineZ0(1.44, 1, 1)},
        ExactCase{"stripline_wide_ptfe", "stripline", {{"w", 4 * mm}, {"b", 1 * mm}, {"er", 2.2}}, StriplineZ0(4, 1, 2.2)},
        ExactCase{"square_coax_half", "square-coax", {{"inner", 1 * mm}, {"outer", 2.3 * mm}}, SquareCoaxZ0(1, 2.3)},
        ExactCase{"square_coax_fat", "square-coax", {{"inner", 8 * mm}, {"outer", 10 * mm}}, SquareCoaxZ0(8, 10)},
        ExactCase{"square_coax_thin", "square-coax", {{"inner", 1 * mm}, {"outer", 10 * mm}}, SquareCoaxZ0(1, 10)},
        ExactCase{"coupled_stripline_tight", "coupled-stripline", {{"w", 0.5 * mm}, {"s", 0.1 * mm}, {"b", 1 * mm}},
                  CoupledStriplineZ(0.5, 0.1, 1, 1, true), CoupledStriplineZ(0.5, 0.1, 1, 1, false)},
        ExactCase{"coupled_stripline_loose", "coupled-stripline", {{"w", 0.8 * mm}, {"s", 0.5 * mm}, {"b", 1 * mm}, {"er", 3.0}},
                  CoupledStriplineZ(0.8, 0.5, 1, 3, true), CoupledStriplineZ(0.8, 0.5, 1, 3, false)}),
    [](const ::testing::TestParamInfo<ExactCase>& info) { return info.param.name; });

// The exact forms themselves, against published figures: the zero-thickness
// air strip line with w/b = 1.44 is the classic 50 Ω line, and Cohn's
// coupled-line limits meet the single line when the gap grows.
TEST(ExactForms, MatchPublishedFigures) {
  EXPECT_NEAR(StriplineZ0(1.44, 1, 1), 50.0, 0.1);
  EXPECT_NEAR(CoupledStriplineZ(1.44, 50, 1, 1, true), StriplineZ0(1.44, 1, 1), 1e-6);
  EXPECT_NEAR(CoupledStriplineZ(1.44, 50, 1, 1, false), StriplineZ0(1.44, 1, 1), 1e-6);
  // A thin wire in a large square: the round coax with the square's
  // equivalent diameter 1.0787·D (the known small-wire limit).
  EXPECT_NEAR(SquareCoaxZ0(0.01, 10), CoaxZ0(0.01, 10 * 1.0787, 1), 0.01);
  // Centred, the eccentric coax is the coax; a thin wire near the wall of a
  // wide tube is a wire over a plane, η0/(2π)·arcosh(2h/d), h its height.
  EXPECT_NEAR(EccentricCoaxZ0(1, 3.5, 0, 1), CoaxZ0(1, 3.5, 1), 1e-12);
  EXPECT_NEAR(EccentricCoaxZ0(1, 1e6, 499997, 1), kEta0 / (2 * kPi) * std::acosh(2 * 3.0 / 1), 1e-3);
}


// Thick metal, where the first step ratios agree and then fall (0.464,
// 0.461, 0.42, 0.38, 0.35 on the first case): the estimate must still
// cover the true error. References: this solver on meshes 4–16 times finer
// (4,000–4,700 unknowns), extrapolated over six to eight levels, with their
// own remaining uncertainty; the first also agrees with an independent
// finite-element solution (61.758 Ω). Zdiff of the 8-mil pair, 116.008 Ω,
// matches the field value quoted beside the formula's 119.55 Ω.
struct ThickCase {
  std::string name;
  std::string type;
  dresk::fieldsolver::LineInputs inputs;  // SI
  double z, erEff;                        // Z0 (the even mode of a pair)
  double zOdd, erEffOdd;                  // pairs only
  double uncertainty;                     // relative, of the references
};
void PrintTo(const ThickCase& c, std::ostream* os) { *os << c.name; }

class ThickMetal : public ::testing::TestWithParam<ThickCase> {};

TEST_P(ThickMetal, EstimateCoversTheErrorAgainstAFineReference) {
  const ThickCase& c = GetParam();
  CrossSection section;
  std::string error;
  ASSERT_TRUE(BuildLine(c.type, c.inputs, &section, &error)) << error;
  FieldSolution s;
  ASSERT_TRUE(Solve(section, SolveOptions{}, &s, nullptr));
  EXPECT_TRUE(s.converged) << c.name;
  const double z = s.coupled ? s.zEven : s.z0, er = s.coupled ? s.erEffEven : s.erEff;
  EXPECT_LE(std::abs(z / c.z - 1), s.line.z0Error + c.uncertainty) << c.name << ": Z = " << z << " Ω, reference " << c.z;
  EXPECT_LE(std::abs(er / c.erEff - 1), s.line.erEffError + c.uncertainty) << c.name << ": εeff = " << er;
  if (s.coupled) {
    EXPECT_LE(std::abs(s.zOdd / c.zOdd - 1), s.odd.z0Error + c.uncertainty) << c.name << ": Zodd = " << s.zOdd;
    EXPECT_LE(std::abs(s.erEffOdd / c.erEffOdd - 1), s.odd.erEffError + c.uncertainty) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ThickMetal,
    ::testing::Values(
        ThickCase{"microstrip_t_half_h", "microstrip", {{"w", 1 * mm}, {"h", 1 * mm}, {"t", 0.5 * mm}, {"er", 4.4}},
                  61.758076, 2.856786, 0, 0, 2e-5},
        ThickCase{"microstrip_t_0_4_h", "microstrip", {{"w", 1 * mm}, {"h", 1 * mm}, {"t", 0.4 * mm}, {"er", 4.4}},
                  62.894895, 2.895071, 0, 0, 2e-5},
        ThickCase{"microstrip_1oz", "microstrip", {{"w", 3 * mm}, {"h", 1.6 * mm}, {"t", 0.035 * mm}, {"er", 4.4}},
                  50.160183, 3.302726, 0, 0, 1e-5},
        ThickCase{"coupled_microstrip_8_mil", "coupled-microstrip",
                  {{"w", 0.2032 * mm}, {"s", 0.2032 * mm}, {"h", 0.254 * mm}, {"t", 0.03556 * mm}, {"er", 4.3}},
                  89.000348, 3.166228, 58.003804, 2.538033, 5e-5},
        ThickCase{"cpw_1oz", "cpw", {{"w", 1 * mm}, {"s", 0.2 * mm}, {"h", 1.6 * mm}, {"t", 0.035 * mm}, {"er", 4.4}},
                  53.473523, 2.501375, 0, 0, 1e-4},
        ThickCase{"cpw_2oz_narrow_gap", "cpw",
                  {{"w", 1 * mm}, {"s", 0.1 * mm}, {"h", 1.6 * mm}, {"t", 0.07 * mm}, {"er", 4.4}}, 39.631066,
                  2.278120, 0, 0, 1e-4},
        ThickCase{"gcpw_1oz", "gcpw", {{"w", 1 * mm}, {"s", 0.2 * mm}, {"h", 1.6 * mm}, {"t", 0.035 * mm}, {"er", 4.4}},
                  50.834546, 2.601525, 0, 0, 1e-4}),
    [](const ::testing::TestParamInfo<ThickCase>& info) { return info.param.name; });

}  // namespace
