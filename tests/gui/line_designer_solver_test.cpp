// The Line designer's field solver on the offscreen platform: its values
// appear beside the formulas once the inputs settle, a change cancels the
// solve under way, the refinement finds the dimension by field solution,
// and the window computes what `dresk line` prints. The solver's own
// accuracy is the field solver's tests' business; here the exact coaxial
// line (Z0 = η0/(2π)·ln(D/d), worked by hand) shows that its value travels.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "cli/commands.h"
#include "designer/field_check.h"
#include "designer/line_designer.h"
#include "fieldsolver/builders.h"
#include "rf/line_model.h"
#include "tests/gui/line_designer_fixture.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace dresk {
namespace {

constexpr double kEta0Over2Pi = 59.95849163282242;  // 376.730313668 Ω / 2π

class LineDesignerSolverTest : public LineDesignerFixture {
 protected:
  // The solver's value of a result: the first number after "Field solver:".
  static double SolverNumber(const QLabel* label) {
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Field solver: ([0-9.,]+)")).match(label->text());
    EXPECT_TRUE(m.hasMatch()) << label->text().toStdString();
    return QLocale().toDouble(m.captured(1));
  }
  double Number(const std::string& key) const { return QLocale().toDouble(Field(key)->text()); }
  // A length field in metres, through its unit chooser's suffix.
  double Length(const std::string& key) const {
    const QString unit = Find<QComboBox>("unit." + key)->currentData().toString();
    const std::map<QString, double> metres = {{QStringLiteral("m"), 1},      {QStringLiteral("mm"), 1e-3},
                                              {QStringLiteral("um"), 1e-6},  {QStringLiteral("mil"), 25.4e-6},
                                              {QStringLiteral("in"), 25.4e-3}};
    EXPECT_TRUE(metres.count(unit)) << unit.toStdString();
    return Number(key) * (metres.count(unit) ? metres.at(unit) : 1);
  }
};

TEST_F(LineDesignerSolverTest, TheSolversValuesAppearBesideTheFormulasOnceTheInputsSettle) {
  Open();
  ChooseType("coax");
  Type(Field("er"), QStringLiteral("1"));
  Type(Field("inner"), QStringLiteral("1"));
  Type(Field("outer"), QStringLiteral("3.5"));
  // Right after typing the window waits for the inputs to settle.
  EXPECT_TRUE(designer_->SolverBusy());
  EXPECT_FALSE(Solved(Solver("z0")));
  QTRY_VERIFY_WITH_TIMEOUT(Solved(Solver("z0")), kSolveWaitMs);
  const double exact = kEta0Over2Pi * std::log(3.5);
  EXPECT_NEAR(SolverNumber(Solver("z0")), exact, 0.001 * exact);
  EXPECT_NEAR(SolverNumber(Solver("er_eff")), 1.0, 1e-4);
  EXPECT_TRUE(Solver("z0")->text().contains(QStringLiteral(" Ω ± "))) << Solver("z0")->text().toStdString();
  // The formula is exact here: it differs from the solution by well under 0.1 %.
  const QRegularExpressionMatch diff =
      QRegularExpression(QStringLiteral("formula ([+−]?)([0-9.]+) %")).match(Solver("z0")->text());
  ASSERT_TRUE(diff.hasMatch()) << Solver("z0")->text().toStdString();
  EXPECT_LT(diff.captured(2).toDouble(), 0.1);
  // The value's explanation and its description for screen readers carry it too.
  auto* z0 = Find<QLineEdit>("result.z0");
  EXPECT_TRUE(z0->toolTip().contains(QStringLiteral("Field solver:"))) << z0->toolTip().toStdString();
  EXPECT_TRUE(z0->accessibleDescription().contains(Solver("z0")->text()));
  EXPECT_FALSE(Solver("z0")->accessibleName().isEmpty());
  EXPECT_TRUE(designer_->AllText().contains(Solver("z0")->text()));
  // Results the solver does not give stay without a value beside them.
  for (QLabel* label : designer_->findChildren<QLabel*>()) {
    const QString name = label->objectName();
    if (!name.startsWith(QStringLiteral("solver.")) || name == QStringLiteral("solver.z0") ||
        name == QStringLiteral("solver.er_eff")) {
      continue;
    }
    EXPECT_FALSE(label->isVisible()) << name.toStdString();
  }
}

TEST_F(LineDesignerSolverTest, TheSolversValuesUseTheUsersDecimalSeparator) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  Open();
  ChooseType("coax");
  Type(Field("er"), QStringLiteral("1"));
  Type(Field("inner"), QStringLiteral("1"));
  Type(Field("outer"), QStringLiteral("3,5"));
  QTRY_VERIFY_WITH_TIMEOUT(Solved(Solver("z0")), kSolveWaitMs);
  const QString text = Solver("z0")->text();
  EXPECT_TRUE(text.contains(QLatin1Char(','))) << text.toStdString();
  EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[0-9]\\.[0-9]")))) << text.toStdString();
  const double exact = kEta0Over2Pi * std::log(3.5);
  EXPECT_NEAR(SolverNumber(Solver("z0")), exact, 0.001 * exact);
}

TEST_F(LineDesignerSolverTest, CoupledLinesGetEachModeAndNonTemLinesANote) {
  Open();
  ChooseType("coupled-microstrip");
  for (const char* key : {"z_even", "z_odd", "z_diff", "z_common", "er_eff_even", "er_eff_odd"}) {
    SCOPED_TRACE(key);
    QTRY_VERIFY_WITH_TIMEOUT(Solved(Solver(key)), kSolveWaitMs);
  }
  // Zdiff = 2·Zodd and Zcommon = Zeven/2 hold for the solver's values as shown (5 digits).
  EXPECT_NEAR(SolverNumber(Solver("z_diff")), 2 * SolverNumber(Solver("z_odd")), 1e-3 * SolverNumber(Solver("z_diff")));
  EXPECT_NEAR(SolverNumber(Solver("z_common")), SolverNumber(Solver("z_even")) / 2,
              1e-3 * SolverNumber(Solver("z_common")));
  for (const char* id : {"twisted-pair", "waveguide"}) {
    SCOPED_TRACE(id);
    ChooseType(id);
    auto* note = Find<QLabel>("solverNote");
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().contains(QStringLiteral("not a TEM line"))) << note->text().toStdString();
    EXPECT_FALSE(designer_->SolverBusy());
    for (QLabel* label : designer_->findChildren<QLabel*>()) {
      if (label->objectName().startsWith(QStringLiteral("solver."))) {
        EXPECT_FALSE(label->isVisible());
      }
    }
  }
}

// A change while the solver runs cancels it: only the last inputs' solution
// is reported, and it is the one shown.
TEST_F(LineDesignerSolverTest, AChangeCancelsTheSolveUnderWay) {
  Open();
  ChooseType("microstrip");
  designer::FieldCheck& check = designer_->SolverCheck();
  check.settleMs = 0;
  int reported = 0;
  std::vector<fieldsolver::LineInputs> started;
  const auto shown = check.onDone;
  check.onDone = [&](const designer::FieldJob& job, const designer::FieldOutcome& outcome) {
    ++reported;
    shown(job, outcome);
  };
  check.onStarted = [&](const designer::FieldJob& job) { started.push_back(job.inputs); };
  QTRY_VERIFY_WITH_TIMEOUT(!designer_->SolverBusy(), kSolveWaitMs);
  reported = 0;
  started.clear();
  Type(Field("w"), QStringLiteral("2"));
  // The first solve starts; the next key arrives while it runs.
  QTRY_VERIFY_WITH_TIMEOUT(!started.empty(), kSolveWaitMs);
  QTest::keyClicks(Field("w"), QStringLiteral(".5"));
  QTRY_VERIFY_WITH_TIMEOUT(!designer_->SolverBusy(), kSolveWaitMs);
  QApplication::processEvents();
  EXPECT_GE(started.size(), 2u);
  EXPECT_EQ(reported, 1);
  EXPECT_DOUBLE_EQ(started.back().at("w"), 2.5e-3);
  // What is shown is the solution of the last inputs.
  fieldsolver::CrossSection section;
  std::string error;
  ASSERT_TRUE(fieldsolver::BuildLine("microstrip", started.back(), &section, &error)) << error;
  fieldsolver::FieldSolution expected;
  ASSERT_TRUE(fieldsolver::Solve(section, fieldsolver::SolveOptions{}, &expected, nullptr));
  EXPECT_NEAR(SolverNumber(Solver("z0")), expected.z0, 1e-4 * expected.z0);

  // Closing the window while a solve runs cancels it and leaves nothing behind.
  check.onDone = nullptr;
  check.onStarted = nullptr;
  Type(Field("w"), QStringLiteral("3"));
  QTRY_VERIFY_WITH_TIMEOUT(designer_->SolverBusy(), kSolveWaitMs);
  designer_->close();
  EXPECT_FALSE(designer_->SolverBusy());
  designer_.reset();
  QApplication::processEvents();
}

TEST_F(LineDesignerSolverTest, TheRefinementFindsTheDimensionByFieldSolution) {
  Open();
  ChooseType("microstrip");
  auto* refine = Find<QPushButton>("refine");
  EXPECT_FALSE(refine->isEnabled());
  auto* solveW = Find<QCheckBox>("solve.w");
  solveW->setFocus();
  QTest::keyClick(solveW, Qt::Key_Space);
  ASSERT_TRUE(solveW->isChecked());
  Type(Find<QLineEdit>("wanted"), QStringLiteral("50"));
  ASSERT_TRUE(refine->isEnabled());
  designer_->SolverRefinement().progressAfterMs = 0;
  bool progressSeen = false;
  const auto progress = designer_->SolverRefinement().onProgress;
  designer_->SolverRefinement().onProgress = [&](const designer::FieldJob& job, double f) {
    progressSeen = progressSeen || Find<QProgressBar>("solverProgress")->isVisible();
    progress(job, f);
    progressSeen = progressSeen || Find<QProgressBar>("solverProgress")->isVisible();
  };
  // By the keyboard: the button's mnemonic.
  QTest::keyClick(designer_.get(), Qt::Key_F, Qt::AltModifier);
  auto* note = Find<QLabel>("solverNote");
  QTRY_VERIFY_WITH_TIMEOUT(note->text().contains(QStringLiteral("gives")), kSolveWaitMs);
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("Field solver: \\S.* ([0-9.]+) mm gives ([0-9.]+) Ω")).match(note->text());
  ASSERT_TRUE(m.hasMatch()) << note->text().toStdString();
  const double w = m.captured(1).toDouble() * 1e-3;
  // That width, solved anew, gives 50 Ω to the refinement's tolerance (and the shown digits).
  ASSERT_EQ(Find<QComboBox>("unit.w")->currentText(), QStringLiteral("mm"));
  fieldsolver::CrossSection section;
  std::string error;
  ASSERT_TRUE(fieldsolver::BuildLine("microstrip", {{"w", w}, {"h", Length("h")}, {"t", Length("t")}, {"er", Number("er")}},
                                     &section, &error))
      << error;
  fieldsolver::FieldSolution check;
  ASSERT_TRUE(fieldsolver::Solve(section, fieldsolver::SolveOptions{}, &check, nullptr));
  EXPECT_NEAR(check.z0, 50, 50 * 5e-4);
  EXPECT_NEAR(m.captured(2).toDouble(), 50, 0.01);
  EXPECT_TRUE(progressSeen);
}

// Every mnemonic of the window is its own, for every line type.
TEST_F(LineDesignerSolverTest, NoTwoControlsShareAMnemonic) {
  Open();
  for (const rf::LineModel* model : rf::LineModels()) {
    SCOPED_TRACE(model->Id());
    ChooseType(model->Id());
    std::map<QChar, QString> owner;
    for (QWidget* w : designer_->findChildren<QWidget*>()) {
      if (!w->isVisibleTo(designer_.get())) continue;
      QString text;
      if (auto* label = qobject_cast<QLabel*>(w); label != nullptr && label->buddy() != nullptr) text = label->text();
      if (auto* button = qobject_cast<QAbstractButton*>(w)) text = button->text();
      const int at = text.indexOf(QLatin1Char('&'));
      if (at < 0 || at + 1 >= text.size()) continue;
      const QChar letter = text[at + 1].toLower();
      const auto [it, fresh] = owner.emplace(letter, text);
      EXPECT_TRUE(fresh) << "'" << QString(letter).toStdString() << "' of " << text.toStdString() << " and "
                         << it->second.toStdString();
    }
    EXPECT_EQ(owner.count(QLatin1Char('t')), 1u);
    EXPECT_TRUE(owner[QLatin1Char('t')].startsWith(QStringLiteral("Line &type")));
  }
}

// The window and `dresk line` compute the same numbers from the same inputs,
// to the last bit: both go through the line engine the same way.
TEST_F(LineDesignerSolverTest, TheWindowAndDreskLineGiveTheSameNumbers) {
  Open();
  for (const char* id : {"coax", "microstrip", "coupled-stripline", "cpw", "waveguide"}) {
    SCOPED_TRACE(id);
    ChooseType(id);
    if (std::string(id) == "microstrip") Type(Field("w"), QStringLiteral("1.234567"));
    // The window's own inputs, with their units, as the command's words.
    cli::Args args = {"line", id, "--json"};
    for (QLineEdit* field : designer_->findChildren<QLineEdit*>()) {
      const QString name = field->objectName();
      if (!name.startsWith(QStringLiteral("field.")) || field->text().trimmed().isEmpty()) continue;
      const QString key = name.mid(6);
      QString value = field->text().trimmed();
      if (auto* unit = designer_->findChild<QComboBox*>(QStringLiteral("unit.") + key)) {
        value += unit->currentData().toString();
      }
      args.push_back("--" + key.toStdString());
      args.push_back(value.toStdString());
    }
    std::ostringstream out, err;
    ASSERT_EQ(cli::Run(args, out, err), 0) << err.str();
    const nlohmann::json j = nlohmann::json::parse(out.str());
    int compared = 0;
    for (const auto& [key, value] : j.items()) {
      if (!value.is_number()) continue;
      const std::optional<double> shown = designer_->ResultValue(key);
      if (!shown) continue;
      EXPECT_EQ(*shown, value.get<double>()) << key;
      ++compared;
    }
    EXPECT_GE(compared, 4);
    // dresk solve gives the field solution the window shows beside the formula.
    if (std::string(id) == "waveguide") continue;
    args[0] = "solve";
    std::ostringstream solveOut, solveErr;
    ASSERT_EQ(cli::Run(args, solveOut, solveErr), 0) << solveErr.str();
    const nlohmann::json solved = nlohmann::json::parse(solveOut.str());
    const std::string key = solved.contains("z_diff") ? "z_diff" : "z0";
    QTRY_VERIFY_WITH_TIMEOUT(Solved(Solver(key)), kSolveWaitMs);
    const double z = solved[key].get<double>();
    EXPECT_NEAR(SolverNumber(Solver(key)), z, 5e-5 * z) << Solver(key)->text().toStdString();
  }
}

}  // namespace
}  // namespace dresk
