// Where the window opens for every stored placement, the wildest 32-bit
// values included: always a usable size inside the available screen area,
// with no overflow on the way (the sanitized build checks that).
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <string>

#include "core/form.h"
#include "tools/replay/headless_platform.h"
#include "shell/logic/placement.h"
#include "shell/logic/settings_file.h"
#include "tests/support/files.h"

namespace dresk {
namespace {

std::string Text(const Rect& r) {
  return "{" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.width) + ", " +
         std::to_string(r.height) + "}";
}

TEST(Placement, KeepInsideMovesBackFromTheRightAndBottomAndClampsNegatives) {
  const Rect screen{0, 0, 800, 600};
  struct Case {
    Rect outer, want;
  };
  const Case cases[] = {
      {{700, 550, 500, 500}, {300, 100, 500, 500}},
      {{-20, -5, 500, 500}, {0, 0, 500, 500}},
      // Larger than the screen: the right edge is kept in, then the left is 0.
      {{100, 0, 900, 500}, {0, 0, 900, 500}},
      {{10, 10, 500, 500}, {10, 10, 500, 500}},
      // The edges of the integers: no sum overflows.
      {{INT_MAX, INT_MAX, 500, 500}, {300, 100, 500, 500}},
      {{INT_MIN, INT_MIN, 500, 500}, {0, 0, 500, 500}},
      {{INT_MAX, 10, INT_MAX, 500}, {0, 10, INT_MAX, 500}},
      {{INT_MAX, INT_MIN, INT_MIN, INT_MIN}, {INT_MAX, 0, INT_MIN, INT_MIN}},
      {{10, 10, INT_MIN, INT_MAX}, {10, 0, INT_MIN, INT_MAX}},
  };
  for (const Case& c : cases) EXPECT_EQ(KeepInside(c.outer, screen), c.want) << Text(c.outer);
  // An available area at the far end of the integers.
  EXPECT_EQ(KeepInside({INT_MAX, INT_MAX, 100, 100}, {INT_MAX - 50, INT_MAX - 50, 50, 50}),
            (Rect{INT_MAX - 100, INT_MAX - 100, 100, 100}));
}

// A 1280 x 1024 screen whose task bar takes the bottom 40 pixels.
const Rect kScreen{0, 0, 1280, 984};

TEST(Placement, StoredSizesBecomeUsableAndStayInsideTheScreen) {
  struct Case {
    Rect stored, want;
  };
  const Case cases[] = {
      // Plausible placements stand as stored.
      {{10, 10, 500, 500}, {10, 10, 500, 500}},
      {{300, 200, 640, 480}, {300, 200, 640, 480}},
      {{0, 0, 200, 150}, {0, 0, 200, 150}},
      // Beyond the screen: reduced to it.
      {{10, 10, 99999, 99999}, {0, 0, 1280, 984}},
      {{10, 10, 30000, 400}, {0, 10, 1280, 400}},
      {{10, 10, INT_MAX, INT_MAX}, {0, 0, 1280, 984}},
      // Zero, negative or too small: the design size.
      {{10, 10, 0, 0}, {10, 10, 560, 470}},
      {{10, 10, -40, -40}, {10, 10, 560, 470}},
      {{10, 10, 3, 26}, {10, 10, 560, 470}},
      {{10, 10, 199, 600}, {10, 10, 560, 600}},
      {{10, 10, INT_MIN, INT_MIN}, {10, 10, 560, 470}},
      // Positions anywhere in the integers.
      {{INT_MAX, INT_MAX, 500, 500}, {780, 484, 500, 500}},
      {{INT_MIN, INT_MIN, 500, 500}, {0, 0, 500, 500}},
      {{INT_MAX, INT_MIN, INT_MAX, INT_MIN}, {0, 0, 1280, 470}},
      {{-2147483647, 2147483647, 2147483647, -2147483647}, {0, 514, 1280, 470}},
  };
  for (const Case& c : cases) {
    const Rect got = FitPlacement(c.stored, kScreen);
    EXPECT_EQ(got, c.want) << Text(c.stored);
    EXPECT_GE(got.width, kMinUsableWidth);
    EXPECT_GE(got.height, kMinUsableHeight);
  }
  // A screen smaller than the design size: the design size is reduced to it.
  EXPECT_EQ(FitPlacement({5, 5, 0, 0}, {0, 0, 400, 300}), (Rect{0, 0, 400, 300}));
  // With no screen known only the size rule applies.
  EXPECT_EQ(FitPlacement({INT_MAX, INT_MIN, 3, 26}, Rect{}), (Rect{INT_MAX, INT_MIN, 560, 470}));
  EXPECT_EQ(FitPlacement({1, 2, 99999, 640}, Rect{}), (Rect{1, 2, 99999, 640}));
}

// The whole round: a hostile settings file opens a usable window, and the
// next close stores the corrected placement.
TEST(Placement, AHostileFileOpensAUsableWindowAndStoresItCorrected) {
  const support::TempDir dir("dresk-placement");
  const std::string path = dir.Sub(kSettingsFileName);
  const char* const files[] = {
      "Width=99999\nHeight=99999\n",
      "Width=0\nHeight=0\n",
      "Width=-40\nHeight=-40\n",
      "Width=3\nHeight=26\n",
      "Width=2147483647\nHeight=2147483647\n",
      "Left=2147483647\nTop=2147483647\nWidth=-2147483648\nHeight=2147483647\n",
      "Left=$80000000\nTop=0x7FFFFFFF\n",
  };
  for (const char* values : files) {
    std::ofstream(path, std::ios::trunc) << "[Position]\n" << values;
    HeadlessPlatform platform;
    platform.currentDir = dir.path();
    platform.available = kScreen;
    {
      TForm1 form(platform);
      form.UserShow();
      form.UserActivate();
      const Rect& b = platform.bounds;
      EXPECT_GE(b.left, 0) << values;
      EXPECT_GE(b.top, 0) << values;
      EXPECT_LE(std::int64_t{b.left} + b.width, kScreen.width) << values;
      EXPECT_LE(std::int64_t{b.top} + b.height, kScreen.height) << values;
      EXPECT_GE(b.width, kMinUsableWidth) << values;
      EXPECT_GE(b.height, kMinUsableHeight) << values;
      form.UserClose();
    }
    EXPECT_EQ(platform.Errors(), std::vector<std::string>()) << values;
    EXPECT_EQ(ReadPlacement(path), platform.bounds) << values;
    // The stored placement opens as it stands next time.
    EXPECT_EQ(FitPlacement(ReadPlacement(path), kScreen), platform.bounds) << values;
  }
}

}  // namespace
}  // namespace dresk

namespace dresk {
namespace {

// A section written in one go: its keys replaced or added in order, the
// other sections, comments and line ends as they were; read back whole,
// the first of a repeated key counting.
TEST(SettingsSection, SeveralKeysAreWrittenAtOnceAndReadBackInTheirOrder) {
  const support::TempDir dir("dresk-section");
  const std::string path = dir.Sub("QuorvelS.ini");
  ASSERT_TRUE(support::WriteFile(path, "; note\r\n[linedesigner]\r\nType=coax\r\ntype=twin\r\n\r\n[Position]\r\nLeft=5\r\n"));
  ASSERT_TRUE(WriteSettings(path, "LineDesigner", {{"Type", "microstrip"}, {"microstrip.w", "3 mm"}, {"Left", "7"}}));
  EXPECT_EQ(support::ReadFile(path),
            "; note\r\n[linedesigner]\r\nType=microstrip\r\ntype=twin\r\nmicrostrip.w=3 mm\r\nLeft=7\r\n\r\n"
            "[Position]\r\nLeft=5\r\n");
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Type", "microstrip"}, {"microstrip.w", "3 mm"}, {"Left", "7"}};
  EXPECT_EQ(ReadSection(path, "LineDesigner"), expected);
  EXPECT_TRUE(ReadSection(path, "Nowhere").empty());
  EXPECT_TRUE(ReadSection(dir.Sub("missing.ini"), "LineDesigner").empty());
}

}  // namespace
}  // namespace dresk
