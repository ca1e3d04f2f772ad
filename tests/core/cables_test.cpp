// The shipped cable list as data, the cable file reader and the loss of a
// length between and outside the listed attenuation points.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "core/cables.h"
#include "core/stub_measure.h"
#include "shell/logic/cable_files.h"

namespace dresk {
namespace {

const std::string kShipped = std::string(DRESK_SOURCE_DIR) + "/data/cables.ini";

TEST(ShippedCables, EveryEntryIsSoundAndSourced) {
  const CableFileResult r = LoadCableFile(kShipped);
  ASSERT_TRUE(r.errors.empty()) << r.errors.front();
  EXPECT_GE(r.cables.size(), 50u);
  std::set<std::string> names;
  for (const Cable& c : r.cables) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(names.insert(c.name).second);
    EXPECT_GT(c.velocity, 0.0);
    EXPECT_LE(c.velocity, 1.0);
    EXPECT_GT(c.impedance, 0.0);
    EXPECT_FALSE(c.kind.empty());
    EXPECT_FALSE(c.source.empty());
    EXPECT_FALSE(c.checked.empty()) << "say how far the figures were checked";
    for (std::size_t i = 1; i < c.loss.size(); ++i) {
      EXPECT_GT(c.loss[i].mhz, c.loss[i - 1].mhz);
      EXPECT_GT(c.loss[i].dbPer100m, c.loss[i - 1].dbPer100m);
    }
  }
}

TEST(ShippedCables, HoldTheCablesUsersAskFor) {
  const CableFileResult r = LoadCableFile(kShipped);
  std::set<std::string> kinds;
  for (const Cable& c : r.cables) kinds.insert(c.kind);
  EXPECT_EQ(kinds, (std::set<std::string>{"50 Ω coaxial", "75 Ω coaxial", "Hardline", "Balanced line"}));
  for (const char* name : {"Times Microwave LMR-400", "Belden 9913", "SSB Aircell 7", "SSB Ecoflex 10",
                           "Belden H155", "CommScope HELIAX LDF4-50A", "Belden 9258 (RG-8X)"}) {
    const Cable* c = FindCable(r.cables, name);
    ASSERT_NE(c, nullptr) << name;
    EXPECT_GE(c->loss.size(), 2u) << name;
  }
}

TEST(CableFile, RefusesFaultyEntriesAndKeepsTheRest) {
  const std::string text =
      "# comment\n"
      "[Good]\nkind = k\nimpedance = 50\nvelocity = 0.66\nloss = 10:1, 100:4\nsource = s\n"
      "[VF above one]\nkind = k\nimpedance = 50\nvelocity = 1.2\nsource = s\n"
      "[Falling loss]\nkind = k\nimpedance = 50\nvelocity = 0.8\nloss = 10:2, 100:1\nsource = s\n"
      "[Frequencies not rising]\nkind = k\nimpedance = 50\nvelocity = 0.8\nloss = 100:1, 10:2\nsource = s\n"
      "[No source]\nkind = k\nimpedance = 50\nvelocity = 0.8\n"
      "[One point]\nkind = k\nimpedance = 50\nvelocity = 0.8\nloss = 10:1\nsource = s\n"
      "[Comma decimal]\nkind = k\nimpedance = 50\nvelocity = 0,8\nsource = s\n"
      "[Good]\nkind = k\nimpedance = 75\nvelocity = 0.7\nsource = s\n"
      "[Typo]\nkind = k\nimpedance = 50\nvelocity = 0.8\nsorce = s\n";
  const CableFileResult r = ParseCables(text);
  ASSERT_EQ(r.cables.size(), 1u);
  EXPECT_EQ(r.cables[0].name, "Good");
  EXPECT_EQ(r.cables[0].impedance, 50);
  ASSERT_EQ(r.errors.size(), 8u);
  EXPECT_EQ(r.errors[0], "line 11: velocity must lie in (0.1, 1]");
  EXPECT_EQ(r.errors[1], "line 17: loss must rise with frequency");
  EXPECT_EQ(r.errors[2], "line 23: loss frequencies must rise");
  EXPECT_EQ(r.errors[3], "line 25: no source");
  EXPECT_EQ(r.errors[6], "line 40: 'Good' is listed twice");
  EXPECT_EQ(r.errors[7], "line 49: unknown key 'sorce'");
}

TEST(CableFile, WhatIsWrittenReadsBackTheSame) {
  Cable c;
  c.name = "My RG-58 from the flea market";
  c.kind = kMyCablesKind;
  c.impedance = 50;
  c.velocity = 0.6543;
  c.loss = {{1.8, 0.5}, {28, 2.25}};
  c.source = "measured: half-wave shorted stub";
  c.checked = "measured by you";
  c.diameterMm = 4.95;
  c.maxFrequencyMHz = 3000;
  const CableFileResult r = ParseCables(CableEntryText(c) + CableEntryText(c));  // the second is a duplicate
  ASSERT_EQ(r.cables.size(), 1u);
  const Cable& back = r.cables[0];
  EXPECT_EQ(back.name, c.name);
  EXPECT_EQ(back.velocity, c.velocity);
  ASSERT_EQ(back.loss.size(), 2u);
  EXPECT_EQ(back.loss[1].mhz, 28);
  EXPECT_EQ(back.loss[1].dbPer100m, 2.25);
  EXPECT_EQ(back.source, c.source);
  EXPECT_EQ(back.diameterMm, 4.95);
  EXPECT_EQ(back.maxFrequencyMHz, 3000);
}

// Entries that would poison what is built from them: a name with a control
// character (a NUL among them) would end up in the settings file, absurd
// figures in the tooltips.
TEST(CableFile, RefusesNamesWithControlCharactersAndImplausibleFigures) {
  const std::string good = "kind = k\nimpedance = 50\nvelocity = 0.66\nsource = s\n";
  const struct {
    std::string entry;
    const char* problem;  // empty: accepted
  } cases[] = {
      {std::string("[x\0y]\n", 6) + good, "line 1: the name holds a control character, [ or ]"},
      {"[tab\there]\n" + good, "line 1: the name holds a control character, [ or ]"},
      {"[del\x7F]\n" + good, "line 1: the name holds a control character, [ or ]"},
      {"[Grüne Leitung]\n" + good, ""},
      {"[a]\n" + good + "loss = 1:1e200, 2:1e300\n", "line 6: loss point '1:1e200' is beyond 1000000 MHz or 1000 dB/100 m"},
      {"[a]\n" + good + "loss = 1:1, 2e6:3\n", "line 6: loss point '2e6:3' is beyond 1000000 MHz or 1000 dB/100 m"},
      {"[a]\n" + good + "loss = 1:0.5, 10:1000\n", ""},
      {"[a]\n" + good + "loss = 1:-1, 2:3\n", "line 6: loss point '1:-1' is not positive"},
      {"[a]\nkind = k\nimpedance = 1e300\nvelocity = 0.66\nsource = s\n", "line 3: impedance must lie in (0, 10000] ohms"},
      {"[a]\nkind = k\nimpedance = 50\nvelocity = 1e-14\nsource = s\n", "line 4: velocity must lie in (0.1, 1]"},
      {"[a]\nkind = k\nimpedance = 50\nvelocity = 0.1\nsource = s\n", "line 4: velocity must lie in (0.1, 1]"},
      {"[a]\n" + good + "diameter = 10.3 mm\nmax_frequency = 6000 MHz\n", ""},
      {"[a]\n" + good + "diameter = 10.3\n", ""},
      {"[a]\n" + good + "diameter = 0.405 in\n", "line 6: diameter must be a number of mm in (0, 1000]"},
      {"[a]\n" + good + "diameter = 0 mm\n", "line 6: diameter must be a number of mm in (0, 1000]"},
      {"[a]\n" + good + "max_frequency = 6 GHz\n", "line 6: max_frequency must be a number of MHz in (0, 1000000]"},
      {"[a]\n" + good + "max_frequency = 1e300 MHz\n", "line 6: max_frequency must be a number of MHz in (0, 1000000]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    const CableFileResult r = ParseCables(c.entry);
    if (*c.problem == '\0') {
      EXPECT_EQ(r.cables.size(), 1u);
      EXPECT_TRUE(r.errors.empty());
    } else {
      EXPECT_TRUE(r.cables.empty());
      ASSERT_EQ(r.errors.size(), 1u);
      EXPECT_EQ(r.errors[0], c.problem);
    }
  }
}

Cable WithPoints(std::vector<LossPoint> points) {
  Cable c;
  c.name = "test";
  c.loss = std::move(points);
  return c;
}

TEST(Attenuation, InterpolatesOnLogLogScalesAndHitsThePoints) {
  const Cable c = WithPoints({{10, 2}, {100, 8}, {1000, 40}});
  Attenuation a;
  ASSERT_TRUE(AttenuationAt(c, 100, &a));
  EXPECT_DOUBLE_EQ(a.dbPer100m, 8);
  EXPECT_FALSE(a.extrapolated);
  // Half-way in log f between 10 and 100 MHz is the geometric mean.
  ASSERT_TRUE(AttenuationAt(c, std::sqrt(1000.0), &a));
  EXPECT_NEAR(a.dbPer100m, 4, 1e-12);
  ASSERT_TRUE(AttenuationAt(c, 10, &a));
  EXPECT_DOUBLE_EQ(a.dbPer100m, 2);
  ASSERT_TRUE(AttenuationAt(c, 1000, &a));
  EXPECT_NEAR(a.dbPer100m, 40, 1e-12);
}

TEST(Attenuation, ExtrapolatesWithTheFitAndSaysSo) {
  // Points that lie exactly on 0.3·√f + 0.002·f: the fit finds them again.
  std::vector<LossPoint> pts;
  for (double f : {30.0, 150.0, 450.0, 900.0, 2500.0}) pts.push_back({f, 0.3 * std::sqrt(f) + 0.002 * f});
  const Cable c = WithPoints(pts);
  Attenuation a;
  ASSERT_TRUE(AttenuationAt(c, 3.5, &a));
  EXPECT_TRUE(a.extrapolated);
  EXPECT_NEAR(a.fitA, 0.3, 1e-9);
  EXPECT_NEAR(a.fitB, 0.002, 1e-9);
  EXPECT_NEAR(a.dbPer100m, 0.3 * std::sqrt(3.5) + 0.002 * 3.5, 1e-9);
  ASSERT_TRUE(AttenuationAt(c, 6000, &a));
  EXPECT_TRUE(a.extrapolated);
}

TEST(Attenuation, FitNeverGivesANegativeTerm) {
  // Loss that grows faster than f: the unconstrained fit would make a < 0.
  const Cable c = WithPoints({{10, 0.1}, {100, 2}, {1000, 40}});
  Attenuation a;
  ASSERT_TRUE(AttenuationAt(c, 5000, &a));
  EXPECT_GE(a.fitA, 0);
  EXPECT_GE(a.fitB, 0);
  EXPECT_GT(a.dbPer100m, 40);
}

TEST(Attenuation, NeedsTwoPointsAndAPositiveFrequency) {
  Attenuation a;
  EXPECT_FALSE(AttenuationAt(WithPoints({}), 100, &a));
  EXPECT_FALSE(AttenuationAt(WithPoints({{10, 1}, {100, 3}}), 0, &a));
  EXPECT_FALSE(AttenuationAt(WithPoints({{10, 1}, {100, 3}}), -5, &a));
}

TEST(LengthLoss, GivesDecibelsAndTheShareDelivered) {
  const Cable c = WithPoints({{10, 2}, {100, 6}});
  LengthLoss l;
  ASSERT_TRUE(LossOfLength(c, 100, 50, &l));
  EXPECT_DOUBLE_EQ(l.db, 3);
  EXPECT_NEAR(l.delivered, 0.501187, 1e-6);
  ASSERT_TRUE(LossOfLength(c, 100, 0, &l));
  EXPECT_EQ(l.delivered, 1);
  EXPECT_FALSE(LossOfLength(c, 100, -1, &l));
}

TEST(LengthLoss, NoFigureThatIsNotFinite) {
  // Far beyond the listed points the fit of the steepest plausible cable
  // leaves the range of a double: no loss is given instead of infinity.
  const Cable c = WithPoints({{1, 999}, {2, 1000}});
  LengthLoss l;
  EXPECT_FALSE(LossOfLength(c, 1e300, 1e300, &l));
  ASSERT_TRUE(LossOfLength(c, 1e6, 1e3, &l));
  EXPECT_TRUE(std::isfinite(l.db));
  EXPECT_EQ(l.delivered, 0);
}

TEST(LengthLoss, ShippedHardlineAgreesWithItsMakersFormula) {
  // LMR-400: 0.122290·√f + 0.000260·f dB per 100 ft, the maker's formula.
  const CableFileResult r = LoadCableFile(kShipped);
  const Cable* c = FindCable(r.cables, "Times Microwave LMR-400");
  ASSERT_NE(c, nullptr);
  for (double f : {144.0, 432.0, 1296.0}) {
    Attenuation a;
    ASSERT_TRUE(AttenuationAt(*c, f, &a));
    const double maker = (0.122290 * std::sqrt(f) + 0.000260 * f) / 0.3048;
    EXPECT_NEAR(a.dbPer100m / maker, 1.0, 0.03) << f;
  }
  // The sheet's top points, 5800 MHz and 8000 MHz, sit on the formula: a
  // point listed at the wrong frequency lands 2 % off.
  for (double f : {5800.0, 8000.0}) {
    Attenuation a;
    ASSERT_TRUE(AttenuationAt(*c, f, &a));
    EXPECT_FALSE(a.extrapolated) << f;
    const double maker = (0.122290 * std::sqrt(f) + 0.000260 * f) / 0.3048;
    EXPECT_NEAR(a.dbPer100m / maker, 1.0, 0.005) << f;
  }
}

TEST(StubMeasure, VelocityFactorFromTheResonance) {
  double vf = 0;
  // 1.4 m of cable, quarter-wave open stub resonant at 35.33 MHz.
  ASSERT_TRUE(VelocityFromStub(StubKind::QuarterWaveOpen, 1.4, 35.33, &vf));
  EXPECT_NEAR(vf, 1.4 * 35.33 * 4 / 299.792458, 1e-12);
  EXPECT_NEAR(vf, 0.66, 0.001);
  // The same cable a half wave long resonates at twice that frequency.
  double half = 0;
  ASSERT_TRUE(VelocityFromStub(StubKind::HalfWaveShorted, 2.8, 35.33, &half));
  EXPECT_NEAR(half, vf, 1e-12);
  ASSERT_TRUE(VelocityFromStub(StubKind::HalfWaveOpen, 2.8, 35.33, &half));
  EXPECT_NEAR(half, vf, 1e-12);
  EXPECT_FALSE(VelocityFromStub(StubKind::HalfWaveOpen, 0, 35, &vf));
  EXPECT_FALSE(VelocityFromStub(StubKind::HalfWaveOpen, 1, -35, &vf));
}

}  // namespace
}  // namespace dresk
