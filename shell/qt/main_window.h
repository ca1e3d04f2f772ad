// The main window: one widget per control of the window model, laid out in
// proportion to the client area. It shows the model and hands user input to
// the form's entry points; the calculator itself lives in the form. What the
// window keeps of its own is what the desktop asks of it: the scale factors
// of the layout, the placement waiting for the window manager's frame, the
// first activation, and the cable and material choices (DataChoices) with
// their restore from and store into the settings file.
#pragma once

#include <QMargins>
#include <QRect>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/form.h"
#include "shell/qt/control_view.h"

namespace dresk {

namespace designer {
class DesignerSettings;
class LineDesigner;
}  // namespace designer
class SolverTips;
namespace feedwindow {
class FeedWorkbench;
}  // namespace feedwindow

class MainWindow : public QWidget, public WindowListener, public ViewContext {
 public:
  explicit MainWindow(TForm1& form);
  ~MainWindow() override;

  // WindowListener
  void ControlChanged(ControlId id, Property what) override;
  void FocusChanged(ControlId from, ControlId to) override;

  // ViewContext
  TForm1& Form() override { return form_; }
  bool MirroringFocus() const override { return mirroring_ > 0; }
  ScaleFactors Factors() const override { return factors_; }
  DataChoices* Data() override { return data_.get(); }
  void HoldFocus() override { holding_ = true; }
  void FollowModelFocus() override;
  void ReleaseHold() override;
  bool HoldingFocus() const override { return holding_; }

  // The widget that shows a control; null for the window itself.
  QWidget* WidgetOf(ControlId id) const;
  QWidget* WidgetOf(const std::string& name) const;

  void setVisible(bool visible) override;

  // Opens the Line designer beside the calculator, made on first use.
  void ShowLineDesigner();
  // The designer, or null while it was never opened.
  designer::LineDesigner* LineDesignerWindow() const { return lineDesigner_.get(); }
  // Opens the feed-line workbench beside the calculator, made on first use
  // with the cable chosen here.
  void ShowFeedWorkbench();
  feedwindow::FeedWorkbench* FeedWorkbenchWindow() const { return feedWorkbench_.get(); }

  // The window's bounds on the screen with its frame.
  QRect OuterBounds() const;
  void SetOuterBounds(const QRect& outer);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void CreateControls();
  ControlView* CreateView(ControlId id, QWidget* parent);
  void Relayout();
  void PlaceControl(ControlId id);
  void Restack(ControlId parent);
  void BuildTabOrder();
  // F1: the help at the page of the calculator that holds the focus.
  void ShowHelpForFocus();
  void ApplyWindowLook();
  QMargins FrameMargins() const;
  void SettleFrame();
  void KeepOnScreen();
  void Activated();
  void RememberChoices();
  // Puts the Qt focus where the model's is, without any handler.
  void SyncFocusToModel();
  // A control lying whole under another is not shown at all, so that it
  // takes no focus, is no Tab stop and is not "showing" to a screen reader.
  void ShowUncovered();
  // After controls were shown, hidden or covered: a focus that went out of
  // sight is taken away (no handler runs); one taken so before comes back
  // when its control shows again.
  void KeepFocusInSight();

  TForm1& form_;
  std::vector<ControlView*> views_;  // by control id; null for the window
  ScaleFactors factors_;             // client size against the design size
  // Above zero while the view itself moves the Qt focus (or changes what
  // holds it): the focus events raised meanwhile are not user actions.
  int mirroring_ = 0;
  bool holding_ = false;  // see ViewContext::HoldFocus
  bool focusCheckQueued_ = false;
  ControlId displaced_ = kNoControl;  // the focus that went out of sight
  ControlId tabAnchor_ = kNoControl;  // where Tab starts while nothing holds the focus
  bool shown_ = false;
  bool laidOut_ = false;
  bool activationQueued_ = false;    // the first activation is on its way
  bool frameSettled_ = false;        // the window manager's frame is known
  std::optional<QRect> pendingOuter_;  // placement to apply again once it is
  std::unique_ptr<DataChoices> data_;
  SolverTips* solverTips_ = nullptr;  // made at the first explanation
  bool choicesRestored_ = false;     // the last run's cable is chosen again
  std::unique_ptr<designer::DesignerSettings> designerSettings_;
  std::unique_ptr<designer::LineDesigner> lineDesigner_;
  std::unique_ptr<designer::DesignerSettings> workbenchSettings_;
  std::unique_ptr<feedwindow::FeedWorkbench> feedWorkbench_;
};

}  // namespace dresk
