#include <cmath>

#include <gtest/gtest.h>

#include "rf/line_model.h"
#include "rf/units.h"

namespace dresk::rf {
namespace {

struct QuantityCase {
  const char* text;
  Unit unit;
  double si;
};

TEST(ParseQuantity, ReadsEverySuffixAndTheDefaultUnit) {
  const QuantityCase cases[] = {
      {"1.6mm", Unit::Length, 1.6e-3},     {"62 mil", Unit::Length, 62 * 25.4e-6},
      {"0.5in", Unit::Length, 12.7e-3},    {"2 cm", Unit::Length, 0.02},
      {"1 m", Unit::Length, 1.0},          {"35um", Unit::Length, 35e-6},
      {"35 µm", Unit::Length, 35e-6},      {"1e-3", Unit::Length, 1e-6},  // default mm
      {" 3.5 ", Unit::Length, 3.5e-3},     {"+2mm", Unit::Length, 2e-3},
      {"2.4GHz", Unit::Frequency, 2.4e9},  {"100 kHz", Unit::Frequency, 1e5},
      {"50Hz", Unit::Frequency, 50},       {"10", Unit::Frequency, 10e6},  // default MHz
      {"145 mhz", Unit::Frequency, 145e6}, {"5.8e7", Unit::Conductivity, 5.8e7},
      {"4.5", Unit::Ratio, 4.5},           {"-3", Unit::Length, -3e-3},
  };
  for (const QuantityCase& c : cases) {
    ParsedQuantity q = ParseQuantity(c.text, c.unit);
    ASSERT_TRUE(q.si.has_value()) << c.text << ": " << q.error;
    EXPECT_NEAR(*q.si, c.si, 1e-12 * std::fabs(c.si)) << c.text;
  }
}

// A decimal in a power-of-ten unit is read as the decimal it is in SI
// units, the nearest double to it: the same number whichever unit it was
// typed in. Multiplying by the unit's factor would round twice and miss
// by an ulp (32.3 × 1e6 = 32299999.999999996).
TEST(ParseQuantity, DecimalsInPowerOfTenUnitsAreTheNearestDouble) {
  const QuantityCase cases[] = {
      {"32.3", Unit::Frequency, 32300000.0},        {"145.2 MHz", Unit::Frequency, 145200000.0},
      {"0.1357", Unit::Frequency, 135700.0},        {"1296.123", Unit::Frequency, 1296123000.0},
      {"1.5e3kHz", Unit::Frequency, 1500000.0},     {"2.45E+0GHz", Unit::Frequency, 2450000000.0},
      {"0.1mm", Unit::Length, 0.0001},              {"35e-3 mm", Unit::Length, 0.000035},
      {"-0.7 cm", Unit::Length, -0.007},            {"144.000000000000001", Unit::Frequency, 144000000.00000000100},
  };
  for (const QuantityCase& c : cases) {
    ParsedQuantity q = ParseQuantity(c.text, c.unit);
    ASSERT_TRUE(q.si.has_value()) << c.text << ": " << q.error;
    EXPECT_EQ(*q.si, c.si) << c.text;
  }
  EXPECT_EQ(*ParseQuantity("32.3", Unit::Frequency).si, *ParseQuantity("32300 kHz", Unit::Frequency).si);
}

TEST(ParseQuantity, RefusesWhatIsNoFiniteQuantity) {
  const struct {
    const char* text;
    Unit unit;
    const char* error;
  } cases[] = {
      {"", Unit::Length, "no value"},
      {"abc", Unit::Length, "not a number"},
      {"mm", Unit::Length, "not a number"},
      {"1.6 mx", Unit::Length, "unknown unit \"mx\""},
      {"1.6 GHz", Unit::Length, "unknown unit \"GHz\""},
      {"3 mm", Unit::Frequency, "unknown unit \"mm\""},
      {"2 mm", Unit::Ratio, "unknown unit \"mm\""},
      {"inf", Unit::Length, "not a finite number"},
      {"nan", Unit::Ratio, "not a finite number"},
      {"1e400", Unit::Ratio, "number out of range"},
      {"1e306 m", Unit::Length, ""},  // representable
      {"1e308 GHz", Unit::Frequency, "not a finite number"},
  };
  for (const auto& c : cases) {
    ParsedQuantity q = ParseQuantity(c.text, c.unit);
    if (std::string(c.error).empty()) {
      EXPECT_TRUE(q.si.has_value()) << c.text;
      continue;
    }
    EXPECT_FALSE(q.si.has_value()) << c.text;
    EXPECT_EQ(q.error, c.error) << c.text;
  }
}

TEST(Units, DefaultsAreMillimetresAndMegahertz) {
  ASSERT_NE(DefaultUnit(Unit::Length), nullptr);
  EXPECT_STREQ(DefaultUnit(Unit::Length)->suffix, "mm");
  EXPECT_STREQ(DefaultUnit(Unit::Frequency)->suffix, "MHz");
  EXPECT_EQ(DefaultUnit(Unit::Ratio), nullptr);
  EXPECT_STREQ(UnitChoices(Unit::Length).front().suffix, "m");  // SI first
}

TEST(NumberStyle, WritesTheUsersSeparatorAndATrueMinus) {
  NumberStyle point;
  NumberStyle comma{','};
  EXPECT_EQ(point.Format(1234.5678), "1234.6");
  EXPECT_EQ(comma.Format(-0.5), "−0,5");
  EXPECT_EQ(point.Format(1.5e-5, 3), "1.5e−5");
  EXPECT_EQ(point.Format(2.5e12, 2), "2.5e12");
  EXPECT_EQ(point.Format(50.0, 4), "50");
  EXPECT_EQ(point.Format(std::nan("")), "—");
  EXPECT_EQ(point.Format(INFINITY), "—");
}

}  // namespace
}  // namespace dresk::rf
