// The user's cable file kept safe: a save changes its own entry and no other
// byte, a file the program cannot read or understand is never rewritten,
// two processes saving at once keep each other's cables, and what is not a
// regular file is refused without waiting on it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>

#include "core/cables.h"
#include "shell/logic/cable_files.h"
#include "tests/support/files.h"

namespace dresk {
namespace {

using support::ReadFile;
using support::WriteFile;

Cable Measured(const std::string& name, double velocity) {
  Cable c;
  c.name = name;
  c.kind = kMyCablesKind;
  c.impedance = 50;
  c.velocity = velocity;
  c.source = "measured";
  c.checked = "measured by you";
  return c;
}

// A file as users leave them: a byte-order mark before the first cable,
// CRLF line ends, a comment, an entry we refuse (one loss point), one with
// an unknown key, one the shipped list also has, and no line end at the end.
const std::string kUsersFile =
    "\xEF\xBB\xBF# my cables, by hand\r\n"
    "[One point]\r\nkind = x\r\nimpedance = 50\r\nvelocity = 0.8\r\nloss = 10:1\r\nsource = me\r\n"
    "\r\n; about the next one\r\n"
    "[Junk box]\r\nkind = x\r\nimpedance = 50\r\nvelocity = 0.66\r\nsource = old\r\ncolour = black\r\n"
    "# after junk box\r\n\r\n"
    "[Belden 9913]\r\nkind = x\r\nimpedance = 50\r\nvelocity = 0.84\r\nsource = copy";

TEST(UserCableFile, ASaveAddsItsEntryAndKeepsEveryOtherByte) {
  support::TempDir dir("dresk-cables");
  const std::string path = dir.Sub("cables.ini");
  ASSERT_TRUE(WriteFile(path, kUsersFile));
  std::string problem;
  CableFileResult now;
  ASSERT_TRUE(SaveUserCable(path, Measured("Attic coax", 0.78), &now, &problem)) << problem;
  const std::string added = "\r\n\r\n[Attic coax]\r\nkind = My cables\r\nimpedance = 50\r\nvelocity = 0.78\r\n"
                            "source = measured\r\nchecked = measured by you\r\n";
  EXPECT_EQ(ReadFile(path), kUsersFile + added);
  // What the file lists now, refused entries reported as at load.
  std::set<std::string> names;
  for (const Cable& c : now.cables) names.insert(c.name);
  EXPECT_EQ(names, (std::set<std::string>{"Belden 9913", "Attic coax"}));
  EXPECT_EQ(now.errors.size(), 2u);
}

TEST(UserCableFile, ASaveReplacesOnlyTheEntryOfItsName) {
  support::TempDir dir("dresk-cables");
  const std::string path = dir.Sub("cables.ini");
  ASSERT_TRUE(WriteFile(path, kUsersFile));
  std::string problem;
  ASSERT_TRUE(SaveUserCable(path, Measured("Junk box", 0.7), nullptr, &problem)) << problem;
  std::string expected = kUsersFile;
  const std::string old = "[Junk box]\r\nkind = x\r\nimpedance = 50\r\nvelocity = 0.66\r\nsource = old\r\ncolour = black\r\n";
  expected.replace(expected.find(old), old.size(),
                   "[Junk box]\r\nkind = My cables\r\nimpedance = 50\r\nvelocity = 0.7\r\nsource = measured\r\n"
                   "checked = measured by you\r\n");
  EXPECT_EQ(ReadFile(path), expected);
  // The last entry of a file without a final line end stays without one.
  ASSERT_TRUE(SaveUserCable(path, Measured("Belden 9913", 0.8), nullptr, &problem)) << problem;
  const std::string last = "[Belden 9913]\r\nkind = x\r\nimpedance = 50\r\nvelocity = 0.84\r\nsource = copy";
  expected.replace(expected.find(last), last.size(),
                   "[Belden 9913]\r\nkind = My cables\r\nimpedance = 50\r\nvelocity = 0.8\r\nsource = measured\r\n"
                   "checked = measured by you");
  EXPECT_EQ(ReadFile(path), expected);
}

TEST(UserCableFile, AFileItCannotReadOrUnderstandIsNeverOverwritten) {
  support::TempDir dir("dresk-cables");
  const struct {
    const char* what;
    std::string content;   // empty: see `make`
    const char* expected;  // in the message
  } cases[] = {
      {"UTF-16", std::string("\xFF\xFE[\0A\0]\0\n\0", 10), "UTF-16"},
      {"UTF-16 without its mark", std::string("[\0A\0]\0\n\0", 8), "UTF-16"},
      {"too large", std::string(kMaxCableFileBytes + 1, '#'), "larger than"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir.Sub(std::string(c.what) + ".ini");
    ASSERT_TRUE(WriteFile(path, c.content));
    std::string problem;
    EXPECT_FALSE(SaveUserCable(path, Measured("New", 0.7), nullptr, &problem));
    EXPECT_NE(problem.find(path), std::string::npos) << problem;
    EXPECT_NE(problem.find(c.expected), std::string::npos) << problem;
    EXPECT_EQ(ReadFile(path), c.content);
  }
  // Not a regular file: a folder, and a FIFO (which a save must not wait on).
  const std::string folder = dir.Sub("folder.ini");
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  const std::string fifo = dir.Sub("fifo.ini");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {folder, fifo}) {
    std::string problem;
    EXPECT_FALSE(SaveUserCable(path, Measured("New", 0.7), nullptr, &problem));
    EXPECT_NE(problem.find("not a regular file"), std::string::npos) << problem;
  }
  struct stat info {};
  ASSERT_EQ(stat(fifo.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  // Unreadable (mode 0200): only a user other than root is kept out.
  if (geteuid() != 0) {
    const std::string path = dir.Sub("unreadable.ini");
    ASSERT_TRUE(WriteFile(path, "[Mine]\nkind = x\nimpedance = 50\nvelocity = 0.7\nsource = s\n"));
    ASSERT_EQ(chmod(path.c_str(), 0200), 0);
    std::string problem;
    EXPECT_FALSE(SaveUserCable(path, Measured("New", 0.7), nullptr, &problem));
    EXPECT_NE(problem.find("Permission denied"), std::string::npos) << problem;
    chmod(path.c_str(), 0600);
    EXPECT_NE(ReadFile(path).find("[Mine]"), std::string::npos);
  }
}

TEST(UserCableFile, ANewFileIsMadeWithItsFolder) {
  support::TempDir dir("dresk-cables");
  const std::string path = dir.Sub("share/app/cables.ini");
  std::string problem;
  ASSERT_TRUE(SaveUserCable(path, Measured("First", 0.7), nullptr, &problem)) << problem;
  const CableFileResult r = LoadCableFile(path);
  EXPECT_TRUE(r.errors.empty());
  ASSERT_EQ(r.cables.size(), 1u);
  EXPECT_EQ(r.cables[0].name, "First");
}

// Two processes each save 100 cables of their own into one file at the
// same time; every one of the 200 is in the file afterwards.
TEST(UserCableFile, TwoProcessesSavingAtOnceKeepEveryCable) {
  support::TempDir dir("dresk-cables");
  const std::string path = dir.Sub("cables.ini");
  constexpr int kEach = 100;
  pid_t children[2];
  for (int p = 0; p < 2; ++p) {
    children[p] = fork();
    ASSERT_GE(children[p], 0);
    if (children[p] == 0) {
      int failures = 0;
      for (int i = 0; i < kEach; ++i) {
        std::string problem;
        const std::string name = std::string(p == 0 ? "Alpha " : "Beta ") + std::to_string(i);
        if (!SaveUserCable(path, Measured(name, 0.5 + i / 1000.0), nullptr, &problem)) ++failures;
      }
      _exit(failures == 0 ? 0 : 1);
    }
  }
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const CableFileResult r = LoadCableFile(path);
  EXPECT_TRUE(r.errors.empty());
  std::set<std::string> names;
  for (const Cable& c : r.cables) names.insert(c.name);
  EXPECT_EQ(names.size(), 2u * kEach);
  EXPECT_EQ(names.count("Alpha 99") + names.count("Beta 0"), 2u);
}

TEST(CableFileReading, RefusesWhatIsNoRegularFileWithoutWaiting) {
  support::TempDir dir("dresk-cables");
  const std::string fifo = dir.Sub("fifo.ini");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string zero = dir.Sub("zero.ini");
  ASSERT_EQ(symlink("/dev/zero", zero.c_str()), 0);
  const std::string large = dir.Sub("large.ini");
  ASSERT_TRUE(WriteFile(large, std::string(kMaxCableFileBytes + 1, '\n')));
  for (const std::string& path : {fifo, zero, dir.path(), large}) {
    SCOPED_TRACE(path);
    SmallFileRead state = SmallFileRead::kRead;
    const CableFileResult r = LoadCableFile(path, &state);
    EXPECT_EQ(state, SmallFileRead::kRefused);
    EXPECT_TRUE(r.cables.empty());
    ASSERT_EQ(r.errors.size(), 1u);
  }
  SmallFileRead state = SmallFileRead::kRead;
  EXPECT_TRUE(LoadCableFile(dir.Sub("missing.ini"), &state).errors.empty());
  EXPECT_EQ(state, SmallFileRead::kMissing);
}

}  // namespace
}  // namespace dresk
