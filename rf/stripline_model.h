// What the centred and the offset stripline share as line models: the
// strip's dimensions, their checks, and the medium and loss of a strip
// between two grounds in one dielectric.
#pragma once

#include <functional>
#include <vector>

#include "rf/line_model.h"

namespace dresk::rf {

// The strip's width w, the ground spacing b and the strip's thickness t.
std::vector<Parameter> StriplineDimensions();

// w and b greater than zero, t not negative, and the common inputs.
bool CheckStriplineDimensions(const Values& in, Failure* failure);

// The strip must fit between the grounds: t < b.
bool CheckStripFits(double t, double b, Failure* failure);

// A TEM line in one dielectric: εeff = εr, the skin depth, the dielectric
// loss, and the conductor loss by Wheeler's incremental-inductance rule
// applied to impedance(w, b, t) with the strip's faces and the grounds
// receding by a step small against smallestDimension. s->z0 must be set.
// A strip of zero thickness has no finite conductor loss: it is marked.
using StriplineImpedanceOf = std::function<double(double w, double b, double t)>;
void FillStriplineMediumAndLoss(const Values& in, double smallestDimension, const StriplineImpedanceOf& impedance,
                                Solution* s);

}  // namespace dresk::rf
