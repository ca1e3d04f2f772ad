// A line into a load, against the transmission-line equations worked by
// hand (Pozar, Microwave Engineering, 4th ed., secs. 2.3 and 2.7) and the
// worked example of 30 m of RG-213 (tests/feedline/hand_values.py).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <tuple>
#include <vector>

#include "feedline/feed.h"

namespace dresk::feedline {
namespace {

constexpr double kC0 = 299792458.0;
constexpr double kPi = 3.14159265358979323846;

Line Lossless(double z0 = 50, double vf = 1.0) {
  return *Line::FromFigures(z0, vf, {}, ImpedanceModel::Nominal, nullptr);
}

// A line losing `npPerMetre` at every frequency, real Z0 50 Ω, VF 1.
Line Lossy(double npPerMetre) {
  const double db = npPerMetre * 20 / std::log(10.0);
  return *Line::FromFigures(50, 1.0, [db](double) { return db; }, ImpedanceModel::Nominal, nullptr);
}

Load Z(double r, double x) { return *Load::FromImpedance(Complex(r, x), nullptr); }

struct InputCase {
  const char* name;
  Load load;
  double wavelengths;  // line length
  Complex expected;    // Zin worked by hand
};

// Lossless: Zin = Z0·(ZL + jZ0·tan βl)/(Z0 + jZL·tan βl). A quarter wave
// inverts (Z0²/ZL), a half wave repeats, an eighth-wave open is −jZ0 and
// short +jZ0, a matched load stays Z0.
TEST(FeedInput, LosslessLinesWorkedByHand) {
  const double hz = 100e6;
  const InputCase cases[] = {
      {"quarter wave, 100 ohm", Z(100, 0), 0.25, {25, 0}},
      {"quarter wave, 30+j40", Z(30, 40), 0.25, {30, -40}},
      {"half wave, 30+j40", Z(30, 40), 0.5, {30, 40}},
      {"eighth wave, open", Load::Open(), 0.125, {0, -50}},
      {"eighth wave, short", Load::Short(), 0.125, {0, 50}},
      {"three eighths, short", Load::Short(), 0.375, {0, -50}},
      {"matched, odd length", Z(50, 0), 0.3172, {50, 0}},
  };
  for (const InputCase& c : cases) {
    SCOPED_TRACE(c.name);
    const FeedPoint p = Evaluate(Lossless(), c.wavelengths * kC0 / hz, c.load, hz);
    ASSERT_TRUE(p.zIn.has_value());
    EXPECT_NEAR(p.zIn->real(), c.expected.real(), 1e-9);
    EXPECT_NEAR(p.zIn->imag(), c.expected.imag(), 1e-9);
  }
}

// A lossless open a half wave long shows an open again: no finite Zin, no
// SWR, and no power taken, so no power figures and no total loss.
TEST(FeedInput, LosslessOpenHalfWaveHasNoFiniteFigures) {
  const double hz = 50e6;
  const FeedPoint p = Evaluate(Lossless(), 0.5 * kC0 / hz, Load::Open(), hz, 100.0);
  EXPECT_FALSE(p.zIn.has_value());
  EXPECT_FALSE(p.swrIn.has_value());
  EXPECT_FALSE(p.swrLoad.has_value());
  EXPECT_FALSE(p.totalLossDb.has_value());
  EXPECT_FALSE(p.powerLoadW.has_value());
  EXPECT_FALSE(p.voltagePeakV.has_value());
  EXPECT_NEAR(p.returnLossInDb.value(), 0, 1e-12);
}

// Lossy: a short a quarter wave away is Z0·tanh(αl + jπ/2) = Z0·coth(αl),
// and an open a half wave away the same; 50·coth(0.1) = 501.665557 Ω.
// All the power going in is lost; none reaches the load.
TEST(FeedInput, LossyShortAndOpenShowCothOfTheLoss) {
  const double hz = 30e6;
  const double quarter = 0.25 * kC0 / hz;
  const double alpha = 0.1 / quarter;  // αl = 0.1 Np on the quarter wave
  const FeedPoint shorted = Evaluate(Lossy(alpha), quarter, Load::Short(), hz, 10.0);
  ASSERT_TRUE(shorted.zIn.has_value());
  EXPECT_NEAR(shorted.zIn->real(), 501.665557, 1e-5);
  EXPECT_NEAR(shorted.zIn->imag(), 0, 1e-7);
  EXPECT_NEAR(shorted.powerLoadW.value(), 0, 1e-12);
  EXPECT_NEAR(shorted.powerLostW.value(), 10, 1e-12);
  EXPECT_FALSE(shorted.totalLossDb.has_value());
  // |Γ_in| = e^(−2αl) = e^(−0.2): return loss 1.737178 dB.
  EXPECT_NEAR(shorted.returnLossInDb.value(), 0.2 * 20 / std::log(10.0), 1e-9);

  const FeedPoint open = Evaluate(Lossy(alpha / 2), 2 * quarter, Load::Open(), hz);
  ASSERT_TRUE(open.zIn.has_value());
  EXPECT_NEAR(open.zIn->real(), 501.665557, 1e-5);
  EXPECT_NEAR(open.zIn->imag(), 0, 1e-7);
}

// A matched lossy line: Zin = Z0, Γ = 0 (no return loss figure: it is
// infinite), SWR 1, and the total loss is the matched loss.
TEST(FeedInput, MatchedLossyLineLosesTheMatchedLossOnly) {
  const double hz = 145e6;
  const FeedPoint p = Evaluate(Lossy(0.01), 20, Z(50, 0), hz, 100.0);
  EXPECT_NEAR(p.zIn->real(), 50, 1e-9);
  EXPECT_NEAR(p.zIn->imag(), 0, 1e-9);
  EXPECT_DOUBLE_EQ(p.swrIn.value(), 1.0);
  EXPECT_FALSE(p.returnLossInDb.has_value());
  EXPECT_NEAR(p.matchedLossDb, 0.2 * 20 / std::log(10.0), 1e-12);
  EXPECT_NEAR(p.totalLossDb.value(), p.matchedLossDb, 1e-12);
  EXPECT_NEAR(p.powerLoadW.value(), 100 * std::exp(-0.4), 1e-9);
  // Flat line: the highest voltage is at the input, √(2·P·Z0).
  EXPECT_NEAR(p.voltagePeakV.value(), std::sqrt(2 * 100 * 50.0), 1e-9);
}

// Lossless mismatch: 100 W into a half-wave line ending in 100 Ω. The
// voltage peaks where the line shows 100 Ω (√(2·P·100) = 141.421 V) and the
// current where it shows 25 Ω (√(2·P/25) = 2.828 A); nothing is lost.
TEST(FeedPower, LosslessMismatchPeaksAtTheStandingWaveMaxima) {
  const double hz = 7.1e6;
  const FeedPoint p = Evaluate(Lossless(), 0.5 * kC0 / hz, Z(100, 0), hz, 100.0);
  EXPECT_NEAR(p.voltagePeakV.value(), std::sqrt(2 * 100 * 100.0), 1e-6);
  EXPECT_NEAR(p.currentPeakA.value(), std::sqrt(2 * 100 / 25.0), 1e-8);
  EXPECT_NEAR(p.powerLoadW.value(), 100, 1e-9);
  EXPECT_NEAR(p.totalLossDb.value(), 0, 1e-12);
  EXPECT_NEAR(p.swrIn.value(), 2, 1e-12);
}

// The worked example: 30 m of RG-213 (Z0 50 Ω, VF 0.66, 7.902501 dB/100 m
// at 145 MHz from its listed points) into 75 + j40 Ω, 100 W in. Expected
// values from tests/feedline/hand_values.py: Zin by the tanh form, the total
// loss by the standard form with |Γ_L| and e^(−2αl), the peaks by sampling
// the line every 50 µm.
TEST(FeedWorkedExample, ThirtyMetresOfRg213At145MHz) {
  const double dbPerMetre = 0.07902501;
  const Line rg213 = *Line::FromFigures(
      50, 0.66, [dbPerMetre](double) { return dbPerMetre; }, ImpedanceModel::Nominal, nullptr);
  const FeedPoint p = Evaluate(rg213, 30, Z(75, 40), 145e6, 100.0);
  EXPECT_NEAR(p.zIn->real(), 61.170583, 2e-5);
  EXPECT_NEAR(p.zIn->imag(), 20.727799, 2e-5);
  EXPECT_NEAR(std::abs(p.gammaLoad), 0.35940606, 1e-8);
  EXPECT_NEAR(std::arg(p.gammaLoad) * 180 / kPi, 40.249945, 1e-5);
  EXPECT_NEAR(p.swrLoad.value(), 2.122103, 1e-6);
  EXPECT_NEAR(std::abs(p.gammaIn), 0.20821421, 1e-7);
  EXPECT_NEAR(std::arg(p.gammaIn) * 180 / kPi, 51.117428, 1e-4);
  EXPECT_NEAR(p.swrIn.value(), 1.525936, 1e-6);
  EXPECT_NEAR(p.returnLossInDb.value(), 13.629793, 1e-5);
  EXPECT_NEAR(p.matchedLossDb, 2.370750, 1e-6);
  EXPECT_NEAR(p.totalLossDb.value(), 2.778946, 1e-6);
  EXPECT_NEAR(p.powerLoadW.value(), 52.735778, 1e-5);
  EXPECT_NEAR(p.powerLostW.value(), 47.264222, 1e-5);
  EXPECT_NEAR(p.voltagePeakV.value(), 123.09954, 1e-4);
  EXPECT_NEAR(p.currentPeakA.value(), 2.466987, 1e-5);
  EXPECT_NEAR(p.electricalDegrees, 7914.5663, 1e-3);
}

// The total loss of the exact power sum agrees with the standard form
// 10·log10((a² − |Γ|²)/(a·(1 − |Γ|²))) for every real-Z0 case, a = e^(2αl).
TEST(FeedPower, TotalLossAgreesWithTheStandardForm) {
  const struct {
    double alphaL;
    Complex zl;
  } cases[] = {{0.01, {10, 0}}, {0.2, {300, -150}}, {1.5, {5, 90}}, {0.05, {50, 200}}};
  for (const auto& c : cases) {
    const double hz = 10e6;
    const double metres = 13.7;
    const FeedPoint p = Evaluate(Lossy(c.alphaL / metres), metres, Z(c.zl.real(), c.zl.imag()), hz);
    const double m = std::abs((c.zl - 50.0) / (c.zl + 50.0));
    const double a = std::exp(2 * c.alphaL);
    EXPECT_NEAR(p.totalLossDb.value(), 10 * std::log10((a * a - m * m) / (a * (1 - m * m))), 1e-10);
  }
}

// Heaviside's distortionless line (R/L = G/C): Zc = √(L/C) exactly real,
// α = R/Z0 and β = ω√(LC) exactly (Pozar, sec. 2.7).
TEST(FeedLine, DistortionlessLineFromRlgc) {
  Rlgc rlgc;
  rlgc.l = 250e-9;
  rlgc.c = 100e-12;
  rlgc.r = 5;
  rlgc.g = rlgc.r * rlgc.c / rlgc.l;
  const Line line = Line::FromRlgc([rlgc](double) { return rlgc; });
  const Propagation p = line.At(1e6);
  EXPECT_NEAR(p.zc.real(), 50, 1e-12);
  EXPECT_NEAR(p.zc.imag(), 0, 1e-12);
  EXPECT_NEAR(p.gamma.real(), 0.1, 1e-14);
  EXPECT_NEAR(p.gamma.imag(), 2 * kPi * 1e6 * std::sqrt(250e-9 * 100e-12), 1e-14);
}

// A line of the line engine with only conductor loss: R = 2·Z0·α_c and no
// G, so Zc = √((R + jωL)/(jωC)) = Z0·√(1 − jR/(ωL)), complex; the same
// from the figures' conductor-loss model.
TEST(FeedLine, ConductorLossMakesZcComplex) {
  const double hz = 1e6, z0 = 50, er = 2.25, alpha = 0.02;
  LineAnalysis a;
  a.z0 = z0;
  a.erEff = er;
  a.alphaConductor = alpha;
  const Propagation p = Line::FromAnalysis([a](double) { return a; }).At(hz);
  const double v = kC0 / std::sqrt(er);
  const double omegaL = 2 * kPi * hz * z0 / v;
  const Complex expected = z0 * std::sqrt(Complex(1, -2 * z0 * alpha / omegaL));
  EXPECT_NEAR(p.zc.real(), expected.real(), 1e-10);
  EXPECT_NEAR(p.zc.imag(), expected.imag(), 1e-10);
  EXPECT_LT(p.zc.imag(), -0.1);

  const double db = alpha * 20 / std::log(10.0);
  const Line figures = *Line::FromFigures(z0, 1 / std::sqrt(er), [db](double) { return db; },
                                          ImpedanceModel::ConductorLoss, nullptr);
  EXPECT_NEAR(figures.At(hz).zc.imag(), expected.imag(), 1e-10);
}

// On a complex-Zc line the total loss and the powers still balance: the
// power into the input equals the load's plus the line's.
TEST(FeedPower, ComplexZcLineStaysFinite) {
  const double db = 0.5;
  const Line line = *Line::FromFigures(75, 0.8, [db](double) { return db; },
                                       ImpedanceModel::ConductorLoss, nullptr);
  for (const Load& load : {Z(10, -30), Load::Open(), Load::Short(), Z(75, 0), Z(1e6, 1e6)}) {
    const FeedPoint p = Evaluate(line, 40, load, 1.8e6, 1500.0);
    ASSERT_TRUE(p.powerLoadW && p.powerLostW && p.voltagePeakV && p.currentPeakA);
    EXPECT_TRUE(std::isfinite(*p.voltagePeakV) && std::isfinite(*p.currentPeakA));
    EXPECT_GE(*p.powerLoadW, 0);
    EXPECT_NEAR(*p.powerLoadW + *p.powerLostW, 1500, 1e-9);
  }
}

// A very long lossy line: the forward wave is scaled at the input, so
// nothing overflows; the load gets nothing measurable.
TEST(FeedPower, HugeLossStaysFinite) {
  const FeedPoint p = Evaluate(Lossy(5), 1000, Z(20, 10), 1e9, 100.0);
  EXPECT_TRUE(std::isfinite(p.matchedLossDb));
  EXPECT_NEAR(p.zIn->real(), 50, 1e-9);
  EXPECT_NEAR(p.powerLoadW.value(), 0, 1e-300);
  EXPECT_NEAR(p.voltagePeakV.value(), std::sqrt(2 * 100 * 50.0), 1e-6);
}

// SWR 2 against 50 Ω, phase unknown, on a lossless 75 Ω line: the load
// circle runs from 25 to 100 Ω on the real axis; against 75 Ω that is
// |Γ| from 1/7 (SWR 4/3) to 1/2 (SWR 3), the best and worst cases.
TEST(FeedUnknownPhase, RangeOverThePhaseCircle) {
  const double hz = 14e6;
  const PhaseRange r = EvaluateUnknownPhase(Lossless(75), 11.3, 2.0, 50, hz, 100.0);
  ASSERT_TRUE(r.swrIn.has_value());
  EXPECT_NEAR(r.swrIn->low, 4.0 / 3, 1e-6);
  EXPECT_NEAR(r.swrIn->high, 3.0, 1e-6);
  // Lossless: every watt arrives whatever the phase.
  EXPECT_NEAR(r.powerLoadW->low, 100, 1e-9);
  EXPECT_NEAR(r.powerLoadW->high, 100, 1e-9);
}

// On a real-Z0 lossy line the SWR at the input and the total loss do not
// depend on the phase: |Γ_in| = |Γ_L|·e^(−2αl). The range closes to a point.
TEST(FeedUnknownPhase, LossyLineOfSameReferenceGivesOneValue) {
  const double alphaL = 0.15;
  const PhaseRange r = EvaluateUnknownPhase(Lossy(alphaL / 10), 10, 3.0, 50, 21e6);
  const double m = 0.5 * std::exp(-2 * alphaL);
  EXPECT_NEAR(r.swrIn->low, (1 + m) / (1 - m), 1e-9);
  EXPECT_NEAR(r.swrIn->high, (1 + m) / (1 - m), 1e-9);
  const double a = std::exp(2 * alphaL);
  const double tl = 10 * std::log10((a * a - 0.25) / (a * 0.75));
  EXPECT_NEAR(r.totalLossDb->low, tl, 1e-9);
  EXPECT_NEAR(r.totalLossDb->high, tl, 1e-9);
  EXPECT_FALSE(r.powerLoadW.has_value());  // no power given
}

// Hand-worked ranges over the unknown phase. On a lossless line whose Z0 is
// the SWR's reference the SWR is the load's at both ends, and the input
// impedance runs round the whole SWR circle: |Zin| from Z0/S to Z0·S (the
// circle's two real points). With loss and the same reference the circle
// shrinks to |Γin| = |ΓL|·e^(−2αl) and |Zin| spans Z0/S' ... Z0·S'. With
// another reference (SWR 2 against 75 Ω on a 50 Ω line: 37.5 ... 150 Ω, so
// |ΓL| from 1/7 to 1/2 against 50 Ω) each |ΓL| is damped alike, and the
// total loss 10·log10((a² − |ΓL|²)/(a·(1 − |ΓL|²))), a = e^(2αl), rises
// with |ΓL|, so its ends are those of |ΓL|.
TEST(FeedUnknownPhase, RangesWorkedByHand) {
  auto swrOf = [](double m) { return (1 + m) / (1 - m); };
  auto totalLoss = [](double m, double alphaL) {
    const double a = std::exp(2 * alphaL);
    return 10 * std::log10((a * a - m * m) / (a * (1 - m * m)));
  };
  struct Case {
    const char* name;
    double alphaL;  // Np over the 10 m line
    double swr, referenceOhms;
    double gammaLow, gammaHigh;  // |ΓL| against the line's 50 Ω
    bool impedanceCircle;        // |Zin| from Z0/S' to Z0·S'
  };
  const Case cases[] = {
      {"lossless, same reference", 0, 2.5, 50, 1.5 / 3.5, 1.5 / 3.5, true},
      {"lossy, same reference", 0.12, 2.5, 50, 1.5 / 3.5, 1.5 / 3.5, true},
      {"lossy, 75 ohm reference", 0.12, 2.0, 75, 1.0 / 7, 0.5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Line line = c.alphaL == 0 ? Lossless() : Lossy(c.alphaL / 10);
    const PhaseRange r = EvaluateUnknownPhase(line, 10, c.swr, c.referenceOhms, 21e6, 100.0);
    ASSERT_TRUE(r.swrLoad && r.swrIn && r.totalLossDb && r.powerLoadW && r.impedanceMagnitudeIn);
    const double damp = std::exp(-2 * c.alphaL);
    EXPECT_NEAR(r.swrLoad->low, swrOf(c.gammaLow), 1e-6);
    EXPECT_NEAR(r.swrLoad->high, swrOf(c.gammaHigh), 1e-6);
    EXPECT_NEAR(r.swrIn->low, swrOf(c.gammaLow * damp), 1e-6);
    EXPECT_NEAR(r.swrIn->high, swrOf(c.gammaHigh * damp), 1e-6);
    EXPECT_NEAR(r.totalLossDb->low, totalLoss(c.gammaLow, c.alphaL), 1e-7);
    EXPECT_NEAR(r.totalLossDb->high, totalLoss(c.gammaHigh, c.alphaL), 1e-7);
    EXPECT_NEAR(r.powerLoadW->low, 100 * std::pow(10, -totalLoss(c.gammaHigh, c.alphaL) / 10), 1e-6);
    EXPECT_NEAR(r.powerLoadW->high, 100 * std::pow(10, -totalLoss(c.gammaLow, c.alphaL) / 10), 1e-6);
    EXPECT_NEAR(r.powerLostW->low + r.powerLoadW->high, 100, 1e-6);
    if (c.impedanceCircle) {
      const double s = swrOf(c.gammaHigh * damp);
      EXPECT_NEAR(r.impedanceMagnitudeIn->low, 50 / s, 1e-6);
      EXPECT_NEAR(r.impedanceMagnitudeIn->high, 50 * s, 1e-5);
    }
  }
}

// The ranges against a dense brute force: the load's phase stepped at
// 0.005° through Evaluate, each figure's least and greatest value kept. The
// ranges must hold every sampled value (nothing missed) and lie within one
// sample-to-sample change of its extremes (nothing widened). The cases bend the
// circles: a complex Zc from R, L, G, C with a reference of another
// impedance, a high SWR, a long lossy line and the worked RG-213 example.
TEST(FeedUnknownPhase, AgreesWithDenseSamplingThroughEvaluate) {
  const Line rlgc = Line::FromRlgc([](double hz) {
    Rlgc r;
    r.r = 0.4 * std::sqrt(hz / 1e6);  // strong skin-effect loss: Zc clearly complex
    r.l = 250e-9;
    r.g = 2e-11 * hz;
    r.c = 100e-12;
    return r;
  });
  const auto rg213Loss = LossTable::Make({{10e6, 0.018}, {100e6, 0.068}, {200e6, 0.090}, {400e6, 0.144}}, nullptr);
  const Line rg213 = *Line::FromFigures(50, 0.66, *rg213Loss, ImpedanceModel::Nominal, nullptr);
  struct Case {
    const char* name;
    Line line;
    double metres, swr, referenceOhms, hz;
  };
  const Case cases[] = {
      {"complex Zc, 75 ohm reference", rlgc, 7.3, 3.0, 75, 30e6},
      // |Γ| against this Zc passes 1 at some phases: the SWR at the load is
      // unbounded there (Γ of power waves against a complex Zc).
      {"complex Zc, SWR 40", rlgc, 2.1, 40.0, 50, 3e6},
      {"real Z0, lossy, SWR 40", Lossy(0.01), 13.7, 40.0, 50, 3e6},
      {"long lossy line, 25 ohm reference", rlgc, 180, 2.0, 25, 12e6},
      {"lossless 75 ohm, 50 ohm reference", Lossless(75), 11.3, 2.0, 50, 14e6},
      {"RG-213 worked example", rg213, 30, 2.12, 50, 145e6},
  };
  using Figure = std::function<std::optional<double>(const FeedPoint&)>;
  using Member = std::optional<Range> PhaseRange::*;
  const std::vector<std::tuple<const char*, Member, Figure>> figures = {
      {"swr load", &PhaseRange::swrLoad, [](const FeedPoint& p) { return p.swrLoad; }},
      {"swr in", &PhaseRange::swrIn, [](const FeedPoint& p) { return p.swrIn; }},
      {"return loss", &PhaseRange::returnLossInDb, [](const FeedPoint& p) { return p.returnLossInDb; }},
      {"total loss", &PhaseRange::totalLossDb, [](const FeedPoint& p) { return p.totalLossDb; }},
      {"R in", &PhaseRange::resistanceIn, [](const FeedPoint& p) { return std::optional<double>(p.zIn->real()); }},
      {"X in", &PhaseRange::reactanceIn, [](const FeedPoint& p) { return std::optional<double>(p.zIn->imag()); }},
      {"|Z| in", &PhaseRange::impedanceMagnitudeIn,
       [](const FeedPoint& p) { return std::optional<double>(std::abs(*p.zIn)); }},
      {"power at load", &PhaseRange::powerLoadW, [](const FeedPoint& p) { return p.powerLoadW; }},
      {"power lost", &PhaseRange::powerLostW, [](const FeedPoint& p) { return p.powerLostW; }},
      {"peak voltage", &PhaseRange::voltagePeakV, [](const FeedPoint& p) { return p.voltagePeakV; }},
      {"peak current", &PhaseRange::currentPeakA, [](const FeedPoint& p) { return p.currentPeakA; }},
  };
  constexpr int kSteps = 72000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double m = (c.swr - 1) / (c.swr + 1);
    std::vector<FeedPoint> points;
    points.reserve(kSteps);
    for (int i = 0; i < kSteps; ++i) {
      const Load load{std::polar(m, 2 * kPi * i / kSteps), c.referenceOhms};
      points.push_back(Evaluate(c.line, c.metres, load, c.hz, 100.0));
      ASSERT_TRUE(points.back().zIn.has_value());
    }
    const PhaseRange fast = EvaluateUnknownPhase(c.line, c.metres, c.swr, c.referenceOhms, c.hz, 100.0);
    for (const auto& [name, member, figure] : figures) {
      SCOPED_TRACE(name);
      double low = HUGE_VAL, high = -HUGE_VAL;
      double step = 0;  // the largest change between neighbouring samples
      bool everywhere = true;  // the figure is finite at every sampled phase
      std::optional<double> previous;
      for (const FeedPoint& p : points) {
        const auto v = figure(p);
        everywhere = everywhere && v.has_value();
        if (!v) continue;
        low = std::min(low, *v);
        high = std::max(high, *v);
        if (previous) step = std::max(step, std::abs(*v - *previous));
        previous = v;
      }
      const auto& r = fast.*member;
      ASSERT_EQ(r.has_value(), everywhere);
      if (!r) continue;
      // Nothing missed: the range holds every sampled value (to rounding).
      const double rounding = 1e-9 * std::max(std::abs(low), std::abs(high)) + 1e-12;
      EXPECT_LE(r->low, low + rounding);
      EXPECT_GE(r->high, high - rounding);
      // Nothing widened: a true extreme lies within one sample's change of
      // the sampled one (a crest that moves with the phase makes a kink
      // the samples straddle).
      EXPECT_GE(r->low, low - step - rounding);
      EXPECT_LE(r->high, high + step + rounding);
    }
  }
}

TEST(FeedUnknownPhase, RefusesAnSwrBelowOne) {
  const PhaseRange r = EvaluateUnknownPhase(Lossless(), 1, 0.5, 50, 1e6);
  EXPECT_FALSE(r.swrIn.has_value());
}

// A line too long electrically for a double to hold its phase: 2β·l near
// 6e30 rad rounds by some 1e15 rad. Γ_in's magnitude is still exact
// (|Γ_L|·e^(−2αl)) and so are the SWR and the power, but the impedance at
// the input is undefined, not infinite. With loss Γ_in vanishes and Zin is
// Zc. A line of 1e6 m (2β·l ≈ 2e7 rad, rounding ~4e-9 rad) still holds its
// phase: Zin by the lossless formula with β·l reduced modulo π in long
// double, Zin = Z0·(ZL + jZ0·tan βl)/(Z0 + jZL·tan βl).
TEST(FeedLongLine, PhaseBeyondDoublePrecision) {
  const Load load = Z(75, 40);
  const Complex gammaLoad = (Complex(75, 40) - 50.0) / (Complex(75, 40) + 50.0);
  const FeedPoint lost = Evaluate(Lossless(), 1e30, load, 145e6, 100.0);
  EXPECT_TRUE(lost.inputPhaseLost);
  EXPECT_FALSE(lost.zIn.has_value());
  EXPECT_NEAR(std::abs(lost.gammaIn), std::abs(gammaLoad), 1e-12);
  EXPECT_NEAR(lost.swrIn.value(), lost.swrLoad.value(), 1e-9);
  EXPECT_NEAR(lost.powerLoadW.value(), 100, 1e-9);
  // The crests lie closer than the rounding: the highest is the envelope,
  // |V| = √(2·Z0·P/(1 − |Γ|²))·(1 + |Γ|), and |I| = |V|/Z0.
  const double m = std::abs(gammaLoad);
  const double crest = std::sqrt(2 * 50 * 100 / (1 - m * m)) * (1 + m);
  EXPECT_NEAR(lost.voltagePeakV.value(), crest, 1e-9 * crest);
  EXPECT_NEAR(lost.currentPeakA.value(), crest / 50, 1e-9 * crest);
  // β·l overflowing to infinity is lost alike, never NaN.
  const FeedPoint overflow = Evaluate(Lossless(), 1e308, load, 1e26, 100.0);
  EXPECT_TRUE(overflow.inputPhaseLost);
  EXPECT_NEAR(std::abs(overflow.gammaIn), m, 1e-12);
  EXPECT_NEAR(overflow.voltagePeakV.value(), crest, 1e-9 * crest);

  const FeedPoint lossy = Evaluate(Lossy(1e-3), 1e30, load, 145e6);
  EXPECT_FALSE(lossy.inputPhaseLost);
  ASSERT_TRUE(lossy.zIn.has_value());
  EXPECT_NEAR(lossy.zIn->real(), 50, 1e-9);
  EXPECT_NEAR(lossy.zIn->imag(), 0, 1e-9);

  const double metres = 1e6, hz = 145e6;
  const FeedPoint held = Evaluate(Lossless(), metres, load, hz);
  EXPECT_FALSE(held.inputPhaseLost);
  ASSERT_TRUE(held.zIn.has_value());
  const long double wavelengths = static_cast<long double>(metres) * hz / static_cast<long double>(kC0);
  const long double turns = wavelengths - std::floor(wavelengths);
  const double t = static_cast<double>(std::tan(2 * 3.14159265358979323846264338327950288L * turns));
  const Complex expected = 50.0 * (Complex(75, 40) + Complex(0, 50 * t)) / (50.0 + Complex(0, 1) * Complex(75, 40) * t);
  EXPECT_NEAR(held.zIn->real(), expected.real(), 1e-5 * std::abs(expected));
  EXPECT_NEAR(held.zIn->imag(), expected.imag(), 1e-5 * std::abs(expected));

  // Phase unknown: with the reference at Z0 the Γ_in circle is centred and
  // any turn gives the same ranges, Z0/S ... Z0·S and ±Z0·(S² − 1)/(2S);
  // against 75 Ω it is not, and the impedance's ranges are unknown.
  const PhaseRange centred = EvaluateUnknownPhase(Lossless(), 1e30, 2.0, 50, hz);
  EXPECT_FALSE(centred.inputPhaseLost);
  ASSERT_TRUE(centred.resistanceIn && centred.reactanceIn);
  EXPECT_NEAR(centred.resistanceIn->low, 25, 1e-9);
  EXPECT_NEAR(centred.resistanceIn->high, 100, 1e-9);
  EXPECT_NEAR(centred.reactanceIn->high, 37.5, 1e-9);
  const PhaseRange offCentre = EvaluateUnknownPhase(Lossless(), 1e30, 2.0, 75, hz);
  EXPECT_TRUE(offCentre.inputPhaseLost);
  EXPECT_FALSE(offCentre.resistanceIn || offCentre.reactanceIn || offCentre.impedanceMagnitudeIn);
  ASSERT_TRUE(offCentre.swrIn.has_value());
  EXPECT_NEAR(offCentre.swrIn->low, 4.0 / 3, 1e-9);
  EXPECT_NEAR(offCentre.swrIn->high, 3.0, 1e-9);
}

// An active load (a measured |S11| just above 1, a negative resistance)
// keeps its impedances, reflections and the line's matched loss, and has
// no SWR, return loss, total loss, power or peaks: never "SWR infinite" or
// "all lost" as though it were passive.
TEST(FeedActiveLoad, KeepsWhatStandsAndLeavesOutWhatDoesNot) {
  const Load loads[] = {{std::polar(1.0005, -120 * kPi / 180), 50}, {Complex(-3, 0), 50}, {Complex(0, 1.5), 75}};
  for (const Load& load : loads) {
    for (const Line& line : {Lossless(), Lossy(0.01)}) {
      SCOPED_TRACE(std::abs(load.gamma));
      const FeedPoint p = Evaluate(line, 10, load, 100e6, 100.0);
      EXPECT_TRUE(p.activeLoad);
      ASSERT_TRUE(p.zIn.has_value());
      // Zin from the line equation, by hand: Zc·(1 + Γ_in)/(1 − Γ_in).
      const Complex zLoad = *load.Impedance();
      EXPECT_LT(zLoad.real(), 0);
      EXPECT_NEAR(std::abs(p.gammaIn), std::abs(p.gammaLoad) * std::exp(-2 * line.At(100e6).gamma.real() * 10), 1e-12);
      EXPECT_NEAR(std::abs(*p.zIn - 50.0 * (1.0 + p.gammaIn) / (1.0 - p.gammaIn)), 0, 1e-9 * std::abs(*p.zIn));
      EXPECT_FALSE(p.swrLoad || p.swrIn || p.returnLossInDb || p.totalLossDb || p.powerLoadW || p.powerLostW ||
                   p.voltagePeakV || p.currentPeakA);
    }
  }
  // |Γ| = 1 up to rounding from a typed reactance is passive: on a lossy
  // line its power and peaks stand.
  const FeedPoint reactive = Evaluate(Lossy(0.01), 10, Z(0, 40), 100e6, 100.0);
  EXPECT_FALSE(reactive.activeLoad);
  EXPECT_TRUE(reactive.voltagePeakV.has_value());
}

// A load of exactly −Zc is Γ's pole: Γ is infinite all along the line and
// the input impedance −Zc at any length, never NaN (Γ = 3 against 25 Ω is
// −50 Ω, read from a measured file).
TEST(FeedActiveLoad, ALoadOfMinusZcIsThePoleNotNan) {
  for (double metres : {0.0, 7.5, 10.0}) {
    SCOPED_TRACE(metres);
    const FeedPoint p = Evaluate(Lossless(), metres, Load{Complex(3, 0), 25}, 1e9, 100.0);
    EXPECT_TRUE(p.activeLoad);
    EXPECT_TRUE(std::isinf(std::abs(p.gammaLoad)) && std::isinf(std::abs(p.gammaIn)));
    ASSERT_TRUE(p.zIn.has_value());
    EXPECT_EQ(*p.zIn, Complex(-50, 0));
    EXPECT_FALSE(std::signbit(p.zIn->imag()));
  }
}

// Nothing is lost on a lossless line: the total loss and the power lost
// are exactly 0 for any load and length, never the power sums' rounding
// (−9.6e-16 dB); with loss, the mismatch never makes the total loss
// less than the matched loss on a real Zc.
TEST(FeedPower, LosslessLineLosesExactlyNothing) {
  const Load loads[] = {Z(75, 40), Z(12.5, -3), Z(200, -100), Z(1, 0), Z(0.5, 700)};
  for (const Load& load : loads) {
    for (double metres : {0.37, 1.0, 3.3, 10.0, 29.7, 1234.5}) {
      for (double hz : {1.8e6, 145e6, 2.4e9}) {
        const FeedPoint p = Evaluate(Lossless(50, 0.66), metres, load, hz, 100.0);
        ASSERT_TRUE(p.totalLossDb.has_value());
        EXPECT_EQ(*p.totalLossDb, 0.0) << metres << " m at " << hz;
        EXPECT_FALSE(std::signbit(*p.totalLossDb));
        EXPECT_EQ(*p.powerLostW, 0.0);
        EXPECT_EQ(*p.powerLoadW, 100.0);
        const FeedPoint lossy = Evaluate(Lossy(1e-9), metres, load, hz);
        EXPECT_GE(*lossy.totalLossDb, lossy.matchedLossDb);
      }
    }
  }
  const PhaseRange range = EvaluateUnknownPhase(Lossless(50, 0.66), 10, 3, 50, 145e6, 100.0);
  EXPECT_EQ(range.totalLossDb->low, 0.0);
  EXPECT_EQ(range.totalLossDb->high, 0.0);
  EXPECT_EQ(range.powerLostW->high, 0.0);
}

// Figures far inside the range of numbers whose intermediates are not: a
// power near the largest double (the peak voltage, 1.5e155 V, scales as
// √P), a reflection's angle of 1e308 degrees, and a matched loss beyond the
// range (the peaks then are the forward wave at the input).
TEST(FeedRange, LargeInputsGiveFiniteFigures) {
  const FeedPoint one = Evaluate(Lossless(50, 0.66), 10, Z(75, 40), 100e6, 1.0);
  const FeedPoint huge = Evaluate(Lossless(50, 0.66), 10, Z(75, 40), 100e6, 1e308);
  ASSERT_TRUE(huge.voltagePeakV && huge.currentPeakA);
  EXPECT_NEAR(*huge.voltagePeakV / *one.voltagePeakV, 1e154, 1e154 * 1e-12);
  EXPECT_NEAR(*huge.currentPeakA / *one.currentPeakA, 1e154, 1e154 * 1e-12);
  const PhaseRange range = EvaluateUnknownPhase(Lossless(50, 0.66), 10, 2, 50, 100e6, 1e308);
  ASSERT_TRUE(range.voltagePeakV.has_value());
  EXPECT_TRUE(std::isfinite(range.voltagePeakV->high));
  for (double degrees : {1e308, -1e308, 3.6e300, 1e20}) {
    const auto load = Load::FromReflection(0.3, degrees, 50, nullptr);
    ASSERT_TRUE(load.has_value()) << degrees;
    EXPECT_EQ(load->gamma, std::polar(0.3, std::fmod(degrees, 360.0) * kPi / 180)) << degrees;
    const FeedPoint p = Evaluate(Lossless(50, 0.66), 10, *load, 100e6, 1.0);
    ASSERT_TRUE(p.zIn.has_value());
    EXPECT_TRUE(std::isfinite(p.zIn->real()) && std::isfinite(p.zIn->imag()));
  }
  const Line endless = *Line::FromFigures(50, 1.0, [](double) { return 1e308; }, ImpedanceModel::Nominal, nullptr);
  const FeedPoint lost = Evaluate(endless, 10, Z(75, 40), 100e6, 1.0);
  ASSERT_TRUE(lost.voltagePeakV.has_value());
  EXPECT_NEAR(*lost.voltagePeakV, 10, 1e-12);  // √(2·1 W·50 Ω)
  EXPECT_NEAR(*lost.currentPeakA, 0.2, 1e-12);
}

TEST(FeedSweep, LinearSweepHitsBothEnds) {
  const std::vector<double> f = LinearSweep(1e6, 30e6, 1001);
  ASSERT_EQ(f.size(), 1001u);
  EXPECT_EQ(f.front(), 1e6);
  EXPECT_EQ(f.back(), 30e6);
  EXPECT_NEAR(f[500], 15.5e6, 1e-6);
  EXPECT_EQ(LinearSweep(5e6, 9e6, 1), std::vector<double>{5e6});
  EXPECT_TRUE(LinearSweep(5e6, 9e6, 0).empty());
}

}  // namespace
}  // namespace dresk::feedline
