#include "shell/logic/process_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <syslog.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <initializer_list>

namespace dresk {

namespace {
int pipeEnds[2] = {-1, -1};

extern "C" void OnEndingSignal(int signal) {
  const int saved = errno;
  const unsigned char number = static_cast<unsigned char>(signal);
  // A full pipe already holds a signal the loop has not taken.
  ssize_t ignored = write(pipeEnds[1], &number, 1);
  (void)ignored;
  errno = saved;
}
}  // namespace

int RouteEndingSignals() {
  if (pipeEnds[0] >= 0) return pipeEnds[0];
  if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) {
    pipeEnds[0] = pipeEnds[1] = -1;
    return -1;
  }
  struct sigaction action {};
  action.sa_handler = OnEndingSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
  return pipeEnds[0];
}

int TakeEndingSignal(int readEnd) {
  unsigned char number = 0;
  for (;;) {
    const ssize_t n = read(readEnd, &number, 1);
    if (n == 1) return number;
    if (n < 0 && errno == EINTR) continue;
    return 0;
  }
}

void IgnoreFileSizeSignal() { signal(SIGXFSZ, SIG_IGN); }

namespace {
bool endingBySignal = false;
}  // namespace

void SetEndingBySignal(bool ending) { endingBySignal = ending; }

bool EndingBySignal() { return endingBySignal; }

void ReportWithoutWindow(const char* program, const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", program, message.c_str());
  std::fflush(stderr);
  // Without a log socket syslog(3) drops the message quietly (no LOG_CONS:
  // the console is not ours to write to).
  openlog(program, LOG_PID, LOG_USER);
  syslog(LOG_ERR, "%s", message.c_str());
  closelog();
}

}  // namespace dresk
