/*
 * Checks HelpPlacement against a table in which each row gives the calculator's bounds, the help
 * window's wanted size, the available area and the rectangle the help should get.
 */
#include "shell/logic/help_placement.h"

#include <gtest/gtest.h>

namespace dresk {
namespace {

TEST(HelpPlacement, RightWhereThereIsRoomElseLeftElseNarrowerOnTheRoomierSide) {
  // A 1280 x 1024 screen at the origin, the available area in most rows.
  const Rect screen{0, 0, 1280, 1024};
  struct Row {
    const char* what;
    Rect calculator;
    int width, height;
    Rect available, expected;
  };
  // The help keeps 8 pixels clear of the calculator. To the right it starts at 100 + 560 + 8 =
  // 668, so a width of 612 just reaches 1280. To the left it starts at 700 - 8 - 600 = 92.
  const Row rows[] = {
      {"room on the right", {100, 50, 560, 470}, 600, 500, screen, {668, 50, 600, 500}},
      {"right edge exactly", {100, 50, 560, 470}, 612, 500, screen, {668, 50, 612, 500}},
      {"no room right: left", {700, 50, 560, 470}, 600, 500, screen, {92, 50, 600, 500}},
      {"left edge exactly", {608, 50, 560, 470}, 600, 500, screen, {0, 50, 600, 500}},
      // Neither side has room: narrower on the roomier side, clear of the
      // calculator (its frame is in its bounds).
      {"neither side, right roomier", {100, 50, 560, 470}, 900, 500, screen, {668, 50, 612, 500}},
      {"neither side, left roomier", {600, 50, 560, 470}, 900, 500, screen, {0, 50, 592, 500}},
      {"calculator at 700, help 722", {700, 100, 500, 496}, 722, 546, screen, {0, 100, 692, 546}},
      {"narrowest that keeps clear", {408, 50, 560, 470}, 900, 500, screen, {0, 50, 400, 500}},
      // Not even the narrowest fits: over the calculator, on the screen.
      {"no room for the narrowest", {300, 50, 700, 470}, 900, 500, screen, {0, 50, 900, 500}},
      {"wider than the screen", {100, 50, 1000, 470}, 1400, 500, screen, {0, 50, 1400, 500}},
      {"kept above the bottom", {100, 700, 560, 470}, 600, 500, screen, {668, 524, 600, 500}},
      {"kept below the top", {100, -30, 560, 470}, 600, 500, screen, {668, 0, 600, 500}},
      {"a second screen", {1300, 100, 560, 470}, 600, 500, {1280, 0, 1920, 1080}, {1868, 100, 600, 500}},
      {"left on a second screen", {2600, 100, 560, 470}, 600, 500, {1280, 0, 1920, 1080}, {1992, 100, 600, 500}},
  };
  // Vertically the help is only kept on the screen: in the row with the calculator at top 700, 700
  // + 500 passes 1024, so the top becomes 1024 - 500 = 524.
  for (const Row& r : rows) {
    // The row's description goes with any failure, so the failing case can be told apart.
    EXPECT_EQ(HelpPlacement(r.calculator, r.width, r.height, r.available), r.expected) << r.what;
  }
}

}  // namespace
}  // namespace dresk
