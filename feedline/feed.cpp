#include "feedline/feed.h"

#include <algorithm>
#include <cmath>
#include <functional>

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

// ½·Re(v·i*) of the scaled waves.
double Power(Complex v, Complex i) { return 0.5 * (v * std::conj(i)).real(); }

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
  const Complex decay = std::exp(-2.0 * p.gamma * metres);  // e^(−2γl)
  out.gammaIn = out.gammaLoad * decay;
  // An open seen through a lossless line whole half-waves long: Γ_in is 1
  // up to the rounding of β·l, and Zin is infinite.
  const Complex oneMinus = 1.0 - out.gammaIn;
  if (std::abs(oneMinus) > 1e-12 * std::max(1.0, 2 * beta * metres)) out.zIn = p.zc * (1.0 + out.gammaIn) / oneMinus;
  out.swrLoad = SwrOf(std::abs(out.gammaLoad));
  out.swrIn = SwrOf(std::abs(out.gammaIn));
  const double magnitudeIn = std::abs(out.gammaIn);
  if (magnitudeIn > 0) out.returnLossInDb = -20 * std::log10(magnitudeIn) + 0.0;  // never −0
  out.matchedLossDb = rf::kNeperToDb * alpha * metres;
  out.electricalDegrees = beta * metres * 180 / rf::kPi;

  // Powers of the scaled waves: at the input, and at the load without its
  // factor e^(−2αl) (kept apart so that a long lossy line cannot underflow).
  const Complex g = out.gammaLoad;
  const double powerIn = Power(1.0 + out.gammaIn, (1.0 - out.gammaIn) / p.zc);
  const double powerAtLoad = Power(1.0 + g, (1.0 - g) / p.zc);
  const double scale = std::abs(1.0 + out.gammaIn) * std::abs((1.0 - out.gammaIn) / p.zc);
  const bool lineTakesPower = powerIn > 1e-12 * scale;
  if (lineTakesPower && powerAtLoad > 0) {
    const double ratio = powerIn / powerAtLoad;
    if (std::isfinite(ratio)) out.totalLossDb = out.matchedLossDb + 10 * std::log10(ratio);
  }
  if (!powerW || !lineTakesPower) return out;

  const double delivered = std::max(0.0, powerAtLoad * std::exp(-2 * alpha * metres) / powerIn);
  out.powerLoadW = *powerW * std::min(1.0, delivered);
  out.powerLostW = *powerW - *out.powerLoadW;
  const double amplitude = std::sqrt(*powerW / powerIn);  // |forward wave| at the input
  Envelope voltage{alpha, beta, metres, std::abs(g), std::arg(g), +1};
  Envelope current = voltage;
  current.sign = -1;
  out.voltagePeakV = amplitude * std::sqrt(voltage.Highest());
  out.currentPeakA = amplitude * std::sqrt(current.Highest()) / std::abs(p.zc);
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

using Figure = std::function<std::optional<double>(const FeedPoint&)>;

// The extreme of a figure near a sampled angle, by golden-section search.
double Refine(const std::function<double(double)>& f, double lo, double hi, bool highest) {
  const double ratio = 0.6180339887498949;
  double a = lo, b = hi;
  double c = b - ratio * (b - a), d = a + ratio * (b - a);
  double fc = f(c), fd = f(d);
  while (b - a > 1e-3) {
    const bool keepLeft = highest ? fc > fd : fc < fd;
    if (keepLeft) {
      b = d, d = c, fd = fc;
      c = b - ratio * (b - a), fc = f(c);
    } else {
      a = c, c = d, fc = fd;
      d = a + ratio * (b - a), fd = f(d);
    }
  }
  return f(0.5 * (a + b));
}

}  // namespace

PhaseRange EvaluateUnknownPhase(const Line& line, double metres, double swr,
                                double referenceOhms, double hz, std::optional<double> powerW) {
  if (!std::isfinite(swr) || swr < 1 || !std::isfinite(referenceOhms) || referenceOhms <= 0) {
    return {};
  }
  const double magnitude = (swr - 1) / (swr + 1);
  auto at = [&](double degrees) {
    const Load load{std::polar(magnitude, degrees * rf::kPi / 180), referenceOhms};
    return Evaluate(line, metres, load, hz, powerW);
  };
  constexpr int kSamples = 360;
  std::vector<FeedPoint> samples;
  samples.reserve(kSamples);
  for (int i = 0; i < kSamples; ++i) samples.push_back(at(i));

  auto range = [&](const Figure& figure) -> std::optional<Range> {
    int lowAt = 0, highAt = 0;
    for (int i = 0; i < kSamples; ++i) {
      const auto v = figure(samples[static_cast<std::size_t>(i)]);
      if (!v) return std::nullopt;
      if (*v < *figure(samples[static_cast<std::size_t>(lowAt)])) lowAt = i;
      if (*v > *figure(samples[static_cast<std::size_t>(highAt)])) highAt = i;
    }
    // Between samples the figure is finite wherever its neighbours are; a
    // refined probe that finds none keeps the sampled value.
    auto value = [&](double degrees, double fallback) {
      const auto v = figure(at(degrees));
      return v ? *v : fallback;
    };
    const double sampledLow = *figure(samples[static_cast<std::size_t>(lowAt)]);
    const double sampledHigh = *figure(samples[static_cast<std::size_t>(highAt)]);
    Range r;
    r.low = std::min(sampledLow, Refine([&](double x) { return value(x, sampledLow); },
                                        lowAt - 1.0, lowAt + 1.0, false));
    r.high = std::max(sampledHigh, Refine([&](double x) { return value(x, sampledHigh); },
                                          highAt - 1.0, highAt + 1.0, true));
    return r;
  };

  PhaseRange out;
  out.swrLoad = range([](const FeedPoint& p) { return p.swrLoad; });
  out.swrIn = range([](const FeedPoint& p) { return p.swrIn; });
  out.returnLossInDb = range([](const FeedPoint& p) { return p.returnLossInDb; });
  out.totalLossDb = range([](const FeedPoint& p) { return p.totalLossDb; });
  out.resistanceIn = range([](const FeedPoint& p) -> std::optional<double> {
    if (!p.zIn) return std::nullopt;
    return p.zIn->real();
  });
  out.reactanceIn = range([](const FeedPoint& p) -> std::optional<double> {
    if (!p.zIn) return std::nullopt;
    return p.zIn->imag();
  });
  out.impedanceMagnitudeIn = range([](const FeedPoint& p) -> std::optional<double> {
    if (!p.zIn) return std::nullopt;
    return std::abs(*p.zIn);
  });
  if (powerW) {
    out.powerLoadW = range([](const FeedPoint& p) { return p.powerLoadW; });
    out.powerLostW = range([](const FeedPoint& p) { return p.powerLostW; });
    out.voltagePeakV = range([](const FeedPoint& p) { return p.voltagePeakV; });
    out.currentPeakA = range([](const FeedPoint& p) { return p.currentPeakA; });
  }
  return out;
}

}  // namespace dresk::feedline
