// Reading `TYPE [--PARAM VALUE]...` into a line model's inputs: shared by
// the commands that take a line as the line engine describes it (line,
// solve), so that both accept the same words and refuse them alike.
#pragma once

#include <ostream>
#include <string>

#include "cli/arguments.h"
#include "rf/line_model.h"

namespace dresk::cli {

struct LineInputs {
  const rf::LineModel* model = nullptr;
  rf::Values values;              // the parameters given, in SI units
  ParsedArgs parsed;              // every option, the command's own ones included
  std::string assumedFrequency;   // set when --f was missing and the model's starting frequency taken
};

// The line types of the engine, comma-separated.
std::string LineTypeList();

// A value in a unit that reads well, in the user's separator ("6.98 mm").
std::string ShownQuantity(rf::Unit unit, double si);

// Reads the type and the model's parameters; `own` are the command's own
// options beside them; with `takesTarget` also the wanted impedance of the
// type (--z0, or --zdiff on coupled lines). False when refused (the one line
// printed on `err`).
bool ReadLineInputs(const char* command, const Args& args, OptionNames own, bool takesTarget, LineInputs* out,
                    std::ostream& err);

// The failure of a model as one line naming the flag.
std::string FailureText(const rf::Failure& f);

}  // namespace dresk::cli
