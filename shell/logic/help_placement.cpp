#include "shell/logic/help_placement.h"

#include <algorithm>

namespace dresk {

namespace {
// `start` moved so that [start, start + length) lies in [low, high) as far
// as the length allows; the low edge wins when it cannot.
int Clamp(int start, int length, int low, int high) { return std::max(low, std::min(start, high - length)); }
}  // namespace

Rect HelpPlacement(const Rect& calculator, int width, int height, const Rect& available) {
  const int screenLeft = available.left, screenRight = available.left + available.width;
  const int right = calculator.left + calculator.width + kHelpGap;
  const int left = calculator.left - kHelpGap - width;
  int x;
  if (right + width <= screenRight) {
    x = right;
  } else if (left >= screenLeft) {
    x = left;
  } else {
    const int roomRight = screenRight - right, roomLeft = calculator.left - kHelpGap - screenLeft;
    const int room = std::max(roomRight, roomLeft);
    if (room >= std::min(width, kHelpMinWidth)) {
      // Narrower beside the calculator rather than over it.
      width = room;
      x = roomRight >= roomLeft ? right : screenLeft;
    } else {
      x = Clamp(roomRight >= roomLeft ? right : left, width, screenLeft, screenRight);
    }
  }
  const int y = Clamp(calculator.top, height, available.top, available.top + available.height);
  return {x, y, width, height};
}

}  // namespace dresk
