// The window for assistive technology: every control's widget gets an
// accessible interface with the role, name and states of
// core/accessible_names, decoration stays out of the tree, and changes of
// the model are announced.
#pragma once

#include <functional>

#include "core/window.h"

class QAccessibleEvent;
class QWidget;

namespace dresk {

class ControlView;

// Installs the interface factory (once per application).
void InstallAccessibility();

// The model changed `what` of the control `view` shows.
void NotifyAccessible(ControlView& view, Property what);

// Gives every control its name as the state has it now, announcing the
// names that changed.
void RefreshAccessibleNames(QWidget* window);

// Sees every event the window raises for assistive technology, also while
// none listens (tests); null to stop.
void ObserveAccessibleEvents(std::function<void(QAccessibleEvent*)> observer);

// The tab strip moved its keyboard focus to tab `index`.
void NotifyTabFocus(QWidget* strip, int index);

}  // namespace dresk
