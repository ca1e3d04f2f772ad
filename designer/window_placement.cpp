#include "designer/window_placement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace dresk::designer {

QPoint PlaceBeside(const QRect& neighbour, const QSize& size, const QRect& area) {
  QPoint at(neighbour.right() + 1, neighbour.top());
  if (at.x() + size.width() > area.right()) at.setX(neighbour.left() - size.width() - 1);
  if (at.x() < area.left()) at.setX(std::max(area.left(), area.right() - size.width()));
  at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - size.height())));
  return at;
}

QRect KeptInside(const QRect& frame, const QRect& area) {
  QRect kept(frame.topLeft(), frame.size().boundedTo(area.size()));
  kept.moveLeft(std::clamp(kept.left(), area.left(), area.right() - kept.width() + 1));
  kept.moveTop(std::clamp(kept.top(), area.top(), area.bottom() - kept.height() + 1));
  return kept;
}

QMargins FrameMargins(const QWidget& window) {
  const QRect outer = window.frameGeometry(), inner = window.geometry();
  return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                  outer.bottom() - inner.bottom());
}

bool KeepOnScreen(QWidget& window) {
  QScreen* screen = window.screen();
  if (screen == nullptr || window.isMaximized() || window.isFullScreen()) return false;
  const QRect area = screen->availableGeometry();
  const QRect frame = window.frameGeometry();
  const QRect kept = KeptInside(frame, area);
  if (kept == frame) return false;
  const QMargins m = FrameMargins(window);
  if (kept.size() != frame.size()) window.resize(kept.size().shrunkBy(m));
  window.move(kept.topLeft());  // move() places the frame's corner
  return true;
}

}  // namespace dresk::designer
