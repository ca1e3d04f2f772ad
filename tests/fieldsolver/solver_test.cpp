// The solver's behaviour beyond the exact cases: convergence, the physics
// every cross-section must obey, cancelling and progress.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "fieldsolver/builders.h"
#include "fieldsolver/refine.h"
#include "fieldsolver/solver.h"

namespace {

using namespace dresk::fieldsolver;

constexpr double kPi = 3.14159265358979323846;
constexpr double kEta0 = 376.730313668;
const double mm = 1e-3;

CrossSection Line(const std::string& type, const LineInputs& in, OpenExtents extents = {}) {
  CrossSection s;
  std::string error;
  EXPECT_TRUE(BuildLine(type, in, extents, &s, &error)) << error;
  return s;
}

FieldSolution Solved(const CrossSection& s, SolveOptions options = {}) {
  FieldSolution r;
  SolveFailure failure;
  EXPECT_TRUE(Solve(s, options, &r, &failure)) << failure.message;
  return r;
}

// One fixed mesh level, no extrapolation beyond what that level gives.
double AtLevel(const CrossSection& s, int level) {
  SolveOptions o;
  o.density.level = level;
  o.maxUnknowns = 1;  // stop after the first mesh
  return Solved(s, o).line.capacitanceAir;
}

// Halving the panels shrinks the error of a single mesh steadily (by about
// four for these second-order panels), on an exact case with corners and
// one with a thin strip's edges.
TEST(Convergence, EachHalvingShrinksTheErrorOfTheCapacitance) {
  const double c0 = 8.8541878128e-12;
  struct Case {
    CrossSection section;
    double exactC;  // F/m
  };
  const std::vector<Case> cases = {
      {Line("coax", {{"inner", 1 * mm}, {"outer", 3.5 * mm}}), 2 * kPi * c0 / std::log(3.5)},
      {Line("twin", {{"diameter", 1 * mm}, {"spacing", 1.5 * mm}}), kPi * c0 / std::acosh(1.5)},
  };
  for (const Case& c : cases) {
    double previous = 0;
    for (int level = 0; level < 4; ++level) {
      const double error = std::abs(AtLevel(c.section, level) / c.exactC - 1);
      if (level > 0) {
        EXPECT_LT(error, previous / 3) << "level " << level;
      }
      previous = error;
    }
  }
}

TEST(Convergence, DifferencesFallSteadilyWithDielectricsAndCorners) {
  for (const CrossSection& s : {Line("microstrip", {{"w", 1 * mm}, {"h", 1 * mm}, {"t", 0.1 * mm}, {"er", 4.4}}),
                                Line("cpw", {{"w", 1 * mm}, {"s", 0.2 * mm}, {"h", 1.6 * mm}, {"er", 4.4}}),
                                Line("square-in-square", {{"inner", 1 * mm}, {"outer", 2.5 * mm}})}) {
    std::vector<double> c;
    for (int level = 0; level < 4; ++level) {
      SolveOptions o;
      o.density.level = level;
      o.maxUnknowns = 1;
      c.push_back(Solved(s, o).line.capacitance);
    }
    // Same sign, each step a fraction of the one before: what the
    // extrapolation and its error estimate rely on.
    const double r2 = (c[2] - c[1]) / (c[1] - c[0]), r3 = (c[3] - c[2]) / (c[2] - c[1]);
    EXPECT_GT(r2, 0);
    EXPECT_LT(r2, 0.6);
    EXPECT_GT(r3, 0);
    EXPECT_LT(r3, 0.6);
  }
}

// A tighter tolerance gives a smaller estimate, and the estimate still
// covers the true error.
TEST(Convergence, TighterToleranceTightensAnHonestEstimate) {
  const CrossSection s = Line("stripline", {{"w", 1.44 * mm}, {"b", 1 * mm}});
  const double exact = 50.0;  // checked to 0.1 Ω in the exact cases' test
  SolveOptions loose, tight;
  loose.tolerance = 1e-3;
  tight.tolerance = 5e-5;
  tight.maxUnknowns = 4000;
  const FieldSolution a = Solved(s, loose), b = Solved(s, tight);
  EXPECT_LT(b.errorEstimate, a.errorEstimate);
  EXPECT_LE(b.errorEstimate, 5e-5);
  EXPECT_GE(b.unknowns, a.unknowns);
  EXPECT_NEAR(b.z0, exact, 0.1);
}

// Stopped by the unknowns cap before the estimate reaches the tolerance:
// the result says so, on a single line and on a pair.
TEST(Convergence, StoppedAtTheCapIsNotConverged) {
  for (const CrossSection& s :
       {Line("microstrip", {{"w", 1 * mm}, {"h", 1 * mm}, {"t", 0.5 * mm}, {"er", 4.4}}),
        Line("coupled-microstrip", {{"w", 1 * mm}, {"s", 0.2 * mm}, {"h", 1 * mm}, {"t", 0.1 * mm}, {"er", 4.4}})}) {
    SolveOptions o;
    o.maxUnknowns = 300;
    const FieldSolution r = Solved(s, o);
    EXPECT_FALSE(r.converged);
    EXPECT_GT(r.errorEstimate, o.tolerance);
    EXPECT_LE(r.unknowns, o.maxUnknowns);
    // The default cap reaches the tolerance on the same lines.
    const FieldSolution full = Solved(s);
    EXPECT_TRUE(full.converged);
    EXPECT_LE(full.errorEstimate, SolveOptions{}.tolerance);
  }
}

TEST(Physics, HomogeneousDielectricScalesTheAirLineExactly) {
  const FieldSolution air = Solved(Line("stripline", {{"w", 1 * mm}, {"b", 2 * mm}, {"t", 0.1 * mm}}));
  const FieldSolution filled = Solved(Line("stripline", {{"w", 1 * mm}, {"b", 2 * mm}, {"t", 0.1 * mm}, {"er", 4}}));
  EXPECT_DOUBLE_EQ(filled.erEff, 4);
  EXPECT_NEAR(filled.z0, air.z0 / 2, 1e-9 * air.z0);
}

TEST(Physics, EffectivePermittivityLiesBetweenAirAndSubstrate) {
  for (const std::string type : {"microstrip", "cpw", "gcpw"}) {
    const FieldSolution r = Solved(Line(type, {{"w", 1 * mm}, {"s", 0.3 * mm}, {"h", 0.8 * mm}, {"er", 4.4}}));
    EXPECT_GT(r.erEff, 1) << type;
    EXPECT_LT(r.erEff, 4.4) << type;
    // Quasi-TEM lines on a thin substrate: well above the mean of the two.
    EXPECT_GT(r.erEff, (1 + 4.4) / 2 - 0.3) << type;
  }
}

// The charge on a zero-thickness strip between two media is found from the
// field beside it; a strip of a thousandth of its width in thickness, whose
// faces each lie in one medium, must give nearly the same.
TEST(Physics, ZeroThicknessStripMatchesAVeryThinOne) {
  const FieldSolution thin = Solved(Line("microstrip", {{"w", 1 * mm}, {"h", 1 * mm}, {"er", 9.8}}));
  const FieldSolution thick = Solved(Line("microstrip", {{"w", 1 * mm}, {"h", 1 * mm}, {"t", 1e-6}, {"er", 9.8}}));
  EXPECT_NEAR(thick.z0 / thin.z0, 1, 2e-3);
  EXPECT_NEAR(thick.erEff / thin.erEff, 1, 2e-3);
}

// Coupled lines far apart are two single lines; close together the odd
// mode sinks below and the even mode rises above the single line.
TEST(Physics, CoupledModesMeetTheSingleLineWhenFarApart) {
  const FieldSolution single = Solved(Line("microstrip", {{"w", 1 * mm}, {"h", 1 * mm}, {"er", 4.4}}));
  const FieldSolution far = Solved(Line("coupled-microstrip", {{"w", 1 * mm}, {"s", 30 * mm}, {"h", 1 * mm}, {"er", 4.4}}));
  const FieldSolution near = Solved(Line("coupled-microstrip", {{"w", 1 * mm}, {"s", 0.2 * mm}, {"h", 1 * mm}, {"er", 4.4}}));
  EXPECT_NEAR(far.zEven / single.z0, 1, 2e-3);
  EXPECT_NEAR(far.zOdd / single.z0, 1, 2e-3);
  EXPECT_LT(near.zOdd, single.z0 * 0.9);
  EXPECT_GT(near.zEven, single.z0 * 1.1);
  EXPECT_LT(near.erEffOdd, near.erEffEven);  // the odd mode has more field in the air
  EXPECT_DOUBLE_EQ(near.zDiff, 2 * near.zOdd);
  EXPECT_DOUBLE_EQ(near.zCommon, near.zEven / 2);
}

// Only ratios of lengths matter (up to rounding, which may tip a mesh
// decision: within the error estimate).
TEST(Physics, ResultsDoNotDependOnTheUnitOfLength) {
  const FieldSolution mmLine = Solved(Line("gcpw", {{"w", 1 * mm}, {"s", 0.2 * mm}, {"h", 0.5 * mm}, {"er", 3.5}}));
  const FieldSolution mLine = Solved(Line("gcpw", {{"w", 1}, {"s", 0.2}, {"h", 0.5}, {"er", 3.5}}));
  EXPECT_NEAR(mLine.z0 / mmLine.z0, 1, mmLine.errorEstimate + mLine.errorEstimate);
}

// The open lines' substrates and side grounds are cut somewhere; doubling
// how far they reach must not move the result beyond its error budget.
TEST(Physics, OpenLinesReachFarEnough) {
  OpenExtents wide;
  wide.substrate *= 2;
  wide.sideGround *= 2;
  const LineInputs in = {{"w", 1 * mm}, {"s", 0.3 * mm}, {"h", 1 * mm}, {"er", 4.4}};
  for (const std::string type : {"microstrip", "gcpw", "coupled-microstrip"}) {
    const double z = Solved(Line(type, in)).line.z0, zWide = Solved(Line(type, in, wide)).line.z0;
    EXPECT_NEAR(zWide / z, 1, 2e-4) << type;
  }
  // A CPW without a lower ground feels its side grounds' width the most
  // (as 1/width²): within 0.015 % of twice as wide, at a narrow and a wide gap.
  for (const double s : {0.3 * mm, 1 * mm}) {
    LineInputs cpw = in;
    cpw["s"] = s;
    const double z = Solved(Line("cpw", cpw)).z0, zWide = Solved(Line("cpw", cpw, wide)).z0;
    EXPECT_NEAR(zWide / z, 1, 1.5e-4) << "s = " << s;
  }
}

// The symmetric and antisymmetric halves of a mirror-symmetric line add up
// to the whole: the same mesh solved in one piece gives the same charges
// (to rounding: a far panel's quadrature may switch on either side of the axis).
TEST(Symmetry, TheTwoHalvesGiveTheWholeSolution) {
  for (const CrossSection& s :
       {Line("microstrip", {{"w", 1 * mm}, {"h", 1 * mm}, {"t", 0.1 * mm}, {"er", 4.4}}),
        Line("cpw", {{"w", 1 * mm}, {"s", 0.2 * mm}, {"h", 1 * mm}, {"er", 4.4}}),
        Line("coupled-microstrip", {{"w", 1 * mm}, {"s", 0.3 * mm}, {"h", 1 * mm}, {"er", 4.4}}),
        Line("twin", {{"diameter", 1 * mm}, {"spacing", 2 * mm}}),
        Line("offset-stripline", {{"w", 1 * mm}, {"b", 2 * mm}, {"offset", 0.3 * mm}})}) {
    SolveOptions halves, whole;
    halves.density.level = whole.density.level = 1;
    halves.maxUnknowns = whole.maxUnknowns = 1;
    whole.useMirrorSymmetry = false;
    const FieldSolution a = Solved(s, halves), b = Solved(s, whole);
    EXPECT_TRUE(a.mirrorSymmetric);
    EXPECT_FALSE(b.mirrorSymmetric);
    EXPECT_NEAR(a.line.capacitance / b.line.capacitance, 1, 1e-8);
    EXPECT_NEAR(a.line.capacitanceAir / b.line.capacitanceAir, 1, 1e-8);
    if (a.coupled) {
      EXPECT_NEAR(a.odd.capacitance / b.odd.capacitance, 1, 1e-8);
      EXPECT_NEAR(a.odd.capacitanceAir / b.odd.capacitanceAir, 1, 1e-8);
    }
  }
}

TEST(Running, ACancelFlagStopsTheSolve) {
  const CrossSection s = Line("cpw", {{"w", 1 * mm}, {"s", 0.2 * mm}, {"h", 1.6 * mm}, {"er", 4.4}});
  std::atomic<bool> cancel{true};
  FieldSolution r;
  SolveFailure failure;
  EXPECT_FALSE(Solve(s, SolveOptions{}, &r, &failure, &cancel));
  EXPECT_TRUE(failure.cancelled);
  EXPECT_EQ(failure.message, "cancelled");

  // Cancelled from the progress report, as a window's cancel button would.
  cancel = false;
  int reports = 0;
  EXPECT_FALSE(Solve(s, SolveOptions{}, &r, &failure, &cancel, [&](double) {
    ++reports;
    cancel = true;
  }));
  EXPECT_TRUE(failure.cancelled);
  EXPECT_EQ(reports, 1);
}

// The mesh builder polls the flag too: a solve cancelled while a large
// mesh is being built returns at once, not after building it.
TEST(Running, TheMeshBuilderStopsWhenCancelled) {
  const CrossSection s = Line("cpw", {{"w", 1 * mm}, {"s", 0.2 * mm}, {"h", 1.6 * mm}, {"t", 35e-6}, {"er", 4.4}});
  std::atomic<bool> cancel{true};
  MeshDensity density;
  density.level = 3;
  EXPECT_THROW(BuildMesh(s, density, &cancel), MeshCancelled);
  cancel = false;
  EXPECT_FALSE(BuildMesh(s, density, &cancel).empty());
  // Cancelled from another thread while a first mesh of some thousand
  // panels is built and solved (seconds of work): reported as cancelled.
  std::thread canceller([&] { cancel = true; });
  SolveOptions o;
  o.density.level = 5;
  o.maxUnknowns = 3000;
  FieldSolution r;
  SolveFailure failure;
  const bool solved = Solve(s, o, &r, &failure, &cancel);
  canceller.join();
  EXPECT_FALSE(solved);
  EXPECT_TRUE(failure.cancelled) << failure.message;
}

TEST(Running, ProgressRisesToOne) {
  const CrossSection s = Line("microstrip", {{"w", 1 * mm}, {"h", 1 * mm}, {"er", 4.4}});
  std::vector<double> reports;
  FieldSolution r;
  SolveFailure failure;
  ASSERT_TRUE(Solve(s, SolveOptions{}, &r, &failure, nullptr, [&](double f) { reports.push_back(f); }));
  ASSERT_GE(reports.size(), 3u);
  for (size_t i = 1; i < reports.size(); ++i) EXPECT_GT(reports[i], reports[i - 1]);
  EXPECT_EQ(reports.back(), 1.0);
  EXPECT_GE(r.levels, 3);
  EXPECT_GT(r.unknowns, 0);
}

}  // namespace

// Synthesis by field solution: the root search lands on the exact
// dimension where one is known, and says so where there is none.
TEST(RefineDimension, FindsTheExactDimensionAndRefusesTheImpossible) {
  using namespace dresk::fieldsolver;
  // Air coax: D = d · exp(Z0 / (η0/2π)), η0/2π = 59.95849 Ω; started 10 % off.
  const double d = 1e-3, wanted = 50;
  const double exact = d * std::exp(wanted / 59.95849163282242);
  Refinement r;
  SolveFailure failure;
  ASSERT_TRUE(RefineDimension("coax", {{"inner", d}, {"outer", 1.1 * exact}, {"er", 1}}, "outer", wanted, SolveOptions{},
                              &r, &failure))
      << failure.message;
  EXPECT_NEAR(r.value, exact, 5e-4 * exact);
  EXPECT_NEAR(r.solution.z0, wanted, 2e-4 * wanted * 1.01);
  EXPECT_LE(r.solves, 8);
  // Coupled pair: the gap for a wanted Zdiff, checked by solving that gap anew.
  ASSERT_TRUE(RefineDimension("coupled-microstrip", {{"w", 0.3e-3}, {"s", 0.2e-3}, {"h", 0.2e-3}, {"er", 4.4}}, "s", 100,
                              SolveOptions{}, &r, &failure))
      << failure.message;
  CrossSection section;
  std::string error;
  ASSERT_TRUE(BuildLine("coupled-microstrip", {{"w", 0.3e-3}, {"s", r.value}, {"h", 0.2e-3}, {"er", 4.4}}, &section, &error));
  FieldSolution check;
  ASSERT_TRUE(Solve(section, SolveOptions{}, &check, nullptr));
  EXPECT_NEAR(check.zDiff, 100, 0.03);
  // No inner diameter of an air coax below the outer one gives 0.1 Ω... nor a negative start.
  EXPECT_FALSE(RefineDimension("coax", {{"inner", d}, {"outer", 2 * d}, {"er", 1}}, "inner", 0.1, SolveOptions{}, &r,
                               &failure));
  EXPECT_FALSE(failure.message.empty());
  EXPECT_FALSE(RefineDimension("coax", {{"inner", -d}, {"outer", 2 * d}}, "inner", 50, SolveOptions{}, &r, &failure));
  // Cancelled before it starts: reported as such.
  std::atomic<bool> cancel{true};
  EXPECT_FALSE(RefineDimension("coax", {{"inner", d}, {"outer", 3 * d}}, "inner", 50, SolveOptions{}, &r, &failure, &cancel));
  EXPECT_TRUE(failure.cancelled);
}
