// Hostile words for every command: each is refused with one line on the
// error stream and status 2, nothing on the output, never a crash.
#include <gtest/gtest.h>

#include "cli/report.h"
#include "rf/line_model.h"
#include "tests/cli/cli_test_support.h"

namespace dresk::cli {
namespace {

TEST(HostileArguments, AreRefusedWithOneLineAndStatusTwo) {
  using Words = std::vector<std::string>;
  const Words line = {"line", "microstrip"};
  const Words coax = {"line", "coax", "--outer", "3", "--f", "1GHz", "--er", "1"};
  const std::vector<Words> tails = {
      {"--inner"},          {"--inner", "nan"},    {"--inner", "NaN"},  {"--inner", "1e999"},  {"--inner", "-1"},
      {"--inner", "0"},     {"--inner", "inf"},    {"--inner", "1xx"},  {"--inner", "1 parsec"}, {"--inner", ""},
      {"--inner", "0x10"},  {"--inner", "--f"},    {"--inner=1", "--inner=2"}, {"--json=1"}, {"--json", "--json"},
      {"--inner", "4"},     {"--solve", "inner"},  {"--z0", "50"},      {"--solve", "inner", "--z0", "-50"},
      {"--solve", "inner", "--z0", "nan"},         {"--solve", "f", "--z0", "50"}, {"--solve", "nothing", "--z0", "50"},
      {"--solve", "inner", "--z0", "1e300"},       {"--solve", "inner", "--z0", "1e-300"}, {"stray"}, {"--"},
      {"--=1"},             {"--inner", "1", "--w", "1"}, {"--inner", std::string(100000, '9')},
      {"--inner", std::string("1\0", 2)},
  };
  std::vector<Words> cases;
  for (const Words& tail : tails) {
    Words w = coax;
    w.insert(w.end(), tail.begin(), tail.end());
    cases.push_back(w);
  }
  const std::vector<Words> more = {
      {"line"}, {"line", "--w", "1"}, {"line", "nosuchline"}, line, {"line", "coax", "--f", "1", "--er", "1"}, {"line", "coax", "--inner", "1", "--er", "1"},
      {"lengths"}, {"lengths", "--f", "0", "--vf", "0.66"}, {"lengths", "--f", "14", "--vf", "1.5"},
      {"lengths", "--f", "14", "--vf", "0.66", "--unit", "furlong"}, {"lengths", "--f", "1e-4940", "--vf", "1"},
      {"lengths", "--f", "14THz", "--vf", "0.66"},
      {"vswr", "--forward", "100"}, {"vswr", "--forward", "10", "--reflected", "10"},
      {"vswr", "--forward", "-1", "--reflected", "0"}, {"vswr", "--forward", "10", "--reflected", "1", "--directivity", "0"},
      {"dish", "--f", "10GHz"}, {"dish", "--f", "10GHz", "--diameter", "1", "--efficiency", "2"},
      {"dish", "--f", "1", "--diameter", "1", "--fd", "0.01"},
      {"transition", "--zin", "50", "--zout", "50", "--ports", "2.5"},
      {"transition", "--zin", "50", "--zout", "50", "--ports", "1e12"}, {"transition", "--zin", "50"},
      {"fraction"}, {"fraction", "5/0"}, {"fraction", "0/16"}, {"fraction", "5/17"}, {"fraction", "x/16"},
      {"fraction", "5/16", "7/8"}, {"fraction", "99999999/16"},
      {"geometry"}, {"geometry", "triax"}, {"geometry", "coax", "--inner", "3", "--outer", "1"},
      {"geometry", "parallel", "--inner", "3", "--outer", "1"}, {"geometry", "coax", "--h", "1"},
      {"geometry", "strip", "--h", "1", "--w", "1000", "--t", "0", "--er", "1"},
      {"geometry", "strip", "--h", "1", "--w", "1", "--t", "0", "--er", "0.5"},
      {"geometry", "strip", "--solve", "h", "--z0", "10", "--w", "0.001", "--t", "10", "--er", "1"},
      {"geometry", "coax", "--solve", "outer", "--z0", "1e6", "--inner", "1"},
  };
  cases.insert(cases.end(), more.begin(), more.end());
  // The printed lines: impossible strips and gaps.
  if (rf::FindLineModel("microstrip") != nullptr && rf::FindLineModel("cpw") != nullptr) {
    for (const char* w : {"", "nan", "1e999", "-1", "0", "1parsec", "--h"}) {
      cases.push_back({"line", "microstrip", "--w", w, "--h", "1.6", "--er", "4.5", "--f", "1GHz"});
    }
    cases.push_back({"line", "microstrip", "--h", "1.6", "--er", "4.5", "--f", "1GHz", "--w"});
    cases.push_back({"line", "cpw", "--w", "1", "--s", "0", "--h", "1.6", "--er", "4.5", "--f", "1GHz"});
    cases.push_back({"line", "cpw", "--w", "1", "--s", "-0.1", "--h", "1.6", "--er", "4.5", "--f", "1GHz"});
    cases.push_back({"line", "microstrip", "--w", "1", "--h", "1.6", "--er", "4.5", "--f", "1GHz", "--solve", "w",
                     "--z0", "1e9"});
  }
  if (rf::FindLineModel("coupled-microstrip") != nullptr) {
    cases.push_back({"line", "coupled-microstrip", "--w", "1", "--h", "1.6", "--er", "4.5", "--f", "1GHz", "--solve",
                     "s", "--z0", "50"});
  }
  for (const Words& words : cases) {
    std::string shown;
    for (const std::string& w : words) shown += " [" + w.substr(0, 20) + "]";
    const Ran r = RunDresk(words);
    EXPECT_EQ(r.status, kExitUsage) << shown << "\n" << r.out;
    EXPECT_TRUE(r.out.empty()) << shown;
    ASSERT_FALSE(r.err.empty()) << shown;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << shown << ": " << r.err;
    EXPECT_LT(r.err.size(), 300u) << shown;
  }
}

TEST(HostileArguments, NeverPrintNanOrInfinityAsAResult) {
  // Extreme but valid inputs: whatever is printed is a finite number.
  const std::vector<std::vector<std::string>> cases = {
      {"line", "coax", "--inner", "1um", "--outer", "1m", "--f", "1Hz", "--er", "1", "--json"},
      {"line", "coax", "--inner", "1", "--outer", "1.000001", "--f", "100GHz", "--er", "100", "--json"},
      {"lengths", "--f", "1e-4900", "--vf", "1", "--json"},
      {"vswr", "--forward", "1e4000", "--reflected", "1e-4000", "--json"},
      {"lengths", "--f", "1e4932", "--vf", "1"},
      {"dish", "--f", "1e-4000", "--diameter", "1e4000", "--json"},
  };
  for (const auto& words : cases) {
    const Ran r = RunDresk(words);
    for (const char* bad : {"nan", "NaN", "inf", "Infinity", "null"}) {
      EXPECT_EQ(r.out.find(bad), std::string::npos) << words[0] << ": " << r.out;
    }
    if (r.status == kExitOk && words.back() == "--json") {
      EXPECT_NO_THROW(Json(r));
    }
  }
}

// A decimal comma, as a German keyboard types it, is refused by saying that
// the command line takes '.', with the text as it should be, wherever a
// number is read: the line engine's quantities, the calculators' options,
// the feed line's lengths, loads, reflections and sweeps.
TEST(HostileArguments, DecimalCommaSaysThePointIsNeeded) {
  using Words = std::vector<std::string>;
  const std::vector<std::pair<Words, std::string>> cases = {
      {{"line", "microstrip", "--w", "3,5mm", "--h", "1.6", "--er", "4.5"}, "--w: '3,5mm' has a decimal comma"},
      {{"line", "coax", "--solve", "outer", "--z0", "50,5", "--inner", "1", "--er", "2.25"}, "('50.5')"},
      {{"lengths", "--f", "14,1", "--vf", "0.66"}, "--f: '14,1' has a decimal comma: numbers are typed with '.' whatever the locale ('14.1')"},
      {{"vswr", "--forward", "100", "--reflected", "4,5"}, "('4.5')"},
      {{"feed", "--z0", "50", "--vf", "0,66", "--length", "1", "--f", "1", "--load", "50"}, "('0.66')"},
      {{"feed", "--z0", "50", "--vf", "0.66", "--length", "1,5m", "--f", "1", "--load", "50"}, "('1.5m')"},
      {{"feed", "--z0", "50", "--vf", "0.66", "--length", "1", "--f", "1", "--load", "75,5+40j"}, "('75.5+40j')"},
      {{"feed", "--z0", "50", "--vf", "0.66", "--length", "1", "--f", "1", "--load", "85,5@28"}, "('85.5@28')"},
      {{"feed", "--z0", "50", "--vf", "0.66", "--length", "1", "--f", "1", "--gamma", "0,3@45"}, "('0.3@45')"},
      {{"feed", "--z0", "50", "--vf", "0.66", "--length", "1", "--sweep", "1,5:2:3", "--load", "50"}, "('1.5:2:3')"},
  };
  for (const auto& [words, says] : cases) {
    SCOPED_TRACE(words[0] + " " + words[1]);
    const Ran r = RunDresk(words);
    EXPECT_EQ(r.status, kExitUsage);
    EXPECT_NE(r.err.find(says), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("has a decimal comma"), std::string::npos) << r.err;
  }
}

// Text echoed in a message is cut by characters, never inside one, and its
// control characters, C1 ones (CSI as UTF-8) and bytes that are no UTF-8
// are shown as '?'.
TEST(HostileArguments, EchoedTextIsCutByCharacters) {
  std::string accents;
  for (int i = 0; i < 41; ++i) accents += "\xc3\xa9";
  std::string forty;
  for (int i = 0; i < 40; ++i) forty += "\xc3\xa9";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {accents, "'" + forty + "...'"},
      {"a\x1b[31mb\nc\xc2\x9b" "1m\xff\xc3", "'a?[31mb?c?1m?" "?'"},
      {"\xe2\x88\xa0\xf0\x9f\x93\xa1", "'\xe2\x88\xa0\xf0\x9f\x93\xa1'"},
      {"\xc0\xaf\xed\xa0\x80", "'?" "?" "?" "?" "?'"},  // an overlong '/', a surrogate
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(Quoted(text), shown);
  const Ran r = RunDresk({"feed", "--z0", "50", "--vf", "0.66", "--length", "1", "--f", "1", "--load", accents});
  EXPECT_NE(r.err.find(forty + "...'"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace dresk::cli
