#include <benchmark/benchmark.h>

#include <string>

#include "core/number_text.h"

namespace {

using dresk::Ext;

void BM_FixedText_15_0794(benchmark::State& state) {
  Ext value = 15.0794L;
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    std::string text = dresk::FixedText(value, 10, 3);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_FixedText_15_0794);

void BM_FixedText_679_929(benchmark::State& state) {
  Ext value = 679.929L;
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    std::string text = dresk::FixedText(value, 10, 3);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_FixedText_679_929);

void BM_GeneralText_25(benchmark::State& state) {
  Ext value = 25.0L;
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    std::string text = dresk::GeneralText(value);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_GeneralText_25);

void BM_FieldText_24_5(benchmark::State& state) {
  Ext value = 24.5L;
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    std::string text = dresk::FieldText(value, 4);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_FieldText_24_5);

void BM_ReadFieldValue_24_5000(benchmark::State& state) {
  const std::string text = "24.5000";
  for (auto _ : state) {
    Ext value = dresk::ReadFieldValue(text);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_ReadFieldValue_24_5000);

}  // namespace
