// Ending the program on a signal as its close box does: the window closes
// (its placement stored), then the program ends.
#pragma once

class QWidget;

namespace dresk {

// From now on SIGTERM, SIGINT and SIGHUP close `window` and end the message
// loop; a box still open is closed first. Also makes a write beyond the file
// size limit a write error.
void CloseOnEndingSignals(QWidget* window);

}  // namespace dresk
