// What the line engine's tests share: a model's solution from inputs, the
// defaults filled in, failing the test on a refused input.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "rf/line_model.h"

namespace dresk::rf::rftest {

inline const LineModel& Model(const std::string& id) {
  const LineModel* m = FindLineModel(id);
  if (!m) throw std::runtime_error("no model " + id);
  return *m;
}

// Completes and computes; *failure holds the refusal when false.
inline bool Analyse(const std::string& id, Values in, Solution* s, Failure* failure) {
  const LineModel& m = Model(id);
  return CompleteInputs(m, &in, failure) && m.Compute(in, s, failure);
}

inline Solution Solve(const std::string& id, const Values& in) {
  Solution s;
  Failure f;
  EXPECT_TRUE(Analyse(id, in, &s, &f)) << id << ": " << f.message;
  return s;
}

inline double OutputValue(const std::string& id, Values in, const std::string& key) {
  const LineModel& m = Model(id);
  Failure f;
  Solution s;
  if (!CompleteInputs(m, &in, &f) || !m.Compute(in, &s, &f)) return std::nan("");
  for (const Output& o : OutputsOf(m, in, s)) {
    if (o.key == key) return o.value;
  }
  return std::nan("");
}

}  // namespace dresk::rf::rftest
