// Transmission-line formulas: impedance from geometry and each dimension from
// the impedance and the others. Pure functions; a domain failure throws
// CalcError at the failing operation.
#pragma once

#include "core/codes.h"
#include "core/extended.h"

namespace dresk {

// lineType is the stored code of one of the round-conductor types
// (LineType::RoundCoax ... LineType::ParallelSquare). d is the inner
// dimension, D the outer one (the spacing for the parallel lines).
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
