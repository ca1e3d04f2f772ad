// dresk vswr: the VSWR calculator's read-outs and the coupler's error band.
#include "cli/commands.h"
#include "cli/inputs.h"
#include "core/companion_formulas.h"
#include "core/number_text.h"

namespace dresk::cli {

const char* const kVswrUsage =
    "Usage: dresk vswr --forward WATTS --reflected WATTS [--directivity DB] [--json]\n"
    "\n"
    "VSWR, return loss and efficiency from the forward and reflected power, as\n"
    "the VSWR calculator shows them; with --directivity also the band a coupler\n"
    "of that directivity leaves on each reading. Powers below 0.00001 W count\n"
    "as 1E-11 W, as in the calculator.\n"
    "\n"
    "  --forward WATTS    forward power, above 0\n"
    "  --reflected WATTS  reflected power, 0 or more and below the forward power\n"
    "  --directivity DB   the coupler's directivity in dB, above 0\n"
    "  --json             keys vswr, return_loss_db, efficiency_percent,\n"
    "                     reflection; with --directivity also forward_max_w,\n"
    "                     forward_min_w, reflected_max_w, reflected_min_w,\n"
    "                     vswr_max, vswr_min, return_loss_max_db,\n"
    "                     return_loss_min_db\n";

namespace {
const char* const kCommand = "vswr";
}  // namespace

int VswrCommand(const Args& args, std::ostream& out, std::ostream& err) {
  ParsedArgs p;
  if (!SplitOrRefuse(kCommand, args, {{"forward", "reflected", "directivity"}, {"json"}}, 0, &p, err)) {
    return kExitUsage;
  }
  Ext forward = 0, reflected = 0, directivity = 0;
  if (!ReadOption(kCommand, p, "forward", NoSuffixes(), Range::Positive, true, &forward, err) ||
      !ReadOption(kCommand, p, "reflected", NoSuffixes(), Range::NonNegative, true, &reflected, err) ||
      !ReadOption(kCommand, p, "directivity", NoSuffixes(), Range::Positive, false, &directivity, err)) {
    return kExitUsage;
  }
  if (!(reflected < forward)) return Refuse(err, kCommand, "--reflected must be below --forward");
  const bool band = p.Has("directivity");
  try {
    const Ext pf = PowerOrFloor(forward);
    const Ext pr = PowerOrFloor(reflected);
    const VswrReading r = ReadingFromPowers(pf, pr);
    const Ext rho = ReflectionFromPowers(pf, pr);
    CouplerBand b{};
    if (band) b = CouplerErrorBand(pf, pr, directivity);
    if (p.Flag("json")) {
      nlohmann::ordered_json j;
      j["vswr"] = static_cast<double>(r.vswr);
      j["return_loss_db"] = static_cast<double>(r.returnLossDb);
      j["efficiency_percent"] = static_cast<double>(r.efficiencyPercent);
      j["reflection"] = static_cast<double>(rho);
      if (band) {
        j["forward_max_w"] = static_cast<double>(b.forwardMax);
        j["forward_min_w"] = static_cast<double>(b.forwardMin);
        j["reflected_max_w"] = static_cast<double>(b.reflectedMax);
        j["reflected_min_w"] = static_cast<double>(b.reflectedMin);
        j["vswr_max"] = static_cast<double>(b.vswrMax);
        j["vswr_min"] = static_cast<double>(b.vswrMin);
        j["return_loss_max_db"] = static_cast<double>(b.returnLossMaxDb);
        j["return_loss_min_db"] = static_cast<double>(b.returnLossMinDb);
      }
      if (!PrintJson(out, j)) return Refuse(err, kCommand, "a result lies beyond the range of JSON numbers");
      return kExitOk;
    }
    std::vector<Row> rows = {{"VSWR", FixedText(r.vswr, 6, 2)},
                             {"Return loss", FixedText(r.returnLossDb, 6, 1) + " dB"},
                             {"Efficiency", FixedText(r.efficiencyPercent, 6, 1) + "%"}};
    if (band) {
      rows.insert(rows.end(), {{"Forward max", FixedText(b.forwardMax, 6, 1) + " W"},
                               {"Forward min", FixedText(b.forwardMin, 6, 1) + " W"},
                               {"Reflected max", FixedText(b.reflectedMax, 6, 2) + " W"},
                               {"Reflected min", FixedText(b.reflectedMin, 6, 2) + " W"},
                               {"VSWR max", FixedText(b.vswrMax, 6, 2)},
                               {"VSWR min", FixedText(b.vswrMin, 6, 2)},
                               {"Return loss max", FixedText(b.returnLossMaxDb, 6, 1) + " dB"},
                               {"Return loss min", FixedText(b.returnLossMinDb, 6, 1) + " dB"}});
    }
    PrintTable(out, rows);
  } catch (const CalcError& e) {
    return Refuse(err, kCommand, std::string("no result for these inputs: ") + e.what());
  }
  return kExitOk;
}

}  // namespace dresk::cli
