#include "shell/qt/tab_strip.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <vector>

#include "shell/qt/accessibility.h"
#include "shell/qt/look.h"

namespace dresk {

namespace {
constexpr int kDesignStartMargin = 5;
constexpr int kDesignTextMargin = 3;
constexpr int kDesignSlant = 4;
}  // namespace

TabStripWidget::TabStripWidget(ViewContext& context, ControlId id, QWidget* parent)
    : QWidget(parent), ControlView(context, id) {
  // A keyboard stop only: a press on a tab acts at once and leaves the focus.
  setFocusPolicy(Qt::TabFocus);
}

void TabStripWidget::FocusTab(int index) {
  focusedTab_ = index;
  update();
  NotifyTabFocus(this, index);
}

bool TabStripWidget::focusNextPrevChild(bool next) {
  const int to = focusedTab_ + (next ? 1 : -1);
  if (hasFocus() && to >= 0 && to < TabCount()) {
    FocusTab(to);
    return true;
  }
  return QWidget::focusNextPrevChild(next);
}

void TabStripWidget::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  if (event->reason() == Qt::TabFocusReason) focusedTab_ = 0;
  if (event->reason() == Qt::BacktabFocusReason) focusedTab_ = TabCount() - 1;
  FocusEntered(event->reason());
  FocusTab(focusedTab_);
}

void TabStripWidget::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

void TabStripWidget::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      Form().UserPressTab(focusedTab_);
      return;
    case Qt::Key_Left:
      if (focusedTab_ > 0) FocusTab(focusedTab_ - 1);
      return;
    case Qt::Key_Right:
      if (focusedTab_ + 1 < TabCount()) FocusTab(focusedTab_ + 1);
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

int TabStripWidget::TabCount() const { return static_cast<int>(Design().items.size()); }

int TabStripWidget::Slant() const {
  return std::max(1, static_cast<int>(std::lround(kDesignSlant * context_.Factors().horizontal)));
}

QRect TabStripWidget::TabRect(int index) const {
  const ScaleFactors f = context_.Factors();
  const QFontMetrics fm(font());
  const int margin = std::max(1, static_cast<int>(std::lround(kDesignTextMargin * f.horizontal)));
  const int tabHeight = std::max(1, static_cast<int>(std::lround(kDesignTabHeight * f.vertical)));
  int left = static_cast<int>(std::lround(kDesignStartMargin * f.horizontal));
  // Neighbouring tabs overlap by their slanted edges.
  for (int i = 0; i < index; ++i) {
    left += fm.horizontalAdvance(QString::fromStdString(Design().items[i])) + 2 * margin + Slant();
  }
  const int width = fm.horizontalAdvance(QString::fromStdString(Design().items[index])) + 2 * margin + 2 * Slant();
  // Tabs stand on the strip's bottom edge and reach up by the tab height;
  // what lies above the window's client area is cut off.
  return QRect(left, height() - tabHeight, width, tabHeight);
}

QPolygonF TabStripWidget::TabShape(int index) const {
  const QRectF r = TabRect(index);
  const double s = Slant();
  return QPolygonF({QPointF(r.left(), r.bottom() + 1), QPointF(r.left() + s, r.top()),
                    QPointF(r.right() + 1 - s, r.top()), QPointF(r.right() + 1, r.bottom() + 1)});
}

void TabStripWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setFont(font());
  const int selected = SelectedTab();
  // The selected tab is drawn last so that it lies over its neighbours.
  std::vector<int> order;
  for (int i = 0; i < TabCount(); ++i) {
    if (i != selected) order.push_back(i);
  }
  if (selected >= 0 && selected < TabCount()) order.push_back(selected);
  // Only the part below the window's top edge can be seen; the captions sit
  // in the middle of that part.
  const int visibleTop = std::max(0, -y());
  for (const int i : order) {
    const QPolygonF shape = TabShape(i);
    QPainterPath path;
    path.addPolygon(shape);
    path.closeSubpath();
    p.fillPath(path, ToQColor(i == selected ? Colour::clSkyBlue : Colour::clBtnFace));
    p.setPen(QPen(ToQColor(Colour::clBtnShadow), 1));
    p.drawPolyline(shape);
    const QRect r = TabRect(i);
    const QRect caption(r.left(), std::max(r.top(), visibleTop), r.width(), r.bottom() - std::max(r.top(), visibleTop));
    p.setPen(ToQColor(Model().fontColour));
    p.drawText(caption, Qt::AlignCenter | Qt::TextSingleLine, QString::fromStdString(Design().items[i]));
    if (hasFocus() && i == focusedTab_) {
      const QRect text = p.fontMetrics().boundingRect(caption, Qt::AlignCenter, QString::fromStdString(Design().items[i]));
      p.save();
      p.setRenderHint(QPainter::Antialiasing, false);
      p.setPen(QPen(ToQColor(Colour::clWindowText), 1, Qt::DotLine));
      p.setBrush(Qt::NoBrush);
      p.drawRect(text.adjusted(-2, 0, 1, -1));
      p.restore();
    }
  }
  // The line the tabs stand on, open under the selected tab.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(ToQColor(Colour::clBtnShadow));
  const int base = height() - 1;
  if (selected >= 0 && selected < TabCount()) {
    const QRect r = TabRect(selected);
    p.drawLine(0, base, r.left(), base);
    p.drawLine(r.right() + 1, base, width(), base);
  } else {
    p.drawLine(0, base, width(), base);
  }
}

void TabStripWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPointF at = event->position();
  for (int i = 0; i < TabCount(); ++i) {
    if (TabShape(i).containsPoint(at, Qt::OddEvenFill)) {
      Form().UserPressTab(i);
      return;
    }
  }
}

}  // namespace dresk
