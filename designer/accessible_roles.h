// Roles and names for screen readers where Qt hands a plain widget over as
// a nameless filler: the windows, their containers and the drawings. One
// factory serves every window that calls it.
#pragma once

#include <QAccessible>
#include <QString>

class QLabel;
class QWidget;

namespace dresk::designer {

void GiveRole(QWidget* widget, QAccessible::Role role, const QString& name);

// A line of text that changes (a status line, a note): read by its name
// ("Status") and its text, which Qt's label hides behind a name once one
// is given. The text is the object's text and its description; a change of
// it is announced when set through SetReadableText.
void GiveReadableText(QLabel* label, QAccessible::Role role, const QString& name);
void SetReadableText(QLabel* label, const QString& text);

}  // namespace dresk::designer
