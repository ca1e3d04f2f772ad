// dresk fraction: an inch fraction in decimal inches and millimetres.
#include "cli/commands.h"
#include "cli/inputs.h"
#include "core/companion_formulas.h"
#include "core/number_text.h"

namespace dresk::cli {

const char* const kFractionUsage =
    "Usage: dresk fraction N/D [--json]\n"
    "\n"
    "N/D of an inch in decimal inches and in millimetres (25.4 mm to the inch),\n"
    "as the fraction converter shows them; D is 2, 4, 8, 16, 32 or 64.\n"
    "\n"
    "  --json  keys inches, millimetres\n";

namespace {
const char* const kCommand = "fraction";

// A whole number of at most six digits.
bool ReadWhole(const std::string& text, int* value) {
  if (text.empty() || text.size() > 6) return false;
  int v = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  *value = v;
  return true;
}
}  // namespace

int FractionCommand(const Args& args, std::ostream& out, std::ostream& err) {
  ParsedArgs p;
  if (!SplitOrRefuse(kCommand, args, {{}, {"json"}}, 1, &p, err)) return kExitUsage;
  if (p.positionals.empty()) return Refuse(err, kCommand, "the fraction N/D is missing");
  const std::string& text = p.positionals.front();
  const size_t slash = text.find('/');
  int numerator = 0, denominator = 0;
  if (slash == std::string::npos || !ReadWhole(text.substr(0, slash), &numerator) ||
      !ReadWhole(text.substr(slash + 1), &denominator)) {
    return Refuse(err, kCommand, Quoted(text) + " is not a fraction N/D of whole numbers");
  }
  if (numerator < 1) return Refuse(err, kCommand, "the numerator must be 1 or more");
  if (denominator != 2 && denominator != 4 && denominator != 8 && denominator != 16 && denominator != 32 &&
      denominator != 64) {
    return Refuse(err, kCommand, "the denominator must be 2, 4, 8, 16, 32 or 64");
  }
  const Ext inches = FractionOfInch(numerator, denominator);
  const Ext millimetres = InchesToMillimetres(inches);
  if (p.Flag("json")) {
    nlohmann::ordered_json j;
    j["inches"] = static_cast<double>(inches);
    j["millimetres"] = static_cast<double>(millimetres);
    PrintJson(out, j);
    return kExitOk;
  }
  PrintTable(out, {{"Inches", FixedText(inches, 10, 4) + " \""}, {"Millimetres", FixedText(millimetres, 10, 3) + " mm"}});
  return kExitOk;
}

}  // namespace dresk::cli
