#include "core/number_text.h"

#include <locale.h>  // newlocale, locale_t (POSIX)
#include <stdlib.h>  // strtold_l

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

// Digits come from the exact binary value. The 80-bit long double is taken
// apart into its 64-bit significand m and binary exponent e (value = m * 2^e).
// Rounding to P significant digits means finding the integer part q and the
// remainder of v * 10^s for the scale s that puts q in [10^(P-1), 10^P):
//  - fast path: m * 10^s * 2^e (or m * 2^e / 10^-s) as an exact 128-bit
//    integer fraction, when it fits;
//  - slow path: glibc's printf, which prints the exact decimal expansion;
//    first with 25 guard digits and, when those look like an exact tie, with
//    enough digits (17000) to show the whole expansion.
// Both give the same integer digits; a second rounding to the decimal places
// then works on those decimal digits only.

static_assert(std::numeric_limits<dresk::Ext>::digits == 64,
              "number texts expect the x87 80-bit extended format");
static_assert(std::numeric_limits<dresk::Ext>::max_exponent == 16384,
              "number texts expect the x87 80-bit extended format");

namespace dresk {

// Test hooks (not in the header): the two ways to round a positive finite
// value to `precision` (1..18) significant digits. The result is
// digits in [10^(precision-1), 10^precision) and exp10, the decimal exponent
// of the first digit: value ~= digits * 10^(exp10 - precision + 1).
// RoundSignificantFast returns false when the value is outside its range.
namespace number_text_internal {
bool RoundSignificantFast(Ext absValue, int precision, std::uint64_t* digits, int* exp10);
void RoundSignificantSlow(Ext absValue, int precision, std::uint64_t* digits, int* exp10);
}  // namespace number_text_internal

namespace {

using u128 = unsigned __int128;
using std::uint64_t;

constexpr int kMaxPrecision = 18;

constexpr uint64_t kPow10[20] = {
    1ULL,
    10ULL,
    100ULL,
    1000ULL,
    10000ULL,
    100000ULL,
    1000000ULL,
    10000000ULL,
    100000000ULL,
    1000000000ULL,
    10000000000ULL,
    100000000000ULL,
    1000000000000ULL,
    10000000000000ULL,
    100000000000000ULL,
    1000000000000000ULL,
    10000000000000000ULL,
    100000000000000000ULL,
    1000000000000000000ULL,
    10000000000000000000ULL,
};

struct Pow10Wide {
  u128 p[39];
  constexpr Pow10Wide() : p() {
    u128 v = 1;
    for (int i = 0; i < 39; ++i) {
      p[i] = v;
      v *= 10;
    }
  }
};
constexpr Pow10Wide kPow10Wide;

// Exactly representable powers of ten (5^27 < 2^64).
constexpr Ext kPow10Ext[28] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
    1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
    1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L,
};

inline int Clz128(u128 x) {
  const uint64_t hi = static_cast<uint64_t>(x >> 64);
  if (hi != 0) return __builtin_clzll(hi);
  const uint64_t lo = static_cast<uint64_t>(x);
  return lo != 0 ? 64 + __builtin_clzll(lo) : 128;
}

// value = mant * 2^exp2, sign separate.
struct Parts {
  uint64_t mant;
  int exp2;
  bool negative;
};

inline Parts Decompose(Ext v) {
  unsigned char bytes[sizeof(Ext)];
  std::memcpy(bytes, &v, sizeof(Ext));
  uint64_t mant;
  std::uint16_t signExp;
  std::memcpy(&mant, bytes, 8);
  std::memcpy(&signExp, bytes + 8, 2);
  const int biased = signExp & 0x7fff;
  Parts parts;
  parts.mant = mant;
  parts.negative = (signExp >> 15) != 0;
  // Denormals (biased 0) share the exponent of the smallest normal.
  parts.exp2 = (biased == 0 ? 1 : biased) - 16383 - 63;
  return parts;
}

// Fast exact rounding of mant * 2^e (mant != 0) to P significant digits.
bool FastRound(uint64_t m, int e, int precision, uint64_t* digits, int* exp10) {
  const int e2 = 63 - __builtin_clzll(m) + e;  // floor(log2(value))
  // floor(e2 * log10(2)); the true decimal exponent is this or one more.
  int e10 = static_cast<int>((static_cast<std::int64_t>(e2) * 1292913986LL) >> 32);
  const uint64_t low = kPow10[precision - 1];
  const uint64_t high = kPow10[precision];
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int s = precision - 1 - e10;
    u128 q;
    bool up;
    if (s >= 0) {
      // v * 10^s = m * 10^s / 2^k
      if (e >= 0) return false;  // v >= 2^63 needs s < 0 (precision <= 18)
      const int k = -e;
      if (s <= 19) {
        if (k >= 128) return false;
        const u128 product = static_cast<u128>(m) * kPow10[s];
        q = product >> k;
        up = ((product >> (k - 1)) & 1) != 0;  // remainder >= 2^(k-1)
      } else {
        // 192-bit product hi:lo; here v < 0.01, so k > 64.
        if (s > 38 || k <= 64 || k - 64 >= 128) return false;
        const u128 p = kPow10Wide.p[s];
        const u128 a = static_cast<u128>(m) * static_cast<uint64_t>(p);
        const u128 b = static_cast<u128>(m) * static_cast<uint64_t>(p >> 64);
        const u128 mid = (a >> 64) + static_cast<uint64_t>(b);
        const u128 hi = ((b >> 64) + (mid >> 64)) << 64 | static_cast<uint64_t>(mid);
        q = hi >> (k - 64);
        up = ((hi >> (k - 65)) & 1) != 0;  // bit k-1 of the product
      }
    } else {
      // v * 10^s = (m * 2^max(e,0)) / (10^-s * 2^max(-e,0))
      const int t = -s;
      if (t > 38 || e > 63) return false;
      u128 num = static_cast<u128>(m);
      u128 den = kPow10Wide.p[t];
      if (e >= 0) {
        num <<= e;
      } else {
        const int k = -e;
        if (Clz128(den) <= k + 1) return false;
        den <<= k;
      }
      q = num / den;
      const u128 r = num - q * den;
      up = r >= den - r;
    }
    if (q >= high) {
      ++e10;
      continue;
    }
    if (q < low) {
      --e10;
      continue;
    }
    uint64_t d = static_cast<uint64_t>(q) + (up ? 1 : 0);
    if (d == high) {
      d = low;
      ++e10;
    }
    *digits = d;
    *exp10 = e10;
    return true;
  }
  return false;
}

// Digits and exponent of a "%.*Le" text (the decimal point is skipped
// whatever the C locale makes of it).
void ParsePrinted(const char* text, std::string* digitText, int* exponent) {
  digitText->clear();
  const char* p = text;
  for (; *p != '\0' && *p != 'e' && *p != 'E'; ++p) {
    if (*p >= '0' && *p <= '9') digitText->push_back(*p);
  }
  int exp = 0;
  bool negative = false;
  if (*p == 'e' || *p == 'E') {
    ++p;
    if (*p == '-' || *p == '+') negative = *p++ == '-';
    for (; *p >= '0' && *p <= '9'; ++p) exp = exp * 10 + (*p - '0');
  }
  *exponent = negative ? -exp : exp;
}

void SlowRound(Ext absValue, int precision, uint64_t* digits, int* exp10) {
  constexpr int kGuardDigits = 25;
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "%.*Le", precision - 1 + kGuardDigits, absValue);
  std::string text;
  int exponent = 0;
  ParsePrinted(buffer, &text, &exponent);
  bool up = text[precision] >= '5';
  bool exactTie = text[precision] == '5';
  for (std::size_t i = precision + 1; exactTie && i < text.size(); ++i) {
    if (text[i] != '0') exactTie = false;
  }
  if (exactTie) {
    // The guard digits were rounded and look like a tie: print the whole
    // exact expansion (at most about 11500 significant digits) and decide.
    constexpr int kExactDigits = 17000;
    std::string big(kExactDigits + 64, '\0');
    std::snprintf(&big[0], big.size(), "%.*Le", kExactDigits, absValue);
    ParsePrinted(big.c_str(), &text, &exponent);
    up = text[precision] >= '5';  // ties away from zero
  }
  uint64_t d = 0;
  for (int i = 0; i < precision; ++i) d = d * 10 + static_cast<uint64_t>(text[i] - '0');
  if (up) ++d;
  if (d == kPow10[precision]) {
    d = kPow10[precision - 1];
    ++exponent;
  }
  *digits = d;
  *exp10 = exponent;
}

// Rounds a nonzero value's magnitude to `precision` significant digits.
inline void RoundSignificant(Ext value, const Parts& parts, int precision, uint64_t* digits,
                             int* exp10) {
  if (FastRound(parts.mant, parts.exp2, precision, digits, exp10)) return;
  SlowRound(std::fabs(value), precision, digits, exp10);
}

inline int ClampPrecision(int precision) {
  if (precision < 1) return 1;
  if (precision > kMaxPrecision) return kMaxPrecision;
  return precision;
}

// Writes the decimal digits of n (n may be 0) at the end of buf; returns the
// start.
inline char* WriteDigits(uint64_t n, char* end) {
  char* p = end;
  do {
    *--p = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  return p;
}

// Fixed text of n * 10^-fraction (fraction >= 0) with exactly `decimals`
// places (decimals >= fraction).
std::string WriteFixed(bool negative, uint64_t n, int fraction, int decimals, char separator) {
  char digitBuffer[24];
  char* const digitEnd = digitBuffer + sizeof digitBuffer;
  const char* const first = WriteDigits(n, digitEnd);
  const int length = static_cast<int>(digitEnd - first);
  const int intDigits = length > fraction ? length - fraction : 0;
  const int total = (negative ? 1 : 0) + (intDigits > 0 ? intDigits : 1) +
                    (decimals > 0 ? 1 + decimals : 0);
  std::string out(static_cast<std::size_t>(total), '0');
  char* p = &out[0];
  if (negative) *p++ = '-';
  if (intDigits > 0) {
    std::memcpy(p, first, static_cast<std::size_t>(intDigits));
    p += intDigits;
  } else {
    ++p;  // the '0'
  }
  if (decimals > 0) {
    *p++ = separator;
    // `fraction` digits of n, the lower ones, with leading zeros.
    const int shown = length - intDigits;  // digits of n after the separator
    p += fraction - shown;                 // leading zeros already there
    std::memcpy(p, first + intDigits, static_cast<std::size_t>(shown));
    // the rest (decimals - fraction) are the zeros already there
  }
  return out;
}

// Scientific text of digits * 10^(exp10 - number of digits + 1).
std::string WriteScientific(bool negative, uint64_t digits, int exp10, int exponentDigits,
                            char separator) {
  while (digits % 10 == 0) digits /= 10;
  char digitBuffer[24];
  char* const digitEnd = digitBuffer + sizeof digitBuffer;
  const char* const first = WriteDigits(digits, digitEnd);
  const int length = static_cast<int>(digitEnd - first);
  std::string out;
  out.reserve(static_cast<std::size_t>(length + 12));
  if (negative) out.push_back('-');
  out.push_back(first[0]);
  if (length > 1) {
    out.push_back(separator);
    out.append(first + 1, static_cast<std::size_t>(length - 1));
  }
  out.push_back('E');
  if (exp10 < 0) out.push_back('-');
  const unsigned magnitude = static_cast<unsigned>(exp10 < 0 ? -exp10 : exp10);
  char expBuffer[16];
  char* const expEnd = expBuffer + sizeof expBuffer;
  const char* expFirst = WriteDigits(magnitude, expEnd);
  for (int pad = exponentDigits - static_cast<int>(expEnd - expFirst); pad > 0; --pad) {
    out.push_back('0');
  }
  out.append(expFirst, static_cast<std::size_t>(expEnd - expFirst));
  return out;
}

// Rounds digits * 10^-fraction to `decimals` places (fraction > decimals),
// ties away from zero.
inline uint64_t RoundToPlaces(uint64_t digits, int shift) {
  if (shift > 19) return 0;
  const uint64_t divisor = kPow10[shift];
  const uint64_t q = digits / divisor;
  const uint64_t r = digits - q * divisor;
  return q + (r >= divisor - r ? 1 : 0);
}

[[noreturn]] void ThrowNotAValidFloat(const std::string& text) {
  throw CalcError(NotAValidFloat(text));
}

locale_t CLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return locale;
}

// Reads `text` as a number, ignoring every `skip` character (skip < 0: none).
Ext ParseNumber(const std::string& text, int skip, const std::string& original) {
  const char decimal = CurrentNumberFormat().decimalSeparator;
  const char* p = text.data();
  const char* end = p + text.size();
  auto skipIgnored = [&]() {
    while (p < end && static_cast<unsigned char>(*p) == skip) ++p;
  };
  auto at = [&](char c) {
    skipIgnored();
    return p < end && *p == c;
  };
  auto atDigit = [&]() {
    skipIgnored();
    return p < end && *p >= '0' && *p <= '9';
  };

  while (at(' ')) ++p;
  bool negative = false;
  if (at('-') || at('+')) negative = *p++ == '-';

  // Mantissa: up to 19 significant digits collected exactly; the rest only
  // counted (the slow path re-reads them).
  uint64_t mantissa = 0;
  int significant = 0;      // significant digits seen (leading zeros excluded)
  int decimalShift = 0;     // exponent adjustment from the digit positions
  int digitCount = 0;
  bool truncated = false;
  std::string clean;  // the number in C syntax, for the slow path
  clean.reserve(text.size() + 2);
  if (negative) clean.push_back('-');
  auto takeDigit = [&](bool afterPoint) {
    const int d = *p - '0';
    clean.push_back(*p);
    ++p;
    ++digitCount;
    if (significant == 0 && d == 0) {
      if (afterPoint) --decimalShift;
      return;
    }
    if (significant < 19) {
      mantissa = mantissa * 10 + static_cast<uint64_t>(d);
      ++significant;
      if (afterPoint) --decimalShift;
    } else {
      ++significant;
      truncated = true;
      if (!afterPoint) ++decimalShift;
    }
  };
  while (atDigit()) takeDigit(false);
  if (at(decimal)) {
    ++p;
    clean.push_back('.');
    while (atDigit()) takeDigit(true);
  }
  if (digitCount == 0) ThrowNotAValidFloat(original);

  int exponent = 0;
  if (at('e') || at('E')) {
    ++p;
    clean.push_back('e');
    bool expNegative = false;
    if (at('-') || at('+')) {
      expNegative = *p++ == '-';
      clean.push_back(expNegative ? '-' : '+');
    }
    // An exponent still being typed ("1.5E", "1.5E-") counts as E0, so that
    // typing an exponent raises no error at its first keystroke.
    if (!atDigit()) clean.push_back('0');
    while (atDigit()) {
      clean.push_back(*p);
      if (exponent < 100000000) exponent = exponent * 10 + (*p - '0');
      ++p;
    }
    if (expNegative) exponent = -exponent;
  }
  while (at(' ')) ++p;
  skipIgnored();
  if (p != end) ThrowNotAValidFloat(original);

  if (mantissa == 0) return negative ? -0.0L : 0.0L;

  const int scale = exponent + decimalShift;
  if (!truncated && scale >= -27 && scale <= 27) {
    // Both operands exact, one correctly rounded operation.
    Ext value = static_cast<Ext>(mantissa);
    value = scale >= 0 ? value * kPow10Ext[scale] : value / kPow10Ext[-scale];
    return negative ? -value : value;
  }

  // The leading digit's power of ten: far beyond the range the answer is
  // known without reading thousands of digits in full.
  const long order = static_cast<long>(std::min(significant, 19)) - 1 + scale;
  if (order >= 4933) ThrowNotAValidFloat(original);  // beyond the largest Ext
  if (order <= -4953) return negative ? -0.0L : 0.0L;  // below half the smallest

  char* parsedEnd = nullptr;
  const Ext value = strtold_l(clean.c_str(), &parsedEnd, CLocale());
  if (parsedEnd != clean.c_str() + clean.size() || std::isinf(value) || std::isnan(value)) {
    ThrowNotAValidFloat(original);
  }
  return value;
}

}  // namespace

namespace number_text_internal {

bool RoundSignificantFast(Ext absValue, int precision, uint64_t* digits, int* exp10) {
  const Parts parts = Decompose(absValue);
  if (parts.mant == 0) return false;
  return FastRound(parts.mant, parts.exp2, ClampPrecision(precision), digits, exp10);
}

void RoundSignificantSlow(Ext absValue, int precision, uint64_t* digits, int* exp10) {
  SlowRound(std::fabs(absValue), ClampPrecision(precision), digits, exp10);
}

}  // namespace number_text_internal

NumberFormat& CurrentNumberFormat() {
  static NumberFormat format;
  return format;
}

std::string WithDecimalSeparator(std::string text) {
  const char separator = CurrentNumberFormat().decimalSeparator;
  if (separator == '.') return text;
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    if (text[i] == '.' && digit(text[i - 1]) && digit(text[i + 1])) text[i] = separator;
  }
  return text;
}

namespace {
// A character that may separate digits in a field text: ASCII punctuation
// other than the sign and the exponent letter's company.
bool UsableMark(const std::string& mark) {
  if (mark.size() != 1) return false;
  const char c = mark[0];
  return c > ' ' && c < 127 && !std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '+';
}
}  // namespace

NumberFormat LocaleNumberFormat(const std::string& decimalMark, const std::string& groupMark) {
  NumberFormat f;
  if (UsableMark(decimalMark)) f.decimalSeparator = decimalMark[0];
  // Space, no-break, narrow no-break and thin space.
  static const char* const kSpaces[] = {" ", "\xC2\xA0", "\xE2\x80\xAF", "\xE2\x80\x89"};
  char group = '\0';
  if (UsableMark(groupMark)) {
    group = groupMark[0];
  } else if (groupMark == "\xE2\x80\x99") {  // right single quotation mark
    group = '\'';
  } else {
    for (const char* space : kSpaces) {
      if (groupMark == space) group = ' ';
    }
  }
  if (group == '\0' || group == f.decimalSeparator) group = f.decimalSeparator == ',' ? '.' : ',';
  f.thousandsSeparator = group;
  return f;
}

std::string FixedText(Ext value, int precision, int decimals) {
  precision = ClampPrecision(precision);
  if (decimals < 0) decimals = 0;
  const char separator = CurrentNumberFormat().decimalSeparator;
  const Parts parts = Decompose(value);
  if (parts.mant == 0) return WriteFixed(false, 0, 0, decimals, separator);

  uint64_t digits;
  int exp10;
  RoundSignificant(value, parts, precision, &digits, &exp10);
  const int lowExp = exp10 - precision + 1;  // value ~= digits * 10^lowExp
  if (lowExp > 0) {
    // More integer digits than the precision.
    return WriteScientific(parts.negative, digits, exp10, decimals <= 4 ? decimals : 0, separator);
  }
  int fraction = -lowExp;
  if (fraction > decimals) {
    digits = RoundToPlaces(digits, fraction - decimals);
    fraction = decimals;
  }
  return WriteFixed(parts.negative && digits != 0, digits, fraction, decimals, separator);
}

std::string GeneralText(Ext value) {
  constexpr int kPrecision = 15;
  const Parts parts = Decompose(value);
  if (parts.mant == 0) return "0";
  const char separator = CurrentNumberFormat().decimalSeparator;
  uint64_t digits;
  int exp10;
  RoundSignificant(value, parts, kPrecision, &digits, &exp10);
  if (exp10 < -4 || exp10 >= kPrecision) {
    return WriteScientific(parts.negative, digits, exp10, 0, separator);
  }
  int lowExp = exp10 - kPrecision + 1;
  while (lowExp < 0 && digits % 10 == 0) {
    digits /= 10;
    ++lowExp;
  }
  return WriteFixed(parts.negative, digits, -lowExp, -lowExp, separator);
}

std::string FieldText(Ext value, int decimals) {
  constexpr int kFieldPrecision = 15;
  if (decimals >= 0) return FixedText(value, kFieldPrecision, decimals);
  std::string text = FixedText(value, kFieldPrecision, 14);
  if (text.find('E') != std::string::npos) return text;
  const char separator = CurrentNumberFormat().decimalSeparator;
  const std::size_t point = text.find(separator);
  if (point == std::string::npos) return text;
  std::size_t last = text.size();
  while (last > point + 1 && text[last - 1] == '0') --last;
  if (last == point + 1) last = point;
  text.resize(last);
  return text;
}

std::string NotAValidFloat(const std::string& text) {
  return "'" + text + "' is not a valid floating point value";
}

Ext ReadFieldValue(const std::string& text) {
  const char thousands = CurrentNumberFormat().thousandsSeparator;
  // "" and "-" after removing the thousands separators.
  bool empty = true;
  bool loneMinus = false;
  for (const char c : text) {
    if (c == thousands) continue;
    if (empty && c == '-') {
      empty = false;
      loneMinus = true;
    } else {
      empty = false;
      loneMinus = false;
      break;
    }
  }
  if (empty) return 0.0L;
  if (loneMinus) return -0.0L;
  return ParseNumber(text, static_cast<unsigned char>(thousands), text);
}

Ext ConvertText(const std::string& text) { return ParseNumber(text, -1, text); }

}  // namespace dresk
