// Transmission-line formulas: impedance from geometry and each dimension from
// the impedance and the others. Pure functions; a domain failure throws
// CalcError at the failing operation.
#pragma once

#include "core/extended.h"

namespace dresk {

// Line types 1 ... 4: 1 round-in-round coax, 2 round-in-square coax,
// 3 parallel round conductors, 4 parallel square conductors.
// d is the inner dimension, D the outer one (spacing for types 3 and 4).
Ext LineImpedance(int lineType, Ext d, Ext D);
Ext InnerForImpedance(int lineType, Ext Z, Ext D);
Ext OuterForImpedance(int lineType, Ext Z, Ext d);

// Centred strip line: h gap to each ground plane, W width, T thickness.
struct StripImpedanceResult {
  Ext Z, A, B, C;
};
StripImpedanceResult StripImpedance(Ext Er, Ext h, Ext W, Ext T);
Ext StripSpacingForImpedance(Ext Er, Ext Z, Ext W, Ext T);

struct StripWidthResult {
  Ext W, E;
};
StripWidthResult StripWidthForImpedance(Ext Er, Ext Z, Ext h, Ext T);

struct StripThicknessResult {
  Ext T, E, K;
};
StripThicknessResult StripThicknessForImpedance(Ext Er, Ext Z, Ext h, Ext W);

}  // namespace dresk
