// The spin button's halves, repeat timing and keys. The repeat timer's
// expiry is driven by hand, standing in for the clock.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <string>

#include "shell/qt/spin_button.h"

namespace dresk {
namespace {

class SpinTest : public ::testing::Test {
 protected:
  SpinTest() {
    spin.resize(20, 28);
    // Each step is recorded as U for the upper half or D for the lower, so the string shows both
    // the count and the order of the steps raised.
    spin.onStep = [this](bool up) { steps += up ? "U" : "D"; };
  }
  // Points inside the upper and lower halves of the 28-pixel-high button sized above.
  const QPoint upper{10, 5};
  const QPoint lower{10, 22};
  SpinButton spin;
  std::string steps;
};

TEST_F(SpinTest, HeldHalfRepeatsAfter400ThenEvery100Milliseconds) {
  QTest::mousePress(&spin, Qt::LeftButton, Qt::NoModifier, upper);
  EXPECT_EQ(steps, "");  // nothing until the release or the first repeat
  ASSERT_TRUE(spin.RepeatTimer().isActive());
  EXPECT_EQ(spin.RepeatTimer().interval(), SpinButton::kFirstRepeatMs);
  EXPECT_EQ(SpinButton::kFirstRepeatMs, 400);

  // RepeatTick plays the timer's expiry by hand: the first tick raises one step and shortens the
  // interval from 400 to 100 milliseconds.
  spin.RepeatTick();
  EXPECT_EQ(steps, "U");
  EXPECT_EQ(spin.RepeatTimer().interval(), 100);
  spin.RepeatTick();
  spin.RepeatTick();
  EXPECT_EQ(steps, "UUU");

  QTest::mouseRelease(&spin, Qt::LeftButton, Qt::NoModifier, upper);
  EXPECT_EQ(steps, "UUUU");  // the release of the click raises it once more
  EXPECT_FALSE(spin.RepeatTimer().isActive());
}

TEST_F(SpinTest, AClickRaisesTheEventOfItsHalfOnRelease) {
  QTest::mouseClick(&spin, Qt::LeftButton, Qt::NoModifier, lower);
  QTest::mouseClick(&spin, Qt::LeftButton, Qt::NoModifier, upper);
  EXPECT_EQ(steps, "DU");
  EXPECT_FALSE(spin.RepeatTimer().isActive());
}

TEST_F(SpinTest, LeavingTheHalfStopsTheRepeatAndTheRelease) {
  QTest::mousePress(&spin, Qt::LeftButton, Qt::NoModifier, lower);
  // Moving onto the other half while held cancels the press, so neither the tick nor the release
  // over the upper half raises any step.
  QTest::mouseMove(&spin, upper);
  spin.RepeatTick();
  QTest::mouseRelease(&spin, Qt::LeftButton, Qt::NoModifier, upper);
  EXPECT_EQ(steps, "");
}

TEST_F(SpinTest, OnTheRealClockTheFirstRepeatComesNoSoonerThan400Milliseconds) {
  QElapsedTimer clock;
  clock.start();
  QTest::mousePress(&spin, Qt::LeftButton, Qt::NoModifier, upper);
  // Here the real timer runs, with up to 3000 milliseconds allowed for each repeat.
  ASSERT_TRUE(QTest::qWaitFor([this] { return !steps.empty(); }, 3000));
  EXPECT_GE(clock.elapsed(), 400);
  ASSERT_TRUE(QTest::qWaitFor([this] { return steps.size() == 2; }, 3000));
  // The second step comes after the first repeat plus one shorter interval: 400 + 100 = 500
  // milliseconds at the soonest.
  EXPECT_GE(clock.elapsed(), 500);
  // Releases outside the button to end the held press.
  QTest::mouseRelease(&spin, Qt::LeftButton, Qt::NoModifier, QPoint(-5, -5));
}

TEST_F(SpinTest, ArrowKeysAndSpaceWhenFocused) {
  QTest::keyClick(&spin, Qt::Key_Up);
  QTest::keyClick(&spin, Qt::Key_Down);
  QTest::keyClick(&spin, Qt::Key_Space);  // repeats the half last used
  QTest::keyClick(&spin, Qt::Key_Up);
  QTest::keyClick(&spin, Qt::Key_Space);
  // Up, Down, Space after Down, Up, Space after Up: U D D U U.
  EXPECT_EQ(steps, "UDDUU");
}

// Needs a real shown and active window, since focus only moves between widgets of an active
// window.
TEST(SpinFocusTest, ClickingDoesNotTakeTheFocus) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* edit = new QLineEdit(&window);
  auto* spin = new SpinButton(&window);
  spin->setFixedSize(20, 28);
  layout->addWidget(edit);
  layout->addWidget(spin);
  int steps = 0;
  spin->onStep = [&](bool) { ++steps; };
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  edit->setFocus();
  ASSERT_TRUE(edit->hasFocus());
  QTest::mouseClick(spin, Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
  EXPECT_EQ(steps, 1);
  EXPECT_TRUE(edit->hasFocus());
  // The Tab key reaches it, though.
  EXPECT_TRUE(spin->focusPolicy() & Qt::TabFocus);
}

}  // namespace
}  // namespace dresk
