// Proportional layout of the whole window against the 552 x 436 design
// client area.
#include "gui_fixture.h"
#include "shell/qt/scaling.h"

#include <climits>
#include <cstdint>

namespace dresk {
namespace {

class ScalingTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    Start();
  }
  void ResizeClient(int width, int height) {
    window->resize(width, height);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->width() == width && window->height() == height; }));
  }
};

TEST_F(ScalingTest, TwiceTheWidthDoublesLeftsAndWidthsOnly) {
  ResizeClient(2 * kDesignClientWidth, kDesignClientHeight);
  int checked = 0;
  for (ControlId id = 0; id < form->window.Count(); ++id) {
    const Control& c = form->window[id];
    QWidget* w = window->WidgetOf(id);
    if (w == nullptr) continue;
    const std::string& name = c.design->name;
    EXPECT_EQ(w->y(), c.bounds.top) << name;
    EXPECT_EQ(w->height(), c.bounds.height) << name;
    EXPECT_EQ(w->font().pixelSize(), c.design->fontSize) << name;
    // A label may grow to fit its text; all others keep their scaled width.
    if (c.design->kind == Kind::Label && !c.design->wordWrap) continue;
    EXPECT_EQ(w->x(), 2 * c.bounds.left) << name;
    EXPECT_EQ(w->width(), 2 * c.bounds.width) << name;
    ++checked;
  }
  EXPECT_GT(checked, 100);
}

TEST_F(ScalingTest, HalfTheSizeShrinksControlsAndFonts) {
  ResizeClient(kDesignClientWidth / 2, kDesignClientHeight / 2);
  struct Row {
    const char* name;
    QRect geometry;  // 0.5 x design, each rounded half away from zero
    int fontPixels;  // 0.5 x design, cut to a whole size
  };
  const Row rows[] = {
      {"Panel29", QRect(141, 79, 133, 136), 5},      // 281,158 265x272, 11 px
      {"InnerValue", QRect(80, 9, 25, 11), 5},       // 160,18 50x22, 11 px
      {"ErValue", QRect(17, 57, 13, 10), 4},         // 33,113 25x20, 9 px
      {"Panel57", QRect(3, 0, 15, 3), 5},            // 5,0 30x5: a zero top stays zero
      {"Label11", QRect(16, 58, 8, 8), 6},           // 31,115 15x16, 13 px
      {"TabSet2", QRect(211, -3, 60, 11), 5},        // 422,-6 120x21
  };
  for (const Row& r : rows) {
    QWidget* w = Widget(r.name);
    if (std::string(r.name) != "Label11") {
      EXPECT_EQ(w->geometry(), r.geometry) << r.name;
    } else {
      EXPECT_EQ(w->pos(), r.geometry.topLeft()) << r.name;
    }
    EXPECT_EQ(w->font().pixelSize(), r.fontPixels) << r.name;
  }
}

TEST(ScaleRuleTest, RoundsAndNeverCollapsesToZero) {
  const ScaleFactors tiny = FactorsFor(55, 43);  // about a tenth
  EXPECT_EQ(ScaleCoordinate(4, tiny.horizontal), 1);  // 0.398 rounds to 0, becomes 1
  EXPECT_EQ(ScaleCoordinate(0, tiny.horizontal), 0);
  EXPECT_EQ(ScaleFontSize(9, tiny), 1);
  EXPECT_EQ(ScaleFontSize(11, FactorsFor(552 * 2, 436 * 3)), 22);
}

TEST(ScaleRuleTest, HugeFactorsStayWithinWidgetCoordinates) {
  // Whatever size the window gets, no control's position plus size, nor a
  // font size, leaves the integers.
  const ScaleFactors huge = FactorsFor(INT_MAX, INT_MAX);
  const Rect r = ScaleRect({552, 436, 552, 436}, huge);
  EXPECT_LE(std::int64_t{r.left} + r.width, INT_MAX / 2);
  EXPECT_LE(std::int64_t{r.top} + r.height, INT_MAX / 2);
  EXPECT_GT(r.width, 1 << 20);
  EXPECT_LE(ScaleFontSize(INT_MAX, huge), 1 << 24);
  EXPECT_EQ(ScaleCoordinate(-552, huge.horizontal), -(1 << 24));
}

}  // namespace
}  // namespace dresk
