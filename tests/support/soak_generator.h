// Inside the soak library only: the generator of random user actions, which
// the runs in soak_runs.cpp draw from.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "tests/support/soak.h"

namespace dresk::soak {

// splitmix64: small, fast and the same everywhere.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
  bool Chance(int percent) { return Below(100) < percent; }
  template <class T>
  const T& Pick(const std::vector<T>& v) { return v[static_cast<std::size_t>(Below(static_cast<int>(v.size())))]; }

 private:
  std::uint64_t state_;
};

// Chooses the next action from what the window offers now; a seed gives the
// same actions every time.
class Generator {
 public:
  explicit Generator(std::uint64_t seed) : rng_(seed) {}

  // An action the user can take now.
  Action Next(Harness& h);

 private:
  ControlId PickWhere(Harness& h, const std::function<bool(ControlId)>& ok);
  bool Propose(Harness& h, Action* a);
  bool Keystroke(Harness& h, Action* a);

  Rng rng_;
  std::vector<ControlId> candidates_;
};

}  // namespace dresk::soak
