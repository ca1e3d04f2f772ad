// dresk geometry: the calculator's line geometries (core/formulas.h).
#include "cli/commands.h"
#include "cli/inputs.h"
#include "core/codes.h"
#include "core/formulas.h"
#include "core/number_text.h"

namespace dresk::cli {

const char* const kGeometryUsage =
    "Usage: dresk geometry TYPE [--DIMENSION MM]... [--solve NAME --z0 OHMS] [--json]\n"
    "\n"
    "The impedance of the calculator's line geometries, or with --solve the\n"
    "dimension that gives --z0, by the line-geometry calculator's formulas\n"
    "(air lines; the strip line with its permittivity).\n"
    "\n"
    "TYPE and its dimensions (mm, or with the suffix mm or in):\n"
    "  coax             --inner d --outer D: round conductor in a round tube,\n"
    "                   Z = 138 log10(D / d)\n"
    "  square-coax      --inner d --outer D (inside width of the square tube),\n"
    "                   Z = 138 log10(1.08 D / d)\n"
    "  parallel         --inner d (wire diameter) --outer D (centre spacing),\n"
    "                   Z = 119.9 arcosh(D / d)\n"
    "  parallel-square  --inner d (side) --outer D (centre spacing),\n"
    "                   Z = 119.9 arcosh(D / (1.18 d))\n"
    "  strip            --h (gap to each ground plane) --w --t --er: a strip\n"
    "                   centred between two planes 2h + t apart,\n"
    "                   Z = 60 / sqrt(er) ln(4 (2h + t) / (0.67 pi (0.8 w + t)))\n"
    "\n"
    "  --solve NAME  the dimension to solve for (inner or outer; h, w or t for\n"
    "                the strip line), from --z0 and the others\n"
    "  --z0 OHMS     the wanted impedance, with --solve\n"
    "  --json        keys z0 and the dimensions in metres (inner_m, outer_m;\n"
    "                h_m, w_m, t_m and er)\n";

namespace {
const char* const kCommand = "geometry";

struct GeometryType {
  const char* name;
  LineType type;
};
constexpr GeometryType kTypes[] = {{"coax", LineType::RoundCoax},
                                   {"square-coax", LineType::SquareCoax},
                                   {"parallel", LineType::ParallelRound},
                                   {"parallel-square", LineType::ParallelSquare},
                                   {"strip", LineType::StripLine}};

const std::vector<Suffix>& MillimetreSuffixes() {
  static const std::vector<Suffix> suffixes = {{"", 1.0L}, {"mm", 1.0L}, {"in", 25.4L}};
  return suffixes;
}

// The window's fields: dimensions with 4 decimals, the impedance with 2
// (round conductors) or 1 (strip line).
std::string Millimetres(Ext v) { return FieldText(v, 4) + " mm"; }

struct Result {
  Ext z = 0;
  struct Dimension {
    const char* key;    // JSON key without its unit
    const char* label;  // table label
    Ext mm;
  };
  std::vector<Dimension> dimensions;
  Ext er = 0;
  bool strip = false;
};

int Print(const Result& r, bool json, std::ostream& out, std::ostream& err) {
  if (json) {
    nlohmann::ordered_json j;
    j["z0"] = static_cast<double>(r.z);
    for (const Result::Dimension& d : r.dimensions) j[std::string(d.key) + "_m"] = static_cast<double>(d.mm / 1000);
    if (r.strip) j["er"] = static_cast<double>(r.er);
    if (!PrintJson(out, j)) return Refuse(err, kCommand, "a result lies beyond the range of JSON numbers");
    return kExitOk;
  }
  std::vector<Row> rows = {{"Impedance", FieldText(r.z, r.strip ? 1 : 2) + " Ω"}};
  for (const Result::Dimension& d : r.dimensions) rows.push_back({d.label, Millimetres(d.mm)});
  if (r.strip) rows.push_back({"Relative permittivity", FieldText(r.er, 1)});
  PrintTable(out, rows);
  return kExitOk;
}

int RoundConductors(LineType type, const ParsedArgs& p, std::ostream& out, std::ostream& err) {
  const std::string solve = p.Has("solve") ? p.options.at("solve") : "z0";
  if (solve != "z0" && solve != "inner" && solve != "outer") {
    return Refuse(err, kCommand, "--solve: " + Quoted(solve) + " is not inner or outer");
  }
  Ext d = 0, D = 0, z = 0;
  if ((solve != "inner" && !ReadOption(kCommand, p, "inner", MillimetreSuffixes(), Range::Positive, true, &d, err)) ||
      (solve != "outer" && !ReadOption(kCommand, p, "outer", MillimetreSuffixes(), Range::Positive, true, &D, err)) ||
      (solve != "z0" && !ReadOption(kCommand, p, "z0", NoSuffixes(), Range::Positive, true, &z, err))) {
    return kExitUsage;
  }
  if (solve == "z0" && p.Has("z0")) return Refuse(err, kCommand, "--z0 is given without --solve");
  if (solve == "inner" && p.Has("inner")) return Refuse(err, kCommand, "--inner is solved for and cannot be given");
  if (solve == "outer" && p.Has("outer")) return Refuse(err, kCommand, "--outer is solved for and cannot be given");
  if (solve == "z0") {
    if (!(D > d)) {
      return Refuse(err, kCommand,
                    IsCoax(type) ? "--outer must be larger than --inner" : "--outer (the centre spacing) must be "
                                                                            "larger than --inner: the conductors "
                                                                            "would overlap");
    }
    z = LineImpedance(type, d, D);
  } else if (solve == "inner") {
    d = InnerForImpedance(type, z, D);
  } else {
    D = OuterForImpedance(type, z, d);
  }
  const bool coax = IsCoax(type);
  return Print({z,
                {{"inner", coax ? "Inner diameter d" : type == LineType::ParallelRound ? "Wire diameter d" : "Side d", d},
                 {"outer", coax ? "Outer diameter D" : "Centre spacing D", D}},
                0,
                false},
               p.Flag("json"), out, err);
}

int Strip(const ParsedArgs& p, std::ostream& out, std::ostream& err) {
  const std::string solve = p.Has("solve") ? p.options.at("solve") : "z0";
  if (solve != "z0" && solve != "h" && solve != "w" && solve != "t") {
    return Refuse(err, kCommand, "--solve: " + Quoted(solve) + " is not h, w or t");
  }
  if (solve == "z0" && p.Has("z0")) return Refuse(err, kCommand, "--z0 is given without --solve");
  if (solve != "z0" && p.Has(solve)) return Refuse(err, kCommand, "--" + solve + " is solved for and cannot be given");
  Ext er = 0, h = 0, w = 0, t = 0, z = 0;
  if (!ReadOption(kCommand, p, "er", NoSuffixes(), Range::Positive, true, &er, err) ||
      (solve != "h" && !ReadOption(kCommand, p, "h", MillimetreSuffixes(), Range::Positive, true, &h, err)) ||
      (solve != "w" && !ReadOption(kCommand, p, "w", MillimetreSuffixes(), Range::Positive, true, &w, err)) ||
      (solve != "t" && !ReadOption(kCommand, p, "t", MillimetreSuffixes(), Range::NonNegative, true, &t, err)) ||
      (solve != "z0" && !ReadOption(kCommand, p, "z0", NoSuffixes(), Range::Positive, true, &z, err))) {
    return kExitUsage;
  }
  if (er < 1) return Refuse(err, kCommand, "--er must be at least 1");
  if (solve == "z0") {
    z = StripImpedance(er, h, w, t).Z;
    if (!(z > 0)) return Refuse(err, kCommand, "no positive impedance: --w is too wide for the gap --h");
  } else if (solve == "h") {
    h = StripSpacingForImpedance(er, z, w, t);
    if (!(h > 0)) return Refuse(err, kCommand, "no gap --h gives " + GeneralText(z) + " Ω with this strip");
  } else if (solve == "w") {
    w = StripWidthForImpedance(er, z, h, t).W;
    if (!(w > 0)) return Refuse(err, kCommand, "no width --w gives " + GeneralText(z) + " Ω with this gap");
  } else {
    t = StripThicknessForImpedance(er, z, h, w).T;
    if (!(t >= 0)) return Refuse(err, kCommand, "no thickness --t gives " + GeneralText(z) + " Ω with this strip");
  }
  return Print({z, {{"h", "Gap to each plane h", h}, {"w", "Strip width w", w}, {"t", "Thickness t", t}}, er, true},
               p.Flag("json"), out, err);
}
}  // namespace

int GeometryCommand(const Args& args, std::ostream& out, std::ostream& err) {
  ParsedArgs p;
  const OptionNames names{{"inner", "outer", "h", "w", "t", "er", "solve", "z0"}, {"json"}};
  if (!SplitOrRefuse(kCommand, args, names, 1, &p, err)) return kExitUsage;
  if (p.positionals.empty()) {
    return Refuse(err, kCommand, "the TYPE is missing (coax, square-coax, parallel, parallel-square or strip)");
  }
  const GeometryType* type = nullptr;
  for (const GeometryType& t : kTypes) {
    if (p.positionals.front() == t.name) type = &t;
  }
  if (type == nullptr) {
    return Refuse(err, kCommand,
                  "unknown TYPE " + Quoted(p.positionals.front()) +
                      " (coax, square-coax, parallel, parallel-square or strip)");
  }
  const bool strip = type->type == LineType::StripLine;
  for (const char* name : strip ? std::vector<const char*>{"inner", "outer"} : std::vector<const char*>{"h", "w", "t", "er"}) {
    if (p.Has(name)) return Refuse(err, kCommand, "--" + std::string(name) + " is not a dimension of " + type->name);
  }
  try {
    return strip ? Strip(p, out, err) : RoundConductors(type->type, p, out, err);
  } catch (const CalcError& e) {
    return Refuse(err, kCommand, std::string("no result for these inputs: ") + e.what());
  }
}

}  // namespace dresk::cli
