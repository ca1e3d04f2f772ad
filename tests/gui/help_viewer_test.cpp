// The help viewer's library, loaded the way the program loads it.
#include <QGuiApplication>

#include "gui_fixture.h"
#include "shell/qt/help_viewer.h"
#include "shell/qt/help_window.h"
#include "shell/qt/tab_strip.h"

namespace dresk {
namespace {

TEST(HelpViewerTest, TheLibraryGivesAWorkingViewer) {
  QString why;
  std::unique_ptr<HelpViewer> viewer = LoadHelpViewer(&why);
  ASSERT_NE(viewer, nullptr) << why.toStdString();
  viewer->ShowContents(QStringLiteral("/nonexistent/Tolvani.qch"));
  auto* window = dynamic_cast<HelpWindow*>(viewer.get());
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->Message().contains(QStringLiteral("was not found")));
  EXPECT_EQ(window->windowTitle(), QGuiApplication::applicationDisplayName() + QStringLiteral(" Help"));
}

TEST_F(WindowTest, TheHelpTabLoadsAndOpensTheViewer) {
  Start();
  EXPECT_EQ(platform.Help(), nullptr);
  auto* strip = Widget<TabStripWidget>("TabSet2");
  QTest::mousePress(strip, Qt::LeftButton, Qt::NoModifier, strip->TabRect(0).center());
  QTest::mouseRelease(strip, Qt::LeftButton, Qt::NoModifier, strip->TabRect(0).center());
  ASSERT_NE(platform.Help(), nullptr);
  EXPECT_TRUE(platform.Help()->isVisible());
  EXPECT_TRUE(platform.boxes.empty());
}

}  // namespace
}  // namespace dresk
