// dresk solve against exact solutions computed here, independently of the
// solver and of the line engine: coaxial line, Cohn's zero-thickness
// stripline and his even/odd modes of zero-thickness coupled stripline.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/cli/cli_test_support.h"

namespace dresk::cli {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kEta0 = 376.730313668;  // free-space wave impedance, Ω

// Complete elliptic integral of the first kind by the arithmetic-geometric
// mean: K(k) = π / (2·AGM(1, √(1−k²))).
double EllipticK(double k) {
  double a = 1, b = std::sqrt(1 - k * k);
  for (int i = 0; i < 40 && std::fabs(a - b) > 1e-16 * a; ++i) {
    const double m = (a + b) / 2;
    b = std::sqrt(a * b);
    a = m;
  }
  return kPi / (2 * a);
}

// Z of a zero-thickness strip configuration whose modulus is k (Cohn 1954,
// 1955): Z = η0/(4√εr) · K(k')/K(k).
double CohnImpedance(double k, double er) {
  return kEta0 / (4 * std::sqrt(er)) * EllipticK(std::sqrt(1 - k * k)) / EllipticK(k);
}

nlohmann::json Solved(const std::vector<std::string>& words) {
  std::vector<std::string> args{"solve"};
  args.insert(args.end(), words.begin(), words.end());
  args.push_back("--json");
  const Ran r = RunDresk(args);
  EXPECT_EQ(r.status, kExitOk) << r.err;
  return r.status == kExitOk ? Json(r) : nlohmann::json::object();
}

// The solver's value lies within 0.1 % of the exact one, and its own error
// estimate covers the true error.
void ExpectExact(const nlohmann::json& j, const std::string& key, double exact, const std::string& what) {
  ASSERT_TRUE(j.contains(key)) << what;
  const double value = j[key].get<double>();
  const double error = std::fabs(value - exact) / exact;
  EXPECT_LT(error, 1e-3) << what << " " << key << ": " << value << " against " << exact;
  EXPECT_LE(error, j["error_estimate"].get<double>()) << what << " " << key << ": the estimate misses the error";
}

TEST(SolveCommand, CoaxMatchesTheExactLogarithmAndItsFormula) {
  struct Case { double d, D, er; };
  for (const Case c : {Case{1, 2.3, 1}, Case{1, 3.5, 2.25}, Case{0.5, 20, 1}}) {
    const std::string what = "coax d " + std::to_string(c.d) + " D " + std::to_string(c.D);
    const nlohmann::json j = Solved({"coax", "--inner", std::to_string(c.d), "--outer", std::to_string(c.D), "--er",
                                     std::to_string(c.er)});
    const double exact = kEta0 / (2 * kPi * std::sqrt(c.er)) * std::log(c.D / c.d);
    ExpectExact(j, "z0", exact, what);
    EXPECT_NEAR(j["er_eff"].get<double>(), c.er, 1e-3 * c.er) << what;
    // The coaxial formula is itself exact: it differs from the field
    // solution only by the solver's own error.
    EXPECT_NEAR(j["formula_z0"].get<double>(), exact, 1e-6 * exact) << what;
    EXPECT_LT(std::fabs(j["formula_difference"].get<double>()), 1e-3) << what;
    EXPECT_GT(j["unknowns"].get<int>(), 0);
    EXPECT_GE(j["time_s"].get<double>(), 0);
  }
}

TEST(SolveCommand, ZeroThicknessStriplineMatchesCohn) {
  struct Case { double w, b, er; };
  // w/b = 1.44 in air is the 50 Ω line that some closed forms get badly wrong.
  for (const Case c : {Case{0.2, 1, 1}, Case{1.44, 1, 1}, Case{1, 1, 2.2}, Case{3, 1.5, 4.4}}) {
    const std::string what = "stripline w/b " + std::to_string(c.w / c.b);
    const nlohmann::json j = Solved({"stripline", "--w", std::to_string(c.w), "--b", std::to_string(c.b), "--t", "0",
                                     "--er", std::to_string(c.er)});
    ExpectExact(j, "z0", CohnImpedance(std::tanh(kPi * c.w / (2 * c.b)), c.er), what);
    EXPECT_TRUE(j.contains("formula_z0") && j.contains("formula_difference")) << what;
  }
}

TEST(SolveCommand, CoupledStriplineGivesCohnsEvenAndOddModesAndTheirCombinations) {
  struct Case { double w, s, b; };
  for (const Case c : {Case{1, 0.2, 1}, Case{0.5, 0.5, 1}, Case{2, 0.1, 1}}) {
    const std::string what = "coupled stripline w " + std::to_string(c.w) + " s " + std::to_string(c.s);
    const nlohmann::json j = Solved({"coupled-stripline", "--w", std::to_string(c.w), "--s", std::to_string(c.s), "--b",
                                     std::to_string(c.b), "--t", "0", "--er", "1"});
    const double a = std::tanh(kPi * c.w / (2 * c.b)), g = std::tanh(kPi * (c.w + c.s) / (2 * c.b));
    const double zEven = CohnImpedance(a * g, 1), zOdd = CohnImpedance(a / g, 1);
    ExpectExact(j, "z_even", zEven, what);
    ExpectExact(j, "z_odd", zOdd, what);
    ExpectExact(j, "z_diff", 2 * zOdd, what);
    ExpectExact(j, "z_common", zEven / 2, what);
    ExpectExact(j, "z0", std::sqrt(zEven * zOdd), what);
    EXPECT_TRUE(j.contains("er_eff_even") && j.contains("er_eff_odd")) << what;
    EXPECT_TRUE(j.contains("formula_z_diff") && j.contains("formula_difference")) << what;
    EXPECT_FALSE(j.contains("formula_z0")) << what;
  }
}

TEST(SolveCommand, CoupledMicrostripReadsLikeTheLineCommand) {
  const Ran r = RunDresk({"solve", "coupled-microstrip", "--w", "1", "--s", "0.3", "--h", "0.8", "--er", "4.4"});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  for (const char* label : {"Even-mode impedance Zeven", "Odd-mode impedance Zodd", "Differential impedance Zdiff",
                            "Common-mode impedance Zcommon", "Error estimate", "Formula Zdiff", "Formula difference"}) {
    EXPECT_FALSE(Cell(r.out, label).empty()) << label << "\n" << r.out;
  }
  const double zdiff = std::stod(FirstWord(Cell(r.out, "Differential impedance Zdiff")));
  const double zodd = std::stod(FirstWord(Cell(r.out, "Odd-mode impedance Zodd")));
  EXPECT_NEAR(zdiff, 2 * zodd, 1e-3 * zdiff);
}

TEST(SolveCommand, SquareTubeLiesBetweenItsInscribedAndCircumscribedRoundTubes) {
  // A larger outer conductor lowers the capacitance: the square tube of
  // inside width D holds the round tube of diameter D and lies inside the
  // one of diameter D·√2, so its Z0 lies between theirs.
  for (const double ratio : {1.3, 2.3, 5.0}) {
    const nlohmann::json j = Solved({"square-coax", "--inner", "1", "--outer", std::to_string(ratio)});
    const double z0 = j["z0"].get<double>();
    EXPECT_GT(z0, kEta0 / (2 * kPi) * std::log(ratio)) << ratio;
    EXPECT_LT(z0, kEta0 / (2 * kPi) * std::log(std::sqrt(2.0) * ratio)) << ratio;
    EXPECT_FALSE(j.contains("formula_z0")) << "the line engine has no model of it";
  }
}

// The inner conductor off centre: Z0 = η0/(2π√εr)·arcosh((D² + d² − 4e²)/(2Dd)),
// exact (the two circles map onto concentric ones).
TEST(SolveCommand, EccentricCoaxMatchesItsExactForm) {
  struct Case { double d, D, e, er; };
  for (const Case c : {Case{1, 3.5, 0, 1}, Case{1, 3.5, 0.8, 2.25}, Case{2, 3, 0.45, 1}}) {
    const std::string what = "eccentric coax e " + std::to_string(c.e);
    const nlohmann::json j = Solved({"eccentric-coax", "--inner", std::to_string(c.d), "--outer", std::to_string(c.D),
                                     "--offset", std::to_string(c.e), "--er", std::to_string(c.er)});
    const double exact = kEta0 / (2 * kPi * std::sqrt(c.er)) *
                         std::acosh((c.D * c.D + c.d * c.d - 4 * c.e * c.e) / (2 * c.D * c.d));
    ExpectExact(j, "z0", exact, what);
    EXPECT_FALSE(j.contains("formula_z0")) << "the line engine has no model of it";
  }
}

TEST(SolveCommand, RefusesBadGeometryAndLinesWithoutACrossSectionInOneLine) {
  struct Case { std::vector<std::string> words; std::string says; };
  const std::vector<Case> cases = {
      {{"twin", "--diameter", "1", "--spacing", "1", "--er", "1"}, "touch"},
      {{"twin", "--diameter", "2", "--spacing", "1", "--er", "1"}, "spacing"},
      {{"coax", "--inner", "3", "--outer", "2", "--er", "1"}, "inner"},
      {{"coax", "--inner", "0", "--outer", "2", "--er", "1"}, "inner"},
      {{"stripline", "--w", "1", "--b", "1", "--t", "1", "--er", "1"}, "thickness"},
      {{"microstrip", "--w", "0", "--h", "1", "--er", "4.4"}, "width"},
      {{"microstrip", "--w", "1", "--h", "0", "--er", "4.4"}, "height"},
      {{"coupled-microstrip", "--w", "1", "--s", "0", "--h", "1", "--er", "4.4"}, "gap"},
      {{"cpw", "--w", "1", "--s", "0", "--h", "1", "--er", "4.4"}, "gap"},
      {{"offset-stripline", "--w", "1", "--b", "2", "--t", "0.1", "--offset", "1", "--er", "2"}, "ground plane"},
      {{"twisted-pair", "--diameter", "0.5", "--insulation", "1", "--twists", "30", "--er", "2"}, "no cross-section"},
      {{"waveguide", "--a", "22.86", "--b", "10.16"}, "no cross-section"},
      {{"coax", "--inner", "1", "--outer", "2", "--er", "1", "--z0", "50"}, "unknown parameter --z0"},
      {{"square-twin", "--w", "1", "--spacing", "1"}, "touch"},
      {{"square-coax", "--inner", "2", "--outer", "2"}, "smaller"},
      {{"nonsense"}, "unknown line type"},
      {{"eccentric-coax", "--inner", "1", "--outer", "3.5", "--offset", "1.25"}, "inside the outer conductor"},
      {{"eccentric-coax", "--inner", "1", "--outer", "3.5", "--offset", "-0.5"}, "offset must not be negative"},
      // Sizes whose ratio double-precision meshing cannot resolve: once these
      // looped for ever, eating memory, or (the coax) answered 7.72 Ω as converged.
      {{"microstrip", "--w", "1e-16mm", "--h", "1.6", "--t", "0", "--er", "4.5"}, "cannot be resolved"},
      {{"microstrip", "--w", "1", "--h", "1e18", "--er", "4.5"}, "rounding"},
      {{"coupled-microstrip", "--w", "1e6", "--s", "0.2", "--h", "1.6", "--er", "4.5"}, "cannot be resolved"},
      {{"coupled-microstrip", "--w", "6e5", "--s", "0.2", "--h", "1.6", "--er", "4.5"}, "cannot be resolved"},
      {{"cpw", "--w", "1e-20", "--s", "0.2", "--h", "1.6", "--er", "4.4"}, "cannot be resolved"},
      {{"square-in-square", "--inner", "1e-20", "--outer", "3"}, "cannot be resolved"},
      {{"coax", "--inner", "1e-200", "--outer", "3.5", "--er", "2.25"}, "cannot be resolved"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"solve"};
    args.insert(args.end(), c.words.begin(), c.words.end());
    for (const bool json : {false, true}) {
      if (json) args.push_back("--json");
      const Ran r = RunDresk(args);
      EXPECT_EQ(r.status, kExitUsage) << c.words.front() << " " << r.out;
      EXPECT_TRUE(r.out.empty()) << c.words.front();
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
      EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
  }
}

}  // namespace
}  // namespace dresk::cli
