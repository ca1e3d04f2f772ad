// A line of the line engine (rf/) as a feed line: its analysis at every
// frequency of a sweep, the loss making Zc complex.
#pragma once

#include <optional>
#include <string>

#include "feedline/line.h"
#include "rf/line_model.h"

namespace dresk::feedline {

// `in` holds the model's inputs (SI); its "f" (if any) is replaced by each
// frequency asked for. Single TEM and quasi-TEM lines only: a coupled pair or a
// waveguide (no εeff) is refused, as is a geometry the model refuses (the
// message is the model's). The geometry does not change with frequency, so
// a model that accepts it once accepts it everywhere; should it still fail
// at some frequency, the analysis checked here stands in.
std::optional<Line> LineOfModel(const rf::LineModel& model, rf::Values in, std::string* error);

}  // namespace dresk::feedline
