#include "core/field_typing.h"

#include <gtest/gtest.h>

#include <string>

namespace dresk {
namespace {

struct KeyCase {
  const char* what;
  std::string text;
  int caret;
  int selectionStart, selectionLength;
  char key;
  int decimals;
  char separator;
  std::string wantText;
  int wantCaret;
  bool wantRefused;
};

class TypeCharacterTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(TypeCharacterTest, GivesTextCaretAndVerdict) {
  const KeyCase& k = GetParam();
  const TypingResult r =
      TypeCharacter({k.text, k.caret, k.selectionStart, k.selectionLength}, k.key, k.decimals, k.separator);
  EXPECT_EQ(r.text, k.wantText) << k.what;
  EXPECT_EQ(r.caret, k.wantCaret) << k.what;
  EXPECT_EQ(r.refused, k.wantRefused) << k.what;
}

// A refused key leaves text and caret as they were.
INSTANTIATE_TEST_SUITE_P(
    Keys, TypeCharacterTest,
    ::testing::Values(
        // digits
        KeyCase{"digit beyond the decimals", "19.0500", 7, 0, 0, '1', 4, '.', "19.0500", 7, true},
        KeyCase{"digit overwrites a decimal place", "19.0500", 3, 0, 0, '7', 4, '.', "19.7500", 4, false},
        KeyCase{"digit into the integer part", "19.0500", 2, 0, 0, '3', 4, '.', "193.0500", 3, false},
        KeyCase{"digit replaces the selection", "19.0500", 7, 0, 7, '7', 4, '.', "7", 1, false},
        KeyCase{"lone zero replaced from behind", "0.00", 1, 0, 0, '5', 2, '.', "5.00", 1, false},
        KeyCase{"lone zero replaced from before", "0.00", 0, 0, 0, '5', 2, '.', "5.00", 1, false},
        KeyCase{"negative lone zero", "-0.00", 2, 0, 0, '5', 2, '.', "-5.00", 2, false},
        KeyCase{"short fraction grows", "12.5", 4, 0, 0, '3', 2, '.', "12.53", 5, false},
        KeyCase{"full fraction refuses", "12.53", 5, 0, 0, '3', 2, '.', "12.53", 5, true},
        KeyCase{"free decimals insert", "1.5", 3, 0, 0, '7', -1, '.', "1.57", 4, false},
        KeyCase{"free decimals stop at 14", "1.12345678901234", 16, 0, 0, '5', -1, '.', "1.12345678901234", 16,
                true},
        KeyCase{"digit before the sign goes behind it", "-5", 0, 0, 0, '3', 0, '.', "-35", 2, false},
        // exponent digits
        KeyCase{"exponent digit", "1.5E49", 6, 0, 0, '3', 2, '.', "1.5E493", 7, false},
        KeyCase{"exponent above 4932", "1.5E493", 7, 0, 0, '3', 2, '.', "1.5E493", 7, true},
        KeyCase{"exponent of 4932", "1.5E493", 7, 0, 0, '2', 2, '.', "1.5E4932", 8, false},
        KeyCase{"exponent digit goes behind its sign", "1.5E-49", 4, 0, 0, '1', 2, '.', "1.5E-149", 6, false},
        // minus
        KeyCase{"minus makes negative", "19.0500", 3, 0, 0, '-', 4, '.', "-19.0500", 4, false},
        KeyCase{"minus makes positive", "-19.0500", 3, 0, 0, '-', 4, '.', "19.0500", 2, false},
        KeyCase{"minus behind E negates the exponent", "1.5E49", 6, 0, 0, '-', 2, '.', "1.5E-49", 7, false},
        KeyCase{"minus behind E- restores it", "1.5E-49", 7, 0, 0, '-', 2, '.', "1.5E49", 6, false},
        // a selection is replaced, whatever the key
        KeyCase{"minus replaces the whole text", "50.00", 5, 0, 5, '-', 2, '.', "-", 1, false},
        KeyCase{"minus replaces a part", "50.00", 2, 0, 2, '-', 2, '.', "-.00", 1, false},
        KeyCase{"separator replaces the whole text", "50.00", 5, 0, 5, '.', 2, '.', "0.", 2, false},
        KeyCase{"separator over selected decimals jumps", "19.0500", 7, 3, 4, '.', 4, '.', "19.", 3, false},
        KeyCase{"E cannot replace the whole text", "50.00", 5, 0, 5, 'E', 2, '.', "50.00", 5, true},
        KeyCase{"E replaces selected decimals", "19.0500", 7, 2, 5, 'E', 4, '.', "19E", 3, false},
        // separator
        KeyCase{"separator jumps behind the existing one", "19.0500", 0, 0, 0, '.', 4, '.', "19.0500", 3, false},
        KeyCase{"separator refused without decimals", "190", 3, 0, 0, '.', 0, '.', "190", 3, true},
        KeyCase{"separator inserted", "190", 3, 0, 0, '.', 2, '.', "190.", 4, false},
        KeyCase{"separator would leave too many decimals", "12345", 1, 0, 0, '.', 2, '.', "12345", 1, true},
        KeyCase{"separator splits digits", "12345", 3, 0, 0, '.', 2, '.', "123.45", 4, false},
        KeyCase{"separator into an empty field", "", 0, 0, 0, '.', 2, '.', "0.", 2, false},
        KeyCase{"separator behind a lone minus", "-", 1, 0, 0, '.', 2, '.', "-0.", 3, false},
        KeyCase{"separator refused in the exponent", "1E5", 3, 0, 0, '.', 2, '.', "1E5", 3, true},
        KeyCase{"locale comma", "12", 2, 0, 0, ',', 2, ',', "12,", 3, false},
        KeyCase{"point refused under a comma locale", "12", 2, 0, 0, '.', 2, ',', "12", 2, true},
        // exponent letter
        KeyCase{"lower-case e becomes E", "12", 2, 0, 0, 'e', 2, '.', "12E", 3, false},
        KeyCase{"second E refused", "12E3", 4, 0, 0, 'E', 2, '.', "12E3", 4, true},
        KeyCase{"E needs a digit before it", "", 0, 0, 0, 'E', 2, '.', "", 0, true},
        KeyCase{"E would make a too large exponent", "125000", 1, 0, 0, 'E', 0, '.', "125000", 1, true},
        KeyCase{"E takes the following digits", "1250", 1, 0, 0, 'E', 0, '.', "1E250", 2, false},
        // others
        KeyCase{"letter refused", "12", 2, 0, 0, 'a', 2, '.', "12", 2, true},
        KeyCase{"blank refused", "12", 2, 0, 0, ' ', 2, '.', "12", 2, true},
        KeyCase{"plus refused", "12", 2, 0, 0, '+', 2, '.', "12", 2, true}));

struct EraseCase {
  const char* what;
  std::string text;
  int caret;
  int selectionStart, selectionLength;
  bool backward;
  int decimals;
  std::string wantText;
  int wantCaret;
};

class EraseTextTest : public ::testing::TestWithParam<EraseCase> {};

TEST_P(EraseTextTest, GivesTextAndCaret) {
  const EraseCase& e = GetParam();
  const TypingResult r = EraseText({e.text, e.caret, e.selectionStart, e.selectionLength}, e.backward, e.decimals);
  EXPECT_EQ(r.text, e.wantText) << e.what;
  EXPECT_EQ(r.caret, e.wantCaret) << e.what;
  EXPECT_FALSE(r.refused) << e.what;
}

INSTANTIATE_TEST_SUITE_P(
    Erase, EraseTextTest,
    ::testing::Values(EraseCase{"backspace", "19.0500", 7, 0, 0, true, 4, "19.050", 6},
                      EraseCase{"selection removed", "19.0500", 7, 1, 3, true, 4, "1500", 1},
                      EraseCase{"everything selected leaves zero", "19.0500", 7, 0, 7, true, 4, "0.0000", 1},
                      EraseCase{"last digit leaves zero", "5", 1, 0, 0, true, 2, "0.00", 1},
                      EraseCase{"delete leaves zero without decimals", "5", 0, 0, 0, false, 0, "0", 1},
                      EraseCase{"free decimals zero", "5", 0, 0, 0, false, -1, "0", 1},
                      EraseCase{"delete at the end does nothing", "5", 1, 0, 0, false, -1, "5", 1},
                      EraseCase{"backspace at the start does nothing", "5", 0, 0, 0, true, 2, "5", 0},
                      EraseCase{"a lone minus stays", "-5", 2, 0, 0, true, 2, "-", 1}));

TEST(PasteTextTest, TypesEachCharacterAndSkipsRefusedOnes) {
  int refused = -1;
  const TypingResult r = PasteText({"0.00", 1, 0, 0}, "1,234.5x", 2, '.', &refused);
  EXPECT_EQ(r.text, "1234.50");
  EXPECT_EQ(r.caret, 6);
  EXPECT_EQ(refused, 2);  // the thousands comma and the x
  EXPECT_FALSE(r.refused);
}

TEST(PasteTextTest, ReplacesTheSelection) {
  const TypingResult r = PasteText({"19.0500", 7, 0, 7}, "3.5", 4, '.');
  EXPECT_EQ(r.text, "3.5");
  EXPECT_EQ(r.caret, 3);
}

TEST(PasteTextTest, ANegativeNumberReplacesTheWholeText) {
  const TypingResult r = PasteText({"50.00", 0, 0, 5}, "-7.25", 2, '.');
  EXPECT_EQ(r.text, "-7.25");
  EXPECT_EQ(r.caret, 5);
}

TEST(PasteTextTest, NothingUsableIsRefused) {
  int refused = 0;
  const TypingResult r = PasteText({"12", 2, 0, 0}, "abc", 2, '.', &refused);
  EXPECT_TRUE(r.refused);
  EXPECT_EQ(r.text, "12");
  EXPECT_EQ(refused, 3);
}

struct RewriteCase {
  const char* what;
  std::string typed;
  int caret;
  std::string shown;
  char separator;
  int wantCaret;
};

class CaretAfterRewriteTest : public ::testing::TestWithParam<RewriteCase> {};

TEST_P(CaretAfterRewriteTest, KeepsItsPlaceAgainstTheSeparator) {
  const RewriteCase& c = GetParam();
  EXPECT_EQ(CaretAfterRewrite(c.typed, c.caret, c.shown, c.separator), c.wantCaret) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Rewrites, CaretAfterRewriteTest,
    ::testing::Values(RewriteCase{"first digit gets its decimal", "5", 1, "5.0", '.', 1},
                      RewriteCase{"second digit", "75", 2, "75.0", '.', 2},
                      RewriteCase{"caret among the decimals", "42.5", 4, "42.50", '.', 4},
                      RewriteCase{"caret before the number", "5", 0, "5.0", '.', 0},
                      RewriteCase{"negative", "-5", 2, "-5.00", '.', 2},
                      RewriteCase{"comma locale", "5", 1, "5,0000", ',', 1},
                      RewriteCase{"shown with fewer whole digits", "1E3", 3, "1000.0", '.', 6},
                      RewriteCase{"never before the start", "123.4", 0, "5.0", '.', 0}));

}  // namespace
}  // namespace dresk
