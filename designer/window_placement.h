// Where a window of its own opens beside the calculator: the placement the
// Line designer and the feed-line workbench share.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace dresk::designer {

// The top-left corner for a window of `size` beside `neighbour` (its frame):
// right of it where the screen's `area` has room, else left of it, else as
// far right as fits; its top level with the neighbour's, kept on the screen.
QPoint PlaceBeside(const QRect& neighbour, const QSize& size, const QRect& area);

// `frame` moved, and where it is larger than `area` made smaller, so that
// all of it lies in `area`.
QRect KeptInside(const QRect& frame, const QRect& area);

// The window manager's frame around `window`'s inner geometry: zero before
// the window is shown, or without a window manager.
QMargins FrameMargins(const QWidget& window);

// Moves and if need be shrinks a shown `window` so that its frame lies on
// its screen's available area; true when it changed anything.
bool KeepOnScreen(QWidget& window);

}  // namespace dresk::designer
