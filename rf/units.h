// Quantities with a unit suffix, as typed on the command line and in the
// Line designer, to and from SI values. No locale: the faces hand over text
// with '.' as the decimal separator.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace dresk::rf {

// What a number measures; every value inside the engine is in SI units.
enum class Unit {
  Length,        // m; suffixes m, cm, mm, um (µm), mil, in
  Frequency,     // Hz; suffixes Hz, kHz, MHz, GHz
  Conductivity,  // S/m
  Ratio,         // dimensionless (εr, tan δ, velocity factor)
  PerMetre,      // 1/m (twists per metre)
  Ohm,           // Ω
  Degree,        // electrical degrees
  SecondPerMetre,
  DecibelPerMetre,
  Decibel,
};

// One unit a quantity may be typed or shown in.
struct UnitChoice {
  const char* suffix;  // "mm"
  double toSi;         // value · toSi = SI value
};

// The choices for a kind of quantity, the SI unit first (empty for kinds
// without suffixes).
const std::vector<UnitChoice>& UnitChoices(Unit unit);

// The default suffix when none is typed: mm for lengths, MHz for
// frequencies, the SI unit otherwise.
const UnitChoice* DefaultUnit(Unit unit);

struct ParsedQuantity {
  std::optional<double> si;  // empty on error
  std::string error;         // "not a number", "unknown unit \"mx\""
};

// "1.6mm", "62 mil", "2.4GHz", "1e-3" (default unit). Finite values only.
ParsedQuantity ParseQuantity(const std::string& text, Unit unit);

}  // namespace dresk::rf
