// The started window through QAccessible, as a screen reader reads it, and
// driven from the keyboard alone: roles, names, states and values after a
// change, the Tab walk, Space and Enter, copy, undo and the copy menu.
#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <memory>
#include <vector>

#include "gui_fixture.h"
#include "shell/qt/accessibility.h"
#include "shell/qt/context_menu.h"
#include "shell/qt/num_edit.h"
#include "shell/qt/tab_strip.h"

namespace dresk {
namespace {

class AccessibilityTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    Start();
  }
  void TearDown() override {
    StopRecording();
    WindowTest::TearDown();
  }
  QAccessibleInterface* Of(const std::string& name) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(Widget(name));
    EXPECT_NE(iface, nullptr) << name;
    return iface;
  }
  static QString Name(QAccessibleInterface* iface) { return iface->text(QAccessible::Name); }
  QWidget* Focus() const { return QApplication::focusWidget(); }
  void FocusOn(const std::string& name) {
    QWidget* w = Widget(name);
    w->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([w] { return w->hasFocus(); }));
  }

  // Records the events the window raises for assistive technology (the
  // offscreen platform has no bridge to pass them to).
  struct Event {
    QAccessible::Event type;
    QObject* object;
    int child;
    bool checked;
  };
  static std::vector<Event>& Events() {
    static std::vector<Event> events;
    return events;
  }
  static void Handler(QAccessibleEvent* e) {
    Events().push_back({e->type(), e->object(), e->child(),
                        e->type() == QAccessible::StateChanged &&
                            static_cast<QAccessibleStateChangeEvent*>(e)->changedStates().checked});
  }
  void StartRecording() {
    Events().clear();
    ObserveAccessibleEvents(&Handler);
  }
  void StopRecording() {
    ObserveAccessibleEvents(nullptr);
  }
  bool Raised(QAccessible::Event type, const std::string& name) {
    QWidget* w = Widget(name);
    for (const Event& e : Events()) {
      if (e.type == type && e.object == w) return true;
    }
    return false;
  }
};

TEST_F(AccessibilityTest, ControlsHaveRolesNamesAndValues) {
  QAccessibleInterface* inner = Of("InnerValue");
  EXPECT_EQ(inner->role(), QAccessible::EditableText);
  EXPECT_EQ(Name(inner), "Inner diameter");
  EXPECT_EQ(inner->text(QAccessible::Value), "19.0500");

  QAccessibleInterface* quarter = Of("Panel10");
  EXPECT_EQ(quarter->role(), QAccessible::StaticText);
  EXPECT_EQ(Name(quarter), "Quarter wavelength, mm");
  ASSERT_NE(quarter->textInterface(), nullptr);
  EXPECT_EQ(quarter->textInterface()->text(0, quarter->textInterface()->characterCount()),
            QString::fromStdString(ModelText("Panel10")));

  QAccessibleInterface* square = Of("Panel4");  // the impedance is computed at start
  EXPECT_EQ(square->role(), QAccessible::CheckBox);
  EXPECT_TRUE(square->state().checkable);
  EXPECT_TRUE(square->state().checked);
  EXPECT_TRUE(square->state().focusable);
  EXPECT_FALSE(Of("Panel2")->state().checked);

  QAccessibleInterface* handOver = Of("MakeInner");
  EXPECT_EQ(handOver->role(), QAccessible::Button);
  EXPECT_EQ(Name(handOver), "Use as inner value");

  QAccessibleInterface* tabs = Of("TabSet2");
  EXPECT_EQ(tabs->role(), QAccessible::PageTabList);
  ASSERT_EQ(tabs->childCount(), 3);
  EXPECT_EQ(tabs->child(2)->role(), QAccessible::PageTab);
  EXPECT_EQ(Name(tabs->child(2)), "Exit");
}

TEST_F(AccessibilityTest, DecorationStaysOutOfTheTree) {
  QAccessibleInterface* panel = Of("Panel1");
  EXPECT_EQ(panel->role(), QAccessible::Grouping);
  EXPECT_EQ(Name(panel), "Line geometry: coaxial line, round outer conductor");
  for (int i = 0; i < panel->childCount(); ++i) {
    QAccessibleInterface* child = panel->child(i);
    ASSERT_NE(child, nullptr);
    EXPECT_NE(child->object(), Widget("Shape1"));
    EXPECT_NE(child->object(), Widget("Shape2"));
    EXPECT_NE(child->role(), QAccessible::NoRole);
    EXPECT_FALSE(Name(child).isEmpty()) << i;
    EXPECT_EQ(panel->indexOfChild(child), i);
  }
}

TEST_F(AccessibilityTest, SpinHalvesAndRadioItemsAct) {
  QAccessibleInterface* spin = Of("SpinButton1");
  ASSERT_EQ(spin->childCount(), 2);
  EXPECT_EQ(Name(spin->child(0)), "Increase inner diameter");
  EXPECT_EQ(Name(spin->child(1)), "Decrease inner diameter");
  EXPECT_EQ(spin->child(1)->role(), QAccessible::Button);
  spin->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(ModelText("InnerValue"), "19.0600");

  QAccessibleInterface* units = Of("RadioGroup1");
  ASSERT_EQ(units->childCount(), 5);
  EXPECT_EQ(units->child(0)->role(), QAccessible::RadioButton);
  EXPECT_EQ(Name(units->child(0)), "Metres");
  EXPECT_TRUE(units->child(2)->state().checked);
  units->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(form->state.LengthUnit, 1);
  EXPECT_TRUE(units->child(0)->state().checked);
  EXPECT_FALSE(units->child(2)->state().checked);
  EXPECT_EQ(Name(Of("Panel10")), "Quarter wavelength, m");

  Of("Panel2")->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_TRUE(Of("Panel2")->state().checked);
}

TEST_F(AccessibilityTest, ChangesAreAnnounced) {
  StartRecording();
  FocusOn("ForwardPower");
  QTest::keyClicks(Widget("ForwardPower"), "9");
  EXPECT_TRUE(Raised(QAccessible::TextUpdated, "Panel30"));  // the VSWR read-out
  EXPECT_TRUE(Raised(QAccessible::ValueChanged, "Panel31"));  // the return loss

  Events().clear();
  form->UserClick(Id("Panel3"));
  bool checkedEvent = false;
  for (const Event& e : Events()) {
    if (e.type == QAccessible::StateChanged && e.object == Widget("Panel3") && e.checked) checkedEvent = true;
  }
  EXPECT_TRUE(checkedEvent);

  Events().clear();
  form->UserClick(Id("Panel25"));  // the dish switch renames itself and the lengths
  EXPECT_TRUE(Raised(QAccessible::NameChanged, "Panel25"));
  EXPECT_TRUE(Raised(QAccessible::NameChanged, "Panel26"));
  EXPECT_EQ(Name(Of("Panel25")), "Switch to metric");
}

// After an arrow key on a spin button a screen reader has the new value to
// say: the group describes itself with the value it steps, and says when
// that changes.
TEST_F(AccessibilityTest, ASpinGroupSaysTheValueItSteps) {
  EXPECT_EQ(Of("SpinButton1")->text(QAccessible::Description), QString::fromStdString(ModelText("InnerValue")));
  StartRecording();
  form->UserSpinUp(Id("SpinButton1"));
  EXPECT_TRUE(Raised(QAccessible::DescriptionChanged, "SpinButton1"));
  EXPECT_TRUE(Raised(QAccessible::ValueChanged, "SpinButton1"));
  EXPECT_EQ(Of("SpinButton1")->text(QAccessible::Description), QString::fromStdString(ModelText("InnerValue")));
  EXPECT_FALSE(Raised(QAccessible::DescriptionChanged, "SpinButton2"));
  // The dish's spin buttons step read-outs.
  EXPECT_EQ(Of("SpinButton9")->text(QAccessible::Description), QString::fromStdString(ModelText("Panel42")));
}

// A panel lying under another is not showing to a screen reader.
TEST_F(AccessibilityTest, TheCoveredGeometryPanelIsNotShowing) {
  EXPECT_FALSE(Of("InnerValue")->state().invisible);
  form->UserSpinDown(Id("SpinButton14"));  // the strip line over the round conductors
  EXPECT_TRUE(Of("Panel1")->state().invisible);
  EXPECT_TRUE(Of("InnerValue")->state().invisible);
  EXPECT_FALSE(Of("StripLineZo")->state().invisible);
}

TEST_F(AccessibilityTest, TabReachesSquaresInOrderAndSpaceClicksThem) {
  FocusOn("InnerValue");
  QTest::keyClick(Focus(), Qt::Key_Tab);
  EXPECT_EQ(Focus(), Widget("Panel3"));  // the square of the next field
  QTest::keyClick(Focus(), Qt::Key_Space);
  EXPECT_EQ(form->window[Id("Panel3")].colour, Colour::clRed);
  QTest::keyClick(Focus(), Qt::Key_Return);  // Enter releases it again
  EXPECT_EQ(form->window[Id("Panel3")].colour, Colour::clBtnFace);
  EXPECT_EQ(Focus(), Widget("Panel3"));
  QTest::keyClick(Focus(), Qt::Key_Tab);
  EXPECT_EQ(Focus(), Widget("OuterValue"));
  QTest::keyClick(Focus(), Qt::Key_Backtab);
  EXPECT_EQ(Focus(), Widget("Panel3"));
}

TEST_F(AccessibilityTest, TheTabStripIsThreeStops) {
  FocusOn("ColorButton4");
  auto* strip = Widget<TabStripWidget>("TabSet2");
  QTest::keyClick(Focus(), Qt::Key_Tab);
  EXPECT_EQ(Focus(), strip);
  EXPECT_EQ(strip->FocusedTab(), 0);
  QTest::keyClick(strip, Qt::Key_Tab);
  EXPECT_EQ(Focus(), strip);
  EXPECT_EQ(strip->FocusedTab(), 1);
  QTest::keyClick(strip, Qt::Key_Space);  // About
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].kind, "information");
  QTest::keyClick(strip, Qt::Key_Backtab);
  EXPECT_EQ(strip->FocusedTab(), 0);
  QTest::keyClick(strip, Qt::Key_Backtab);
  EXPECT_EQ(Focus(), Widget("ColorButton4"));
}

TEST_F(AccessibilityTest, EnterCommitsWithoutMovingTheFocus) {
  FocusOn("ZinValue");
  QTest::keyClicks(Focus(), "5");
  EXPECT_EQ(ModelText("ZinValue"), "5");
  QTest::keyClick(Focus(), Qt::Key_Return);
  EXPECT_EQ(ModelText("ZinValue"), "5.00");
  EXPECT_EQ(Focus(), Widget("ZinValue"));
}

TEST_F(AccessibilityTest, CopyWithoutSelectionCopiesTheWholeValue) {
  FocusOn("ZinValue");
  auto* zin = Widget<NumericField>("ZinValue");
  zin->deselect();
  QApplication::clipboard()->clear();
  QTest::keySequence(zin, QKeySequence::Copy);
  EXPECT_EQ(QApplication::clipboard()->text(), "50.00");
}

TEST_F(AccessibilityTest, UndoAndRedoGoThroughTheCalculator) {
  FocusOn("ZinValue");
  auto* zin = Widget<NumericField>("ZinValue");
  QTest::keyClicks(zin, "8");  // replaces the selection
  QTest::keyClick(zin, '0');
  EXPECT_EQ(ModelText("ZinValue"), "80");
  EXPECT_EQ(ModelText("Panel15"), "44.7");
  QTest::keySequence(zin, QKeySequence::Undo);
  EXPECT_EQ(zin->text(), "8");
  EXPECT_EQ(form->state.ZinPort, 8);
  QTest::keySequence(zin, QKeySequence::Undo);
  EXPECT_EQ(ModelText("ZinValue"), "50.00");
  EXPECT_EQ(ModelText("Panel15"), "35.4");
  QTest::keyClick(zin, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(ModelText("ZinValue"), "8");
  EXPECT_EQ(ModelText("Panel15"), "14.1");
}

TEST_F(AccessibilityTest, MenuCopiesAndTakesContributions) {
  // The contributor stays registered after this test: it owns its count.
  auto contributed = std::make_shared<int>(0);
  AddMenuContributor([contributed](QMenu& menu, TForm1&, ControlId) {
    ++*contributed;
    menu.addAction(QStringLiteral("Contributed"));
  });
  QMenu menu;
  auto* field = Widget<NumericField>("ForwardPower");
  BuildControlMenu(menu, *form, Id("ForwardPower"), field);
  QStringList texts;
  for (QAction* a : menu.actions()) texts << a->text();
  EXPECT_TRUE(texts.contains("Cu&t"));
  EXPECT_TRUE(texts.contains("&Paste"));
  EXPECT_TRUE(texts.contains("Select &All"));
  EXPECT_EQ(texts.last(), "Contributed");
  EXPECT_EQ(*contributed, 1);
  for (QAction* a : menu.actions()) {
    if (a->text() == "Copy with &label and unit") a->trigger();
  }
  EXPECT_EQ(QApplication::clipboard()->text(), "Forward power: 50.00 W");
  for (QAction* a : menu.actions()) {
    if (a->text().startsWith("Copy VSWR calculator")) a->trigger();
  }
  EXPECT_TRUE(QApplication::clipboard()->text().startsWith("VSWR calculator\nForward power, lower bound: "));
}

}  // namespace
}  // namespace dresk
