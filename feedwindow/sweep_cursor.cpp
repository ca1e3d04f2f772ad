/*
 * Turns one key press into the cursor's next sweep index, clamped to the band, so the Smith chart
 * and the band plots step alike.
 */
#include "feedwindow/sweep_cursor.h"

#include <Qt>
#include <algorithm>

namespace dresk::feedwindow {

std::optional<std::size_t> SweepCursorStep(int key, std::optional<std::size_t> cursor, std::size_t marked,
                                           std::size_t count, bool verticalArrows) {
  if (count == 0) return std::nullopt;
  const std::size_t last = count - 1;
  // A cursor beyond a shrunken sweep is pulled back to the last point: count 10 with cursor 15
  // gives 9.
  const std::size_t at = std::min(cursor.value_or(marked), last);
  const std::size_t page = std::max<std::size_t>(1, count / 20);
  if (verticalArrows && key == Qt::Key_Up) key = Qt::Key_Right;
  if (verticalArrows && key == Qt::Key_Down) key = Qt::Key_Left;
  switch (key) {
    case Qt::Key_Right:
      return cursor ? std::min(last, at + 1) : at;
    case Qt::Key_Left:
      return cursor && at > 0 ? at - 1 : at;
    case Qt::Key_PageUp:
      return std::min(last, at + page);
    case Qt::Key_PageDown:
      // Kept from wrapping below zero: at 3 with page 5 gives 0, not a huge unsigned index.
      return at > page ? at - page : 0;
    case Qt::Key_Home:
      return std::size_t{0};
    case Qt::Key_End:
      return last;
    default:
      return std::nullopt;
  }
}

}  // namespace dresk::feedwindow
