#include "rf/units.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "rf/line_model.h"

namespace dresk::rf {

namespace {

const std::vector<UnitChoice> kLengths = {
    {"m", 1.0}, {"cm", 1e-2}, {"mm", 1e-3}, {"µm", 1e-6}, {"mil", 25.4e-6}, {"in", 25.4e-3},
};
const std::vector<UnitChoice> kFrequencies = {
    {"Hz", 1.0}, {"kHz", 1e3}, {"MHz", 1e6}, {"GHz", 1e9},
};
const std::vector<UnitChoice> kConductivities = {{"S/m", 1.0}};
const std::vector<UnitChoice> kPerMetre = {{"/m", 1.0}};
const std::vector<UnitChoice> kOhms = {{"Ω", 1.0}};
const std::vector<UnitChoice> kDegrees = {{"°", 1.0}};
const std::vector<UnitChoice> kSecondsPerMetre = {{"s/m", 1.0}};
const std::vector<UnitChoice> kDecibelsPerMetre = {{"dB/m", 1.0}};
const std::vector<UnitChoice> kDecibels = {{"dB", 1.0}};
const std::vector<UnitChoice> kNone = {};

// Suffixes accepted beside the listed ones: the ASCII spelling of µm and
// the spelled-out units people type.
struct Alias {
  Unit unit;
  const char* text;
  double toSi;
};
const Alias kAliases[] = {
    {Unit::Length, "um", 1e-6},      {Unit::Length, "mils", 25.4e-6}, {Unit::Length, "inch", 25.4e-3},
    {Unit::Length, "\"", 25.4e-3},   {Unit::Ohm, "ohm", 1.0},         {Unit::Ohm, "ohms", 1.0},
    {Unit::Degree, "deg", 1.0},      {Unit::Conductivity, "S", 1.0},
};

bool EqualsIgnoringAsciiCase(const std::string& a, const char* b) {
  std::size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

std::string Trim(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

// The factor of a suffix: exact spelling first, then any letter case where
// that is unambiguous (frequencies: "mhz" is meant as MHz, nobody types mHz
// for a line; lengths: "MM", "Mil").
std::optional<double> FactorOf(const std::string& suffix, Unit unit) {
  for (const UnitChoice& c : UnitChoices(unit)) {
    if (suffix == c.suffix) return c.toSi;
  }
  for (const Alias& a : kAliases) {
    if (a.unit == unit && suffix == a.text) return a.toSi;
  }
  for (const UnitChoice& c : UnitChoices(unit)) {
    if (EqualsIgnoringAsciiCase(suffix, c.suffix)) return c.toSi;
  }
  for (const Alias& a : kAliases) {
    if (a.unit == unit && EqualsIgnoringAsciiCase(suffix, a.text)) return a.toSi;
  }
  return std::nullopt;
}

// The power of ten a factor is (mm: −3, MHz: 6), if it is one.
std::optional<int> DecimalExponentOf(double factor) {
  static constexpr double kPowers[] = {1e-9, 1e-8, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1e0,
                                       1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9};
  for (int i = 0; i < static_cast<int>(std::size(kPowers)); ++i) {
    if (factor == kPowers[i]) return i - 9;
  }
  return std::nullopt;
}

// The typed decimal times 10^p as the nearest double: the exponent is moved
// in the text and the text read once, so that "32.3 MHz" is 32300000 Hz
// exactly where 32.3 × 1e6 would round twice (to 32299999.999999996).
std::optional<double> ShiftedDecimal(const char* begin, const char* end, int p) {
  std::string text(begin, end);
  long long exponent = p;
  const std::size_t e = text.find_first_of("eE");
  if (e != std::string::npos) {
    const char* digits = text.data() + e + 1;
    if (*digits == '+') ++digits;
    long long typed = 0;
    auto [stop, ec] = std::from_chars(digits, text.data() + text.size(), typed);
    if (ec != std::errc() || stop != text.data() + text.size()) return std::nullopt;
    exponent += typed;
    text.resize(e);
  }
  text += 'e' + std::to_string(exponent);
  double value = 0;
  auto [stop, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || stop != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

const std::vector<UnitChoice>& UnitChoices(Unit unit) {
  switch (unit) {
    case Unit::Length: return kLengths;
    case Unit::Frequency: return kFrequencies;
    case Unit::Conductivity: return kConductivities;
    case Unit::PerMetre: return kPerMetre;
    case Unit::Ohm: return kOhms;
    case Unit::Degree: return kDegrees;
    case Unit::SecondPerMetre: return kSecondsPerMetre;
    case Unit::DecibelPerMetre: return kDecibelsPerMetre;
    case Unit::Decibel: return kDecibels;
    case Unit::Ratio: return kNone;
  }
  return kNone;
}

const UnitChoice* DefaultUnit(Unit unit) {
  const std::vector<UnitChoice>& choices = UnitChoices(unit);
  if (choices.empty()) return nullptr;
  if (unit == Unit::Length) return &choices[2];     // mm
  if (unit == Unit::Frequency) return &choices[2];  // MHz
  return &choices[0];
}

ParsedQuantity ParseQuantity(const std::string& text, Unit unit) {
  ParsedQuantity result;
  const std::string trimmed = Trim(text);
  if (trimmed.empty()) {
    result.error = "no value";
    return result;
  }
  const char* begin = trimmed.data();
  const char* end = begin + trimmed.size();
  // from_chars takes no leading '+'; a typed one is harmless.
  const char* start = (*begin == '+') ? begin + 1 : begin;
  double number = 0;
  auto [stop, ec] = std::from_chars(start, end, number);
  if (ec == std::errc::result_out_of_range) {
    result.error = "number out of range";
    return result;
  }
  if (ec != std::errc() || stop == start) {
    result.error = "not a number";
    return result;
  }
  const std::string suffix = Trim(std::string(stop, end));
  double factor = 1.0;
  if (suffix.empty()) {
    const UnitChoice* def = DefaultUnit(unit);
    factor = def ? def->toSi : 1.0;
  } else {
    std::optional<double> f = FactorOf(suffix, unit);
    if (!f) {
      result.error = "unknown unit \"" + suffix + "\"";
      return result;
    }
    factor = *f;
  }
  double si = number * factor;
  if (const std::optional<int> p = DecimalExponentOf(factor); p && *p != 0 && std::isfinite(number)) {
    if (const std::optional<double> exact = ShiftedDecimal(start, stop, *p)) si = *exact;
  }
  if (!std::isfinite(number) || !std::isfinite(si)) {
    result.error = "not a finite number";
    return result;
  }
  result.si = si;
  return result;
}

std::string NumberStyle::Format(double x, int significant) const {
  if (!std::isfinite(x)) return "—";
  if (significant < 1) significant = 1;
  if (significant > 17) significant = 17;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*g", significant, x);
  std::string raw(buffer);
  std::string out;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    char c = raw[i];
    if (c == '.') {
      out += decimal;
    } else if (c == '-') {
      out += "−";
    } else if (c == 'e') {
      // "1.5e-05" reads "1.5e−5": no plus, no leading zeros.
      out += 'e';
      std::size_t j = i + 1;
      if (j < raw.size() && (raw[j] == '-' || raw[j] == '+')) {
        if (raw[j] == '-') out += "−";
        ++j;
      }
      while (j + 1 < raw.size() && raw[j] == '0') ++j;
      out += raw.substr(j);
      break;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace dresk::rf
