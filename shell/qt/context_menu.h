// The context menu of the numeric fields and read-outs: the field's edit
// actions, then the copy commands, then whatever other features contribute.
#pragma once

#include <QPoint>
#include <functional>

#include "core/window.h"

class QMenu;
class QWidget;

namespace dresk {

class NumericField;
class TForm1;

// Adds entries to the menu of control `id`, after the standard ones. The
// menu's parent widget is the control's widget.
using MenuContributor = std::function<void(QMenu& menu, TForm1& form, ControlId id)>;
void AddMenuContributor(MenuContributor contributor);

// Fills `menu` for control `id`; `field` is its numeric field, or null for
// a read-out.
void BuildControlMenu(QMenu& menu, TForm1& form, ControlId id, NumericField* field);

// Builds the menu and runs it at `globalPos`.
void ExecControlMenu(QWidget* widget, TForm1& form, ControlId id, NumericField* field, const QPoint& globalPos);

// The copy commands, also behind the menu entries.
void CopyToClipboard(const std::string& text);

}  // namespace dresk
