// Coaxial line: round inner conductor of diameter d centred in a round
// outer conductor of inner diameter D, filled with one dielectric.
#include <cmath>
#include <cstdint>

#include <boost/math/special_functions/bessel.hpp>
#include <boost/math/tools/roots.hpp>

#include "rf/constants.h"
#include "rf/model_support.h"
#include "rf/models.h"

namespace dresk::rf {

namespace {

// Z0 = η0/(2π·√εr)·ln(D/d).
// Source: the exact TEM solution; Pozar, Microwave Engineering, 4th ed.,
// Table 2.1. Exact for concentric, perfectly round
// conductors, below the TE11 cut-off.
double CoaxImpedance(double d, double D, double er) {
  return kEta0 / (2.0 * kPi * std::sqrt(er)) * std::log(D / d);
}

// αc = R/(2·Z0) with R = Rs/(2π)·(1/a + 1/b), a = d/2, b = D/2 (Np/m).
// Source: Pozar, 4th ed., Table 2.1 (R of the coax) and §2.7
// (α = R/2Z0 + G·Z0/2, the low-loss line). Valid for δ ≪ a (current in a
// thin skin) and a smooth, solid conductor; braided outer conductors lose
// more (typically 10–30 %).
double CoaxConductorLoss(double d, double D, double z0, double rs) {
  const double r = rs / (2.0 * kPi) * (2.0 / d + 2.0 / D);
  return r / (2.0 * z0);
}

// The TE11 cut-off: the first root x = kc·a of
//   J1'(x)·Y1'(c·x) − J1'(c·x)·Y1'(x) = 0,  c = b/a,
// fc = x·c0/(2π·a·√εr).
// Source: N. Marcuvitz, Waveguide Handbook, MIT Rad. Lab. Series vol. 10,
// 1951, ch. 2 (coaxial waveguide, H11 mode), solved here exactly instead of
// the usual approximation kc ≈ 2/(a+b) (Pozar, 4th ed., §3.5),
// which is 1–3 % low for 1.5 < b/a < 5 and up to 8 % high for thin inner
// conductors. The root lies within 0.9206…1.029 of 2/(1 + c) for all c > 1
// (0.9206: the circular guide's 1.8412/2 as c → ∞).

// Boost.Math's integer-order Bessel functions: rational approximations,
// several times faster than the general-order ones of the standard library.
// Z1' = Z0 − Z1/z and, from Bessel's equation, Z1'' = −Z1'/z − (1 − 1/z²)·Z1.
struct BesselPrimes {
  double j1, j1p, j1pp, y1, y1p, y1pp;
};

BesselPrimes PrimesAt(double z) {
  using boost::math::cyl_bessel_j;
  using boost::math::cyl_neumann;
  BesselPrimes b;
  b.j1 = cyl_bessel_j(1, z);
  b.y1 = cyl_neumann(1, z);
  b.j1p = cyl_bessel_j(0, z) - b.j1 / z;
  b.y1p = cyl_neumann(0, z) - b.y1 / z;
  const double q = 1.0 - 1.0 / (z * z);
  b.j1pp = -b.j1p / z - q * b.j1;
  b.y1pp = -b.y1p / z - q * b.y1;
  return b;
}

// F(x) = J1'(x)·Y1'(cx) − J1'(cx)·Y1'(x) and dF/dx.
void CrossProduct(double x, double c, double* f, double* df) {
  const BesselPrimes p = PrimesAt(x), q = PrimesAt(c * x);
  *f = p.j1p * q.y1p - q.j1p * p.y1p;
  *df = p.j1pp * q.y1p + c * p.j1p * q.y1pp - c * q.j1pp * p.y1p - q.j1p * p.y1pp;
}

// The starting guess: the root over 2/(1 + c) at c = e^(k/4), k = 0…40
// (computed once with SciPy's Bessel functions), linear in ln c between:
// within 3e-4 of the root, so that two Newton steps reach 1e-12.
double GuessRatio(double c) {
  static const double kRatio[] = {
      1.00000, 1.00253, 1.00930, 1.01799, 1.02537, 1.02851, 1.02592, 1.01815, 1.00701, 0.99454, 0.98228,
      0.97111, 0.96142, 0.95328, 0.94658, 0.94115, 0.93679, 0.93333, 0.93058, 0.92841, 0.92671, 0.92537,
      0.92432, 0.92350, 0.92286, 0.92236, 0.92197, 0.92167, 0.92143, 0.92124, 0.92110, 0.92099, 0.92090,
      0.92083, 0.92078, 0.92074, 0.92071, 0.92068, 0.92066, 0.92065, 0.92063};
  const double u = 4.0 * std::log(c);
  if (u >= 40.0) return kRatio[40];
  const int k = static_cast<int>(u);
  const double w = u - k;
  return kRatio[k] * (1.0 - w) + kRatio[k + 1] * w;
}

// The root x = kc·a; Newton from the tabulated guess, the bracketed
// solver should it stray. Past c = e^10 the guess itself is within 5e-5
// (the circular guide's limit).
double Te11Root(double c) {
  const double approximate = 2.0 / (1.0 + c);
  if (!(c > 1.0 + 1e-6)) return approximate;
  double x = approximate * GuessRatio(c);
  if (4.0 * std::log(c) >= 40.0) return x;
  const double low = 0.915 * approximate, high = 1.035 * approximate;
  try {
    for (int i = 0; i < 6; ++i) {
      double f = 0, df = 0;
      CrossProduct(x, c, &f, &df);
      const double step = f / df;
      x -= step;
      if (!(x > low && x < high)) break;
      if (std::fabs(step) < 1e-10 * x) return x;
    }
    std::uintmax_t iterations = 40;
    auto f = [c](double v) {
      double value = 0, slope = 0;
      CrossProduct(v, c, &value, &slope);
      return value;
    };
    auto r = boost::math::tools::toms748_solve(f, low, high, boost::math::tools::eps_tolerance<double>(40),
                                               iterations);
    return 0.5 * (r.first + r.second);
  } catch (const std::exception&) {
    return approximate * GuessRatio(c);  // Boost refused an argument: the tabulated value
  }
}

double Te11Cutoff(double d, double D, double er) {
  return Te11Root(D / d) * kSpeedOfLight / (kPi * d * std::sqrt(er));
}

class Coax final : public LineModel {
 public:
  std::string Id() const override { return "coax"; }
  std::string Name() const override { return "Coaxial"; }

  std::vector<Parameter> Parameters() const override {
    std::vector<Parameter> p = {
        {"inner", "Inner conductor diameter d", Unit::Length, Need::Required, 2.0e-3, true,
         "outer diameter of the inner conductor"},
        {"outer", "Outer conductor diameter D", Unit::Length, Need::Required, 6.98e-3, true,
         "inner diameter of the outer conductor (the shield)"},
    };
    AppendCommonParameters(&p, 100e6, Need::Required, 2.25);
    return p;
  }

  bool Compute(const Values& in, Solution* s, Failure* failure) const override {
    if (!CheckPositive(in, "inner", "inner diameter", failure) ||
        !CheckPositive(in, "outer", "outer diameter", failure) || !CheckCommonInputs(in, failure)) {
      return false;
    }
    const double d = in.at("inner"), D = in.at("outer");
    if (!(d < D)) {
      *failure = {"inner", "the inner diameter inner must be smaller than the outer diameter outer"};
      return false;
    }
    const double er = in.at("er"), f = in.at("f");
    const ConductorSurface surface = SurfaceAt(in);
    s->z0 = CoaxImpedance(d, D, er);
    s->erEff = er;
    s->skinDepth = surface.skinDepth;
    s->alphaConductor = CoaxConductorLoss(d, D, s->z0, surface.Rs());
    s->alphaDielectric = HomogeneousDielectricLoss(f, er, in.at("tand"));
    s->cutoffHz = Te11Cutoff(d, D, er);
    if (f > s->cutoffHz) {
      Warn(s, "the frequency is above the TE11 cut-off: a higher mode can propagate");
    }
    if (d / 2.0 < 3.0 * surface.skinDepth) {
      Warn(s, "the skin depth is not small against the inner conductor's radius: the conductor loss is too low");
    }
    return true;
  }

  std::vector<Explanation> Explain(const Values& in, const Solution& s, const NumberStyle& style) const override {
    const auto fmt = [&style](double x) { return style.Format(x); };
    const double d = in.at("inner"), D = in.at("outer"), er = in.at("er");
    const std::string exact = "exact for concentric round conductors";
    std::vector<Explanation> e;
    e.push_back({"z0",
                 "Z0 = η0/(2π·√εr)·ln(D/d) = 376.73 Ω/(2π·√" + fmt(er) + ")·ln(" + Mm(D, style) + "/" + Mm(d, style) +
                     ") = " + fmt(s.z0) + " Ω",
                 "exact TEM solution; Pozar, Microwave Engineering, 4th ed., Table 2.1",
                 exact + ", below the TE11 cut-off"});
    e.push_back({"er_eff", "εeff = εr = " + fmt(er), "a TEM line filled with one dielectric",
                 exact});
    e.push_back({"cutoff_hz",
                 "fc(TE11) = x·c0/(π·d·√εr), x the first root of J1'(x)·Y1'(x·D/d) − J1'(x·D/d)·Y1'(x) = 0: x = " +
                     fmt(s.cutoffHz * kPi * d * std::sqrt(er) / kSpeedOfLight) + ", fc = " + fmt(s.cutoffHz / 1e9) +
                     " GHz",
                 "Marcuvitz, Waveguide Handbook (1951), ch. 2, solved exactly; the approximation kc ≈ 2/(a+b) of "
                 "Pozar §3.5 is within 3 % for D/d < 10",
                 exact + "; only the TEM mode propagates below it"});
    e.push_back(SkinDepthExplanation(in, s, style));
    const ConductorSurface surface = SurfaceAt(in);
    e.push_back({"loss_conductor_db_per_m",
                 "αc = Rs/(2π)·(2/d + 2/D)/(2·Z0), Rs = " + fmt(surface.surfaceResistance) + " Ω" +
                     (surface.roughnessFactor > 1 ? "·" + fmt(surface.roughnessFactor) + " (roughness)" : "") +
                     ": αc = " + fmt(s.alphaConductor) + " Np/m = " + fmt(kNeperToDb * s.alphaConductor) + " dB/m",
                 "Pozar, 4th ed., Table 2.1 (R) and §2.7 (α = R/2Z0 + G·Z0/2)",
                 "skin depth ≪ inner radius; smooth solid conductors (a braid loses 10–30 % more)"});
    e.push_back({"loss_dielectric_db_per_m",
                 "αd = π·f·√εr·tan δ/c0 = π·" + fmt(in.at("f")) + " Hz·√" + fmt(er) + "·" + fmt(in.at("tand")) +
                     "/c0 = " + fmt(s.alphaDielectric) + " Np/m = " + fmt(kNeperToDb * s.alphaDielectric) + " dB/m",
                 "Pozar, 4th ed., Table 2.1 (G) and §2.7", "low loss (tan δ ≪ 1)"});
    return e;
  }
};

}  // namespace

const LineModel& CoaxLine() {
  static const Coax model;
  return model;
}

}  // namespace dresk::rf
