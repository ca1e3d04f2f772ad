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

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QPolygonF TabShape(int index) const;
  int Slant() const;
};

}  // namespace dresk
