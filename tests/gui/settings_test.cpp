// The placement kept in QuorvelS.ini in the working directory, read and
// written through the real window.
#include <QFile>
#include <QGuiApplication>
#include <QScreen>

#include <QTimer>
#include <csignal>

#include "gui_fixture.h"
#include "shell/logic/process_signals.h"
#include "shell/qt/ending_signals.h"

namespace dresk {
namespace {

class SettingsTest : public WindowTest {
 protected:
  void Write(const QByteArray& content) {
    QFile f(Path("QuorvelS.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
  }
  QByteArray Read() {
    QFile f(Path("QuorvelS.ini"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  void CloseWindow() {
    window->close();
    EXPECT_FALSE(window->isVisible());
  }
};

TEST_F(SettingsTest, WithoutAFileTheDefaultsApplyAndClosingCreatesIt) {
  Start();
  EXPECT_EQ(window->OuterBounds(), QRect(10, 10, 500, 500));
  CloseWindow();
  EXPECT_EQ(Read(), QByteArray("[Position]\nLeft=10\nTop=10\nWidth=500\nHeight=500\n"));
  EXPECT_TRUE(platform.Errors().empty());
}

TEST_F(SettingsTest, HexadecimalValuesAndUnreadableOnesGiveTheirDefaults) {
  Write("[Position]\nLeft=0x20\nTop=$10\nWidth=abc\nHeight=0X12C\n");
  Start();
  EXPECT_EQ(window->OuterBounds(), QRect(32, 16, 500, 300));
}

TEST_F(SettingsTest, WritingKeepsOtherSectionsKeysAndComments) {
  Write("; kept\n[Other]\nkey=1\n\n[Position]\nLeft=20\nColour=blue\nTop=30\nWidth=520\nHeight=400\n");
  Start();
  EXPECT_EQ(window->OuterBounds(), QRect(20, 30, 520, 400));
  window->SetOuterBounds(QRect(40, 50, 530, 410));
  CloseWindow();
  EXPECT_EQ(Read(), QByteArray("; kept\n[Other]\nkey=1\n\n[Position]\nLeft=40\nColour=blue\nTop=50\n"
                               "Width=530\nHeight=410\n"));
}

TEST_F(SettingsTest, AWindowReachingOffTheScreenIsMovedBackWhenFirstShown) {
  Write("[Position]\nLeft=5000\nTop=-40\nWidth=500\nHeight=400\n");
  Start();
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_EQ(window->OuterBounds(), QRect(available.right() + 1 - 500, 0, 500, 400));
}

TEST_F(SettingsTest, AnUnwritableFileIsReportedOnceAndTheWindowClosesAnyway) {
  // A directory in the file's place cannot be replaced, whoever runs this.
  ASSERT_TRUE(QDir(Path("")).mkdir("QuorvelS.ini"));
  Start();
  CloseWindow();
  const std::string expected = "Unable to write to " + QDir::currentPath().toStdString() + "/QuorvelS.ini.";
  EXPECT_EQ(platform.Errors(), std::vector<std::string>{expected});
  window.reset();  // destruction writes again; no second report
  EXPECT_EQ(platform.Errors().size(), 1u);
}

TEST_F(SettingsTest, TheColourButtonRestoresTheDesignSizeInPlace) {
  Write("[Position]\nLeft=30\nTop=40\nWidth=700\nHeight=520\n");
  Start();
  QTest::mouseClick(Widget("ColorButton4"), Qt::LeftButton);
  EXPECT_EQ(window->OuterBounds(), QRect(30, 40, 560, 470));
}

// Sizes no window can be used with open a window inside the screen, at least
// as large as can be used, and the corrected placement is what is stored.
TEST_F(SettingsTest, HostileSizesOpenAUsableWindowAndAreStoredCorrected) {
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  const char* const files[] = {
      "Width=99999\nHeight=99999\n",           "Width=0\nHeight=0\n",
      "Width=-40\nHeight=-40\n",               "Width=3\nHeight=26\n",
      "Width=2147483647\nHeight=2147483647\n", "Left=2147483647\nTop=-2147483648\nWidth=-2147483648\n",
  };
  for (const char* values : files) {
    Write(QByteArray("[Position]\n") + values);
    Start();
    const QRect outer = window->OuterBounds();
    EXPECT_TRUE(available.contains(outer)) << values;
    EXPECT_GE(outer.width(), 200) << values;
    EXPECT_GE(outer.height(), 150) << values;
    CloseWindow();
    window.reset();
    form.reset();
    const QByteArray stored = Read();
    EXPECT_TRUE(stored.contains(QStringLiteral("Width=%1\nHeight=%2\n").arg(outer.width()).arg(outer.height()).toUtf8()))
        << values << "\n" << stored.toStdString();
  }
  EXPECT_TRUE(platform.Errors().empty());
}

// SIGTERM (a session ending) closes the window as its close box does, a box
// still open first: the placement is stored.
TEST_F(SettingsTest, AnEndingSignalClosesTheWindowAsItsCloseBoxDoes) {
  Start();
  CloseOnEndingSignals(window.get());
  window->SetOuterBounds(QRect(40, 50, 530, 410));
  platform.realErrorBoxes = true;
  bool boxSeen = false;
  QTimer::singleShot(0, [this] { platform.ShowError("A box open at the time."); });
  QTimer::singleShot(300, [&boxSeen] {
    boxSeen = QApplication::activeModalWidget() != nullptr;
    raise(SIGTERM);
  });
  ASSERT_TRUE(QTest::qWaitFor([this] { return !window->isVisible(); }, 5000));
  EXPECT_TRUE(boxSeen);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(Read(), QByteArray("[Position]\nLeft=40\nTop=50\nWidth=530\nHeight=410\n"));
}

// Ending with a settings file that cannot be written: the failure goes to
// standard error (and the system log), and no box waits for a user who is
// gone; the process ends.
TEST_F(SettingsTest, AnEndingSignalWithAnUnwritableFileEndsWithoutABox) {
  ASSERT_TRUE(QDir(Path("")).mkdir("QuorvelS.ini"));
  Start();
  CloseOnEndingSignals(window.get());
  platform.realErrorBoxes = true;
  // A box left open would hold the window's closing; it is counted and shut.
  int boxesLeftOpen = 0;
  QTimer guard;
  QObject::connect(&guard, &QTimer::timeout, [&boxesLeftOpen] {
    if (QWidget* box = QApplication::activeModalWidget()) {
      ++boxesLeftOpen;
      box->close();
    }
  });
  guard.start(500);
  testing::internal::CaptureStderr();
  QTimer::singleShot(0, [] { raise(SIGTERM); });
  const bool closed = QTest::qWaitFor([this] { return !window->isVisible(); }, 5000);
  const std::string err = testing::internal::GetCapturedStderr();
  SetEndingBySignal(false);
  EXPECT_TRUE(closed);
  EXPECT_EQ(boxesLeftOpen, 0);
  const std::string message = "Unable to write to " + QDir::currentPath().toStdString() + "/QuorvelS.ini.";
  EXPECT_NE(err.find(std::string(kExecutableName) + ": " + message), std::string::npos) << err;
  EXPECT_EQ(platform.Errors(), std::vector<std::string>{message});
}

}  // namespace
}  // namespace dresk
