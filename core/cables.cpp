#include "core/cables.h"

#include <cmath>
#include <fstream>
#include <locale>
#include <sstream>

#include "core/ascii_text.h"

namespace dresk {

const char* const kMyCablesKind = "My cables";

namespace {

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
struct Pending {
  Cable cable;
  int line = 0;
  bool haveImpedance = false, haveVelocity = false;
  std::string problem;  // the first fault found, with its line
};

void Finish(Pending* p, CableFileResult* result) {
  if (p->line == 0) return;
  std::string problem = p->problem;
  if (problem.empty()) {
    if (!p->haveImpedance) problem = "line " + std::to_string(p->line) + ": no impedance";
    else if (!p->haveVelocity) problem = "line " + std::to_string(p->line) + ": no velocity";
    else if (p->cable.kind.empty()) problem = "line " + std::to_string(p->line) + ": no kind";
    else if (p->cable.source.empty()) problem = "line " + std::to_string(p->line) + ": no source";
    else if (FindCable(result->cables, p->cable.name) != nullptr)
      problem = "line " + std::to_string(p->line) + ": '" + p->cable.name + "' is listed twice";
  }
  if (problem.empty()) {
    result->cables.push_back(p->cable);
  } else {
    result->errors.push_back(problem);
  }
  *p = Pending();
}

}  // namespace

CableFileResult ParseCables(const std::string& text) {
  CableFileResult result;
  Pending p;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    const std::string line = TrimBlanks(raw);
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    const auto fault = [&](const std::string& what) {
      if (p.problem.empty()) p.problem = "line " + std::to_string(number) + ": " + what;
    };
    if (line.front() == '[') {
      Finish(&p, &result);
      if (line.back() != ']' || TrimBlanks(line.substr(1, line.size() - 2)).empty()) {
        result.errors.push_back("line " + std::to_string(number) + ": a section needs a name in [ ]");
        continue;
      }
      p.cable.name = TrimBlanks(line.substr(1, line.size() - 2));
      p.line = number;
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
      if (!ParseNumber(value, &p.cable.impedance) || p.cable.impedance <= 0) fault("impedance must be a positive number");
      p.haveImpedance = true;
    } else if (key == "velocity") {
      if (!ParseNumber(value, &p.cable.velocity) || !(p.cable.velocity > 0 && p.cable.velocity <= 1)) {
        fault("velocity must lie in (0, 1]");
      }
      p.haveVelocity = true;
    } else if (key == "loss") {
      std::string problem;
      if (!ParseLoss(value, &p.cable.loss, &problem)) fault(problem);
    } else if (key == "source") {
      p.cable.source = value;
    } else if (key == "checked") {
      p.cable.checked = value;
    } else {
      fault("unknown key '" + key + "'");
    }
  }
  Finish(&p, &result);
  return result;
}

CableFileResult LoadCableFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    CableFileResult r;
    r.errors.push_back("cannot read " + path);
    return r;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseCables(text.str());
}

std::string FormatCables(const std::vector<Cable>& cables) {
  std::ostringstream out;
  out << "# The user's own cables (written by the program; the same format as\n"
         "# the shipped cable list).\n";
  for (const Cable& c : cables) {
    out << "\n[" << c.name << "]\n";
    out << "kind = " << c.kind << "\n";
    out << "impedance = " << NumberToText(c.impedance) << "\n";
    out << "velocity = " << NumberToText(c.velocity) << "\n";
    if (!c.loss.empty()) {
      out << "loss = ";
      for (std::size_t i = 0; i < c.loss.size(); ++i) {
        out << (i ? ", " : "") << NumberToText(c.loss[i].mhz) << ":" << NumberToText(c.loss[i].dbPer100m);
      }
      out << "\n";
    }
    out << "source = " << c.source << "\n";
    if (!c.checked.empty()) out << "checked = " << c.checked << "\n";
  }
  return out.str();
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
  r.delivered = std::pow(10.0, -r.db / 10.0);
  *out = r;
  return true;
}

}  // namespace dresk
