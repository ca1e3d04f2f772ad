// The Smith chart of the workbench, normalised to the line's Z0: the load,
// the input, the path along the line (spiralling in with the loss), the
// load's constant-SWR circle and the band's trace at the input with its
// ends marked. The mouse, or the arrow keys once it has the focus, reads the
// value at a point; a screen reader reads the chart as text.
#pragma once

#include <QLocale>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "feedwindow/workbench_model.h"

namespace dresk::feedwindow {

class SmithChart : public QWidget {
 public:
  explicit SmithChart(QWidget* parent = nullptr);

  void SetResult(std::shared_ptr<const WorkbenchResult> result, const QLocale& locale);
  // The band point under the cursor (keys or the other plots); none: off.
  void SetCursor(std::optional<std::size_t> index);
  std::optional<std::size_t> Cursor() const { return cursor_; }

  // Draws the chart into `area` of any paint device: the screen, an image,
  // an SVG file. White ground, so that files read the same as the window.
  void Render(QPainter& painter, const QRectF& area) const;

  // What the chart shows, in sentences (its accessible description).
  QString TextEquivalent() const;
  // What lies at a point of the widget: the nearest marked point, or the
  // impedance the chart shows there; empty outside the chart.
  QString ValueAt(const QPointF& position) const;

  std::function<void(std::optional<std::size_t>)> onCursorMoved;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  QRectF ChartCircle(const QRectF& area) const;
  QString PointText(std::size_t index) const;
  void RenderUnknownPhase(QPainter& painter, const QRectF& area, const QRectF& circle, double lineWidth) const;
  QString UnknownPhaseText() const;
  void MoveCursor(std::optional<std::size_t> index);

  std::shared_ptr<const WorkbenchResult> result_;
  QLocale locale_;
  std::optional<std::size_t> cursor_;
};

// "75 + j40 Ω" in the locale; "open" for none.
// A figure, or "undefined" where the engine's arithmetic gave no number
// (NaN or infinity): never a 0 in its place.
QString FigureText(double value, const QLocale& locale, int digits = 4);
QString ImpedanceText(const std::optional<feedline::Complex>& z, const QLocale& locale, int digits = 4);
// "0.4312 ∠ 47.1°".
QString ReflectionText(feedline::Complex gamma, const QLocale& locale, int digits = 4);
// The input's impedance and Γ at a point: "undefined" and "|Γ| ∠ undefined"
// where the line is too long for a double to hold its phase.
QString InputImpedanceText(const feedline::FeedPoint& p, const QLocale& locale, int digits = 4);
QString InputReflectionText(const feedline::FeedPoint& p, const QLocale& locale, int digits = 4);
// "145 MHz", "1.2 GHz".
QString FrequencyText(double hz, const QLocale& locale, int digits = 7);

}  // namespace dresk::feedwindow
