#include "designer/accessible_roles.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace dresk::designer {

namespace {

// The role given, kept on the widget for the factory to read.
const char* const kRoleProperty = "dreskAccessibleRole";
// Set on labels whose text is read beside their name.
const char* const kReadableProperty = "dreskReadableText";

// A label read as a screen reader reads a status bar: its name, then its
// text through the text interface (read-only: no caret, no selection).
class ReadableLabel : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  ReadableLabel(QLabel* label, QAccessible::Role role) : QAccessibleWidget(label, role) {}

  QLabel* Label() const { return static_cast<QLabel*>(widget()); }
  QString Text() const { return Label()->text(); }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value || t == QAccessible::Description) return Text();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    return s;
  }

  void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int startOffset, int endOffset) const override {
    const QString all = Text();
    const int start = std::clamp(startOffset, 0, static_cast<int>(all.size()));
    const int end = endOffset < 0 ? static_cast<int>(all.size()) : std::clamp(endOffset, start, static_cast<int>(all.size()));
    return all.mid(start, end - start);
  }
  int characterCount() const override { return static_cast<int>(Text().size()); }
  QRect characterRect(int) const override { return QRect(); }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    *startOffset = offset;
    *endOffset = offset;
    return QString();
  }
};

QAccessibleInterface* RoleAccessible(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr) return nullptr;
  const QVariant role = widget->property(kRoleProperty);
  if (!role.isValid()) return nullptr;
  const auto r = static_cast<QAccessible::Role>(role.toInt());
  if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr && label->property(kReadableProperty).toBool()) {
    return new ReadableLabel(label, r);
  }
  return new QAccessibleWidget(widget, r);
}

void InstallFactory() {
  static const bool installed = [] {
    QAccessible::installFactory(&RoleAccessible);
    return true;
  }();
  (void)installed;
}

}  // namespace

void GiveRole(QWidget* widget, QAccessible::Role role, const QString& name) {
  InstallFactory();
  widget->setProperty(kRoleProperty, static_cast<int>(role));
  widget->setAccessibleName(name);
}

void GiveReadableText(QLabel* label, QAccessible::Role role, const QString& name) {
  label->setProperty(kReadableProperty, true);
  GiveRole(label, role, name);
}

void SetReadableText(QLabel* label, const QString& text) {
  const QString before = label->text();
  if (before == text) return;
  label->setText(text);
  if (!QAccessible::isActive()) return;
  // Screen readers speak a changed status line from these events.
  QAccessibleTextUpdateEvent update(label, 0, before, text);
  QAccessible::updateAccessibility(&update);
  QAccessibleEvent description(label, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&description);
}

}  // namespace dresk::designer
