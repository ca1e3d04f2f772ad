/*
 * Finds, by repeated field solves, the value of one line input that gives a wanted impedance. The
 * miss lambda builds the line at x = e^u, solves it, keeps the closest solution seen and returns
 * ln(Z/wanted). The loop takes secant steps on u, capped at a factor of two until the miss changes
 * sign, then stays inside that bracket.
 */
#include "fieldsolver/refine.h"

#include <algorithm>
#include <cmath>

#include "fieldsolver/builders.h"

namespace dresk::fieldsolver {

bool RefineDimension(const std::string& type, LineInputs inputs, const std::string& key,
                     double wanted, const SolveOptions& options, Refinement* out, SolveFailure* failure,
                     const std::atomic<bool>* cancel, const Progress& progress, double relativeTolerance) {
  const auto fail = [failure](const std::string& message, bool cancelled = false) {
    if (failure) *failure = {message, cancelled};
    return false;
  };
  const auto start = inputs.find(key);
  // !(v > 0) also rejects NaN.
  if (start == inputs.end() || !(start->second > 0) || !std::isfinite(start->second)) {
    return fail("no starting value of " + key);
  }
  if (!(wanted > 0) || !std::isfinite(wanted)) return fail("the wanted impedance must be above zero");
  constexpr int kMaxSolves = 16;
  int solves = 0;
  Refinement best;
  double bestMiss = HUGE_VAL;
  // ln(Z / wanted) at x = e^u.
  const auto miss = [&](double u, double* f) {
    inputs[key] = std::exp(u);
    CrossSection section;
    std::string error;
    if (!BuildLine(type, inputs, &section, &error)) return fail(error);
    FieldSolution solution;
    SolveFailure solveFailure;
    ++solves;
    if (!Solve(section, options, &solution, &solveFailure, cancel)) return fail(solveFailure.message, solveFailure.cancelled);
    // Three solves report 0.5; the fraction stops at 0.95 until success.
    if (progress) progress(std::min(0.95, solves / 6.0));
    // A coupled pair is matched on its differential impedance.
    const double z = solution.coupled ? solution.zDiff : solution.z0;
    if (!(z > 0) || !std::isfinite(z)) return fail("the field solution is not a finite number");
    *f = std::log(z / wanted);
    // Kept by smallest miss, so a loop ending on bracket width still returns the closest value.
    if (std::abs(*f) < bestMiss) {
      bestMiss = std::abs(*f);
      best.value = std::exp(u);
      best.solution = solution;
    }
    return true;
  };

  double u0 = std::log(start->second), f0 = 0;
  if (!miss(u0, &f0)) return false;
  double u1 = u0 + 0.02, f1 = 0;  // a second point 2 % away gives the first slope
  // A start already within tolerance skips the second solve: f1 stays 0 and the loop never runs.
  if (std::abs(f0) > relativeTolerance && !miss(u1, &f1)) return false;
  bool bracketed = f0 * f1 < 0;
  while (bestMiss > relativeTolerance) {
    if (solves >= kMaxSolves) return fail("no dimension found that gives the wanted impedance by field solution");
    if (bracketed && std::abs(u1 - u0) < relativeTolerance) break;
    if (f1 == f0) return fail("the impedance does not change with " + key);
    // Example: u0 = 0, f0 = 0.1, u1 = 0.02, f1 = 0.08 gives u = 0.10.
    double u = u1 - f1 * (u1 - u0) / (f1 - f0);
    if (!bracketed) {
      // Not yet bracketed: the secant's step, but at most a factor of two.
      u = std::clamp(u, u1 - std::log(2.0), u1 + std::log(2.0));
    }
    double f = 0;
    if (!miss(u, &f)) return false;
    if (bracketed) {
      if ((f < 0) == (f1 < 0)) {
        // The new point replaces its own side's end; the other end stays,
        // its value halved (Illinois) so that it does not stay for ever.
        u1 = u, f1 = f;
        f0 /= 2;
      } else {
        // The sign changed, so the old u1 becomes the far end of the new bracket.
        u0 = u1, f0 = f1, u1 = u, f1 = f;
      }
    } else {
      u0 = u1, f0 = f1, u1 = u, f1 = f;
      bracketed = f0 * f1 < 0;
    }
  }
  best.solves = solves;
  if (progress) progress(1.0);
  *out = best;
  return true;
}

}  // namespace dresk::fieldsolver
