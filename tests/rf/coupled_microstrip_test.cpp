// Edge-coupled microstrip: the limits the modes must reach (strips far
// apart are two single microstrips, an air substrate has no dispersion),
// the ordering of the modes, and synthesis for a differential impedance.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "rf/constants.h"
#include "rf/line_model.h"

namespace dresk::rf {
namespace {

const LineModel& Model() { return *FindLineModel("coupled-microstrip"); }

Values Pair(double w, double s, double h, double t, double er, double f) {
  return {{"w", w}, {"s", s}, {"h", h}, {"t", t}, {"er", er}, {"tand", 0.0}, {"sigma", kCopperConductivity},
          {"rough", 0.0}, {"f", f}};
}

Solution Solve(const char* id, const Values& in) {
  Solution s;
  Failure failure;
  EXPECT_TRUE(FindLineModel(id)->Compute(in, &s, &failure)) << id << ": " << failure.message;
  return s;
}

TEST(CoupledMicrostrip, FarApartStripsAreSingleMicrostrips) {
  for (double er : {2.2, 4.4, 9.8}) {
    for (double f : {1e6, 5e9}) {
      for (double t : {0.0, 35e-6}) {
        const Values pair = Pair(1e-3, 50e-3, 1e-3, t, er, f);
        const Solution coupled = Solve("coupled-microstrip", pair);
        const Solution single = Solve("microstrip", pair);
        EXPECT_NEAR(coupled.zEven / single.z0, 1.0, 0.005) << er << " " << f << " " << t;
        EXPECT_NEAR(coupled.zOdd / single.z0, 1.0, 0.005) << er << " " << f << " " << t;
        EXPECT_NEAR(coupled.erEffEven / single.erEff, 1.0, 0.005) << er << " " << f << " " << t;
        EXPECT_NEAR(coupled.erEffOdd / single.erEff, 1.0, 0.005) << er << " " << f << " " << t;
      }
    }
  }
}

TEST(CoupledMicrostrip, ModesBracketTheSingleStripAndSeparateAsTheGapCloses) {
  const Solution single = Solve("microstrip", Pair(1e-3, 1e-3, 1e-3, 0, 4.4, 1e6));
  double spread = 0;
  for (double g : {10.0, 3.0, 1.0, 0.3, 0.1}) {
    const Solution s = Solve("coupled-microstrip", Pair(1e-3, g * 1e-3, 1e-3, 0, 4.4, 1e6));
    EXPECT_GT(s.zEven, single.z0) << g;
    EXPECT_LT(s.zOdd, single.z0) << g;
    // The odd mode keeps more of its field in the air of the gap.
    EXPECT_LT(s.erEffOdd, s.erEffEven) << g;
    EXPECT_GT(s.zEven - s.zOdd, spread) << g;
    spread = s.zEven - s.zOdd;
  }
}

TEST(CoupledMicrostrip, AirSubstrateHasNoDispersion) {
  const Solution low = Solve("coupled-microstrip", Pair(1e-3, 0.5e-3, 1e-3, 0, 1.0, 1e6));
  const Solution high = Solve("coupled-microstrip", Pair(1e-3, 0.5e-3, 1e-3, 0, 1.0, 10e9));
  EXPECT_DOUBLE_EQ(high.erEffEven, 1.0);
  EXPECT_DOUBLE_EQ(high.erEffOdd, 1.0);
  EXPECT_NEAR(high.zEven / low.zEven, 1.0, 1e-12);
  // The odd mode's fit (Q23, Q25) is not exactly still at εr = 1: it moves
  // 0.7 % by f·h = 10 GHz·mm, inside the 2.5 % its authors claim.
  EXPECT_NEAR(high.zOdd / low.zOdd, 1.0, 0.01);
}

TEST(CoupledMicrostrip, DispersionStartsFromTheStaticModesAndRisesTowardsTheSubstrate) {
  const Solution statics = Solve("coupled-microstrip", Pair(0.6e-3, 0.3e-3, 0.635e-3, 0, 9.8, 1e3));
  double even = statics.erEffEven, odd = statics.erEffOdd;
  const Solution nearZero = Solve("coupled-microstrip", Pair(0.6e-3, 0.3e-3, 0.635e-3, 0, 9.8, 1e6));
  EXPECT_NEAR(nearZero.zEven / statics.zEven, 1.0, 1e-6);
  EXPECT_NEAR(nearZero.zOdd / statics.zOdd, 1.0, 1e-5);
  for (double f : {2e9, 5e9, 10e9, 20e9}) {
    const Solution s = Solve("coupled-microstrip", Pair(0.6e-3, 0.3e-3, 0.635e-3, 0, 9.8, f));
    EXPECT_GT(s.erEffEven, even) << f;
    EXPECT_GT(s.erEffOdd, odd) << f;
    EXPECT_LT(s.erEffEven, 9.8);
    EXPECT_LT(s.erEffOdd, 9.8);
    even = s.erEffEven;
    odd = s.erEffOdd;
  }
}

TEST(CoupledMicrostrip, ThickerMetalLowersTheOddModeMost) {
  const Solution thin = Solve("coupled-microstrip", Pair(0.3e-3, 0.15e-3, 0.2e-3, 0, 4.4, 1e6));
  const Solution thick = Solve("coupled-microstrip", Pair(0.3e-3, 0.15e-3, 0.2e-3, 35e-6, 4.4, 1e6));
  EXPECT_LT(thick.zOdd, thin.zOdd);
  EXPECT_LT(thick.zEven, thin.zEven);
  EXPECT_GT(thin.zOdd / thick.zOdd, thin.zEven / thick.zEven);
}

TEST(CoupledMicrostrip, OddModeLossOfFarStripsIsTheSingleStrips) {
  // Two different derivations: the pair's by incremental inductance, the
  // single strip's by Hammerstad & Jensen's current-distribution factor
  // (which agrees with Pucel's to about 10 %).
  Values pair = Pair(1e-3, 30e-3, 1e-3, 35e-6, 4.4, 5e9);
  pair["tand"] = 0.02;
  const Solution coupled = Solve("coupled-microstrip", pair);
  const Solution single = Solve("microstrip", pair);
  EXPECT_NEAR(coupled.alphaConductor / single.alphaConductor, 1.0, 0.15);
  EXPECT_NEAR(coupled.alphaDielectric / single.alphaDielectric, 1.0, 0.01);
  // Close strips crowd the odd mode's current onto the facing edges.
  pair["s"] = 0.1e-3;
  EXPECT_GT(Solve("coupled-microstrip", pair).alphaConductor, coupled.alphaConductor);
}

TEST(CoupledMicrostrip, SynthesisForADifferentialImpedance) {
  const Values in = Pair(0.3e-3, 0.2e-3, 0.2e-3, 35e-6, 4.3, 5e9);
  for (const char* parameter : {"w", "s"}) {
    for (double wanted : {85.0, 90.0, 100.0}) {
      Synthesis out;
      Failure failure;
      ASSERT_TRUE(Synthesise(Model(), in, parameter, "z_diff", wanted, &out, &failure))
          << parameter << " " << wanted << ": " << failure.message;
      Values solved = in;
      solved[parameter] = out.value;
      EXPECT_NEAR(2.0 * Solve("coupled-microstrip", solved).zOdd, wanted, 1e-6 * wanted) << parameter;
    }
  }
  // Far-apart strips cannot give more than twice the single strip's impedance.
  Synthesis out;
  Failure failure;
  EXPECT_FALSE(Synthesise(Model(), in, "s", "z_diff", 400.0, &out, &failure));
  EXPECT_FALSE(failure.message.empty());
}

TEST(CoupledMicrostrip, ImpossibleInputsNameTheParameter) {
  for (const char* key : {"w", "s", "h"}) {
    Values in = Pair(1e-3, 0.2e-3, 1.6e-3, 35e-6, 4.4, 1e9);
    in[key] = 0;
    Solution s;
    Failure failure;
    EXPECT_FALSE(Model().Compute(in, &s, &failure)) << key;
    EXPECT_EQ(failure.parameter, key);
  }
}

TEST(CoupledMicrostrip, OutsideTheFitsTheResultIsMarkedButGiven) {
  struct Case {
    double w, s, h, t, er, f;
  } cases[] = {
      {1e-3, 1e-9, 1e-3, 0, 4.4, 1e9},        // s/h far below 0.1
      {1e-3, 1e-12, 1e-3, 35e-6, 4.4, 1e9},   // and thick metal in the gap
      {1e-9, 1e-3, 1e-3, 35e-6, 4.4, 1e9},    // w/h far below 0.1
      {30e-3, 1e-3, 1e-3, 35e-6, 4.4, 1e9},   // w/h above 10
      {1e-3, 1e-3, 1e-3, 35e-6, 25, 1e9},     // εr above 18
      {1e-3, 1e-3, 1e-3, 35e-6, 4.4, 30e9},   // f·h above 15 GHz·mm
      {1e-3, 1e-3, 1e-3, 35e-6, 1.02, 10e9},  // εr at air: no dispersion fit
  };
  for (const Case& c : cases) {
    const Solution s = Solve("coupled-microstrip", Pair(c.w, c.s, c.h, c.t, c.er, c.f));
    EXPECT_FALSE(s.valid) << c.w << " " << c.s << " " << c.er;
    EXPECT_FALSE(s.warnings.empty());
    for (double v : {s.zEven, s.zOdd, s.erEffEven, s.erEffOdd}) {
      EXPECT_TRUE(std::isfinite(v) && v > 0) << c.w << " " << c.s;
    }
    EXPECT_TRUE(std::isfinite(s.alphaConductor) && std::isfinite(s.alphaDielectric));
  }
}

TEST(CoupledMicrostrip, ExplanationsCoverTheModes) {
  const Values in = Pair(0.3e-3, 0.2e-3, 0.2e-3, 35e-6, 4.3, 5e9);
  const Solution s = Solve("coupled-microstrip", in);
  const std::vector<Explanation> list = ExplainOutputs(Model(), in, s, NumberStyle{});
  for (const char* key : {"z_even", "z_odd", "z_diff", "z_common", "er_eff_even", "er_eff_odd", "er_eff",
                          "loss_conductor_db_per_m", "loss_dielectric_db_per_m"}) {
    bool found = false;
    for (const Explanation& e : list) found = found || (e.key == key && !e.source.empty());
    EXPECT_TRUE(found) << key;
  }
}

}  // namespace
}  // namespace dresk::rf
