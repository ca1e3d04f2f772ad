#include "cli/line_inputs.h"

#include <cmath>

#include "cli/report.h"

namespace dresk::cli {

// A value in a unit that reads well, in the user's separator.
std::string ShownQuantity(rf::Unit unit, double si) {
  using rf::Unit;
  const double a = std::fabs(si);
  switch (unit) {
    case Unit::Length:
      if (a >= 1) return NumberText(si) + " m";
      if (a >= 1e-3) return NumberText(si * 1e3) + " mm";
      return NumberText(si * 1e6) + " µm";
    case Unit::Frequency:
      if (a >= 1e9) return NumberText(si / 1e9) + " GHz";
      if (a >= 1e6) return NumberText(si / 1e6) + " MHz";
      if (a >= 1e3) return NumberText(si / 1e3) + " kHz";
      return NumberText(si) + " Hz";
    case Unit::Conductivity: return NumberText(si) + " S/m";
    case Unit::Ratio: return NumberText(si);
    case Unit::PerMetre: return NumberText(si) + " /m";
    case Unit::Ohm: return NumberText(si) + " Ω";
    case Unit::Degree: return NumberText(si) + "°";
    case Unit::SecondPerMetre: return NumberText(si * 1e9) + " ns/m";
    case Unit::DecibelPerMetre: return NumberText(si) + " dB/m";
    case Unit::Decibel: return NumberText(si) + " dB";
  }
  return NumberText(si);
}

std::string LineTypeList() {
  std::string list;
  for (const rf::LineModel* m : rf::LineModels()) list += (list.empty() ? "" : ", ") + m->Id();
  return list;
}

std::string FailureText(const rf::Failure& f) {
  return f.parameter.empty() ? f.message : "--" + f.parameter + ": " + f.message;
}

bool ReadLineInputs(const char* command, const Args& args, OptionNames own, bool takesTarget, LineInputs* out,
                    std::ostream& err) {
  if (args.empty() || args.front().rfind("--", 0) == 0) {
    Refuse(err, command, "the line TYPE comes first (" + LineTypeList() + ")");
    return false;
  }
  const rf::LineModel* model = rf::FindLineModel(args.front());
  if (model == nullptr) {
    Refuse(err, command, "unknown line type " + Quoted(args.front()) + " (" + LineTypeList() + ")");
    return false;
  }
  const std::string target = model->Coupled() ? "zdiff" : "z0";
  const std::vector<rf::Parameter> parameters = model->Parameters();
  for (const rf::Parameter& p : parameters) own.options.insert(p.key);
  if (takesTarget) own.options.insert(target);
  ArgumentError error;
  if (!SplitArguments(Args(args.begin() + 1, args.end()), own, &out->parsed, &error)) {
    // A target of the other kind of line, on a command that synthesises.
    if (error.unknown && takesTarget && (error.option == "z0" || error.option == "zdiff")) {
      Refuse(err, command, "--" + error.option + " does not apply: " + model->Id() + " is solved for --" + target);
    } else if (error.unknown) {
      Refuse(err, command, "unknown parameter --" + error.option + " for " + model->Id() + " (dresk " + command + " " +
                               model->Id() + " --help lists its parameters)");
    } else {
      Refuse(err, command, error.message);
    }
    return false;
  }
  if (!out->parsed.positionals.empty()) {
    Refuse(err, command, "unexpected argument " + Quoted(out->parsed.positionals.front()));
    return false;
  }
  out->model = model;
  for (const rf::Parameter& param : parameters) {
    const auto given = out->parsed.options.find(param.key);
    if (given == out->parsed.options.end()) continue;
    const rf::ParsedQuantity q = rf::ParseQuantity(given->second, param.unit);
    if (!q.si) {
      const std::string comma = DecimalCommaProblem(given->second);
      Refuse(err, command, "--" + param.key + ": " + (comma.empty() ? Quoted(given->second) + ": " + q.error : comma));
      return false;
    }
    out->values[param.key] = *q.si;
  }
  // The impedance of most lines hardly depends on the frequency: without
  // --f the model's starting frequency is taken, and said.
  for (const rf::Parameter& param : parameters) {
    if (param.key == "f" && out->values.count("f") == 0) {
      out->values["f"] = param.defaultSi;
      out->assumedFrequency = "no --f given: computed at " + ShownQuantity(rf::Unit::Frequency, param.defaultSi);
    }
  }
  return true;
}

}  // namespace dresk::cli
