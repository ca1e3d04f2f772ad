#include "designer/accessible_roles.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace dresk::designer {

namespace {

// The role given, kept on the widget for the factory to read.
const char* const kRoleProperty = "dreskAccessibleRole";

QAccessibleInterface* RoleAccessible(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr) return nullptr;
  const QVariant role = widget->property(kRoleProperty);
  if (!role.isValid()) return nullptr;
  return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
}

}  // namespace

void GiveRole(QWidget* widget, QAccessible::Role role, const QString& name) {
  static const bool installed = [] {
    QAccessible::installFactory(&RoleAccessible);
    return true;
  }();
  (void)installed;
  widget->setProperty(kRoleProperty, static_cast<int>(role));
  widget->setAccessibleName(name);
}

}  // namespace dresk::designer
