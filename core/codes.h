// The selectors' codes by name. The state keeps the line type as a LineType
// and the length unit as its plain number; Code() gives the numbers 1 ... 5
// that the replay tool and the soak print.
#pragma once

#include <cstdint>

namespace dresk {

// The line the geometry panels calculate, in the order the line-type spin
// buttons step through them.
enum class LineType : std::int32_t {
  RoundCoax = 1,       // round conductor in a round tube
  SquareCoax = 2,      // round conductor in a square tube
  ParallelRound = 3,   // two round conductors side by side
  ParallelSquare = 4,  // two square conductors side by side
  StripLine = 5,       // a strip centred between two ground planes
};
constexpr LineType kLineTypes[] = {LineType::RoundCoax, LineType::SquareCoax, LineType::ParallelRound,
                                   LineType::ParallelSquare, LineType::StripLine};

// The unit of the coaxial-length read-outs, in the order of the unit radio
// group (item index + 1).
enum class LengthUnit : std::int32_t {
  Metres = 1,
  Centimetres = 2,
  Millimetres = 3,
  Feet = 4,
  Inches = 5,
};
constexpr int kLengthUnitCount = 5;

// The unit's symbol ("mm"), empty for a code that names no unit.
constexpr const char* LengthUnitSymbol(std::int32_t code) {
  switch (static_cast<LengthUnit>(code)) {
    case LengthUnit::Metres: return "m";
    case LengthUnit::Centimetres: return "cm";
    case LengthUnit::Millimetres: return "mm";
    case LengthUnit::Feet: return "ft";
    case LengthUnit::Inches: return "in";
  }
  return "";
}

constexpr std::int32_t Code(LineType t) { return static_cast<std::int32_t>(t); }
constexpr std::int32_t Code(LengthUnit u) { return static_cast<std::int32_t>(u); }

// Whether a stored code is the named one.
constexpr bool Is(std::int32_t code, LengthUnit u) { return code == Code(u); }

// The round-conductor panel's types (coaxial and parallel), against the strip line.
constexpr bool IsRoundConductor(LineType t) {
  return Code(t) >= Code(LineType::RoundCoax) && Code(t) <= Code(LineType::ParallelSquare);
}
constexpr bool IsCoax(LineType t) { return t == LineType::RoundCoax || t == LineType::SquareCoax; }
constexpr bool IsParallel(LineType t) { return t == LineType::ParallelRound || t == LineType::ParallelSquare; }

}  // namespace dresk
