// The link between one control of the window model and its Qt widget.
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

#include "core/form.h"
#include "shell/qt/scaling.h"

namespace dresk {

class DataChoices;

// What every control's widget may ask of the window that holds it.
class ViewContext {
 public:
  virtual ~ViewContext() = default;
  virtual TForm1& Form() = 0;
  // True while the view moves the Qt focus to follow the model; focus events
  // raised by that must not be fed back.
  virtual bool MirroringFocus() const = 0;
  virtual ScaleFactors Factors() const = 0;
  // The cable and material choices, when the window has them.
  virtual DataChoices* Data() { return nullptr; }
  // The model kept its focus where Qt has moved it away (leaving a field
  // failed): until the Qt focus is back there, focus that Qt gives other
  // widgets is not fed to the model. HoldFocus holds it while a leave runs,
  // FollowModelFocus moves the Qt focus back, ReleaseHold ends the hold.
  virtual void HoldFocus() {}
  virtual void FollowModelFocus() {}
  virtual void ReleaseHold() {}
  virtual bool HoldingFocus() const { return false; }
};

class ControlView {
 public:
  ControlView(ViewContext& context, ControlId id) : context_(context), id_(id) {}
  virtual ~ControlView() = default;
  ControlView(const ControlView&) = delete;
  ControlView& operator=(const ControlView&) = delete;

  virtual QWidget* Widget() = 0;
  // The model changed `what`; text, colours and the like are read afresh.
  virtual void Refresh(Property what);
  // Puts the widget at the scaled design bounds.
  virtual void Place(const QRect& scaled) { Widget()->setGeometry(scaled); }
  // The model moved its focus here (the Qt focus follows, perhaps only once
  // the window is active).
  virtual void FocusMirrored() {}

  ControlId Id() const { return id_; }
  // The control's tooltip: its hint where the hint is shown, and the whole
  // text while the control can only show it elided.
  QString TipText() const;
  // The whole text while the control shows it elided, else empty.
  const QString& ElidedWhole() const { return elidedWhole_; }
  const Control& Model() const { return context_.Form().window[id_]; }
  const ControlDesign& Design() const { return *Model().design; }

 protected:
  TForm1& Form() { return context_.Form(); }
  // The Qt focus entered the widget: the model moves its focus too, unless
  // the window merely got the keyboard back or the model holds its focus
  // elsewhere; then the Qt focus goes back to the model's.
  void FocusEntered(Qt::FocusReason reason);
  // The control shows its text elided (`whole` is the text) or whole (empty).
  void SetElidedText(const QString& whole);

  ViewContext& context_;
  const ControlId id_;

 private:
  QString elidedWhole_;
};

// Mouse presses that become a click when released over the same widget.
class ClickTracker {
 public:
  void Press(const QPoint& at, const QRect& area) { armed_ = area.contains(at); }
  // True when the release completes a click.
  bool Release(const QPoint& at, const QRect& area) {
    const bool click = armed_ && area.contains(at);
    armed_ = false;
    return click;
  }

 private:
  bool armed_ = false;
};

}  // namespace dresk
