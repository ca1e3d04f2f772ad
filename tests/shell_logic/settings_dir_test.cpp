// The settings file in a folder of its own (a menu start): read and written
// there, the folder made on the first write, the working directory untouched.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/form.h"
#include "tools/replay/headless_platform.h"
#include "shell/logic/settings_file.h"
#include "tests/support/files.h"

namespace dresk {
namespace {

namespace fs = std::filesystem;

using support::ReadFile;

class SettingsDirTest : public ::testing::Test {
 protected:
  SettingsDirTest() {
    fs::create_directory(root_ / "wd");
    platform.currentDir = (root_ / "wd").string();
  }

  // Shows the window, moves it to `bounds` and closes it.
  void Run(const std::string& settingsDir, const Rect& bounds) {
    TForm1 form(platform);
    form.SetSettingsDir(settingsDir);
    form.UserShow();
    form.UserActivate();
    shownAt = platform.bounds;
    platform.bounds = bounds;
    form.UserClose();
    form.UserDestroy();
  }

  support::TempDir temp_{"dresk-settings-dir"};
  const fs::path root_ = temp_.path();
  HeadlessPlatform platform;
  Rect shownAt{};
};

TEST_F(SettingsDirTest, TheFolderIsMadeOnTheFirstWriteForItsOwnerAlone) {
  const fs::path dir = root_ / "config" / "dresk";
  Run(dir.string(), {20, 30, 600, 480});
  EXPECT_EQ(shownAt, (Rect{10, 10, 500, 500}));
  EXPECT_TRUE(platform.Errors().empty());
  EXPECT_EQ(ReadFile(dir / kSettingsFileName), "[Position]\nLeft=20\nTop=30\nWidth=600\nHeight=480\n");
  for (const fs::path& made : {root_ / "config", dir}) {
    struct stat st {};
    ASSERT_EQ(stat(made.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << made;
  }
  EXPECT_TRUE(fs::is_empty(root_ / "wd")) << "nothing in the working directory";

  // The next run starts where this one ended; a file in the working
  // directory plays no part.
  std::ofstream(root_ / "wd" / kSettingsFileName) << "[Position]\nLeft=99\nTop=99\nWidth=300\nHeight=300\n";
  Run(dir.string(), {40, 50, 610, 490});
  EXPECT_EQ(shownAt, (Rect{20, 30, 600, 480}));
  EXPECT_EQ(ReadFile(dir / kSettingsFileName), "[Position]\nLeft=40\nTop=50\nWidth=610\nHeight=490\n");
  EXPECT_EQ(ReadFile(root_ / "wd" / kSettingsFileName), "[Position]\nLeft=99\nTop=99\nWidth=300\nHeight=300\n");
}

TEST_F(SettingsDirTest, AnExistingFolderKeepsItsPermissions) {
  const fs::path dir = root_ / "shared";
  fs::create_directory(dir);
  fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  Run(dir.string(), {1, 2, 300, 400});
  EXPECT_EQ(fs::status(dir).permissions() & fs::perms::all,
            fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  EXPECT_EQ(ReadFile(dir / kSettingsFileName), "[Position]\nLeft=1\nTop=2\nWidth=300\nHeight=400\n");
}

TEST_F(SettingsDirTest, AFolderThatCannotBeMadeIsReportedOnce) {
  std::ofstream(root_ / "plain") << "a file, not a folder";
  const fs::path dir = root_ / "plain" / "dresk";
  Run(dir.string(), {1, 2, 300, 400});
  EXPECT_EQ(platform.Errors(), std::vector<std::string>{"Unable to write to " + (dir / kSettingsFileName).string() + "."});
  EXPECT_TRUE(fs::is_empty(root_ / "wd"));
}

TEST_F(SettingsDirTest, WithoutAFolderTheWorkingDirectoryOfTheMomentIsUsed) {
  TForm1 form(platform);
  form.UserShow();
  form.UserActivate();
  // The working directory changes while the program runs.
  fs::create_directory(root_ / "later");
  platform.currentDir = (root_ / "later").string();
  form.UserClose();
  EXPECT_TRUE(fs::exists(root_ / "later" / kSettingsFileName));
  EXPECT_TRUE(fs::is_empty(root_ / "wd"));
}

}  // namespace
}  // namespace dresk
