// The charts' keyboard cursor over a sweep: where each key takes it, at the
// band's ends and when it was hidden.
#include <gtest/gtest.h>

#include <Qt>
#include <optional>

#include "feedwindow/sweep_cursor.h"

namespace dresk::feedwindow {
namespace {

TEST(SweepCursor, KeysMoveOverTheBandAndStopAtItsEnds) {
  constexpr std::size_t kCount = 101;  // a page is 5 points
  const std::optional<std::size_t> hidden;
  struct Case {
    int key;
    std::optional<std::size_t> cursor;
    bool vertical;
    std::optional<std::size_t> expected;
  } cases[] = {
      {Qt::Key_Right, hidden, false, 40},  // the first arrow shows the marked point
      {Qt::Key_Left, hidden, false, 40},
      {Qt::Key_Right, 40, false, 41},
      {Qt::Key_Left, 40, false, 39},
      {Qt::Key_Right, 100, false, 100},
      {Qt::Key_Left, 0, false, 0},
      {Qt::Key_PageUp, 40, false, 45},
      {Qt::Key_PageUp, 98, false, 100},
      {Qt::Key_PageDown, 3, false, 0},
      {Qt::Key_PageDown, hidden, false, 35},
      {Qt::Key_Home, 40, false, 0},
      {Qt::Key_End, hidden, false, 100},
      {Qt::Key_Up, 40, true, 41},  // the chart steps with the vertical arrows too
      {Qt::Key_Down, 40, true, 39},
      {Qt::Key_Up, 40, false, hidden},  // the plots leave them to the window
      {Qt::Key_A, 40, true, hidden},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SweepCursorStep(c.key, c.cursor, 40, kCount, c.vertical), c.expected)
        << "key " << c.key << " from " << c.cursor.value_or(999);
  }
  EXPECT_EQ(SweepCursorStep(Qt::Key_End, hidden, 0, 0, true), hidden);  // no points, no cursor
  EXPECT_EQ(SweepCursorStep(Qt::Key_PageUp, 0, 0, 3, false), std::optional<std::size_t>(1));  // a page is a point at least
}

}  // namespace
}  // namespace dresk::feedwindow
