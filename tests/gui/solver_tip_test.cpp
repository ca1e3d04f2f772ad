// The explanation of the line geometry's impedance carries the field
// solution of the geometry shown, for each of the five line types, without
// the hover waiting for it. Expected values of the exact lines are worked by
// hand: a round coax Z0 = (η0/2π)·ln(D/d), two round wires
// Z0 = (η0/π)·arcosh(D/d), both in air.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QRegularExpression>
#include <QTest>
#include <QToolTip>
#include <cmath>

#include "fieldsolver/builders.h"
#include "fieldsolver/solver.h"
#include "tests/gui/gui_fixture.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace dresk {
namespace {

constexpr double kEta0 = 376.730313668;
constexpr int kSolveWaitMs = 20000;

class SolverTipTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    Start();
  }
  // The line type by its spin button, one step at a time.
  void ChooseLineType(LineType type) {
    for (int i = 0; i < 8 && form->state.LineType != type; ++i) {
      const bool up = form->state.LineType < type;
      QTest::mouseClick(Widget("SpinButton14"), Qt::LeftButton, Qt::NoModifier, QPoint(10, up ? 5 : 25));
    }
    ASSERT_EQ(form->state.LineType, type);
    // The panels change places once the events have run; a tooltip shown
    // before would be hidden by them.
    QTest::qWait(100);
  }
  // Hovers over the control and returns the tooltip shown.
  QString Hover(const std::string& name) {
    QWidget* w = Widget(name);
    const QPoint at = w->rect().center();
    QHelpEvent event(QEvent::ToolTip, at, w->mapToGlobal(at));
    QApplication::sendEvent(w, &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  }
  // The numbers of "Field solver: Z Ω ± E % …; the formula is ±D % from it."
  struct Line {
    double z = 0, estimate = 0, difference = 0;
  };
  static Line Parse(const QString& tip) {
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Field solver: ([0-9.]+) Ω ± ([0-9.]+) %.*the formula is ([+−]?)([0-9.]+) %"))
            .match(tip);
    EXPECT_TRUE(m.hasMatch()) << tip.toStdString();
    Line line;
    line.z = m.captured(1).toDouble();
    line.estimate = m.captured(2).toDouble();
    line.difference = (m.captured(3) == QStringLiteral("−") ? -1 : 1) * m.captured(4).toDouble();
    return line;
  }
  // Hovers until the solver's line is complete.
  Line Solved(const std::string& name) {
    const QString first = Hover(name);
    EXPECT_TRUE(first.contains(QStringLiteral("Field solver:"))) << first.toStdString();
    QString tip;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          tip = QToolTip::isVisible() ? QToolTip::text() : QString();
          return tip.contains(QStringLiteral("the formula is"));
        },
        kSolveWaitMs))
        << tip.toStdString();
    // Asked again, the line comes at once from what was solved.
    EXPECT_TRUE(Hover(name).contains(QStringLiteral("the formula is")));
    return Parse(tip);
  }
};

TEST_F(SolverTipTest, TheImpedanceExplanationAddsTheFieldSolutionForEveryLineType) {
  struct Case {
    LineType type;
    const char* control;
  };
  for (const Case c : {Case{LineType::RoundCoax, "ImpedanceValue"}, Case{LineType::SquareCoax, "ImpedanceValue"},
                       Case{LineType::ParallelRound, "ImpedanceValue"}, Case{LineType::ParallelSquare, "ImpedanceValue"},
                       Case{LineType::StripLine, "StripLineZo"}}) {
    SCOPED_TRACE(Code(c.type));
    ChooseLineType(c.type);
    QToolTip::hideText();
    const Line line = Solved(c.control);
    const double d = static_cast<double>(form->state.InnerDiameter), D = static_cast<double>(form->state.OuterDiameter);
    if (c.type == LineType::RoundCoax) {
      const double exact = kEta0 / (2 * M_PI) * std::log(D / d);
      EXPECT_NEAR(line.z, exact, 0.001 * exact);
      // 138 · log10 against η0/(2π) · ln: 138 / (59.9585 · ln 10) − 1 = −0.043 %.
      EXPECT_NEAR(line.difference, -0.043, 0.006);
    }
    if (c.type == LineType::ParallelRound) {
      const double exact = kEta0 / M_PI * std::acosh(D / d);
      EXPECT_NEAR(line.z, exact, 0.001 * exact);
      // 119.9 against η0/π = 119.917: −0.014 %.
      EXPECT_NEAR(line.difference, -0.014, 0.006);
    }
    if (c.type == LineType::StripLine) {
      // h is the gap to each plane: the solver's planes lie 2h + t apart.
      const double h = static_cast<double>(form->state.InnerSpacing), t = static_cast<double>(form->state.StripThickness);
      fieldsolver::CrossSection section;
      std::string error;
      ASSERT_TRUE(fieldsolver::BuildLine("stripline",
                                         {{"w", static_cast<double>(form->state.StripWidth)}, {"b", 2 * h + t}, {"t", t},
                                          {"er", static_cast<double>(form->state.Er)}},
                                         &section, &error));
      fieldsolver::FieldSolution expected;
      ASSERT_TRUE(fieldsolver::Solve(section, fieldsolver::SolveOptions{}, &expected, nullptr));
      EXPECT_NEAR(line.z, expected.z0, 1e-4 * expected.z0);
    }
    EXPECT_GT(line.z, 0);
    EXPECT_LT(line.estimate, 0.1);
    // The difference is the formula's from the solver's value as shown.
    const double formula = std::stod(ModelText(c.control));
    const double decimals = c.type == LineType::StripLine ? 0.05 : 0.005;  // the field's rounding
    const double expected = 100 * (formula - line.z) / line.z;
    // Three significant digits of the difference, the field's rounding and the solver's five digits.
    EXPECT_NEAR(line.difference, expected, 0.005 * std::fabs(expected) + 100 * decimals / line.z + 0.002)
        << "d " << d << " D " << D;
  }
  // The other values' explanations stay as they were.
  ChooseLineType(LineType::RoundCoax);
  QToolTip::hideText();
  EXPECT_FALSE(Hover("InnerValue").contains(QStringLiteral("Field solver")));
}

}  // namespace
}  // namespace dresk
