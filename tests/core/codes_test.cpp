// The line types' numbers are what leaves the program (the replay tool's
// state print, the soak's state text): they must stay 1 ... 5 in the order
// the spin buttons step, whatever the names do.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "core/codes.h"

namespace dresk {
namespace {

TEST(LineTypeCodes, NumbersAndGroupsInSpinOrder) {
  const struct {
    LineType type;
    std::int32_t code;
    bool roundConductor, coax, parallel;
  } cases[] = {
      {LineType::RoundCoax, 1, true, true, false},      {LineType::SquareCoax, 2, true, true, false},
      {LineType::ParallelRound, 3, true, false, true},  {LineType::ParallelSquare, 4, true, false, true},
      {LineType::StripLine, 5, false, false, false},
  };
  ASSERT_EQ(std::size(kLineTypes), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.code);
    EXPECT_EQ(kLineTypes[i], c.type);
    EXPECT_EQ(Code(c.type), c.code);
    EXPECT_EQ(IsRoundConductor(c.type), c.roundConductor);
    EXPECT_EQ(IsCoax(c.type), c.coax);
    EXPECT_EQ(IsParallel(c.type), c.parallel);
  }
  // The state's value before the defaults are loaded names no type.
  EXPECT_FALSE(IsRoundConductor(LineType{}));
  EXPECT_NE(LineType{}, LineType::StripLine);
}

}  // namespace
}  // namespace dresk
