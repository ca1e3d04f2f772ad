// dresk solve: the field solution of a line's cross-section, from the same
// words as dresk line, beside the line engine's formula for it, so that the
// user sees how far the closed form is off for this very geometry.
#include <chrono>
#include <cmath>

#include "cli/commands.h"
#include "cli/inputs.h"
#include "cli/line_inputs.h"
#include "cli/report.h"
#include "fieldsolver/builders.h"
#include "fieldsolver/solver.h"

namespace dresk::cli {

const char* const kSolveUsage =
    "Usage: dresk solve TYPE [--PARAM VALUE]... [--json]\n"
    "\n"
    "Characteristic impedance and effective permittivity of a line's\n"
    "cross-section by a 2-D quasi-static field solution (boundary elements,\n"
    "refined until its own error estimate is below 0.08 %), and the line\n"
    "engine's formula for the same line with its difference from the field\n"
    "solution.\n"
    "\n"
    "TYPE and parameters as for dresk line (dresk line TYPE --help lists\n"
    "them): coax, twin, microstrip, stripline, offset-stripline, cpw, gcpw,\n"
    "coupled-microstrip, coupled-stripline. Twisted pair and waveguide have\n"
    "no cross-section the solver builds. Only the geometry and --er enter the\n"
    "field solution; the frequency and the loss parameters only the formula.\n"
    "Cross-sections without a formula of the line engine (no formula keys):\n"
    "  square-coax       --inner (round conductor's diameter) --outer (inside\n"
    "                    width of the square tube) [--er]\n"
    "  square-in-square  --inner (side) --outer (inside width) [--er]\n"
    "  square-twin       --w (side of each bar) --spacing (centre to centre) [--er]\n"
    "  eccentric-coax    --inner --outer (diameters) --offset (of the inner's\n"
    "                    centre from the outer's) [--er]\n"
    "\n"
    "  --json   one object: z0, er_eff (of a coupled pair also z_even, z_odd,\n"
    "           z_diff, z_common, er_eff_even, er_eff_odd), error_estimate\n"
    "           (relative), converged, unknowns, time_s, formula_z0 (of a\n"
    "           coupled pair formula_z_diff), formula_difference (relative:\n"
    "           (formula - solver) / solver), formula_valid, warnings\n";

namespace {
const char* const kCommand = "solve";

bool HasCrossSection(const std::string& id) {
  for (const fieldsolver::LineType& t : fieldsolver::LineTypes()) {
    if (t.id == id) return true;
  }
  return false;
}

std::string Percent(double relative) {
  return (relative > 0 ? "+" : "") + NumberText(100 * relative, 3) + " %";
}

// A cross-section the line engine has no model of: its keys read as lengths
// (er as a ratio), no formula to compare.
bool ReadSectionOnly(const fieldsolver::LineType& type, const Args& args, rf::Values* in, ParsedArgs* parsed,
                     std::ostream& err) {
  OptionNames names{{}, {"json"}};
  for (const std::string& key : type.keys) names.options.insert(key);
  if (!SplitOrRefuse(kCommand, Args(args.begin() + 1, args.end()), names, 0, parsed, err)) return false;
  for (const std::string& key : type.keys) {
    const auto given = parsed->options.find(key);
    if (given == parsed->options.end()) continue;
    const rf::ParsedQuantity q = rf::ParseQuantity(given->second, key == "er" ? rf::Unit::Ratio : rf::Unit::Length);
    if (!q.si) {
      Refuse(err, kCommand, "--" + key + ": " + Quoted(given->second) + ": " + q.error);
      return false;
    }
    (*in)[key] = *q.si;
  }
  return true;
}

int Report(const std::string& type, const rf::LineModel* model, const rf::Values& in, bool json, std::ostream& out,
           std::ostream& err);

const fieldsolver::LineType* SectionOnlyType(const Args& args) {
  if (args.empty() || rf::FindLineModel(args.front()) != nullptr) return nullptr;
  for (const fieldsolver::LineType& t : fieldsolver::LineTypes()) {
    if (t.id == args.front()) return &t;
  }
  return nullptr;
}
}  // namespace

int SolveCommand(const Args& args, std::ostream& out, std::ostream& err) {
  if (const fieldsolver::LineType* type = SectionOnlyType(args)) {
    rf::Values in;
    ParsedArgs parsed;
    if (!ReadSectionOnly(*type, args, &in, &parsed, err)) return kExitUsage;
    return Report(type->id, nullptr, in, parsed.Flag("json"), out, err);
  }
  LineInputs read;
  if (!ReadLineInputs(kCommand, args, OptionNames{{}, {"json"}}, false, &read, err)) return kExitUsage;
  const rf::LineModel& model = *read.model;
  if (!HasCrossSection(model.Id())) {
    return Refuse(err, kCommand, model.Id() + " has no cross-section the field solver builds (it solves coax, twin, "
                                               "microstrip, stripline, offset-stripline, cpw, gcpw, coupled-microstrip, "
                                               "coupled-stripline)");
  }
  rf::Values in = read.values;
  rf::Failure failure;
  if (!rf::CompleteInputs(model, &in, &failure)) return Refuse(err, kCommand, FailureText(failure));
  return Report(model.Id(), &model, in, read.parsed.Flag("json"), out, err);
}

namespace {
// Solves the cross-section of `type` and prints it, with the formula of
// `model` (when there is one) beside it.
int Report(const std::string& type, const rf::LineModel* model, const rf::Values& in, bool json, std::ostream& out,
           std::ostream& err) {
  rf::Failure failure;

  fieldsolver::CrossSection section;
  std::string geometryError;
  if (!fieldsolver::BuildLine(type, in, &section,
                              &geometryError)) {
    return Refuse(err, kCommand, geometryError);
  }
  fieldsolver::FieldSolution field;
  fieldsolver::SolveFailure solveFailure;
  const auto start = std::chrono::steady_clock::now();
  if (!fieldsolver::Solve(section, fieldsolver::SolveOptions{}, &field, &solveFailure)) {
    return Refuse(err, kCommand, solveFailure.message);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  // The formula for the same line; a model that refuses what the solver
  // could build still leaves the field solution to show.
  std::vector<std::string> warnings;
  const bool coupled = field.coupled;
  const std::string formulaKey = coupled ? "z_diff" : "z0";
  const double solverValue = coupled ? field.zDiff : field.z0;
  rf::Solution formula;
  double formulaValue = NAN;
  if (model == nullptr) {
    // no formula of the line engine for this cross-section
  } else if (model->Compute(in, &formula, &failure)) {
    for (const rf::Output& o : rf::OutputsOf(*model, in, formula)) {
      if (o.key == formulaKey) formulaValue = o.value;
    }
    if (!formula.valid) warnings.push_back("the formula is used outside its range of validity");
    for (const std::string& w : formula.warnings) warnings.push_back("formula: " + w);
  } else {
    warnings.push_back("the formula refuses this line: " + FailureText(failure));
  }
  const bool haveFormula = std::isfinite(formulaValue) && solverValue > 0;
  const double difference = haveFormula ? (formulaValue - solverValue) / solverValue : NAN;
  if (!field.converged) {
    warnings.push_back("the solver stopped at " + std::to_string(field.unknowns) +
                       " unknowns before its error estimate reached its tolerance");
  }

  if (json) {
    nlohmann::ordered_json j;
    j["type"] = type;
    j["z0"] = field.z0;
    j["er_eff"] = field.erEff;
    if (coupled) {
      j["z_even"] = field.zEven;
      j["z_odd"] = field.zOdd;
      j["z_diff"] = field.zDiff;
      j["z_common"] = field.zCommon;
      j["er_eff_even"] = field.erEffEven;
      j["er_eff_odd"] = field.erEffOdd;
    }
    j["error_estimate"] = field.errorEstimate;
    j["converged"] = field.converged;
    j["unknowns"] = field.unknowns;
    j["time_s"] = seconds;
    if (haveFormula) {
      j["formula_" + formulaKey] = formulaValue;
      j["formula_difference"] = difference;
      j["formula_valid"] = formula.valid;
    }
    j["warnings"] = warnings;
    if (!PrintJson(out, j)) return Refuse(err, kCommand, "a result lies beyond the range of JSON numbers");
    return kExitOk;
  }
  if (!std::isfinite(field.z0) || !std::isfinite(field.erEff)) {
    return Refuse(err, kCommand, "the field solution is not a finite number");
  }
  std::vector<Row> rows;
  if (coupled) {
    rows.push_back({"Even-mode impedance Zeven", ShownQuantity(rf::Unit::Ohm, field.zEven)});
    rows.push_back({"Odd-mode impedance Zodd", ShownQuantity(rf::Unit::Ohm, field.zOdd)});
    rows.push_back({"Differential impedance Zdiff", ShownQuantity(rf::Unit::Ohm, field.zDiff)});
    rows.push_back({"Common-mode impedance Zcommon", ShownQuantity(rf::Unit::Ohm, field.zCommon)});
    rows.push_back({"Effective permittivity, even mode", NumberText(field.erEffEven)});
    rows.push_back({"Effective permittivity, odd mode", NumberText(field.erEffOdd)});
  } else {
    rows.push_back({"Characteristic impedance Z0", ShownQuantity(rf::Unit::Ohm, field.z0)});
    rows.push_back({"Effective permittivity εeff", NumberText(field.erEff)});
  }
  rows.push_back({"Error estimate", "± " + NumberText(100 * field.errorEstimate, 2) + " %"});
  rows.push_back({"Unknowns", std::to_string(field.unknowns)});
  rows.push_back({"Solving time", seconds >= 1 ? NumberText(seconds, 3) + " s" : NumberText(seconds * 1e3, 3) + " ms"});
  if (haveFormula) {
    rows.push_back({coupled ? "Formula Zdiff" : "Formula Z0", ShownQuantity(rf::Unit::Ohm, formulaValue)});
    rows.push_back({"Formula difference", Percent(difference)});
  }
  PrintTable(out, rows);
  for (const std::string& w : warnings) out << "Warning: " << w << ".\n";
  return kExitOk;
}
}  // namespace

}  // namespace dresk::cli
