// The process's signals. The signals that end a session (SIGTERM at logout
// or shutdown, SIGHUP, SIGINT) are turned into bytes on a pipe, so that the
// message loop can close the window as its close box does; a handler itself
// does nothing but write. A write beyond the file size limit fails as the
// write error it is instead of ending the process (SIGXFSZ).
#pragma once

#include <string>

namespace dresk {

// Installs the handlers; returns the pipe's read end (non-blocking), or -1
// when there is none. Once per process; later calls give the same pipe.
int RouteEndingSignals();

// The next ending signal waiting on the pipe, 0 when none is.
int TakeEndingSignal(int readEnd);

void IgnoreFileSizeSignal();

// From the moment an ending signal is taken, the program ends without
// asking anyone: no box may wait for a user who has logged out, so what a
// box would say goes to standard error and the system log instead.
// Tests set it back.
void SetEndingBySignal(bool ending);
bool EndingBySignal();

// "<program>: <message>" on standard error and, where the session has one,
// in the system log (syslog(3), user facility, error level).
void ReportWithoutWindow(const char* program, const std::string& message);

}  // namespace dresk
