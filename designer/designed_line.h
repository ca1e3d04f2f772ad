// The line the Line designer holds: its type and its complete inputs (SI,
// a dimension solved for included), for other windows that take the
// designed line as theirs. The open window hands over its current state;
// when it is closed, its settings section stands in.
#pragma once

#include <map>
#include <string>

#include "rf/line_model.h"

namespace dresk::designer {

struct DesignedLine {
  const rf::LineModel* model = nullptr;
  rf::Values inputs;  // complete, SI; empty with an error
  std::string error;  // set: the designer shows no line now, and why

  bool ok() const { return model != nullptr && error.empty(); }
};

// The line as the designer's settings section keeps it: "Type", and per
// type "<type>.<key>" = "1.6 mm" (C number, then the unit), "<type>.solve"
// and "<type>.wanted". Missing keys take the designer's starting values, as
// the window does when it opens.
DesignedLine DesignedLineOfSettings(const std::map<std::string, std::string>& stored);

// Completes `in` (typed values, SI) as the designer computes them: the
// model's defaults, then the synthesis of `solve` (empty: none) for the
// wanted impedance.
DesignedLine CompleteDesign(const rf::LineModel& model, rf::Values in, const std::string& solve, double wantedOhms);

}  // namespace dresk::designer
