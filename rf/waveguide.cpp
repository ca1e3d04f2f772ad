// Rectangular waveguide, TE10 mode: inside dimensions a (broad) × b.
#include <algorithm>
#include <cmath>

#include "rf/constants.h"
#include "rf/model_support.h"
#include "rf/models.h"

namespace dresk::rf {

namespace {

// The TE10 mode (Pozar, Microwave Engineering, 4th ed., §3.3):
//   fc = c0/(2a·√εr), k = 2π·f·√εr/c0, kc = π/a, β = √(k² − kc²),
//   λg = 2π/β, vp = ω/β, vg = (c0/√εr)·β/k,
//   ZTE = k·η/β with η = η0/√εr                          (eq. 3.92),
//   αc = Rs/(a³·b·β·k·η)·(2b·π² + a³·k²)                 (eq. 3.96),
//   αd = k²·tan δ/(2β)                                   (eq. 3.29).
// Exact for the ideal guide (perfectly rectangular, smooth walls) above
// the cut-off; the loss formulas assume Rs ≪ η (always so for metals) and
// lose meaning just above the cut-off, where β → 0.
struct Te10 {
  double k, kc, beta;
};

class Waveguide final : public LineModel {
 public:
  std::string Id() const override { return "waveguide"; }
  std::string Name() const override { return "Rectangular waveguide"; }

  std::vector<Parameter> Parameters() const override {
    std::vector<Parameter> p = {
        {"a", "Broad wall a", Unit::Length, Need::Required, 22.86e-3, true, "inside width (the broad dimension)"},
        {"b", "Narrow wall b", Unit::Length, Need::Required, 10.16e-3, false, "inside height (the narrow dimension)"},
    };
    AppendCommonParameters(&p, 10e9, Need::Defaulted, 1.0);
    return p;
  }

  bool Compute(const Values& in, Solution* s, Failure* failure) const override {
    if (!CheckPositive(in, "a", "broad wall", failure) || !CheckPositive(in, "b", "narrow wall", failure) ||
        !CheckCommonInputs(in, failure)) {
      return false;
    }
    const double a = in.at("a"), b = in.at("b"), er = in.at("er"), f = in.at("f");
    if (!(b <= a)) {
      *failure = {"b", "the narrow wall b must not be larger than the broad wall a (TE10 is the mode along b)"};
      return false;
    }
    const double speed = kSpeedOfLight / std::sqrt(er);
    const double eta = kEta0 / std::sqrt(er);
    s->cutoffHz = speed / (2.0 * a);
    const double k = 2.0 * kPi * f / speed, kc = kPi / a;
    s->skinDepth = SurfaceAt(in).skinDepth;
    if (!(f > s->cutoffHz)) {
      Warn(s, "the frequency is below the TE10 cut-off: no mode propagates");
      s->alphaConductor = s->alphaDielectric = kNoValue;
      return true;
    }
    const double beta = std::sqrt((k - kc) * (k + kc));
    s->phaseVelocity = 2.0 * kPi * f / beta;
    s->groupVelocity = speed * beta / k;
    s->z0 = k * eta / beta;
    s->alphaConductor = SurfaceAt(in).Rs() / (a * a * a * b * beta * k * eta) * (2.0 * b * kPi * kPi + a * a * a * k * k);
    s->alphaDielectric = k * k * in.at("tand") / (2.0 * beta);
    // The next modes: TE20 at c/a and TE01 at c/(2b).
    const double next = std::min(speed / a, speed / (2.0 * b));
    if (f > next) Warn(s, "the frequency is above the next mode's cut-off: the guide is no longer single-mode");
    return true;
  }

  std::vector<Explanation> Explain(const Values& in, const Solution& s, const NumberStyle& style) const override {
    const auto fmt = [&style](double x) { return style.Format(x); };
    const double a = in.at("a"), b = in.at("b"), er = in.at("er"), f = in.at("f");
    const std::string pozar = "Pozar, Microwave Engineering, 4th ed., §3.3";
    const std::string ideal = "exact for the ideal TE10 guide above its cut-off";
    std::vector<Explanation> e;
    e.push_back({"cutoff_hz",
                 "fc = c0/(2a·√εr) = 299792458 m/s/(2·" + Mm(a, style) + "·√" + fmt(er) + ") = " +
                     fmt(s.cutoffHz / 1e9) + " GHz",
                 pozar, ideal});
    if (!std::isfinite(s.z0)) return e;
    const double ratio = s.cutoffHz / f;
    e.push_back({"z0",
                 "ZTE = η/√(1 − (fc/f)²) = " + fmt(kEta0 / std::sqrt(er)) + " Ω/√(1 − " + fmt(ratio) + "²) = " +
                     fmt(s.z0) + " Ω",
                 pozar + ", eq. (3.92) (wave impedance of the TE10 mode)", ideal});
    e.push_back(SkinDepthExplanation(in, s, style));
    e.push_back({"loss_conductor_db_per_m",
                 "αc = Rs/(a³·b·β·k·η)·(2b·π² + a³·k²), Rs = " + fmt(SurfaceAt(in).Rs()) + " Ω, a = " + Mm(a, style) +
                     ", b = " + Mm(b, style) + ": αc = " + fmt(s.alphaConductor) + " Np/m = " +
                     fmt(kNeperToDb * s.alphaConductor) + " dB/m",
                 pozar + ", eq. (3.96)", "smooth walls; grows without bound towards the cut-off"});
    e.push_back({"loss_dielectric_db_per_m",
                 "αd = k²·tan δ/(2β) = " + fmt(s.alphaDielectric) + " Np/m = " + fmt(kNeperToDb * s.alphaDielectric) +
                     " dB/m",
                 pozar + ", eq. (3.29)", "low loss (tan δ ≪ 1)"});
    return e;
  }
};

}  // namespace

const LineModel& WaveguideLine() {
  static const Waveguide model;
  return model;
}

}  // namespace dresk::rf
