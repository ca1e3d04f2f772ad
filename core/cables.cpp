#include "core/cables.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>
#include <unordered_set>

#include "core/ascii_text.h"
#include "core/number_text.h"

namespace dresk {

const char* const kMyCablesKind = "My cables";

namespace {
const char kUtf8Bom[] = "\xEF\xBB\xBF";


// Blanks around a cable file's names, keys and values.
std::string TrimBlanks(const std::string& s) { return Trim(s, " \t\r"); }

// Numbers in the file always use a full stop, whatever the user's locale.
bool ParseNumber(const std::string& text, double* out) {
  const std::string t = TrimBlanks(text);
  if (t.empty()) return false;
  std::istringstream in(t);
  in.imbue(std::locale::classic());
  double v = 0;
  in >> v;
  if (in.fail() || !in.eof() || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

std::string NumberToText(double v) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out.precision(10);
  out << v;
  return out.str();
}

bool ParseLoss(const std::string& text, std::vector<LossPoint>* points, std::string* problem) {
  std::stringstream list(text);
  std::string item;
  while (std::getline(list, item, ',')) {
    const std::size_t colon = item.find(':');
    LossPoint p;
    if (colon == std::string::npos || !ParseNumber(item.substr(0, colon), &p.mhz) ||
        !ParseNumber(item.substr(colon + 1), &p.dbPer100m)) {
      *problem = "loss point '" + TrimBlanks(item) + "' is not MHz:dB";
      return false;
    }
    if (p.mhz <= 0 || p.dbPer100m <= 0) {
      *problem = "loss point '" + TrimBlanks(item) + "' is not positive";
      return false;
    }
    if (p.mhz > kMaxLossMHz || p.dbPer100m > kMaxLossDbPer100m) {
      *problem = "loss point '" + TrimBlanks(item) + "' is beyond " + NumberToText(kMaxLossMHz) + " MHz or " +
                 NumberToText(kMaxLossDbPer100m) + " dB/100 m";
      return false;
    }
    if (!points->empty() && p.mhz <= points->back().mhz) {
      *problem = "loss frequencies must rise";
      return false;
    }
    if (!points->empty() && p.dbPer100m <= points->back().dbPer100m) {
      *problem = "loss must rise with frequency";
      return false;
    }
    points->push_back(p);
  }
  if (points->size() == 1) {
    *problem = "loss needs two points or none";
    return false;
  }
  return true;
}

// One section being read.
// A figure with its unit written after it ("10.3 mm"); the unit may be left
// out, but no other unit is taken.
bool ParseWithUnit(const std::string& text, const std::string& unit, double* out) {
  std::string number = TrimBlanks(text);
  if (number.size() > unit.size() && number.compare(number.size() - unit.size(), unit.size(), unit) == 0) {
    number = TrimBlanks(number.substr(0, number.size() - unit.size()));
  }
  return ParseNumber(number, out);
}

struct Pending {
  Cable cable;
  int line = 0;
  bool haveImpedance = false, haveVelocity = false;
  std::string problem;  // the first fault found, with its line
};

void Finish(Pending* p, CableFileResult* result, std::unordered_set<std::string>* names) {
  if (p->line == 0) return;
  std::string problem = p->problem;
  if (problem.empty()) {
    if (!p->haveImpedance) problem = "line " + std::to_string(p->line) + ": no impedance";
    else if (!p->haveVelocity) problem = "line " + std::to_string(p->line) + ": no velocity";
    else if (p->cable.kind.empty()) problem = "line " + std::to_string(p->line) + ": no kind";
    else if (p->cable.source.empty()) problem = "line " + std::to_string(p->line) + ": no source";
    else if (names->count(p->cable.name) != 0)
      problem = "line " + std::to_string(p->line) + ": '" + p->cable.name + "' is listed twice";
  }
  if (problem.empty()) {
    names->insert(p->cable.name);
    result->cables.push_back(p->cable);
  } else {
    result->errors.push_back(problem);
  }
  *p = Pending();
}

}  // namespace

CableFileResult ParseCables(const std::string& text) {
  CableFileResult result;
  std::unordered_set<std::string> names;
  Pending p;
  // A UTF-8 byte-order mark before the first line is read through.
  std::istringstream in(text.compare(0, 3, kUtf8Bom) == 0 ? text.substr(3) : text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    const std::string line = TrimBlanks(raw);
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    const auto fault = [&](const std::string& what) {
      if (p.problem.empty()) p.problem = "line " + std::to_string(number) + ": " + what;
    };
    if (line.find('\0') != std::string::npos && line.front() != '[') {
      if (p.line == 0) result.errors.push_back("line " + std::to_string(number) + ": a NUL byte");
      else fault("a NUL byte");
      continue;
    }
    if (line.front() == '[') {
      Finish(&p, &result, &names);
      if (line.back() != ']' || TrimBlanks(line.substr(1, line.size() - 2)).empty()) {
        result.errors.push_back("line " + std::to_string(number) + ": a section needs a name in [ ]");
        continue;
      }
      p.cable.name = TrimBlanks(line.substr(1, line.size() - 2));
      p.line = number;
      if (!UsableCableName(p.cable.name)) fault("the name holds a control character, [ or ]");
      continue;
    }
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) {
      if (p.line == 0) result.errors.push_back("line " + std::to_string(number) + ": not key = value");
      else fault("not key = value");
      continue;
    }
    if (p.line == 0) {
      result.errors.push_back("line " + std::to_string(number) + ": a key before the first cable");
      continue;
    }
    const std::string key = TrimBlanks(line.substr(0, eq));
    const std::string value = TrimBlanks(line.substr(eq + 1));
    if (key == "kind") {
      p.cable.kind = value;
    } else if (key == "impedance") {
      if (!ParseNumber(value, &p.cable.impedance) || !(p.cable.impedance > 0 && p.cable.impedance <= kMaxImpedanceOhms)) {
        fault("impedance must lie in (0, " + NumberToText(kMaxImpedanceOhms) + "] ohms");
      }
      p.haveImpedance = true;
    } else if (key == "velocity") {
      if (!ParseNumber(value, &p.cable.velocity) ||
          !(p.cable.velocity > kMinVelocityFactor && p.cable.velocity <= 1)) {
        fault("velocity must lie in (" + NumberToText(kMinVelocityFactor) + ", 1]");
      }
      p.haveVelocity = true;
    } else if (key == "loss") {
      std::string problem;
      if (!ParseLoss(value, &p.cable.loss, &problem)) fault(problem);
    } else if (key == "diameter") {
      if (!ParseWithUnit(value, "mm", &p.cable.diameterMm) ||
          !(p.cable.diameterMm > 0 && p.cable.diameterMm <= kMaxDiameterMm)) {
        fault("diameter must be a number of mm in (0, " + NumberToText(kMaxDiameterMm) + "]");
      }
    } else if (key == "max_frequency") {
      if (!ParseWithUnit(value, "MHz", &p.cable.maxFrequencyMHz) ||
          !(p.cable.maxFrequencyMHz > 0 && p.cable.maxFrequencyMHz <= kMaxLossMHz)) {
        fault("max_frequency must be a number of MHz in (0, " + NumberToText(kMaxLossMHz) + "]");
      }
    } else if (key == "source") {
      p.cable.source = value;
    } else if (key == "checked") {
      p.cable.checked = value;
    } else {
      fault("unknown key '" + key + "'");
    }
  }
  Finish(&p, &result, &names);
  return result;
}

std::string CableSizeText(const Cable& c) {
  std::string text;
  if (c.diameterMm > 0) text = "outer diameter " + NumberToText(c.diameterMm) + " mm";
  if (c.maxFrequencyMHz > 0) {
    text += (text.empty() ? "" : ", ") + std::string("for use up to ") + NumberToText(c.maxFrequencyMHz) + " MHz";
  }
  // Read by the user, in the user's number format.
  return WithDecimalSeparator(text);
}

bool UsableCableName(const std::string& name) {
  if (name.empty() || name.front() == '#' || name.front() == ';') return false;
  for (const char ch : name) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F || c == '[' || c == ']') return false;
  }
  return true;
}

std::string CableEntryText(const Cable& c, const std::string& eol) {
  std::ostringstream out;
  out << "[" << c.name << "]" << eol;
  out << "kind = " << c.kind << eol;
  out << "impedance = " << NumberToText(c.impedance) << eol;
  out << "velocity = " << NumberToText(c.velocity) << eol;
  if (!c.loss.empty()) {
    out << "loss = ";
    for (std::size_t i = 0; i < c.loss.size(); ++i) {
      out << (i ? ", " : "") << NumberToText(c.loss[i].mhz) << ":" << NumberToText(c.loss[i].dbPer100m);
    }
    out << eol;
  }
  if (c.diameterMm > 0) out << "diameter = " << NumberToText(c.diameterMm) << " mm" << eol;
  if (c.maxFrequencyMHz > 0) out << "max_frequency = " << NumberToText(c.maxFrequencyMHz) << " MHz" << eol;
  out << "source = " << c.source << eol;
  if (!c.checked.empty()) out << "checked = " << c.checked << eol;
  return out.str();
}

namespace {
// One line of a text: [begin, end) without its line end, `next` behind it.
struct LineSpan {
  std::size_t begin, end, next;
};

std::vector<LineSpan> SplitLines(const std::string& text, std::size_t from) {
  std::vector<LineSpan> lines;
  while (from < text.size()) {
    const std::size_t nl = text.find('\n', from);
    const std::size_t next = nl == std::string::npos ? text.size() : nl + 1;
    std::size_t end = nl == std::string::npos ? text.size() : nl;
    if (end > from && text[end - 1] == '\r') --end;
    lines.push_back({from, end, next});
    from = next;
  }
  return lines;
}
}  // namespace

std::string CableTextProblem(const std::string& bytes) {
  if (bytes.compare(0, 2, "\xFF\xFE") == 0 || bytes.compare(0, 2, "\xFE\xFF") == 0) {
    return "it is written in UTF-16, which this program does not read";
  }
  // UTF-16 without its mark: every other byte of its ASCII is a NUL.
  const std::size_t nuls = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\0'));
  if (nuls > 0 && nuls * 4 >= bytes.size()) return "it is written in UTF-16 or is no text at all";
  return std::string();
}

bool PutCableEntry(std::string* text, const Cable& cable, std::string* problem) {
  *problem = CableTextProblem(*text);
  if (!problem->empty()) return false;
  const std::size_t bodyStart = text->compare(0, 3, kUtf8Bom) == 0 ? 3 : 0;
  const std::vector<LineSpan> lines = SplitLines(*text, bodyStart);
  // The file's own line end, by its first line.
  std::string eol = "\n";
  if (!lines.empty() && lines[0].next > lines[0].end + 1) eol = "\r\n";

  const auto trimmed = [&](const LineSpan& l) { return TrimBlanks(text->substr(l.begin, l.end - l.begin)); };
  std::size_t own = lines.size();
  for (std::size_t i = 0; i < lines.size() && own == lines.size(); ++i) {
    const std::string t = trimmed(lines[i]);
    if (t.size() >= 2 && t.front() == '[' && t.back() == ']' && TrimBlanks(t.substr(1, t.size() - 2)) == cable.name) {
      own = i;
    }
  }
  const std::string entry = CableEntryText(cable, eol);
  if (own == lines.size()) {
    // Added at the end, a blank line apart from what is there.
    std::string tail;
    if (!text->empty() && text->back() != '\n') tail += eol;
    if (!lines.empty() && !trimmed(lines.back()).empty()) tail += eol;
    *text += tail + entry;
    return true;
  }
  // The entry runs to its last key line before the next section; blank
  // lines and comments after it belong to what follows.
  std::size_t last = own;
  for (std::size_t i = own + 1; i < lines.size(); ++i) {
    const std::string t = trimmed(lines[i]);
    if (!t.empty() && t.front() == '[') break;
    if (!t.empty() && t.front() != '#' && t.front() != ';') last = i;
  }
  const std::size_t from = lines[own].begin;
  const std::size_t to = lines[last].next;
  // An entry that ended the file without a line end keeps that.
  std::string replacement = entry;
  if (lines[last].next == lines[last].end) replacement.resize(replacement.size() - eol.size());
  text->replace(from, to - from, replacement);
  return true;
}

const Cable* FindCable(const std::vector<Cable>& cables, const std::string& name) {
  for (const Cable& c : cables) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

namespace {
// Least squares of a·√f + b·f against the points, each weighted by the
// inverse of its value so that every decade counts alike; a and b are kept
// at zero or above (loss never falls with frequency).
void FitLoss(const std::vector<LossPoint>& points, double* a, double* b) {
  double ss = 0, sf = 0, ff = 0, ys = 0, yf = 0;
  for (const LossPoint& p : points) {
    const double w = 1.0 / (p.dbPer100m * p.dbPer100m);
    const double s = std::sqrt(p.mhz);
    ss += w * s * s;
    sf += w * s * p.mhz;
    ff += w * p.mhz * p.mhz;
    ys += w * p.dbPer100m * s;
    yf += w * p.dbPer100m * p.mhz;
  }
  const double det = ss * ff - sf * sf;
  if (det > 0) {
    *a = (ys * ff - yf * sf) / det;
    *b = (yf * ss - ys * sf) / det;
    if (*a >= 0 && *b >= 0) return;
  }
  // One term alone: whichever leaves the smaller weighted residual.
  const double aOnly = ys / ss, bOnly = yf / ff;
  double ra = 0, rb = 0;
  for (const LossPoint& p : points) {
    const double w = 1.0 / (p.dbPer100m * p.dbPer100m);
    ra += w * std::pow(p.dbPer100m - aOnly * std::sqrt(p.mhz), 2);
    rb += w * std::pow(p.dbPer100m - bOnly * p.mhz, 2);
  }
  if (ra <= rb) {
    *a = aOnly;
    *b = 0;
  } else {
    *a = 0;
    *b = bOnly;
  }
}
}  // namespace

bool AttenuationAt(const Cable& cable, double mhz, Attenuation* out) {
  const std::vector<LossPoint>& pts = cable.loss;
  if (pts.size() < 2 || !(mhz > 0) || !std::isfinite(mhz)) return false;
  *out = Attenuation();
  if (mhz < pts.front().mhz || mhz > pts.back().mhz) {
    FitLoss(pts, &out->fitA, &out->fitB);
    out->extrapolated = true;
    out->dbPer100m = out->fitA * std::sqrt(mhz) + out->fitB * mhz;
    return true;
  }
  std::size_t i = 0;
  while (i + 2 < pts.size() && pts[i + 1].mhz < mhz) ++i;
  const LossPoint& p0 = pts[i];
  const LossPoint& p1 = pts[i + 1];
  const double t = std::log(mhz / p0.mhz) / std::log(p1.mhz / p0.mhz);
  out->dbPer100m = std::exp(std::log(p0.dbPer100m) + t * std::log(p1.dbPer100m / p0.dbPer100m));
  return true;
}

bool LossOfLength(const Cable& cable, double mhz, double metres, LengthLoss* out) {
  if (!(metres >= 0) || !std::isfinite(metres)) return false;
  LengthLoss r;
  if (!AttenuationAt(cable, mhz, &r.attenuation)) return false;
  r.db = r.attenuation.dbPer100m * metres / 100.0;
  // Far outside the listed points the fit may leave every number behind.
  if (!std::isfinite(r.attenuation.dbPer100m) || !std::isfinite(r.db)) return false;
  r.delivered = std::pow(10.0, -r.db / 10.0);
  *out = r;
  return true;
}

}  // namespace dresk
