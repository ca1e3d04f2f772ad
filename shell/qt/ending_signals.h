// Ending the program on a signal as its close box does: the window closes
// (its placement stored), then the program ends.
#pragma once

class QWidget;

namespace dresk {

// From now on SIGTERM, SIGINT and SIGHUP close `window` and end the message
// loop; a box still open is closed first, and no new one opens: a failure
// to store the placement then goes to standard error and the system log. Also makes a write beyond the file
// size limit a write error.
void CloseOnEndingSignals(QWidget* window);

}  // namespace dresk
