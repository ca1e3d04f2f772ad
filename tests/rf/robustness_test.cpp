// Whatever the inputs, a model either refuses them with a message naming a
// parameter or gives only finite numbers; synthesis ends either way.
#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "rf/line_model.h"

namespace dresk::rf {
namespace {

// Values a user may type: tiny, huge, zero, negative, ordinary.
double Wild(std::mt19937& rng, double typical) {
  std::uniform_int_distribution<int> kind(0, 9);
  std::uniform_real_distribution<double> decades(-12, 12);
  switch (kind(rng)) {
    case 0: return 0.0;
    case 1: return -typical;
    case 2: return typical * std::pow(10.0, decades(rng));
    case 3: return 1e300;
    case 4: return 5e-324;
    default: return typical * std::pow(10.0, decades(rng) / 12);
  }
}

TEST(Robustness, NoInputGivesANonFiniteOutputOrACrash) {
  std::mt19937 rng(20261217);
  for (const LineModel* m : LineModels()) {
    for (int trial = 0; trial < 3000; ++trial) {
      Values in;
      for (const Parameter& p : m->Parameters()) {
        const double typical = p.defaultSi != 0 ? p.defaultSi : 1e-6;
        in[p.key] = trial % 2 == 0 ? Wild(rng, typical) : typical * std::pow(10.0, (trial % 7 - 3) * 0.3);
      }
      Failure f;
      Solution s;
      if (!CompleteInputs(*m, &in, &f) || !m->Compute(in, &s, &f)) {
        EXPECT_FALSE(f.message.empty()) << m->Id();
        EXPECT_FALSE(f.parameter.empty()) << m->Id() << ": " << f.message;
        continue;
      }
      for (const Output& o : OutputsOf(*m, in, s)) {
        ASSERT_TRUE(std::isfinite(o.value)) << m->Id() << " " << o.key << " trial " << trial;
      }
      for (const Explanation& e : ExplainOutputs(*m, in, s, NumberStyle{})) {
        ASSERT_EQ(e.formula.find("nan"), std::string::npos) << m->Id() << " " << e.formula;
        ASSERT_EQ(e.formula.find("inf"), std::string::npos) << m->Id() << " " << e.formula;
      }
    }
  }
}

TEST(Robustness, SynthesisEndsForAnyWantedImpedance) {
  for (const LineModel* m : LineModels()) {
    Values in;
    for (const Parameter& p : m->Parameters()) {
      if (p.need != Need::Optional) in[p.key] = p.defaultSi;
    }
    const std::string target = m->SynthesisTarget();
    for (const Parameter& p : m->Parameters()) {
      if (!p.solvable) continue;
      for (double wanted : {1e-6, 0.5, 5.0, 50.0, 300.0, 5000.0, 1e9}) {
        Synthesis out;
        Failure f;
        if (Synthesise(*m, in, p.key, target, wanted, &out, &f)) {
          EXPECT_TRUE(std::isfinite(out.value) && out.value > 0) << m->Id() << " " << p.key << " " << wanted;
        } else {
          EXPECT_EQ(f.parameter, p.key) << m->Id() << ": " << f.message;
          EXPECT_EQ(f.message.find("nan"), std::string::npos) << f.message;
          EXPECT_EQ(f.message.find("inf"), std::string::npos) << f.message;
        }
      }
    }
  }
}

}  // namespace
}  // namespace dresk::rf
