// The spin button: an up half and a down half. Each half raises its event
// when a click is released over it; held down it repeats, first after 400 ms
// and then every 100 ms. A click does not take the keyboard focus.
#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>

#include "shell/qt/control_view.h"

namespace dresk {

class SpinButton : public QWidget {
 public:
  static constexpr int kFirstRepeatMs = 400;
  static constexpr int kRepeatMs = 100;

  explicit SpinButton(QWidget* parent = nullptr);

  std::function<void(bool up)> onStep;

  const QTimer& RepeatTimer() const { return repeat_; }
  // What the repeat timer does when it runs out; callable directly so that
  // tests can stand in for the clock.
  void RepeatTick();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  enum class Half { None, Up, Down };
  Half HalfAt(const QPoint& at) const;
  QRect HalfRect(Half half) const;
  void Step(bool up);
  void Release();

  QTimer repeat_;
  Half pressed_ = Half::None;
  bool inside_ = false;  // the mouse is over the pressed half
  bool lastUp_ = true;   // the half the space bar repeats
};

class SpinButtonWidget : public SpinButton, public ControlView {
 public:
  SpinButtonWidget(ViewContext& context, ControlId id, QWidget* parent);
  QWidget* Widget() override { return this; }

 protected:
  void focusInEvent(QFocusEvent* event) override;
};

// Counts the modal boxes shown; a box that opens during a step ends the
// press, since the release then goes to the box. The repeat never steps
// while a box is open.
void CountModalBox();
int ModalBoxCount();

}  // namespace dresk
