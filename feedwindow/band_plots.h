// Three plots over the band, one above the other: the SWR at the input, the
// total and matched loss, and the power reaching the load (or its share of
// the input power without a transmitter power). A cursor follows the mouse
// or, with the focus, the arrow keys, and reads the values out.
#pragma once

#include <QLocale>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "feedwindow/workbench_model.h"

namespace dresk::feedwindow {

class BandPlots : public QWidget {
 public:
  explicit BandPlots(QWidget* parent = nullptr);

  void SetResult(std::shared_ptr<const WorkbenchResult> result, const QLocale& locale);
  void SetCursor(std::optional<std::size_t> index);
  std::optional<std::size_t> Cursor() const { return cursor_; }

  void Render(QPainter& painter, const QRectF& area) const;
  // The values at a band point, one sentence.
  QString PointText(std::size_t index) const;
  QString TextEquivalent() const;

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
  QRectF PlotArea(const QRectF& area, int which) const;
  std::optional<std::size_t> IndexAt(double x) const;
  void MoveCursor(std::optional<std::size_t> index);

  std::shared_ptr<const WorkbenchResult> result_;
  QLocale locale_;
  std::optional<std::size_t> cursor_;
};

}  // namespace dresk::feedwindow
