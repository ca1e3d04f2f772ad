// Cross-sections of the named lines, from the same inputs (keys, SI units)
// as the line engine's models, so that the command line and the windows can
// hand a model's inputs to the field solver.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fieldsolver/geometry.h"

namespace dresk::fieldsolver {

// A line's inputs by key, SI units: the same type as the line engine's, so
// the faces hand a model's inputs over without copying them.
using LineInputs = std::map<std::string, double, std::less<>>;

struct LineType {
  std::string id;                 // "microstrip": the command-line TYPE
  std::vector<std::string> keys;  // inputs it reads; "t" may be left out (zero), "er" (one)
  std::string help;               // one line
};

// Every line the solver can build, in the order the faces list them.
const std::vector<LineType>& LineTypes();

// Builds the cross-section of line `type` from `inputs` (metres; er a
// ratio). Keys the line does not use are ignored. False with a one-line
// message naming the input for an unknown type, a missing input, a zero or
// negative size or an impossible geometry.
bool BuildLine(const std::string& type, const LineInputs& inputs,
               CrossSection* out, std::string* error);

// How far the open lines' substrates and side grounds reach, in multiples
// of the line's own size. The cut moves Z0 as about 1/extent²: on a CPW
// with s = w (level-4 meshes against the limit of ever wider grounds) side
// grounds of 12·(w + 2s) gave +0.021 %, 16 +0.012 %, 48 +0.0014 %; 16
// keeps it under a sixth of the solver's tolerance while a 1-oz CPW still
// reaches that tolerance within the unknowns cap. The microstrip's
// substrate at 8 and 32 (w + h) differ by 0.0004 %. Checked by a test
// that widens them.
struct OpenExtents {
  double substrate = 8;    // substrate beyond the outer strip edges, in (strips' width + h)
  double sideGround = 16;  // width of each side ground of a CPW, in (w + 2s)
};
bool BuildLine(const std::string& type, const LineInputs& inputs,
               const OpenExtents& extents, CrossSection* out, std::string* error);

}  // namespace dresk::fieldsolver
