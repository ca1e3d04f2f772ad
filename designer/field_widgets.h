// The Line designer's small widgets: the input field whose undo and redo
// are the window's, the read-only result that copies itself with its unit,
// and the square that marks the quantity to solve for.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <functional>

namespace dresk::designer {

// A field whose Ctrl+Z and Ctrl+Shift+Z (and its menu's Undo and Redo) go
// to the window's history, which spans every field, the units and the
// choices; the menu ends with what the window adds.
class InputField : public QLineEdit {
 public:
  explicit InputField(QWidget* parent = nullptr);

  // Wide enough for its text, and for a number of some digits when shorter.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  std::function<void()> onUndo, onRedo, onFocusLeft;
  std::function<void(QMenu&)> addToMenu;
  std::function<bool()> canUndo, canRedo;

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
};

// A computed value: selectable and focusable; Ctrl+C without a selection
// copies the value with its unit.
class ResultField : public QLineEdit {
 public:
  explicit ResultField(QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  std::function<QString()> valueWithUnit;
  std::function<void(QMenu&)> fillMenu;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
};

// The square beside a dimension that synthesis may solve for: red while it
// is the one solved for, as the calculator marks its required value. A
// check box to the keyboard and to screen readers.
class SolveSquare : public QCheckBox {
 public:
  explicit SolveSquare(QWidget* parent = nullptr);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& pos) const override;
};

}  // namespace dresk::designer
