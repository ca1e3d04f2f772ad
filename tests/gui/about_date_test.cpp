// The About box dates the running program, wherever it was started from.
#include <QCoreApplication>

#include "gui_fixture.h"
#include "shell/logic/file_date.h"

namespace dresk {
namespace {

TEST_F(WindowTest, TheAboutDateIsTheRunningProgramsFileDate) {
  // The working directory holds no program file; the date comes all the same.
  Start();
  const std::int32_t age = PackedFileAge(QCoreApplication::applicationFilePath().toStdString());
  ASSERT_NE(age, -1);
  EXPECT_EQ(form->state.ExeFileAge, age);
  form->window.SetItemIndex(Id("TabSet2"), 1);
  ASSERT_FALSE(platform.boxes.empty());
  const std::string& about = platform.boxes.back().text;
  EXPECT_NE(about.find("Date ..  " + platform.ShortDate(age)), std::string::npos) << about;
  EXPECT_FALSE(platform.ShortDate(age).empty());
}

}  // namespace
}  // namespace dresk
