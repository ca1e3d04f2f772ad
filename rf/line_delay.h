// A line's delays per length and its static (zero-frequency) solution: what
// a dispersive line needs beside the values at one frequency. Generic over
// the models: both ask the model itself, at other frequencies.
#pragma once

#include "rf/line_model.h"

namespace dresk::rf {

// The frequency the static solution is taken at: low enough that every
// model's dispersion is below rounding there (Kirschning & Jansen's P grows
// as (f·h)^1.58: at 1 Hz and h = 1 m it is below 1e-9 of its value at
// 10 GHz and 1.6 mm), and above zero, which the models refuse.
constexpr double kStaticFrequencyHz = 1.0;

// Delay per length, s/m:
//   phase delay τp = β/ω = 1/vp,
//   group delay τg = dβ/dω = d(f/vp)/df, which for a quasi-TEM line
//   (vp = c0/√εeff(f)) is (√εeff + f·d√εeff/df)/c0.
// The model's own group velocity where it gives one (a waveguide's TE10,
// exact); else dβ/dω by the central difference of f/vp at f·(1 ± 1e-4),
// each side the model's own solution (truncation about 1e-8 relative,
// rounding about 1e-12). Where vp is the same on both sides (a TEM line)
// the group delay is the phase delay exactly. NaN where there is none
// (no velocity, or the model refuses a neighbouring frequency).
struct LineDelays {
  double phase = kNoValue;
  double group = kNoValue;
  // Whether the two differ by more than rounding: a dispersive line.
  bool Dispersive() const;
};
LineDelays DelaysOf(const LineModel& model, const Values& in, const Solution& s);

// The model's solution with every input as given but the frequency set to
// kStaticFrequencyHz: the quasi-static line a field solution computes. False
// with the model's failure where it refuses the inputs; a line without a
// static solution (a waveguide, below its cut-off there) gives NaN values.
bool StaticSolution(const LineModel& model, const Values& in, Solution* out, Failure* failure);

}  // namespace dresk::rf
