#include "feedwindow/plot_strokes.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace dresk::feedwindow {

namespace {

// A band of 100,001 points puts hundreds of points on each pixel: a point
// closer than a quarter of a unit (a pixel, or half of one on a print at
// twice the pixels) to the last one drawn changes no pixel and is left out;
// the last point of a run always stays.
QPolygonF Thinned(const QPolygonF& run) {
  constexpr double kLeast = 0.25;
  if (run.size() < 3) return run;
  QPolygonF out;
  out.reserve(std::min<qsizetype>(run.size(), 4096));
  out << run.front();
  for (qsizetype i = 1; i + 1 < run.size(); ++i) {
    const QPointF d = run[i] - out.back();
    if (std::abs(d.x()) + std::abs(d.y()) >= kLeast) out << run[i];
  }
  out << run.back();
  return out;
}

}  // namespace

void DrawThick(QPainter& painter, const std::vector<QPolygonF>& given, const QColor& colour, double width,
               Qt::PenStyle style) {
  std::vector<QPolygonF> runs;
  runs.reserve(given.size());
  for (const QPolygonF& run : given) runs.push_back(Thinned(run));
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
