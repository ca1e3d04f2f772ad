// A 1,001-point sweep must recompute well within one 16 ms frame, since the
// window repaints in the same frame. Measured on the worked example's cable
// (listed loss points, interpolated at every frequency), with the power
// figures and peaks, and on a line with a complex Zc from R, L, G, C.
#include <benchmark/benchmark.h>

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
