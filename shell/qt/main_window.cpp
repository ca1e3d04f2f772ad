#include "shell/qt/main_window.h"

#include <QCloseEvent>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QTimer>
#include <QToolTip>
#include <QWhatsThis>

#include <algorithm>

#include "core/accessible_names.h"
#include "designer/line_designer.h"
#include "feedwindow/feed_workbench.h"
#include "core/keyboard_order.h"
#include "core/scoped_depth.h"
#include "shell/logic/data_choices.h"
#include "shell/logic/data_paths.h"
#include "shell/logic/settings_file.h"
#include "shell/logic/version_info.h"
#include "shell/qt/accessibility.h"
#include "shell/qt/data_menus.h"
#include "shell/qt/feed_workbench_settings.h"
#include "shell/qt/context_menu.h"
#include "shell/qt/control_widgets.h"
#include "shell/qt/line_designer_settings.h"
#include "shell/qt/look.h"
#include "shell/qt/num_edit.h"
#include "shell/qt/scaling.h"
#include "shell/qt/solver_tips.h"
#include "shell/qt/spin_button.h"
#include "shell/qt/tab_strip.h"

namespace dresk {

namespace {
QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.width, r.height); }

// The line geometry calculators' menus open the Line designer.
void RegisterLineDesignerMenu() {
  static const bool registered = [] {
    AddMenuContributor([](QMenu& menu, TForm1& form, ControlId id) {
      const ControlId calculator = CalculatorOf(form.window, id);
      if (calculator != form.Panel1 && calculator != form.Panel50) return;
      auto* window = menu.parentWidget() != nullptr ? dynamic_cast<MainWindow*>(menu.parentWidget()->window()) : nullptr;
      if (window == nullptr) return;
      menu.addSeparator();
      QAction* open = menu.addAction(QObject::tr("Line &designer…"), window, [window] { window->ShowLineDesigner(); });
      open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    });
    return true;
  }();
  (void)registered;
}

// The coaxial lengths' and the VSWR calculator's menus open the feed-line
// workbench.
void RegisterFeedWorkbenchMenu() {
  static const bool registered = [] {
    AddMenuContributor([](QMenu& menu, TForm1& form, ControlId id) {
      const ControlId calculator = CalculatorOf(form.window, id);
      if (calculator == kNoControl || (calculator != CalculatorOf(form.window, form.PBNumEdit4) &&
                                       calculator != CalculatorOf(form.window, form.ForwardPower))) {
        return;
      }
      auto* window = menu.parentWidget() != nullptr ? dynamic_cast<MainWindow*>(menu.parentWidget()->window()) : nullptr;
      if (window == nullptr) return;
      menu.addSeparator();
      QAction* open = menu.addAction(QObject::tr("&Feed-line workbench…"), window, [window] { window->ShowFeedWorkbench(); });
      open->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    });
    return true;
  }();
  (void)registered;
}
}  // namespace

MainWindow::MainWindow(TForm1& form)
    : QWidget(nullptr), form_(form), data_(std::make_unique<DataChoices>(form)) {
  const std::string mine = UserDataDirectory();
  data_->Load(ShippedCableFiles(ProgramDirectory()),
              mine.empty() ? mine : mine + "/" + kCableFileName);
  RegisterDataMenus();
  RegisterLineDesignerMenu();
  RegisterFeedWorkbenchMenu();
  data_->onFilled = [this](ControlId field, const std::string& before, const std::string& after) {
    if (auto* edit = dynamic_cast<NumericField*>(WidgetOf(field))) edit->RecordEdit(before, after);
  };
  // No icon of its own: the window shows the application's.
  setAutoFillBackground(true);
  ApplyWindowLook();
  // The controls take their font from the window as they are made. A line
  // edit lays out its text before it has taken it, in the application's
  // font: while the controls are made, that is the controls' own font, so
  // no face the window never shows is loaded. Dialogs keep the desktop's.
  const ControlDesign plain;
  setFont(DesignFont(plain.fontFamily, plain.fontSize));
  const QFont desktopFont = QApplication::font();
  QApplication::setFont(font());
  InstallAccessibility();
  CreateControls();
  QApplication::setFont(desktopFont);
  form_.window.AddListener(this);
  RefreshAccessibleNames(this);

  // The Close button of the dish panel is the window's cancel button.
  for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::ALT | Qt::Key_C)}) {
    auto* shortcut = new QShortcut(key, this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, [this] { form_.UserCancelKey(); });
  }
  auto* help = new QShortcut(QKeySequence::HelpContents, this);
  help->setContext(Qt::WindowShortcut);
  connect(help, &QShortcut::activated, this, [this] { ShowHelpForFocus(); });

  auto* lines = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), this);
  lines->setContext(Qt::WindowShortcut);
  connect(lines, &QShortcut::activated, this, [this] { ShowLineDesigner(); });
  auto* feed = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F), this);
  feed->setContext(Qt::WindowShortcut);
  connect(feed, &QShortcut::activated, this, [this] { ShowFeedWorkbench(); });

  // Shift+F1: What's This, which explains the value clicked.
  auto* whatsThis = new QShortcut(QKeySequence::WhatsThis, this);
  whatsThis->setContext(Qt::WindowShortcut);
  connect(whatsThis, &QShortcut::activated, this, [] { QWhatsThis::enterWhatsThisMode(); });

  // The first layout waits for the show: the stored placement usually gives
  // another size, and laying out twice loads every font twice.
  resize(kDesignClientWidth, kDesignClientHeight);
  const Rect design = form_.window[form_.Form1].bounds;
  move(design.left, design.top);
}

MainWindow::~MainWindow() {
  // The designer keeps its inputs while the form still names the file.
  lineDesigner_.reset();
  feedWorkbench_.reset();
  form_.UserDestroy();
  RememberChoices();
  form_.window.RemoveListener(this);
  // From here on no focus event of a dying widget reaches the form.
  ++mirroring_;
}

void MainWindow::ApplyWindowLook() {
  const Control& c = form_.window[form_.Form1];
  setWindowTitle(QString::fromStdString(c.text));
  QPalette pal = palette();
  pal.setColor(QPalette::Window, ToQColor(c.colour));
  setPalette(pal);
}

ControlView* MainWindow::CreateView(ControlId id, QWidget* parent) {
  switch (form_.window[id].design->kind) {
    case Kind::Panel:
    case Kind::Indicator:
    case Kind::ReadOut:
    case Kind::FlatText:
      return new PanelWidget(*this, id, parent);
    case Kind::Label:
      return new LabelWidget(*this, id, parent);
    case Kind::NumEdit:
      return new NumEditWidget(*this, id, parent);
    case Kind::SpinButton:
      return new SpinButtonWidget(*this, id, parent);
    case Kind::RadioGroup:
      return new RadioGroupWidget(*this, id, parent);
    case Kind::Shape:
      return new ShapeWidget(*this, id, parent);
    case Kind::BitBtn:
    case Kind::ColorButton:
      return new ButtonWidget(*this, id, parent);
    case Kind::TabSet:
      return new TabStripWidget(*this, id, parent);
    case Kind::Form:
      break;
  }
  return nullptr;
}

void MainWindow::CreateControls() {
  const Window& w = form_.window;
  views_.assign(static_cast<std::size_t>(w.Count()), nullptr);
  // Parents come before their children in the table.
  for (ControlId id = 0; id < w.Count(); ++id) {
    const Control& c = w[id];
    if (c.design->kind == Kind::Form) continue;
    QWidget* parent = c.parent == form_.Form1 ? this : WidgetOf(c.parent);
    ControlView* view = CreateView(id, parent);
    views_[static_cast<std::size_t>(id)] = view;
    QWidget* widget = view->Widget();
    widget->setObjectName(QString::fromStdString(c.design->name));
    if (c.design->hintShown) widget->setToolTip(QString::fromStdString(c.design->hint));
    widget->installEventFilter(this);
    // The others show with the window. Showing one now would first size it
    // to its own liking, which takes its font's measures for nothing.
    if (!c.visible) widget->hide();
  }
  for (ControlId id = 0; id < w.Count(); ++id) {
    if (!w.Children(id).empty()) Restack(id);
  }
  BuildTabOrder();
  ShowUncovered();
}

QWidget* MainWindow::WidgetOf(ControlId id) const {
  if (id < 0 || id >= static_cast<ControlId>(views_.size()) || views_[static_cast<std::size_t>(id)] == nullptr) {
    return nullptr;
  }
  return views_[static_cast<std::size_t>(id)]->Widget();
}

QWidget* MainWindow::WidgetOf(const std::string& name) const { return WidgetOf(form_.window.Id(name)); }

void MainWindow::Relayout() {
  if (!shown_ || isMinimized() || width() <= 0 || height() <= 0) return;
  const ScaleFactors factors = FactorsFor(width(), height());
  // Each control follows its own changes; a pass only follows the scale.
  if (laidOut_ && factors.horizontal == factors_.horizontal && factors.vertical == factors_.vertical) return;
  laidOut_ = true;
  factors_ = factors;
  setUpdatesEnabled(false);
  for (ControlId id = 0; id < form_.window.Count(); ++id) PlaceControl(id);
  setUpdatesEnabled(true);
  update();
}

void MainWindow::PlaceControl(ControlId id) {
  ControlView* view = views_[static_cast<std::size_t>(id)];
  if (view == nullptr) return;
  const Control& c = form_.window[id];
  view->Widget()->setFont(DesignFont(c.design->fontFamily, ScaleFontSize(c.design->fontSize, factors_)));
  view->Place(ToQRect(ScaleRect(c.bounds, factors_)));
}

void MainWindow::Restack(ControlId parent) {
  // Bottom first: each raise puts a widget above the ones before it.
  for (const ControlId child : form_.window.Children(parent)) {
    if (QWidget* w = WidgetOf(child)) w->raise();
  }
}

void MainWindow::BuildTabOrder() {
  std::vector<QWidget*> chain;
  for (const ControlId id : KeyboardOrder(form_)) {
    QWidget* w = WidgetOf(id);
    if (w != nullptr && (w->focusPolicy() & Qt::TabFocus)) chain.push_back(w);
  }
  for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void MainWindow::ShowHelpForFocus() {
  ControlId id = form_.window.Focused();
  if (const auto* view = dynamic_cast<const ControlView*>(QApplication::focusWidget())) id = view->Id();
  Platform& platform = form_.platform();
  platform.ShowHelpPage(platform.CurrentDir() + "/" + kHelpFileName, HelpPageFor(form_, id));
}

void MainWindow::ControlChanged(ControlId id, Property what) {
  if (id == form_.Form1) {
    ApplyWindowLook();
    return;
  }
  ControlView* view = views_[static_cast<std::size_t>(id)];
  if (view == nullptr) return;
  switch (what) {
    case Property::Visible:
      ShowUncovered();
      break;
    case Property::Bounds:
    case Property::Shape:
      PlaceControl(id);
      view->Refresh(what);
      if (what == Property::Bounds) ShowUncovered();
      break;
    case Property::Order:
      Restack(form_.window[id].parent);
      ShowUncovered();
      break;
    default:
      view->Refresh(what);
  }
  NotifyAccessible(*view, what);
}

void MainWindow::FocusChanged(ControlId, ControlId to) {
  QWidget* w = WidgetOf(to);
  if (w == nullptr) return;
  if (QApplication::focusWidget() != w) {
    const ScopedDepth mirror(&mirroring_);
    w->setFocus(Qt::OtherFocusReason);
  }
  views_[static_cast<std::size_t>(to)]->FocusMirrored();
}

void MainWindow::ShowUncovered() {
  const std::vector<bool> covered = CoveredControls(form_.window);
  // Hiding the focused widget makes Qt pass the focus on by itself; that is
  // not the user moving it.
  const ScopedDepth mirror(&mirroring_);
  for (ControlId id = 0; id < form_.window.Count(); ++id) {
    QWidget* w = WidgetOf(id);
    if (w == nullptr) continue;
    const bool shown = form_.window[id].visible && !covered[static_cast<std::size_t>(id)];
    if (w->isVisibleTo(w->parentWidget()) != shown) w->setVisible(shown);
  }
  if (focusCheckQueued_) return;
  focusCheckQueued_ = true;
  // Once the handler that changed the window has ended.
  QTimer::singleShot(0, this, [this] {
    focusCheckQueued_ = false;
    KeepFocusInSight();
  });
}

void MainWindow::KeepFocusInSight() {
  Window& w = form_.window;
  const auto inSight = [this](ControlId id) {
    QWidget* widget = WidgetOf(id);
    return widget != nullptr && widget->isVisibleTo(this);
  };
  const ControlId focus = w.Focused();
  if (focus != kNoControl && !inSight(focus)) {
    // Where Tab starts now: the panel that lies where the control was.
    const Rect& r = w[focus].bounds;
    QWidget* lost = WidgetOf(focus);
    const QPoint centre = lost->parentWidget()->mapTo(this, QPoint(r.left, r.top)) +
                          QPoint(lost->width() / 2, lost->height() / 2);
    tabAnchor_ = kNoControl;
    for (QWidget* under = childAt(centre); under != nullptr && under != this; under = under->parentWidget()) {
      if (auto* view = dynamic_cast<ControlView*>(under)) tabAnchor_ = view->Id();
    }
    const ControlId before = displaced_;
    w.DropFocus();
    if (QWidget* f = QApplication::focusWidget(); f != nullptr && isAncestorOf(f)) {
      const ScopedDepth mirror(&mirroring_);
      f->clearFocus();
    }
    // The focus taken away when this one showed goes back there.
    if (before != kNoControl && inSight(before) && Reachable(w, before)) {
      displaced_ = kNoControl;
      form_.UserFocus(before);
    } else {
      displaced_ = focus;
    }
    return;
  }
  if (focus == kNoControl && displaced_ != kNoControl && inSight(displaced_)) {
    const ControlId back = displaced_;
    displaced_ = kNoControl;
    form_.UserFocus(back);
    return;
  }
  // Qt may have handed the focus on by itself while a widget was hidden.
  QWidget* wanted = WidgetOf(focus);
  QWidget* has = QApplication::focusWidget();
  if (has != wanted && (has == nullptr || isAncestorOf(has))) {
    const ScopedDepth mirror(&mirroring_);
    if (wanted != nullptr) {
      wanted->setFocus(Qt::OtherFocusReason);
    } else if (has != nullptr) {
      has->clearFocus();
    }
  }
}

bool MainWindow::focusNextPrevChild(bool next) {
  // Nothing holds the focus since it went out of sight: Tab starts in the
  // panel that took its place.
  QWidget* has = QApplication::focusWidget();
  if ((has == nullptr || has == this) && tabAnchor_ != kNoControl) {
    const std::vector<ControlId> order = KeyboardOrder(form_);
    QWidget* anchor = WidgetOf(tabAnchor_);
    QWidget* first = nullptr;
    QWidget* last = nullptr;
    for (const ControlId id : order) {
      QWidget* w = WidgetOf(id);
      if (w == nullptr || anchor == nullptr || !anchor->isAncestorOf(w) || !w->isVisibleTo(this) ||
          !(w->focusPolicy() & Qt::TabFocus)) {
        continue;
      }
      if (first == nullptr) first = w;
      last = w;
    }
    tabAnchor_ = kNoControl;
    if (QWidget* to = next ? first : last) {
      to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return true;
    }
  }
  return QWidget::focusNextPrevChild(next);
}

void MainWindow::FollowModelFocus() {
  holding_ = true;
  // Qt may still be handing the focus on (a click's focus-in follows the
  // focus-out that failed); the focus goes back once it is done.
  QTimer::singleShot(0, this, [this] { SyncFocusToModel(); });
}

void MainWindow::SyncFocusToModel() {
  if (!holding_) return;
  QWidget* w = WidgetOf(form_.window.Focused());
  if (w == nullptr || !w->isVisible()) {
    ReleaseHold();
    return;
  }
  if (QApplication::focusWidget() != w) {
    const ScopedDepth mirror(&mirroring_);
    w->setFocus(Qt::OtherFocusReason);
  }
  // In an inactive window the focus lands when it is activated again.
  if (isActiveWindow() && QApplication::focusWidget() == w) holding_ = false;
}

void MainWindow::ReleaseHold() {
  if (!holding_) return;
  holding_ = false;
  // A focus-in that came while the hold was on reaches the model now.
  QTimer::singleShot(0, this, [this] {
    auto* view = dynamic_cast<ControlView*>(QApplication::focusWidget());
    if (holding_ || view == nullptr || view->Id() == form_.window.Focused() || !isAncestorOf(view->Widget())) return;
    form_.UserFocus(view->Id());
    if (form_.window.Focused() != view->Id()) FollowModelFocus();
  });
}

QMargins MainWindow::FrameMargins() const {
  const QRect f = frameGeometry();
  const QRect g = geometry();
  return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
}

QRect MainWindow::OuterBounds() const {
  if (isMinimized()) return normalGeometry().marginsAdded(FrameMargins());
  return frameGeometry();
}

void MainWindow::SetOuterBounds(const QRect& outer) {
  const QMargins m = FrameMargins();
  move(outer.topLeft());
  resize(std::max(1, outer.width() - m.left() - m.right()), std::max(1, outer.height() - m.top() - m.bottom()));
  // Until the window manager has put its frame around the window, the frame
  // is unknown; the size is applied again once it is.
  if (!frameSettled_) pendingOuter_ = outer;
}

void MainWindow::SettleFrame() {
  if (frameSettled_ || !isVisible()) return;
  if (FrameMargins().isNull() && !isActiveWindow()) return;
  frameSettled_ = true;
  // Without a frame (no window manager) the placement was exact when it
  // was applied and is not applied again: the window may have been resized
  // since.
  const bool framed = !FrameMargins().isNull();
  if (pendingOuter_ && framed) {
    const QRect outer = *pendingOuter_;
    SetOuterBounds(outer);
    KeepOnScreen();
  }
  pendingOuter_.reset();
}

void MainWindow::KeepOnScreen() {
  const QRect outer = OuterBounds();
  QScreen* screen = QGuiApplication::screenAt(outer.center());
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect a = screen->availableGeometry();
  const Rect kept = KeepInside({outer.x(), outer.y(), outer.width(), outer.height()},
                               {a.x(), a.y(), a.width(), a.height()});
  if (kept.left != outer.x() || kept.top != outer.y()) move(kept.left, kept.top);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Relayout();
  SettleFrame();
}

void MainWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  SettleFrame();
}

void MainWindow::setVisible(bool visible) {
  if (visible && !shown_) {
    shown_ = true;
    // Placement before the window is first seen, and the first layout at
    // the placed size before Qt shows the controls: a control shown before
    // it has a size is first sized to its own liking, for nothing.
    form_.UserShow();
    KeepOnScreen();
    Relayout();
  }
  QWidget::setVisible(visible);
}

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (activationQueued_ || event->spontaneous()) return;
  activationQueued_ = true;
  // First activation as soon as the event loop runs, should the window
  // manager not activate the window.
  QTimer::singleShot(0, this, [this] {
    form_.UserActivate();
    Activated();
    SettleFrame();
  });
}

void MainWindow::ShowLineDesigner() {
  if (lineDesigner_ == nullptr) {
    designerSettings_ = std::make_unique<LineDesignerSettings>([this] { return form_.SettingsPath(); });
    lineDesigner_ = std::make_unique<designer::LineDesigner>(designerSettings_.get());
    lineDesigner_->onHelp = [this](const std::string& page) {
      Platform& platform = form_.platform();
      platform.ShowHelpPage(platform.CurrentDir() + "/" + kHelpFileName, page);
    };
    lineDesigner_->onOpenWorkbench = [this] { ShowFeedWorkbench(); };
    // The workbench follows the designer's line when it is its feed line.
    lineDesigner_->onDesignChanged = [this] {
      if (feedWorkbench_ != nullptr) feedWorkbench_->DesignChanged();
    };
  }
  lineDesigner_->ShowBeside(this);
}

void MainWindow::ShowFeedWorkbench() {
  if (feedWorkbench_ == nullptr) {
    workbenchSettings_ = std::make_unique<FeedWorkbenchSettings>([this] { return form_.SettingsPath(); });
    // The cable chosen here, unless the workbench kept a line of its own.
    const Cable* chosen = data_->ChosenCable();
    feedWorkbench_ = std::make_unique<feedwindow::FeedWorkbench>(
        data_->Cables(), workbenchSettings_.get(), chosen != nullptr ? chosen->name : std::string());
    feedWorkbench_->onHelp = [this] {
      Platform& platform = form_.platform();
      platform.ShowHelpPage(platform.CurrentDir() + "/" + kHelpFileName, "feed-workbench.html");
    };
    // The designer's line: the open window's, else the one its settings keep.
    feedWorkbench_->designedLine = [this] {
      if (lineDesigner_ != nullptr) return lineDesigner_->Designed();
      LineDesignerSettings kept([this] { return form_.SettingsPath(); });
      return designer::DesignedLineOfSettings(kept.Read());
    };
    feedWorkbench_->openLineDesigner = [this] { ShowLineDesigner(); };
    feedWorkbench_->DesignChanged();
  }
  feedWorkbench_->ShowBeside(this);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (lineDesigner_ != nullptr) lineDesigner_->close();
  if (feedWorkbench_ != nullptr) feedWorkbench_->close();
  form_.UserClose();
  RememberChoices();
  event->accept();
}

void MainWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    SyncFocusToModel();
    form_.UserActivate();
    Activated();
    SettleFrame();
  }
}

// The cable chosen in the last run is chosen again once the start-up values
// are in.
void MainWindow::Activated() {
  if (choicesRestored_ || !form_.Activated()) return;
  choicesRestored_ = true;
  data_->Restore(form_.SettingsPath());
}

void MainWindow::RememberChoices() {
  if (!choicesRestored_) return;
  // A failure was reported by the placement's writer already.
  data_->Remember(form_.SettingsPath());
}

// Tooltips and What's This are asked for when shown: they explain the
// values of that moment.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::ToolTip && type != QEvent::WhatsThis && type != QEvent::QueryWhatsThis) {
    return QWidget::eventFilter(watched, event);
  }
  // Every view is its own widget.
  auto* view = dynamic_cast<ControlView*>(watched);
  if (view == nullptr) return QWidget::eventFilter(watched, event);
  QWidget* widget = view->Widget();
  const ControlId id = view->Id();
  QString text = ControlToolTip(*form_.window[id].design, id, *data_, view->ElidedWhole());
  if (!text.isEmpty() && type != QEvent::QueryWhatsThis) {
    // The line geometry's impedance adds the field solution of the geometry.
    const QPoint at = static_cast<QHelpEvent*>(event)->globalPos();
    if (solverTips_ == nullptr) {
      solverTips_ = new SolverTips(this);
      solverTips_->setObjectName(QStringLiteral("solverTips"));
    }
    text = WithLine(text, solverTips_->LineFor(form_, id, [this, watched, widget, at] {
      // An explanation still waiting for it is shown again, complete.
      if (!QToolTip::isVisible() || !QToolTip::text().contains(QStringLiteral("Field solver: solving"))) return;
      QHelpEvent again(QEvent::ToolTip, widget->mapFromGlobal(at), at);
      eventFilter(watched, &again);
    }));
  }
  if (type == QEvent::QueryWhatsThis) {
    event->setAccepted(!text.isEmpty());
    return !text.isEmpty();
  }
  if (text.isEmpty()) return QWidget::eventFilter(watched, event);
  auto* help = static_cast<QHelpEvent*>(event);
  if (type == QEvent::ToolTip) {
    QToolTip::showText(help->globalPos(), text, widget);
  } else {
    QWhatsThis::showText(help->globalPos(), text, widget);
  }
  return true;
}

}  // namespace dresk
