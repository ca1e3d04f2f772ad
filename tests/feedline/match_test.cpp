// Matching: Pozar's worked examples (Microwave Engineering, 4th ed.,
// examples 5.1 to 5.3) with their published numbers, the same cases by the
// closed forms (tests/feedline/hand_values.py), and on lossy lines a check
// of the match through the line equations.
#include <gtest/gtest.h>

#include <cmath>

#include "feedline/feed.h"
#include "feedline/match.h"

namespace dresk::feedline {
namespace {

constexpr double kC0 = 299792458.0;

Line Lossless(double z0 = 50, double vf = 1.0) {
  return *Line::FromFigures(z0, vf, {}, ImpedanceModel::Nominal, nullptr);
}

Load Z(double r, double x) { return *Load::FromImpedance(Complex(r, x), nullptr); }

struct StubCase {
  const char* name;
  StubKind kind;
  Complex load;
  // Published (three digits, read off the Smith chart) and closed form.
  double d1, l1, d2, l2;
  double exactD1, exactL1, exactD2, exactL2;
};

TEST(SingleStub, PozarExamplesOnALosslessLine) {
  const StubCase cases[] = {
      // Example 5.2: 60 − j80 Ω on 50 Ω, open shunt stub, 2 GHz.
      {"shunt open", StubKind::ShuntOpen, {60, -80}, 0.110, 0.345, 0.260, 0.155,
       0.11042321863830025, 0.34497462163589154, 0.2594445306228258, 0.15502537836410854},
      // The same with shorted stubs (closed form only).
      {"shunt short", StubKind::ShuntShort, {60, -80}, NAN, NAN, NAN, NAN,
       0.11042321863830025, 0.0949746216358915, 0.2594445306228258, 0.4050253783641085},
      // Example 5.3: 100 + j80 Ω on 50 Ω, open series stub.
      {"series open", StubKind::SeriesOpen, {100, 80}, 0.120, 0.397, 0.463, 0.103,
       0.11974380977679012, 0.39763133014143714, 0.4633732176011642, 0.10236866985856283},
      {"series short", StubKind::SeriesShort, {100, 80}, NAN, NAN, NAN, NAN,
       0.11974380977679012, 0.1476313301414372, 0.4633732176011642, 0.3523686698585628},
  };
  const double hz = 2e9;
  const double lambda = kC0 / hz;
  for (const StubCase& c : cases) {
    SCOPED_TRACE(c.name);
    const StubMatch m = SingleStub(Lossless(), Z(c.load.real(), c.load.imag()), hz, c.kind);
    ASSERT_EQ(m.solutions.size(), 2u) << m.error;
    const StubSolution& s1 = m.solutions[0];
    const StubSolution& s2 = m.solutions[1];
    EXPECT_NEAR(s1.distanceM / lambda, c.exactD1, 1e-9);
    EXPECT_NEAR(s1.stubM / lambda, c.exactL1, 1e-9);
    EXPECT_NEAR(s2.distanceM / lambda, c.exactD2, 1e-9);
    EXPECT_NEAR(s2.stubM / lambda, c.exactL2, 1e-9);
    EXPECT_NEAR(s1.distanceDeg, c.exactD1 * 360, 1e-6);
    EXPECT_NEAR(s1.stubDeg, c.exactL1 * 360, 1e-6);
    if (!std::isnan(c.d1)) {
      EXPECT_NEAR(s1.distanceM / lambda, c.d1, 0.0015);
      EXPECT_NEAR(s1.stubM / lambda, c.l1, 0.0015);
      EXPECT_NEAR(s2.distanceM / lambda, c.d2, 0.0015);
      EXPECT_NEAR(s2.stubM / lambda, c.l2, 0.0015);
    }
    EXPECT_NEAR(s1.swr, 1, 1e-9);
  }
}

// A stub on another cable: the same electrical length, a physical length
// scaled by the velocity factors.
TEST(SingleStub, StubOnAnotherCable) {
  const double hz = 145e6;
  const Line main = Lossless(50, 0.66);
  const Line other = Lossless(50, 0.85);
  const StubMatch same = SingleStub(main, Z(20, 35), hz, StubKind::ShuntShort);
  const StubMatch own = SingleStub(main, Z(20, 35), hz, StubKind::ShuntShort, &other);
  ASSERT_EQ(same.solutions.size(), 2u);
  ASSERT_EQ(own.solutions.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(own.solutions[i].stubDeg, same.solutions[i].stubDeg, 1e-7);
    EXPECT_NEAR(own.solutions[i].stubM, same.solutions[i].stubM * 0.85 / 0.66, 1e-9);
    EXPECT_NEAR(own.solutions[i].distanceM, same.solutions[i].distanceM, 1e-12);
  }
}

// On a lossy line with a lossy stub the solution must match exactly: the
// line from the load to the stub and the stub itself, evaluated by the line
// equations, add up to Zc.
TEST(SingleStub, ExactOnLossyLines) {
  const double hz = 145e6;
  const double db = 0.08;
  const Line rg213 = *Line::FromFigures(50, 0.66, [db](double) { return db; },
                                        ImpedanceModel::Nominal, nullptr);
  const Line complexZc = *Line::FromFigures(50, 0.66, [db](double) { return 20 * db; },
                                            ImpedanceModel::ConductorLoss, nullptr);
  for (const Line* line : {&rg213, &complexZc}) {
    for (StubKind kind : {StubKind::ShuntOpen, StubKind::ShuntShort, StubKind::SeriesOpen,
                          StubKind::SeriesShort}) {
      const Load load = Z(75, 40);
      const StubMatch m = SingleStub(*line, load, hz, kind);
      ASSERT_EQ(m.solutions.size(), 2u) << m.error;
      for (const StubSolution& s : m.solutions) {
        const Complex zd = *Evaluate(*line, s.distanceM, load, hz).zIn;
        const bool open = kind == StubKind::ShuntOpen || kind == StubKind::SeriesOpen;
        const Complex zs = *Evaluate(*line, s.stubM, open ? Load::Open() : Load::Short(), hz).zIn;
        const bool shunt = kind == StubKind::ShuntOpen || kind == StubKind::ShuntShort;
        const Complex total = shunt ? 1.0 / (1.0 / zd + 1.0 / zs) : zd + zs;
        const Complex zc = line->At(hz).zc;
        EXPECT_LT(std::abs((total - zc) / (total + zc)), 1e-9);
        EXPECT_GT(s.distanceM, 0);
        EXPECT_LT(s.distanceDeg, 360);
      }
      EXPECT_LT(m.solutions[0].distanceM, m.solutions[1].distanceM);
    }
  }
}

TEST(SingleStub, RefusesLoadsAStubCannotMatch) {
  const double hz = 10e6;
  EXPECT_FALSE(SingleStub(Lossless(), Z(50, 0), hz, StubKind::ShuntOpen).error.empty());
  EXPECT_FALSE(SingleStub(Lossless(), Z(0, 30), hz, StubKind::ShuntOpen).error.empty());
  EXPECT_FALSE(SingleStub(Lossless(), Load::Open(), hz, StubKind::SeriesShort).error.empty());
}

// An active load (|Γ| > 1, a negative resistance) has no passive match:
// every method says so, where the stub and the quarter wave once called it
// a load without resistance. A typed reactance (|Γ| 1 up to rounding) is
// not active.
TEST(Matching, RefusesAnActiveLoadByName) {
  const double hz = 100e6;
  Line lossy = *Line::FromFigures(50, 0.66, [](double) { return 0.05; }, ImpedanceModel::Nominal, nullptr);
  const Load loads[] = {{std::polar(1.0005, -120 * 3.14159265358979 / 180), 50}, {Complex(-3, 0), 50}};
  for (const Load& load : loads) {
    for (const Line& line : {Lossless(), lossy}) {
      for (StubKind kind : {StubKind::ShuntOpen, StubKind::ShuntShort, StubKind::SeriesOpen, StubKind::SeriesShort}) {
        EXPECT_NE(SingleStub(line, load, hz, kind).error.find("the load is active"), std::string::npos);
      }
      EXPECT_NE(QuarterWave(line, load, hz, 0.66).error.find("the load is active"), std::string::npos);
      EXPECT_NE(LNetwork(line, load, hz).error.find("the load is active"), std::string::npos);
    }
  }
  EXPECT_FALSE(Z(0, 40).Active());
  EXPECT_EQ(SingleStub(Lossless(), Z(0, 40), hz, StubKind::ShuntOpen).error.find("active"), std::string::npos);
}

// Example 5.1: 200 − j100 Ω to a 100 Ω line at 500 MHz. Published: shunt C
// 0.92 pF with series L 38.8 nH, or shunt L 46.1 nH with series C 2.61 pF
// (from B = 0.0029 S / X = 122 Ω and B = −0.0069 S / X = −122 Ω). The other
// layout has no solution (RL > Z0). Each solution is checked by putting
// its parts in front of the load.
TEST(LNetwork, PozarExample51) {
  const double hz = 500e6;
  const double omega = 2 * 3.14159265358979323846 * hz;
  const Load load = Z(200, -100);
  const LNetworkMatch m = LNetwork(Lossless(100), load, hz);
  ASSERT_EQ(m.solutions.size(), 2u) << m.error;
  const LNetworkSolution& a = m.solutions[0];
  const LNetworkSolution& b = m.solutions[1];
  EXPECT_TRUE(a.shuntAtLoad && b.shuntAtLoad);
  EXPECT_EQ(a.shunt.kind, Element::Capacitor);
  EXPECT_NEAR(a.shunt.value * 1e12, 0.92, 0.005);
  EXPECT_EQ(a.series.kind, Element::Inductor);
  EXPECT_NEAR(a.series.value * 1e9, 38.8, 0.25);  // 38.98 from X = 122.47 Ω unrounded
  EXPECT_EQ(b.shunt.kind, Element::Inductor);
  EXPECT_NEAR(b.shunt.value * 1e9, 46.1, 0.05);
  EXPECT_EQ(b.series.kind, Element::Capacitor);
  EXPECT_NEAR(b.series.value * 1e12, 2.61, 0.015);
  // Q = √(Rp/Z0 − 1) with Rp = 1/G = 250 Ω: √1.5.
  EXPECT_NEAR(a.q, std::sqrt(1.5), 1e-12);
  for (const LNetworkSolution& n : m.solutions) {
    const double b_ = n.shunt.kind == Element::Capacitor ? omega * n.shunt.value
                                                         : -1 / (omega * n.shunt.value);
    const double x = n.series.kind == Element::Inductor ? omega * n.series.value
                                                        : -1 / (omega * n.series.value);
    const Complex zin = Complex(0, x) + 1.0 / (Complex(0, b_) + 1.0 / Complex(200, -100));
    EXPECT_NEAR(zin.real(), 100, 1e-9);
    EXPECT_NEAR(zin.imag(), 0, 1e-9);
  }
}

// A low resistance needs the series part next to the load: both layouts'
// solutions checked by the circuit; 10 + j5 Ω to 50 Ω gives two of the
// series-first layout and two of the shunt-first one (G = 0.08 S > 1/50).
TEST(LNetwork, SeriesFirstLayoutForALowResistance) {
  const double hz = 3.6e6;
  const double omega = 2 * 3.14159265358979323846 * hz;
  const LNetworkMatch m = LNetwork(Lossless(50), Z(10, 5), hz);
  int seriesFirst = 0;
  for (const LNetworkSolution& n : m.solutions) {
    if (n.shuntAtLoad) continue;
    ++seriesFirst;
    auto x = [&](const Component& c) {
      if (c.kind == Element::None) return 0.0;
      return c.kind == Element::Inductor ? omega * c.value : -1 / (omega * c.value);
    };
    auto b = [&](const Component& c) {
      if (c.kind == Element::None) return 0.0;
      return c.kind == Element::Capacitor ? omega * c.value : -1 / (omega * c.value);
    };
    const Complex zin = 1.0 / (Complex(0, b(n.shunt)) + 1.0 / (Complex(10, 5) + Complex(0, x(n.series))));
    EXPECT_NEAR(zin.real(), 50, 1e-9);
    EXPECT_NEAR(zin.imag(), 0, 1e-9);
    // Q = √(50/10 − 1) = 2.
    EXPECT_NEAR(n.q, 2, 1e-12);
  }
  EXPECT_EQ(seriesFirst, 2);
}

// A quarter-wave transformer on 100 Ω from 50 Ω: at the load √(50·100) =
// 70.71 Ω; a quarter wave on, where the line shows 25 Ω, √(50·25) = 35.36 Ω.
// Its band for SWR <= 1.5 (Pozar, 4th ed., sec. 5.4):
//   Δf/f0 = 2 − (4/π)·acos(Γm/√(1 − Γm²) · 2√(Z0·ZL)/|ZL − Z0|) = 0.78365
// for Γm = 0.2; for SWR 2 (Γm = 1/3) the bracket is 1 and the whole band
// matches, so no edge is found within ±50 %.
TEST(QuarterWave, TransformerAndItsBand) {
  const double hz = 100e6;
  const QuarterWaveMatch m = QuarterWave(Lossless(), Z(100, 0), hz, 1.0);
  ASSERT_EQ(m.solutions.size(), 2u) << m.error;
  EXPECT_NEAR(m.solutions[0].distanceM, 0, 1e-12);
  EXPECT_NEAR(m.solutions[0].sectionZ0, std::sqrt(5000.0), 1e-9);
  EXPECT_NEAR(m.solutions[0].sectionM, kC0 / hz / 4, 1e-12);
  EXPECT_NEAR(m.solutions[1].distanceDeg, 90, 1e-6);
  EXPECT_NEAR(m.solutions[1].sectionZ0, std::sqrt(1250.0), 1e-6);
  const double gm = 0.2;
  const double relative =
      2 - 4 / 3.14159265358979323846 *
              std::acos(gm / std::sqrt(1 - gm * gm) * 2 * std::sqrt(5000.0) / 50);
  const Band& band = m.solutions[0].bandwidth.swr15;
  ASSERT_TRUE(band.lowHz && band.highHz);
  EXPECT_NEAR(*band.lowHz, hz * (1 - relative / 2), 1e-3 * hz * 1e-3);
  EXPECT_NEAR(*band.highHz, hz * (1 + relative / 2), 1e-3 * hz * 1e-3);
  EXPECT_FALSE(m.solutions[0].bandwidth.swr2.lowHz.has_value());
  EXPECT_FALSE(m.solutions[0].bandwidth.swr2.highHz.has_value());
}

// On a complex load the transformer sits at the first maximum and minimum
// of the standing wave: R = Z0·SWR and Z0/SWR on a lossless line.
TEST(QuarterWave, ComplexLoadAtTheVoltageMaximumAndMinimum) {
  const double hz = 50e6;
  const Complex zl(60, -80);
  const double m = std::abs((zl - 50.0) / (zl + 50.0));
  const double swr = (1 + m) / (1 - m);
  const QuarterWaveMatch q = QuarterWave(Lossless(), Z(zl.real(), zl.imag()), hz, 0.66);
  ASSERT_EQ(q.solutions.size(), 2u);
  const double r1 = q.solutions[0].resistanceOhms, r2 = q.solutions[1].resistanceOhms;
  EXPECT_NEAR(std::max(r1, r2), 50 * swr, 1e-6);
  EXPECT_NEAR(std::min(r1, r2), 50 / swr, 1e-6);
  EXPECT_NEAR(q.solutions[1].distanceDeg - q.solutions[0].distanceDeg, 90, 1e-6);
  EXPECT_NEAR(q.solutions[0].sectionM, 0.66 * kC0 / hz / 4, 1e-12);
}

// The band of a stub match: SWR 1 at the design frequency, the SWR <= 2
// band wider than the SWR <= 1.5 band, both around the design frequency.
TEST(SingleStub, BandsNestAroundTheDesignFrequency) {
  const double hz = 2e9;
  const StubMatch m = SingleStub(Lossless(), Z(60, -80), hz, StubKind::ShuntOpen);
  for (const StubSolution& s : m.solutions) {
    const MatchBandwidth& b = s.bandwidth;
    ASSERT_TRUE(b.swr15.lowHz && b.swr15.highHz && b.swr2.lowHz && b.swr2.highHz);
    EXPECT_LT(*b.swr2.lowHz, *b.swr15.lowHz);
    EXPECT_LT(*b.swr15.lowHz, hz);
    EXPECT_GT(*b.swr15.highHz, hz);
    EXPECT_GT(*b.swr2.highHz, *b.swr15.highHz);
  }
  // The nearer stub is the broader match.
  EXPECT_GT(*m.solutions[0].bandwidth.swr2.highHz - *m.solutions[0].bandwidth.swr2.lowHz,
            *m.solutions[1].bandwidth.swr2.highHz - *m.solutions[1].bandwidth.swr2.lowHz);
}

}  // namespace
}  // namespace dresk::feedline
