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
X ParallelCosh(X Z) {
  const X e = Exp(Z / kParallelFactor);
  return (e * e + X(1)) / (e * X(2));
}

// 119.9 arcosh(r) with the ratio floor for touching conductors.
X ParallelImpedance(X r) {
  if (!(r >= X(1))) r = kRatioFloor;
  return X(kParallelFactor) * Ln(Sqrt(r * r - X(1)) + r);
}

// E = e^(√Er · Z / 60), the strip-line equation turned round.
X StripExponent(X Er, X Z) { return Exp(Sqrt(Er) * Z / kStripFactor); }
}  // namespace

Ext LineImpedance(int lineType, Ext d, Ext D) {
  switch (static_cast<LineType>(lineType)) {
    case LineType::RoundCoax:
      return (X(kCoaxFactor) * Log10(X(D) / d)).v;
    case LineType::SquareCoax:
      return (X(kCoaxFactor) * Log10(X(kSquareOuter) * D / d)).v;
    case LineType::ParallelRound:
      return ParallelImpedance(X(D) / d).v;
    default:  // LineType::ParallelSquare
      return ParallelImpedance(X(D) / d / kSquareConductor).v;
  }
}

Ext InnerForImpedance(int lineType, Ext Z, Ext D) {
  switch (static_cast<LineType>(lineType)) {
    case LineType::RoundCoax: {
      const X p = Pow10(X(Z) / kCoaxFactor);
      return (X(D) / p).v;
    }
    case LineType::SquareCoax: {
      const X p = Pow10(X(Z) / kCoaxFactor);
      return (X(D) / (p / kSquareOuter)).v;
    }
    case LineType::ParallelRound:
      return (X(D) / ParallelCosh(Z)).v;
    default:  // LineType::ParallelSquare
      return (X(D) / ParallelCosh(Z) * kInverseSquareConductor).v;
  }
}

Ext OuterForImpedance(int lineType, Ext Z, Ext d) {
  switch (static_cast<LineType>(lineType)) {
    case LineType::RoundCoax: {
      const X p = Pow10(X(Z) / kCoaxFactor);
      return (p * d).v;
    }
    case LineType::SquareCoax: {
      const X p = Pow10(X(Z) / kCoaxFactor);
      return (p / kSquareOuter * d).v;
    }
    case LineType::ParallelRound:
      return (X(d) * ParallelCosh(Z)).v;
    default:  // LineType::ParallelSquare
      return (X(d) * ParallelCosh(Z) * kSquareConductor).v;
  }
}

StripImpedanceResult StripImpedance(Ext Er, Ext h, Ext W, Ext T) {
  const X A = (X(h) * X(2) + T) * X(4);
  const X B = (X(kWidthWeight) * W + T) * kStripShapePi;
  const X C = Ln(A / B);
  const X Z = X(kStripFactor) / Sqrt(Er) * C;
  return {Z.v, A.v, B.v, C.v};
}

Ext StripSpacingForImpedance(Ext Er, Ext Z, Ext W, Ext T) {
  const X E = StripExponent(Er, Z);
  return ((E * kStripShape * kPi * (X(kWidthWeight) * W + T) - X(T) * X(4)) / X(8)).v;
}

StripWidthResult StripWidthForImpedance(Ext Er, Ext Z, Ext h, Ext T) {
  const X E = StripExponent(Er, Z);
  const X W = ((X(h) * X(8) + X(T) * X(4)) / (X(kStripShapePi) * E) - T) / kWidthWeight;
  return {W.v, E.v};
}

StripThicknessResult StripThicknessForImpedance(Ext Er, Ext Z, Ext h, Ext W) {
  const X E = StripExponent(Er, Z);
  const X K = E * kStripShape * kPi;
  const X T = (X(kWidthWeight) * W * K - X(h) * X(8)) / (X(4) - K);
  return {T.v, E.v, K.v};
}

}  // namespace dresk
