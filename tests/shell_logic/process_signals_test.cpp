// The signals that end a session arrive as bytes on the pipe the message
// loop watches, instead of ending the process on the spot.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>

#include "shell/logic/process_signals.h"

namespace dresk {
namespace {

TEST(ProcessSignals, EndingSignalsWaitOnThePipe) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int pipe = RouteEndingSignals();
    if (pipe < 0 || RouteEndingSignals() != pipe) _exit(10);
    if (TakeEndingSignal(pipe) != 0) _exit(11);  // nothing yet, and no waiting for it
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
      raise(signal);
      if (TakeEndingSignal(pipe) != signal) _exit(12);
    }
    raise(SIGTERM);
    raise(SIGTERM);
    if (TakeEndingSignal(pipe) != SIGTERM || TakeEndingSignal(pipe) != SIGTERM || TakeEndingSignal(pipe) != 0) {
      _exit(13);
    }
    IgnoreFileSizeSignal();
    raise(SIGXFSZ);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
}

TEST(ProcessSignals, AReportWithoutAWindowGoesToStandardError) {
  testing::internal::CaptureStderr();
  ReportWithoutWindow("Tolvani", "Unable to write to /x/QuorvelS.ini.");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Tolvani: Unable to write to /x/QuorvelS.ini.\n");
  EXPECT_FALSE(EndingBySignal());
  SetEndingBySignal(true);
  EXPECT_TRUE(EndingBySignal());
  SetEndingBySignal(false);
}

}  // namespace
}  // namespace dresk
