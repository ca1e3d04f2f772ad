#include "feedline/feed.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include <boost/math/tools/minima.hpp>

#include "rf/constants.h"

namespace dresk::feedline {

namespace {

// Scaled so that nothing overflows on a long lossy line: the forward wave is
// taken as 1 at the input, so at a distance d from the load
//   v(d) = e^(γ(d−l)) + Γ·e^(−γ(d+l)),   Zc·i(d) = e^(γ(d−l)) − Γ·e^(−γ(d+l))
// and |v|² = e^(2α(d−l)) + |Γ|²·e^(−2α(d+l)) ± 2|Γ|·e^(−2αl)·cos(2βd − φ)
// (+ for the voltage, − for the current, φ = arg Γ): real functions whose
// peaks Newton's method finds from the lossless peak positions.
struct Envelope {
  double alpha, beta, length, magnitude, phase, sign;

  double Value(double d) const {
    return std::exp(2 * alpha * (d - length)) +
           magnitude * magnitude * std::exp(-2 * alpha * (d + length)) +
           sign * 2 * magnitude * std::exp(-2 * alpha * length) * std::cos(2 * beta * d - phase);
  }

  // The highest value on [0, length]: the envelope of the peaks grows
  // toward the input (e^(αd) + |Γ|e^(−αd) rises for |Γ| <= 1), so the
  // highest peak is one of the last few before the input, or an end.
  double Highest() const {
    double best = std::max(Value(0), Value(length));
    if (beta <= 0 || magnitude == 0) return best;
    const double halfWave = rf::kPi / beta;
    // Peaks of the cosine term: 2βd − φ = 2πk (voltage) or π + 2πk (current).
    const double offset = sign > 0 ? phase : phase + rf::kPi;
    const double kLast = std::floor((2 * beta * length - offset) / (2 * rf::kPi));
    const double c = sign * 2 * magnitude * std::exp(-2 * alpha * length);
    // Counted with an integer: past 2^53 half-waves, --k would leave k as
    // it is and never end.
    for (int back = 0; back < 2; ++back) {
      const double k = kLast - back;
      double d = (offset + 2 * rf::kPi * k) / (2 * beta);
      if (d < -halfWave || d > length + halfWave) continue;
      // The loss shifts a peak by a hair (α ≪ β): one or two steps.
      for (int i = 0; i < 6; ++i) {
        const double a = std::exp(2 * alpha * (d - length));
        const double b = magnitude * magnitude * std::exp(-2 * alpha * (d + length));
        const double s = std::sin(2 * beta * d - phase), co = std::cos(2 * beta * d - phase);
        const double first = 2 * alpha * (a - b) - 2 * beta * c * s;
        const double second = 4 * alpha * alpha * (a + b) - 4 * beta * beta * c * co;
        if (!(second < 0)) break;
        const double step = first / second;
        d -= step;
        // At a peak the value errs by the square of the place: 1e-6 of a
        // half-wave is 1e-11 of the value.
        if (std::abs(step) < 1e-6 * halfWave) break;
      }
      d = std::clamp(d, 0.0, length);
      best = std::max(best, Value(d));
    }
    return best;
  }
};

// The total loss from the matched loss and the ratio of the scaled input
// and load powers. Nothing is lost on a lossless line, and with a real Zc
// the mismatch only adds to the matched loss ((a² − |Γ|²)/(a·(1 − |Γ|²))
// >= a for a >= 1): the power sums' rounding, which would show as
// −1e-15 dB, is held to those bounds. A complex Zc has no such bound.
double TotalLossDb(double matchedDb, double ratio, const Propagation& p) {
  if (p.gamma.real() == 0) return 0;
  const double total = matchedDb + 10 * std::log10(ratio);
  return p.zc.imag() == 0 ? std::max(total, matchedDb) : total;
}

// ½·Re(v·i*) of the scaled waves.
double Power(Complex v, Complex i) { return 0.5 * (v * std::conj(i)).real(); }

// Whether the round-trip phase 2β·l rounds by more than kPhaseResolution
// (true too when it overflows).
bool PhaseLost(double beta, double metres) {
  return !(2 * beta * metres * std::numeric_limits<double>::epsilon() <= kPhaseResolution);
}

// e^(−2γl); on a line too long for its phase only its magnitude e^(−2αl),
// the angle being unknown (and NaN once β·l overflows).
Complex RoundTrip(const Propagation& p, double metres, bool phaseLost) {
  if (phaseLost) return std::exp(-2 * p.gamma.real() * metres);
  return std::exp(-2.0 * p.gamma * metres);
}

// The highest voltage and current on the line for `powerW` into its input,
// Γ = g against Zc at the load and `powerIn` the scaled input power. On a
// line too long for its phase the crests lie closer than its rounding, so
// the highest is the crests' envelope at the input, (1 + |g|·e^(−2αl))²,
// for the voltage and the current alike.
struct Peaks {
  double voltage, current;
};
Peaks PeaksOf(const Propagation& p, double metres, Complex g, double powerIn, double powerW, bool phaseLost) {
  // |forward wave| at the input. Rooted apart where P/p overflows (a power
  // near the largest double), the amplitude itself being far inside the
  // range.
  const double ratio = powerW / powerIn;
  const double amplitude = std::isfinite(ratio) ? std::sqrt(ratio) : std::sqrt(powerW) / std::sqrt(powerIn);
  // A loss beyond the range of numbers (a loss table's steep extrapolation)
  // leaves only the forward wave at the input, where it is highest.
  if (!std::isfinite(p.gamma.real() * metres)) return {amplitude, amplitude / std::abs(p.zc)};
  if (phaseLost) {
    const double crest = 1 + std::abs(g) * std::exp(-2 * p.gamma.real() * metres);
    return {amplitude * crest, amplitude * crest / std::abs(p.zc)};
  }
  Envelope voltage{p.gamma.real(), p.gamma.imag(), metres, std::abs(g), std::arg(g), +1};
  Envelope current = voltage;
  current.sign = -1;
  return {amplitude * std::sqrt(voltage.Highest()), amplitude * std::sqrt(current.Highest()) / std::abs(p.zc)};
}

}  // namespace

FeedPoint Evaluate(const Line& line, double metres, const Load& load, double hz,
                   std::optional<double> powerW) {
  const Propagation p = line.At(hz);
  FeedPoint out;
  out.hz = hz;
  out.zc = p.zc;
  out.zLoad = load.Impedance();
  out.gammaLoad = GammaAgainst(load, p.zc);
  const double alpha = p.gamma.real();
  const double beta = p.gamma.imag();
  const double roundTrip = 2 * beta * metres;
  const bool phaseLost = PhaseLost(beta, metres);
  const Complex decay = RoundTrip(p, metres, phaseLost);  // e^(−2γl)
  out.gammaIn = out.gammaLoad * decay;
  // An open seen through a lossless line whole half-waves long: Γ_in is 1
  // up to the rounding of β·l, and Zin is infinite.
  const Complex oneMinus = 1.0 - out.gammaIn;
  // Too long for the phase: Zin = Zc·(1 + Γ_in)/(1 − Γ_in) only while
  // |Γ_in| is too small for its angle to reach the ninth digit.
  const bool angleMatters = std::abs(out.gammaIn) > 1e-9;
  out.inputPhaseLost = phaseLost && angleMatters;
  if (!std::isfinite(std::abs(out.gammaLoad)) || std::isnan(std::abs(out.gammaLoad))) {
    // A load of exactly −Zc (an active one) is Γ's pole: Γ is infinite all
    // along the line, its angle undefined, and Zc·(1 + Γ)/(1 − Γ) → −Zc
    // everywhere, whatever the length.
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    out.gammaLoad = out.gammaIn = Complex(inf, nan);
    out.inputPhaseLost = false;
    out.zIn = Complex(-p.zc.real() + 0.0, -p.zc.imag() + 0.0);  // never −0
  } else if (!angleMatters || (!phaseLost && std::abs(oneMinus) > 1e-12 * std::max(1.0, roundTrip))) {
    out.zIn = p.zc * (1.0 + out.gammaIn) / oneMinus;
  }
  out.matchedLossDb = rf::kNeperToDb * alpha * metres;
  out.electricalDegrees = beta * metres * 180 / rf::kPi;
  out.activeLoad = load.Active();
  if (out.activeLoad) return out;
  out.swrLoad = SwrOf(std::abs(out.gammaLoad));
  out.swrIn = SwrOf(std::abs(out.gammaIn));
  const double magnitudeIn = std::abs(out.gammaIn);
  if (magnitudeIn > 0) out.returnLossInDb = -20 * std::log10(magnitudeIn) + 0.0;  // never −0
  // With a complex Zc the powers hang on Γ_in's angle (the cross term of
  // Power()): unknown on a line too long for its phase.
  if (out.inputPhaseLost && p.zc.imag() != 0) return out;

  // Powers of the scaled waves: at the input, and at the load without its
  // factor e^(−2αl) (kept apart so that a long lossy line cannot underflow).
  const Complex g = out.gammaLoad;
  const double powerIn = Power(1.0 + out.gammaIn, (1.0 - out.gammaIn) / p.zc);
  const double powerAtLoad = Power(1.0 + g, (1.0 - g) / p.zc);
  const double scale = std::abs(1.0 + out.gammaIn) * std::abs((1.0 - out.gammaIn) / p.zc);
  const bool lineTakesPower = powerIn > 1e-12 * scale;
  if (lineTakesPower && powerAtLoad > 0) {
    const double ratio = powerIn / powerAtLoad;
    if (std::isfinite(ratio)) out.totalLossDb = TotalLossDb(out.matchedLossDb, ratio, p);
  }
  if (!powerW || !lineTakesPower) return out;

  // A lossless line delivers all it takes; the ratio of the two power sums
  // would only add their rounding.
  const double delivered =
      alpha == 0 ? 1.0 : std::max(0.0, powerAtLoad * std::exp(-2 * alpha * metres) / powerIn);
  out.powerLoadW = *powerW * std::min(1.0, delivered);
  out.powerLostW = *powerW - *out.powerLoadW;
  const Peaks peaks = PeaksOf(p, metres, g, powerIn, *powerW, phaseLost);
  out.voltagePeakV = peaks.voltage;
  out.currentPeakA = peaks.current;
  return out;
}

std::vector<double> LinearSweep(double startHz, double stopHz, int points) {
  std::vector<double> out;
  if (points < 1) return out;
  out.reserve(static_cast<std::size_t>(points));
  if (points == 1) {
    out.push_back(startHz);
    return out;
  }
  const double step = (stopHz - startHz) / (points - 1);
  for (int i = 0; i < points; ++i) out.push_back(i + 1 == points ? stopHz : startHz + i * step);
  return out;
}

std::vector<FeedPoint> Sweep(const Line& line, double metres, const Load& load,
                             const std::vector<double>& frequencies,
                             std::optional<double> powerW) {
  std::vector<FeedPoint> out;
  out.reserve(frequencies.size());
  for (double hz : frequencies) out.push_back(Evaluate(line, metres, load, hz, powerW));
  return out;
}

std::vector<FeedPoint> Sweep(const Line& line, double metres, const std::vector<Load>& loads,
                             const std::vector<double>& frequencies,
                             std::optional<double> powerW) {
  std::vector<FeedPoint> out;
  const std::size_t n = std::min(loads.size(), frequencies.size());
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    out.push_back(Evaluate(line, metres, loads[i], frequencies[i], powerW));
  }
  return out;
}

namespace {

// A circle in the complex plane.
struct Circle {
  Complex centre;
  double radius = 0;
};

// The image of a circle |z − z0| = R under the Möbius map
// w = (a·z + b)/(c·z + d), ad − bc ≠ 0. A Möbius map sends circles to
// circles and points symmetric in a circle to points symmetric in its image
// (Needham, Visual Complex Analysis, 1997, ch. 3). The pole −d/c goes to ∞,
// which is symmetric to the image's centre, so the centre is the image of
// the pole's mirror point z0 − R²·c*/q*; the radius is |w − w0| at any
// point of the circle. Worked out:
//   q = c·z0 + d,  k = |q|² − |c|²·R²
//   w0 = ((a·z0 + b)·q* − a·c*·R²)/k,  ρ = R·|ad − bc|/|k|
// Valid while the circle keeps off the pole (k ≠ 0); through it the image
// is a straight line, and the caller decides that case first.
Circle MobiusImage(const Circle& z, Complex a, Complex b, Complex c, Complex d) {
  const Complex q = c * z.centre + d;
  const double r2 = z.radius * z.radius;
  const double k = std::norm(q) - std::norm(c) * r2;
  return {((a * z.centre + b) * std::conj(q) - a * std::conj(c) * r2) / k, z.radius * std::abs(a * d - b * c) / std::abs(k)};
}

// The least and greatest |w| on a circle: the points on the line through
// the origin and the centre.
Range MagnitudeRange(const Circle& c) {
  const double centre = std::abs(c.centre);
  return {std::abs(centre - c.radius), centre + c.radius};
}

std::optional<Range> SwrRange(const Range& magnitude) {
  const auto low = SwrOf(magnitude.low), high = SwrOf(magnitude.high);
  if (!low || !high) return std::nullopt;
  return Range{*low, *high};
}

// a0 + a1·cos φ + a2·sin φ.
struct Sinusoid {
  double a0, a1, a2;
  double At(double phi) const { return a0 + a1 * std::cos(phi) + a2 * std::sin(phi); }
};

// The phases where N(φ)/M(φ) of two sinusoids is stationary. With
// N' = n2·cos − n1·sin and M alike, N'M − NM' = 0 reduces (the cos·sin
// and square terms cancel to n2·m1 − n1·m2) to
//   (m0·n2 − n0·m2)·cos φ + (n0·m1 − m0·n1)·sin φ = n1·m2 − n2·m1,
// P·cos φ + Q·sin φ = K, whose roots are atan2(Q, P) ± acos(K/√(P² + Q²)).
// The quarter points are added as a guard for a ratio that is constant or
// nearly so, where the roots are ill-conditioned.
std::vector<double> StationaryPhases(const Sinusoid& n, const Sinusoid& m) {
  const double p = m.a0 * n.a2 - n.a0 * m.a2;
  const double q = n.a0 * m.a1 - m.a0 * n.a1;
  const double k = n.a1 * m.a2 - n.a2 * m.a1;
  std::vector<double> phases = {0, 0.5 * rf::kPi, rf::kPi, 1.5 * rf::kPi};
  const double h = std::hypot(p, q);
  if (h > 0) {
    const double centre = std::atan2(q, p);
    const double spread = std::acos(std::clamp(k / h, -1.0, 1.0));
    phases.push_back(centre - spread);
    phases.push_back(centre + spread);
  }
  return phases;
}

// The extreme of a function within [lo, hi] by Brent's method (parabolic
// steps where the function is smooth, golden-section steps where it is
// not, such as where the highest crest hands over to another; Brent,
// Algorithms for Minimization without Derivatives, 1973, ch. 5, as
// Boost.Math implements it). Boost's tolerance is relative to the
// abscissa, so the search runs on t in [1, 3], which puts the tolerance at
// about 1e-5 of the bracket wherever the bracket lies.
double Refine(const std::function<double(double)>& f, double lo, double hi, bool highest) {
  constexpr int kBits = 18;
  std::uintmax_t iterations = 100;
  auto at = [&](double t) {
    const double v = f(lo + 0.5 * (t - 1) * (hi - lo));
    return highest ? -v : v;
  };
  const auto found = boost::math::tools::brent_find_minima(at, 1.0, 3.0, kBits, iterations);
  return highest ? -found.second : found.second;
}

}  // namespace

// The load's Γ against the reference runs round the circle |Γ_R| = m. Its
// Γ against Zc (a Möbius map, see GammaAgainst), Γ_in = Γ·e^(−2γl) (a
// scaling) and Zin = Zc·(1 + Γ_in)/(1 − Γ_in) (a Möbius map) each run round
// a circle too, so the extremes of |Γ|, SWR, return loss, R, X and |Z| are
// read off those circles. The power ratio P_in/P_load is a ratio of two
// sinusoids of the phase on the Γ circle (Power() with |g|² and Im g
// linear in cos φ, sin φ), whose extremes StationaryPhases gives in closed
// form. Only the peaks on the line need a search over the phase, on the
// propagation computed once.
PhaseRange EvaluateUnknownPhase(const Line& line, double metres, double swr,
                                double referenceOhms, double hz, std::optional<double> powerW) {
  if (!std::isfinite(swr) || swr < 1 || !std::isfinite(referenceOhms) || referenceOhms <= 0) {
    return {};
  }
  const double magnitude = (swr - 1) / (swr + 1);
  const Propagation p = line.At(hz);
  const Complex zc = p.zc;
  const double alpha = p.gamma.real(), beta = p.gamma.imag();
  const Complex rho = (zc - referenceOhms) / (zc + referenceOhms);
  const bool phaseLost = PhaseLost(beta, metres);
  const Complex decay = RoundTrip(p, metres, phaseLost);  // e^(−2γl)

  // |ρ| < 1 for Re Zc > 0, so the pole 1/ρ lies outside |Γ_R| <= m < 1.
  const Circle atLoad = MobiusImage({0.0, magnitude}, 1.0, -rho, -rho, 1.0);
  const Circle atInput{atLoad.centre * decay, atLoad.radius * std::abs(decay)};
  PhaseRange out;
  out.swrLoad = SwrRange(MagnitudeRange(atLoad));
  const Range in = MagnitudeRange(atInput);
  out.swrIn = SwrRange(in);
  // A circle through the origin holds a perfect match: no return loss bound.
  if (in.low > 1e-12 * in.high) {
    out.returnLossInDb = Range{-20 * std::log10(in.high) + 0.0, -20 * std::log10(in.low) + 0.0};
  }
  // Through Γ_in = 1 the impedance is infinite at some phase (Evaluate's
  // rounding allowance for a long line).
  // A line too long for its phase turns the circle by an unknown angle,
  // which leaves the impedance's range unknown unless the circle is
  // centred (Zc the reference) or shrunk to nothing.
  const double clearance = std::abs(std::abs(1.0 - atInput.centre) - atInput.radius);
  const bool centred = std::abs(atInput.centre) <= 1e-9;
  out.inputPhaseLost = phaseLost && !centred;
  // A centred circle is the same circle at any turn: no rounding allowance.
  if (!out.inputPhaseLost && clearance > 1e-12 * (centred ? 1.0 : std::max(1.0, 2 * beta * metres))) {
    const Circle z = MobiusImage(atInput, zc, zc, -1.0, 1.0);
    out.resistanceIn = Range{z.centre.real() - z.radius, z.centre.real() + z.radius};
    out.reactanceIn = Range{z.centre.imag() - z.radius, z.centre.imag() + z.radius};
    out.impedanceMagnitudeIn = MagnitudeRange(z);
  }

  // With g = c + r·e^(jφ) on the load's Γ circle and Zc = Zr + jZi, the
  // scaled powers of Evaluate are, times 2|Zc|²,
  //   load:  Zr·(1 − |g|²) − 2·Zi·Im g
  //   input: Zr·(1 − |D|²·|g|²) − 2·Zi·Im(D·g),  D = e^(−2γl)
  const Complex c = atLoad.centre;
  const double r = atLoad.radius, zr = zc.real(), zi = zc.imag(), d2 = std::norm(decay);
  const double c2 = std::norm(c) + r * r;
  const Sinusoid load{zr * (1 - c2) - 2 * zi * c.imag(), -2 * zr * r * c.real(), -2 * zr * r * c.imag() - 2 * zi * r};
  const Sinusoid input{zr * (1 - d2 * c2) - 2 * zi * (decay * c).imag(),
                       -2 * zr * d2 * r * c.real() - 2 * zi * r * decay.imag(),
                       -2 * zr * d2 * r * c.imag() - 2 * zi * r * decay.real()};
  std::optional<Range> ratio = Range{std::numeric_limits<double>::max(), 0};
  for (double phi : StationaryPhases(input, load)) {
    const double pin = input.At(phi), pload = load.At(phi);
    // Evaluate's test that the line takes power at all, in the same units.
    const Complex g = c + std::polar(r, phi), gin = g * decay;
    const double scale = 2 * std::abs(zc) * std::abs(1.0 + gin) * std::abs(1.0 - gin);
    if (!(pin > 1e-12 * scale) || !(pload > 0) || !std::isfinite(pin / pload)) {
      ratio.reset();
      break;
    }
    ratio->low = std::min(ratio->low, pin / pload);
    ratio->high = std::max(ratio->high, pin / pload);
  }
  // With a complex Zc the powers turn with the circle (Power()'s cross
  // term): unknown on a line too long for its phase.
  if (out.inputPhaseLost && zc.imag() != 0) return out;
  const double matchedDb = rf::kNeperToDb * alpha * metres;
  if (ratio) out.totalLossDb = Range{TotalLossDb(matchedDb, ratio->low, p), TotalLossDb(matchedDb, ratio->high, p)};
  if (!powerW) return out;
  if (ratio) {
    const double through = std::exp(-2 * alpha * metres);
    auto delivered = [&](double q) { return alpha == 0 ? *powerW : *powerW * std::min(1.0, std::max(0.0, through / q)); };
    out.powerLoadW = Range{delivered(ratio->high), delivered(ratio->low)};
    out.powerLostW = Range{*powerW - out.powerLoadW->high, *powerW - out.powerLoadW->low};
  }

  // The peaks, the highest of the standing wave's crests (Envelope) over
  // the phase φ on the Γ circle: sampled every 5° and each extreme refined
  // within the samples on either side. On that circle they vary gently
  // (the input power is a sinusoid of φ and the crests follow |g| and
  // arg g), where the load's own phase can crowd them into a few degrees;
  // the dense-sampling test holds them to the brute force.
  auto peaksAt = [&](double degrees) -> std::optional<Peaks> {
    const Complex g = c + std::polar(r, degrees * rf::kPi / 180);
    const Complex gin = g * decay;
    const double powerIn = Power(1.0 + gin, (1.0 - gin) / zc);
    const double scale = std::abs(1.0 + gin) * std::abs((1.0 - gin) / zc);
    if (!(powerIn > 1e-12 * scale)) return std::nullopt;
    return PeaksOf(p, metres, g, powerIn, *powerW, phaseLost);
  };
  constexpr int kSamples = 72;
  constexpr double kStep = 360.0 / kSamples;
  std::vector<Peaks> samples;
  samples.reserve(kSamples);
  for (int i = 0; i < kSamples; ++i) {
    const auto s = peaksAt(i * kStep);
    if (!s) return out;
    samples.push_back(*s);
  }
  auto range = [&](double Peaks::*figure) {
    int lowAt = 0, highAt = 0;
    for (int i = 1; i < kSamples; ++i) {
      if (samples[static_cast<std::size_t>(i)].*figure < samples[static_cast<std::size_t>(lowAt)].*figure) lowAt = i;
      if (samples[static_cast<std::size_t>(i)].*figure > samples[static_cast<std::size_t>(highAt)].*figure) highAt = i;
    }
    const double sampledLow = samples[static_cast<std::size_t>(lowAt)].*figure;
    const double sampledHigh = samples[static_cast<std::size_t>(highAt)].*figure;
    // Between samples the line takes power wherever its neighbours do; a
    // probe that finds none keeps the sampled value.
    auto value = [&](double degrees, double fallback) {
      const auto v = peaksAt(degrees);
      return v ? (*v).*figure : fallback;
    };
    auto refine = [&](int at, double fallback, bool highest) {
      return Refine([&](double x) { return value(x, fallback); }, (at - 1) * kStep, (at + 1) * kStep, highest);
    };
    return Range{std::min(sampledLow, refine(lowAt, sampledLow, false)),
                 std::max(sampledHigh, refine(highAt, sampledHigh, true))};
  };
  out.voltagePeakV = range(&Peaks::voltage);
  out.currentPeakA = range(&Peaks::current);
  return out;
}

}  // namespace dresk::feedline
