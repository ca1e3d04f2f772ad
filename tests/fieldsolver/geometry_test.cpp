// Bad geometry gets one clear line naming the fault, never a crash or a number.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "fieldsolver/builders.h"
#include "fieldsolver/solver.h"

namespace {

using namespace dresk::fieldsolver;

struct BadLine {
  std::string name;
  std::string type;
  LineInputs inputs;
  std::string expected;  // a part of the message
};

// Named in ctest's list by its name, not its bytes.
void PrintTo(const BadLine& c, std::ostream* os) { *os << c.name; }

class BadLines : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadLines, AreRefusedWithAMessageNamingTheFault) {
  const BadLine& c = GetParam();
  CrossSection section;
  std::string error;
  EXPECT_FALSE(BuildLine(c.type, c.inputs, &section, &error));
  EXPECT_NE(error.find(c.expected), std::string::npos) << "message: " << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

const double nan = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Inputs, BadLines,
    ::testing::Values(
        BadLine{"zero_width", "microstrip", {{"w", 0}, {"h", 1e-3}}, "strip width w must be greater than zero"},
        BadLine{"negative_height", "microstrip", {{"w", 1e-3}, {"h", -1e-3}}, "substrate height h"},
        BadLine{"negative_thickness", "microstrip", {{"w", 1e-3}, {"h", 1e-3}, {"t", -1e-5}}, "strip thickness t must not be negative"},
        BadLine{"missing_height", "microstrip", {{"w", 1e-3}}, "missing the substrate height h"},
        BadLine{"er_below_one", "microstrip", {{"w", 1e-3}, {"h", 1e-3}, {"er", 0.5}}, "er must be at least 1"},
        BadLine{"not_a_number", "cpw", {{"w", nan}, {"s", 1e-4}, {"h", 1e-3}}, "not a finite number"},
        BadLine{"zero_gap", "cpw", {{"w", 1e-3}, {"s", 0}, {"h", 1e-3}}, "gap s must be greater than zero"},
        BadLine{"coupled_zero_gap", "coupled-microstrip", {{"w", 1e-3}, {"s", 0}, {"h", 1e-3}}, "gap s"},
        BadLine{"coax_inside_out", "coax", {{"inner", 3e-3}, {"outer", 2e-3}}, "inner dimension must be smaller"},
        BadLine{"coax_touching", "coax", {{"inner", 2e-3}, {"outer", 2e-3}}, "inner dimension must be smaller"},
        BadLine{"twin_touching", "twin", {{"diameter", 2e-3}, {"spacing", 2e-3}}, "they touch"},
        BadLine{"square_bars_overlap", "square-twin", {{"w", 2e-3}, {"spacing", 1e-3}}, "they touch"},
        BadLine{"strip_thicker_than_the_gap", "stripline", {{"w", 1e-3}, {"b", 1e-3}, {"t", 1e-3}}, "less than the ground-plane spacing"},
        BadLine{"offset_into_the_plane", "offset-stripline", {{"w", 1e-3}, {"b", 1e-3}, {"offset", 0.5e-3}}, "between the ground planes"},
        BadLine{"unknown_type", "waveguide", {{"a", 1e-3}}, "unknown line type"}),
    [](const ::testing::TestParamInfo<BadLine>& info) { return info.param.name; });

// Cross-sections drawn by hand: the checks name the conductors concerned.
TEST(CrossSectionCheck, NamesTheConductorsThatTouchOrOverlap) {
  CrossSection s;
  s.planes = GroundPlanes::Below;
  s.conductors.push_back(Conductor::Rectangle("left", Role::Signal, 0, 1, 2, 2));
  s.conductors.push_back(Conductor::Rectangle("right", Role::Ground, 1.5, 1, 3, 2));
  EXPECT_EQ(CheckCrossSection(s), "the conductors \"left\" and \"right\" touch or overlap");
  s.conductors[1] = Conductor::Rectangle("right", Role::Ground, 2, 1, 3, 2);  // sharing an edge
  EXPECT_EQ(CheckCrossSection(s), "the conductors \"left\" and \"right\" touch or overlap");
  s.conductors[1] = Conductor::Round("wire", Role::Ground, 1, 1.5, 0.2);  // inside the other
  EXPECT_EQ(CheckCrossSection(s), "the conductors \"left\" and \"wire\" touch or overlap");
  s.conductors[1] = Conductor::Rectangle("right", Role::Ground, 2.5, 1, 3, 2);
  EXPECT_EQ(CheckCrossSection(s), "");
}

TEST(CrossSectionCheck, RefusesConductorsOnTheGroundPlaneOrOutsideTheShield) {
  CrossSection s;
  s.planes = GroundPlanes::Below;
  s.conductors.push_back(Conductor::ThinStrip("strip", Role::Signal, -1, 1, 0));
  EXPECT_EQ(CheckCrossSection(s), "the conductor \"strip\" touches or crosses the ground plane");

  CrossSection boxed;
  boxed.conductors.push_back(Conductor::EnclosingRectangle("shield", -1, -1, 1, 1));
  boxed.conductors.push_back(Conductor::Round("inner", Role::Signal, 0.5, 0, 0.5));
  EXPECT_EQ(CheckCrossSection(boxed), "the conductor \"inner\" touches or lies outside the enclosing conductor \"shield\"");
  boxed.conductors[1].radius = 0.4;
  EXPECT_EQ(CheckCrossSection(boxed), "");
  boxed.dielectrics.push_back({-1, -1, 1.5, 0, 4});
  EXPECT_EQ(CheckCrossSection(boxed), "the dielectric block 1 reaches outside the enclosing conductor \"shield\"");
}

TEST(CrossSectionCheck, RefusesMissingConductorsZeroSizesAndOverlappingDielectrics) {
  CrossSection s;
  EXPECT_EQ(CheckCrossSection(s), "the cross-section has no conductors");
  s.conductors.push_back(Conductor::Round("wire", Role::Signal, 0, 1, 0.1));
  EXPECT_EQ(CheckCrossSection(s), "the cross-section has no ground conductor");
  s.planes = GroundPlanes::Below;
  s.conductors.push_back(Conductor::Round("dot", Role::Ground, 2, 1, 0));
  EXPECT_EQ(CheckCrossSection(s), "the conductor \"dot\" has no size: its radius must be greater than zero");
  s.conductors.pop_back();
  s.dielectrics.push_back({-1, 0, 1, 0.5, 4});
  s.dielectrics.push_back({0.5, 0, 2, 0.5, 2});
  EXPECT_EQ(CheckCrossSection(s), "the dielectric blocks 1 and 2 overlap");
}

TEST(CrossSectionCheck, SolveReportsTheFaultInsteadOfNumbers) {
  CrossSection s;
  s.conductors.push_back(Conductor::Round("a", Role::Signal, 0, 0, 1));
  s.conductors.push_back(Conductor::Round("b", Role::Ground, 1.5, 0, 1));
  FieldSolution result;
  SolveFailure failure;
  EXPECT_FALSE(Solve(s, SolveOptions{}, &result, &failure));
  EXPECT_EQ(failure.message, "the conductors \"a\" and \"b\" touch or overlap");
  EXPECT_FALSE(failure.cancelled);
}

// Sizes far apart: refused with the reason when rounding would swallow the
// mesh, solved (right, and quickly) up to that limit. Each of the refused
// ones once kept the mesh builder stepping in place for ever.
TEST(Resolution, LinesBeyondWhatDoublesResolveAreRefusedAndThoseWithinAreSolved) {
  const double mm = 1e-3;
  struct Case {
    std::string type;
    LineInputs inputs;
    bool solvable;
  };
  const std::vector<Case> cases = {
      {"microstrip", {{"w", 1e-19}, {"h", 1.6 * mm}, {"er", 4.5}}, false},
      {"microstrip", {{"w", 1 * mm}, {"h", 1e15}, {"er", 4.5}}, false},
      {"coupled-microstrip", {{"w", 1e3}, {"s", 0.2 * mm}, {"h", 1.6 * mm}, {"t", 35e-6}, {"er", 4.5}}, false},
      {"coupled-microstrip", {{"w", 600}, {"s", 0.2 * mm}, {"h", 1.6 * mm}, {"er", 4.5}}, false},
      {"cpw", {{"w", 1e-23}, {"s", 0.2 * mm}, {"h", 1.6 * mm}, {"er", 4.4}}, false},
      {"square-in-square", {{"inner", 1e-23}, {"outer", 3 * mm}}, false},
      {"coax", {{"inner", 1e-203}, {"outer", 3.5 * mm}, {"er", 2.25}}, false},
      {"twin", {{"diameter", 1 * mm}, {"spacing", 1.000001 * mm}}, false},
      {"microstrip", {{"w", 1 * mm}, {"h", 1.6 * mm}, {"t", 1e-8}, {"er", 4.4}}, false},
      {"coax", {{"inner", 1e-9}, {"outer", 1e-3}}, true},
      {"microstrip", {{"w", 1e-7}, {"h", 1.6e-3}, {"er", 4.4}}, true},
      {"square-in-square", {{"inner", 2.9999 * mm}, {"outer", 3 * mm}}, true},
  };
  for (const Case& c : cases) {
    CrossSection section;
    std::string error;
    const bool built = BuildLine(c.type, c.inputs, &section, &error);
    EXPECT_EQ(built, c.solvable) << c.type << ": " << error;
    if (!built) {
      EXPECT_TRUE(error.find("cannot be resolved") != std::string::npos || error.find("rounding") != std::string::npos)
          << error;
      // Drawn by hand past the check, the mesh builder still ends.
      continue;
    }
    FieldSolution r;
    SolveFailure failure;
    ASSERT_TRUE(Solve(section, SolveOptions{}, &r, &failure)) << c.type << ": " << failure.message;
    EXPECT_TRUE(r.converged) << c.type;
    EXPECT_TRUE(std::isfinite(r.z0) && r.z0 > 0) << c.type;
  }
  // The coax's exact Z0 at 1e6: η0/2π·ln(D/d).
  CrossSection coax;
  std::string error;
  ASSERT_TRUE(BuildLine("coax", {{"inner", 1e-9}, {"outer", 1e-3}}, &coax, &error));
  FieldSolution r;
  ASSERT_TRUE(Solve(coax, SolveOptions{}, &r, nullptr));
  EXPECT_NEAR(r.z0, 59.95849160 * std::log(1e6), r.errorEstimate * r.z0);
}

// The mesh builder on its own, given what the check refuses: it ends with
// a mesh or with MeshTooLarge, never steps in place.
TEST(Resolution, TheMeshBuilderEndsOnAnyGeometry) {
  std::vector<CrossSection> sections;
  for (const double w : {1e-16, 1e-9, 1e6}) {
    CrossSection s;
    s.planes = GroundPlanes::Below;
    s.dielectrics.push_back({-8 * w - 20, 0, 8 * w + 20, 1.6, 4.5});
    s.conductors.push_back(Conductor::Rectangle("left strip", Role::Signal, -0.1 - w, 1.6, -0.1, 1.635));
    s.conductors.push_back(Conductor::Rectangle("right strip", Role::Partner, 0.1, 1.6, 0.1 + w, 1.635));
    sections.push_back(s);
  }
  CrossSection tall;
  tall.planes = GroundPlanes::Below;
  tall.dielectrics.push_back({-1e18, 0, 1e18, 1e18, 4.5});
  tall.conductors.push_back(Conductor::Rectangle("strip", Role::Signal, -0.5, 1e18, 0.5, 1e18 + 1e3));
  sections.push_back(tall);
  for (const CrossSection& s : sections) {
    for (int level = 0; level < 3; ++level) {
      MeshDensity density;
      density.level = level;
      try {
        const std::vector<Panel> panels = BuildMesh(s, density);
        EXPECT_LE(static_cast<int>(panels.size()), density.maxPanels);
      } catch (const MeshTooLarge& e) {
        EXPECT_GT(e.panels, density.maxPanels);
      }
    }
  }
  MeshDensity huge;
  huge.level = 40;
  EXPECT_THROW(BuildMesh(sections[0], huge), MeshTooLarge);
}

}  // namespace
