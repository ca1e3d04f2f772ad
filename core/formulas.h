// Transmission-line formulas: impedance from geometry and each dimension from
// the impedance and the others. Pure functions; a domain failure throws
// CalcError at the failing operation.
#pragma once

#include "core/codes.h"
#include "core/extended.h"

namespace dresk {

// lineType is one of the round-conductor types
// (LineType::RoundCoax ... LineType::ParallelSquare). d is the inner
// dimension, D the outer one (the spacing for the parallel lines), Z in ohms;
// all lines in air.
//
//   RoundCoax       Z = 138 · log10(D / d)
//                   (η0 / 2π · ln(D / d); D. M. Pozar, Microwave Engineering,
//                   4th ed., Table 2.1; ARRL Handbook, transmission lines)
//   SquareCoax      Z = 138 · log10(1.08 · D / d): the square tube counted
//                   as a round one 1.08 times its inside width (handbook
//                   approximations give 1.06 to 1.08)
//   ParallelRound   Z = 119.9 · arcosh(D / d)
//                   (η0 / π · arcosh(D / d); Pozar, Table 2.1)
//   ParallelSquare  Z = 119.9 · arcosh(D / (1.18 · d)): a square conductor
//                   counted as a round one of diameter 1.18 · d (equivalent
//                   radius 0.59 × side; C. A. Balanis, Antenna Theory)
//
// For the parallel lines a ratio below 1 (overlapping conductors) counts as
// 1.00001.
Ext LineImpedance(LineType lineType, Ext d, Ext D);
// The same equations solved for d: D / 10^(Z / 138) (· 1.08 for the square
// tube), D / cosh(Z / 119.9) (/ 1.18 for square conductors).
Ext InnerForImpedance(LineType lineType, Ext Z, Ext D);
// Solved for D: d · 10^(Z / 138) (/ 1.08), d · cosh(Z / 119.9) (· 1.18).
Ext OuterForImpedance(LineType lineType, Ext Z, Ext d);

// Centred strip line: h the gap from the strip to each ground plane (the
// planes are 2h + T apart), W the strip's width, T its thickness, Er the
// relative permittivity. All four solve one equation,
//
//   Z = 60 / √Er · ln(4 · (2h + T) / (0.67π · (0.8 · W + T)))
//
// the strip-line formula of the IPC design guides (IPC-2141, IPC-2251), after
// S. B. Cohn's strip-line analysis. It holds within 1-2 % for
// W / (2h) < 0.35 and T / (2h + T) < 0.25.
//
// Parameters and result fields below carry the equation's own letters.

// Z from the geometry, with the terms A = 4 · (2h + T), B = 0.67π · (0.8W + T)
// and C = ln(A / B), which the state keeps.
struct StripImpedanceResult {
  Ext Z, A, B, C;
};
StripImpedanceResult StripImpedance(Ext Er, Ext h, Ext W, Ext T);
// h = (E · 0.67π · (0.8W + T) − 4T) / 8, with E = e^(√Er · Z / 60).
Ext StripSpacingForImpedance(Ext Er, Ext Z, Ext W, Ext T);

// W = ((8h + 4T) / (0.67π · E) − T) / 0.8, and the E it used.
struct StripWidthResult {
  Ext W, E;
};
StripWidthResult StripWidthForImpedance(Ext Er, Ext Z, Ext h, Ext T);

// T = (0.8W · K − 8h) / (4 − K) with K = 0.67π · E, and the E and K it used.
struct StripThicknessResult {
  Ext T, E, K;
};
StripThicknessResult StripThicknessForImpedance(Ext Er, Ext Z, Ext h, Ext W);

}  // namespace dresk
