// No field or read-out cuts its text without a mark: at every window size
// from three quarters of the design size up, the text shows whole in a font
// shrunk to fit, or elided with its whole text in the tooltip.
#include <QFontMetrics>

#include "core/accessible_names.h"
#include "gui_fixture.h"
#include "shell/qt/control_widgets.h"
#include "shell/qt/num_edit.h"

namespace dresk {
namespace {

const QString kEllipsis(QChar(0x2026));

struct Case {
  const char* control;
  const char* text;
  // From this scale up the text shows whole at a legible size; below it,
  // it may show elided.
  double wholeFrom = 0.75;
};

// Texts the calculators write, the longest of their kind.
const Case kCases[] = {
    {"OuterValue", "100.0000"},          {"ImpedanceValue", "67857.37"},
    {"InnerValue", "-19.0500"},          {"ImpedanceValue", "-1832.63"},
    {"PBNumEdit5", "1296.000"},          {"PBNumEdit4", "0.67"},
    {"ZinValue", "-1234.56"},            {"ZoutValue", "1234.5"},
    {"ForwardPower", "1500.00"},         {"ReflectedPower", "1500.00"},
    {"ErValue", "9.8"},                  {"FractionValue", "63"},
    // The narrowest field: four characters need all of it.
    {"ErValue", "10.2", 1.0},
    {"ThicknessValue", "-12.3456"},      {"StripLineZo", "-1832.63"},
    {"HalfInnerSpacing", "100.0000"},    {"WidthValue", "100.0000"},
    // Lengths of nine and ten characters in millimetres: below the design
    // size they show elided rather than in digits too small to read.
    {"Panel10", "120738.551", 1.0},      {"Panel11", "40246.184", 1.0},
    {"Panel12", "482954.204", 1.0},           {"Panel17", "0.984375 \""},
    {"Panel22", "25.003 mm"},            {"Panel15", "1.2E03"},
    {"Panel28", "48"},                   {"Panel30", "1.9E12"},
    {"Panel31", "-102.8 dB"},            {"Panel33", "-1.9E12%"},
    {"Panel45", "-102.8 dB"},            {"Panel46", "-102.8 dB"},
    {"Panel36", "1234.5 w"},             {"Panel40", "1.9E12"},
    {"Panel39", "-1.9E12"},              {"Panel34", "40 dB"},
    {"Panel19", " VSWR degradation = 1 : 1.30  (17.73 dB return loss)"},
    {"Panel19", " VSWR degradation = 1 : 1234.56  (-102.84 dB return loss)"},
    {"Panel18", "Reflection coefficient = 0.130"},
    {"Panel24", "1296.000 MHz"},         {"Panel26", "12.5 ft"},
    {"Panel23", "13.402 ft"},            {"Panel21", "-30.07"},
    {"Panel42", "12.3"},
};

// Window client sizes, as fractions of the design size (width, height).
const double kSizes[][2] = {{0.75, 0.75}, {0.8, 0.9}, {1.0, 1.0}, {0.75, 1.25}, {1.3, 1.1}, {2.0, 2.0}};

class TextFitTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    Start();
    // The panels hidden at start are looked at too.
    form->window.Show(Id("Panel20"));
    form->window.Show(Id("Panel50"));
  }
  void ResizeClient(double fx, double fy) {
    const int width = static_cast<int>(kDesignClientWidth * fx), height = static_cast<int>(kDesignClientHeight * fy);
    window->resize(width, height);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->width() == width && window->height() == height; }));
  }
  void Show(const Case& c) {
    // The strip line's panel and the round conductors' lie on one place:
    // the one checked lies on top, the other is not shown under it.
    const ControlId panel = CalculatorOf(form->window, Id(c.control));
    if (panel != kNoControl) form->window.BringToFront(panel);
    form->window.SetText(Id(c.control), c.text);
    QApplication::processEvents();
  }
};

// What a field or read-out shows: the font and text painted, the room for
// them, and the tooltip.
struct Shown {
  QFont font;
  QString text;
  QRect area;
  QString tip;
  bool elided = false;
  bool wholeInView = true;  // a field has not scrolled its text
};

Shown ShownBy(QWidget* w) {
  if (auto* field = dynamic_cast<NumericField*>(w)) {
    field->repaint();  // the line edit places its text as it paints
    const QRect area = field->TextArea();
    // The caret before the first and after the last character stays inside
    // the room: the line edit has not scrolled part of the text away.
    const QRect first = field->CaretRect(0), last = field->CaretRect(static_cast<int>(field->text().size()));
    const bool inView = first.center().x() >= area.left() && last.center().x() <= area.right() + 1;
    return {field->font(), field->Shown().text, area, field->toolTip(), field->Shown().elided, inView};
  }
  auto* panel = dynamic_cast<PanelWidget*>(w);
  EXPECT_NE(panel, nullptr);
  const FittedText& fit = panel->Shown();
  return {fit.font, fit.text, panel->TextArea(), panel->toolTip(), fit.elided, true};
}

TEST_F(TextFitTest, EveryTextShowsWholeOrMarkedAtEverySize) {
  for (const auto& size : kSizes) {
    ResizeClient(size[0], size[1]);
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::string(c.control) + " \"" + c.text + "\" at " + std::to_string(size[0]) + " x " +
                   std::to_string(size[1]));
      Show(c);
      QWidget* w = Widget(c.control);
      const Shown s = ShownBy(w);
      const QString whole = QString::fromUtf8(c.text);
      EXPECT_LE(QFontMetrics(s.font).horizontalAdvance(s.text), s.area.width());
      // An elided field paints its text itself.
      EXPECT_TRUE(s.elided || s.wholeInView);
      if (s.text == whole) {
        EXPECT_FALSE(s.tip.contains(whole));
      } else {
        EXPECT_TRUE(s.text.contains(kEllipsis)) << s.text.toStdString();
        EXPECT_TRUE(s.tip.contains(whole)) << s.tip.toStdString();
      }
      // Legible sizes keep the texts the calculators write whole.
      if (std::min(size[0], size[1]) >= c.wholeFrom) {
        EXPECT_EQ(s.text, whole) << "font " << s.font.pixelSize() << " px";
      }
    }
  }
}

// A read-out's text keeps a pixel off its bevels: no digit is painted
// into the bevel nor cut at it ("80492.367" must not read "30492.367").
TEST_F(TextFitTest, ReadOutTextsKeepClearOfTheirBevels) {
  for (const auto& size : kSizes) {
    ResizeClient(size[0], size[1]);
    for (const Case& c : kCases) {
      auto* panel = dynamic_cast<PanelWidget*>(Widget(c.control));
      if (panel == nullptr || panel->TextArea() == panel->rect()) continue;  // fields; read-outs without bevels
      SCOPED_TRACE(std::string(c.control) + " \"" + c.text + "\" at " + std::to_string(size[0]) + " x " +
                   std::to_string(size[1]));
      Show(c);
      const QImage image = panel->grab().toImage();
      const QRect area = panel->TextArea();
      const QRgb ground = image.pixel(area.left(), area.top());
      // The first and last columns inside the bevels carry no ink.
      for (const int x : {area.left(), area.right()}) {
        int inked = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) inked += image.pixel(x, y) != ground ? 1 : 0;
        EXPECT_EQ(inked, 0) << "column " << x << " of " << area.left() << " … " << area.right();
      }
    }
  }
}

TEST_F(TextFitTest, BelowTheFloorTheTextIsElidedAndTheTooltipGivesItWhole) {
  ResizeClient(0.75, 0.75);
  const QString longest = QStringLiteral("-1.18973149535723E4932");
  // A read-out without a hint of its own.
  ASSERT_FALSE(form->window[Id("Panel21")].design->hintShown);
  Show({"Panel21", "-1.18973149535723E4932"});
  Shown s = ShownBy(Widget("Panel21"));
  EXPECT_EQ(s.font.pixelSize(), kLegibleFloorPixels);
  EXPECT_TRUE(s.text.contains(kEllipsis));
  EXPECT_LE(QFontMetrics(s.font).horizontalAdvance(s.text), s.area.width());
  EXPECT_EQ(s.tip, longest);
  Show({"Panel21", "30.07"});
  EXPECT_TRUE(Widget("Panel21")->toolTip().isEmpty());

  // A field keeps its own hint below the whole text.
  Show({"InnerValue", "-1.18973149535723E4932"});
  s = ShownBy(Widget("InnerValue"));
  EXPECT_TRUE(s.text.contains(kEllipsis));
  EXPECT_EQ(s.tip, longest + QStringLiteral("\nOuter diameter of inner "));
  Show({"InnerValue", "19.0500"});
  EXPECT_EQ(Widget("InnerValue")->toolTip(), QStringLiteral("Outer diameter of inner "));
}

}  // namespace
}  // namespace dresk
