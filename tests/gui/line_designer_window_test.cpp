// The Line designer as a window among others: what a screen reader reads of
// its changing lines, the room it needs, its help page and keys, the words
// and signs of its messages, the figures set beside the field solution
// (like with like: the static formula against the quasi-static solution)
// and its delays, and its solve worker, which no solve may hold up.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>

#include "designer/accessible_roles.h"
#include "designer/field_check.h"
#include "designer/line_designer.h"
#include "feedwindow/feed_workbench.h"
#include "rf/line_delay.h"
#include "rf/line_model.h"
#include "tests/gui/line_designer_fixture.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline std::ostream& operator<<(std::ostream& os, const QString& s) { return os << s.toStdString(); }

namespace dresk {
namespace {

class LineDesignerWindowTest : public LineDesignerFixture {
 protected:
  // The percentage after `word` in a solver text: "formula +0.05 %" → 0.05.
  static double PercentAfter(const QString& text, const QString& word) {
    const QRegularExpressionMatch m =
        QRegularExpression(word + QStringLiteral(" ([+−]?)([0-9.]+) %")).match(text);
    EXPECT_TRUE(m.hasMatch()) << text.toStdString();
    return (m.captured(1) == QStringLiteral("−") ? -1 : 1) * m.captured(2).toDouble();
  }
  // What a screen reader gets of a widget: its name and its text.
  static std::pair<QString, QString> Read(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    if (a == nullptr) return {};
    QAccessibleTextInterface* t = a->textInterface();
    return {a->text(QAccessible::Name), t != nullptr ? t->text(0, t->characterCount()) : QString()};
  }
};

TEST_F(LineDesignerWindowTest, AScreenReaderReadsTheStatusLineAndTheNotes) {
  Open();
  ChooseType("microstrip");
  Find<QCheckBox>("solve.w")->click();
  auto* status = Find<QLabel>("status");
  ASSERT_FALSE(status->text().isEmpty());
  EXPECT_EQ(Read(status), std::make_pair(QStringLiteral("Status"), status->text()));
  // A refused input: the reason, not only "Status".
  Type(Field("h"), QStringLiteral("x"));
  EXPECT_TRUE(Read(status).second.contains(QStringLiteral("not a number"))) << Read(status).second.toStdString();

  ChooseType("waveguide");
  auto* note = Find<QLabel>("solverNote");
  ASSERT_TRUE(note->isVisible());
  EXPECT_EQ(Read(note), std::make_pair(QStringLiteral("Field solver"), note->text()));

  // The kit's readable line, as the workbench's status line uses it.
  QLabel line;
  designer::GiveReadableText(&line, QAccessible::StatusBar, QStringLiteral("Status"));
  designer::SetReadableText(&line, QStringLiteral("Saved"));
  EXPECT_EQ(Read(&line), std::make_pair(QStringLiteral("Status"), QStringLiteral("Saved")));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&line)->role(), QAccessible::StatusBar);
}

// The workbench's status line comes from the same kit.
TEST_F(LineDesignerWindowTest, TheWorkbenchsStatusLineIsReadWithItsText) {
  feedwindow::FeedWorkbench bench({}, nullptr);
  auto* status = bench.findChild<QLabel*>(QStringLiteral("status"));
  ASSERT_NE(status, nullptr);
  designer::SetReadableText(status, QStringLiteral("Saved"));
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(status);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(a->textInterface(), nullptr);
  EXPECT_EQ(Read(status), std::make_pair(QStringLiteral("Status"), QStringLiteral("Saved")));
}

// Placed at its final size: the field solution coming in does not widen
// the window over the screen's edge, and every line type's content is
// narrow enough for a 1280 px screen (the height scrolls; the warnings, the
// solver's note and the buttons stay below the scrolled part, in sight).
TEST_F(LineDesignerWindowTest, TheWindowIsPlacedAtItsFinalSizeOnTheScreen) {
  QWidget neighbour;
  neighbour.setGeometry(0, 0, 300, 200);
  neighbour.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&neighbour));
  designer_ = std::make_unique<designer::LineDesigner>(nullptr);
  designer_->ShowBeside(&neighbour);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(designer_.get()));
  const QRect area = designer_->screen()->availableGeometry();
  for (const char* id : {"coax", "coupled-microstrip", "microstrip"}) {
    ChooseType(id);
    QApplication::processEvents();
    const QSize before = designer_->size();
    QTRY_VERIFY_WITH_TIMEOUT(!designer_->SolverBusy(), kSolveWaitMs);
    QApplication::processEvents();
    EXPECT_EQ(designer_->size(), before) << id;
    EXPECT_TRUE(area.contains(designer_->frameGeometry())) << id;
  }

  auto* scroll = designer_->findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  for (const char* name : {"warnings", "solverNote", "status", "copyAll", "close"}) {
    EXPECT_FALSE(scroll->isAncestorOf(Find<QWidget>(name))) << name;
  }
  for (const rf::LineModel* m : rf::LineModels()) {
    ChooseType(m->Id());
    const int need = scroll->widget()->minimumSizeHint().width() + scroll->verticalScrollBar()->sizeHint().width();
    EXPECT_LE(need, 1200) << m->Id();
  }
}

TEST_F(LineDesignerWindowTest, F1OpensTheLineTypesPageAndCtrlShiftFTheWorkbench) {
  Open();
  std::string asked;
  int workbench = 0;
  designer_->onHelp = [&asked](const std::string& page) { asked = page; };
  designer_->onOpenWorkbench = [&workbench] { ++workbench; };
  QFile contents(QStringLiteral(DRESK_SOURCE_DIR "/docs/help/Tolvani.qhp"));
  ASSERT_TRUE(contents.open(QIODevice::ReadOnly));
  const QString listed = QString::fromUtf8(contents.readAll());
  for (const rf::LineModel* m : rf::LineModels()) {
    ChooseType(m->Id());
    QTest::keyClick(Field(m->Parameters().front().key), Qt::Key_F1);
    EXPECT_EQ(asked, "line-" + m->Id() + ".html");
    EXPECT_TRUE(QFile::exists(QStringLiteral(DRESK_SOURCE_DIR "/docs/help/html/") + QString::fromStdString(asked))) << asked;
    EXPECT_TRUE(listed.contains(QStringLiteral("html/") + QString::fromStdString(asked))) << asked;
  }
  QTest::keyClick(Find<QComboBox>("type"), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(workbench, 1);
}

TEST_F(LineDesignerWindowTest, MessagesSayEpsilonRAndNegativeValuesTheMinusSign) {
  Open();
  ChooseType("coax");
  Type(Field("er"), QStringLiteral("0.5"));
  const QString status = Find<QLabel>("status")->text();
  EXPECT_TRUE(status.contains(QStringLiteral("εr"))) << status;
  EXPECT_FALSE(QRegularExpression(QStringLiteral("\\ber\\b")).match(status).hasMatch()) << status;
  Type(Field("er"), QStringLiteral("2.25"));
  Type(Field("angle"), QStringLiteral("-90"));
  const QString length = Find<QLineEdit>("result.length_for_angle_m")->text();
  EXPECT_TRUE(length.startsWith(QChar(0x2212))) << length;
  EXPECT_LT(*designer_->ResultValue("length_for_angle_m"), 0);
}

// Microstrip at 5 GHz: the dispersive formula is some per cent above the
// quasi-static field solution, the static one within a fraction of one.
TEST_F(LineDesignerWindowTest, TheFieldSolutionIsComparedWithTheStaticFormula) {
  Open();
  ChooseType("microstrip");
  Type(Field("f"), QStringLiteral("5"));
  auto* unit = Find<QComboBox>("unit.f");
  unit->setCurrentIndex(unit->findData(QStringLiteral("GHz")));
  emit unit->activated(unit->currentIndex());
  QTRY_VERIFY_WITH_TIMEOUT(Solved(Solver("er_eff")), kSolveWaitMs);
  const QString er = Solver("er_eff")->text();
  EXPECT_LT(std::fabs(PercentAfter(er, QStringLiteral("formula"))), 0.5) << er;
  EXPECT_GT(PercentAfter(er, QStringLiteral("dispersion to 5 GHz:")), 2) << er;
  // The refinement likewise: the static formula's width, not the one for
  // 50 Ω at 5 GHz (1.7 % wider), is set against the field solution's.
  Find<QCheckBox>("solve.w")->click();
  Find<QPushButton>("refine")->click();
  auto* note = Find<QLabel>("solverNote");
  QTRY_VERIFY_WITH_TIMEOUT(note->text().contains(QStringLiteral("gives")), kSolveWaitMs);
  EXPECT_LT(std::fabs(PercentAfter(note->text(), QStringLiteral("mm is"))), 0.5) << note->text();

  // A TEM line has no dispersion to show, and εeff = εr exactly is no "2e-14 %".
  ChooseType("coax");
  QTRY_VERIFY_WITH_TIMEOUT(Solved(Solver("er_eff")), kSolveWaitMs);
  for (const char* key : {"z0", "er_eff"}) {
    const QString text = Solver(key)->text();
    EXPECT_FALSE(text.contains(QStringLiteral("dispersion"))) << text;
    EXPECT_FALSE(text.contains(QStringLiteral("e-"))) << text;
  }
  EXPECT_TRUE(Solver("er_eff")->text().endsWith(QStringLiteral("formula 0 %"))) << Solver("er_eff")->text();
}

TEST_F(LineDesignerWindowTest, ADispersiveLineShowsItsPhaseAndGroupDelay) {
  Open();
  ChooseType("microstrip");
  EXPECT_FALSE(designer_->ResultValue("delay_s_per_m"));
  const std::optional<double> phase = designer_->ResultValue("phase_delay_s_per_m");
  const std::optional<double> group = designer_->ResultValue("group_delay_s_per_m");
  ASSERT_TRUE(phase && group);
  const designer::DesignedLine& line = designer_->Designed();
  ASSERT_NE(line.model, nullptr);
  rf::Solution s;
  rf::Failure failure;
  ASSERT_TRUE(line.model->Compute(line.inputs, &s, &failure));
  const rf::LineDelays engine = rf::DelaysOf(*line.model, line.inputs, s);
  EXPECT_EQ(*phase, engine.phase);
  EXPECT_EQ(*group, engine.group);
  EXPECT_GT(*group, *phase);
  EXPECT_FALSE(Find<QLineEdit>("result.group_delay_s_per_m")->toolTip().contains(QStringLiteral("are equal")));

  ChooseType("coax");
  EXPECT_TRUE(designer_->ResultValue("delay_s_per_m"));
  EXPECT_FALSE(designer_->ResultValue("group_delay_s_per_m"));
}

TEST_F(LineDesignerWindowTest, ASolveShortOfItsEstimateSaysSo) {
  Open();
  ChooseType("microstrip");
  designer_->SolverCheck().options.maxUnknowns = 60;
  Type(Field("w"), QStringLiteral("2.9"));
  QTRY_VERIFY_WITH_TIMEOUT(Solved(Solver("z0")), kSolveWaitMs);
  EXPECT_TRUE(Solver("z0")->text().contains(QStringLiteral("not converged"))) << Solver("z0")->text();
  auto* note = Find<QLabel>("solverNote");
  EXPECT_TRUE(note->isVisible());
  EXPECT_TRUE(note->text().contains(QStringLiteral("not converged"))) << note->text();
  // A refinement on such solutions says so as well.
  designer_->SolverRefinement().options.maxUnknowns = 60;
  Find<QCheckBox>("solve.w")->click();
  Find<QPushButton>("refine")->click();
  QTRY_VERIFY_WITH_TIMEOUT(note->text().contains(QStringLiteral("gives")), kSolveWaitMs);
  EXPECT_TRUE(note->text().contains(QStringLiteral("(not converged)"))) << note->text();
}

// A solve that does not look at its cancel flag (as the mesh builder once
// did) holds up neither the next solve nor the window's end.
TEST(FieldCheckWorker, AStuckSolveHoldsUpNeitherTheNextNorTheEnd) {
  auto release = std::make_shared<std::atomic<bool>>(false);
  auto stuckEnded = std::make_shared<std::atomic<bool>>(false);
  int done = 0;
  std::string doneType;
  {
    designer::FieldCheck check;
    check.exitWaitMs = 50;
    check.runner = [release, stuckEnded](const designer::FieldJob& job, const fieldsolver::SolveOptions&,
                                         const std::atomic<bool>*, const fieldsolver::Progress&) {
      designer::FieldOutcome outcome;
      if (job.type == "stuck") {
        while (!release->load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        stuckEnded->store(true);
      }
      outcome.ok = true;
      return outcome;
    };
    check.onDone = [&](const designer::FieldJob& job, const designer::FieldOutcome&) {
      ++done;
      doneType = job.type;
    };
    check.StartNow({"stuck", {}, {}, 0});
    check.StartNow({"quick", {}, {}, 0});
    QTRY_COMPARE_WITH_TIMEOUT(done, 1, kSolveWaitMs);
    EXPECT_EQ(doneType, "quick");
    EXPECT_EQ(check.Workers(), 1);  // the stuck one, still running
    // Two stuck workers at most: a third solve waits for one of them.
    check.StartNow({"stuck", {}, {}, 0});
    check.StartNow({"quick", {}, {}, 0});
    QTest::qWait(200);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(check.Workers(), 2);
    release->store(true);
    QTRY_COMPARE_WITH_TIMEOUT(done, 2, kSolveWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(check.Workers(), 0, kSolveWaitMs);
    release->store(false);
    stuckEnded->store(false);
    check.StartNow({"stuck", {}, {}, 0});
    QTRY_COMPARE_WITH_TIMEOUT(check.Workers(), 1, kSolveWaitMs);
  }  // the destructor returns with the stuck worker still running
  EXPECT_FALSE(stuckEnded->load());
  release->store(true);
  QTRY_VERIFY_WITH_TIMEOUT(stuckEnded->load(), kSolveWaitMs);
}

}  // namespace
}  // namespace dresk
