#include "shell/qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QVariant>
#include <vector>

#include "core/accessible_names.h"
#include "core/form.h"
#include "shell/qt/control_widgets.h"
#include "shell/qt/main_window.h"
#include "shell/qt/qt_text.h"
#include "shell/qt/tab_strip.h"

namespace dresk {

namespace {

std::function<void(QAccessibleEvent*)>& Observer() {
  static std::function<void(QAccessibleEvent*)> observer;
  return observer;
}

// Events are made only while someone listens.
bool Listening() { return QAccessible::isActive() || Observer() != nullptr; }

void Send(QAccessibleEvent* e) {
  if (Observer()) Observer()(e);
  QAccessible::updateAccessibility(e);
}

const char* const kShownName = "dreskAccessibleName";
const char* const kShownText = "dreskAccessibleText";

TForm1* FormOf(const QWidget* w) {
  auto* window = w ? dynamic_cast<MainWindow*>(w->window()) : nullptr;
  return window ? &window->Form() : nullptr;
}

AccessRole RoleOf(const QWidget* w) {
  const auto* view = dynamic_cast<const ControlView*>(w);
  TForm1* form = FormOf(w);
  if (view == nullptr || form == nullptr) return AccessRole::Hidden;
  return DescribeControl(*form, view->Id()).role;
}

// What a read-out or a label says: its text with the padding trimmed.
QString ShownText(const ControlView& view) { return ToQString(view.Model().text).simplified(); }

QString NameOf(const TForm1& form, const ControlView& view) { return ToQString(AccessibleName(form, view.Id())); }

class ControlAccessible;

// An item without a widget of its own: a spin button's half, a radio item, a
// tab of the strip.
class ItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  ItemAccessible(ControlAccessible* owner, int index) : owner_(owner), index_(index) {}

  bool isValid() const override;
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override;
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType t) override {
    return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }

  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override;
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  ControlAccessible* owner_;
  int index_;
};

class ControlAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  ControlAccessible(QWidget* w, AccessRole role) : QAccessibleWidget(w, QtRole(role)), role_(role) {}
  ~ControlAccessible() override {
    for (const QAccessible::Id id : items_) QAccessible::deleteAccessibleInterface(id);
  }

  static QAccessible::Role QtRole(AccessRole role) {
    switch (role) {
      case AccessRole::Window: return QAccessible::Window;
      case AccessRole::Grouping: return QAccessible::Grouping;
      case AccessRole::StaticText:
      case AccessRole::ReadOut: return QAccessible::StaticText;
      case AccessRole::EditableText: return QAccessible::EditableText;
      case AccessRole::CheckBox: return QAccessible::CheckBox;
      case AccessRole::PushButton: return QAccessible::Button;
      case AccessRole::SpinButton: return QAccessible::Grouping;
      case AccessRole::RadioGroup: return QAccessible::Grouping;
      case AccessRole::PageTabList: return QAccessible::PageTabList;
      case AccessRole::Hidden: break;
    }
    return QAccessible::NoRole;
  }

  // A label without text is out of the tree until it gets one: the role is
  // looked up afresh.
  AccessRole Role() const { return role_ == AccessRole::Window ? role_ : RoleOf(widget()); }
  QAccessible::Role role() const override { return QtRole(Role()); }
  QWidget* Widget() const { return widget(); }
  const ControlView* View() const { return dynamic_cast<const ControlView*>(widget()); }
  TForm1* Form() const { return FormOf(widget()); }
  AccessInfo Info() const {
    const ControlView* v = View();
    TForm1* f = Form();
    return v && f ? DescribeControl(*f, v->Id()) : AccessInfo{};
  }

  // ---- children: widgets that are not decoration, or the items
  bool HasItems() const {
    return Role() == AccessRole::SpinButton || Role() == AccessRole::RadioGroup || Role() == AccessRole::PageTabList;
  }
  int ItemCount() const {
    if (Role() == AccessRole::SpinButton) return 2;
    return static_cast<int>(Info().items.size());
  }
  QList<QWidget*> Kids() const {
    QList<QWidget*> kids;
    for (QObject* o : widget()->children()) {
      auto* w = qobject_cast<QWidget*>(o);
      if (w == nullptr || w->isWindow() || dynamic_cast<ControlView*>(w) == nullptr) continue;
      if (RoleOf(w) != AccessRole::Hidden) kids.push_back(w);
    }
    return kids;
  }
  int childCount() const override { return HasItems() ? ItemCount() : static_cast<int>(Kids().size()); }
  QAccessibleInterface* child(int index) const override {
    if (HasItems()) {
      if (index < 0 || index >= ItemCount()) return nullptr;
      while (static_cast<int>(items_.size()) <= index) {
        auto* item = new ItemAccessible(const_cast<ControlAccessible*>(this), static_cast<int>(items_.size()));
        items_.push_back(QAccessible::registerAccessibleInterface(item));
      }
      return QAccessible::accessibleInterface(items_[static_cast<std::size_t>(index)]);
    }
    const QList<QWidget*> kids = Kids();
    return index >= 0 && index < kids.size() ? QAccessible::queryAccessibleInterface(kids[index]) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child == nullptr) return -1;
    if (HasItems()) {
      for (std::size_t i = 0; i < items_.size(); ++i) {
        if (QAccessible::accessibleInterface(items_[i]) == child) return static_cast<int>(i);
      }
      return -1;
    }
    return static_cast<int>(Kids().indexOf(qobject_cast<QWidget*>(child->object())));
  }
  QAccessibleInterface* focusChild() const override {
    if (Role() == AccessRole::RadioGroup && widget()->hasFocus()) {
      const int item = View()->Model().itemIndex;
      return child(item < 0 ? 0 : item);
    }
    if (Role() == AccessRole::PageTabList && widget()->hasFocus()) {
      return child(static_cast<TabStripWidget*>(widget())->FocusedTab());
    }
    return QAccessibleWidget::focusChild();
  }

  QString text(QAccessible::Text t) const override {
    TForm1* f = Form();
    const ControlView* v = View();
    if (Role() == AccessRole::Window) return QAccessibleWidget::text(t);
    if (f == nullptr || v == nullptr) return QAccessibleWidget::text(t);
    switch (t) {
      case QAccessible::Name:
        return NameOf(*f, *v);
      case QAccessible::Value:
        if (Role() == AccessRole::ReadOut) return ShownText(*v);
        return QString();
      case QAccessible::Description:
        // A spin group says the value it steps.
        if (Role() == AccessRole::SpinButton) {
          const ControlId stepped = DescribeControl(*f, v->Id()).stepped;
          if (stepped != kNoControl) return ToQString(f->window[stepped].text).simplified();
        }
        return QAccessibleWidget::text(t);
      default:
        return QAccessibleWidget::text(t);
    }
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    const ControlView* v = View();
    TForm1* f = Form();
    if (Role() == AccessRole::CheckBox && v && f) {
      s.checkable = true;
      s.checked = AccessibleChecked(*f, v->Id());
    }
    if (Role() == AccessRole::ReadOut || Role() == AccessRole::StaticText) s.readOnly = true;
    return s;
  }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface && (Role() == AccessRole::ReadOut || Role() == AccessRole::StaticText)) {
      return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(t);
  }

  // ---- actions
  QStringList actionNames() const override {
    if (Role() == AccessRole::CheckBox) return {toggleAction(), pressAction()};
    if (Role() == AccessRole::PushButton) return {pressAction()};
    return QAccessibleWidget::actionNames();
  }
  void doAction(const QString& name) override {
    if ((Role() == AccessRole::CheckBox || Role() == AccessRole::PushButton) &&
        (name == pressAction() || name == toggleAction())) {
      if (TForm1* f = Form()) f->UserClick(View()->Id());
      return;
    }
    QAccessibleWidget::doAction(name);
  }

  // ---- the read-only text of labels and read-outs
  QString Text() const {
    const ControlView* v = View();
    if (v == nullptr) return QString();
    return ShownText(*v);
  }
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int start, int end) const override { return Text().mid(start, end - start); }
  QString textBeforeOffset(int, QAccessible::TextBoundaryType, int* start, int* end) const override {
    *start = *end = -1;
    return QString();
  }
  QString textAfterOffset(int, QAccessible::TextBoundaryType, int* start, int* end) const override {
    *start = *end = -1;
    return QString();
  }
  QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
    const QString all = Text();
    if (type == QAccessible::CharBoundary && offset >= 0 && offset < all.size()) {
      *start = offset;
      *end = offset + 1;
      return all.mid(offset, 1);
    }
    // Words and lines alike: these texts are one short line.
    *start = 0;
    *end = static_cast<int>(all.size());
    return all;
  }
  int characterCount() const override { return static_cast<int>(Text().size()); }
  QRect characterRect(int) const override { return rect(); }
  int offsetAtPoint(const QPoint&) const override { return 0; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return QString();
  }

 private:
  AccessRole role_;
  mutable std::vector<QAccessible::Id> items_;
};

bool ItemAccessible::isValid() const { return owner_ != nullptr && owner_->isValid(); }
QWindow* ItemAccessible::window() const { return owner_->window(); }
QAccessibleInterface* ItemAccessible::parent() const { return owner_; }

QAccessible::Role ItemAccessible::role() const {
  switch (owner_->Role()) {
    case AccessRole::RadioGroup: return QAccessible::RadioButton;
    case AccessRole::PageTabList: return QAccessible::PageTab;
    default: return QAccessible::Button;
  }
}

QString ItemAccessible::text(QAccessible::Text t) const {
  if (t != QAccessible::Name) return QString();
  const AccessInfo info = owner_->Info();
  if (owner_->Role() == AccessRole::SpinButton) return ToQString(index_ == 0 ? info.upName : info.downName);
  return index_ < static_cast<int>(info.items.size()) ? ToQString(info.items[static_cast<std::size_t>(index_)])
                                                      : QString();
}

QRect ItemAccessible::rect() const {
  QWidget* w = owner_->Widget();
  QRect local;
  switch (owner_->Role()) {
    case AccessRole::RadioGroup: local = static_cast<RadioGroupWidget*>(w)->ItemRect(index_); break;
    case AccessRole::PageTabList: local = static_cast<TabStripWidget*>(w)->TabRect(index_); break;
    default: {
      const int middle = w->height() / 2;
      local = index_ == 0 ? QRect(0, 0, w->width(), middle) : QRect(0, middle, w->width(), w->height() - middle);
    }
  }
  return QRect(w->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::State ItemAccessible::state() const {
  QAccessible::State s;
  QWidget* w = owner_->Widget();
  if (!w->isVisible()) s.invisible = true;
  const ControlView* v = owner_->View();
  switch (owner_->Role()) {
    case AccessRole::RadioGroup: {
      const int selected = v->Model().itemIndex;
      s.checkable = true;
      s.checked = selected == index_;
      s.focusable = true;
      s.focused = w->hasFocus() && index_ == (selected < 0 ? 0 : selected);
      break;
    }
    case AccessRole::PageTabList: {
      s.focusable = true;
      s.focused = w->hasFocus() && static_cast<TabStripWidget*>(w)->FocusedTab() == index_;
      break;
    }
    default:
      break;
  }
  return s;
}

void ItemAccessible::doAction(const QString& name) {
  if (name != pressAction()) return;
  TForm1* f = owner_->Form();
  const ControlView* v = owner_->View();
  if (f == nullptr || v == nullptr) return;
  switch (owner_->Role()) {
    case AccessRole::RadioGroup: f->UserSelectRadio(v->Id(), index_); break;
    case AccessRole::PageTabList: f->UserPressTab(index_); break;
    default:
      if (index_ == 0) f->UserSpinUp(v->Id()); else f->UserSpinDown(v->Id());
  }
}

QAccessibleInterface* Factory(const QString&, QObject* object) {
  auto* w = qobject_cast<QWidget*>(object);
  if (w == nullptr) return nullptr;
  if (dynamic_cast<MainWindow*>(w) != nullptr) return new ControlAccessible(w, AccessRole::Window);
  auto* view = dynamic_cast<ControlView*>(w);
  if (view == nullptr) return nullptr;
  const AccessRole role = RoleOf(w);
  // Numeric fields keep Qt's line-edit interface: its name is set on the
  // widget, its text is the field's.
  if (role == AccessRole::EditableText) return nullptr;
  return new ControlAccessible(w, role);
}

void Announce(QWidget* w, QAccessible::Event type) {
  QAccessibleEvent e(w, type);
  Send(&e);
}

// Names follow the state: after a caption or a switch changed, every name
// that now reads differently is announced (the fields get theirs set).
}  // namespace

void RefreshAccessibleNames(QWidget* window) {
  TForm1* f = FormOf(window);
  if (f == nullptr) return;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    auto* view = dynamic_cast<ControlView*>(w);
    if (view == nullptr) continue;
    const QString name = NameOf(*f, *view);
    if (w->property(kShownName).toString() == name) continue;
    w->setProperty(kShownName, name);
    if (view->Design().kind == Kind::NumEdit) {
      w->setAccessibleName(name);  // announces it
    } else if (Listening()) {
      Announce(w, QAccessible::NameChanged);
    }
  }
}

void ObserveAccessibleEvents(std::function<void(QAccessibleEvent*)> observer) {
  Observer() = std::move(observer);
}

void InstallAccessibility() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(&Factory);
}

void NotifyAccessible(ControlView& view, Property what) {
  QWidget* w = view.Widget();
  const Kind kind = view.Design().kind;
  if ((what == Property::Text && kind == Kind::Label) || (what == Property::Colour && kind == Kind::Indicator)) {
    RefreshAccessibleNames(w->window());
  }
  if (!Listening()) return;
  const AccessRole role = RoleOf(w);
  if (what == Property::Text && (role == AccessRole::ReadOut || role == AccessRole::StaticText)) {
    const QString now = ShownText(view);
    const QString before = w->property(kShownText).toString();
    w->setProperty(kShownText, now);
    if (now != before) {
      QAccessibleTextUpdateEvent text(w, 0, before, now);
      Send(&text);
      QAccessibleValueChangeEvent value(w, now);
      Send(&value);
    }
  }
  if (what == Property::Text) {
    // The spin group that steps this value says the new one.
    auto* window = dynamic_cast<MainWindow*>(w->window());
    TForm1* form = FormOf(w);
    for (ControlId id = 0; window != nullptr && form != nullptr && id < form->window.Count(); ++id) {
      if (form->window[id].design->kind != Kind::SpinButton) continue;
      if (DescribeControl(*form, id).stepped != view.Id()) continue;
      QWidget* spin = window->WidgetOf(id);
      if (spin == nullptr) continue;
      QAccessibleEvent description(spin, QAccessible::DescriptionChanged);
      Send(&description);
      QAccessibleValueChangeEvent value(spin, ToQString(view.Model().text).simplified());
      Send(&value);
    }
  }
  if (what == Property::Colour && role == AccessRole::CheckBox) {
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent e(w, changed);
    Send(&e);
  } else if (what == Property::ItemIndex && role == AccessRole::RadioGroup) {
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(w);
    QAccessible::State changed;
    changed.checked = true;
    for (int i = 0; group && i < group->childCount(); ++i) {
      QAccessibleStateChangeEvent e(group->child(i), changed);
      Send(&e);
    }
  }
}

void NotifyTabFocus(QWidget* strip, int index) {
  if (!Listening()) return;
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(strip);
  if (list == nullptr) return;
  if (QAccessibleInterface* tab = list->child(index)) {
    QAccessibleEvent e(tab, QAccessible::Focus);
    Send(&e);
  }
}

}  // namespace dresk
