// The settings file under faults, with real files in temporary directories:
// what cannot be written is reported once, as the one error box, and nothing
// of the user's other sections is lost.
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/form.h"
#include "shell/logic/headless_platform.h"
#include "shell/logic/settings_file.h"

namespace dresk {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
const bool kRoot = geteuid() == 0;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  ASSERT_TRUE(out.good()) << path;
}

// A directory of its own for each test; what a test made unwritable is made
// writable again before it goes.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "dresk-settings-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    path_ = pattern;
    chmod(path_.c_str(), 0755);  // reachable by the unprivileged user below
  }
  ~TempDir() {
    std::error_code ignored;
    for (const auto& e : fs::recursive_directory_iterator(path_, ignored)) {
      fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string Sub(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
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

// Values far off any screen, or beyond the integers, still give a placement,
// and the stored one comes back unchanged in the next run.
TEST(SettingsFaults, FarOffPlacementsAreReadAsTheyStand) {
  struct Case {
    const char* values;
    Rect want;
  };
  const Case cases[] = {
      {"Left=-2147483648\nTop=2147483647\nWidth=0\nHeight=-1\n", {INT_MIN, INT_MAX, 0, -1}},
      {"Left=99999999999\nTop=-2147483649\nWidth=2147483648\nHeight=1e3\n", {10, 10, 500, 500}},
      {"Left=$FFFFFFFF\nTop=0x80000000\nWidth=-0x10\nHeight=$7fffffff\n", {-1, INT_MIN, -16, INT_MAX}},
      {"Left=\nTop= 123456789 \nWidth=0x\nHeight=$\n", {10, 123456789, 500, 500}},
  };
  for (const Case& c : cases) {
    TempDir root;
    const std::string path = root.Sub(kSettingsFileName);
    WriteFile(path, std::string("[Other]\nk=v\n[Position]\n") + c.values);
    EXPECT_EQ(ReadPlacement(path), c.want) << c.values;

    HeadlessPlatform platform;
    platform.currentDir = root.path();
    {
      TForm1 form(platform);
      form.UserShow();
      form.UserActivate();
      EXPECT_EQ(platform.bounds, c.want) << c.values;
      form.UserClose();
      form.UserDestroy();
    }
    EXPECT_EQ(platform.Errors(), std::vector<std::string>()) << c.values;
    EXPECT_EQ(ReadPlacement(path), c.want) << c.values;
    EXPECT_EQ(ReadFile(path).rfind("[Other]\nk=v\n[Position]\n", 0), 0u) << c.values;
  }
}

// A 20 MB file of the user's: read and rewritten with only the placement
// lines changed.
TEST(SettingsFaults, AHugeFileKeepsEveryOtherLine) {
  TempDir root;
  const std::string path = root.Sub(kSettingsFileName);
  std::string before, after;
  const auto section = [](int s, std::string* out) {
    *out += "[Section" + std::to_string(s) + "]\r\n";
    for (int k = 0; k < 40; ++k) *out += "Key" + std::to_string(k) + "=" + std::string(40, static_cast<char>('a' + k % 26)) + "\r\n";
  };
  for (int s = 0; before.size() < 10'000'000; ++s) section(s, &before);
  after = before;
  before += "[Position]\r\nLeft=1\r\nTop=2\r\nWidth=3\r\nHeight=4\r\n";
  after += "[Position]\r\nLeft=-300\nTop=20\nWidth=1024\nHeight=768\n";  // the keys get plain line ends
  std::string tail;
  for (int s = 0; tail.size() < 10'000'000; ++s) section(100000 + s, &tail);
  before += tail;
  after += tail;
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
  // Line ends stay as the user had them; compare without copying 20 MB into a failure message.
  const std::string stored = ReadFile(path);
  EXPECT_EQ(stored.size(), after.size());
  EXPECT_TRUE(stored == after) << "first difference at byte "
                               << std::mismatch(stored.begin(), stored.end(), after.begin(), after.end()).first -
                                      stored.begin();
  using ms = std::chrono::duration<double, std::milli>;
  std::cout << before.size() / 1e6 << " MB settings file: read " << ms(read - start).count() << " ms, start-up read and store "
            << ms(written - read).count() << " ms\n";
}

// Binary content: no line structure, zero bytes, carriage returns. Reading
// gives the defaults; storing appends the section and keeps every byte.
TEST(SettingsFaults, ABinaryFileKeepsEveryByte) {
  std::mt19937 random(7);
  for (const std::size_t size : {std::size_t{1}, std::size_t{4096}, std::size_t{1} << 20}) {
    TempDir root;
    const std::string path = root.Sub(kSettingsFileName);
    std::string bytes(size, '\0');
    for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
    if (bytes.back() == '\n') bytes.back() = 'x';
    WriteFile(path, bytes);
    EXPECT_EQ(ReadPlacement(path), (Rect{10, 10, 500, 500})) << size;
    ASSERT_TRUE(WritePlacement(path, {5, 6, 7, 8})) << size;
    EXPECT_TRUE(ReadFile(path) == bytes + "\n[Position]\nLeft=5\nTop=6\nWidth=7\nHeight=8\n") << size;
    EXPECT_EQ(ReadPlacement(path), (Rect{5, 6, 7, 8})) << size;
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

}  // namespace
}  // namespace dresk
