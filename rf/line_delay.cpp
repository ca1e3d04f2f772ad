#include "rf/line_delay.h"

#include <cmath>

#include "rf/constants.h"
#include "rf/model_support.h"

namespace dresk::rf {

namespace {

// 1/vp of a solution, s/m: the model's phase velocity, else c0/√εeff.
double PhaseDelay(const Solution& s) {
  if (std::isfinite(s.phaseVelocity) && s.phaseVelocity > 0) return 1.0 / s.phaseVelocity;
  if (std::isfinite(s.erEff) && s.erEff > 0) return std::sqrt(s.erEff) / kSpeedOfLight;
  return kNoValue;
}

constexpr double kStep = 1e-4;  // relative frequency step of the difference

}  // namespace

bool LineDelays::Dispersive() const {
  return std::isfinite(phase) && std::isfinite(group) && std::fabs(group - phase) > 1e-9 * std::fabs(phase);
}

LineDelays DelaysOf(const LineModel& model, const Values& in, const Solution& s) {
  LineDelays d;
  d.phase = PhaseDelay(s);
  if (!std::isfinite(d.phase)) return d;
  if (std::isfinite(s.groupVelocity) && s.groupVelocity > 0) {
    d.group = 1.0 / s.groupVelocity;
    return d;
  }
  const double f = ValueOf(in, "f");
  if (!std::isfinite(f) || !(f > 0)) return d;
  Values low = in, high = in;
  low["f"] = f * (1 - kStep);
  high["f"] = f * (1 + kStep);
  Solution below, above;
  Failure ignored;
  if (!model.Compute(low, &below, &ignored) || !model.Compute(high, &above, &ignored)) return d;
  const double tauLow = PhaseDelay(below), tauHigh = PhaseDelay(above);
  if (!std::isfinite(tauLow) || !std::isfinite(tauHigh)) return d;
  if (tauLow == d.phase && tauHigh == d.phase) {
    d.group = d.phase;  // no dispersion: a TEM line
    return d;
  }
  // β/(2π) = f·τp; τg = d(f·τp)/df.
  const double fLow = low.at("f"), fHigh = high.at("f");
  d.group = (fHigh * tauHigh - fLow * tauLow) / (fHigh - fLow);
  return d;
}

bool StaticSolution(const LineModel& model, const Values& in, Solution* out, Failure* failure) {
  Values quiet = in;
  quiet["f"] = kStaticFrequencyHz;
  return model.Compute(quiet, out, failure);
}

}  // namespace dresk::rf
