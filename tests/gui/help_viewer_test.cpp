// The help viewer's library, loaded the way the program loads it.
#include <QGuiApplication>
#include <QHelpEvent>
#include <QScreen>
#include <QSplitter>
#include <QToolTip>
#include <QTreeView>

#include "gui_fixture.h"
#include "shell/qt/help_viewer.h"
#include "shell/logic/help_placement.h"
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

// Too wide for either side: narrower beside the calculator, never over it;
// a later Help at a place with room gives it its width back.
TEST_F(WindowTest, TheHelpIsNarrowedRatherThanLaidOverTheCalculator) {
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
  const QRect screen = window->screen()->availableGeometry();
  help->resize(screen.width() / 2 + 100, 300);
  const int wanted = help->width();
  // Room for the narrowest help on the left, for the wanted width on
  // neither side.
  const int left = kHelpMinWidth + 8 + 20;
  ASSERT_GT(wanted, left - 8);
  ASSERT_LT(screen.width() - (left + 300 + 8), wanted);
  window->SetOuterBounds(QRect(screen.left() + left, screen.top() + 30, 300, 400));
  pressHelp();
  const QRect main = window->OuterBounds(), placed = help->frameGeometry();
  EXPECT_FALSE(placed.intersects(main)) << placed.x() << " " << placed.width() << " / " << main.x();
  EXPECT_LT(help->width(), wanted);
  EXPECT_GE(placed.width(), kHelpMinWidth);
  EXPECT_TRUE(screen.contains(placed));

  window->SetOuterBounds(QRect(screen.left(), screen.top() + 30, 200, 400));
  pressHelp();
  EXPECT_EQ(help->width(), wanted);
}

// A contents entry too long for the contents' width shows its whole title
// as its tooltip; one shown whole has none.
TEST(HelpWindowTest, ContentsEntriesCutShowTheirTitleAsTooltip) {
  HelpWindow help;
  help.resize(720, 520);
  help.show();
  help.ShowContents(QStringLiteral(DRESK_TEST_HELP_FILE));
  ASSERT_TRUE(QTest::qWaitFor([&] { return help.TopicCount() > 0; }, 10000));
  QTreeView* tree = help.Contents();
  const QModelIndex first = tree->model()->index(0, 0);
  const QString title = first.data().toString();
  ASSERT_FALSE(title.isEmpty());
  const auto tipAt = [&](const QModelIndex& index) {
    QToolTip::hideText();
    const QPoint at = tree->visualRect(index).topLeft() + QPoint(4, 4);
    QHelpEvent event(QEvent::ToolTip, at, tree->viewport()->mapToGlobal(at));
    QApplication::sendEvent(tree->viewport(), &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  tree->setMinimumWidth(0);
  qobject_cast<QSplitter*>(tree->parentWidget())->setSizes({600, 120});
  QApplication::processEvents();
  EXPECT_EQ(tipAt(first), QString()) << "shown whole";
  qobject_cast<QSplitter*>(tree->parentWidget())->setSizes({30, 690});
  QApplication::processEvents();
  EXPECT_EQ(tipAt(first), title) << "cut " << tree->visualRect(first).x() << " " << tree->visualRect(first).width()
                                  << " in " << tree->viewport()->width();
  QToolTip::hideText();
}

}  // namespace
}  // namespace dresk
