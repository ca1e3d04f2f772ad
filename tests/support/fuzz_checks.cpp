// The fuzz targets' checks: the field reader and its number texts, the
// settings file, and the typing rules.
#include "tests/support/fuzz_checks.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "core/ascii_text.h"
#include "core/field_typing.h"
#include "core/number_text.h"
#include "shell/logic/settings_file.h"
#include "tests/support/files.h"
#include "tests/support/nan_inf.h"

namespace dresk::fuzz {

namespace {

// The conversion error of `text`; the message is compared as the box shows
// it, up to a zero byte.
bool SameMessage(const CalcError& e, const std::string& text) {
  return std::strcmp(e.what(), NotAValidFloat(text).c_str()) == 0;
}

std::string Show(Ext v) {
  char buffer[64];
  // Prints 21 significant digits, so failure messages show values more finely than the formats
  // under check.
  std::snprintf(buffer, sizeof buffer, "%.21Lg", v);
  return buffer;
}

// Makes a number format current for a scope.
class FormatScope {
 public:
  // Saves the current format before replacing it, and the destructor puts it back. A check that
  // returns early therefore still restores the global format.
  explicit FormatScope(NumberFormat f) : saved_(CurrentNumberFormat()) { CurrentNumberFormat() = f; }
  ~FormatScope() { CurrentNumberFormat() = saved_; }
  FormatScope(const FormatScope&) = delete;
  FormatScope& operator=(const FormatScope&) = delete;

 private:
  NumberFormat saved_;
};

// Any finite long double, from ten bytes: 64 significand bits, 15 exponent
// bits and the sign.
Ext ValueFromBytes(const std::uint8_t* b) {
  std::uint64_t mant = 0;
  // The first eight bytes make the significand, most significant byte first; byte 8's top bit is
  // the sign.
  for (int i = 0; i < 8; ++i) mant = (mant << 8) | b[i];
  int exponent = ((b[8] & 0x7F) << 8) | b[9];
  const bool negative = (b[8] & 0x80) != 0;
  Ext v;
  if (exponent == 0) {
    // A zero exponent field gives the halved significand times 2^-16444, so the smallest nonzero
    // result is 2^-16444.
    v = std::ldexp(static_cast<Ext>(mant >> 1), -16445 + 1);  // subnormal range
  } else {
    // The all-ones exponent field would mean infinity or NaN, so it is lowered by one. Every
    // result stays finite; the largest is (2^64-1)·2^16320.
    if (exponent == 0x7FFF) exponent = 0x7FFE;
    // Sets the explicit integer bit, so the value is mant·2^(exponent-16446). Example: exponent
    // 16383 with mant 2^63 gives 1.
    mant |= 1ULL << 63;
    v = std::ldexp(static_cast<Ext>(mant), exponent - 16383 - 63);
  }
  return negative ? -v : v;
}

// Whether rounding |v| to `precision` significant digits may give a text
// beyond the largest value, which then reads as not a number.
bool NearTop(Ext v, int precision) {
  // Example: precision 15 gives a threshold of LDBL_MAX·(1-1e-14). At or above it, rounding to 15
  // digits can carry past LDBL_MAX.
  return std::fabs(v) >= LDBL_MAX * (1.0L - std::pow(10.0L, static_cast<Ext>(1 - precision)));
}

bool OnlyNumberCharacters(const std::string& t, char separator) {
  for (char c : t) {
    // A thousands separator, '+', lowercase 'e' or a space all count as faults here.
    if (!(c >= '0' && c <= '9') && c != '-' && c != separator && c != 'E') return false;
  }
  return true;
}

}  // namespace

std::string Printable(const std::string& s) {
  std::string out;
  for (unsigned char c : s) {
    // Printable ASCII is kept as it is; every other byte becomes \xHH, so any input shows safely
    // in a failure message.
    if (c >= 0x20 && c < 0x7F) {
      out.push_back(static_cast<char>(c));
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out;
}

std::string CheckFormatted(Ext v, const std::string& what, int precision, int places,
                           const std::function<std::string(Ext)>& format) {
  const std::string text = format(v);
  const char separator = CurrentNumberFormat().decimalSeparator;
  if (support::HasNanOrInf(text) || !OnlyNumberCharacters(text, separator) || text.empty()) {
    return what + " of " + Show(v) + " is '" + text + "'";
  }
  Ext back;
  try {
    // A formatted text that does not convert back is excused only when NearTop says rounding may
    // have pushed it past the largest value.
    back = ConvertText(text);
  } catch (const CalcError&) {
    if (NearTop(v, precision)) return "";
    return what + " of " + Show(v) + " gives '" + text + "', which does not read back";
  }
  const Ext a = std::fabs(v);
  // The tolerance is half a unit in the last decimal place, plus half a unit in the precision-th
  // significant digit of |v|, plus a 1e-18 relative and a tiny absolute floor. Example: v=1000,
  // places 2, precision 15 gives about 0.005 + 5e-12.
  const Ext tolerance = 0.5L * std::pow(10.0L, static_cast<Ext>(-places)) * (1 + 1e-9L) +
                        a * 0.5L * std::pow(10.0L, static_cast<Ext>(1 - precision)) * (1 + 1e-9L) +
                        a * 1e-18L + 4e-4951L;
  // Written as a negation so that a NaN read-back fails too.
  if (!(std::fabs(back - v) <= tolerance)) {
    return what + " of " + Show(v) + " gives '" + text + "', read back as " + Show(back);
  }
  // Formatting the value read back must give the very same text, so each format is a fixed point
  // after one round trip.
  const std::string again = format(back);
  if (again != text) return what + " of " + Show(v) + " gives '" + text + "' but of its reading '" + again + "'";
  return "";
}

namespace {

std::string CheckRoundTrips(Ext v) {
  // Decimals -1 through 6; -1 is checked with a 14-place tolerance.
  for (int d : {-1, 0, 1, 2, 3, 4, 6}) {
    const std::string e = CheckFormatted(v, "FieldText(" + std::to_string(d) + ")", 15, d < 0 ? 14 : d,
                                         [d](Ext x) { return FieldText(x, d); });
    if (!e.empty()) return e;
  }
  // GeneralText gets 4951 places, so the absolute term is negligible and the 15-digit relative
  // term decides.
  std::string e = CheckFormatted(v, "GeneralText", 15, 4951, [](Ext x) { return GeneralText(x); });
  if (!e.empty()) return e;
  for (int p : {1, 4, 7, 10, 15, 18}) {
    for (int d : {0, 1, 3, 5}) {
      e = CheckFormatted(v, "FixedText(" + std::to_string(p) + "," + std::to_string(d) + ")", p, d,
                         [p, d](Ext x) { return FixedText(x, p, d); });
      if (!e.empty()) return e;
    }
  }
  return "";
}

// The field reader on any text: a finite value or the one conversion error,
// ConvertText agreeing wherever it reads at all, and the round trips of the
// value read.
std::string CheckFieldReaderIn(const std::string& text) {
  Ext read = 0;
  bool readOk = true;
  try {
    read = ReadFieldValue(text);
  } catch (const CalcError& e) {
    readOk = false;
    // The only failure allowed is the not-a-valid-float error for this same text.
    if (!SameMessage(e, text)) return "ReadFieldValue('" + text + "') fails with: " + e.what();
  }
  if (readOk && !std::isfinite(read)) return "ReadFieldValue('" + text + "') gives " + Show(read);

  try {
    const Ext converted = ConvertText(text);
    if (!std::isfinite(converted)) return "ConvertText('" + text + "') gives " + Show(converted);
    // Sign bits are compared as well, because -0 and 0 compare equal.
    if (!readOk || converted != read || std::signbit(converted) != std::signbit(read)) {
      return "ConvertText('" + text + "') gives " + Show(converted) + " but ReadFieldValue " +
             (readOk ? Show(read) : std::string("fails"));
    }
  } catch (const CalcError& e) {
    if (!SameMessage(e, text)) return "ConvertText('" + text + "') fails with: " + e.what();
  }
  // Round trips run only on a value the field reader accepted.
  return readOk ? CheckRoundTrips(read) : "";
}

}  // namespace

std::string CheckFieldReader(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The same bytes are checked under both separator conventions; scope restores the format after
  // each.
  for (const NumberFormat f : {NumberFormat{'.', ','}, NumberFormat{',', '.'}}) {
    FormatScope scope(f);
    const std::string e = CheckFieldReaderIn(text);
    if (!e.empty()) return e + " (separators '" + f.decimalSeparator + "' '" + f.thousandsSeparator + "')";
  }
  // With ten or more bytes, the first ten also give a raw long double for the round-trip checks.
  if (size >= 10) return CheckRoundTrips(ValueFromBytes(data));
  return "";
}

// ---------------------------------------------------------------- settings

namespace {

std::vector<std::string> SplitLines(const std::string& content) {
  std::vector<std::string> lines;
  std::istringstream in(content);
  // getline drops the '\n' but keeps any '\r', which is why the matching below allows a trailing
  // '\r'.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// "Left = 5" and the like: a line the placement may replace.
bool PlacementKeyLine(const std::string& line) {
  const std::string t = Trim(line);
  const std::size_t eq = t.find('=');
  if (eq == std::string::npos) return false;
  // The key is trimmed and compared without case, so " TOP =1" also counts as a placement line.
  const std::string key = Trim(t.substr(0, eq));
  return EqualNoCase(key, "left") || EqualNoCase(key, "top") || EqualNoCase(key, "width") ||
         EqualNoCase(key, "height");
}

}  // namespace

std::string CheckOtherLinesKept(const std::vector<std::string>& before, const std::vector<std::string>& after,
                                const Rect& b) {
  const std::vector<std::string> written = {"[Position]", "Left=" + std::to_string(b.left),
                                            "Top=" + std::to_string(b.top), "Width=" + std::to_string(b.width),
                                            "Height=" + std::to_string(b.height)};
  // Our lines take the file's line end, so they may end in a carriage return.
  const auto ours = [&](const std::string& l) {
    for (const std::string& w : written) {
      if (l == w || l == w + "\r") return true;
    }
    return false;
  };
  // An unfinished last line gets the file's line end.
  const auto kept = [&](std::size_t i, const std::string& l) {
    return l == before[i] || (i + 1 == before.size() && l == before[i] + "\r");
  };
  // i walks the old lines in step. Each new line must be the next old line kept, or one of ours.
  // Ours consumes an old line only when that line is a placement key it replaced; any other new
  // line fails.
  std::size_t i = 0;
  for (std::size_t j = 0; j < after.size(); ++j) {
    if (i < before.size() && kept(i, after[j])) {
      ++i;
    } else if (ours(after[j])) {
      if (i < before.size() && PlacementKeyLine(before[i])) ++i;  // replaced
    } else {
      return "line " + std::to_string(j + 1) + " of the new file, '" + after[j] + "', is neither kept nor ours";
    }
  }
  // Every old line must have been accounted for; the first one left over is reported as lost.
  if (i != before.size()) return "line " + std::to_string(i + 1) + " of the old file, '" + before[i] + "', was lost";
  return "";
}

namespace {

std::string ShowRect(const Rect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.width) + "," +
         std::to_string(r.height);
}

std::int32_t Int32At(const std::uint8_t* p) {
  // Little-endian: p[0] is the lowest byte.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                                   static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}

std::string CheckSettingInteger(const std::string& text, std::int32_t n) {
  // The fallback shows through only for a text that is no number.
  const int a = ParseSettingInteger(text, 7), b = ParseSettingInteger(text, -7);
  // Two different fallbacks give the same result unless the text is no number, when each returns
  // its own. Example: "x" gives 7 and -7, which passes.
  if (a != b && !(a == 7 && b == -7)) return "ParseSettingInteger('" + text + "') depends on the fallback";
  char hex[16];
  // Negative n prints as its 32-bit two's complement; for example -1 gives FFFFFFFF, which each
  // hex form must read back as -1.
  std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(n));
  const std::string forms[] = {std::to_string(n), " " + std::to_string(n) + "\t", std::string("$") + hex,
                               std::string("0x") + hex, std::string("0X") + hex};
  for (const std::string& f : forms) {
    // The fallback always differs from n, so returning the fallback can never pass as a correct
    // reading.
    if (ParseSettingInteger(f, n == 1 ? 2 : 1) != n) return "ParseSettingInteger('" + f + "') is not " + std::to_string(n);
  }
  return "";
}

}  // namespace

std::string CheckSettingsFile(const std::uint8_t* data, std::size_t size, const std::string& dir) {
  const std::string content(reinterpret_cast<const char*>(data), size);
  const std::string path = dir + "/" + kSettingsFileName;
  if (!support::WriteFile(path, content)) return "cannot prepare " + path;
  // This first read's result is not checked; it only exercises reading whatever the bytes are.
  ReadPlacement(path);
  Rect b{-7, 123456, 0, INT32_MIN};
  // Sixteen or more bytes replace the fixed rectangle with four little-endian int32 values from
  // the start of the data.
  if (size >= 16) b = {Int32At(data), Int32At(data + 4), Int32At(data + 8), Int32At(data + 12)};
  // Zero bytes or a UTF-16 mark: not text of ours, read as the defaults and
  // never rewritten.
  const bool foreign = content.find('\0') != std::string::npos || content.rfind("\xFF\xFE", 0) == 0 ||
                       content.rfind("\xFE\xFF", 0) == 0 || content.size() > kMaxSettingsFileBytes;
  if (foreign) {
    // A foreign file must read as the default placement 10,10,500,500.
    if (ReadPlacement(path) != Rect{10, 10, 500, 500}) return "a foreign file gave a placement";
    if (WritePlacement(path, b)) return "WritePlacement rewrote a foreign file";
    std::string after;
    if (!support::ReadFile(path, &after) || after != content) return "a foreign file changed";
    return "";
  }
  if (!WritePlacement(path, b)) return "WritePlacement failed on a writable file";
  std::string stored;
  if (!support::ReadFile(path, &stored)) return "cannot read back " + path;
  // A byte-order mark stays in front of the file, whatever line follows it.
  const std::string bom = "\xEF\xBB\xBF";
  // A leading UTF-8 mark is stripped from both versions before their lines are compared.
  const bool marked = content.rfind(bom, 0) == 0;
  if (marked && stored.rfind(bom, 0) != 0) return "the byte-order mark was lost";
  std::string e = CheckOtherLinesKept(SplitLines(content.substr(marked ? bom.size() : 0)),
                                      SplitLines(stored.substr(marked ? bom.size() : 0)), b);
  if (!e.empty()) return e;
  const Rect r = ReadPlacement(path);
  if (r != b) return "stored " + ShowRect(b) + " but read " + ShowRect(r);
  // Storing the same placement a second time must leave the bytes unchanged.
  if (!WritePlacement(path, b)) return "second WritePlacement failed";
  std::string again;
  support::ReadFile(path, &again);
  if (again != stored) return "storing the same placement again changed the file";
  // The whole content is tried as an integer text, with n taken from the first four bytes, or from
  // the size when the data is shorter.
  e = CheckSettingInteger(content, size >= 4 ? Int32At(data) : static_cast<std::int32_t>(size));
  if (!e.empty()) return e;
  for (const std::string& line : SplitLines(content)) {
    const std::size_t eq = line.find('=');
    if (eq != std::string::npos) {
      // Each value after an '=' is checked with a length-derived n, so n varies from line to line.
      e = CheckSettingInteger(line.substr(eq + 1), static_cast<std::int32_t>(line.size()) - 1000);
      if (!e.empty()) return e;
    }
  }
  return "";
}

// ------------------------------------------------------------ typing rules

bool ShapeOf(const std::string& t, char separator, TextShape* shape, std::string* why) {
  const auto fail = [why](std::string reason) {
    *why = std::move(reason);
    return false;
  };
  *shape = {};
  const std::size_t e = t.find('E');
  // Only uppercase 'E' marks an exponent; a lowercase 'e' fails as a mantissa character.
  if (e != std::string::npos && t.find('E', e + 1) != std::string::npos) return fail("two exponent letters");
  const std::size_t mantissaEnd = e == std::string::npos ? t.size() : e;
  for (std::size_t i = 0; i < mantissaEnd; ++i) {
    const char c = t[i];
    // A minus sign is allowed only as the first character, and a second minus fails as a
    // non-digit.
    if (c == '-' && i == 0) continue;
    if (c == separator) {
      if (shape->separator) return fail("two separators");
      shape->separator = true;
      continue;
    }
    if (c < '0' || c > '9') return fail(std::string("'") + c + "' in the mantissa");
  }
  if (e != std::string::npos) {
    std::size_t i = e + 1;
    if (i < t.size() && t[i] == '-') ++i;
    long value = 0;
    for (; i < t.size(); ++i) {
      if (t[i] < '0' || t[i] > '9') return fail(std::string("'") + t[i] + "' in the exponent");
      // Capped at 100000 so that a long run of digits cannot overflow; an exponent with no digits,
      // as in "1E", reads as 0.
      value = std::min(100000L, value * 10 + (t[i] - '0'));
    }
    shape->exponent = static_cast<int>(value);
  }
  return true;
}

namespace {

char KeyFor(std::uint8_t b, char separator) {
  // b%20 chooses the key: 0-9 are digits, 10-11 '-', 12-13 the separator, 14 'E', 15 'e', 16 the
  // other separator, 17 '+', and 18-19 the raw byte. Example: 39 gives char 39.
  const int k = b % 20;
  if (k < 10) return static_cast<char>('0' + k);
  switch (k) {
    case 10: case 11: return '-';
    case 12: case 13: return separator;
    case 14: return 'E';
    case 15: return 'e';
    case 16: return separator == '.' ? ',' : '.';
    case 17: return '+';
    default: return static_cast<char>(b);
  }
}

}  // namespace

std::string CheckFieldTyping(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return "";
  // data[0] gives decimals from -1 to 4, and its top bit chooses ',' or '.' as the separator.
  const int decimals = data[0] % 6 - 1;
  const char separator = (data[0] & 0x80) ? ',' : '.';
  FormatScope scope(NumberFormat{separator, separator == '.' ? ',' : '.'});
  std::size_t p = 2;
  FieldState f;
  // Below 200 the field starts from FieldText output; otherwise it starts from up to 15 raw bytes.
  bool ownFormat = data[1] < 200;
  if (ownFormat) {
    std::int32_t raw = 0;
    // Three big-endian bytes give 0 to 0xFFFFFF; subtracting 0x800000 below centres this on zero.
    for (int i = 0; i < 3 && p < size; ++i) raw = raw * 256 + data[p++];
    // Mostly everyday magnitudes, sometimes the ends of the range.
    const int s = p < size ? data[p++] : 0;
    // Example: s=210 gives (10)·180-4940 = -3140; s=255 gives 5020, which is clamped to 4925.
    const int scale = s < 200 ? s % 48 - 24 : std::max(-4940, std::min(4925, (s - 200) * 180 - 4940));
    f.text = FieldText(static_cast<Ext>(raw - 0x800000) * std::pow(10.0L, static_cast<Ext>(scale)), decimals);
  } else {
    const std::size_t n = std::min<std::size_t>(data[1] % 16, size - p);
    f.text.assign(reinterpret_cast<const char*>(data + p), n);
    p += n;
  }
  f.caret = static_cast<int>(f.text.size());
  TextShape start;
  std::string why;
  if (ownFormat && !ShapeOf(f.text, separator, &start, &why)) {
    return "the field's own format '" + f.text + "' does not pass: " + why;
  }
  int steps = 0;
  // Each step uses an op byte and a parameter byte, with at most 200 steps.
  while (p + 1 < size && steps++ < 200) {
    const std::uint8_t op = data[p++], param = data[p++];
    const int length = static_cast<int>(f.text.size());
    const FieldState before = f;
    TypingResult r{f.text, f.caret, false};
    std::string what;
    switch (op % 8) {
      case 0: case 1: case 2: {
        const char key = KeyFor(param, separator);
        what = std::string("key '") + key + "'";
        r = TypeCharacter(f, key, decimals, separator);
        break;
      }
      case 3: what = "backspace"; r = EraseText(f, true, decimals); break;
      case 4: what = "delete"; r = EraseText(f, false, decimals); break;
      case 5:
        // Moving the caret or the selection skips the checks below, since no typing happened.
        f.caret = param % (length + 1);
        f.selectionStart = f.selectionLength = 0;
        continue;
      case 6:
        f.selectionStart = param % (length + 1);
        // Example: length 5 and param 49 give start 49%6=1 and length (49/16)%5=3, so the caret
        // lands at 4.
        f.selectionLength = (param / 16) % (length - f.selectionStart + 1);
        f.caret = f.selectionStart + f.selectionLength;
        continue;
      case 7: {
        // Pastes up to 7 keys made from the bytes that follow, then skips past them.
        const std::size_t n = std::min<std::size_t>(param % 8, size - p);
        std::string pasted;
        for (std::size_t i = 0; i < n; ++i) pasted.push_back(KeyFor(data[p + i], separator));
        p += n;
        what = "paste '" + pasted + "'";
        int refusedCount = -1;
        r = PasteText(f, pasted, decimals, separator, &refusedCount);
        FieldState one = f;
        int refused = 0;
        // Replays the paste one key at a time from the same state; text, caret and the number of
        // refusals must all match PasteText.
        for (char key : pasted) {
          const TypingResult k = TypeCharacter(one, key, decimals, separator);
          if (k.refused) {
            ++refused;
          } else {
            one = {k.text, k.caret, 0, 0};
          }
        }
        if (r.text != one.text || r.caret != one.caret || refusedCount != refused) {
          return what + " into '" + f.text + "' differs from typing it";
        }
        break;
      }
    }
    const std::string where = what + " in '" + before.text + "' at " + std::to_string(before.caret) + " (decimals " +
                              std::to_string(decimals) + ")";
    if (r.caret < 0 || r.caret > static_cast<int>(r.text.size())) {
      return where + " puts the caret at " + std::to_string(r.caret) + " in '" + r.text + "'";
    }
    if (r.refused && (r.text != before.text || r.caret != before.caret)) {
      return where + " is refused but changes the field";
    }
    if (ownFormat) {
      TextShape shape;
      if (!ShapeOf(r.text, separator, &shape, &why)) return where + " gives '" + r.text + "': " + why;
      // A separator in a field with no decimals is an error only when the starting text had none.
      if (decimals == 0 && shape.separator && !start.separator) {
        return where + " gives a separator in a field without decimals: '" + r.text + "'";
      }
      // Only an exponent that newly crosses kMaxTypedExponent is reported; a start already above
      // it is tolerated.
      if (shape.exponent > kMaxTypedExponent && start.exponent <= kMaxTypedExponent) {
        return where + " gives an exponent above " + std::to_string(kMaxTypedExponent) + ": '" + r.text + "'";
      }
      try {
        const Ext v = ReadFieldValue(r.text);
        if (!std::isfinite(v)) return where + " gives '" + r.text + "', read as " + Show(v);
      } catch (const CalcError& e) {
        if (!SameMessage(e, r.text)) return where + ": " + e.what();
      }
    }
    // The selection is cleared after every step, so the next step types at the caret alone.
    f = {r.text, r.caret, 0, 0};
  }
  // Deleting the whole text leaves zero in the field's format.
  const FieldState all{f.text, 0, 0, static_cast<int>(f.text.size())};
  if (!f.text.empty()) {
    const TypingResult cleared = EraseText(all, true, decimals);
    // Clearing the whole field must leave FieldText(0, decimals).
    if (cleared.text != FieldText(0, decimals)) return "clearing '" + f.text + "' leaves '" + cleared.text + "'";
  }
  return "";
}

}  // namespace dresk::fuzz

