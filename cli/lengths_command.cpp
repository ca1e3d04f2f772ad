// dresk lengths: the coaxial-length calculator's read-outs.
#include "cli/commands.h"
#include "cli/inputs.h"
#include "core/codes.h"
#include "core/companion_formulas.h"
#include "core/number_text.h"

namespace dresk::cli {

const char* const kLengthsUsage =
    "Usage: dresk lengths --f FREQUENCY --vf FACTOR [--unit UNIT] [--json]\n"
    "\n"
    "Quarter, half, three-quarter and whole wavelength on a cable, as the\n"
    "coaxial-length calculator shows them: lambda = 299.793 / f * VF metres\n"
    "with f in MHz.\n"
    "\n"
    "  --f FREQUENCY  the frequency; Hz, kHz, MHz or GHz (default MHz)\n"
    "  --vf FACTOR    the cable's velocity factor, above 0 and at most 1\n"
    "  --unit UNIT    the table's unit: m (default), cm, mm, ft or in\n"
    "  --json         keys frequency_hz, velocity_factor, quarter_wave_m,\n"
    "                 half_wave_m, three_quarter_wave_m, wavelength_m\n";

namespace {
const char* const kCommand = "lengths";

// The unit's code from its symbol; 0 for none.
int UnitCode(const std::string& symbol) {
  for (int code = Code(LengthUnit::Metres); code <= Code(LengthUnit::Inches); ++code) {
    if (symbol == LengthUnitSymbol(code)) return code;
  }
  return 0;
}
}  // namespace

int LengthsCommand(const Args& args, std::ostream& out, std::ostream& err) {
  ParsedArgs p;
  if (!SplitOrRefuse(kCommand, args, {{"f", "vf", "unit"}, {"json"}}, 0, &p, err)) return kExitUsage;
  Ext mhz = 0, vf = 0;
  if (!ReadOption(kCommand, p, "f", MegahertzSuffixes(), Range::Positive, true, &mhz, err)) return kExitUsage;
  if (!ReadOption(kCommand, p, "vf", NoSuffixes(), Range::Positive, true, &vf, err)) return kExitUsage;
  if (vf > 1) return Refuse(err, kCommand, "--vf must be at most 1 (a wave on a line is never faster than light)");
  int unit = Code(LengthUnit::Metres);
  if (p.Has("unit")) {
    unit = UnitCode(p.options.at("unit"));
    if (unit == 0) return Refuse(err, kCommand, "--unit: " + Quoted(p.options.at("unit")) + " is not m, cm, mm, ft or in");
  }
  try {
    // As the calculator's pass: the wavelength in centimetres, then in the unit.
    const Ext centimetres = LineWavelengthCm(mhz, vf);
    if (p.Flag("json")) {
      const WavelengthParts m = PartsOfWavelength(LengthInUnit(centimetres, PassLengthFactor(Code(LengthUnit::Metres))));
      nlohmann::ordered_json j;
      j["frequency_hz"] = static_cast<double>(mhz * 1e6L);
      j["velocity_factor"] = static_cast<double>(vf);
      j["quarter_wave_m"] = static_cast<double>(m.quarter);
      j["half_wave_m"] = static_cast<double>(m.half);
      j["three_quarter_wave_m"] = static_cast<double>(m.threeQuarters);
      j["wavelength_m"] = static_cast<double>(m.whole);
      if (!PrintJson(out, j)) return Refuse(err, kCommand, "a result lies beyond the range of JSON numbers");
      return kExitOk;
    }
    const WavelengthParts parts = PartsOfWavelength(LengthInUnit(centimetres, PassLengthFactor(unit)));
    const std::string symbol = std::string(" ") + LengthUnitSymbol(unit);
    PrintTable(out, {{"Frequency", FixedText(mhz, 10, 3) + " MHz"},
                     {"Velocity factor", GeneralText(vf)},
                     {"¼ λ", FixedText(parts.quarter, 10, 3) + symbol},
                     {"½ λ", FixedText(parts.half, 10, 3) + symbol},
                     {"¾ λ", FixedText(parts.threeQuarters, 10, 3) + symbol},
                     {"λ", FixedText(parts.whole, 10, 3) + symbol}});
  } catch (const CalcError& e) {
    return Refuse(err, kCommand, std::string("no result for these inputs: ") + e.what());
  }
  return kExitOk;
}

}  // namespace dresk::cli
