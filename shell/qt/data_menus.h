// The data submenus of the numeric fields and the explaining tooltips.
//
// AddDataMenus adds, to a field's context menu, "Cable" (grouped by kind,
// with "My cables") and "Measure velocity factor…" for the velocity-factor
// field, and "Material" for the strip line's relative permittivity; other
// fields get nothing. ControlToolTip gives the tooltip and What's This text
// of any control: its hint and what the library explains about it.
#pragma once

#include <QString>

#include "core/window.h"

class QMenu;
class QWidget;

namespace dresk {

class DataChoices;
struct ControlSpec;

void AddDataMenus(QMenu& menu, ControlId field, DataChoices& data, QWidget* parent);

// Rich text for a tooltip; empty when the control has nothing to show.
QString ControlToolTip(const ControlSpec& spec, ControlId id, const DataChoices& data);

}  // namespace dresk
