// Error boxes raised by repeated input: a held spin button and a long paste
// each give one box, however long they go on. The boxes here are real modal
// boxes with their own event loops, as in the program.
#include <QClipboard>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <iostream>
#include <set>

#include "gui_fixture.h"
#include "shell/qt/num_edit.h"
#include "shell/qt/spin_button.h"

namespace dresk {
namespace {

// Closes each modal box once it has been open for `openMs`, and counts the
// boxes it saw.
class BoxCloser {
 public:
  explicit BoxCloser(int openMs) : openMs_(openMs) {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
    timer_.start();
  }
  int Seen() const { return static_cast<int>(seen_.size()); }

 private:
  void Look() {
    QWidget* box = QApplication::activeModalWidget();
    if (box == nullptr) return;
    if (seen_.insert(box).second) opened_.start();
    if (opened_.elapsed() >= openMs_) box->close();
  }
  int openMs_;
  QTimer timer_;
  std::set<QWidget*> seen_;
  QElapsedTimer opened_;
};

class ErrorBoxTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    platform.realErrorBoxes = true;
    Start();
  }
};

TEST_F(ErrorBoxTest, AHeldSpinIntoAnErrorGivesOneBoxAndEndsTheRepeat) {
  auto* inner = Widget<NumericField>("InnerValue");
  inner->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(inner, "0.03");
  ASSERT_EQ(form->state.InnerDiameter, 0.03L);
  auto* spin = Widget<SpinButton>("SpinButton1");
  const QPoint lowerHalf(spin->width() / 2, spin->height() * 3 / 4);

  // The box stays open for a second: ten repeat periods in which the timer
  // runs out inside the box's own loop.
  BoxCloser closer(1000);
  QTest::mousePress(spin, Qt::LeftButton, Qt::NoModifier, lowerHalf);
  ASSERT_TRUE(QTest::qWaitFor([&] { return closer.Seen() >= 1 && !QApplication::activeModalWidget(); }, 10000));
  QTest::qWait(500);  // the button is still held
  QTest::mouseRelease(spin, Qt::LeftButton, Qt::NoModifier, lowerHalf);
  QTest::qWait(300);

  EXPECT_EQ(closer.Seen(), 1);
  EXPECT_EQ(platform.Errors(), std::vector<std::string>{"Invalid floating point operation."});
  EXPECT_FALSE(spin->RepeatTimer().isActive());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ErrorBoxTest, ALongPasteIsOneActionWithAtMostOneBox) {
  auto* inner = Widget<NumericField>("InnerValue");
  inner->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([inner] { return inner->hasFocus(); }));
  inner->selectAll();
  // Past some 4,930 digits the text no longer reads as a number; every digit
  // after that fails.
  QApplication::clipboard()->setText(QString(5200, QLatin1Char('9')));
  BoxCloser closer(50);
  QElapsedTimer clock;
  clock.start();
  QTest::keySequence(inner, QKeySequence::Paste);
  const qint64 pasteMs = clock.elapsed();
  QTest::qWait(200);
  EXPECT_EQ(closer.Seen(), 1);
  ASSERT_EQ(platform.Errors().size(), 1u);
  EXPECT_NE(platform.Errors()[0].find("is not a valid floating point value."), std::string::npos);
  EXPECT_EQ(inner->text().toStdString(), ModelText("InnerValue"));
  std::cout << "5,200-digit paste: " << pasteMs << " ms\n";
}

// However long the paste, the field takes no more than a number could need,
// and the rest is refused with the paste's one beep.
TEST_F(ErrorBoxTest, AHugePasteStopsAtTheLongestTextAField) {
  auto* zin = Widget<NumericField>("ZinValue");
  zin->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([zin] { return zin->hasFocus(); }));
  zin->selectAll();
  QApplication::clipboard()->setText(QString(100000, QLatin1Char('7')));
  BoxCloser closer(50);
  const int refused = zin->RefusedCount();
  QElapsedTimer clock;
  clock.start();
  QTest::keySequence(zin, QKeySequence::Paste);
  const qint64 pasteMs = clock.elapsed();
  QTest::qWait(100);
  EXPECT_EQ(zin->text().size(), static_cast<int>(NumericField::kMaxPastedText));
  EXPECT_EQ(zin->text().toStdString(), ModelText("ZinValue"));
  EXPECT_EQ(zin->RefusedCount(), refused + 1);
  EXPECT_LE(platform.Errors().size(), 1u);
  EXPECT_LE(closer.Seen(), 1);
  std::cout << "100,000-digit paste: " << pasteMs << " ms\n";
}

// Leaving a field whose text fails keeps the calculator's focus there: the
// window's follows, and the window getting the keyboard back after the box
// runs no field's enter handler (each would raise the error again).
TEST_F(ErrorBoxTest, AFailedLeaveGivesOneBoxAndTheFocusStaysInTheField) {
  auto* zin = Widget<NumericField>("ZinValue");
  auto* zout = Widget<NumericField>("ZoutValue");
  zin->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([zin] { return zin->hasFocus(); }));
  QTest::keyClicks(zin, "-40");
  ASSERT_EQ(zin->text().toStdString(), "-40");
  BoxCloser closer(100);
  QTest::mouseClick(zout, Qt::LeftButton, Qt::NoModifier, zout->rect().center());
  ASSERT_TRUE(QTest::qWaitFor([&] { return closer.Seen() >= 1 && !QApplication::activeModalWidget(); }, 5000));
  // The window gets the keyboard back, as a window manager gives it.
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  QTest::qWait(300);
  EXPECT_EQ(closer.Seen(), 1);
  EXPECT_EQ(platform.Errors(), std::vector<std::string>{"Invalid floating point operation."});
  EXPECT_EQ(form->window.Focused(), Id("ZinValue"));
  EXPECT_TRUE(zin->hasFocus());
  EXPECT_EQ(QApplication::focusWidget(), zin);

  // Typing on in the field (its value re-formatted by the leave) raises
  // nothing more.
  EXPECT_EQ(zin->text().toStdString(), "-40.00");
  zin->selectAll();
  QTest::keyClicks(zin, "60");
  QTest::qWait(100);
  EXPECT_EQ(zin->text().toStdString(), "60");
  EXPECT_EQ(platform.Errors().size(), 1u);
  EXPECT_EQ(closer.Seen(), 1);
  EXPECT_EQ(form->state.ZinPort, 60);
}

}  // namespace
}  // namespace dresk
