// Typing into the real numeric fields of the started window: every key goes
// through the typing rules and every accepted change reaches the model.
#include <QClipboard>

#include "gui_fixture.h"
#include "shell/qt/num_edit.h"

namespace dresk {
namespace {

class FieldTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    Start();
  }
  NumericField* Field(const std::string& name) {
    auto* f = Widget<NumericField>(name);
    f->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(QTest::qWaitFor([f] { return f->hasFocus(); }));
    return f;
  }
  std::string Shown(NumericField* f) const { return f->text().toStdString(); }
};

TEST_F(FieldTest, TypedDigitsReplaceTheSelectionAndReachTheModel) {
  NumericField* inner = Field("InnerValue");
  EXPECT_EQ(inner->selectedText(), inner->text());  // entering by Tab selects
  const std::string impedanceBefore = ModelText("ImpedanceValue");
  QTest::keyClicks(inner, "25");
  EXPECT_EQ(Shown(inner), "25");
  EXPECT_EQ(ModelText("InnerValue"), "25");
  EXPECT_EQ(form->state.InnerDiameter, 25);
  // The impedance is the required value, so the pass rewrote it.
  EXPECT_NE(ModelText("ImpedanceValue"), impedanceBefore);
  EXPECT_EQ(Widget<NumericField>("ImpedanceValue")->text().toStdString(), ModelText("ImpedanceValue"));

  // Leaving the field shows the value in the field's own format.
  QTest::keyClick(inner, Qt::Key_Tab);
  EXPECT_FALSE(inner->hasFocus());
  EXPECT_EQ(Shown(inner), "25.0000");
  EXPECT_TRUE(platform.Errors().empty());
}

TEST_F(FieldTest, DecimalPlacesAreOverwrittenAndExtraDigitsRefused) {
  NumericField* inner = Field("InnerValue");  // shows 19.0500
  QTest::keyClick(inner, Qt::Key_Home);
  QTest::keyClick(inner, '.');  // jumps behind the separator
  EXPECT_EQ(inner->cursorPosition(), 3);
  QTest::keyClicks(inner, "7");
  EXPECT_EQ(Shown(inner), "19.7500");
  EXPECT_EQ(ModelText("InnerValue"), "19.7500");

  const int refused = inner->RefusedCount();
  QTest::keyClick(inner, Qt::Key_End);
  QTest::keyClicks(inner, "1x");
  EXPECT_EQ(Shown(inner), "19.7500");
  EXPECT_EQ(inner->RefusedCount(), refused + 2);
}

TEST_F(FieldTest, MinusTogglesTheSign) {
  NumericField* zin = Field("ZinValue");  // shows 50.00
  QTest::keyClick(zin, Qt::Key_End);
  QTest::keyClick(zin, '-');
  EXPECT_EQ(Shown(zin), "-50.00");
  EXPECT_EQ(form->state.ZinPort, -50);
  QTest::keyClick(zin, '-');
  EXPECT_EQ(Shown(zin), "50.00");
  EXPECT_EQ(form->state.ZinPort, 50);
}

TEST_F(FieldTest, DeletingEverythingLeavesZeroInTheFieldsFormat) {
  NumericField* zin = Field("ZinValue");
  zin->selectAll();
  QTest::keyClick(zin, Qt::Key_Backspace);
  EXPECT_EQ(Shown(zin), "0.00");
  EXPECT_EQ(form->state.ZinPort, 0);
  // The caret stands behind the zero, so a digit replaces it.
  QTest::keyClicks(zin, "7");
  EXPECT_EQ(Shown(zin), "7.00");
}

TEST_F(FieldTest, PasteIsTypedCharacterByCharacter) {
  NumericField* zin = Field("ZinValue");
  zin->selectAll();
  QApplication::clipboard()->setText(QStringLiteral("1,2.5x"));
  QTest::keySequence(zin, QKeySequence::Paste);
  EXPECT_EQ(Shown(zin), "12.5");
  EXPECT_EQ(form->state.ZinPort, 12.5L);
  EXPECT_EQ(zin->RefusedCount(), 1);  // one beep for the whole paste
  QTest::keyClick(zin, Qt::Key_Tab);
  EXPECT_EQ(Shown(zin), "12.50");
}

TEST_F(FieldTest, SeparatorRefusedWithoutDecimalsAndFreeDecimalsGrow) {
  // FractionValue has free decimals; no field has none, so a bare one shows
  // the refusal.
  NumericField* fraction = Field("FractionValue");  // shows 1
  QTest::keyClick(fraction, Qt::Key_End);
  QTest::keyClicks(fraction, ".25");
  EXPECT_EQ(Shown(fraction), "1.25");
  EXPECT_EQ(ModelText("FractionValue"), "1.25");

  NumericField bare;
  bare.SetDecimals(0);
  bare.setText(QStringLiteral("12"));
  bare.setCursorPosition(2);
  QTest::keyClick(&bare, '.');
  EXPECT_EQ(bare.text(), QStringLiteral("12"));
  EXPECT_EQ(bare.RefusedCount(), 1);
}

// The pass writes the computed strip line's impedance back with its one
// decimal after every key ("5" becomes "5.0"): the caret stays before the
// separator, so the next digit goes on with the number.
TEST_F(FieldTest, ADigitTypedIntoAFieldThePassRewritesContinuesTheNumber) {
  form->UserSpinDown(Id("SpinButton14"));  // strip line
  form->UserClick(Id("Panel52"));          // compute the width
  ASSERT_TRUE(ModelVisible("StripLineZo"));
  struct Case {
    const char* typed;
    const char* shown;
  };
  for (const Case& c : {Case{"50", "50.0"}, Case{"75.1", "75.1"}, Case{"42.5", "42.5"}}) {
    NumericField* zo = Field("StripLineZo");
    zo->selectAll();
    QTest::keyClicks(zo, c.typed);
    EXPECT_EQ(Shown(zo), c.shown) << c.typed;
    const std::string width = ModelText("WidthValue");
    // The same text typed whole gives the same width.
    form->UserType(Id("StripLineZo"), "100");
    form->UserType(Id("StripLineZo"), c.typed);
    EXPECT_EQ(ModelText("WidthValue"), width) << c.typed;
  }
  EXPECT_TRUE(platform.Errors().empty());
}

TEST_F(FieldTest, TypingOrPastingOverASelectionReplacesIt) {
  form->UserClick(Id("Panel3"));  // compute the outer diameter
  NumericField* impedance = Field("ImpedanceValue");  // 50.00, all selected on entry
  ASSERT_EQ(impedance->selectedText(), impedance->text());
  QTest::keyClicks(impedance, "-7.25");
  EXPECT_EQ(Shown(impedance), "-7.25");
  EXPECT_EQ(ModelText("ImpedanceValue"), "-7.25");

  impedance->selectAll();
  QApplication::clipboard()->setText(QStringLiteral("-7.25"));
  QTest::keySequence(impedance, QKeySequence::Paste);
  EXPECT_EQ(Shown(impedance), "-7.25");

  // A part: the selected decimals give way to the typed ones.
  impedance->setSelection(3, 2);
  QTest::keyClicks(impedance, "5");
  EXPECT_EQ(Shown(impedance), "-7.5");
}

// "0.475" (the 630 m band): the first 0 divides by zero, but the user is not
// done typing; nothing shows, and the lengths follow the whole number.
TEST_F(FieldTest, AnErrorOfAnUnfinishedTextWaitsAndGoesWhenTheTextIsValid) {
  NumericField* frequency = Field("PBNumEdit5");
  QTest::keyClicks(frequency, "0.475");
  EXPECT_TRUE(platform.Errors().empty());
  EXPECT_EQ(ModelText("PBNumEdit5"), "0.475");
  const std::string quarter = ModelText("Panel10");
  form->UserType(Id("PBNumEdit5"), "1");
  form->UserType(Id("PBNumEdit5"), "0.475");
  EXPECT_EQ(ModelText("Panel10"), quarter);
  QTest::qWait(NumEditWidget::kTypingPauseMs + 300);
  EXPECT_TRUE(platform.Errors().empty());
}

TEST_F(FieldTest, AnErrorOfAnInvalidTextShowsAtEnterOrAfterAPause) {
  NumericField* frequency = Field("PBNumEdit5");
  QTest::keyClicks(frequency, "0");
  EXPECT_TRUE(platform.Errors().empty());
  QTest::keyClick(frequency, Qt::Key_Return);
  EXPECT_EQ(platform.Errors(), std::vector<std::string>{"Floating point division by zero."});

  frequency->selectAll();
  QTest::keyClicks(frequency, "0");
  EXPECT_EQ(platform.Errors().size(), 1u);
  ASSERT_TRUE(QTest::qWaitFor([this] { return platform.Errors().size() == 2; }, 5000));
  QTest::qWait(200);
  EXPECT_EQ(platform.Errors().size(), 2u);
  EXPECT_TRUE(frequency->hasFocus());
}

}  // namespace
}  // namespace dresk
