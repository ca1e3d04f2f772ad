// Roles and names for screen readers where Qt hands a plain widget over as
// a nameless filler: the windows, their containers and the drawings. One
// factory serves every window that calls it.
#pragma once

#include <QAccessible>
#include <QString>

class QWidget;

namespace dresk::designer {

void GiveRole(QWidget* widget, QAccessible::Role role, const QString& name);

}  // namespace dresk::designer
