#include "designer/window_placement.h"

#include <algorithm>

namespace dresk::designer {

QPoint PlaceBeside(const QRect& neighbour, const QSize& size, const QRect& area) {
  QPoint at(neighbour.right() + 1, neighbour.top());
  if (at.x() + size.width() > area.right()) at.setX(neighbour.left() - size.width() - 1);
  if (at.x() < area.left()) at.setX(std::max(area.left(), area.right() - size.width()));
  at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - size.height())));
  return at;
}

}  // namespace dresk::designer
