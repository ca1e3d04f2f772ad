// The microstrip against published examples, exact limits and independent
// closed forms (Wheeler 1977, Kirchhoff's wide-strip capacitance, Pucel's
// conductor loss), each written out here from its own paper.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>

#include "rf/constants.h"
#include "rf/line_model.h"
#include "rf/microstrip.h"

namespace dresk::rf {
namespace {

const LineModel& Model() { return *FindLineModel("microstrip"); }

Values Line(double w, double h, double t, double er, double f) {
  return {{"w", w}, {"h", h}, {"t", t}, {"er", er}, {"tand", 0.0}, {"sigma", kCopperConductivity},
          {"rough", 0.0}, {"f", f}};
}

Solution Solve(const Values& in) {
  Solution s;
  Failure failure;
  EXPECT_TRUE(Model().Compute(in, &s, &failure)) << failure.message;
  return s;
}

// H. A. Wheeler, "Transmission-line properties of a strip on a dielectric
// sheet on a plane", IEEE MTT-25(8), 1977, eqs. (3)–(6): a closed form
// of its own (about 1 %), with its own thickness correction.
double Wheeler1977(double w, double h, double t, double er) {
  double we = w;
  if (t > 0) {
    const double dw = t / kPi *
                      std::log(4.0 * std::exp(1.0) /
                               std::hypot(t / h, (1.0 / kPi) / (w / t + 1.1)));
    we = w + dw * (1.0 + 1.0 / er) / 2.0;
  }
  const double x = (14.0 + 8.0 / er) / 11.0 * 4.0 * h / we;
  return kEta0 / (2.0 * kPi * std::sqrt(2.0)) / std::sqrt(er + 1.0) *
         std::log(1.0 + 4.0 * h / we * (x + std::sqrt(x * x + kPi * kPi * (1.0 + 1.0 / er) / 2.0)));
}

TEST(Microstrip, PozarExample) {
  // Pozar, Microwave Engineering, 4th ed., Example 3.7: a 50 Ω line on
  // 1.27 mm of εr = 2.20 is W = 3.911 mm wide, εeff = 1.87 (his formulas
  // claim about 1 %).
  const Solution s = Solve(Line(3.911e-3, 1.27e-3, 0.0, 2.2, 1e6));
  EXPECT_NEAR(s.z0, 50.0, 0.5);
  EXPECT_NEAR(s.erEff, 1.87, 0.02);
  EXPECT_TRUE(s.valid);
}

TEST(Microstrip, AirLineApproachesExactLimits) {
  // A narrow strip is a round wire of diameter w/2 (the equivalent radius
  // of a flat strip is w/4): Z = η0/(2π)·arcosh(4h/w).
  const double narrow = 1e-3;
  EXPECT_NEAR(Solve(Line(narrow * 1e-3, 1e-3, 0, 1.0, 1e6)).z0,
              kEta0 / (2 * kPi) * std::acosh(4.0 / narrow), 0.0005 * 539.0);
  // A wide strip: parallel plates with Kirchhoff's edge capacitance,
  // C/ε0 = u + (2/π)·(1 + ln(π·u)) (asymptotically exact).
  const double u = 1000;
  const double wide = kEta0 / (u + 2.0 / kPi * (1.0 + std::log(kPi * u)));
  EXPECT_NEAR(Solve(Line(u * 1e-3, 1e-3, 0, 1.0, 1e6)).z0, wide, 0.0005 * wide);
}

TEST(Microstrip, StaticImpedanceAgreesWithWheeler1977) {
  // Two independent fits, each claiming about 1 %: they agree within 1.2 %
  // over the usual range, with and without thickness.
  for (double er : {1.0, 2.2, 4.4, 9.8}) {
    for (double u : {0.2, 0.5, 1.0, 2.0, 5.0, 10.0}) {
      for (double tn : {0.0, 0.02, 0.05}) {
        const double h = 1e-3;
        const double z = Solve(Line(u * h, h, tn * h, er, 1e6)).z0;
        const double wheeler = Wheeler1977(u * h, h, tn * h, er);
        EXPECT_NEAR(z / wheeler, 1.0, 0.012) << "er " << er << " w/h " << u << " t/h " << tn;
      }
    }
  }
}

TEST(Microstrip, ThickerStripHasLowerImpedance) {
  const double thin = Solve(Line(1e-3, 1e-3, 0, 4.4, 1e6)).z0;
  const double thick = Solve(Line(1e-3, 1e-3, 70e-6, 4.4, 1e6)).z0;
  EXPECT_LT(thick, thin - 0.5);
}

TEST(Microstrip, DispersionRaisesEffectivePermittivityTowardsSubstrate) {
  double previous = Solve(Line(1e-3, 1e-3, 0, 9.8, 1e6)).erEff;
  for (double f : {2e9, 5e9, 10e9, 20e9, 40e9, 120e9}) {
    const double erEff = Solve(Line(1e-3, 1e-3, 0, 9.8, f)).erEff;
    EXPECT_GT(erEff, previous) << f;
    EXPECT_LT(erEff, 9.8) << f;
    previous = erEff;
  }
  EXPECT_GT(previous, 9.0);  // well above fn = 100 GHz·mm nearly all field is in the substrate
}

TEST(Microstrip, AirLineDoesNotDisperse) {
  const Solution low = Solve(Line(1e-3, 1e-3, 0, 1.0, 1e6));
  const Solution high = Solve(Line(1e-3, 1e-3, 0, 1.0, 30e9));
  EXPECT_DOUBLE_EQ(high.erEff, 1.0);
  EXPECT_NEAR(high.z0, low.z0, 1e-9 * low.z0);
}

TEST(Microstrip, WideStripLossesApproachParallelPlates) {
  // A strip 1000 h wide on a thin substrate: the fields fill the substrate,
  // so αd = π·√εr·tan δ/λ0 (a TEM line in the dielectric) and
  // αc = Rs/(Z0·w) for strip and ground together (Pozar eq. 3.199).
  const double h = 0.1e-3, f = 5e9, er = 4.0;
  Values in = Line(1000 * h, h, 0, er, f);
  in["tand"] = 0.02;
  const Solution s = Solve(in);
  const double lambda0 = kSpeedOfLight / f;
  EXPECT_NEAR(s.alphaDielectric / (kPi * std::sqrt(er) * 0.02 / lambda0), 1.0, 0.005);
  const double rs = std::sqrt(kPi * f * kMu0 / kCopperConductivity);
  EXPECT_NEAR(s.alphaConductor / (rs / (s.z0 * 1000 * h)), 1.0, 0.02);
}

TEST(Microstrip, ConductorLossAgreesWithPucel) {
  // R. A. Pucel, D. J. Massé, C. P. Hartwig, "Losses in microstrip", IEEE
  // MTT-16(6), 1968, for 1/(2π) < w/h ≤ 2 (an incremental-inductance
  // derivation, independent of Hammerstad & Jensen's fit):
  //   αc = Rs/(2π·Z0·h)·(1 − (w'/4h)²)·(1 + h/w' + h/(π·w')·(ln(2h/t) − t/h)),
  //   w' = w + (t/π)·(1 + ln(2h/t)).
  const double h = 1e-3, t = 10e-6, f = 1e9, er = 4.4;
  const double rs = std::sqrt(kPi * f * kMu0 / kCopperConductivity);
  for (double u : {0.3, 0.5, 1.0, 1.5}) {
    const Solution s = Solve(Line(u * h, h, t, er, f));
    const double we = u * h + t / kPi * (1.0 + std::log(2.0 * h / t));
    const double pucel = rs / (2.0 * kPi * s.z0 * h) * (1.0 - std::pow(we / (4.0 * h), 2)) *
                         (1.0 + h / we + h / (kPi * we) * (std::log(2.0 * h / t) - t / h));
    EXPECT_NEAR(s.alphaConductor / pucel, 1.0, 0.10) << "w/h " << u;
  }
}

TEST(Microstrip, RoughnessAtMostDoublesConductorLoss) {
  Values in = Line(3e-3, 1.6e-3, 35e-6, 4.4, 10e9);
  const double smooth = Solve(in).alphaConductor;
  in["rough"] = 20e-6;  // ten skin depths
  EXPECT_NEAR(Solve(in).alphaConductor / smooth, 2.0, 0.01);
}

TEST(Microstrip, ImpossibleInputsNameTheParameter) {
  struct Case {
    const char* key;
    double value;
  } cases[] = {{"w", 0.0}, {"w", -1e-3}, {"h", 0.0}, {"t", -1e-6}, {"er", 0.5}, {"f", 0.0},
               {"sigma", 0.0}, {"tand", -0.1}, {"rough", -1e-6}};
  for (const Case& c : cases) {
    Values in = Line(1e-3, 1e-3, 35e-6, 4.4, 1e9);
    in[c.key] = c.value;
    Solution s;
    Failure failure;
    EXPECT_FALSE(Model().Compute(in, &s, &failure)) << c.key;
    EXPECT_EQ(failure.parameter, c.key);
    EXPECT_NE(failure.message.find(c.key), std::string::npos) << failure.message;
  }
  Values missing = Line(1e-3, 1e-3, 35e-6, 4.4, 1e9);
  missing.erase("h");
  Solution s;
  Failure failure;
  EXPECT_FALSE(Model().Compute(missing, &s, &failure));
  EXPECT_EQ(failure.parameter, "h");
}

TEST(Microstrip, OutsideTheFitsTheResultIsMarkedButGiven) {
  struct Case {
    double w, h, t, er, f;
  } cases[] = {
      {1e-6, 1e-3, 0, 4.4, 1e9},        // w/h = 0.001
      {300e-3, 1e-3, 0, 4.4, 1e9},      // w/h = 300
      {1e-3, 1e-3, 0, 200, 1e9},        // εr above the fits
      {1e-3, 1e-3, 0.5e-3, 4.4, 1e9},   // metal half the substrate
      {1e-3, 10e-3, 0, 4.4, 10e9},      // h/λ0 = 0.33
      {1e-3, 1e-3, 35e-6, 25, 1e9},     // εr above the dispersion fits
      {1e-3, 1e-3, 1e-6, 4.4, 1e9},     // metal thinner than the skin depth
  };
  for (const Case& c : cases) {
    const Solution s = Solve(Line(c.w, c.h, c.t, c.er, c.f));
    EXPECT_FALSE(s.valid) << c.w << " " << c.h << " " << c.er;
    EXPECT_FALSE(s.warnings.empty());
    EXPECT_TRUE(std::isfinite(s.z0) && s.z0 > 0);
    EXPECT_TRUE(std::isfinite(s.erEff) && s.erEff >= 1);
    EXPECT_TRUE(std::isfinite(s.alphaConductor) && std::isfinite(s.alphaDielectric));
  }
}

TEST(Microstrip, EffectivePermittivityNeverPassesTheSubstrates) {
  // Absurdly narrow strips (w/h down to 1e-14, the fit's a(u) negative
  // below about 7.5e-10) once gave εeff 7.2 on εr 4: εeff stays within
  // [1, εr], and the coupled pair built on the same εeff(u) too.
  for (double u : {1e-3, 1e-8, 1e-9, 1e-10, 1e-12, 1e-14}) {
    for (double er : {1.5, 4.0, 10.0}) {
      const Solution s = Solve(Line(u * 1e-3, 1e-3, 0, er, 1e6));
      EXPECT_LE(s.erEff, er) << "u " << u << " εr " << er;
      EXPECT_GE(s.erEff, 1.0) << "u " << u << " εr " << er;
      EXPECT_FALSE(s.valid);
      Values pairIn = Line(u * 1e-3, 1e-3, 0, er, 1e6);
      pairIn["s"] = 0.2e-3;
      Solution pair;
      Failure failure;
      ASSERT_TRUE(FindLineModel("coupled-microstrip")->Compute(pairIn, &pair, &failure)) << failure.message;
      EXPECT_LE(pair.erEffEven, er) << "u " << u;
      EXPECT_LE(pair.erEffOdd, er) << "u " << u;
    }
  }
}

TEST(Microstrip, SynthesisRoundTrips) {
  const Values in = Line(1e-3, 1.6e-3, 35e-6, 4.4, 2.4e9);
  for (const char* parameter : {"w", "h"}) {
    for (double wanted : {25.0, 50.0, 75.0, 120.0}) {
      Synthesis out;
      Failure failure;
      ASSERT_TRUE(Synthesise(Model(), in, parameter, "z0", wanted, &out, &failure))
          << parameter << " " << wanted << ": " << failure.message;
      Values solved = in;
      solved[parameter] = out.value;
      EXPECT_NEAR(Solve(solved).z0, wanted, 1e-6 * wanted) << parameter;
    }
  }
}

TEST(Microstrip, ExplanationsShowTodaysNumbersInTheUsersSeparator) {
  Values in = Line(3e-3, 1.6e-3, 35e-6, 4.4, 2.5e9);
  in["tand"] = 0.02;
  const Solution s = Solve(in);
  NumberStyle comma;
  comma.decimal = ',';
  const std::vector<Explanation> list = Model().Explain(in, s, comma);
  for (const char* key : {"z0", "er_eff", "skin_depth_m", "loss_conductor_db_per_m",
                          "loss_dielectric_db_per_m"}) {
    bool found = false;
    for (const Explanation& e : list) {
      if (e.key != key) continue;
      found = true;
      EXPECT_FALSE(e.source.empty()) << key;
      EXPECT_FALSE(e.validity.empty()) << key;
    }
    EXPECT_TRUE(found) << key;
  }
  EXPECT_NE(list.front().formula.find(comma.Format(s.z0)), std::string::npos) << list.front().formula;
  // The formulas' own constants too: no decimal point between digits.
  for (const Explanation& e : list) {
    for (std::size_t i = 1; i + 1 < e.formula.size(); ++i) {
      EXPECT_FALSE(e.formula[i] == '.' && std::isdigit(static_cast<unsigned char>(e.formula[i - 1])) &&
                   std::isdigit(static_cast<unsigned char>(e.formula[i + 1])))
          << e.key << ": " << e.formula;
    }
  }
}

}  // namespace
}  // namespace dresk::rf
