// The process's signals. The signals that end a session (SIGTERM at logout
// or shutdown, SIGHUP, SIGINT) are turned into bytes on a pipe, so that the
// message loop can close the window as its close box does; a handler itself
// does nothing but write. A write beyond the file size limit fails as the
// write error it is instead of ending the process (SIGXFSZ).
#pragma once

namespace dresk {

// Installs the handlers; returns the pipe's read end (non-blocking), or -1
// when there is none. Once per process; later calls give the same pipe.
int RouteEndingSignals();

// The next ending signal waiting on the pipe, 0 when none is.
int TakeEndingSignal(int readEnd);

void IgnoreFileSizeSignal();

}  // namespace dresk
