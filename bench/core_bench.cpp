// The calculator's typical events, end to end through the window model.
#include <benchmark/benchmark.h>

#include "core/form.h"
#include "tools/replay/headless_platform.h"

namespace dresk {
namespace {

struct Started {
  HeadlessPlatform platform;
  TForm1 form{platform};
  Started() {
    form.UserShow();
    form.UserActivate();
  }
};

// Typing 75 into the impedance field with the outer diameter required: the
// text alternates so that every iteration is a real change.
void BM_TypeImpedanceOuterRequired(benchmark::State& state) {
  Started s;
  s.form.UserClick(s.form.Panel3);
  s.form.UserFocus(s.form.ImpedanceValue);
  bool flip = false;
  for (auto _ : state) {
    s.form.UserEdit(s.form.ImpedanceValue, flip ? "75" : "7");
    flip = !flip;
  }
  if (!s.platform.boxes.empty()) state.SkipWithError("an error box was shown");
}
BENCHMARK(BM_TypeImpedanceOuterRequired);

void BM_LineTypeStep(benchmark::State& state) {
  Started s;
  for (auto _ : state) s.form.UserSpinUp(s.form.window.Id("SpinButton14"));
  if (!s.platform.boxes.empty()) state.SkipWithError("an error box was shown");
}
BENCHMARK(BM_LineTypeStep);

void BM_ResetDefaults(benchmark::State& state) {
  Started s;
  for (auto _ : state) s.form.Guard([&] { s.form.ResetDefaults(); });
}
BENCHMARK(BM_ResetDefaults);

// The first activation of a new window: every field still shows its design
// text, so nearly every write runs a nested pass.
void BM_StartUp(benchmark::State& state) {
  for (auto _ : state) {
    Started s;
    benchmark::DoNotOptimize(s.form.state.Impedance);
  }
}
BENCHMARK(BM_StartUp);

}  // namespace
}  // namespace dresk
