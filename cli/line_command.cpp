// dresk line: any line of the line engine, analysed or solved for one
// dimension. Generic over the engine's registry: a new model brings its own
// flags.
#include <cmath>
#include <sstream>

#include "cli/commands.h"
#include "cli/inputs.h"
#include "cli/line_inputs.h"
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
    "                 vf, wavelength_m, delay_s_per_m (a dispersive line:\n"
    "                 phase_delay_s_per_m and group_delay_s_per_m), skin_depth_m,\n"
    "                 loss_conductor_db_per_m, loss_dielectric_db_per_m,\n"
    "                 loss_db_per_m, cutoff_hz, z_even, z_odd, z_diff, z_common,\n"
    "                 er_eff_even, er_eff_odd, loss_db, electrical_length_deg,\n"
    "                 length_for_angle_m (where they have meaning), the solved\n"
    "                 parameter under its own name, valid, warnings\n";

namespace {
const char* const kCommand = "line";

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
  LineInputs read;
  if (!ReadLineInputs(kCommand, args, OptionNames{{"solve"}, {"json"}}, true, &read, err)) return kExitUsage;
  const rf::LineModel* model = read.model;
  const std::string target = model->Coupled() ? "zdiff" : "z0";
  const std::string targetKey = model->SynthesisTarget();
  const ParsedArgs& p = read.parsed;
  rf::Values in = read.values;
  const std::string& assumedFrequency = read.assumedFrequency;
  const std::vector<rf::Parameter> parameters = model->Parameters();
  OptionNames names{{"solve", target}, {"json"}};
  for (const rf::Parameter& param : parameters) names.options.insert(param.key);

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
    if (!wanted.si) {
      const std::string comma = DecimalCommaProblem(p.options.at(target));
      return Refuse(err, kCommand, "--" + target + ": " +
                                       (comma.empty() ? Quoted(p.options.at(target)) + ": " + wanted.error : comma));
    }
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
  if (solvedParameter != nullptr) rows.push_back({solvedParameter->label, ShownQuantity(solvedParameter->unit, solvedValue)});
  for (const rf::Output& o : outputs) rows.push_back({o.label, ShownQuantity(o.unit, o.value)});
  PrintTable(out, rows);
  if (!solution.valid) out << "Outside the model's range of validity: the results are a rough guide.\n";
  for (const std::string& w : solution.warnings) out << "Warning: " << w << ".\n";
  return kExitOk;
}

}  // namespace dresk::cli
