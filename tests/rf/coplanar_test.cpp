// The coplanar waveguide, with and without the lower ground, against the
// exact zero-thickness solutions (Wen's air and half-space lines, the
// parallel plate).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "rf/constants.h"
#include "rf/coplanar.h"
#include "rf/line_model.h"

namespace dresk::rf {
namespace {

Values Line(double w, double s, double h, double t, double er, double f) {
  return {{"w", w}, {"s", s}, {"h", h}, {"t", t}, {"er", er}, {"tand", 0.0}, {"sigma", kCopperConductivity},
          {"rough", 0.0}, {"f", f}};
}

Solution Solve(const char* id, const Values& in) {
  Solution s;
  Failure failure;
  EXPECT_TRUE(FindLineModel(id)->Compute(in, &s, &failure)) << id << ": " << failure.message;
  return s;
}

// Wen's zero-thickness line in a homogeneous medium: Z0 = η0/(4√εr)·K(k')/K(k).
double WenAir(double w, double s) {
  const double k = w / (w + 2 * s);
  return kEta0 / 4.0 * std::comp_ellint_1(std::sqrt(1 - k * k)) / std::comp_ellint_1(k);
}

TEST(Coplanar, ZeroThicknessInAirIsWensExactLine) {
  for (const char* id : {"cpw", "gcpw"}) {
    for (double s : {0.05e-3, 0.2e-3, 1e-3, 5e-3}) {
      // The substrate (εr = 1) and, for gcpw, the lower ground far away.
      const Solution line = Solve(id, Line(1e-3, s, 1000.0, 0, 1.0, 1e6));
      EXPECT_NEAR(line.z0 / WenAir(1e-3, s), 1.0, 1e-9) << id << " s " << s;
      EXPECT_NEAR(line.erEff, 1.0, 1e-12);
    }
  }
}

TEST(Coplanar, ThickSubstrateIsTheHalfSpaceLine) {
  // A substrate much thicker than the slots fills half the space:
  // εeff = (εr + 1)/2 exactly, Z0 = Wen's air line / √εeff, and half the
  // field in the dielectric: αd = π/λ0·εr·(1/2)/√εeff·tan δ.
  const double er = 9.8, f = 10e9, tand = 1e-3;
  for (const char* id : {"cpw", "gcpw"}) {
    Values in = Line(0.1e-3, 0.05e-3, 50.0, 0, er, f);
    in["tand"] = tand;
    const Solution line = Solve(id, in);
    const double erEff = (er + 1) / 2;
    EXPECT_NEAR(line.erEff, erEff, 1e-7) << id;
    EXPECT_NEAR(line.z0 / (WenAir(0.1e-3, 0.05e-3) / std::sqrt(erEff)), 1.0, 1e-7) << id;
    const double lambda0 = kSpeedOfLight / f;
    EXPECT_NEAR(line.alphaDielectric / (kPi / lambda0 * er * 0.5 / std::sqrt(erEff) * tand), 1.0, 1e-7) << id;
  }
}

TEST(Coplanar, ThinSubstrateLimits) {
  // Without the lower ground a film of substrate hardly matters: εeff → 1
  // (slowly: the film's share falls as 1/ln(s/h)).
  double previous = 10;
  for (double h : {1e-4, 1e-5, 1e-6, 1e-7, 1e-9}) {
    const double erEff = Solve("cpw", Line(1e-3, 0.2e-3, h, 0, 10, 1e9)).erEff;
    EXPECT_LT(erEff, previous) << h;
    previous = erEff;
  }
  EXPECT_NEAR(previous, 1.0, 3e-5);
  // Over a near ground the strip is a parallel-plate line, Z0 → η0·h/(√εr·w)
  // (from above as the fringing fields fade), and the field is all in the
  // substrate.
  const double w = 10e-3, h = 0.05e-3, er = 4.0;
  const Solution g = Solve("gcpw", Line(w, 1e-3, h, 0, er, 1e6));
  const double plates = kEta0 * h / (std::sqrt(er) * w);
  EXPECT_LT(g.z0, plates);
  EXPECT_NEAR(g.z0 / plates, 1.0, 0.02);
  EXPECT_NEAR(g.erEff, er, 0.02 * er);
  // A substrate so thin that its moduli underflow still gives numbers.
  const Solution film = Solve("gcpw", Line(1e-3, 0.1e-3, 1e-9, 0, er, 1e9));
  EXPECT_TRUE(std::isfinite(film.z0) && film.z0 > 0);
  EXPECT_NEAR(film.z0 / (kEta0 * 1e-9 / (2.0 * 1e-3)), 1.0, 0.01);
}

TEST(Coplanar, LowerGroundAndMetalLowerTheImpedance) {
  const Values thin = Line(1e-3, 0.2e-3, 1.6e-3, 0, 4.4, 1e9);
  const Values thick = Line(1e-3, 0.2e-3, 1.6e-3, 35e-6, 4.4, 1e9);
  const Solution cpw = Solve("cpw", thin), cpwThick = Solve("cpw", thick);
  const Solution gcpw = Solve("gcpw", thin), gcpwThick = Solve("gcpw", thick);
  EXPECT_LT(gcpw.z0, cpw.z0);
  EXPECT_GT(gcpw.erEff, cpw.erEff);
  // Metal walls in the slots add capacitance in air: lower Z0 and εeff.
  EXPECT_LT(cpwThick.z0, cpw.z0);
  EXPECT_LT(cpwThick.erEff, cpw.erEff);
  EXPECT_LT(gcpwThick.z0, gcpw.z0);
  EXPECT_LT(gcpwThick.erEff, gcpw.erEff);
}

TEST(Coplanar, ConductorLossFollowsTheSkinEffect) {
  Values in = Line(0.3e-3, 0.15e-3, 0.635e-3, 5e-6, 9.8, 2.5e9);
  const double at2g5 = Solve("cpw", in).alphaConductor;
  in["f"] = 10e9;
  const double at10g = Solve("cpw", in).alphaConductor;
  EXPECT_NEAR(at10g / at2g5, 2.0, 1e-9);  // Rs ∝ √f
  in["rough"] = 10e-6;  // many skin depths
  EXPECT_NEAR(Solve("cpw", in).alphaConductor / at10g, 2.0, 0.01);
  // Narrower slots crowd the current: more loss.
  in["rough"] = 0;
  in["s"] = 0.05e-3;
  EXPECT_GT(Solve("cpw", in).alphaConductor, at10g);
}

TEST(Coplanar, ImpossibleInputsNameTheParameter) {
  for (const char* id : {"cpw", "gcpw"}) {
    for (const char* key : {"w", "s", "h"}) {
      Values in = Line(1e-3, 0.2e-3, 1.6e-3, 35e-6, 4.4, 1e9);
      in[key] = 0;
      Solution s;
      Failure failure;
      EXPECT_FALSE(FindLineModel(id)->Compute(in, &s, &failure)) << id << " " << key;
      EXPECT_EQ(failure.parameter, key);
    }
  }
}

TEST(Coplanar, OutsideTheModelTheResultIsMarkedButGiven) {
  struct Case {
    double w, s, h, t, er, f;
  } cases[] = {
      {0.3e-3, 0.1e-3, 0.1e-3, 70e-6, 4.4, 1e9},  // metal 0.7·h thick: beyond the fitted thickness
      {1e-3, 0.2e-3, 1.6e-3, 0, 4.4, 1e9},      // no thickness: the loss takes one skin depth
      {1e-3, 0.2e-3, 3.2e-3, 35e-6, 10, 5e9},   // above a tenth of the surface-wave cut-off
      {1e-3, 0.2e-3, 1.6e-3, 35e-6, 4.4, 1e6},  // metal thinner than three skin depths
      {1e-3, 1e-9, 1.6e-3, 35e-6, 4.4, 1e9},    // a gap far thinner than the metal
  };
  for (const char* id : {"cpw", "gcpw"}) {
    for (const Case& c : cases) {
      const Solution s = Solve(id, Line(c.w, c.s, c.h, c.t, c.er, c.f));
      EXPECT_FALSE(s.valid) << id << " s " << c.s << " t " << c.t;
      EXPECT_FALSE(s.warnings.empty());
      EXPECT_TRUE(std::isfinite(s.z0) && s.z0 > 0) << id;
      EXPECT_TRUE(std::isfinite(s.alphaConductor) && s.alphaConductor >= 0) << id;
    }
  }
}

TEST(Coplanar, SynthesisRoundTrips) {
  const Values in = Line(1e-3, 0.2e-3, 1.6e-3, 35e-6, 4.4, 2.4e9);
  for (const char* id : {"cpw", "gcpw"}) {
    for (const char* parameter : {"w", "s"}) {
      for (double wanted : {40.0, 50.0, 75.0}) {
        Synthesis out;
        Failure failure;
        ASSERT_TRUE(Synthesise(*FindLineModel(id), in, parameter, "z0", wanted, &out, &failure))
            << id << " " << parameter << " " << wanted << ": " << failure.message;
        Values solved = in;
        solved[parameter] = out.value;
        EXPECT_NEAR(Solve(id, solved).z0, wanted, 1e-6 * wanted) << id << " " << parameter;
      }
    }
  }
}

TEST(Coplanar, ExplanationsCoverEveryComputedOutput) {
  for (const char* id : {"cpw", "gcpw"}) {
    const Values in = Line(1e-3, 0.2e-3, 1.6e-3, 35e-6, 4.4, 1e9);
    const Solution s = Solve(id, in);
    const std::vector<Explanation> list = FindLineModel(id)->Explain(in, s, NumberStyle{});
    for (const char* key : {"z0", "er_eff", "skin_depth_m", "loss_conductor_db_per_m", "loss_dielectric_db_per_m"}) {
      bool found = false;
      for (const Explanation& e : list) found = found || (e.key == key && !e.source.empty() && !e.validity.empty());
      EXPECT_TRUE(found) << id << " " << key;
    }
    EXPECT_NE(list.front().formula.find(NumberStyle{}.Format(s.z0)), std::string::npos) << list.front().formula;
  }
}

}  // namespace
}  // namespace dresk::rf
