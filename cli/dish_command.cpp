// dresk dish: the parabolic dish calculator's read-outs.
#include "cli/commands.h"
#include "cli/inputs.h"
#include "core/companion_formulas.h"
#include "core/number_text.h"

namespace dresk::cli {

const char* const kDishUsage =
    "Usage: dresk dish --f FREQUENCY --diameter METRES [--efficiency E] [--fd RATIO]\n"
    "                  [--feed-gain G] [--imperial] [--json]\n"
    "\n"
    "Gain and focal length of a parabolic dish, G = E * (pi * D / lambda)^2 with\n"
    "lambda = 300 / f metres, and the reflection of its vertex back into the\n"
    "feed, rho = lambda * G_feed / (4 pi F), as the dish calculator shows them.\n"
    "\n"
    "  --f FREQUENCY     the frequency; Hz, kHz, MHz or GHz (default MHz)\n"
    "  --diameter METRES the dish's diameter in metres\n"
    "  --efficiency E    aperture efficiency, above 0 and at most 1 (default 0.55)\n"
    "  --fd RATIO        focal length over diameter (default 0.43)\n"
    "  --feed-gain G     the feed's gain as a power ratio (default 9.6)\n"
    "  --imperial        the table's lengths in feet, as the calculator's\n"
    "                    Imperial setting shows them\n"
    "  --json            keys gain_dbi, gain_dbd, focal_length_m,\n"
    "                    vertex_reflection, vertex_vswr, vertex_return_loss_db\n";

namespace {
const char* const kCommand = "dish";
}  // namespace

int DishCommand(const Args& args, std::ostream& out, std::ostream& err) {
  ParsedArgs p;
  if (!SplitOrRefuse(kCommand, args, {{"f", "diameter", "efficiency", "fd", "feed-gain"}, {"imperial", "json"}}, 0,
                     &p, err)) {
    return kExitUsage;
  }
  // The calculator's start-up values.
  Ext mhz = 0, diameter = 0, efficiency = 0.55L, fd = 0.43L, feedGain = 9.6L;
  if (!ReadOption(kCommand, p, "f", MegahertzSuffixes(), Range::Positive, true, &mhz, err) ||
      !ReadOption(kCommand, p, "diameter", {{"", 1.0L}, {"m", 1.0L}}, Range::Positive, true, &diameter, err) ||
      !ReadOption(kCommand, p, "efficiency", NoSuffixes(), Range::Positive, false, &efficiency, err) ||
      !ReadOption(kCommand, p, "fd", NoSuffixes(), Range::Positive, false, &fd, err) ||
      !ReadOption(kCommand, p, "feed-gain", NoSuffixes(), Range::Positive, false, &feedGain, err)) {
    return kExitUsage;
  }
  if (efficiency > 1) return Refuse(err, kCommand, "--efficiency must be at most 1");
  try {
    const Ext dbi = DishGainDbi(diameter, mhz, efficiency);
    const Ext dbd = DbiToDbd(dbi);
    const Ext focal = DishFocalLength(diameter, fd);
    const Ext rho = DishVertexReflection(mhz, feedGain, focal);
    if (!(rho < 1)) {
      return Refuse(err, kCommand,
                    "the vertex would reflect all the power back into the feed (reflection " + GeneralText(rho) +
                        "): raise --fd or lower --feed-gain");
    }
    const Ext vswr = VswrFromReflection(rho);
    const Ext returnLoss = ReturnLossDb(ReflectionFromVswr(vswr));
    if (p.Flag("json")) {
      nlohmann::ordered_json j;
      j["gain_dbi"] = static_cast<double>(dbi);
      j["gain_dbd"] = static_cast<double>(dbd);
      j["focal_length_m"] = static_cast<double>(focal);
      j["vertex_reflection"] = static_cast<double>(rho);
      j["vertex_vswr"] = static_cast<double>(vswr);
      j["vertex_return_loss_db"] = static_cast<double>(returnLoss);
      if (!PrintJson(out, j)) return Refuse(err, kCommand, "a result lies beyond the range of JSON numbers");
      return kExitOk;
    }
    const bool feet = p.Flag("imperial");
    PrintTable(out, {{"Gain", FixedText(dbi, 6, 2) + " dBi"},
                     {"Gain over a dipole", FixedText(dbd, 6, 2) + " dBd"},
                     {"Diameter", feet ? FixedText(MetresToFeet(diameter), 6, 1) + " ft" : FixedText(diameter, 6, 1) + " m"},
                     {"Focal length", feet ? FixedText(MetresToFeet(focal), 6, 1) + " ft" : FixedText(focal, 6, 3) + " m"},
                     {"Vertex reflection", FixedText(rho, 10, 3)},
                     {"VSWR degradation", "1 : " + FixedText(vswr, 10, 2)},
                     {"Return loss", FixedText(returnLoss, 10, 2) + " dB"}});
  } catch (const CalcError& e) {
    return Refuse(err, kCommand, std::string("no result for these inputs: ") + e.what());
  }
  return kExitOk;
}

}  // namespace dresk::cli
