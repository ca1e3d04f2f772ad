// Time to solve a line to the default tolerance (0.08 %), with the error
// estimate reached, its unknowns and mesh levels as counters.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "fieldsolver/builders.h"
#include "fieldsolver/solver.h"

namespace {

using namespace dresk::fieldsolver;

void SolveLine(benchmark::State& state, const std::string& type, const LineInputs& in) {
  CrossSection section;
  std::string error;
  if (!BuildLine(type, in, &section, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  FieldSolution result;
  SolveFailure failure;
  for (auto _ : state) {
    if (!Solve(section, SolveOptions{}, &result, &failure)) {
      state.SkipWithError(failure.message.c_str());
      return;
    }
    benchmark::DoNotOptimize(result.z0);
  }
  state.counters["error_estimate_pct"] = 100 * result.errorEstimate;
  state.counters["unknowns"] = result.unknowns;
  state.counters["levels"] = result.levels;
  state.counters["converged"] = result.converged;
}

const double mm = 1e-3;

void BM_Coax(benchmark::State& s) { SolveLine(s, "coax", {{"inner", 1 * mm}, {"outer", 3.5 * mm}, {"er", 2.1}}); }
void BM_Microstrip(benchmark::State& s) {
  SolveLine(s, "microstrip", {{"w", 3 * mm}, {"h", 1.6 * mm}, {"t", 35e-6}, {"er", 4.4}});
}
void BM_MicrostripThin(benchmark::State& s) { SolveLine(s, "microstrip", {{"w", 1 * mm}, {"h", 1 * mm}, {"er", 4.4}}); }
void BM_Cpw(benchmark::State& s) { SolveLine(s, "cpw", {{"w", 1 * mm}, {"s", 0.2 * mm}, {"h", 1.6 * mm}, {"er", 4.4}}); }
void BM_Gcpw(benchmark::State& s) { SolveLine(s, "gcpw", {{"w", 1 * mm}, {"s", 0.2 * mm}, {"h", 1.6 * mm}, {"er", 4.4}}); }
void BM_CoupledMicrostrip(benchmark::State& s) {
  SolveLine(s, "coupled-microstrip", {{"w", 1 * mm}, {"s", 0.2 * mm}, {"h", 1 * mm}, {"er", 4.4}});
}
void BM_Stripline(benchmark::State& s) { SolveLine(s, "stripline", {{"w", 1.44 * mm}, {"b", 1 * mm}}); }
// Thick metal (t = h/2), and 1-oz coplanar lines from a narrow to a wide gap.
void BM_MicrostripThick(benchmark::State& s) {
  SolveLine(s, "microstrip", {{"w", 1 * mm}, {"h", 1 * mm}, {"t", 0.5 * mm}, {"er", 4.4}});
}
void BM_Cpw1oz(benchmark::State& s) {
  SolveLine(s, "cpw", {{"w", 1 * mm}, {"s", 0.2 * mm}, {"h", 1.6 * mm}, {"t", 35e-6}, {"er", 4.4}});
}
void BM_Cpw1ozWideGap(benchmark::State& s) {
  SolveLine(s, "cpw", {{"w", 1 * mm}, {"s", 1 * mm}, {"h", 1.6 * mm}, {"t", 35e-6}, {"er", 4.4}});
}
void BM_Gcpw1oz(benchmark::State& s) {
  SolveLine(s, "gcpw", {{"w", 1 * mm}, {"s", 0.2 * mm}, {"h", 1.6 * mm}, {"t", 35e-6}, {"er", 4.4}});
}

BENCHMARK(BM_Coax)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Microstrip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MicrostripThin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cpw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Gcpw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoupledMicrostrip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stripline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MicrostripThick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cpw1oz)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cpw1ozWideGap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Gcpw1oz)->Unit(benchmark::kMillisecond);

}  // namespace
