// The settings file under faults, with real files in temporary directories:
// what cannot be written is reported once, as the one error box, and nothing
// of the user's other sections is lost.
#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/form.h"
#include "tools/replay/headless_platform.h"
#include "shell/logic/process_signals.h"
#include "shell/logic/settings_file.h"
#include "tests/support/files.h"

namespace dresk {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
const bool kRoot = geteuid() == 0;

using support::ReadFile;

void WriteFile(const std::string& path, const std::string& content) {
  ASSERT_TRUE(support::WriteFile(path, content)) << path;
}

// A directory of its own for each test, reachable by the unprivileged user
// below.
class TempDir : public support::TempDir {
 public:
  TempDir() : support::TempDir("dresk-settings") { chmod(path().c_str(), 0755); }
};

// Permissions bind everyone but root: under root the body runs as nobody in
// a child process. Returns what the body reports.
std::string AsUser(const std::function<std::string()>& body) {
  int fds[2];
  if (pipe(fds) != 0) return "pipe failed";
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    std::string out;
    if (kRoot && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
      out = "cannot become nobody";
    } else {
      out = body();
    }
    const ssize_t written = write(fds[1], out.data(), out.size());
    _exit(written == static_cast<ssize_t>(out.size()) ? 0 : 1);
  }
  close(fds[1]);
  std::string out;
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out += " (child failed)";
  return out;
}

// Gives a path to the user the body runs as.
void HandOver(const std::string& path) {
  if (kRoot) {
    ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0) << path;
  }
}

// A run of the program in `dir` placed at `bounds`, ended with the close box
// (close, then destroy) or through the Exit tab (destroy only). Returns the
// error boxes, one a line.
std::string RunAndEnd(const std::string& dir, const Rect& bounds, bool exitTab) {
  HeadlessPlatform platform;
  platform.currentDir = dir;
  TForm1 form(platform);
  form.UserShow();
  form.UserActivate();
  platform.bounds = bounds;
  if (exitTab) {
    platform.answerYes = true;
    form.UserPressTab(2);
    if (!platform.terminated) return "not terminated";
  } else {
    form.UserClose();
  }
  form.UserDestroy();
  std::string out;
  for (const std::string& e : platform.Errors()) out += e + "\n";
  return out;
}

std::vector<std::string> LeftoverTemps(const std::string& dir) {
  std::vector<std::string> out;
  std::error_code ignored;
  for (const auto& e : fs::directory_iterator(dir, ignored)) {
    const std::string name = e.path().filename().string();
    if (name != kSettingsFileName && name.rfind(kSettingsFileName, 0) == 0) out.push_back(name);
  }
  return out;
}

const char* const kUserFile =
    "; my settings\n[Colours]\nBack=money green\n\n[Position]\nLeft=33\nTop=44\nWidth=640\nHeight=480\n\n"
    "[Recent]\nFile1=/home/me/line.txt\n";

struct FaultCase {
  const char* what;
  // Prepares `root`; returns the working directory the program runs in.
  std::function<std::string(const TempDir&)> setUp;
  bool needsPermissions;  // relies on file modes: runs unprivileged
  bool hasUserFile;       // kUserFile lies there and must survive
};

// Every failure shows "Unable to write to <path>." once, whichever way the
// program ends, and leaves the file as it was.
TEST(SettingsFaults, EveryFailureIsOneBoxAndLosesNothing) {
  const std::vector<FaultCase> cases = {
      {"missing directory", [](const TempDir& t) { return t.Sub("gone"); }, false, false},
      {"a directory in place of the file",
       [](const TempDir& t) {
         fs::create_directories(t.Sub("d/") + kSettingsFileName);
         return t.Sub("d");
       },
       false, false},
      {"unwritable directory",
       [](const TempDir& t) {
         fs::create_directory(t.Sub("ro"));
         chmod(t.Sub("ro").c_str(), 0555);
         return t.Sub("ro");
       },
       true, false},
      {"read-only file",
       [](const TempDir& t) {
         fs::create_directory(t.Sub("w"));
         HandOver(t.Sub("w"));
         const std::string file = t.Sub("w/") + kSettingsFileName;
         WriteFile(file, kUserFile);
         HandOver(file);
         chmod(file.c_str(), 0444);
         return t.Sub("w");
       },
       true, true},
      {"read-only file in an unwritable directory",
       [](const TempDir& t) {
         fs::create_directory(t.Sub("both"));
         const std::string file = t.Sub("both/") + kSettingsFileName;
         WriteFile(file, kUserFile);
         chmod(file.c_str(), 0444);
         chmod(t.Sub("both").c_str(), 0555);
         return t.Sub("both");
       },
       true, true},
  };
  for (const FaultCase& c : cases) {
    for (const bool exitTab : {false, true}) {
      TempDir root;
      const std::string dir = c.setUp(root);
      const std::string path = dir + "/" + kSettingsFileName;
      const std::string run = [&] {
        const auto body = [&] { return RunAndEnd(dir, {1, 2, 3, 4}, exitTab); };
        return c.needsPermissions ? AsUser(body) : body();
      }();
      const std::string how = std::string(c.what) + (exitTab ? ", Exit tab" : ", close box");
      EXPECT_EQ(run, "Unable to write to " + path + ".\n") << how;
      if (c.hasUserFile) {
        EXPECT_EQ(ReadFile(path), kUserFile) << how;
        EXPECT_EQ(ReadPlacement(path), (Rect{33, 44, 640, 480})) << how;
      } else {
        EXPECT_EQ(ReadPlacement(path), (Rect{10, 10, 500, 500})) << how;
      }
      EXPECT_EQ(LeftoverTemps(fs::exists(dir) ? dir : root.path()), std::vector<std::string>()) << how;
    }
  }
}

// The same runs in a writable directory show no box and store the placement
// among the user's own sections.
TEST(SettingsFaults, AWritableDirectoryStoresWithoutABox) {
  for (const bool exitTab : {false, true}) {
    TempDir root;
    HandOver(root.path());
    const std::string path = root.Sub(kSettingsFileName);
    WriteFile(path, kUserFile);
    HandOver(path);
    EXPECT_EQ(AsUser([&] { return RunAndEnd(root.path(), {-5, 7, 800, 600}, exitTab); }), "");
    EXPECT_EQ(ReadFile(path),
              "; my settings\n[Colours]\nBack=money green\n\n[Position]\nLeft=-5\nTop=7\nWidth=800\nHeight=600\n\n"
              "[Recent]\nFile1=/home/me/line.txt\n");
  }
}

// Values far off any screen, or beyond the integers, are read as they stand;
// the window opens with them made usable, and that is what the next close
// stores.
TEST(SettingsFaults, FarOffPlacementsAreReadAsTheyStandAndStoredUsable) {
  struct Case {
    const char* values;
    Rect read, opened;
  };
  const Case cases[] = {
      {"Left=-2147483648\nTop=2147483647\nWidth=0\nHeight=-1\n", {INT_MIN, INT_MAX, 0, -1},
       {INT_MIN, INT_MAX, 560, 470}},
      {"Left=99999999999\nTop=-2147483649\nWidth=2147483648\nHeight=1e3\n", {10, 10, 500, 500},
       {10, 10, 500, 500}},
      {"Left=$FFFFFFFF\nTop=0x80000000\nWidth=-0x10\nHeight=$7fffffff\n", {-1, INT_MIN, -16, INT_MAX},
       {-1, INT_MIN, 560, INT_MAX}},
      {"Left=\nTop= 123456789 \nWidth=0x\nHeight=$\n", {10, 123456789, 500, 500}, {10, 123456789, 500, 500}},
  };
  for (const Case& c : cases) {
    TempDir root;
    const std::string path = root.Sub(kSettingsFileName);
    WriteFile(path, std::string("[Other]\nk=v\n[Position]\n") + c.values);
    EXPECT_EQ(ReadPlacement(path), c.read) << c.values;

    // No screen is known here: only the size rule applies.
    HeadlessPlatform platform;
    platform.currentDir = root.path();
    {
      TForm1 form(platform);
      form.UserShow();
      form.UserActivate();
      EXPECT_EQ(platform.bounds, c.opened) << c.values;
      form.UserClose();
      form.UserDestroy();
    }
    EXPECT_EQ(platform.Errors(), std::vector<std::string>()) << c.values;
    EXPECT_EQ(ReadPlacement(path), c.opened) << c.values;
    EXPECT_EQ(ReadFile(path).rfind("[Other]\nk=v\n[Position]\n", 0), 0u) << c.values;
  }
}

// A settings file of the largest size read: rewritten with only the
// placement lines changed, each line end as the user had it.
TEST(SettingsFaults, ALargeFileKeepsEveryOtherLineAndItsLineEnds) {
  TempDir root;
  const std::string path = root.Sub(kSettingsFileName);
  std::string before, after;
  const auto section = [](int s, std::string* out) {
    *out += "[Section" + std::to_string(s) + "]\r\n";
    for (int k = 0; k < 40; ++k) *out += "Key" + std::to_string(k) + "=" + std::string(40, static_cast<char>('a' + k % 26)) + "\r\n";
  };
  const std::size_t half = kMaxSettingsFileBytes / 2 - 4096;
  for (int s = 0; before.size() < half; ++s) section(s, &before);
  after = before;
  before += "[Position]\r\nLeft=1\r\nTop=2\r\nWidth=3\r\nHeight=4\r\n";
  after += "[Position]\r\nLeft=-300\r\nTop=20\r\nWidth=1024\r\nHeight=768\r\n";
  std::string tail;
  for (int s = 0; tail.size() < half; ++s) section(100000 + s, &tail);
  before += tail;
  after += tail;
  ASSERT_LE(after.size(), kMaxSettingsFileBytes);
  WriteFile(path, before);

  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(ReadPlacement(path), (Rect{1, 2, 3, 4}));
  const auto read = std::chrono::steady_clock::now();
  HeadlessPlatform platform;
  platform.currentDir = root.path();
  {
    TForm1 form(platform);
    form.UserShow();
    platform.bounds = {-300, 20, 1024, 768};
    form.UserDestroy();
  }
  const auto written = std::chrono::steady_clock::now();
  EXPECT_EQ(platform.Errors(), std::vector<std::string>());
  // Compare without copying megabytes into a failure message.
  const std::string stored = ReadFile(path);
  EXPECT_EQ(stored.size(), after.size());
  EXPECT_TRUE(stored == after) << "first difference at byte "
                               << std::mismatch(stored.begin(), stored.end(), after.begin(), after.end()).first -
                                      stored.begin();
  using ms = std::chrono::duration<double, std::milli>;
  std::cout << before.size() / 1e6 << " MB settings file: read " << ms(read - start).count() << " ms, start-up read and store "
            << ms(written - read).count() << " ms\n";
}

// A file beyond any settings file's size is not read: the defaults, one box
// at the close, and the file as it was.
TEST(SettingsFaults, AnOversizedFileIsRefusedAndLeftAlone) {
  TempDir root;
  const std::string path = root.Sub(kSettingsFileName);
  std::string content = "[Position]\nLeft=33\nTop=44\nWidth=640\nHeight=480\n[Big]\n";
  while (content.size() <= kMaxSettingsFileBytes) content += "key=" + std::string(60, 'x') + "\n";
  WriteFile(path, content);
  EXPECT_EQ(ReadPlacement(path), (Rect{10, 10, 500, 500}));
  for (const bool exitTab : {false, true}) {
    EXPECT_EQ(RunAndEnd(root.path(), {1, 2, 300, 400}, exitTab), "Unable to write to " + path + ".\n");
    EXPECT_TRUE(ReadFile(path) == content);
    EXPECT_EQ(LeftoverTemps(root.path()), std::vector<std::string>());
  }
}

// Binary content without zero bytes (a legacy code page, say): reading gives
// the defaults; storing appends the section and keeps every byte. Zero bytes
// or a UTF-16 mark mean an encoding that is not ours: the file stays as it is.
TEST(SettingsFaults, BinaryFilesKeepEveryByteOrAreLeftAlone) {
  std::mt19937 random(7);
  for (const std::size_t size : {std::size_t{1}, std::size_t{4096}, std::size_t{1} << 20}) {
    for (const bool zeros : {false, true}) {
      TempDir root;
      const std::string path = root.Sub(kSettingsFileName);
      std::string bytes(size, '\0');
      for (char& b : bytes) b = static_cast<char>(zeros ? random() & 0xFF : 1 + random() % 255);
      if (zeros) bytes[size / 2] = '\0';
      if (bytes.back() == '\n') bytes.back() = 'x';
      WriteFile(path, bytes);
      const std::string how = std::to_string(size) + (zeros ? " bytes with zeros" : " bytes");
      EXPECT_EQ(ReadPlacement(path), (Rect{10, 10, 500, 500})) << how;
      EXPECT_EQ(WritePlacement(path, {5, 6, 7, 8}), !zeros) << how;
      const std::string stored = ReadFile(path);
      if (zeros) {
        EXPECT_TRUE(stored == bytes) << how;
        EXPECT_EQ(ReadPlacement(path), (Rect{10, 10, 500, 500})) << how;
      } else {
        EXPECT_TRUE(stored == bytes + "\n[Position]\nLeft=5\nTop=6\nWidth=7\nHeight=8\n") << how;
        EXPECT_EQ(ReadPlacement(path), (Rect{5, 6, 7, 8})) << how;
      }
      EXPECT_EQ(LeftoverTemps(root.path()), std::vector<std::string>()) << how;
    }
  }
}

// Two programs closing at once: whatever the order of their writes, the
// file holds one of the two complete results at every moment, with the other
// sections, and no temporary file stays behind.
TEST(SettingsFaults, TwoProgramsClosingAtOnceLeaveOneCompleteResult) {
  TempDir root;
  const std::string path = root.Sub(kSettingsFileName);
  const std::string head = "[Other]\na=1\n[Position]\n", tail = "[Tail]\nz=2\n";
  const auto file = [&](const Rect& r) {
    return head + "Left=" + std::to_string(r.left) + "\nTop=" + std::to_string(r.top) + "\nWidth=" +
           std::to_string(r.width) + "\nHeight=" + std::to_string(r.height) + "\n" + tail;
  };
  const Rect a{100, 200, 640, 480}, b{-1900, 5, 1920, 1080}, start{1, 1, 1, 1};
  WriteFile(path, file(start));

  constexpr int kRounds = 150;
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  std::vector<pid_t> children;
  for (const Rect& mine : {a, b}) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
      close(go[1]);
      char c;
      if (read(go[0], &c, 1) != 0) _exit(2);  // both start when the pipe closes
      int boxes = 0;
      for (int i = 0; i < kRounds; ++i) {
        boxes += RunAndEnd(root.path(), mine, i % 2 == 1).empty() ? 0 : 1;
      }
      _exit(boxes == 0 ? 0 : 1);
    }
    children.push_back(pid);
  }
  close(go[0]);
  close(go[1]);

  // Meanwhile: every look at the file finds a complete one.
  const std::string original = file(start), resultA = file(a), resultB = file(b);
  int looks = 0, running = 2;
  while (running > 0) {
    const std::string now = ReadFile(path);
    ++looks;
    ASSERT_TRUE(now == original || now == resultA || now == resultB) << "torn file:\n" << now;
    for (pid_t& pid : children) {
      int status = 0;
      if (pid != 0 && waitpid(pid, &status, WNOHANG) == pid) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a program showed an error box";
        pid = 0;
        --running;
      }
    }
  }
  const std::string final = ReadFile(path);
  EXPECT_TRUE(final == resultA || final == resultB) << final;
  EXPECT_EQ(LeftoverTemps(root.path()), std::vector<std::string>());
  EXPECT_GT(looks, 10);
}

// Writers in one process (threads) must not share a temporary file either:
// they once did, and one truncated the other's, losing the other sections.
TEST(SettingsFaults, TwoWritersInOneProcessLeaveOneCompleteResult) {
  TempDir root;
  const std::string path = root.Sub(kSettingsFileName);
  const std::string head = "[Other]\na=1\n[Position]\n", tail = "[Tail]\nz=2\n";
  WriteFile(path, head + "Left=1\n" + tail);
  const std::string resultA = head + "Left=1111111\nTop=2\nWidth=3\nHeight=4\n" + tail;
  const std::string resultB = head + "Left=5\nTop=6\nWidth=7\nHeight=8\n" + tail;
  for (int round = 0; round < 300; ++round) {
    bool okA = false, okB = false;
    std::thread one([&] { okA = WritePlacement(path, {1111111, 2, 3, 4}); });
    std::thread two([&] { okB = WritePlacement(path, {5, 6, 7, 8}); });
    one.join();
    two.join();
    EXPECT_TRUE(okA && okB) << "round " << round;
    const std::string now = ReadFile(path);
    ASSERT_TRUE(now == resultA || now == resultB) << "round " << round << ":\n" << now;
  }
  EXPECT_EQ(LeftoverTemps(root.path()), std::vector<std::string>());
}

// Files as other editors save them: a UTF-8 byte-order mark and CRLF line
// ends are read through and kept; UTF-16 is not ours to read or rewrite.
TEST(SettingsFaults, ForeignEncodingsAndLineEndsAreReadThroughOrLeftAlone) {
  const std::string bom = "\xEF\xBB\xBF";
  struct Case {
    const char* what;
    std::string before;
    Rect read;
    bool writable;
    std::string after;  // for {5, 6, 7, 8}
  };
  const std::string utf16 = std::string("\xFF\xFE", 2) + std::string("[\0P\0]\0\r\0\n\0", 10);
  const Case cases[] = {
      {"mark and CRLF", bom + "[Position]\r\nLeft=33\r\nTop=44\r\n\r\n[Other]\r\nk=v\r\n", {33, 44, 500, 500}, true,
       bom + "[Position]\r\nLeft=5\r\nTop=6\r\nWidth=7\r\nHeight=8\r\n\r\n[Other]\r\nk=v\r\n"},
      {"mark, no section", bom + "[Other]\nk=v", {10, 10, 500, 500}, true,
       bom + "[Other]\nk=v\n[Position]\nLeft=5\nTop=6\nWidth=7\nHeight=8\n"},
      {"CRLF, no last line end", "[Other]\r\nk=v", {10, 10, 500, 500}, true,
       "[Other]\r\nk=v\r\n[Position]\r\nLeft=5\r\nTop=6\r\nWidth=7\r\nHeight=8\r\n"},
      {"mixed: each line keeps its own", "[Position]\nLeft=1\r\nTop=2\n", {1, 2, 500, 500}, true,
       "[Position]\nLeft=5\r\nTop=6\nWidth=7\nHeight=8\n"},
      {"UTF-16 with its mark", utf16, {10, 10, 500, 500}, false, utf16},
      {"UTF-16 big-endian", std::string("\xFE\xFF", 2) + "x", {10, 10, 500, 500}, false,
       std::string("\xFE\xFF", 2) + "x"},
  };
  for (const Case& c : cases) {
    TempDir root;
    const std::string path = root.Sub(kSettingsFileName);
    WriteFile(path, c.before);
    EXPECT_EQ(ReadPlacement(path), c.read) << c.what;
    EXPECT_EQ(WritePlacement(path, {5, 6, 7, 8}), c.writable) << c.what;
    EXPECT_EQ(ReadFile(path), c.after) << c.what;
    if (c.writable) {
      EXPECT_EQ(ReadPlacement(path), (Rect{5, 6, 7, 8})) << c.what;
    }
  }
}

// The replaced file keeps its mode and owner; a symbolic link is written
// through, its target replaced beside itself; a read-only file stays as it
// is even for root.
TEST(SettingsFaults, ModeOwnerLinksAndReadOnlyFilesAreKept) {
  for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0664}}) {
    TempDir root;
    const std::string path = root.Sub(kSettingsFileName);
    WriteFile(path, "[Position]\nLeft=1\n");
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
    if (kRoot) {
      ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0);
    }
    ASSERT_TRUE(WritePlacement(path, {5, 6, 7, 8}));
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, mode);
    if (kRoot) {
      EXPECT_EQ(info.st_uid, kNobody);
      EXPECT_EQ(info.st_gid, kNobody);
    }
    EXPECT_EQ(ReadPlacement(path), (Rect{5, 6, 7, 8}));
  }
  {
    TempDir root;
    fs::create_directory(root.Sub("real"));
    fs::create_directory(root.Sub("work"));
    const std::string target = root.Sub("real/settings.ini");
    const std::string link = root.Sub("work/") + kSettingsFileName;
    WriteFile(target, "[Other]\nk=v\n");
    ASSERT_EQ(symlink("../real/settings.ini", link.c_str()), 0);
    ASSERT_TRUE(WritePlacement(link, {5, 6, 7, 8}));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFile(target), "[Other]\nk=v\n[Position]\nLeft=5\nTop=6\nWidth=7\nHeight=8\n");
    EXPECT_EQ(ReadPlacement(link), (Rect{5, 6, 7, 8}));
    EXPECT_EQ(std::distance(fs::directory_iterator(root.Sub("real")), fs::directory_iterator()), 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(root.Sub("work")), fs::directory_iterator()), 1);
    // A link to nowhere creates its target; a loop of links is a failure.
    const std::string dangling = root.Sub("work/dangling.ini");
    ASSERT_EQ(symlink("../real/new.ini", dangling.c_str()), 0);
    ASSERT_TRUE(WritePlacement(dangling, {1, 2, 300, 400}));
    EXPECT_EQ(ReadPlacement(root.Sub("real/new.ini")), (Rect{1, 2, 300, 400}));
    ASSERT_EQ(symlink("loop.ini", root.Sub("work/loop.ini").c_str()), 0);
    EXPECT_FALSE(WritePlacement(root.Sub("work/loop.ini"), {1, 2, 300, 400}));
  }
  {
    TempDir root;
    const std::string path = root.Sub(kSettingsFileName);
    WriteFile(path, kUserFile);
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    EXPECT_EQ(RunAndEnd(root.path(), {1, 2, 300, 400}, false), "Unable to write to " + path + ".\n");
    EXPECT_EQ(ReadFile(path), kUserFile);
    EXPECT_EQ(LeftoverTemps(root.path()), std::vector<std::string>());
  }
}

// Runs `body` in a child process and gives its exit status, or 128 plus the
// signal that ended it.
int InChild(const std::function<int()>& body) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

// A temporary file left by a writer that was killed is removed by the next
// save; a live writer's, and other files, stay.
TEST(SettingsFaults, StaleTemporaryFilesAreRemovedAtTheNextSave) {
  TempDir root;
  const std::string path = root.Sub(kSettingsFileName);
  const pid_t dead = fork();
  if (dead == 0) _exit(0);
  waitpid(dead, nullptr, 0);
  const std::string stale = std::string(kSettingsFileName) + ".tmp" + std::to_string(dead) + "-3";
  const std::string live = std::string(kSettingsFileName) + ".tmp" + std::to_string(getppid()) + "-0";
  const std::string others[] = {std::string(kSettingsFileName) + ".tmpnotes", std::string(kSettingsFileName) + ".bak"};
  for (const std::string& name : {stale, live, others[0], others[1]}) WriteFile(root.Sub(name), "half a file");
  ASSERT_TRUE(WritePlacement(path, {5, 6, 7, 8}));
  EXPECT_FALSE(fs::exists(root.Sub(stale)));
  EXPECT_TRUE(fs::exists(root.Sub(live)));
  for (const std::string& name : others) EXPECT_TRUE(fs::exists(root.Sub(name))) << name;
}

// Beyond the file size limit the write fails as a write error: one box, the
// file as it was, no temporary file, and the program goes on.
TEST(SettingsFaults, AFileSizeLimitIsAWriteErrorNotTheEnd) {
  TempDir root;
  const std::string path = root.Sub(kSettingsFileName);
  std::string content = kUserFile;
  while (content.size() < 8192) content += "; padding padding padding\n";
  WriteFile(path, content);
  const int status = InChild([&] {
    IgnoreFileSizeSignal();
    const rlimit limit{4096, 4096};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
    const std::string boxes = RunAndEnd(root.path(), {1, 2, 300, 400}, false);
    return boxes == "Unable to write to " + path + ".\n" ? 0 : 11;
  });
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(ReadFile(path) == content);
  EXPECT_EQ(LeftoverTemps(root.path()), std::vector<std::string>());
}

// A working directory deleted while the program runs: nothing is written
// anywhere else, and the box names the directory that was deleted.
TEST(SettingsFaults, ADeletedWorkingDirectoryWritesNowhereElse) {
  TempDir root;
  const std::string dir = root.Sub("gone");
  fs::create_directory(dir);
  const std::string outside = std::string("/") + kSettingsFileName;
  const bool outsideBefore = fs::exists(outside);
  const std::string parentFile = root.Sub(kSettingsFileName);
  const int status = InChild([&] {
    if (chdir(dir.c_str()) != 0) return 10;
    HeadlessPlatform platform;  // the process's own working directory
    TForm1 form(platform);
    form.UserShow();
    form.UserActivate();
    if (rmdir(dir.c_str()) != 0) return 11;
    form.UserClose();
    form.UserDestroy();
    return platform.Errors() == std::vector<std::string>{"Unable to write to " + dir + "/" + kSettingsFileName + "."}
               ? 0
               : 12;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(fs::exists(outside), outsideBefore);
  EXPECT_FALSE(fs::exists(parentFile));
  EXPECT_TRUE(fs::is_empty(root.path()));
}

}  // namespace
}  // namespace dresk
