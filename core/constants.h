// Physical constants and line factors that more than one calculator (or a
// calculator and its explanation) uses. Each keeps the exact value its
// calculations have always used: the rounded ones are rounded on purpose.
#pragma once

#include "core/extended.h"

namespace dresk {

constexpr Ext kPi = 3.141592653589793238462643383279502884L;

// Speed of light in m·MHz (equally mm·GHz): exact, as the stub measurement
// and the coaxial cut-off use it.
constexpr Ext kSpeedOfLight = 299.792458L;
// As the coaxial lengths use it, rounded up in the last digit.
constexpr Ext kLengthSpeedOfLight = 299.793L;
// As the dish calculator uses it, rounded to 300.
constexpr Ext kDishSpeedOfLight = 300.0L;

// Coaxial line in air: Z0 = 138 · log10(D / d) (60 · ln 10 ≈ 138).
constexpr Ext kCoaxFactor = 138.0L;
// A square outer tube counts as a round one this much wider than its inside.
constexpr Ext kSquareOuter = 1.08L;

// Length units: 39.37 inches to the metre (the US survey inch), 0.39371 to
// the centimetre as the length read-outs round it.
constexpr Ext kInchesPerFoot = 12.0L;
constexpr Ext kInchesPerMetre = 39.37L;
constexpr Ext kInchesPerCentimetre = 0.39371L;

}  // namespace dresk
