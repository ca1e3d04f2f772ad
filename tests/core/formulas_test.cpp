#include "core/formulas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "core/companion_formulas.h"

namespace dresk {
namespace {

struct Case {
  const char* what;
  Ext actual;
  Ext expected;  // to four decimals
};

TEST(Formulas, KnownLines) {
  const Case cases[] = {
      {"coax impedance", LineImpedance(LineType::RoundCoax, 19.05L, 24.5L), 15.0794L},
      {"coax inner", InnerForImpedance(LineType::RoundCoax, 50, 24.5L), 10.6377L},
      {"coax outer", OuterForImpedance(LineType::RoundCoax, 50, 19.05L), 43.8747L},
      {"square coax impedance", LineImpedance(LineType::SquareCoax, 19.05L, 24.5L), 19.6919L},
      {"parallel impedance", LineImpedance(LineType::ParallelRound, 19.05L, 24.5L), 88.6615L},
      {"parallel inner", InnerForImpedance(LineType::ParallelRound, 300, 100), 16.2736L},
      {"parallel outer", OuterForImpedance(LineType::ParallelRound, 300, 2), 12.2898L},
      {"parallel square impedance", LineImpedance(LineType::ParallelSquare, 19.05L, 24.5L), 50.4693L},
      {"parallel touching", LineImpedance(LineType::ParallelRound, 10, 5), 0.5362L},
      {"parallel square touching", LineImpedance(LineType::ParallelSquare, 10, 11), 0.5362L},
      {"parallel ratio one", LineImpedance(LineType::ParallelRound, 10, 10), 0},
      {"parallel square ratio one", LineImpedance(LineType::ParallelSquare, 10, 11.8L), 0},
      {"strip impedance", StripImpedance(1, 5, 9.99L, 1.5L).Z, 50.0364L},
      {"strip spacing", StripSpacingForImpedance(1, 50, 9.99L, 1.5L), 4.9965L},
      {"strip width", StripWidthForImpedance(1, 50, 5, 1.5L).W, 9.9972L},
      {"strip thickness", StripThicknessForImpedance(1, 50, 5, 9.99L).T, 1.5331L},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.actual, c.expected, 0.00005L) << c.what;
}

// The coax the quarter-wave transition hands over to, against D = d · 10^(Z / 138)
// (/ 1.08) worked out to 40 digits with Python's decimal module.
TEST(Formulas, TransitionCoaxOuter) {
  const Case cases[] = {
      {"round, 12.7 at 50 ohms", TransitionCoaxOuter(false, 50, 12.7L), 29.249777145578861661L},
      {"square, 12.7 at 50 ohms", TransitionCoaxOuter(true, 50, 12.7L), 27.083126986647094131L},
      {"round, 1 at 75 ohms", TransitionCoaxOuter(false, 75, 1), 3.4952501326754741802L},
      {"square, 3.5 at 28.875 ohms", TransitionCoaxOuter(true, 28.875L, 3.5L), 5.2466660142345746804L},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.actual / c.expected, 1, 1e-17L) << c.what;
  // The round coax is OuterForImpedance to the last bit.
  EXPECT_EQ(TransitionCoaxOuter(false, 35.36L, 19.05L), OuterForImpedance(LineType::RoundCoax, 35.36L, 19.05L));
}

TEST(Formulas, InversesRoundTrip) {
  for (LineType type : kLineTypes) {
    if (!IsRoundConductor(type)) continue;
    for (Ext z : {10.0L, 50.0L, 75.0L, 300.0L}) {
      const Ext d = InnerForImpedance(type, z, 24.5L);
      EXPECT_NEAR(LineImpedance(type, d, 24.5L), z, 1e-12L) << Code(type) << " " << z;
      const Ext D = OuterForImpedance(type, z, 19.05L);
      EXPECT_NEAR(LineImpedance(type, 19.05L, D), z, 1e-12L) << Code(type) << " " << z;
    }
  }
  const Ext h = StripSpacingForImpedance(2.2L, 50, 9.99L, 1.5L);
  const Ext w = StripWidthForImpedance(2.2L, 50, 5, 1.5L).W;
  const Ext t = StripThicknessForImpedance(2.2L, 50, 5, 9.99L).T;
  EXPECT_NEAR(StripImpedance(2.2L, h, 9.99L, 1.5L).Z, 50, 1e-12L);
  EXPECT_NEAR(StripImpedance(2.2L, 5, w, 1.5L).Z, 50, 1e-12L);
  EXPECT_NEAR(StripImpedance(2.2L, 5, 9.99L, t).Z, 50, 1e-12L);
}

TEST(Formulas, StripTermsAreKept) {
  const StripImpedanceResult r = StripImpedance(1, 5, 9.99L, 1.5L);
  EXPECT_EQ(r.A, (5 * 2 + 1.5L) * 4);
  EXPECT_NEAR(r.C, std::log(r.A / r.B), 1e-18L);
  const StripThicknessResult t = StripThicknessForImpedance(1, 50, 5, 9.99L);
  EXPECT_NEAR(t.K, t.E * 0.67L * 3.14159265358979323846L, 1e-17L);
}

TEST(Formulas, NonPositiveImpedanceSolves) {
  // Z = 0 gives the ratio 1; a negative Z a ratio below 1 for the coax types
  // and the same ratio as +Z for the parallel ones (cosh is even).
  EXPECT_NEAR(InnerForImpedance(LineType::RoundCoax, 0, 24.5L), 24.5L, 1e-15L);
  EXPECT_LT(OuterForImpedance(LineType::SquareCoax, -10, 19.05L) / 19.05L, 1 / 1.08L);
  EXPECT_NEAR(OuterForImpedance(LineType::ParallelSquare, 0, 10), 11.8L, 1e-15L);
  EXPECT_NEAR(OuterForImpedance(LineType::ParallelRound, -120, 2), OuterForImpedance(LineType::ParallelRound, 120, 2), 1e-15L);
  EXPECT_GT(InnerForImpedance(LineType::ParallelRound, -50, 24.5L), 0);
}

std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const CalcError& e) {
    return e.what();
  }
  return "no error";
}

TEST(Formulas, DomainFailures) {
  const char* zero = "Floating point division by zero";
  const char* invalid = "Invalid floating point operation";
  const char* overflow = "Floating point overflow";
  const struct {
    const char* what;
    std::function<void()> call;
    const char* error;
  } cases[] = {
      {"coax ratio zero", [] { LineImpedance(LineType::RoundCoax, 10, 0); }, zero},
      {"square coax ratio negative", [] { LineImpedance(LineType::SquareCoax, 10, -5); }, invalid},
      {"coax inner, 0/0", [] { LineImpedance(LineType::RoundCoax, 0, 0); }, invalid},
      {"coax overflow", [] { OuterForImpedance(LineType::RoundCoax, 1e6L, 1); }, overflow},
      {"parallel overflow", [] { InnerForImpedance(LineType::ParallelRound, 1e6L, 1); }, overflow},
      {"strip Er zero", [] { StripImpedance(0, 5, 9.99L, 1.5L); }, zero},
      {"strip Er negative", [] { StripWidthForImpedance(-1, 50, 5, 1.5L); }, invalid},
      {"strip B zero", [] { StripImpedance(1, 5, 0, 0); }, zero},
      {"strip A/B negative", [] { StripImpedance(1, -5, 9.99L, 1.5L); }, invalid},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.call), c.error) << c.what;

  // K is exactly 4 near sqrt(Er) Z = 60 ln(4 / 0.67 pi) = 38.5225: scan the
  // neighbouring extended values for it.
  Ext z = 60 * std::log(4 / (0.67L * 3.141592653589793238462643383279502884L));
  for (int i = 0; i < 512; ++i) z = std::nextafter(z, 0.0L);
  bool hit = false;
  for (int i = 0; i < 1024 && !hit; ++i, z = std::nextafter(z, 100.0L)) {
    const Ext k = std::exp(std::sqrt(1.0L) * z / 60) * 0.67L * 3.141592653589793238462643383279502884L;
    if (k != 4.0L) continue;
    hit = true;
    EXPECT_NEAR(z, 38.5225L, 0.0001L);
    EXPECT_EQ(ErrorOf([&] { StripThicknessForImpedance(1, z, 5, 9.99L); }), zero);
  }
  EXPECT_TRUE(hit);
}

}  // namespace
}  // namespace dresk
