// The data submenus of the numeric fields and the explaining tooltips.
//
// AddDataMenus adds, to a field's context menu, "Cable" (grouped by kind,
// with "My cables"; a long group split by letter and range, each sub-menu
// made when first opened; the entries of the cable files that could not be
// read, with the reasons) and "Measure velocity factor…" for the
// velocity-factor field, and "Material" for the strip line's relative permittivity; other
// fields get nothing. ControlToolTip gives the tooltip and What's This text
// of any control: its hint and what the library explains about it.
#pragma once

#include <QString>

#include "core/window.h"

class QMenu;
class QWidget;

namespace dresk {

class DataChoices;
struct ControlDesign;

void AddDataMenus(QMenu& menu, ControlId field, DataChoices& data, QWidget* parent);

// Adds the data menus to every control menu (context_menu.h), once per
// process; each menu finds its window's choices through the window it opens in.
void RegisterDataMenus();

// Rich text for a tooltip: the whole text of a control that shows it elided
// (`elidedWhole`, else empty), its hint and what the library explains about
// it; empty when the control has nothing to show.
QString ControlToolTip(const ControlDesign& design, ControlId id, const DataChoices& data, const QString& elidedWhole);

}  // namespace dresk
