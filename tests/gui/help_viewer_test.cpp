// The help viewer's library, loaded the way the program loads it.
#include <QGuiApplication>
#include <QScreen>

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
  EXPECT_EQ(platform.Help()->windowTitle(), QStringLiteral("Dresk Transmission Line Calculator Help"));
}

TEST_F(WindowTest, TheHelpOpensBesideTheCalculatorWhereverItStands) {
  Start();
  auto* strip = Widget<TabStripWidget>("TabSet2");
  const auto pressHelp = [&] {
    QTest::mousePress(strip, Qt::LeftButton, Qt::NoModifier, strip->TabRect(0).center());
    QTest::mouseRelease(strip, Qt::LeftButton, Qt::NoModifier, strip->TabRect(0).center());
    QApplication::processEvents();
  };
  pressHelp();
  HelpViewer* help = platform.Help();
  ASSERT_NE(help, nullptr);
  // Small enough for either side of the calculator on the screen.
  help->resize(100, 150);
  const QRect screen = window->screen()->availableGeometry();
  ASSERT_GE(screen.width(), 500 + 2 * (100 + 8));

  window->SetOuterBounds(QRect(screen.left() + 10, screen.top() + 20, 500, 400));
  pressHelp();
  QRect main = window->OuterBounds();
  EXPECT_EQ(help->frameGeometry().topLeft(), QPoint(main.right() + 1 + 8, main.top()));

  // No room on the right: on the left, and again level with the calculator.
  window->SetOuterBounds(QRect(screen.right() + 1 - 510, screen.top() + 40, 500, 400));
  pressHelp();
  main = window->OuterBounds();
  EXPECT_EQ(help->frameGeometry().topLeft(), QPoint(main.left() - 8 - help->frameGeometry().width(), main.top()));
}

}  // namespace
}  // namespace dresk
