// dresk line: any line of the line engine, analysed or solved for one
// dimension. Generic over the engine's registry: a new model brings its own
// flags.
#include <cmath>
#include <sstream>

#include "cli/commands.h"
#include "cli/inputs.h"
#include "rf/line_model.h"

namespace dresk::cli {

const char* const kLineUsage =
    "Usage: dresk line TYPE [--PARAM VALUE]... [--solve PARAM --z0 OHMS | --zdiff OHMS] [--json]\n"
    "\n"
    "Impedance, effective permittivity, velocity factor, wavelength, delay,\n"
    "skin depth, loss and cut-off of a line from its geometry and materials;\n"
    "with --solve, the one dimension that gives the wanted impedance.\n"
    "\n"
    "TYPE: coax, twin, microstrip, stripline, offset-stripline, cpw, gcpw,\n"
    "coupled-microstrip, coupled-stripline, twisted-pair, waveguide (those this\n"
    "build has; dresk line TYPE --help lists a type's parameters).\n"
    "\n"
    "Lengths take a unit suffix m, cm, mm, um, mil or in (default mm);\n"
    "frequencies Hz, kHz, MHz or GHz (default MHz).\n"
    "  --f          frequency (without it: the type's starting frequency, said\n"
    "               in the warnings)\n"
    "  --er         relative permittivity of the dielectric\n"
    "  --tand       loss tangent (default 0)\n"
    "  --sigma      conductivity in S/m (default copper, 5.8e7)\n"
    "  --rough      rms surface roughness (default 0)\n"
    "  --length     a length of line: its loss and electrical length\n"
    "  --angle      an electrical length in degrees: the physical length\n"
    "  coax         --inner --outer (diameters)\n"
    "  twin         --diameter --spacing (centre to centre)\n"
    "  microstrip   --w --h --t\n"
    "  stripline    --w --b --t (b: ground to ground); offset-stripline adds\n"
    "               --offset (the strip's centre from the middle)\n"
    "  cpw, gcpw    --w --s --h --t (s: the gap)\n"
    "  coupled-microstrip, coupled-stripline add --s (the gap between the strips)\n"
    "  twisted-pair --diameter --insulation (outer diameter of one insulated\n"
    "               wire) --twists (per metre) --er\n"
    "  waveguide    --a --b\n"
    "\n"
    "  --solve PARAM  solve that dimension for --z0 (--zdiff on coupled lines)\n"
    "  --z0 OHMS      the wanted characteristic impedance\n"
    "  --zdiff OHMS   the wanted differential impedance of a coupled line\n"
    "  --json         one object, SI units (m, Hz, ohm, s/m, dB/m): z0, er_eff,\n"
    "                 vf, wavelength_m, delay_s_per_m, skin_depth_m,\n"
    "                 loss_conductor_db_per_m, loss_dielectric_db_per_m,\n"
    "                 loss_db_per_m, cutoff_hz, z_even, z_odd, z_diff, z_common,\n"
    "                 er_eff_even, er_eff_odd, loss_db, electrical_length_deg,\n"
    "                 length_for_angle_m (where they have meaning), the solved\n"
    "                 parameter under its own name, valid, warnings\n";

namespace {
const char* const kCommand = "line";

std::string TypeList() {
  std::string list;
  for (const rf::LineModel* m : rf::LineModels()) list += (list.empty() ? "" : ", ") + m->Id();
  return list;
}

// The failure of a model as one line naming the flag.
std::string FailureText(const rf::Failure& f) {
  return f.parameter.empty() ? f.message : "--" + f.parameter + ": " + f.message;
}

// A value in a unit that reads well, in the user's separator.
std::string Shown(rf::Unit unit, double si) {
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

// The help of one type: its parameters.
std::string TypeUsage(const rf::LineModel& model) {
  std::string text = "Usage: dresk line " + model.Id() + " [--PARAM VALUE]... [--solve PARAM " +
                     (model.Coupled() ? "--zdiff" : "--z0") + " OHMS] [--json]\n\nParameters of the " +
                     model.Name() + " model (default unit in brackets):\n";
  std::vector<Row> rows;
  for (const rf::Parameter& p : model.Parameters()) {
    std::string unit;
    if (const rf::UnitChoice* u = rf::DefaultUnit(p.unit)) unit = std::string(" [") + u->suffix + "]";
    const char* need = p.need == rf::Need::Required ? "" : p.need == rf::Need::Defaulted ? " (has a default)" : " (optional)";
    rows.push_back({"  --" + p.key + unit, p.help + need + (p.solvable ? "; may be solved for" : "")});
  }
  std::ostringstream table;
  PrintTable(table, rows);
  return text + table.str();
}
}  // namespace

int LineCommand(const Args& args, std::ostream& out, std::ostream& err) {
  if (AsksForHelp(args)) {
    const rf::LineModel* model = args.empty() ? nullptr : rf::FindLineModel(args.front());
    out << (model != nullptr ? TypeUsage(*model) : std::string(kLineUsage));
    return kExitOk;
  }
  if (args.empty() || args.front().rfind("--", 0) == 0) {
    return Refuse(err, kCommand, "the line TYPE comes first (" + TypeList() + ")");
  }
  const rf::LineModel* model = rf::FindLineModel(args.front());
  if (model == nullptr) return Refuse(err, kCommand, "unknown line type " + Quoted(args.front()) + " (" + TypeList() + ")");
  const std::string target = model->Coupled() ? "zdiff" : "z0";
  const std::string targetKey = model->Coupled() ? "z_diff" : "z0";

  OptionNames names{{"solve", target}, {"json"}};
  const std::vector<rf::Parameter> parameters = model->Parameters();
  for (const rf::Parameter& p : parameters) names.options.insert(p.key);
  ParsedArgs p;
  ArgumentError error;
  if (!SplitArguments(Args(args.begin() + 1, args.end()), names, &p, &error)) {
    if (error.unknown && (error.option == "z0" || error.option == "zdiff")) {
      return Refuse(err, kCommand, "--" + error.option + " does not apply: " + model->Id() + " is solved for --" +
                                       target);
    }
    if (error.unknown) {
      return Refuse(err, kCommand, "unknown parameter --" + error.option + " for " + model->Id() +
                                       " (dresk line " + model->Id() + " --help lists its parameters)");
    }
    return Refuse(err, kCommand, error.message);
  }
  if (!p.positionals.empty()) return Refuse(err, kCommand, "unexpected argument " + Quoted(p.positionals.front()));

  rf::Values in;
  for (const rf::Parameter& param : parameters) {
    const auto given = p.options.find(param.key);
    if (given == p.options.end()) continue;
    const rf::ParsedQuantity q = rf::ParseQuantity(given->second, param.unit);
    if (!q.si) return Refuse(err, kCommand, "--" + param.key + ": " + Quoted(given->second) + ": " + q.error);
    in[param.key] = *q.si;
  }

  // The impedance of most lines hardly depends on the frequency: without
  // --f the model's starting frequency is taken, and said.
  std::string assumedFrequency;
  for (const rf::Parameter& param : parameters) {
    if (param.key == "f" && in.count("f") == 0) {
      in["f"] = param.defaultSi;
      assumedFrequency = "no --f given: computed at " + Shown(rf::Unit::Frequency, param.defaultSi);
    }
  }

  const bool solving = p.Has("solve");
  if (solving != p.Has(target)) {
    return Refuse(err, kCommand, solving ? "--solve needs --" + target + " OHMS" : "--" + target + " needs --solve PARAM");
  }
  rf::Failure failure;
  rf::Solution solution;
  std::string solved;
  double solvedValue = 0;
  if (solving) {
    solved = p.options.at("solve");
    const rf::ParsedQuantity wanted = rf::ParseQuantity(p.options.at(target), rf::Unit::Ohm);
    if (!wanted.si) return Refuse(err, kCommand, "--" + target + ": " + Quoted(p.options.at(target)) + ": " + wanted.error);
    if (names.options.count(solved) == 0 || solved == "solve" || solved == target) {
      return Refuse(err, kCommand, "--solve: " + Quoted(solved) + " is no parameter of " + model->Id());
    }
    rf::Synthesis synthesis;
    if (!rf::Synthesise(*model, in, solved, targetKey, *wanted.si, &synthesis, &failure)) {
      return Refuse(err, kCommand, FailureText(failure));
    }
    solution = synthesis.solution;
    solvedValue = synthesis.value;
    in[solved] = solvedValue;
  }
  if (!rf::CompleteInputs(*model, &in, &failure)) return Refuse(err, kCommand, FailureText(failure));
  if (!solving && !model->Compute(in, &solution, &failure)) return Refuse(err, kCommand, FailureText(failure));

  if (!assumedFrequency.empty()) solution.warnings.push_back(assumedFrequency);
  const std::vector<rf::Output> outputs = rf::OutputsOf(*model, in, solution);
  const rf::Parameter* solvedParameter = nullptr;
  for (const rf::Parameter& param : parameters) {
    if (param.key == solved) solvedParameter = &param;
  }
  if (p.Flag("json")) {
    nlohmann::ordered_json j;
    j["type"] = model->Id();
    for (const rf::Output& o : outputs) j[o.key] = o.value;
    if (solvedParameter != nullptr) j[solved] = solvedValue;
    j["valid"] = solution.valid;
    j["warnings"] = solution.warnings;
    if (!PrintJson(out, j)) return Refuse(err, kCommand, "a result lies beyond the range of JSON numbers");
    return kExitOk;
  }
  if (!std::isfinite(solvedValue)) return Refuse(err, kCommand, "the solution is not a finite number");
  std::vector<Row> rows;
  if (solvedParameter != nullptr) rows.push_back({solvedParameter->label, Shown(solvedParameter->unit, solvedValue)});
  for (const rf::Output& o : outputs) rows.push_back({o.label, Shown(o.unit, o.value)});
  PrintTable(out, rows);
  if (!solution.valid) out << "Outside the model's range of validity: the results are a rough guide.\n";
  for (const std::string& w : solution.warnings) out << "Warning: " << w << ".\n";
  return kExitOk;
}

}  // namespace dresk::cli
