#include "feedwindow/plot_strokes.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace dresk::feedwindow {

void DrawThick(QPainter& painter, const std::vector<QPolygonF>& runs, const QColor& colour, double width,
               Qt::PenStyle style) {
  QPen pen(colour, 1, style);
  pen.setCosmetic(true);
  painter.save();
  painter.setPen(pen);
  const int passes = std::clamp(static_cast<int>(std::lround(width)), 1, 4);
  for (int k = 0; k < passes; ++k) {
    const double offset = (k - (passes - 1) / 2.0) * 0.8;
    painter.save();
    painter.translate(offset * 0.5, offset);
    for (const QPolygonF& run : runs) {
      if (!run.isEmpty()) painter.drawPolyline(run);
    }
    painter.restore();
  }
  painter.restore();
}

}  // namespace dresk::feedwindow
