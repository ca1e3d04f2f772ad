#include "shell/qt/focus_ring.h"

#include <QPainter>

namespace dresk {

namespace {
const char* const kRingName = "dresk_focus_ring";
constexpr int kGap = 1;    // between the square and the ring
constexpr int kWidth = 2;  // of the ring
}  // namespace

FocusRing::FocusRing(QWidget* parent) : QWidget(parent) {
  setObjectName(QString::fromLatin1(kRingName));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

FocusRing* FocusRing::Of(const QWidget* target) {
  return target ? target->window()->findChild<FocusRing*>(QString::fromLatin1(kRingName)) : nullptr;
}

void FocusRing::Show(QWidget* target) {
  QWidget* parent = target->parentWidget();
  if (parent == nullptr) return;
  FocusRing* ring = Of(target);
  if (ring == nullptr) ring = new FocusRing(parent);
  if (ring->parentWidget() != parent) ring->setParent(parent);
  ring->target_ = target;
  const int margin = kGap + kWidth;
  ring->setGeometry(target->geometry().adjusted(-margin, -margin, margin, margin));
  ring->raise();
  ring->show();
  ring->update();
}

void FocusRing::Hide(QWidget* target) {
  FocusRing* ring = Of(target);
  if (ring != nullptr && ring->target_ == target) {
    ring->hide();
    ring->target_ = nullptr;
  }
}

void FocusRing::paintEvent(QPaintEvent*) {
  // Black with a white line inside: seen on the green background and
  // beside a red, grey or green square alike.
  QPainter p(this);
  const QRect outer = rect();
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  p.drawRect(outer.x(), outer.y(), outer.width(), kWidth);
  p.drawRect(outer.x(), outer.bottom() - kWidth + 1, outer.width(), kWidth);
  p.drawRect(outer.x(), outer.y(), kWidth, outer.height());
  p.drawRect(outer.right() - kWidth + 1, outer.y(), kWidth, outer.height());
  p.setBrush(Qt::NoBrush);
  p.setPen(Qt::white);
  p.drawRect(outer.adjusted(kWidth, kWidth, -kWidth - 1, -kWidth - 1));
}

}  // namespace dresk
