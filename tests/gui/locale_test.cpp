// The window under a German locale: numbers show, type, paste and read
// with the decimal comma.
#include <QClipboard>

#include "gui_fixture.h"
#include "shell/qt/locale_numbers.h"
#include "shell/qt/num_edit.h"

namespace dresk {
namespace {

class GermanWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    saved_ = CurrentNumberFormat();
    UseLocaleNumberFormat(QLocale(QLocale::German, QLocale::Germany));
    Start();
  }
  void TearDown() override {
    WindowTest::TearDown();
    CurrentNumberFormat() = saved_;
  }
  NumericField* Field(const std::string& name) {
    auto* f = Widget<NumericField>(name);
    f->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(QTest::qWaitFor([f] { return f->hasFocus(); }));
    return f;
  }

 private:
  NumberFormat saved_;
};

TEST(LocaleNumbersTest, TheLocalesMarksAreTaken) {
  const NumberFormat german = NumberFormatOf(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(german.decimalSeparator, ',');
  EXPECT_EQ(german.thousandsSeparator, '.');
  const NumberFormat english = NumberFormatOf(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(english.decimalSeparator, '.');
  EXPECT_EQ(english.thousandsSeparator, ',');
}

TEST_F(GermanWindowTest, FieldsAndReadOutsShowTheDecimalComma) {
  EXPECT_EQ(Widget<QLineEdit>("ImpedanceValue")->text(), QStringLiteral("15,08"));
  EXPECT_EQ(Widget<QLineEdit>("InnerValue")->text(), QStringLiteral("19,0500"));
  EXPECT_EQ(ModelText("Panel10"), "169,982");
  EXPECT_EQ(ModelText("Panel17"), "0,0625 \"");
  EXPECT_TRUE(platform.Errors().empty());
}

TEST_F(GermanWindowTest, TwelveCommaFiveIsTwelveAndAHalf) {
  NumericField* zin = Field("ZinValue");
  QTest::keyClicks(zin, "12,5");
  EXPECT_EQ(zin->text(), QStringLiteral("12,5"));
  EXPECT_EQ(form->state.ZinPort, 12.5L);
  // The point is no decimal separator here: refused.
  const int refused = zin->RefusedCount();
  QTest::keyClick(zin, '.');
  EXPECT_EQ(zin->RefusedCount(), refused + 1);
  EXPECT_EQ(zin->text(), QStringLiteral("12,5"));
  QTest::keyClick(zin, Qt::Key_Tab);
  EXPECT_EQ(zin->text(), QStringLiteral("12,50"));
  EXPECT_TRUE(platform.Errors().empty());
}

TEST_F(GermanWindowTest, TheKeypadsDecimalKeyTypesTheComma) {
  NumericField* zin = Field("ZinValue");
  QTest::keyClicks(zin, "7");
  QTest::keyClick(zin, Qt::Key_Period, Qt::KeypadModifier);
  QTest::keyClicks(zin, "25");
  EXPECT_EQ(zin->text(), QStringLiteral("7,25"));
  EXPECT_EQ(form->state.ZinPort, 7.25L);
}

TEST_F(GermanWindowTest, APasteReadsTheLocalesNumber) {
  NumericField* zin = Field("ZinValue");
  QApplication::clipboard()->setText(QStringLiteral("1.234,5"));
  QTest::keySequence(zin, QKeySequence::Paste);
  // The thousands point is not typed; one beep for the paste.
  EXPECT_EQ(zin->text(), QStringLiteral("1234,5"));
  EXPECT_EQ(form->state.ZinPort, 1234.5L);
  EXPECT_EQ(zin->RefusedCount(), 1);
}

}  // namespace
}  // namespace dresk
