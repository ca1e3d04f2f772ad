#include "cli/feed_inputs.h"

#include <cmath>
#include <fstream>

#include "cli/inputs.h"
#include "feedline/feed.h"
#include "rf/units.h"
#include "cli/report.h"
#include "shell/logic/cable_files.h"
#include "shell/logic/data_paths.h"

namespace dresk::cli {

namespace {

bool ReadDouble(const std::string& text, double* value) {
  Ext v = 0;
  if (!ReadNumber(text, &v)) return false;
  const double d = static_cast<double>(v);
  if (!std::isfinite(d)) return false;
  *value = d;
  return true;
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : text) {
    if (c == separator) {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(part);
  return parts;
}

// "A@B" into two finite numbers.
bool ParsePair(const std::string& text, double* first, double* second) {
  const std::vector<std::string> parts = Split(text, '@');
  return parts.size() == 2 && ReadDouble(parts[0], first) && ReadDouble(parts[1], second);
}

}  // namespace

bool ParseImpedance(const std::string& typed, std::complex<double>* z) {
  std::string text;
  for (char c : typed) {
    if (c != ' ') text += c;
  }
  if (text.empty()) return false;
  // The sign that starts the imaginary part: the last + or − that is not
  // the first character and does not follow an exponent's e.
  std::size_t split = std::string::npos;
  for (std::size_t i = 1; i < text.size(); ++i) {
    if ((text[i] == '+' || text[i] == '-') && text[i - 1] != 'e' && text[i - 1] != 'E') split = i;
  }
  std::string realText = split == std::string::npos ? text : text.substr(0, split);
  std::string imagText = split == std::string::npos ? "" : text.substr(split);
  if (split == std::string::npos && text.find('j') != std::string::npos) std::swap(realText, imagText);
  double r = 0, x = 0;
  if (!realText.empty() && !ReadDouble(realText, &r)) return false;
  if (!imagText.empty()) {
    std::string sign;
    if (imagText[0] == '+' || imagText[0] == '-') {
      sign = imagText.substr(0, 1);
      imagText.erase(0, 1);
    }
    // j before or after the number, exactly once.
    if (imagText.empty()) return false;
    if (imagText.front() == 'j') {
      imagText.erase(0, 1);
    } else if (imagText.back() == 'j') {
      imagText.pop_back();
    } else {
      return false;
    }
    if (imagText.empty()) return false;
    if (!ReadDouble((sign == "-" ? "-" : "") + imagText, &x)) return false;
  }
  if (r < 0) return false;
  *z = {r, x};
  return true;
}

bool ParseLoad(const std::string& text, feedline::Load* load, std::string* error) {
  if (text == "open" || text == "short") {
    *load = text == "open" ? feedline::Load::Open() : feedline::Load::Short();
    return true;
  }
  if (text.find('@') != std::string::npos) {
    double magnitude = 0, degrees = 0;
    if (!ParsePair(text, &magnitude, &degrees)) {
      *error = DecimalCommaProblem(text);
      if (error->empty()) *error = Quoted(text) + " is not |Z|@ANGLE (e.g. 85@28)";
      return false;
    }
    const auto polar = feedline::Load::FromPolar(magnitude, degrees, error);
    if (polar) *load = *polar;
    return polar.has_value();
  }
  std::complex<double> z;
  if (!ParseImpedance(text, &z)) {
    *error = DecimalCommaProblem(text);
    if (error->empty()) *error = Quoted(text) + " is not R+jX with R >= 0 (e.g. 75+40j), |Z|@ANGLE, open or short";
    return false;
  }
  *load = *feedline::Load::FromImpedance(z, nullptr);
  return true;
}

bool ParseReflection(const std::string& text, double referenceOhms, feedline::Load* load,
                     std::string* error) {
  double magnitude = 0, degrees = 0;
  if (!ParsePair(text, &magnitude, &degrees)) {
    *error = DecimalCommaProblem(text);
    if (error->empty()) *error = Quoted(text) + " is not MAGNITUDE@ANGLE (e.g. 0.3@45)";
    return false;
  }
  const auto reflection = feedline::Load::FromReflection(magnitude, degrees, referenceOhms, error);
  if (reflection) *load = *reflection;
  return reflection.has_value();
}

std::optional<Cable> FindListedCable(const std::string& name, std::string* error) {
  std::vector<std::string> files = ShippedCableFiles(ProgramDirectory());
  const std::string mine = UserDataDirectory();
  if (!mine.empty()) files.push_back(mine + "/" + kCableFileName);
  bool anyList = false;
  for (const std::string& path : files) {
    SmallFileRead state = SmallFileRead::kMissing;
    const CableFileResult list = LoadCableFile(path, &state);
    if (state == SmallFileRead::kMissing) continue;
    anyList = true;
    if (const Cable* c = FindCable(list.cables, name)) return *c;
  }
  *error = anyList ? "no cable named " + Quoted(name) + " in the cable list or your own cables"
                   : "no cable list found";
  return std::nullopt;
}

feedline::Line LineOfCable(const Cable& cable) {
  feedline::LossFunction loss;
  if (cable.loss.size() >= 2) {
    loss = [cable](double hz) {
      Attenuation a;
      return AttenuationAt(cable, hz / 1e6, &a) ? a.dbPer100m / 100 : 0.0;
    };
  } else if (cable.loss.size() == 1) {
    const auto table =
        feedline::LossTable::Make({{cable.loss[0].mhz * 1e6, cable.loss[0].dbPer100m / 100}}, nullptr);
    if (table) loss = *table;
  }
  return *feedline::Line::FromFigures(cable.impedance, cable.velocity, loss,
                                      feedline::ImpedanceModel::Nominal, nullptr);
}

bool ParseLossPoints(const std::string& text, std::vector<feedline::LossTable::Point>* points,
                     std::string* error) {
  points->clear();
  for (const std::string& item : Split(text, ',')) {
    const std::vector<std::string> parts = Split(item, '@');
    double db = 0, mhz = 0;
    if (parts.size() != 2 || !ReadDouble(parts[0], &db) || !ReadDouble(parts[1], &mhz)) {
      *error = Quoted(item) + " is not DB_PER_100M@MHZ";
      return false;
    }
    points->push_back({mhz * 1e6, db / 100});
  }
  return feedline::LossTable::Make(*points, error).has_value();
}

bool ReadFeedLine(const std::string& command, const ParsedArgs& parsed, bool vfOptional,
                  std::optional<feedline::Line>* line, double* nominalZ0, std::ostream& err) {
  if (parsed.Has("cable")) {
    for (const char* other : {"z0", "vf", "loss"}) {
      if (parsed.Has(other)) {
        Refuse(err, command, std::string("--cable gives the line; leave out --") + other);
        return false;
      }
    }
    std::string error;
    const auto cable = FindListedCable(parsed.options.at("cable"), &error);
    if (!cable) {
      Refuse(err, command, "--cable: " + error);
      return false;
    }
    *line = LineOfCable(*cable);
    *nominalZ0 = cable->impedance;
    return true;
  }
  if (!parsed.Has("z0")) {
    Refuse(err, command, "--cable or --z0 is missing");
    return false;
  }
  Ext z0 = 0, vf = 1;
  if (!ReadOption(command, parsed, "z0", NoSuffixes(), Range::Positive, true, &z0, err) ||
      !ReadOption(command, parsed, "vf", NoSuffixes(), Range::Positive, !vfOptional, &vf, err)) {
    return false;
  }
  if (vf > 1) {
    Refuse(err, command, "--vf must be at most 1 (a wave on a line is never faster than light)");
    return false;
  }
  feedline::LossFunction loss;
  if (parsed.Has("loss")) {
    std::vector<feedline::LossTable::Point> points;
    std::string error;
    if (!ParseLossPoints(parsed.options.at("loss"), &points, &error)) {
      Refuse(err, command, "--loss: " + error);
      return false;
    }
    loss = *feedline::LossTable::Make(points, nullptr);
  }
  std::string error;
  *line = feedline::Line::FromFigures(static_cast<double>(z0), static_cast<double>(vf), loss,
                                      feedline::ImpedanceModel::Nominal, &error);
  if (!*line) {
    Refuse(err, command, error);
    return false;
  }
  *nominalZ0 = static_cast<double>(z0);
  return true;
}

bool ReadLoadInput(const std::string& command, const ParsedArgs& parsed, double nominalZ0, LoadInput* input,
                   std::ostream& err, bool keepPoints) {
  std::vector<std::string> given;
  for (const char* name : {"load", "load-file", "gamma", "swr"}) {
    if (parsed.Has(name)) given.push_back(name);
  }
  if (given.empty()) {
    Refuse(err, command, "--load is missing (or --load-file, --gamma, --swr)");
    return false;
  }
  if (given.size() > 1) {
    Refuse(err, command, "give --" + given[0] + " or --" + given[1] + ", not both");
    return false;
  }
  if (parsed.Has("ref") && !parsed.Has("gamma") && !parsed.Has("swr")) {
    Refuse(err, command, "--ref goes with --gamma or --swr");
    return false;
  }
  Ext reference = nominalZ0;
  if (!ReadOption(command, parsed, "ref", NoSuffixes(), Range::Positive, false, &reference, err)) return false;
  input->referenceOhms = static_cast<double>(reference);
  if (parsed.Has("swr")) {
    Ext swr = 1;
    if (!ReadOption(command, parsed, "swr", NoSuffixes(), Range::Positive, true, &swr, err)) return false;
    // Far above 1e6 the reflection rounds toward 1 and the SWR loses its digits.
    if (!(swr >= 1) || !(swr <= 1e6L)) {
      Refuse(err, command, "--swr must lie between 1 and 1e6");
      return false;
    }
    input->swr = static_cast<double>(swr);
    return true;
  }
  if (parsed.Has("load-file")) {
    const std::string& path = parsed.options.at("load-file");
    input->filePath = path;
    if (!keepPoints) {
      feedline::TouchstoneSummary summary = feedline::ReadTouchstone(path, {});
      if (!summary.error.empty()) {
        Refuse(err, command, "--load-file " + QuotedPath(path) + ": " + summary.error);
        return false;
      }
      input->fileSummary = std::move(summary);
      return true;
    }
    feedline::TouchstoneResult file = feedline::LoadTouchstone(path);
    if (!file.data) {
      Refuse(err, command, "--load-file " + QuotedPath(path) + ": " + file.error);
      return false;
    }
    input->file = std::move(file.data);
    return true;
  }
  feedline::Load load;
  std::string error;
  const bool read = parsed.Has("load")
                        ? ParseLoad(parsed.options.at("load"), &load, &error)
                        : ParseReflection(parsed.options.at("gamma"), input->referenceOhms, &load, &error);
  if (!read) {
    Refuse(err, command, (parsed.Has("load") ? "--load: " : "--gamma: ") + error);
    return false;
  }
  input->fixed = load;
  return true;
}

bool ReadLength(const std::string& command, const ParsedArgs& parsed, const feedline::Line& line,
                double degreesHz, double* metres, std::ostream& err) {
  if (!parsed.Has("length")) {
    Refuse(err, command, "--length is missing");
    return false;
  }
  const std::string text = parsed.options.at("length");
  static const std::vector<Suffix> kLengths = {{"", 1.0L},     {"m", 1.0L},      {"cm", 0.01L},
                                               {"mm", 0.001L}, {"ft", 0.3048L},  {"in", 0.0254L},
                                               {"deg", 1.0L}};
  Ext v = 0;
  if (!ReadQuantity(text, kLengths, &v)) {
    const std::string comma = DecimalCommaProblem(text);
    Refuse(err, command, "--length: " + (comma.empty() ? Quoted(text) + " is not a number (units: m, cm, mm, ft, in, deg)" : comma));
    return false;
  }
  if (!(v > 0)) {
    Refuse(err, command, "--length must be greater than zero");
    return false;
  }
  const bool degrees = text.size() > 3 && text.compare(text.size() - 3, 3, "deg") == 0;
  *metres = degrees ? feedline::MetresFromDegrees(line, static_cast<double>(v), degreesHz)
                    : static_cast<double>(v);
  if (!std::isfinite(*metres) || !(*metres > 0)) {
    Refuse(err, command, "--length gives no finite length");
    return false;
  }
  return true;
}

namespace {

// What the text reads as in hertz through the engine's parser; empty for
// what it refuses (the callers have checked the text by then).
std::optional<double> Hertz(const std::string& text) { return rf::ParseQuantity(text, rf::Unit::Frequency).si; }

}  // namespace

bool ReadFrequency(const std::string& command, const ParsedArgs& parsed, double* hz, std::ostream& err) {
  Ext mhz = 0;
  if (!ReadOption(command, parsed, "f", MegahertzSuffixes(), Range::Positive, true, &mhz, err)) return false;
  const std::optional<double> read = Hertz(parsed.options.at("f"));
  if (!read || !(*read > 0)) {
    Refuse(err, command, "--f: " + Quoted(parsed.options.at("f")) + " gives no frequency");
    return false;
  }
  *hz = *read;
  return true;
}

bool ReadSweep(const std::string& command, const ParsedArgs& parsed, std::vector<double>* hz,
               std::ostream& err) {
  const std::string text = parsed.options.at("sweep");
  const std::vector<std::string> parts = Split(text, ':');
  Ext start = 0, stop = 0, points = 0;
  if (parts.size() != 3 || !ReadQuantity(parts[0], MegahertzSuffixes(), &start) ||
      !ReadQuantity(parts[1], MegahertzSuffixes(), &stop) || !ReadNumber(parts[2], &points)) {
    const std::string comma = DecimalCommaProblem(text);
    Refuse(err, command, "--sweep: " + (comma.empty() ? Quoted(text) + " is not START:STOP:POINTS" : comma));
    return false;
  }
  if (!(start > 0) || !(stop > start)) {
    Refuse(err, command, "--sweep: the start must be above zero and below the stop");
    return false;
  }
  if (points != std::floor(points) || points < 2 || points > 100001) {
    Refuse(err, command, "--sweep: the points must be a whole number from 2 to 100001");
    return false;
  }
  const std::optional<double> startHz = Hertz(parts[0]), stopHz = Hertz(parts[1]);
  if (!startHz || !stopHz || !(*startHz > 0) || !(*stopHz > *startHz)) {
    Refuse(err, command, "--sweep: " + Quoted(text) + " gives no band");
    return false;
  }
  *hz = feedline::LinearSweep(*startHz, *stopHz, static_cast<int>(points));
  return true;
}

}  // namespace dresk::cli
