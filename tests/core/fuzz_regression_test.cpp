// Every input kept from fuzzing (seeds and findings, tools/fuzz/corpus/)
// run through the fuzz targets' checks, so the normal and sanitizer builds
// keep them fixed without clang. Findings also have a readable case here.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/field_typing.h"
#include "tests/support/files.h"
#include "tests/support/fuzz_checks.h"

namespace dresk {
namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = fs::path(DRESK_SOURCE_DIR) / "tools" / "fuzz" / "corpus";

std::vector<fs::path> Inputs(const std::string& target) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(kCorpus / target)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

const std::uint8_t* Data(const std::string& s) { return reinterpret_cast<const std::uint8_t*>(s.data()); }

// One fuzz target's kept inputs and the check its fuzzer runs on each.
struct CorpusCase {
  const char* target;
  std::string (*check)(const std::string& bytes, const fs::path& scratch);
};

const CorpusCase kCorpusCases[] = {
    {"field_reader",
     [](const std::string& b, const fs::path&) { return fuzz::CheckFieldReader(Data(b), b.size()); }},
    {"field_typing",
     [](const std::string& b, const fs::path&) { return fuzz::CheckFieldTyping(Data(b), b.size()); }},
    {"settings",
     [](const std::string& b, const fs::path& dir) { return fuzz::CheckSettingsFile(Data(b), b.size(), dir); }},
};

class FuzzCorpus : public ::testing::TestWithParam<CorpusCase> {};

TEST_P(FuzzCorpus, InputsPass) {
  const support::TempDir dir("dresk-fuzz-corpus");
  const auto files = Inputs(GetParam().target);
  ASSERT_FALSE(files.empty());
  for (const fs::path& f : files) {
    const std::string bytes = support::ReadFile(f);
    EXPECT_EQ(fuzz::Printable(GetParam().check(bytes, dir.path())), "") << f.filename();
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpus, ::testing::ValuesIn(kCorpusCases),
                         [](const ::testing::TestParamInfo<CorpusCase>& info) {
                           std::string name = info.param.target;
                           name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
                           return name;
                         });

// The checks are not vacuous: each catches the fault it is there for.
TEST(FuzzChecks, CatchWhatTheyAreFor) {
  EXPECT_NE(fuzz::CheckOtherLinesKept({"[A]", "x=1", "[Position]", "Left=3"}, {"[A]", "[Position]", "Left=5"},
                                      {5, 0, 0, 0}),
            "");  // a line of another section lost
  EXPECT_NE(fuzz::CheckOtherLinesKept({"[Position]", "Left=3"}, {"[Position]", "Left=5", "junk"}, {5, 0, 0, 0}),
            "");  // a line from nowhere
  EXPECT_EQ(fuzz::CheckOtherLinesKept({"; c", "[Position]", " left = 3", "[B]"},
                                      {"; c", "[Position]", "Left=5", "Top=0", "Width=0", "Height=0", "[B]"},
                                      {5, 0, 0, 0}),
            "");
  EXPECT_NE(fuzz::CheckFormatted(1.0L, "broken", 15, 2, [](Ext) { return std::string("1.10"); }), "");
  EXPECT_NE(fuzz::CheckFormatted(1.0L, "unsettled", 15, 2,
                                 [](Ext x) { return x == 1.0L ? std::string("1.004") : std::string("1.00"); }),
            "");
  EXPECT_NE(fuzz::CheckFormatted(1.0L, "nan", 15, 2, [](Ext) { return std::string("NaN"); }), "");
  std::string why;
  fuzz::TextShape shape;
  EXPECT_FALSE(fuzz::ShapeOf("5.05-27", '.', &shape, &why));
  EXPECT_TRUE(fuzz::ShapeOf("-5.05E-27", '.', &shape, &why)) << why;
  EXPECT_EQ(shape.exponent, 27);
}

// Finding of the typing fuzzer: erasing the exponent letter left the
// exponent's minus sign inside the mantissa ("5.058936-2798"), a text no key
// can mend and the field cannot read.
TEST(FuzzFindings, ErasingTheExponentLetterTakesItsSignAlong) {
  struct Case {
    const char* what;
    FieldState field;
    bool type;  // a digit typed over the selection, else backspace or delete
    bool backward;
    std::string wantText;
    int wantCaret;
  };
  const Case cases[] = {
      {"backspace behind the E", {"5.058936E-2798", 9, 0, 0}, false, true, "5.0589362798", 8},
      {"delete before the E", {"5.058936E-2798", 8, 0, 0}, false, false, "5.0589362798", 8},
      {"selection ending at the E", {"5.058936E-2798", 0, 7, 2}, false, true, "5.058932798", 7},
      {"digit over a selected E", {"5.5E-27", 0, 3, 1}, true, false, "5.5327", 4},
      {"the sign of the mantissa stays", {"-1E-5", 0, 1, 2}, false, true, "-5", 1},
      {"the exponent's sign behind its E stays", {"1.5E-12", 7, 0, 0}, false, true, "1.5E-1", 6},
  };
  for (const Case& c : cases) {
    const TypingResult r = c.type ? TypeCharacter(c.field, '3', -1, '.') : EraseText(c.field, c.backward, -1);
    EXPECT_EQ(r.text, c.wantText) << c.what;
    EXPECT_EQ(r.caret, c.wantCaret) << c.what;
    EXPECT_FALSE(r.refused) << c.what;
  }
}

}  // namespace
}  // namespace dresk
