// The program's front door: help, version, and words that reach no command.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace dresk::cli
