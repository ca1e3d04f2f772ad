// Roles and names for screen readers where Qt hands a plain widget over as
// a nameless filler: the window, its containers and the drawings.
#pragma once

#include <QAccessible>
#include <QString>

class QWidget;

namespace dresk::feedwindow {

void GiveRole(QWidget* widget, QAccessible::Role role, const QString& name);

}  // namespace dresk::feedwindow
