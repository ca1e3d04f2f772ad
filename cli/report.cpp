#include "cli/report.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "cli/commands.h"
#include "core/number_text.h"

namespace dresk::cli {

int Refuse(std::ostream& err, const std::string& command, const std::string& message) {
  err << "dresk " << command << ": " << message << "\n";
  return kExitUsage;
}

namespace {

// The characters of UTF-8 text, each kept whole or shown as '?': a byte
// that starts no valid sequence, and the control characters (C0, DEL and
// the C1 range U+0080 to U+009F, which a terminal may take as an escape
// sequence, CSI among them).
std::vector<std::string> ShownCharacters(const std::string& text) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    std::size_t length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    std::uint32_t code = length == 1 ? c : length == 2 ? c & 0x1Fu : length == 3 ? c & 0x0Fu : c & 0x07u;
    bool valid = length != 0 && i + length <= text.size();
    for (std::size_t k = 1; valid && k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      valid = (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3Fu);
    }
    // Overlong forms, surrogates and code points beyond Unicode.
    static const std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (valid && (code < kLeast[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)) valid = false;
    if (!valid) {
      out.emplace_back("?");
      ++i;
      continue;
    }
    const bool control = code < 0x20 || (code >= 0x7F && code <= 0x9F);
    out.push_back(control ? std::string("?") : text.substr(i, length));
    i += length;
  }
  return out;
}

}  // namespace

std::string Quoted(const std::string& text) {
  constexpr size_t kLongest = 40;
  const std::vector<std::string> characters = ShownCharacters(text);
  std::string shown;
  for (size_t i = 0; i < characters.size() && i < kLongest; ++i) shown += characters[i];
  if (characters.size() > kLongest) shown += "...";
  return "'" + shown + "'";
}

std::string QuotedPath(const std::string& path) {
  constexpr size_t kHead = 20, kTail = 40;
  const std::vector<std::string> characters = ShownCharacters(path);
  std::string shown;
  if (characters.size() <= kHead + kTail + 3) {
    for (const std::string& c : characters) shown += c;
  } else {
    for (size_t i = 0; i < kHead; ++i) shown += characters[i];
    shown += "...";
    for (size_t i = characters.size() - kTail; i < characters.size(); ++i) shown += characters[i];
  }
  return "'" + shown + "'";
}

std::string DecimalCommaProblem(const std::string& text) {
  std::string dotted = text;
  bool comma = false;
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    if (text[i] == ',' && std::isdigit(static_cast<unsigned char>(text[i - 1])) &&
        std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
      dotted[i] = '.';
      comma = true;
    }
  }
  if (!comma) return {};
  return Quoted(text) + " has a decimal comma: numbers are typed with '.' whatever the locale (" + Quoted(dotted) + ")";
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
  if (x == 0) x = 0.0;  // never "-0"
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

nlohmann::ordered_json FiniteOrNull(nlohmann::ordered_json j) {
  if (j.is_number_float() && !std::isfinite(j.get<double>())) return nullptr;
  if (j.is_structured()) {
    for (auto& item : j) item = FiniteOrNull(std::move(item));
  }
  return j;
}

bool PrintJson(std::ostream& out, const nlohmann::ordered_json& object) {
  if (!AllFinite(object)) return false;
  out << object.dump(2) << "\n";
  return true;
}

}  // namespace dresk::cli
