// Analysis and synthesis of every registered line with its defaults, and a
// 1,001-point frequency sweep of the first dispersive line present.
#include <string>

#include <benchmark/benchmark.h>

#include "rf/line_model.h"

namespace dresk::rf {
namespace {

Values DefaultsOf(const LineModel& m) {
  Values in;
  for (const Parameter& p : m.Parameters()) {
    if (p.need != Need::Optional) in[p.key] = p.defaultSi;
  }
  in["length"] = 1.0;
  return in;
}

void AnalysisBench(benchmark::State& state, const LineModel* m) {
  const Values in = DefaultsOf(*m);
  for (auto _ : state) {
    Solution s;
    Failure f;
    benchmark::DoNotOptimize(m->Compute(in, &s, &f));
    benchmark::DoNotOptimize(s);
  }
}

// The first solvable dimension, started 1.7 times off its default, solved
// back to the default's impedance.
void SynthesisBench(benchmark::State& state, const LineModel* m) {
  Values in = DefaultsOf(*m);
  Solution s;
  Failure f;
  if (!m->Compute(in, &s, &f)) {
    state.SkipWithError(f.message.c_str());
    return;
  }
  const std::string target = m->SynthesisTarget();
  const double wanted = m->Coupled() ? 2 * s.zOdd : s.z0;
  std::string parameter;
  for (const Parameter& p : m->Parameters()) {
    if (p.solvable && parameter.empty()) {
      parameter = p.key;
      in[p.key] = p.defaultSi * 1.7;
    }
  }
  for (auto _ : state) {
    rf::Synthesis out;
    if (!Synthesise(*m, in, parameter, target, wanted, &out, &f)) state.SkipWithError(f.message.c_str());
    benchmark::DoNotOptimize(out);
  }
  state.SetLabel(parameter);
}

// Analysis and the shown outputs at 1,001 frequencies, 1 MHz to the
// model's default frequency times ten.
void SweepBench(benchmark::State& state, const LineModel* m) {
  Values in = DefaultsOf(*m);
  const double top = in["f"] * 10;
  for (auto _ : state) {
    double sum = 0;
    for (int i = 0; i <= 1000; ++i) {
      in["f"] = 1e6 + (top - 1e6) * i / 1000.0;
      Solution s;
      Failure f;
      if (m->Compute(in, &s, &f)) {
        for (const Output& o : OutputsOf(*m, in, s)) sum += o.value;
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetLabel(m->Id());
}

const LineModel* FirstDispersiveModel() {
  for (const char* id : {"microstrip", "coupled-microstrip", "cpw", "gcpw", "waveguide"}) {
    if (const LineModel* m = FindLineModel(id)) return m;
  }
  return nullptr;
}

}  // namespace
}  // namespace dresk::rf

int main(int argc, char** argv) {
  using namespace dresk::rf;
  for (const LineModel* m : LineModels()) {
    benchmark::RegisterBenchmark(("Analysis/" + m->Id()).c_str(), AnalysisBench, m);
    benchmark::RegisterBenchmark(("Synthesis/" + m->Id()).c_str(), SynthesisBench, m);
  }
  if (const LineModel* m = FirstDispersiveModel()) {
    benchmark::RegisterBenchmark("Sweep1001", SweepBench, m)->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
