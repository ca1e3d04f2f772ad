// Line descriptions, lengths and loads: the ways a user states them, and
// the refusals.
#include <gtest/gtest.h>

#include <cmath>

#include "core/cables.h"
#include "shell/logic/cable_files.h"
#include "feedline/engine_line.h"
#include "feedline/feed.h"
#include "feedline/line.h"
#include "feedline/load.h"

namespace dresk::feedline {
namespace {

constexpr double kC0 = 299792458.0;

// Between points a straight line in log-log; one point scales as √f;
// beyond the ends the end segment carries on.
TEST(LossTable, InterpolatesAndExtendsOnLogLogScales) {
  const auto table = LossTable::Make({{100e6, 0.068}, {200e6, 0.090}}, nullptr);
  ASSERT_TRUE(table.has_value());
  // 6.8·1.45^(ln(9/6.8)/ln 2) dB/100 m = 7.902501 (hand_values.py).
  EXPECT_NEAR((*table)(145e6), 0.07902501, 1e-8);
  EXPECT_NEAR((*table)(100e6), 0.068, 1e-15);
  // Beyond: 6.8·(400/100)^0.40439 = 0.119118 dB/m at 400 MHz.
  EXPECT_NEAR((*table)(400e6), 0.068 * std::pow(4.0, std::log(9 / 6.8) / std::log(2.0)), 1e-12);
  const auto single = LossTable::Make({{100e6, 0.05}}, nullptr);
  EXPECT_NEAR((*single)(400e6), 0.10, 1e-15);
  // A zero point keeps the segment linear in f and never gives a gain.
  const auto zero = LossTable::Make({{1e6, 0}, {2e6, 0.01}}, nullptr);
  EXPECT_NEAR((*zero)(1.5e6), 0.005, 1e-15);
  EXPECT_EQ((*zero)(0.5e6), 0);
}

TEST(LossTable, RefusesBadPoints) {
  const std::vector<std::vector<LossTable::Point>> bad = {
      {{0, 0.1}}, {{-1e6, 0.1}}, {{1e6, -0.1}}, {{1e6, NAN}}, {{2e6, 0.1}, {1e6, 0.2}},
      {{1e6, 0.1}, {1e6, 0.2}}, {{INFINITY, 0.1}}};
  for (const auto& points : bad) {
    std::string error;
    EXPECT_FALSE(LossTable::Make(points, &error).has_value());
    EXPECT_FALSE(error.empty());
  }
}

TEST(LineFigures, RefusesImpossibleFigures) {
  const struct {
    double z0, vf;
  } bad[] = {{0, 0.66}, {-50, 0.66}, {NAN, 0.66}, {50, 0}, {50, 1.01}, {50, NAN}, {INFINITY, 0.5}};
  for (const auto& b : bad) {
    std::string error;
    EXPECT_FALSE(Line::FromFigures(b.z0, b.vf, {}, ImpedanceModel::Nominal, &error).has_value());
    EXPECT_FALSE(error.empty());
  }
}

// Electrical degrees: θ = β·l, β = 2πf/(VF·c0). 90° at 100 MHz on VF 0.66
// is 0.66·2.99792458/4 = 0.494658 m; 10 ft is 3.048 m.
TEST(LineLength, MetresFeetAndDegrees) {
  const Line line = *Line::FromFigures(50, 0.66, {}, ImpedanceModel::Nominal, nullptr);
  EXPECT_NEAR(MetresFromDegrees(line, 90, 100e6), 0.66 * kC0 / 100e6 / 4, 1e-12);
  EXPECT_NEAR(DegreesOfLength(line, 0.66 * kC0 / 100e6, 100e6), 360, 1e-9);
  EXPECT_DOUBLE_EQ(MetresFromFeet(10), 3.048);
  EXPECT_NEAR(line.VelocityFactorAt(7e6), 0.66, 1e-15);
}

// The ways of stating a load all land on the same impedance.
TEST(LoadForms, PolarReflectionAndImpedanceAgree) {
  const Complex z(75, 40);
  const Load a = *Load::FromImpedance(z, nullptr);
  const Load b = *Load::FromPolar(std::abs(z), std::arg(z) * 180 / 3.14159265358979323846, nullptr);
  // Γ of 100 Ω against 50 Ω is 1/3 at 0°.
  const Load c = *Load::FromReflection(1.0 / 3, 0, 50, nullptr);
  EXPECT_NEAR(std::abs(*a.Impedance() - z), 0, 1e-12);
  EXPECT_NEAR(std::abs(*b.Impedance() - z), 0, 1e-12);
  EXPECT_NEAR(std::abs(*c.Impedance() - Complex(100, 0)), 0, 1e-12);
  // Γ against 75 Ω of 100 Ω: 25/175.
  EXPECT_NEAR(std::abs(GammaAgainst(c, 75) - Complex(1.0 / 7, 0)), 0, 1e-15);
  // An open against any impedance reflects fully, in phase.
  EXPECT_NEAR(std::abs(GammaAgainst(Load::Open(), Complex(60, -3)) - 1.0), 0, 1e-15);
  EXPECT_FALSE(Load::Open().Impedance().has_value());
}

TEST(LoadForms, RefusesWhatIsNoPassiveLoad) {
  std::string e;
  EXPECT_FALSE(Load::FromImpedance({-1, 0}, &e));
  EXPECT_FALSE(Load::FromImpedance({NAN, 0}, &e));
  EXPECT_FALSE(Load::FromPolar(50, 95, &e));
  EXPECT_FALSE(Load::FromPolar(-5, 0, &e));
  EXPECT_FALSE(Load::FromReflection(1.2, 0, 50, &e));
  EXPECT_FALSE(Load::FromReflection(0.5, 0, 0, &e));
  EXPECT_FALSE(Load::FromReflection(0.5, INFINITY, 50, &e));
  EXPECT_FALSE(e.empty());
}

// A cable from the list bound as the faces bind it: its Z0, its velocity
// factor and its listed loss through the list's own interpolation. The
// worked example's figures follow from the shipped file.
TEST(CableBinding, Rg213FromTheShippedListGivesTheWorkedExample) {
  const CableFileResult list = LoadCableFile(DRESK_SOURCE_DIR "/data/cables.ini");
  const dresk::Cable* cable = FindCable(list.cables, "Satec RG-213 (MIL-C-17F)");
  ASSERT_NE(cable, nullptr);
  LossFunction loss = [cable](double hz) {
    Attenuation a;
    return AttenuationAt(*cable, hz / 1e6, &a) ? a.dbPer100m / 100 : 0.0;
  };
  const auto line =
      Line::FromFigures(cable->impedance, cable->velocity, loss, ImpedanceModel::Nominal, nullptr);
  ASSERT_TRUE(line.has_value());
  const FeedPoint p = Evaluate(*line, 30, *Load::FromImpedance({75, 40}, nullptr), 145e6, 100.0);
  EXPECT_NEAR(p.matchedLossDb, 2.370750, 1e-6);
  EXPECT_NEAR(p.totalLossDb.value(), 2.778946, 1e-6);
  EXPECT_NEAR(p.swrIn.value(), 1.525936, 1e-6);
}

// A coaxial line of the line engine as a feed line: Z0 = η0/(2π√εr)·ln(D/d)
// (exact), and α = α_c + α_d to first order in the loss with
// α_c = Rs/(2π)·(1/a + 1/b)/(2·Z0), Rs = √(π·f·μ0/σ), and
// α_d = π·f·√εr·tan δ/c0 (Pozar, 4th ed., Table 2.1 and sec. 2.7).
TEST(EngineLine, CoaxFromTheLineEngine) {
  const rf::LineModel* coax = rf::FindLineModel("coax");
  ASSERT_NE(coax, nullptr);
  const double d = 0.9e-3, D = 2.95e-3, er = 2.25, tand = 2e-4, sigma = 5.8e7, f = 100e6;
  std::string error;
  const auto line = LineOfModel(*coax, {{"inner", d}, {"outer", D}, {"er", er}, {"tand", tand},
                                        {"sigma", sigma}}, &error);
  ASSERT_TRUE(line.has_value()) << error;
  const double pi = 3.14159265358979323846;
  const double z0 = 376.730313668 / (2 * pi * std::sqrt(er)) * std::log(D / d);
  const double rs = std::sqrt(pi * f * 1.25663706212e-6 / sigma);
  const double alpha = rs / (2 * pi) * (2 / d + 2 / D) / (2 * z0) + pi * f * std::sqrt(er) * tand / kC0;
  const Propagation p = line->At(f);
  EXPECT_NEAR(p.gamma.real(), alpha, 1e-4 * alpha);
  // β of the exact √((R + jωL)(G + jωC)) lies above ω√(LC) by about
  // (α/β)²/2, 8e-6 here.
  EXPECT_NEAR(p.gamma.imag(), 2 * pi * f * std::sqrt(er) / kC0, 2e-5 * p.gamma.imag());
  EXPECT_NEAR(std::abs(p.zc), z0, 1e-3 * z0);
  EXPECT_LT(p.zc.imag(), 0);  // the conductor loss outweighs the dielectric's here
  // The frequency given at binding is replaced by the one asked for.
  EXPECT_GT(line->At(400e6).gamma.real(), 1.9 * p.gamma.real());

  EXPECT_FALSE(LineOfModel(*coax, {{"inner", 3e-3}, {"outer", 2e-3}, {"er", 1}}, &error).has_value());
  EXPECT_NE(error.find("smaller than the outer"), std::string::npos) << error;
}

}  // namespace
}  // namespace dresk::feedline
