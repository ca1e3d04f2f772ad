// Where a window of its own opens beside the calculator: the placement the
// Line designer and the feed-line workbench share.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace dresk::designer {

// The top-left corner for a window of `size` beside `neighbour` (its frame):
// right of it where the screen's `area` has room, else left of it, else as
// far right as fits; its top level with the neighbour's, kept on the screen.
QPoint PlaceBeside(const QRect& neighbour, const QSize& size, const QRect& area);

}  // namespace dresk::designer
