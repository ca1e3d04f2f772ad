#include "cli/report.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "cli/commands.h"
#include "core/number_text.h"

namespace dresk::cli {

int Refuse(std::ostream& err, const std::string& command, const std::string& message) {
  err << "dresk " << command << ": " << message << "\n";
  return kExitUsage;
}

std::string Quoted(const std::string& text) {
  constexpr size_t kLongest = 40;
  std::string shown;
  for (const char c : text) {
    shown.push_back(std::iscntrl(static_cast<unsigned char>(c)) ? '?' : c);
    if (shown.size() == kLongest && text.size() > kLongest) {
      shown += "...";
      break;
    }
  }
  return "'" + shown + "'";
}

namespace {
locale_t CLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return locale;
}

// [+-]digits[.digits][(e|E)[+-]digits], at least one mantissa digit.
bool PlainDecimal(const std::string& text) {
  size_t i = 0;
  const auto digits = [&]() {
    const size_t start = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    return i - start;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t mantissa = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == text.size();
}
}  // namespace

bool ReadNumber(const std::string& text, Ext* value) {
  if (!PlainDecimal(text)) return false;
  char* end = nullptr;
  const Ext v = strtold_l(text.c_str(), &end, CLocale());
  if (end != text.c_str() + text.size() || !std::isfinite(v)) return false;
  *value = v;
  return true;
}

bool ReadQuantity(const std::string& text, const std::vector<Suffix>& suffixes, Ext* value) {
  // The longest suffix that ends the text wins ("MHz" before "Hz").
  const Suffix* match = nullptr;
  for (const Suffix& s : suffixes) {
    const std::string suffix = s.text;
    if (text.size() > suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0 &&
        (match == nullptr || suffix.size() > std::string(match->text).size())) {
      match = &s;
    }
  }
  std::string number = text;
  if (match != nullptr) {
    number = text.substr(0, text.size() - std::string(match->text).size());
    while (!number.empty() && number.back() == ' ') number.pop_back();
  } else {
    for (const Suffix& s : suffixes) {
      if (*s.text == '\0') match = &s;
    }
  }
  Ext v = 0;
  if (!ReadNumber(number, &v)) return false;
  const Ext scaled = match == nullptr ? v : match->divides ? v / match->factor : v * match->factor;
  if (!std::isfinite(scaled)) return false;
  *value = scaled;
  return true;
}

const std::vector<Suffix>& MegahertzSuffixes() {
  static const std::vector<Suffix> suffixes = {
      {"", 1.0L}, {"Hz", 1e6L, true}, {"kHz", 1e3L, true}, {"MHz", 1.0L}, {"GHz", 1e3L}};
  return suffixes;
}

namespace {
// Columns count characters, not the bytes of UTF-8.
size_t DisplayWidth(const std::string& text) {
  size_t n = 0;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  }
  return n;
}
}  // namespace

void PrintTable(std::ostream& out, const std::vector<Row>& rows) {
  size_t width = 0;
  for (const Row& r : rows) width = std::max(width, DisplayWidth(r.label));
  for (const Row& r : rows) {
    out << r.label << std::string(width + 2 - DisplayWidth(r.label), ' ') << r.value << "\n";
  }
}

std::string NumberText(double x, int significant) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*g", significant, x);
  std::string text = buffer;
  const char decimal = CurrentNumberFormat().decimalSeparator;
  for (char& c : text) {
    if (c == '.' || c == ',') c = decimal;
  }
  return text;
}

bool Finite(Ext value) { return std::isfinite(static_cast<double>(value)); }

namespace {
bool AllFinite(const nlohmann::ordered_json& j) {
  if (j.is_number_float()) return std::isfinite(j.get<double>());
  if (j.is_structured()) {
    for (const auto& item : j) {
      if (!AllFinite(item)) return false;
    }
  }
  return true;
}
}  // namespace

bool PrintJson(std::ostream& out, const nlohmann::ordered_json& object) {
  if (!AllFinite(object)) return false;
  out << object.dump(2) << "\n";
  return true;
}

}  // namespace dresk::cli
