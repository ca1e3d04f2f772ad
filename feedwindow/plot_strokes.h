// Curves of many points drawn within a frame's budget.
#pragma once

#include <QColor>
#include <QPolygonF>
#include <vector>

class QPainter;

namespace dresk::feedwindow {

// Draws each run as a line about `width` pixels wide. A curve of a thousand
// points through a wide antialiased pen costs the rasteriser several times
// what one-pixel strokes cost, so the width is made of one-pixel strokes
// side by side, offset up and down. Points closer than a quarter pixel to
// the last one drawn are left out: they change no pixel.
void DrawThick(QPainter& painter, const std::vector<QPolygonF>& runs, const QColor& colour, double width,
               Qt::PenStyle style);

}  // namespace dresk::feedwindow
