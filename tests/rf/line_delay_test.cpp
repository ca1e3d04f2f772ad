// The delays of a line and its static solution, against exact forms: a
// line whose dispersion is written out here, the TE10 waveguide's group
// velocity (Pozar eq. 3.84) reached by the difference instead of the
// model's own value, and the microstrip's static closed form.
#include <gtest/gtest.h>

#include <cmath>

#include "rf/constants.h"
#include "rf/line_delay.h"
#include "rf/line_model.h"
#include "rf/microstrip_static.h"

namespace dresk::rf {
namespace {

Values Completed(const LineModel& model, Values in) {
  Failure failure;
  EXPECT_TRUE(CompleteInputs(model, &in, &failure)) << failure.message;
  return in;
}

Solution Solve(const LineModel& model, const Values& in) {
  Solution s;
  Failure failure;
  EXPECT_TRUE(model.Compute(in, &s, &failure)) << failure.message;
  return s;
}

// A quasi-TEM line with εeff(f) = 3 + (f/10 GHz)², so that
// τg = (√εeff + f·dεeff/df/(2√εeff))/c0 = (εeff + (f/10 GHz)²)/(√εeff·c0).
class SquareLawLine : public LineModel {
 public:
  std::string Id() const override { return "square-law"; }
  std::string Name() const override { return "Square law"; }
  std::vector<Parameter> Parameters() const override {
    return {{"f", "Frequency", Unit::Frequency, Need::Required, 1e9, false, "frequency"}};
  }
  bool Compute(const Values& in, Solution* out, Failure*) const override {
    const double x = in.at("f") / 10e9;
    out->erEff = 3 + x * x;
    return true;
  }
  std::vector<Explanation> Explain(const Values&, const Solution&, const NumberStyle&) const override { return {}; }
};

// The waveguide without its own group velocity: the difference must find it.
class WaveguideByDifference : public LineModel {
 public:
  std::string Id() const override { return "waveguide-difference"; }
  std::string Name() const override { return "Waveguide"; }
  std::vector<Parameter> Parameters() const override { return FindLineModel("waveguide")->Parameters(); }
  bool Compute(const Values& in, Solution* out, Failure* failure) const override {
    if (!FindLineModel("waveguide")->Compute(in, out, failure)) return false;
    out->groupVelocity = kNoValue;
    return true;
  }
  std::vector<Explanation> Explain(const Values&, const Solution&, const NumberStyle&) const override { return {}; }
};

TEST(LineDelays, TheGroupDelayIsTheDerivativeOfThePhase) {
  const SquareLawLine line;
  for (const double f : {1e6, 2e9, 10e9, 40e9}) {
    const Values in = {{"f", f}};
    const LineDelays d = DelaysOf(line, in, Solve(line, in));
    const double x = f / 10e9, er = 3 + x * x;
    EXPECT_NEAR(d.phase, std::sqrt(er) / kSpeedOfLight, 1e-15 * d.phase) << f;
    EXPECT_NEAR(d.group, (er + x * x) / (std::sqrt(er) * kSpeedOfLight), 1e-7 * d.phase) << f;
    EXPECT_TRUE(d.Dispersive()) << f;
  }

  // WR-90 in air: τg = 1/(c0·√(1 − (fc/f)²)), fc = c0/(2a), near and far from cut-off.
  const WaveguideByDifference guide;
  for (const double f : {7e9, 10e9, 18e9}) {
    const Values in = Completed(guide, {{"a", 22.86e-3}, {"b", 10.16e-3}, {"f", f}});
    const double fc = kSpeedOfLight / (2 * 22.86e-3);
    const double exact = 1 / (kSpeedOfLight * std::sqrt(1 - fc * fc / (f * f)));
    EXPECT_NEAR(DelaysOf(guide, in, Solve(guide, in)).group, exact, 1e-6 * exact) << f;
    const LineModel& own = *FindLineModel("waveguide");
    EXPECT_NEAR(DelaysOf(own, in, Solve(own, in)).group, exact, 1e-12 * exact) << f;
  }
}

TEST(LineDelays, ATemLineHasOneDelayAndAMicrostripTwo) {
  const LineModel& coax = *FindLineModel("coax");
  const Values coaxIn = Completed(coax, {{"inner", 1e-3}, {"outer", 3.5e-3}, {"er", 2.25}, {"f", 1e9}});
  const LineDelays c = DelaysOf(coax, coaxIn, Solve(coax, coaxIn));
  EXPECT_EQ(c.group, c.phase);
  EXPECT_DOUBLE_EQ(c.phase, 1.5 / kSpeedOfLight);
  EXPECT_FALSE(c.Dispersive());

  // FR-4 microstrip near 50 Ω at 5 GHz: εeff rises with f, so the group
  // delay exceeds the phase delay (6.19 against 6.34 ns/m).
  const LineModel& strip = *FindLineModel("microstrip");
  const Values in = Completed(strip, {{"w", 3e-3}, {"h", 1.6e-3}, {"t", 35e-6}, {"er", 4.5}, {"f", 5e9}});
  const LineDelays m = DelaysOf(strip, in, Solve(strip, in));
  EXPECT_TRUE(m.Dispersive());
  EXPECT_GT(m.group, m.phase * 1.01);
  EXPECT_LT(m.group, m.phase * 1.05);
}

TEST(StaticSolution, IsTheModelsValueAtZeroFrequency) {
  const LineModel& strip = *FindLineModel("microstrip");
  const Values in = Completed(strip, {{"w", 3e-3}, {"h", 1.6e-3}, {"t", 35e-6}, {"er", 4.5}, {"f", 5e9}});
  Solution s;
  Failure failure;
  ASSERT_TRUE(StaticSolution(strip, in, &s, &failure)) << failure.message;
  const microstrip::StaticLine exact = microstrip::Static(3e-3 / 1.6e-3, 35e-6 / 1.6e-3, 4.5);
  EXPECT_NEAR(s.erEff, exact.erEff, 1e-9 * exact.erEff);
  EXPECT_NEAR(s.z0, exact.z0, 1e-9 * exact.z0);
  // At 5 GHz the same strip's εeff is some per cent higher: not the static value.
  EXPECT_GT(Solve(strip, in).erEff, exact.erEff * 1.02);

  // A waveguide has no static line: no impedance to compare with.
  const LineModel& guide = *FindLineModel("waveguide");
  Solution below;
  ASSERT_TRUE(StaticSolution(guide, Completed(guide, {{"a", 22.86e-3}, {"b", 10.16e-3}, {"f", 10e9}}), &below, &failure));
  EXPECT_FALSE(std::isfinite(below.z0));
}

}  // namespace
}  // namespace dresk::rf
