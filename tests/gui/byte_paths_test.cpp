// Folders whose names are bytes that are no UTF-8: the window reads and
// writes the very paths the system gives, not Qt's text of them.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QTest>
#include <string>

#include "gui_fixture.h"
#include "shell/logic/settings_file.h"
#include "tests/support/files.h"

namespace dresk {
namespace {

class BytePathsTest : public WindowTest {};

TEST_F(BytePathsTest, TheSettingsFileInAFolderNamedInOtherBytesIsFound) {
  support::TempDir temp("dresk-bytes");
  const std::string folder = temp.Sub("caf\xE9-\xFF");  // Latin-1, as an old disk names it
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  ASSERT_TRUE(support::WriteFile(folder + "/" + kSettingsFileName, "[Position]\nLeft=44\nTop=55\nWidth=520\nHeight=430\n"));
  ASSERT_EQ(chdir(folder.c_str()), 0);
  QtPlatform qt;
  EXPECT_EQ(qt.CurrentDir(), folder);
  Start();
  EXPECT_EQ(window->OuterBounds(), QRect(44, 55, 520, 430));
  window->SetOuterBounds(QRect(60, 70, 530, 440));
  window->close();
  EXPECT_TRUE(platform.Errors().empty());
  EXPECT_EQ(ReadPlacement(folder + "/" + kSettingsFileName).left, 60);
  window.reset();
  form.reset();
  ASSERT_EQ(chdir(temp.path().c_str()), 0);
}

}  // namespace
}  // namespace dresk
