#include "core/formulas.h"

#include "core/constants.h"

namespace dresk {

// The equations and their sources are given beside the declarations.
namespace {
// η0 / π for two wires in air.
constexpr Ext kParallelFactor = 119.9L;
// A square conductor's side to the diameter of the round one it counts as.
constexpr Ext kSquareConductor = 1.18L;
constexpr Ext kInverseSquareConductor = 0.847457627118644067796610169491525424L;  // 1 / 1.18
constexpr Ext kRatioFloor = 1.00001L;
// The strip-line equation's constants: 60 / √Er · ln(4b / (0.67π (0.8W + T))).
constexpr Ext kStripFactor = 60.0L;
constexpr Ext kWidthWeight = 0.8L;
constexpr Ext kStripShape = 0.67L;
constexpr Ext kStripShapePi = 2.104867077905161469769971066797266932L;  // 0.67 pi

// cosh(Z / 119.9), written out the way the parallel-line inverses use it.
Checked ParallelCosh(Checked Z) {
  const Checked e = Exp(Z / kParallelFactor);
  return (e * e + Checked(1)) / (e * Checked(2));
}

// 119.9 arcosh(r) with the ratio floor for touching conductors.
Checked ParallelImpedance(Checked r) {
  if (!(r >= Checked(1))) r = kRatioFloor;
  return Checked(kParallelFactor) * Ln(Sqrt(r * r - Checked(1)) + r);
}

// E = e^(√Er · Z / 60), the strip-line equation turned round.
Checked StripExponent(Checked Er, Checked Z) { return Exp(Sqrt(Er) * Z / kStripFactor); }
}  // namespace

Ext LineImpedance(LineType lineType, Ext d, Ext D) {
  switch (lineType) {
    case LineType::RoundCoax:
      return (Checked(kCoaxFactor) * Log10(Checked(D) / d)).value;
    case LineType::SquareCoax:
      return (Checked(kCoaxFactor) * Log10(Checked(kSquareOuter) * D / d)).value;
    case LineType::ParallelRound:
      return ParallelImpedance(Checked(D) / d).value;
    default:  // LineType::ParallelSquare
      return ParallelImpedance(Checked(D) / d / kSquareConductor).value;
  }
}

Ext InnerForImpedance(LineType lineType, Ext Z, Ext D) {
  switch (lineType) {
    case LineType::RoundCoax: {
      const Checked p = Pow10(Checked(Z) / kCoaxFactor);
      return (Checked(D) / p).value;
    }
    case LineType::SquareCoax: {
      const Checked p = Pow10(Checked(Z) / kCoaxFactor);
      return (Checked(D) / (p / kSquareOuter)).value;
    }
    case LineType::ParallelRound:
      return (Checked(D) / ParallelCosh(Z)).value;
    default:  // LineType::ParallelSquare
      return (Checked(D) / ParallelCosh(Z) * kInverseSquareConductor).value;
  }
}

Ext OuterForImpedance(LineType lineType, Ext Z, Ext d) {
  switch (lineType) {
    case LineType::RoundCoax: {
      const Checked p = Pow10(Checked(Z) / kCoaxFactor);
      return (p * d).value;
    }
    case LineType::SquareCoax: {
      const Checked p = Pow10(Checked(Z) / kCoaxFactor);
      return (p / kSquareOuter * d).value;
    }
    case LineType::ParallelRound:
      return (Checked(d) * ParallelCosh(Z)).value;
    default:  // LineType::ParallelSquare
      return (Checked(d) * ParallelCosh(Z) * kSquareConductor).value;
  }
}

StripImpedanceResult StripImpedance(Ext Er, Ext h, Ext W, Ext T) {
  const Checked A = (Checked(h) * Checked(2) + T) * Checked(4);
  const Checked B = (Checked(kWidthWeight) * W + T) * kStripShapePi;
  const Checked C = Ln(A / B);
  const Checked Z = Checked(kStripFactor) / Sqrt(Er) * C;
  return {Z.value, A.value, B.value, C.value};
}

Ext StripSpacingForImpedance(Ext Er, Ext Z, Ext W, Ext T) {
  const Checked E = StripExponent(Er, Z);
  return ((E * kStripShape * kPi * (Checked(kWidthWeight) * W + T) - Checked(T) * Checked(4)) / Checked(8)).value;
}

StripWidthResult StripWidthForImpedance(Ext Er, Ext Z, Ext h, Ext T) {
  const Checked E = StripExponent(Er, Z);
  const Checked W =
      ((Checked(h) * Checked(8) + Checked(T) * Checked(4)) / (Checked(kStripShapePi) * E) - T) / kWidthWeight;
  return {W.value, E.value};
}

StripThicknessResult StripThicknessForImpedance(Ext Er, Ext Z, Ext h, Ext W) {
  const Checked E = StripExponent(Er, Z);
  const Checked K = E * kStripShape * kPi;
  const Checked T = (Checked(kWidthWeight) * W * K - Checked(h) * Checked(8)) / (Checked(4) - K);
  return {T.value, E.value, K.value};
}

}  // namespace dresk
