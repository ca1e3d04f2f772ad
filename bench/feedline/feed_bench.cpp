// A 1,001-point sweep must recompute well within one 16 ms frame, since the
// window repaints in the same frame. Measured on the worked example's cable
// (listed loss points, interpolated at every frequency), with the power
// figures and peaks, and on a line with a complex Zc from R, L, G, C.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>

#include "feedline/feed.h"
#include "feedline/match.h"
#include "feedline/touchstone.h"

namespace dresk::feedline {
namespace {

Line Rg213() {
  const auto table = LossTable::Make(
      {{10e6, 0.018}, {100e6, 0.068}, {200e6, 0.090}, {400e6, 0.144}, {1000e6, 0.247},
       {1500e6, 0.315}, {2000e6, 0.364}, {3000e6, 0.466}},
      nullptr);
  return *Line::FromFigures(50, 0.66, *table, ImpedanceModel::Nominal, nullptr);
}

void BM_Sweep1001Rg213WithPower(benchmark::State& state) {
  const Line line = Rg213();
  const Load load = *Load::FromImpedance({75, 40}, nullptr);
  const std::vector<double> f = LinearSweep(1e6, 500e6, 1001);
  for (auto _ : state) benchmark::DoNotOptimize(Sweep(line, 30, load, f, 100.0));
}
BENCHMARK(BM_Sweep1001Rg213WithPower)->Unit(benchmark::kMillisecond);

void BM_Sweep1001ComplexZc(benchmark::State& state) {
  const Line line = Line::FromRlgc([](double hz) {
    Rlgc r;
    r.r = 0.05 * std::sqrt(hz / 1e6);  // skin effect
    r.l = 250e-9;
    r.g = 1e-12 * hz;
    r.c = 100e-12;
    return r;
  });
  const Load load = *Load::FromImpedance({20, -60}, nullptr);
  const std::vector<double> f = LinearSweep(1e6, 500e6, 1001);
  for (auto _ : state) benchmark::DoNotOptimize(Sweep(line, 30, load, f, 100.0));
}
BENCHMARK(BM_Sweep1001ComplexZc)->Unit(benchmark::kMillisecond);

// A single point, for the ratio.
void BM_EvaluateOnePoint(benchmark::State& state) {
  const Line line = Rg213();
  const Load load = *Load::FromImpedance({75, 40}, nullptr);
  for (auto _ : state) benchmark::DoNotOptimize(Evaluate(line, 30, load, 145e6, 100.0));
}
BENCHMARK(BM_EvaluateOnePoint)->Unit(benchmark::kMicrosecond);

// An SWR load with its phase unknown, at one frequency with the power
// figures. The reference is the way the ranges were found before: every
// figure sampled at 1° of the phase through Evaluate, each extreme refined
// by golden-section search to 0.001°; it is kept here as the yardstick.
PhaseRange SampledThroughEvaluate(const Line& line, double metres, double swr, double ref, double hz,
                                  std::optional<double> w) {
  const double m = (swr - 1) / (swr + 1);
  auto at = [&](double deg) { return Evaluate(line, metres, Load{std::polar(m, deg * 0.017453292519943295), ref}, hz, w); };
  std::vector<FeedPoint> samples;
  for (int i = 0; i < 360; ++i) samples.push_back(at(i));
  auto refine = [&](const std::function<double(double)>& f, double a, double b, bool highest) {
    const double k = 0.6180339887498949;
    double c = b - k * (b - a), d = a + k * (b - a), fc = f(c), fd = f(d);
    while (b - a > 1e-3) {
      if (highest ? fc > fd : fc < fd) {
        b = d, d = c, fd = fc, c = b - k * (b - a), fc = f(c);
      } else {
        a = c, c = d, fc = fd, d = a + k * (b - a), fd = f(d);
      }
    }
    return f(0.5 * (a + b));
  };
  auto range = [&](const std::function<std::optional<double>(const FeedPoint&)>& figure) -> std::optional<Range> {
    int lo = 0, hi = 0;
    for (int i = 0; i < 360; ++i) {
      if (!figure(samples[i])) return std::nullopt;
      if (*figure(samples[i]) < *figure(samples[lo])) lo = i;
      if (*figure(samples[i]) > *figure(samples[hi])) hi = i;
    }
    auto f = [&](double deg) { return figure(at(deg)).value_or(0); };
    return Range{std::min(*figure(samples[lo]), refine(f, lo - 1.0, lo + 1.0, false)),
                 std::max(*figure(samples[hi]), refine(f, hi - 1.0, hi + 1.0, true))};
  };
  PhaseRange out;
  out.swrLoad = range([](const FeedPoint& p) { return p.swrLoad; });
  out.swrIn = range([](const FeedPoint& p) { return p.swrIn; });
  out.returnLossInDb = range([](const FeedPoint& p) { return p.returnLossInDb; });
  out.totalLossDb = range([](const FeedPoint& p) { return p.totalLossDb; });
  out.resistanceIn = range([](const FeedPoint& p) { return p.zIn ? std::optional<double>(p.zIn->real()) : std::nullopt; });
  out.reactanceIn = range([](const FeedPoint& p) { return p.zIn ? std::optional<double>(p.zIn->imag()) : std::nullopt; });
  out.impedanceMagnitudeIn =
      range([](const FeedPoint& p) { return p.zIn ? std::optional<double>(std::abs(*p.zIn)) : std::nullopt; });
  if (!w) return out;
  out.powerLoadW = range([](const FeedPoint& p) { return p.powerLoadW; });
  out.powerLostW = range([](const FeedPoint& p) { return p.powerLostW; });
  out.voltagePeakV = range([](const FeedPoint& p) { return p.voltagePeakV; });
  out.currentPeakA = range([](const FeedPoint& p) { return p.currentPeakA; });
  return out;
}

// Argument: 1 with the power figures (the peaks need a search over the
// phase), 0 without (every range in closed form).
std::optional<double> PowerArgument(const benchmark::State& state) {
  return state.range(0) ? std::optional<double>(100.0) : std::nullopt;
}

void BM_UnknownPhaseOnePoint(benchmark::State& state) {
  const Line line = Rg213();
  const auto w = PowerArgument(state);
  for (auto _ : state) benchmark::DoNotOptimize(EvaluateUnknownPhase(line, 30, 2.12, 50, 145e6, w));
}
BENCHMARK(BM_UnknownPhaseOnePoint)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_UnknownPhaseOnePointSampledReference(benchmark::State& state) {
  const Line line = Rg213();
  const auto w = PowerArgument(state);
  for (auto _ : state) benchmark::DoNotOptimize(SampledThroughEvaluate(line, 30, 2.12, 50, 145e6, w));
}
BENCHMARK(BM_UnknownPhaseOnePointSampledReference)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Matching at one frequency, with each solution's bands.
void BM_ShuntStubOnLossyLine(benchmark::State& state) {
  const Line line = Rg213();
  const Load load = *Load::FromImpedance({75, 40}, nullptr);
  for (auto _ : state) benchmark::DoNotOptimize(SingleStub(line, load, 145e6, StubKind::ShuntShort));
}
BENCHMARK(BM_ShuntStubOnLossyLine)->Unit(benchmark::kMillisecond);

void BM_LNetwork(benchmark::State& state) {
  const Line line = Rg213();
  const Load load = *Load::FromImpedance({75, 40}, nullptr);
  for (auto _ : state) benchmark::DoNotOptimize(LNetwork(line, load, 145e6));
}
BENCHMARK(BM_LNetwork)->Unit(benchmark::kMillisecond);

void BM_ParseOnePort1001(benchmark::State& state) {
  std::string text = "# MHz S RI R 50\n";
  for (int i = 0; i < 1001; ++i) text += std::to_string(1 + i) + " 0.123456789 -0.987654321\n";
  for (auto _ : state) benchmark::DoNotOptimize(ParseTouchstone(text));
}
BENCHMARK(BM_ParseOnePort1001)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dresk::feedline
