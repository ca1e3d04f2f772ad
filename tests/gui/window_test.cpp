// What only the window does: start-up wiring, the tab strip, the cancel
// key, hints, hover colour, message boxes and the help viewer.
#include <QEnterEvent>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>

#include "gui_fixture.h"
#include "shell/qt/control_widgets.h"
#include "shell/qt/help_window.h"
#include "shell/qt/tab_strip.h"
#include "shell/qt/text_fit.h"

namespace dresk {
namespace {

class StartedWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    Start();
  }
  void PressTab(int index) {
    auto* strip = Widget<TabStripWidget>("TabSet2");
    QTest::mousePress(strip, Qt::LeftButton, Qt::NoModifier, strip->TabRect(index).center());
    QTest::mouseRelease(strip, Qt::LeftButton, Qt::NoModifier, strip->TabRect(index).center());
  }
};

TEST_F(StartedWindowTest, FirstActivationWritesTheVersionLabelAndTheStartValues) {
  // Start() only showed the window; the view raised the activation itself.
  EXPECT_EQ(ModelText("Label39"), "Dresk Ver 1.21");
  EXPECT_TRUE(Widget("Label39")->isVisible());
  EXPECT_EQ(Widget<QLineEdit>("InnerValue")->text(), QStringLiteral("19.0500"));
  EXPECT_TRUE(Widget("InnerValue")->hasFocus());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Dresk Transmission Line Calculator"));
}

TEST_F(StartedWindowTest, ATabActsWhilePressedAndNoneStaysSelected) {
  auto* strip = Widget<TabStripWidget>("TabSet2");
  EXPECT_EQ(strip->SelectedTab(), -1);
  std::vector<int> selectedDuringBox;
  platform.onBox = [&](const RecordingPlatform::Box&) { selectedDuringBox.push_back(strip->SelectedTab()); };

  PressTab(1);
  PressTab(1);  // a second press shows the box again
  ASSERT_EQ(platform.boxes.size(), 2u);
  EXPECT_EQ(platform.boxes[0].title, "Information");
  EXPECT_NE(platform.boxes[0].text.find("Build .. 2012.0.1.21"), std::string::npos);
  EXPECT_EQ(selectedDuringBox, (std::vector<int>{1, 1}));
  EXPECT_EQ(strip->SelectedTab(), -1);

  PressTab(2);  // answered No
  ASSERT_EQ(platform.boxes.size(), 3u);
  EXPECT_EQ(platform.boxes[2].text, "Do you wish to exit now ?");
  EXPECT_EQ(platform.terminations, 0);
  EXPECT_EQ(strip->SelectedTab(), -1);
}

TEST_F(StartedWindowTest, EscapeAndAltCLeaveTheDishPanelOnly) {
  QWidget* dish = Widget("Panel20");
  QWidget* vswr = Widget("Panel29");
  EXPECT_FALSE(dish->isVisible());
  QTest::keyClick(window.get(), Qt::Key_Escape);  // nothing to cancel
  EXPECT_TRUE(vswr->isVisible());
  EXPECT_FALSE(dish->isVisible());

  QTest::mouseClick(Widget("Panel44"), Qt::LeftButton);
  EXPECT_TRUE(dish->isVisible());
  EXPECT_FALSE(vswr->isVisible());
  QTest::keyClick(Widget("InnerValue"), Qt::Key_Escape);
  EXPECT_FALSE(dish->isVisible());
  EXPECT_TRUE(vswr->isVisible());

  QTest::mouseClick(Widget("Panel44"), Qt::LeftButton);
  QTest::keyClick(Widget("InnerValue"), Qt::Key_C, Qt::AltModifier);
  EXPECT_FALSE(dish->isVisible());
  EXPECT_TRUE(vswr->isVisible());
}

TEST_F(StartedWindowTest, TheFeedGainShowsOverTheCloseButton) {
  QTest::mouseClick(Widget("Panel44"), Qt::LeftButton);
  QWidget* readOut = Widget("Panel42");
  QWidget* close = Widget("BitBtn2");
  ASSERT_TRUE(readOut->isVisible());
  ASSERT_TRUE(readOut->geometry().contains(close->geometry()));
  // Over the whole button, the read-out is what is seen and clicked.
  for (const QPoint& at : {close->geometry().center(), close->geometry().topLeft(), close->geometry().bottomRight()}) {
    EXPECT_EQ(Widget("Panel20")->childAt(at), readOut);
  }
  EXPECT_EQ(ModelText("Panel42"), "9.6");
  QTest::mouseClick(Widget("Label48"), Qt::LeftButton);
  EXPECT_FALSE(Widget("Panel20")->isVisible());
  EXPECT_TRUE(Widget("Panel29")->isVisible());
}

TEST_F(StartedWindowTest, HintsPopUpOnlyWhereShown) {
  int withHint = 0;
  for (ControlId id = 0; id < form->window.Count(); ++id) {
    const ControlDesign& s = *form->window[id].design;
    QWidget* w = window->WidgetOf(id);
    if (w == nullptr) continue;
    EXPECT_EQ(w->toolTip().toStdString(), s.hintShown ? s.hint : std::string()) << s.name;
    withHint += s.hintShown ? 1 : 0;
  }
  EXPECT_GT(withHint, 0);
  EXPECT_EQ(Widget("InnerValue")->toolTip(), QStringLiteral("Outer diameter of inner "));
  EXPECT_TRUE(Widget("Label50")->toolTip().isEmpty());
  EXPECT_TRUE(Widget("ErSpinButton")->toolTip().isEmpty());
  EXPECT_EQ(Widget("ColorButton4")->toolTip(), QStringLiteral("Reset Screen size to default"));
}

TEST_F(StartedWindowTest, TheColourButtonTurnsLimeUnderTheMouse) {
  auto* button = Widget<ButtonWidget>("ColorButton4");
  EXPECT_EQ(button->FaceColour(), QColor(192, 220, 192));
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(button, &enter);
  EXPECT_EQ(button->FaceColour(), QColor(0, 255, 0));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(button, &leave);
  EXPECT_EQ(button->FaceColour(), QColor(192, 220, 192));
}

TEST_F(StartedWindowTest, FocusFollowsTheModelBothWays) {
  // A spin button moves the model's focus into its field; Qt follows.
  QTest::mouseClick(Widget("SpinButton2"), Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
  EXPECT_TRUE(Widget("OuterValue")->hasFocus());
  EXPECT_EQ(form->window.Focused(), Id("OuterValue"));
  // Tab moves the Qt focus, to the impedance's square and on to its field;
  // the model follows.
  QTest::keyClick(Widget("OuterValue"), Qt::Key_Tab);
  EXPECT_EQ(form->window.Focused(), Id("Panel4"));
  QTest::keyClick(Widget("Panel4"), Qt::Key_Tab);
  EXPECT_EQ(form->window.Focused(), Id("ImpedanceValue"));
  EXPECT_TRUE(Widget("ImpedanceValue")->hasFocus());
}

// The stops Tab walks from the focused widget, once round the window.
std::vector<QWidget*> TabWalk(QWidget* window, int steps) {
  std::vector<QWidget*> seen;
  for (int i = 0; i < steps; ++i) {
    QWidget* from = QApplication::focusWidget();
    QTest::keyClick(from != nullptr ? from : window, Qt::Key_Tab);
    seen.push_back(QApplication::focusWidget());
  }
  return seen;
}

TEST_F(StartedWindowTest, SwitchingTheLineTypeTakesTheKeyboardFromTheCoveredField) {
  auto* inner = Widget<QWidget>("InnerValue");
  inner->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([inner] { return inner->hasFocus(); }));
  QTest::keyClicks(inner, "7");
  ASSERT_EQ(ModelText("InnerValue"), "7");
  // The spin button takes no focus; the strip line's panel covers the field.
  QTest::mouseClick(Widget("SpinButton14"), Qt::LeftButton, Qt::NoModifier, QPoint(10, 25));
  ASSERT_EQ(form->state.LineType, LineType::StripLine);
  QTest::qWait(50);
  EXPECT_EQ(form->window.Focused(), kNoControl);
  EXPECT_FALSE(inner->hasFocus());
  // No handler ran: the field was not even re-formatted.
  EXPECT_EQ(ModelText("InnerValue"), "7");
  EXPECT_EQ(form->state.InnerDiameter, 7);
  // Typing now reaches no hidden field.
  QTest::keyClicks(window.get(), "5");
  EXPECT_EQ(ModelText("InnerValue"), "7");

  // The next Tab goes into the strip line's panel, and no Tab comes back
  // under it.
  const std::vector<QWidget*> walk = TabWalk(window.get(), 60);
  ASSERT_NE(walk.front(), nullptr);
  EXPECT_TRUE(Widget("Panel50")->isAncestorOf(walk.front())) << walk.front()->objectName().toStdString();
  for (QWidget* w : walk) {
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(Widget("Panel1")->isAncestorOf(w)) << w->objectName().toStdString();
    EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
  }
  EXPECT_EQ(form->window[form->window.Focused()].design->name, QApplication::focusWidget()->objectName().toStdString());
}

TEST_F(StartedWindowTest, TheDishKeepsTheFocusInSightAndGivesItBackOnClosing) {
  QWidget* open = Widget("Panel44");
  open->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([open] { return open->hasFocus(); }));
  QTest::keyClick(open, Qt::Key_Space);
  ASSERT_TRUE(Widget("Panel20")->isVisible());
  QTest::qWait(50);
  QWidget* focus = QApplication::focusWidget();
  EXPECT_TRUE(focus == nullptr || focus->isVisible());
  EXPECT_NE(focus, Widget("ColorButton4"));
  EXPECT_EQ(form->window.Focused(), kNoControl);

  // Tab walks the dish, never onto the Close button under the feed gain.
  const std::vector<QWidget*> walk = TabWalk(window.get(), 60);
  ASSERT_NE(walk.front(), nullptr);
  EXPECT_TRUE(Widget("Panel20")->isAncestorOf(walk.front())) << walk.front()->objectName().toStdString();
  for (QWidget* w : walk) {
    ASSERT_NE(w, nullptr);
    EXPECT_NE(w, Widget("BitBtn2"));
    EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
  }
  // Into the dish again and out with Esc: the focus goes back to the square
  // that opened it, not to the tiny size-reset square.
  Widget("SpinButton9")->setFocus(Qt::TabFocusReason);
  QTest::qWait(20);
  QTest::keyClick(Widget("SpinButton9"), Qt::Key_Escape);
  ASSERT_FALSE(Widget("Panel20")->isVisible());
  ASSERT_TRUE(QTest::qWaitFor([open] { return open->hasFocus(); }));
  EXPECT_EQ(form->window.Focused(), Id("Panel44"));
}

TEST_F(StartedWindowTest, RadioItemsSelectByClickAndArrowKeys) {
  auto* units = Widget<RadioGroupWidget>("RadioGroup1");  // M cm mm ft ins, mm selected
  QTest::mouseClick(units, Qt::LeftButton, Qt::NoModifier, units->ItemRect(0).center());
  EXPECT_EQ(form->window.ItemIndex(Id("RadioGroup1")), 0);
  EXPECT_EQ(form->state.LengthUnit, 1);
  EXPECT_TRUE(units->hasFocus());
  QTest::keyClick(units, Qt::Key_Left);  // wraps round to the last item
  EXPECT_EQ(form->window.ItemIndex(Id("RadioGroup1")), 4);
}

TEST_F(StartedWindowTest, TheStripLinePanelLiesOverTheRoundConductorPanel) {
  // Where both geometry panels lie, the one on top takes the mouse.
  auto onTop = [this](const QPoint& at) {
    for (QWidget* w = window->childAt(at); w != nullptr; w = w->parentWidget()) {
      if (w->objectName() == "Panel1" || w->objectName() == "Panel50") return w->objectName().toStdString();
    }
    return std::string();
  };
  const QPoint inside = Widget("Panel1")->geometry().center();
  EXPECT_EQ(onTop(inside), "Panel1");
  for (int i = 0; i < 4; ++i) QTest::mouseClick(Widget("SpinButton14"), Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
  ASSERT_EQ(form->state.LineType, LineType::StripLine);
  EXPECT_EQ(onTop(inside), "Panel50");
  // Lying whole under the strip line's, the round conductors' panel is not
  // shown at all: nothing in it can take the keyboard.
  EXPECT_FALSE(Widget("Panel1")->isVisible());
  EXPECT_TRUE(ModelVisible("Panel1"));
  // The stacking shown is the model's, whatever brings a panel forward.
  form->window.BringToFront(Id("Panel1"));
  EXPECT_EQ(onTop(inside), "Panel1");
}

TEST_F(WindowTest, ControlsTakeTheDesignFontWhileDialogsKeepTheDesktops) {
  const QFont desktop = QApplication::font();
  Start();
  EXPECT_EQ(QApplication::font(), desktop);
  // A field's text is laid out in its own font from the first.
  auto* field = Widget<QLineEdit>("InnerValue");
  EXPECT_EQ(field->font().family(), QStringLiteral("Liberation Sans"));
  EXPECT_EQ(QFontInfo(field->font()).family(), QStringLiteral("Liberation Sans"));
}

// The boxes of the Qt platform itself, answered from a timer.
TEST(QtBoxesTest, ErrorBoxIsModalWithTitleIconAndOk) {
  QtPlatform platform;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString title, text;
  QMessageBox::StandardButtons buttons;
  bool modal = false;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    icon = box->icon();
    title = box->windowTitle();
    text = box->text();
    buttons = box->standardButtons();
    modal = box->isModal();
    box->button(QMessageBox::Ok)->click();
  });
  platform.ShowError("Floating point division by zero.");
  EXPECT_EQ(icon, QMessageBox::Critical);
  EXPECT_EQ(title, QStringLiteral("Dresk Transmission Line Calculator"));
  EXPECT_EQ(text, QStringLiteral("Floating point division by zero."));
  EXPECT_EQ(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  EXPECT_TRUE(modal);
}

// A failed paste quotes up to 5,000 digits, one word no box can wrap: the box
// shows it shortened with a mark, every shown word whole inside the label, and
// the whole message under its details. A short message is left as it is.
TEST(QtBoxesTest, AWordTooWideForAnyBoxIsShortenedWithTheWholeInTheDetails) {
  const std::string tail = "' is not a valid floating point value.";
  for (const std::string& message : {"'" + std::string(5000, '9') + tail, "'12x5" + tail}) {
    QtPlatform platform;
    QString text, details;
    bool wordsFit = false;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      text = box->text();
      details = box->detailedText();
      auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
      ASSERT_NE(label, nullptr);
      wordsFit = true;
      for (const QString& word : text.split(QLatin1Char(' '))) {
        if (TextWidth(word, label->font()) > label->contentsRect().width()) wordsFit = false;
      }
      box->button(QMessageBox::Ok)->click();
    });
    platform.ShowError(message);
    EXPECT_TRUE(wordsFit) << text.toStdString();
    if (message.size() > 1000) {
      EXPECT_TRUE(text.startsWith(QStringLiteral("'999"))) << text.toStdString();
      EXPECT_TRUE(text.contains(QChar(0x2026)));
      EXPECT_TRUE(text.endsWith(QString::fromStdString(tail)));
      EXPECT_EQ(details.toStdString(), message);
    } else {
      EXPECT_EQ(text.toStdString(), message);
      EXPECT_TRUE(details.isEmpty());
    }
  }
}

TEST(QtBoxesTest, ConfirmDefaultsToYes) {
  QtPlatform platform;
  QTimer::singleShot(0, [] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::Yes));
    box->defaultButton()->click();
  });
  EXPECT_TRUE(platform.Confirm("Confirm", "Do you wish to exit now ?"));
}

TEST(HelpWindowTest, AMissingFileShowsAMessage) {
  HelpWindow help;
  help.ShowContents(QStringLiteral("/nonexistent/Tolvani.qch"));
  EXPECT_TRUE(help.Message().contains(QStringLiteral("/nonexistent/Tolvani.qch")));
  EXPECT_TRUE(help.Browser()->toPlainText().contains(QStringLiteral("was not found")));
  EXPECT_EQ(help.TopicCount(), 0);
}

#ifdef DRESK_TEST_HELP_FILE
TEST(HelpWindowTest, TheBuiltHelpFileShowsItsContents) {
  HelpWindow help;
  help.ShowContents(QStringLiteral(DRESK_TEST_HELP_FILE));
  EXPECT_TRUE(help.Message().isEmpty()) << help.Message().toStdString();
  EXPECT_TRUE(QTest::qWaitFor([&] { return help.TopicCount() > 0; }, 10000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !help.Browser()->toPlainText().isEmpty(); }, 10000));
}
#endif

}  // namespace
}  // namespace dresk
