// The program's front door: help, version, and words that reach no command.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <sstream>

#include "cli/output.h"
#include "tests/cli/cli_test_support.h"

namespace dresk::cli {
namespace {

TEST(Dispatcher, VersionIsTheProjectsVersion) {
  const Ran r = RunDresk({"--version"});
  EXPECT_EQ(r.status, kExitOk);
  EXPECT_EQ(r.out, std::string("dresk (Dresk Transmission Line Calculator) ") + DRESK_PROJECT_VERSION + "\n");
  EXPECT_EQ(RunDresk({"--version", "x"}).status, kExitUsage);
}

TEST(Dispatcher, GeneralHelpListsEveryCommand) {
  for (const char* asked : {"--help", "-h", "help"}) {
    const Ran r = RunDresk({asked});
    EXPECT_EQ(r.status, kExitOk) << asked;
    EXPECT_TRUE(r.err.empty());
    for (const Command& c : Commands()) {
      EXPECT_NE(r.out.find("\n  " + std::string(c.name) + " "), std::string::npos) << c.name;
    }
  }
}

TEST(Dispatcher, EachCommandHasItsOwnHelp) {
  for (const Command& c : Commands()) {
    const Ran byFlag = RunDresk({c.name, "--help"});
    EXPECT_EQ(byFlag.status, kExitOk) << c.name;
    EXPECT_EQ(byFlag.out.rfind(std::string("Usage: dresk ") + c.name, 0), 0u) << byFlag.out;
    EXPECT_EQ(RunDresk({"help", c.name}).out, c.usage);
  }
}

TEST(Dispatcher, WordsThatReachNoCommandGetOneLineAndStatusTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {}, {"nonsense"}, {"--nonsense"}, {"LINE"}, {"help", "nonsense"}, {"help", "line", "x"}, {"a\nb"}, {""}};
  for (const auto& args : cases) {
    const Ran r = RunDresk(args);
    EXPECT_EQ(r.status, kExitUsage);
    EXPECT_TRUE(r.out.empty());
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;  // one line
  }
  EXPECT_EQ(RunDresk({"nonsense"}).err, "dresk: unknown command 'nonsense' (dresk --help lists the commands)\n");
}

// Output that cannot be written, to a full disk or a pipe whose reader is
// gone: one line on standard error and status 3, not a silent 1; output
// that can is the command's, byte for byte.
TEST(Program, OutputThatCannotBeWrittenIsSaid) {
  std::signal(SIGPIPE, SIG_IGN);
  const Args table = {"feed", "--z0", "50", "--vf", "0.66", "--length", "10", "--sweep", "1:100:2000", "--load", "50"};
  const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  int closed[2];
  ASSERT_EQ(pipe(closed), 0);
  close(closed[0]);
  const struct {
    const char* name;
    int fd;
    const char* says;
  } cases[] = {{"full disk", full, "No space left on device"}, {"closed pipe", closed[1], "Broken pipe"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const Args& args : {table, Args{"--help"}}) {
      std::ostringstream err;
      EXPECT_EQ(RunWithOutput(args, c.fd, err), kExitOutput);
      EXPECT_EQ(err.str(), std::string("dresk: the output could not be written: ") + c.says + "\n");
    }
  }
  close(full);
  close(closed[1]);
  // A working pipe gets what Run prints.
  int good[2];
  ASSERT_EQ(pipe(good), 0);
  std::ostringstream err;
  EXPECT_EQ(RunWithOutput({"vswr", "--forward", "100", "--reflected", "4"}, good[1], err), kExitOk);
  close(good[1]);
  std::string got;
  char chunk[4096];
  for (ssize_t n; (n = read(good[0], chunk, sizeof chunk)) > 0;) got.append(chunk, static_cast<std::size_t>(n));
  close(good[0]);
  EXPECT_EQ(got, RunDresk({"vswr", "--forward", "100", "--reflected", "4"}).out);
  EXPECT_TRUE(err.str().empty());
}

}  // namespace
}  // namespace dresk::cli
