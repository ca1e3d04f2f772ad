// The Help/About/Exit tab strip. A press on a tab selects it and acts at
// once; the selection shown is the model's, so no tab stays selected once
// the action has cleared it.
#pragma once

#include <QPolygonF>
#include <QWidget>

#include "shell/qt/control_view.h"

namespace dresk {

class TabStripWidget : public QWidget, public ControlView {
 public:
  static constexpr int kDesignTabHeight = 25;

  TabStripWidget(ViewContext& context, ControlId id, QWidget* parent);
  QWidget* Widget() override { return this; }

  int TabCount() const;
  int SelectedTab() const { return Model().itemIndex; }
  // The part of tab `index` that takes presses.
  QRect TabRect(int index) const;
  // The tab that holds the keyboard focus while the strip has it: Tab and
  // Shift+Tab walk the tabs one by one, Space or Enter presses one.
  int FocusedTab() const { return focusedTab_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  QPolygonF TabShape(int index) const;
  int Slant() const;
  void FocusTab(int index);

  int focusedTab_ = 0;
};

}  // namespace dresk
