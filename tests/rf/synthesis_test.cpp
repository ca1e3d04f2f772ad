#include <cmath>

#include <gtest/gtest.h>

#include "rf/constants.h"
#include "rf_test_support.h"

namespace dresk::rf {
namespace {

using rftest::Model;

TEST(Synthesis, CoaxDimensionsForAWantedImpedance) {
  // d = D·exp(−Z0·2π·√εr/η0), worked by hand for each case.
  const struct {
    const char* parameter;
    double wanted, given, er;
  } cases[] = {{"inner", 75.0, 6.98e-3, 2.25}, {"inner", 50.0, 7.24e-3, 1.0}, {"inner", 5.0, 3e-3, 4.0},
               {"outer", 93.0, 0.6e-3, 1.5},   {"outer", 50.0, 2.26e-3, 2.25}};
  for (const auto& c : cases) {
    Values in = {{"er", c.er}, {"f", 1e8}};
    const bool solveInner = std::string(c.parameter) == "inner";
    in[solveInner ? "outer" : "inner"] = c.given;
    Synthesis out;
    Failure f;
    ASSERT_TRUE(Synthesise(Model("coax"), in, c.parameter, "z0", c.wanted, &out, &f)) << f.message;
    const double ratio = std::exp(c.wanted * 2 * kPi * std::sqrt(c.er) / kEta0);
    const double expected = solveInner ? c.given / ratio : c.given * ratio;
    EXPECT_NEAR(out.value, expected, 1e-9 * expected) << c.parameter << " " << c.wanted;
    EXPECT_NEAR(out.solution.z0, c.wanted, 1e-7 * c.wanted);
  }
}

TEST(Synthesis, StartsFromTheGivenValueOrTheModelsDefault) {
  Synthesis out;
  Failure f;
  // A given inner diameter larger than the outer one is only a poor guess.
  ASSERT_TRUE(Synthesise(Model("coax"), {{"inner", 9e-3}, {"outer", 3e-3}, {"er", 1.0}, {"f", 1e8}}, "inner", "z0",
                         50.0, &out, &f))
      << f.message;
  EXPECT_NEAR(out.value, 3e-3 / 2.302303716538419, 1e-9);
}

TEST(Synthesis, SaysWhichParameterCannotReachTheImpedanceAndWhatItReaches) {
  Synthesis out;
  Failure f;
  // The inner conductor walks down to 2^−20 of its guess: 2.0 mm/2^20 in 6.98 mm, air: 59.9585·ln(3.66e6) = 906.1 Ω.
  EXPECT_FALSE(Synthesise(Model("coax"), {{"outer", 6.98e-3}, {"er", 1.0}, {"f", 1e8}}, "inner", "z0", 2000.0, &out, &f));
  EXPECT_EQ(f.parameter, "inner");
  EXPECT_NE(f.message.find("inner conductor diameter d (inner)"), std::string::npos) << f.message;
  EXPECT_NE(f.message.find("2000 Ω"), std::string::npos) << f.message;
  EXPECT_NE(f.message.find("to 906.1 Ω"), std::string::npos) << f.message;
}

TEST(Synthesis, RefusesConductorsThatAllButTouch) {
  // Each would solve to a geometry within a hair of an impossible one: a
  // coax's inner as wide as its outer, wires touching, a strip as thick
  // as its ground spacing.
  const struct {
    const char* model;
    Values in;
    const char* parameter;
    double wanted;
  } cases[] = {
      {"coax", {{"outer", 3.5e-3}, {"er", 4.0}, {"f", 1e9}}, "inner", 1e-6},
      {"coax", {{"outer", 3.5e-3}, {"er", 1.0}, {"f", 1e9}}, "inner", 1e-3},
      {"coax", {{"inner", 1e-3}, {"er", 1.0}, {"f", 1e9}}, "outer", 1e-5},
      {"twin", {{"diameter", 1e-3}, {"er", 1.0}, {"f", 1e9}}, "spacing", 1e-2},
  };
  for (const auto& c : cases) {
    Synthesis out;
    Failure f;
    EXPECT_FALSE(Synthesise(Model(c.model), c.in, c.parameter, "z0", c.wanted, &out, &f))
        << c.model << " " << c.parameter << " gave " << out.value;
    EXPECT_EQ(f.parameter, c.parameter);
    EXPECT_NE(f.message.find("touch"), std::string::npos) << f.message;
  }
  // Nor a dimension a thousand times below the line's others: 20 Ω of
  // coupled stripline once came out with a gap of 1 pm, 20 Ω of coplanar
  // waveguide with a gap of 0.34 µm beside a 1 mm strip.
  Synthesis tiny;
  Failure why;
  EXPECT_FALSE(Synthesise(Model("coupled-stripline"),
                          {{"w", 0.3e-3}, {"b", 1e-3}, {"t", 0}, {"er", 4.0}, {"f", 1e9}}, "s", "z_diff", 20, &tiny, &why))
      << tiny.value;
  EXPECT_NE(why.message.find("outside the range"), std::string::npos) << why.message;
  EXPECT_FALSE(Synthesise(Model("cpw"), {{"w", 1e-3}, {"h", 1.6e-3}, {"t", 0}, {"er", 4.0}, {"f", 1e9}}, "s", "z0", 20,
                          &tiny, &why))
      << tiny.value;
  // A small gap that is still a gap solves: 1 Ω of air coax is d = D·0.9835.
  Synthesis out;
  Failure f;
  ASSERT_TRUE(Synthesise(Model("coax"), {{"outer", 3.5e-3}, {"er", 1.0}, {"f", 1e9}}, "inner", "z0", 1.0, &out, &f))
      << f.message;
  EXPECT_NEAR(out.value, 3.5e-3 * std::exp(-2 * kPi / kEta0), 1e-12);
}

TEST(Synthesis, RefusesWhatCannotBeSolved) {
  Synthesis out;
  Failure f;
  const Values in = {{"inner", 1e-3}, {"outer", 3e-3}, {"er", 1.0}, {"f", 1e8}};
  EXPECT_FALSE(Synthesise(Model("coax"), in, "er", "z0", 50, &out, &f));
  EXPECT_EQ(f.parameter, "er");
  EXPECT_FALSE(Synthesise(Model("coax"), in, "nothing", "z0", 50, &out, &f));
  EXPECT_FALSE(Synthesise(Model("coax"), in, "inner", "z0", -50, &out, &f));
  EXPECT_FALSE(Synthesise(Model("coax"), in, "inner", "z0", NAN, &out, &f));
  EXPECT_FALSE(Synthesise(Model("coax"), in, "inner", "gain", 50, &out, &f));
  // A single line has no differential impedance.
  EXPECT_FALSE(Synthesise(Model("coax"), in, "inner", "z_diff", 100, &out, &f));
  EXPECT_FALSE(f.message.empty());
}

TEST(Registry, EveryModelComputesItsDefaultsAndExplainsEveryOutput) {
  for (const LineModel* m : LineModels()) {
    Values in;
    for (const Parameter& p : m->Parameters()) {
      if (p.need != Need::Optional) in[p.key] = p.defaultSi;
    }
    in["length"] = 1.0;
    in["angle"] = 90.0;
    Failure f;
    ASSERT_TRUE(CompleteInputs(*m, &in, &f)) << m->Id() << ": " << f.message;
    Solution s;
    ASSERT_TRUE(m->Compute(in, &s, &f)) << m->Id() << ": " << f.message;
    EXPECT_TRUE(s.valid) << m->Id() << ": " << (s.warnings.empty() ? "" : s.warnings[0]);
    EXPECT_EQ(FindLineModel(m->Id()), m);
    const std::vector<Explanation> explained = ExplainOutputs(*m, in, s, NumberStyle{});
    for (const Output& o : OutputsOf(*m, in, s)) {
      EXPECT_TRUE(std::isfinite(o.value)) << m->Id() << " " << o.key;
      bool found = false;
      for (const Explanation& e : explained) {
        if (e.key != o.key) continue;
        found = true;
        EXPECT_FALSE(e.formula.empty() || e.source.empty() || e.validity.empty()) << m->Id() << " " << o.key;
        EXPECT_EQ(e.formula.find("nan"), std::string::npos) << e.formula;
      }
      EXPECT_TRUE(found) << m->Id() << " does not explain " << o.key;
    }
    // Every solvable dimension solves back to its own impedance.
    const std::string target = m->SynthesisTarget();
    double wanted = m->Coupled() ? 2 * s.zOdd : s.z0;
    for (const Parameter& p : m->Parameters()) {
      if (!p.solvable) continue;
      Values start = in;
      start[p.key] = p.defaultSi * 1.7;
      Synthesis out;
      ASSERT_TRUE(Synthesise(*m, start, p.key, target, wanted, &out, &f)) << m->Id() << " " << p.key << ": " << f.message;
      EXPECT_NEAR(out.value, p.defaultSi, 1e-6 * p.defaultSi) << m->Id() << " " << p.key;
    }
  }
  EXPECT_EQ(FindLineModel("no-such-line"), nullptr);
}

}  // namespace
}  // namespace dresk::rf
