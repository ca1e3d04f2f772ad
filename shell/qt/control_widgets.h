// Widgets of the simple control kinds: panels and their relatives, labels,
// shapes, radio groups and the two push buttons.
#pragma once

#include <QFont>
#include <QWidget>
#include <string>

#include "shell/qt/control_view.h"
#include "shell/qt/text_fit.h"

namespace dresk {

// Panel, indicator, read-out and flat text: a filled area with bevels and,
// for the text kinds, the model's text, fitted to the room inside them.
class PanelWidget : public QWidget, public ControlView {
 public:
  PanelWidget(ViewContext& context, ControlId id, QWidget* parent);
  QWidget* Widget() override { return this; }
  void Refresh(Property what) override;

  // Inside the bevels, and what is painted there.
  QRect TextArea() const;
  // Where the text is laid out: a pixel inside the bevels.
  QRect TextRoom() const;
  const FittedText& Shown();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // A square is a keyboard stop: Space or Enter clicks it; its focus mark
  // is a ring around it. Read-outs have the copy menu.
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  bool ShowsText() const;
  ClickTracker click_;
  TextFitter fitter_;
};

class LabelWidget : public QWidget, public ControlView {
 public:
  LabelWidget(ViewContext& context, ControlId id, QWidget* parent);
  QWidget* Widget() override { return this; }
  void Refresh(Property what) override;
  // A label without word wrap grows to show its whole text, keeping its
  // alignment edge.
  void Place(const QRect& scaled) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Width of the model's text in the widget's font; measured again only when
  // either changes.
  int TextWidth();

  QRect placed_;
  ClickTracker click_;
  std::string measuredText_;
  QFont measuredFont_;
  int measuredWidth_ = -1;
};

class ShapeWidget : public QWidget, public ControlView {
 public:
  ShapeWidget(ViewContext& context, ControlId id, QWidget* parent);
  QWidget* Widget() override { return this; }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// Radio items in columns inside a frame without caption.
class RadioGroupWidget : public QWidget, public ControlView {
 public:
  RadioGroupWidget(ViewContext& context, ControlId id, QWidget* parent);
  QWidget* Widget() override { return this; }
  // Where item `index` lies, for hit tests.
  QRect ItemRect(int index) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  int ItemAt(const QPoint& at) const;
  int pressedItem_ = -1;
};

// A push button drawn by hand: the Close button with its picture, and the
// colour button whose face turns to its hover colour under the mouse.
class ButtonWidget : public QWidget, public ControlView {
 public:
  ButtonWidget(ViewContext& context, ControlId id, QWidget* parent);
  QWidget* Widget() override { return this; }
  // The face colour shown now.
  QColor FaceColour() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void PaintGlyph(QPainter& p, const QRect& area);
  ClickTracker click_;
  bool down_ = false;
  bool inside_ = false;
  bool hovered_ = false;
};

}  // namespace dresk
