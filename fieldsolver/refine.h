// Synthesis by field solution: the dimension of a line that gives a wanted
// impedance by the field solver rather than by a formula. The formula's
// answer is the start; a few solves then find the root.
#pragma once

#include <atomic>
#include <map>
#include <string>

#include "fieldsolver/builders.h"
#include "fieldsolver/solver.h"

namespace dresk::fieldsolver {

struct Refinement {
  double value = 0;       // the dimension found (SI)
  FieldSolution solution;  // the line with that dimension
  int solves = 0;
};

// The input `key` of line `type` (see BuildLine) for which the field
// solution gives `wanted` ohms: Z0, or the differential impedance 2·Zodd of
// a coupled pair. A secant search on ln Z over ln key from inputs[key],
// kept inside a bracket once one is found (Illinois' rule), until ln Z is
// within `relativeTolerance` of ln wanted (or the bracket is that narrow).
// False with a one-line message when the geometry breaks on the way, no
// bracket is found within 16 solves, or `cancel` becomes true.
bool RefineDimension(const std::string& type, LineInputs inputs, const std::string& key,
                     double wanted, const SolveOptions& options, Refinement* out, SolveFailure* failure,
                     const std::atomic<bool>* cancel = nullptr, const Progress& progress = {},
                     double relativeTolerance = 2e-4);

}  // namespace dresk::fieldsolver
