#include "shell/qt/spin_button.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "shell/qt/look.h"

namespace dresk {

namespace {
int modalBoxes = 0;
}  // namespace

void CountModalBox() { ++modalBoxes; }
int ModalBoxCount() { return modalBoxes; }

SpinButton::SpinButton(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::TabFocus);
  repeat_.setSingleShot(false);
  // A coarse timer may run out 5 % early; the pauses are meant as given.
  repeat_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&repeat_, &QTimer::timeout, this, [this] { RepeatTick(); });
}

SpinButton::Half SpinButton::HalfAt(const QPoint& at) const {
  if (!rect().contains(at)) return Half::None;
  return at.y() < height() / 2 ? Half::Up : Half::Down;
}

QRect SpinButton::HalfRect(Half half) const {
  const int middle = height() / 2;
  return half == Half::Up ? QRect(0, 0, width(), middle) : QRect(0, middle, width(), height() - middle);
}

void SpinButton::Step(bool up) {
  lastUp_ = up;
  const int boxes = ModalBoxCount();
  if (onStep) onStep(up);
  if (ModalBoxCount() != boxes) Release();
}

void SpinButton::Release() {
  repeat_.stop();
  pressed_ = Half::None;
  inside_ = false;
  update();
}

void SpinButton::RepeatTick() {
  // The timer also runs out inside a box's own loop: a box open ends the
  // press instead of stepping (and raising box after box).
  if (QApplication::activeModalWidget() != nullptr) {
    Release();
    return;
  }
  repeat_.setInterval(kRepeatMs);
  if (pressed_ != Half::None && inside_) Step(pressed_ == Half::Up);
}

void SpinButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  pressed_ = HalfAt(event->position().toPoint());
  if (pressed_ == Half::None) return;
  inside_ = true;
  repeat_.start(kFirstRepeatMs);
  update();
}

void SpinButton::mouseMoveEvent(QMouseEvent* event) {
  if (pressed_ == Half::None) return;
  const bool inside = HalfAt(event->position().toPoint()) == pressed_;
  if (inside != inside_) {
    inside_ = inside;
    update();
  }
}

void SpinButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || pressed_ == Half::None) return;
  const Half half = pressed_;
  const bool inside = HalfAt(event->position().toPoint()) == half;
  Release();
  if (inside) Step(half == Half::Up);
}

void SpinButton::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up:
      Step(true);
      break;
    case Qt::Key_Down:
      Step(false);
      break;
    case Qt::Key_Space:
      Step(lastUp_);
      break;
    default:
      QWidget::keyPressEvent(event);
  }
}

void SpinButton::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
}

void SpinButton::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

void SpinButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  for (const Half half : {Half::Up, Half::Down}) {
    const QRect face = DrawButtonFrame(p, HalfRect(half), pressed_ == half && inside_);
    p.fillRect(face, ToQColor(Colour::clBtnFace));
    // A 9 x 6 triangle on a design half of 20 x 14, kept in proportion.
    const double w = std::max(3.0, std::min(face.width() * 0.56, face.height() * 1.5 - 2));
    const double h = w * 2 / 3;
    const QPointF c = QRectF(face).center();
    QPainterPath triangle;
    if (half == Half::Up) {
      triangle.moveTo(c.x() - w / 2, c.y() + h / 2);
      triangle.lineTo(c.x() + w / 2, c.y() + h / 2);
      triangle.lineTo(c.x(), c.y() - h / 2);
    } else {
      triangle.moveTo(c.x() - w / 2, c.y() - h / 2);
      triangle.lineTo(c.x() + w / 2, c.y() - h / 2);
      triangle.lineTo(c.x(), c.y() + h / 2);
    }
    triangle.closeSubpath();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(triangle, ToQColor(Colour::clBlack));
    p.setRenderHint(QPainter::Antialiasing, false);
  }
  if (hasFocus()) {
    p.setPen(QPen(ToQColor(Colour::clWindowText), 1, Qt::DotLine));
    p.drawRect(rect().adjusted(2, 2, -3, -3));
  }
}

SpinButtonWidget::SpinButtonWidget(ViewContext& context, ControlId id, QWidget* parent)
    : SpinButton(parent), ControlView(context, id) {
  onStep = [this](bool up) {
    if (up) {
      Form().UserSpinUp(id_);
    } else {
      Form().UserSpinDown(id_);
    }
  };
}

void SpinButtonWidget::focusInEvent(QFocusEvent* event) {
  SpinButton::focusInEvent(event);
  FocusEntered(event->reason());
}

}  // namespace dresk
