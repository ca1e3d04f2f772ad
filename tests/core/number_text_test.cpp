#include "core/number_text.h"

#include <gtest/gtest.h>
#include <locale.h>
#include <stdlib.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace dresk {
// Test hooks of core/number_text.cpp (not part of the public header).
namespace number_text_internal {
bool RoundSignificantFast(Ext absValue, int precision, std::uint64_t* digits, int* exp10);
void RoundSignificantSlow(Ext absValue, int precision, std::uint64_t* digits, int* exp10);
}  // namespace number_text_internal
}  // namespace dresk

namespace dresk {
namespace {

using number_text_internal::RoundSignificantFast;
using number_text_internal::RoundSignificantSlow;

// Saves and restores the process-wide number format.
class NumberTextTest : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = CurrentNumberFormat(); }
  void TearDown() override { CurrentNumberFormat() = saved_; }
  static void UseComma() {
    CurrentNumberFormat().decimalSeparator = ',';
    CurrentNumberFormat().thousandsSeparator = '.';
  }
  static void UsePoint() {
    CurrentNumberFormat().decimalSeparator = '.';
    CurrentNumberFormat().thousandsSeparator = ',';
  }

 private:
  NumberFormat saved_;
};

// Bitwise identity of two long doubles (sign of zero included).
bool SameBits(Ext a, Ext b) {
  unsigned char x[sizeof(Ext)] = {};
  unsigned char y[sizeof(Ext)] = {};
  std::memcpy(x, &a, 10);
  std::memcpy(y, &b, 10);
  return std::memcmp(x, y, 10) == 0;
}

std::string Hex(Ext v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%La", v);
  return buffer;
}

// Replaces '.' by the current decimal separator (expected texts are written
// with '.').
std::string Localized(std::string text) {
  for (char& c : text) {
    if (c == '.') c = CurrentNumberFormat().decimalSeparator;
  }
  return text;
}

const Ext kTwoPowMinus27 = 7.450580596923828125e-9L;  // 2^-27, exact

// ---------------------------------------------------------------------------
// FixedText

struct FixedCase {
  Ext value;
  int precision;
  int decimals;
  const char* expected;  // with '.' as separator
};

const FixedCase kFixedCases[] = {
    // Examples of the brief.
    {1.5e7L, 6, 2, "1.5E07"},
    {123456789012.0L, 10, 3, "1.23456789E011"},
    {123456.789L, 6, 2, "123457.00"},
    {0.0L, 10, 3, "0.000"},
    {-0.0L, 10, 3, "0.000"},
    {0.13L, 10, 3, "0.130"},
    {15.0794L, 10, 3, "15.079"},
    {679.929L, 10, 3, "679.929"},
    {19.05L, 15, 4, "19.0500"},
    {19.05L, 15, 1, "19.1"},  // 19.0499999.. -> 19.0500000000000 -> 19.1
    // Exact ties at the decimal places: away from zero.
    {0.125L, 10, 2, "0.13"},
    {-0.125L, 10, 2, "-0.13"},
    {0.375L, 10, 2, "0.38"},
    {2.5L, 10, 0, "3"},
    {-2.5L, 10, 0, "-3"},
    {3.5L, 10, 0, "4"},
    {0.5L, 10, 0, "1"},
    {1.5L, 1, 0, "2"},
    // Near ties.
    {0.4L, 10, 0, "0"},
    {2.4999999L, 10, 0, "2"},
    {2.4999999999L, 18, 0, "2"},
    {0.1249999L, 10, 2, "0.12"},
    {0.12500001L, 10, 2, "0.13"},
    // Exact ties and near ties at the significant digits.
    {0.125L, 2, 5, "0.13000"},
    {-0.125L, 2, 5, "-0.13000"},
    {0.0009765625L, 6, 10, "0.0009765630"},  // 2^-10, exact tie
    {0.0009765625L, 7, 10, "0.0009765625"},
    // Double rounding: first to `precision` digits, then to the places.
    {1.5874999999L, 10, 3, "1.588"},
    {1.5874999999L, 18, 3, "1.587"},
    {1.005L, 10, 2, "1.01"},  // 1.00499999999999999999566...
    {1.005L, 18, 2, "1.01"},  // 1.00500000000000000 after 18 digits
    {1.005L, 10, 3, "1.005"},
    {19.05L, 10, 1, "19.1"},
    // Values that round to zero: no minus sign.
    {0.0004L, 10, 3, "0.000"},
    {-0.0004L, 10, 3, "0.000"},
    {-0.00049L, 10, 3, "0.000"},
    {-0.0005L, 10, 3, "-0.001"},  // 0.000499999..99979 -> 0.0005000000000
    {-0.4L, 10, 0, "0"},
    {-1e-30L, 10, 3, "0.000"},
    {-LDBL_TRUE_MIN, 10, 3, "0.000"},
    {LDBL_TRUE_MIN, 18, 3, "0.000"},
    {LDBL_MIN, 18, 0, "0"},
    // Scientific fallback and exponent padding.
    {1.5e7L, 6, 0, "1.5E7"},
    {1.5e7L, 6, 1, "1.5E7"},
    {1.5e7L, 6, 3, "1.5E007"},
    {1.5e7L, 6, 4, "1.5E0007"},
    {1.5e7L, 6, 5, "1.5E7"},
    {1.5e7L, 6, 14, "1.5E7"},
    {-1.5e7L, 6, 3, "-1.5E007"},
    {1e7L, 6, 2, "1E07"},
    {1.5e20L, 6, 1, "1.5E20"},
    {1.5e20L, 6, 4, "1.5E0020"},
    {123456789012345.0L, 10, 2, "1.23456789E14"},
    {1234567.0L, 7, 2, "1234567.00"},
    {9999999.4L, 7, 2, "9999999.00"},
    {9999999.6L, 7, 2, "1E07"},  // rounds to 8 integer digits
    {1e12L, 10, 0, "1E12"},
    {123456789012345678.0L, 18, 0, "123456789012345678"},
    {1234567890123456789.0L, 18, 0, "1.23456789012345679E18"},
    {LDBL_MAX, 18, 2, "1.18973149535723177E4932"},
    {-LDBL_MAX, 10, 3, "-1.189731495E4932"},
    {1.5e26L, 1, 0, "2E26"},  // exact tie at 1 digit
    {1.4e26L, 1, 2, "1E26"},
    // Other.
    {123.456L, 10, 0, "123"},
    {0.5L, 3, 20, "0.50000000000000000000"},
    {-7.0L, 10, 3, "-7.000"},
    {99.9996L, 10, 3, "100.000"},
    {-99.9996L, 10, 3, "-100.000"},
    {0.99999L, 3, 2, "1.00"},
    {0.000123456L, 10, 5, "0.00012"},
    {kTwoPowMinus27, 18, 30, "0.000000007450580596923828130000"},  // exact tie
    {kTwoPowMinus27, 19, 30, "0.000000007450580596923828130000"},  // clamped to 18
};

TEST_F(NumberTextTest, FixedTextTable) {
  for (const bool comma : {false, true}) {
    if (comma) UseComma(); else UsePoint();
    for (const FixedCase& c : kFixedCases) {
      EXPECT_EQ(FixedText(c.value, c.precision, c.decimals), Localized(c.expected))
          << Hex(c.value) << " precision " << c.precision << " decimals " << c.decimals
          << (comma ? " comma" : " point");
    }
  }
}

TEST_F(NumberTextTest, FixedTextTiesOfTheExactPath) {
  // 2^-27 = 7.450580596923828125e-9 has 19 significant digits: a tie at 18
  // digits that only the exact expansion reveals.
  const Ext below = std::nextafter(kTwoPowMinus27, 0.0L);
  const Ext above = std::nextafter(kTwoPowMinus27, 1.0L);
  EXPECT_EQ(FixedText(kTwoPowMinus27, 18, 26), "0.00000000745058059692382813");
  EXPECT_EQ(FixedText(below, 18, 26), "0.00000000745058059692382812");
  EXPECT_EQ(FixedText(above, 18, 26), "0.00000000745058059692382813");
  EXPECT_EQ(FixedText(-kTwoPowMinus27, 18, 26), "-0.00000000745058059692382813");
  // The same at the significant digits of the fast path.
  EXPECT_EQ(FixedText(std::nextafter(0.125L, 0.0L), 2, 5), "0.12000");
  EXPECT_EQ(FixedText(std::nextafter(0.125L, 1.0L), 2, 5), "0.13000");
  EXPECT_EQ(FixedText(std::nextafter(2.5L, 0.0L), 18, 0), "3");  // 2.49999..978 -> 2.5 -> 3
  EXPECT_EQ(FixedText(std::nextafter(2.5L, 0.0L), 18, 17), "2.50000000000000000");
  EXPECT_EQ(FixedText(std::nextafter(1.5e26L, 0.0L), 1, 0), "1E26");
}

TEST(NumberTextExactPath, DecidesTiesFromTheWholeExpansion) {
  // The exact path alone (the fast path handles these values too): the
  // guard digits of 2^-27 at 18 digits read "5000...", so it looks further.
  std::uint64_t digits = 0;
  int exp10 = 0;
  RoundSignificantSlow(kTwoPowMinus27, 18, &digits, &exp10);
  EXPECT_EQ(digits, 745058059692382813ULL);
  EXPECT_EQ(exp10, -9);
  RoundSignificantSlow(std::nextafter(kTwoPowMinus27, 0.0L), 18, &digits, &exp10);
  EXPECT_EQ(digits, 745058059692382812ULL);
  RoundSignificantSlow(std::nextafter(kTwoPowMinus27, 1.0L), 18, &digits, &exp10);
  EXPECT_EQ(digits, 745058059692382813ULL);
  RoundSignificantSlow(0.125L, 2, &digits, &exp10);
  EXPECT_EQ(digits, 13ULL);
  EXPECT_EQ(exp10, -1);
  RoundSignificantSlow(9.5L, 1, &digits, &exp10);  // carry into a new digit
  EXPECT_EQ(digits, 1ULL);
  EXPECT_EQ(exp10, 1);
  RoundSignificantSlow(LDBL_TRUE_MIN, 15, &digits, &exp10);
  EXPECT_EQ(digits, 364519953188247ULL);
  EXPECT_EQ(exp10, -4951);
  // Values only the exact path handles.
  std::uint64_t fast = 0;
  EXPECT_FALSE(RoundSignificantFast(1e-30L, 15, &fast, &exp10));
  EXPECT_FALSE(RoundSignificantFast(1e300L, 15, &fast, &exp10));
  EXPECT_FALSE(RoundSignificantFast(LDBL_TRUE_MIN, 15, &fast, &exp10));
}

// ---------------------------------------------------------------------------
// GeneralText

struct GeneralCase {
  Ext value;
  const char* expected;
};

const GeneralCase kGeneralCases[] = {
    {25.0L, "25"},
    {0.19L, "0.19"},
    {0.0001L, "0.0001"},
    {50.0364L, "50.0364"},
    {0.00005L, "5E-5"},
    {-0.00005L, "-5E-5"},
    {1.5e20L, "1.5E20"},
    {0.0L, "0"},
    {-0.0L, "0"},
    {-25.0L, "-25"},
    {100.0L, "100"},
    {0.1L, "0.1"},
    {0.0005L, "0.0005"},
    {1.0L / 3.0L, "0.333333333333333"},
    {2.0L / 3.0L, "0.666666666666667"},
    {-2.0L / 3.0L, "-0.666666666666667"},
    {0.00009999999999999999L, "0.0001"},  // rounds up to 0.0001
    {0.000099999L, "9.9999E-5"},
    {1e-5L, "1E-5"},
    {0.000123456789L, "0.000123456789"},
    {1e14L, "100000000000000"},
    {123456789012345.0L, "123456789012345"},
    {999999999999999.0L, "999999999999999"},
    {999999999999999.9L, "1E15"},
    {1e15L, "1E15"},
    {1234567890123456.0L, "1.23456789012346E15"},
    {kTwoPowMinus27, "7.45058059692383E-9"},
    {LDBL_TRUE_MIN, "3.64519953188247E-4951"},
    {LDBL_MAX, "1.18973149535723E4932"},
    {-LDBL_MAX, "-1.18973149535723E4932"},
    {2.5L, "2.5"},
    {1.005L, "1.005"},
    {19.05L, "19.05"},
    {0.125L, "0.125"},
    {1e100L, "1E100"},
    {1.25e-100L, "1.25E-100"},
};

TEST_F(NumberTextTest, GeneralTextTable) {
  for (const bool comma : {false, true}) {
    if (comma) UseComma(); else UsePoint();
    for (const GeneralCase& c : kGeneralCases) {
      EXPECT_EQ(GeneralText(c.value), Localized(c.expected))
          << Hex(c.value) << (comma ? " comma" : " point");
    }
  }
}

// ---------------------------------------------------------------------------
// FieldText

struct FieldCase {
  Ext value;
  int decimals;
  const char* expected;
};

const FieldCase kFieldCases[] = {
    {19.05L, 4, "19.0500"},
    {24.5L, 4, "24.5000"},
    {-24.5L, 4, "-24.5000"},
    {0.123456789L, 4, "0.1235"},
    {0.0L, 4, "0.0000"},
    {24.5L, 2, "24.50"},
    {24.555L, 2, "24.56"},
    {0.125L, 2, "0.13"},
    {24.56L, 1, "24.6"},
    {19.05L, 1, "19.1"},
    {2.9L, 0, "3"},
    {0.5L, 0, "1"},
    {-2.5L, 0, "-3"},
    {-0.4L, 0, "0"},
    {1.0L, -1, "1"},
    {0.1L, -1, "0.1"},
    {19.05L, -1, "19.05"},
    {50.0364L, -1, "50.0364"},
    {123.456L, -1, "123.456"},
    {100.0L, -1, "100"},
    {0.0L, -1, "0"},
    {-0.0L, -1, "0"},
    {-7.25L, -1, "-7.25"},
    {1e-20L, -1, "0"},
    {-1e-20L, -1, "0"},
    {1.0L / 3.0L, -1, "0.33333333333333"},   // 14 places
    {2.0L / 3.0L, -1, "0.66666666666667"},
    {123456.0L / 7.0L, -1, "17636.5714285714"},  // 15 significant digits
    {1e20L, -1, "1E20"},
    {1e15L, -1, "1E15"},  // 16 integer digits
    {1e15L, 2, "1E15"},
    {999999999999999.0L, 2, "999999999999999.00"},
    {999999999999999.0L, -1, "999999999999999"},
    {1234567890123456.0L, 2, "1.23456789012346E15"},
    {1234567890123456.0L, -1, "1.23456789012346E15"},
    {1e16L, 4, "1E0016"},
    {1e16L, 0, "1E16"},
    {0.00001L, 4, "0.0000"},
    {0.00005L, 4, "0.0001"},  // 0.0000500000000000000 -> tie at 4 places
    {0.00005L, -1, "0.00005"},
};

TEST_F(NumberTextTest, FieldTextTable) {
  for (const bool comma : {false, true}) {
    if (comma) UseComma(); else UsePoint();
    for (const FieldCase& c : kFieldCases) {
      EXPECT_EQ(FieldText(c.value, c.decimals), Localized(c.expected))
          << Hex(c.value) << " decimals " << c.decimals << (comma ? " comma" : " point");
    }
  }
}

// ---------------------------------------------------------------------------
// Reading and converting

struct ReadCase {
  const char* text;
  Ext expected;
};

const ReadCase kReadAccepted[] = {
    {"24.5000", 24.5L},
    {"24.5", 24.5L},
    {"1,234.5", 1234.5L},
    {"1,5", 15.0L},  // ',' is the thousands separator here
    {"1,,2,3", 123.0L},
    {",,,", 0.0L},
    {" 12 ", 12.0L},
    {"  -12.25  ", -12.25L},
    {"+3", 3.0L},
    {"-3", -3.0L},
    {".5", 0.5L},
    {"-.5", -0.5L},
    {"5.", 5.0L},
    {"1e3", 1000.0L},
    {"1E+3", 1000.0L},
    {"1e-3", 1e-3L},
    {"1.5e-3", 1.5e-3L},
    {"0.1", 0.1L},
    {"0.3", 0.3L},
    {"19.05", 19.05L},
    {"50.0364", 50.0364L},
    {"007", 7.0L},
    {"0.000000000000000000000000000001", 1e-30L},
    {"12345678901234567890123", 12345678901234567890123.0L},
    {"1.2345678901234567890123", 1.2345678901234567890123L},
    {"18446744073709551615", 18446744073709551615.0L},
    {"9999999999999999999", 9999999999999999999.0L},
    {"1e-5000", 0.0L},
    {"1e4932", 1e4932L},
    {"1.18973149535723176502e4932", LDBL_MAX},
    {"3.6e-4951", 3.6e-4951L},
    {"1e27", 1e27L},
    {"1e28", 1e28L},
    {"1e-27", 1e-27L},
    {"1e-28", 1e-28L},
    {"123456789e-40", 123456789e-40L},
    {"0e99999", 0.0L},
    // An exponent still being typed reads as E0.
    {"1e", 1.0L},
    {"1.5E", 1.5L},
    {"-2.5e-", -2.5L},
    {"3e+", 3.0L},
    {"1e-99999999999999999", 0.0L},
};

TEST_F(NumberTextTest, ReadFieldValueAccepts) {
  for (const ReadCase& c : kReadAccepted) {
    Ext value = -1.0L;
    ASSERT_NO_THROW(value = ReadFieldValue(c.text)) << c.text;
    EXPECT_TRUE(SameBits(value, c.expected)) << c.text << ": " << Hex(value) << " vs " << Hex(c.expected);
  }
}

TEST_F(NumberTextTest, ReadFieldValueEmptyAndMinus) {
  Ext value = ReadFieldValue("");
  EXPECT_EQ(value, 0.0L);
  EXPECT_FALSE(std::signbit(value));
  value = ReadFieldValue("-");
  EXPECT_EQ(value, 0.0L);
  EXPECT_TRUE(std::signbit(value));
  value = ReadFieldValue("-,");
  EXPECT_TRUE(std::signbit(value));
  value = ReadFieldValue("-0");
  EXPECT_EQ(value, 0.0L);
  EXPECT_TRUE(std::signbit(value));
  value = ReadFieldValue("0");
  EXPECT_FALSE(std::signbit(value));
}

const char* const kRejected[] = {
    "inf", "nan", "INF", "infinity", "0x10", "0x1p3", "e", "-e", ".", "-.", "+", "--1",
    "+-1", "1-", "abc", "1.2.3", "e5", " ", " - ", "1 2", "1e5000", "-1e5000", "1e4933",
    "1.2e3.4", "12a", "1d5", "\t1", "1\t", "1e1.5", "１",
};

TEST_F(NumberTextTest, ReadFieldValueRejects) {
  for (const char* text : kRejected) {
    try {
      ReadFieldValue(text);
      ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const CalcError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("'") + text + "' is not a valid floating point value");
    }
  }
}

TEST_F(NumberTextTest, MessageKeepsTheOriginalText) {
  try {
    ReadFieldValue("1,e5,000");
    ADD_FAILURE();
  } catch (const CalcError& e) {
    EXPECT_STREQ(e.what(), "'1,e5,000' is not a valid floating point value");
  }
  EXPECT_EQ(NotAValidFloat("x"), "'x' is not a valid floating point value");
  EXPECT_EQ(NotAValidFloat(""), "'' is not a valid floating point value");
}

TEST_F(NumberTextTest, ConvertText) {
  EXPECT_EQ(ConvertText("24.5"), 24.5L);
  EXPECT_EQ(ConvertText(" 7 "), 7.0L);
  EXPECT_EQ(ConvertText("-1.5e2"), -150.0L);
  EXPECT_TRUE(std::signbit(ConvertText("-0")));
  for (const char* text : {"", "-", "1,5", "1,234.5", ",", "1e5000"}) {
    try {
      ConvertText(text);
      ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const CalcError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("'") + text + "' is not a valid floating point value");
    }
  }
  for (const char* text : kRejected) {
    EXPECT_THROW(ConvertText(text), CalcError) << text;
  }
}

// Thousands of digits, as a long paste types them: the edges of the range
// are read exactly as the full reading gives them.
TEST_F(NumberTextTest, VeryLongDigitStringsReadAtTheEdgesOfTheRange) {
  const std::string zeros4931(4931, '0');
  EXPECT_EQ(ConvertText("1" + zeros4931), 1e4931L);
  EXPECT_EQ(ConvertText("1" + zeros4931 + "0"), 1e4932L);
  EXPECT_EQ(ConvertText("1" + zeros4931 + "0" + "E-4932"), 1.0L);
  EXPECT_EQ(ConvertText("0." + std::string(4950, '0') + "1"), 0.0L);  // 1E-4951: the smallest Ext rounds it to 0
  EXPECT_GT(ConvertText("0." + std::string(4948, '0') + "1"), 0.0L);  // 1E-4949: a subnormal Ext
  EXPECT_TRUE(std::signbit(ConvertText("-0." + std::string(6000, '0') + "7")));
  EXPECT_EQ(ConvertText("-0." + std::string(6000, '0') + "7"), 0.0L);
  for (const std::string& text : {"2" + zeros4931 + "00", std::string(5200, '9'), "1" + zeros4931 + "0E1",
                                  std::string(20000, '1') + "E-10000"}) {
    EXPECT_THROW(ConvertText(text), CalcError) << text.size() << " characters";
  }
  EXPECT_EQ(ConvertText(std::string(20000, '1') + "E-19999"), ConvertText("1.111111111111111111111111111111"));
}

TEST_F(NumberTextTest, CommaSeparator) {
  UseComma();
  EXPECT_EQ(ReadFieldValue("24,5"), 24.5L);
  EXPECT_EQ(ReadFieldValue("1.234,5"), 1234.5L);
  EXPECT_EQ(ReadFieldValue("24.5"), 245.0L);
  EXPECT_EQ(ReadFieldValue("0,1"), 0.1L);
  EXPECT_EQ(ReadFieldValue("-,5e1"), -5.0L);
  EXPECT_EQ(ConvertText("24,5"), 24.5L);
  EXPECT_EQ(ConvertText("0,000000000000000000000000000001"), 1e-30L);
  EXPECT_THROW(ConvertText("24.5"), CalcError);
  EXPECT_THROW(ReadFieldValue("1,2,3"), CalcError);
  try {
    ReadFieldValue("2,5,");
    ADD_FAILURE();
  } catch (const CalcError& e) {
    EXPECT_STREQ(e.what(), "'2,5,' is not a valid floating point value");
  }
  EXPECT_TRUE(std::signbit(ReadFieldValue(".-.")));
  // Round trip through the field text.
  EXPECT_EQ(ReadFieldValue(FieldText(19.05L, 4)), 19.05L);
  EXPECT_EQ(FieldText(ReadFieldValue("0,1"), -1), "0,1");
}

TEST_F(NumberTextTest, ConversionIgnoresTheCLocale) {
  // The Qt application calls setlocale(); the conversion must not care.
  const char* previous = setlocale(LC_NUMERIC, nullptr);
  const std::string saved = previous ? previous : "C";
  const char* candidates[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "C.UTF-8"};
  for (const char* name : candidates) {
    if (setlocale(LC_NUMERIC, name) != nullptr) break;
  }
  EXPECT_EQ(ReadFieldValue("1.234567890123456789012e-40"), 1.234567890123456789012e-40L);
  EXPECT_EQ(ConvertText("12345678901234567890123.5"), 12345678901234567890123.5L);
  EXPECT_EQ(FixedText(kTwoPowMinus27, 18, 26), "0.00000000745058059692382813");
  EXPECT_EQ(GeneralText(LDBL_TRUE_MIN), "3.64519953188247E-4951");
  setlocale(LC_NUMERIC, saved.c_str());
}

// ---------------------------------------------------------------------------
// Randomized cross-checks

// Exact decimal expansion of a positive finite value: digits without leading
// or trailing zeros and the decimal exponent of the first digit.
void ExactDecimal(Ext v, std::string* digits, int* exp10) {
  std::vector<char> buffer(17100);
  std::snprintf(buffer.data(), buffer.size(), "%.17000Le", v);
  digits->clear();
  const char* p = buffer.data();
  for (; *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') digits->push_back(*p);
  }
  *exp10 = std::atoi(p + 1);
  while (digits->size() > 1 && digits->back() == '0') digits->pop_back();
}

// Rounds a digit string (value 0.d1d2... * 10^(point)), keeping `keep`
// digits (keep may be <= 0), ties away. Returns the kept digits; `point` is
// updated when a carry adds a digit.
std::string RoundDigits(const std::string& digits, int keep, int* point) {
  if (keep < 0) return "";
  if (static_cast<std::size_t>(keep) >= digits.size()) return digits;
  std::string kept = digits.substr(0, static_cast<std::size_t>(keep));
  if (digits[static_cast<std::size_t>(keep)] >= '5') {
    int i = keep - 1;
    while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') kept[static_cast<std::size_t>(i--)] = '0';
    if (i >= 0) {
      ++kept[static_cast<std::size_t>(i)];
    } else {
      kept.insert(kept.begin(), '1');
      ++*point;
    }
  }
  return kept;
}

// Straightforward string implementation of FixedText, from the exact
// expansion.
std::string ReferenceFixed(Ext value, int precision, int decimals) {
  const bool negative = std::signbit(value);
  if (value == 0) return decimals > 0 ? "0." + std::string(static_cast<std::size_t>(decimals), '0') : "0";
  std::string digits;
  int exp10;
  ExactDecimal(std::fabs(value), &digits, &exp10);
  int point = exp10 + 1;  // value = 0.digits * 10^point
  digits = RoundDigits(digits, precision, &point);
  if (point > precision) {
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out = negative ? "-" : "";
    out += digits[0];
    if (digits.size() > 1) out += "." + digits.substr(1);
    out += 'E';
    std::string e = std::to_string(point - 1);
    const int pad = decimals <= 4 ? decimals : 0;
    while (static_cast<int>(e.size()) < pad) e = "0" + e;
    return out + e;
  }
  // Second rounding to `decimals` places.
  int keep = point + decimals;
  std::string kept;
  if (keep < 0) {
    kept = "";
  } else if (keep == 0) {
    kept = digits[0] >= '5' ? "1" : "";
    if (!kept.empty()) ++point;
  } else {
    kept = RoundDigits(digits, keep, &point);
  }
  // kept digits represent 0.kept * 10^point; lay them out.
  std::string integer;
  std::string fraction;
  for (int pos = 0; pos < static_cast<int>(kept.size()); ++pos) {
    const int place = point - 1 - pos;  // power of ten of this digit
    if (place >= 0) {
      integer += kept[static_cast<std::size_t>(pos)];
    }
  }
  for (int place = point - 1 - static_cast<int>(kept.size()); place >= 0; --place) integer += '0';
  if (integer.empty()) integer = "0";
  for (int place = -1; place >= -decimals; --place) {
    const int pos = point - 1 - place;
    fraction += (pos >= 0 && pos < static_cast<int>(kept.size())) ? kept[static_cast<std::size_t>(pos)] : '0';
  }
  const bool allZero = integer.find_first_not_of('0') == std::string::npos &&
                       fraction.find_first_not_of('0') == std::string::npos;
  std::string out = (negative && !allZero) ? "-" : "";
  out += integer;
  if (decimals > 0) out += "." + fraction;
  return out;
}

// A mix of values: random bit patterns near the usual range, short binary
// fractions (which give many exact ties), decimal literals near ties and
// values anywhere in the exponent range.
Ext RandomValue(std::mt19937_64& rng) {
  std::uniform_int_distribution<int> kind(0, 5);
  switch (kind(rng)) {
    case 0: {
      const std::uint64_t m = rng() | (1ULL << 63);
      return std::ldexp(static_cast<Ext>(m), std::uniform_int_distribution<int>(-130, 70)(rng) - 63);
    }
    case 1: {
      const std::uint64_t m = rng() >> std::uniform_int_distribution<int>(1, 63)(rng);
      return std::ldexp(static_cast<Ext>(m), -std::uniform_int_distribution<int>(0, 70)(rng));
    }
    case 2: {
      // n + 0.5 units of a decimal place, as the nearest long double.
      const std::uint64_t n = rng() % 100000000000000000ULL;
      char text[64];
      std::snprintf(text, sizeof text, "%llu5e%d", static_cast<unsigned long long>(n),
                    std::uniform_int_distribution<int>(-25, 5)(rng));
      return std::strtold(text, nullptr);
    }
    case 3: {
      const std::uint64_t m = rng() | (1ULL << 63);
      return std::ldexp(static_cast<Ext>(m), std::uniform_int_distribution<int>(-16440, 16380)(rng) - 63);
    }
    case 4: {
      // Short decimal values like those typed into fields.
      const std::uint64_t n = rng() % 10000000;
      return static_cast<Ext>(n) / static_cast<Ext>(std::pow(10.0L, std::uniform_int_distribution<int>(0, 6)(rng)));
    }
    default: {
      // Neighbours of ties n/2^k.
      const std::uint64_t n = (rng() % 1000000) * 2 + 1;
      const Ext tie = std::ldexp(static_cast<Ext>(n), -std::uniform_int_distribution<int>(1, 30)(rng));
      const int step = std::uniform_int_distribution<int>(-1, 1)(rng);
      return step == 0 ? tie : std::nextafter(tie, step < 0 ? 0.0L : 1e30L);
    }
  }
}

TEST(NumberTextRandom, FastPathAgreesWithExactPath) {
  std::mt19937_64 rng(20120121);
  int fastCount = 0;
  const int kCount = 300000;
  for (int i = 0; i < kCount; ++i) {
    const Ext v = RandomValue(rng);
    if (v == 0) continue;
    const int precision = std::uniform_int_distribution<int>(1, 18)(rng);
    std::uint64_t fastDigits = 0;
    int fastExp = 0;
    if (!RoundSignificantFast(v, precision, &fastDigits, &fastExp)) continue;
    ++fastCount;
    std::uint64_t slowDigits = 0;
    int slowExp = 0;
    RoundSignificantSlow(v, precision, &slowDigits, &slowExp);
    ASSERT_EQ(fastDigits, slowDigits) << Hex(v) << " precision " << precision;
    ASSERT_EQ(fastExp, slowExp) << Hex(v) << " precision " << precision;
  }
  EXPECT_GT(fastCount, kCount / 2);
}

TEST(NumberTextRandom, FastPathCoversTheUsualValues) {
  std::uint64_t digits;
  int exp10;
  for (const Ext v : {15.0794L, 679.929L, 25.0L, 24.5L, 0.001L, 1e-10L, 1e15L, 1e19L, 1e30L, 50.0364L}) {
    for (const int precision : {10, 15, 18}) {
      EXPECT_TRUE(RoundSignificantFast(v, precision, &digits, &exp10)) << Hex(v) << " " << precision;
    }
  }
}

TEST(NumberTextRandom, FixedTextAgreesWithReference) {
  std::mt19937_64 rng(4711);
  for (int i = 0; i < 3000; ++i) {
    Ext v = RandomValue(rng);
    if (rng() & 1) v = -v;
    const int precision = std::uniform_int_distribution<int>(1, 18)(rng);
    const int decimals = std::uniform_int_distribution<int>(0, 20)(rng);
    ASSERT_EQ(FixedText(v, precision, decimals), ReferenceFixed(v, precision, decimals))
        << Hex(v) << " precision " << precision << " decimals " << decimals;
  }
}

TEST(NumberTextRandom, ReadingIsCorrectlyRounded) {
  std::mt19937_64 rng(99);
  locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  ASSERT_NE(c, static_cast<locale_t>(0));
  for (int i = 0; i < 200000; ++i) {
    std::string text;
    if (rng() & 1) text += '-';
    const int digits = std::uniform_int_distribution<int>(1, 24)(rng);
    const int point = std::uniform_int_distribution<int>(0, digits)(rng);
    for (int d = 0; d < digits; ++d) {
      if (d == point && point != digits) text += '.';
      text += static_cast<char>('0' + rng() % 10);
    }
    if (rng() % 3 == 0) text += "e" + std::to_string(std::uniform_int_distribution<int>(-40, 40)(rng));
    const Ext expected = strtold_l(text.c_str(), nullptr, c);
    const Ext read = ReadFieldValue(text);
    ASSERT_TRUE(SameBits(read, expected)) << text << ": " << Hex(read) << " vs " << Hex(expected);
    ASSERT_TRUE(SameBits(ConvertText(text), expected)) << text;
  }
  freelocale(c);
}

TEST(NumberTextRandom, FieldTextRoundTrips) {
  // A value shown with -1 decimals and read back shows the same text.
  std::mt19937_64 rng(7);
  for (int i = 0; i < 20000; ++i) {
    const Ext v = RandomValue(rng);
    const std::string shown = FieldText(v, -1);
    EXPECT_EQ(FieldText(ReadFieldValue(shown), -1), shown) << Hex(v);
  }
}

TEST_F(NumberTextTest, LocaleMarksBecomeTheFieldsSeparators) {
  struct Row {
    const char* locale;
    const char* decimalMark;
    const char* groupMark;
    char decimal, thousands;
  };
  const Row rows[] = {
      {"en_US", ".", ",", '.', ','},
      {"de_DE", ",", ".", ',', '.'},
      {"fr_FR", ",", "\xE2\x80\xAF", ',', ' '},  // narrow no-break space
      {"ru_RU", ",", "\xC2\xA0", ',', ' '},       // no-break space
      {"de_CH", ".", "\xE2\x80\x99", '.', '\''},  // right single quotation mark
      {"ar_EG", "\xD9\xAB", "\xD9\xAC", '.', ','},  // Arabic marks: no field text holds them
      {"no grouping", ",", "", ',', '.'},
      {"marks alike", ",", ",", ',', '.'},
      {"a sign", "-", "+", '.', ','},
  };
  for (const Row& r : rows) {
    const NumberFormat f = LocaleNumberFormat(r.decimalMark, r.groupMark);
    EXPECT_EQ(f.decimalSeparator, r.decimal) << r.locale;
    EXPECT_EQ(f.thousandsSeparator, r.thousands) << r.locale;
  }
  // Under the German marks a number shows and reads with a comma.
  CurrentNumberFormat() = LocaleNumberFormat(",", ".");
  EXPECT_EQ(FieldText(15.08L, 2), "15,08");
  EXPECT_EQ(ReadFieldValue("12,5"), 12.5L);
  EXPECT_EQ(ReadFieldValue("1.234,5"), 1234.5L);
  // French grouping by spaces is dropped when reading.
  CurrentNumberFormat() = LocaleNumberFormat(",", "\xE2\x80\xAF");
  EXPECT_EQ(ReadFieldValue("1 234,5"), 1234.5L);
}

}  // namespace
}  // namespace dresk
