// dresk transition: the quarter-wave transition of an N-port combiner.
#include <cmath>

#include "cli/commands.h"
#include "cli/inputs.h"
#include "core/companion_formulas.h"
#include "core/number_text.h"

namespace dresk::cli {

const char* const kTransitionUsage =
    "Usage: dresk transition --zin OHMS --zout OHMS --ports N [--json]\n"
    "\n"
    "The impedance of the quarter-wave line that matches N equal ports in\n"
    "parallel to the combiner's output, Z = sqrt(Zin / N * Zout), as the\n"
    "transition calculator shows it.\n"
    "\n"
    "  --zin OHMS   the impedance of each port\n"
    "  --zout OHMS  the combiner's output impedance\n"
    "  --ports N    the number of ports, a whole number from 1\n"
    "  --json       key z0 (ohms)\n";

namespace {
const char* const kCommand = "transition";
}  // namespace

int TransitionCommand(const Args& args, std::ostream& out, std::ostream& err) {
  ParsedArgs p;
  if (!SplitOrRefuse(kCommand, args, {{"zin", "zout", "ports"}, {"json"}}, 0, &p, err)) return kExitUsage;
  Ext zin = 0, zout = 0, ports = 0;
  if (!ReadOption(kCommand, p, "zin", NoSuffixes(), Range::Positive, true, &zin, err) ||
      !ReadOption(kCommand, p, "zout", NoSuffixes(), Range::Positive, true, &zout, err) ||
      !ReadOption(kCommand, p, "ports", NoSuffixes(), Range::Positive, true, &ports, err)) {
    return kExitUsage;
  }
  if (ports > 1e9L || ports != std::floor(ports)) {
    return Refuse(err, kCommand, "--ports must be a whole number from 1 to 1000000000");
  }
  try {
    const Ext z = QuarterWaveTransitionZ(zin, static_cast<int>(ports), zout);
    if (p.Flag("json")) {
      nlohmann::ordered_json j;
      j["z0"] = static_cast<double>(z);
      if (!PrintJson(out, j)) return Refuse(err, kCommand, "a result lies beyond the range of JSON numbers");
      return kExitOk;
    }
    PrintTable(out, {{"Z required", FixedText(z, 10, 1) + " Ω"}});
  } catch (const CalcError& e) {
    return Refuse(err, kCommand, std::string("no result for these inputs: ") + e.what());
  }
  return kExitOk;
}

}  // namespace dresk::cli
