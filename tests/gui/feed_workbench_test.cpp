// The feed-line workbench on the offscreen platform: what the user types
// and chooses reaches the feed-line engine and comes back as `dresk feed`
// prints it, bit for bit; the chart, the plots and the files show the same
// numbers; faults are named and change nothing; the keyboard reaches every
// control and the settings file keeps the inputs. The engine's own accuracy
// is its tests' business; the lossless quarter-wave line (Zin = Z0²/R,
// worked by hand) shows that the right numbers travel.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <charconv>
#include <clocale>
#include <cmath>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>

#include "cli/commands.h"
#include "designer/designed_line.h"
#include "designer/line_designer.h"
#include "feedline/engine_line.h"
#include "cli/feed_inputs.h"
#include "feedline/feed.h"
#include "feedline/touchstone.h"
#include "feedwindow/band_plots.h"
#include "feedwindow/feed_workbench.h"
#include "feedwindow/smith_chart.h"
#include "rf/units.h"
#include "shell/logic/cable_files.h"
#include "shell/logic/settings_file.h"
#include "shell/qt/context_menu.h"
#include "shell/qt/feed_workbench_settings.h"
#include "shell/qt/line_designer_settings.h"
#include "tests/gui/gui_fixture.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline std::ostream& operator<<(std::ostream& os, const QString& s) { return os << s.toStdString(); }

namespace dresk {
namespace {

using feedwindow::FeedWorkbench;

constexpr const char* kRg213 = "Satec RG-213 (MIL-C-17F)";

std::vector<Cable> ShippedCables() {
  return LoadCableFile(std::string(DRESK_SOURCE_DIR) + "/data/cables.ini").cables;
}

nlohmann::json RunFeed(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = cli::Run(args, out, err);
  EXPECT_EQ(status, 0) << err.str();
  return nlohmann::json::parse(out.str());
}

class FeedWorkbenchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    settingsPath_ = dir_.filePath(QStringLiteral("QuorvelS.ini")).toStdString();
    settings_ = std::make_unique<FeedWorkbenchSettings>([this] { return settingsPath_; });
  }
  void TearDown() override {
    bench_.reset();
    QLocale::setDefault(QLocale::c());
  }

  FeedWorkbench& Open(const std::string& startCable = {}) {
    bench_ = std::make_unique<FeedWorkbench>(ShippedCables(), settings_.get(), startCable);
    bench_->ShowBeside(nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(bench_.get()));
    return *bench_;
  }

  template <class W>
  W* Find(const QString& name) const {
    auto* w = bench_->findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
  }
  QLineEdit* Field(const char* key) const { return Find<QLineEdit>(QStringLiteral("field.") + QLatin1String(key)); }
  QLineEdit* Result(const char* key) const { return Find<QLineEdit>(QStringLiteral("result.") + QLatin1String(key)); }

  // Replaces a field's text key by key, as typed.
  void Type(const char* key, const QString& text) {
    QLineEdit* f = Field(key);
    f->setFocus();
    f->selectAll();
    QTest::keyClick(f, Qt::Key_Delete);
    QTest::keyClicks(f, text);
  }
  void Choose(const char* name, int index) {
    auto* combo = Find<QComboBox>(QLatin1String(name));
    combo->setFocus();
    while (combo->currentIndex() != index) {
      QTest::keyClick(combo, combo->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
    }
  }
  QString Path(const char* name) const { return dir_.filePath(QLatin1String(name)); }
  // A file of the test's folder holding `text`.
  void WriteFile(const char* name, const char* text) const {
    QFile file(Path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
  // Reads a Touchstone file as the load, as Browse does, and waits for it:
  // the file is read off the window's thread.
  bool OpenFile(const QString& path) {
    if (!bench_->OpenTouchstone(path)) return false;
    WaitForFile();
    return bench_->Inputs().file.has_value() && bench_->FilePath() == path;
  }
  void WaitForFile() {
    QTRY_VERIFY_WITH_TIMEOUT(!bench_->ReadingFile(), 10000);
  }
  void Keep(const designer::SettingEntries& entries) { ASSERT_TRUE(settings_->Write(entries)); }

  QTemporaryDir dir_;
  std::string settingsPath_;
  std::unique_ptr<FeedWorkbenchSettings> settings_;
  std::unique_ptr<FeedWorkbench> bench_;
};

// The worked example of the help page, and typed figures in a German
// window: the same doubles as `dresk feed --json`.
TEST_F(FeedWorkbenchTest, GivesDreskFeedsNumbersToTheLastBit) {
  struct Case {
    const char* name;
    bool german;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"RG-213 example", false,
       {"--cable", kRg213, "--length", "30", "--f", "145", "--load", "75+40j", "--power", "100"}},
      {"typed line", true,
       {"--z0", "75", "--vf", "0.82", "--loss", "2.5@10,9@100", "--length", "12", "--f", "28", "--load",
        "20-35j", "--power", "400"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.german) QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Open();
    if (c.german) {
      Choose("line", 0);
      Type("z0", QStringLiteral("75"));
      Type("vf", QStringLiteral("0,82"));
      Type("loss", QStringLiteral("2,5@10; 9@100"));
      Type("length", QStringLiteral("12"));
      Type("loadA", QStringLiteral("20"));
      Type("loadB", QStringLiteral("-35"));
      Type("f", QStringLiteral("28"));
      Type("power", QStringLiteral("400"));
    }
    std::vector<std::string> args = {"feed"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back("--json");
    if (!c.german) {
      // The cable list of the test is the source tree's, which `dresk`
      // does not search: the command gets the same cable's figures bound
      // the way it binds them.
      const auto cables = ShippedCables();
      const auto* cable = FindCable(cables, kRg213);
      ASSERT_NE(cable, nullptr);
      const auto line = cli::LineOfCable(*cable);
      const auto p = feedline::Evaluate(line, 30, *feedline::Load::FromImpedance({75, 40}, nullptr), 145e6, 100.0);
      const auto& w = bench_->Result().Marked();
      EXPECT_EQ(w.zIn->real(), p.zIn->real());
      EXPECT_EQ(w.zIn->imag(), p.zIn->imag());
      EXPECT_EQ(*w.totalLossDb, *p.totalLossDb);
      EXPECT_EQ(*w.powerLoadW, *p.powerLoadW);
      EXPECT_EQ(*w.voltagePeakV, *p.voltagePeakV);
      EXPECT_EQ(Result("zIn")->text(), QStringLiteral("61.171 + j20.728 Ω"));
      EXPECT_EQ(Result("swrIn")->text(), QStringLiteral("1.5259"));
      EXPECT_EQ(Result("powerLoad")->text(), QStringLiteral("52.736 W"));
      continue;
    }
    const nlohmann::json j = RunFeed(args);
    ASSERT_TRUE(bench_->Result().ok()) << bench_->Result().error;
    const feedline::FeedPoint& w = bench_->Result().Marked();
    EXPECT_EQ(w.zIn->real(), j["z_in"][0].get<double>());
    EXPECT_EQ(w.zIn->imag(), j["z_in"][1].get<double>());
    EXPECT_EQ(*w.swrIn, j["swr_in"].get<double>());
    EXPECT_EQ(w.matchedLossDb, j["loss_matched_db"].get<double>());
    EXPECT_EQ(*w.totalLossDb, j["loss_total_db"].get<double>());
    EXPECT_EQ(*w.powerLoadW, j["power_load_w"].get<double>());
    EXPECT_EQ(*w.currentPeakA, j["i_peak_a"].get<double>());
    // Shown with the German separator.
    EXPECT_TRUE(Result("swrIn")->text().contains(QLatin1Char(','))) << Result("swrIn")->text();
    EXPECT_FALSE(Result("swrIn")->text().contains(QLatin1Char('.')));
    bench_.reset();
  }
}

// Frequencies typed with the German comma, of digits that do not fall on
// binary fractions: the window's hertz are the engine's parse of the same
// digits, and `dresk feed` gets them too, at one frequency and over a band.
TEST_F(FeedWorkbenchTest, TypedFrequenciesAreTheCommandsToTheLastBit) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  Open();
  Choose("line", 0);
  Type("z0", QStringLiteral("50"));
  Type("vf", QStringLiteral("0,66"));
  Type("loss", QStringLiteral("6,8@100"));
  Type("length", QStringLiteral("7,3"));
  Type("loadA", QStringLiteral("75"));
  Type("loadB", QStringLiteral("40"));
  const std::vector<std::string> line = {"feed", "--z0", "50", "--vf", "0.66", "--loss", "6.8@100", "--length", "7.3",
                                         "--load", "75+40j", "--json"};
  // 32.3 × 1e6 is 32299999.999999996 in doubles; typed as 32,3 MHz the
  // window and the command line both take the decimal, 32300000 Hz.
  const struct {
    const char* mhz;
    double hz;
  } frequencies[] = {{"145.2", 145200000.0}, {"0.1357", 135700.0}, {"1296.123", 1296123000.0}, {"32.3", 32300000.0}};
  for (const auto& f : frequencies) {
    SCOPED_TRACE(f.mhz);
    Type("f", QString::fromLatin1(f.mhz).replace(QLatin1Char('.'), QLatin1Char(',')));
    ASSERT_TRUE(bench_->Result().ok()) << bench_->Result().error;
    const feedline::FeedPoint& w = bench_->Result().Marked();
    EXPECT_EQ(w.hz, f.hz);
    std::vector<std::string> args = line;
    args.insert(args.end(), {"--f", f.mhz});
    const nlohmann::json j = RunFeed(args);
    EXPECT_EQ(w.zIn->real(), j["z_in"][0].get<double>());
    EXPECT_EQ(w.zIn->imag(), j["z_in"][1].get<double>());
    EXPECT_EQ(*w.totalLossDb, j["loss_total_db"].get<double>());
  }
  Choose("mode", 1);
  Type("start", QStringLiteral("0,1357"));
  Type("stop", QStringLiteral("1296,123"));
  Type("points", QStringLiteral("7"));
  ASSERT_TRUE(bench_->Result().ok()) << bench_->Result().error;
  std::vector<std::string> args = line;
  args.insert(args.end(), {"--sweep", "0.1357:1296.123:7"});
  const nlohmann::json j = RunFeed(args);
  const auto& sweep = bench_->Result().sweep;
  ASSERT_EQ(j.size(), sweep.size());
  for (std::size_t i = 0; i < sweep.size(); ++i) {
    EXPECT_EQ(sweep[i].hz, j[i]["f_hz"].get<double>()) << i;
    EXPECT_EQ(sweep[i].zIn->real(), j[i]["z_in"][0].get<double>()) << i;
  }
}

// An SWR of 2.5 against 75 Ω on a 50 Ω line, phase unknown, in a German
// window: every range is the one `dresk feed --swr` prints, bit for bit;
// the chart shows circles, not a point; the CSV is the command's; the
// Touchstone export, which would need one reflection, is refused.
TEST_F(FeedWorkbenchTest, AnSwrOfUnknownPhaseGivesTheCommandsRanges) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  Open();
  Choose("line", 0);
  Type("z0", QStringLiteral("50"));
  Type("vf", QStringLiteral("0,66"));
  Type("loss", QStringLiteral("6,8@100"));
  Type("length", QStringLiteral("30"));
  Type("f", QStringLiteral("145,2"));
  Type("power", QStringLiteral("100"));
  Choose("loadForm", 6);
  EXPECT_FALSE(Field("loadB")->isVisible());
  EXPECT_TRUE(Field("reference")->isVisible());
  EXPECT_EQ(Field("loadA")->accessibleName(), QStringLiteral("SWR"));
  Type("loadA", QStringLiteral("2,5"));
  Type("reference", QStringLiteral("75"));
  const feedwindow::WorkbenchResult& r = bench_->Result();
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_TRUE(r.phase.has_value());

  const std::vector<std::string> cli = {"feed", "--z0", "50", "--vf", "0.66", "--loss", "6.8@100", "--length", "30",
                                        "--f", "145.2", "--swr", "2.5", "--ref", "75", "--power", "100"};
  std::vector<std::string> args = cli;
  args.push_back("--json");
  const nlohmann::json j = RunFeed(args);
  EXPECT_EQ(r.Marked().matchedLossDb, j["loss_matched_db"].get<double>());
  const std::pair<const char*, std::optional<feedline::Range> feedline::PhaseRange::*> figures[] = {
      {"swr_load", &feedline::PhaseRange::swrLoad},
      {"swr_in", &feedline::PhaseRange::swrIn},
      {"z_in_magnitude", &feedline::PhaseRange::impedanceMagnitudeIn},
      {"r_in", &feedline::PhaseRange::resistanceIn},
      {"x_in", &feedline::PhaseRange::reactanceIn},
      {"return_loss_in_db", &feedline::PhaseRange::returnLossInDb},
      {"loss_total_db", &feedline::PhaseRange::totalLossDb},
      {"power_load_w", &feedline::PhaseRange::powerLoadW},
      {"power_lost_w", &feedline::PhaseRange::powerLostW},
      {"v_peak_v", &feedline::PhaseRange::voltagePeakV},
      {"i_peak_a", &feedline::PhaseRange::currentPeakA},
  };
  for (const auto& [key, member] : figures) {
    SCOPED_TRACE(key);
    const auto& range = (*r.phase).*member;
    ASSERT_TRUE(range.has_value());
    EXPECT_EQ(range->low, j[key][0].get<double>());
    EXPECT_EQ(range->high, j[key][1].get<double>());
  }

  // Shown as ranges with the German separator; the single-point figures
  // are gone; the tooltip names the SWR, the reference and the search.
  const QString rIn = Result("rIn")->text();
  EXPECT_TRUE(rIn.contains(QStringLiteral(" … ")) && rIn.contains(QLatin1Char(',')) && rIn.endsWith(QStringLiteral(" Ω")))
      << rIn;
  EXPECT_FALSE(Result("zIn")->isVisible());
  EXPECT_FALSE(Result("gammaLoad")->isVisible());
  EXPECT_TRUE(Result("vPeak")->isVisible());
  const QString tip = Result("rIn")->toolTip();
  EXPECT_TRUE(tip.contains(QStringLiteral("SWR 2,5 against 75 Ω")) && tip.contains(QStringLiteral("dresk feed --swr")))
      << tip;

  // The chart: the loads' and the inputs' circles, no single load or input.
  feedwindow::SmithChart* chart = bench_->Chart();
  EXPECT_EQ(r.loadLocus.size(), 361u);
  EXPECT_EQ(r.inputLocus.size(), 361u);
  const QString said = chart->accessibleDescription();
  EXPECT_TRUE(said.contains(QStringLiteral("phase unknown")) && said.contains(QStringLiteral("solid circle"))) << said;
  EXPECT_FALSE(chart->ValueAt(QRectF(chart->rect()).center()).contains(QStringLiteral("input"))) ;
  // Every load drawn has the SWR against the reference.
  for (const feedline::Complex& g : r.loadLocus) {
    const feedline::Complex zc = r.Marked().zc;
    const feedline::Complex z = zc * (1.0 + g) / (1.0 - g);
    EXPECT_NEAR(std::abs((z - 75.0) / (z + 75.0)), 1.5 / 3.5, 1e-9);
  }

  // The exports and the copy.
  args = cli;
  args.push_back("--csv");
  std::ostringstream out, err;
  ASSERT_EQ(cli::Run(args, out, err), 0) << err.str();
  ASSERT_TRUE(bench_->SaveCsv(Path("range.csv")));
  QFile csv(Path("range.csv"));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  EXPECT_EQ(csv.readAll().toStdString(), out.str());
  EXPECT_FALSE(bench_->SaveTouchstone(Path("range.s1p")));
  EXPECT_FALSE(QFile::exists(Path("range.s1p")));
  EXPECT_TRUE(Find<QLabel>(QStringLiteral("status"))->text().contains(QStringLiteral("range"))) ;
  const QString all = bench_->AllText();
  EXPECT_TRUE(all.contains(QStringLiteral("Load: SWR, phase unknown: SWR 2,5, against 75 Ω"))) << all;
  EXPECT_TRUE(all.contains(QStringLiteral("best to worst case"))) << all;
  EXPECT_TRUE(all.contains(QStringLiteral("R at the input: ") + rIn)) << all;

  // A band is the command's business: a message, and the ranges stay.
  Choose("mode", 1);
  EXPECT_TRUE(Find<QLabel>(QStringLiteral("status"))->text().contains(QStringLiteral("one frequency")));
  EXPECT_FALSE(bench_->Result().ok());
}

// The Line designer's line as the feed line: the workbench takes the
// designer's inputs through the engine's LineOfModel, bit for bit, follows
// every change there, shows a refused line's message, and reads the same
// line from the designer's settings once it is closed.
TEST_F(FeedWorkbenchTest, TheLineDesignersLineIsTheFeedLineAndFollowsIt) {
  LineDesignerSettings designerSettings([this] { return settingsPath_; });
  auto lineDesigner = std::make_unique<designer::LineDesigner>(&designerSettings);
  lineDesigner->ShowBeside(nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(lineDesigner.get()));
  const auto designerField = [&](const char* key) {
    auto* f = lineDesigner->findChild<QLineEdit*>(QStringLiteral("field.") + QLatin1String(key));
    EXPECT_NE(f, nullptr) << key;
    return f;
  };
  const auto typeInDesigner = [&](const char* key, const QString& text) {
    QLineEdit* f = designerField(key);
    f->setFocus();
    f->selectAll();
    QTest::keyClick(f, Qt::Key_Delete);
    QTest::keyClicks(f, text);
  };
  const auto chooseType = [&](const char* id) {
    auto* type = lineDesigner->findChild<QComboBox*>(QStringLiteral("type"));
    ASSERT_NE(type, nullptr);
    const int target = type->findText(QString::fromStdString(rf::FindLineModel(id)->Name()));
    ASSERT_GE(target, 0) << id;
    type->setFocus();
    while (type->currentIndex() != target) {
      QTest::keyClick(type, type->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    }
    QApplication::processEvents();
  };
  chooseType("coax");
  typeInDesigner("inner", QStringLiteral("1"));
  typeInDesigner("outer", QStringLiteral("3.5"));
  typeInDesigner("er", QStringLiteral("2.29"));
  typeInDesigner("tand", QStringLiteral("0.0004"));
  ASSERT_TRUE(lineDesigner->Designed().ok()) << lineDesigner->Designed().error;

  Open();
  bench_->designedLine = [&] { return lineDesigner->Designed(); };
  lineDesigner->onDesignChanged = [this] { bench_->DesignChanged(); };
  Choose("line", 1);
  const auto engine = [&] {
    std::string error;
    const auto line = feedline::LineOfModel(*rf::FindLineModel("coax"), lineDesigner->Designed().inputs, &error);
    EXPECT_TRUE(line.has_value()) << error;
    return feedline::Evaluate(*line, 30, *feedline::Load::FromImpedance({75, 40}, nullptr), 145e6, 100.0);
  };
  ASSERT_TRUE(bench_->Result().ok()) << bench_->Result().error;
  feedline::FeedPoint expected = engine();
  EXPECT_EQ(bench_->Result().Marked().zIn, expected.zIn);
  EXPECT_EQ(bench_->Result().Marked().totalLossDb, expected.totalLossDb);
  EXPECT_FALSE(Field("z0")->isVisible());
  const QString summary = Find<QLabel>(QStringLiteral("design"))->text();
  EXPECT_TRUE(summary.startsWith(QString::fromStdString(rf::FindLineModel("coax")->Name())) &&
              summary.contains(QStringLiteral(" = 3.5 mm")) && summary.contains(QStringLiteral("Zc = ")))
      << summary;

  // A change in the designer reaches the workbench at once.
  const auto before = bench_->Result().Marked().zIn;
  typeInDesigner("outer", QStringLiteral("4.2"));
  expected = engine();
  EXPECT_NE(bench_->Result().Marked().zIn, before);
  EXPECT_EQ(bench_->Result().Marked().zIn, expected.zIn);
  EXPECT_TRUE(Find<QLabel>(QStringLiteral("design"))->text().contains(QStringLiteral("4.2 mm")));

  // Closed, its settings give the very same inputs.
  lineDesigner->Store();
  const designer::DesignedLine kept = designer::DesignedLineOfSettings(designerSettings.Read());
  ASSERT_TRUE(kept.ok()) << kept.error;
  EXPECT_EQ(kept.model, lineDesigner->Designed().model);
  EXPECT_EQ(kept.inputs, lineDesigner->Designed().inputs);

  // A pair of coupled strips is no single feed line: the model's message.
  chooseType("coupled-microstrip");
  EXPECT_FALSE(bench_->Result().ok());
  const QString status = Find<QLabel>(QStringLiteral("status"))->text();
  EXPECT_TRUE(status.contains(QStringLiteral("Line designer")) && status.contains(QStringLiteral("coupled"))) << status;

  // The workbench keeps the choice of source.
  bench_->Store();
  EXPECT_EQ(FeedWorkbenchSettings([this] { return settingsPath_; }).Read().at("line"), "designer");
  bench_.reset();
  lineDesigner.reset();
}

// 90° of lossless 50 Ω line turns 100 Ω into 50²/100 = 25 Ω, SWR 2 at both
// ends; the band's 1001 points are the engine's sweep of the cable.
TEST_F(FeedWorkbenchTest, ElectricalDegreesAndTheBandReachTheEngine) {
  Open();
  Choose("line", 0);
  Type("z0", QStringLiteral("50"));
  Type("vf", QStringLiteral("1"));
  Type("loss", QString());
  Choose("unit.length", 2);
  Type("length", QStringLiteral("90"));
  Type("loadA", QStringLiteral("100"));
  Type("loadB", QStringLiteral("0"));
  Type("f", QStringLiteral("100"));
  ASSERT_TRUE(bench_->Result().ok()) << bench_->Result().error;
  const feedline::FeedPoint& p = bench_->Result().Marked();
  EXPECT_NEAR(p.zIn->real(), 25, 1e-9);
  EXPECT_NEAR(p.zIn->imag(), 0, 1e-9);
  EXPECT_NEAR(*p.swrIn, 2, 1e-12);
  EXPECT_NEAR(bench_->Result().metres, 299792458.0 / 100e6 / 4, 1e-12);
  EXPECT_EQ(Result("zIn")->text(), QStringLiteral("25 + j0 Ω"));

  Choose("line", bench_->findChild<QComboBox*>(QStringLiteral("line"))->findText(QLatin1String(kRg213)));
  Choose("unit.length", 0);
  Type("length", QStringLiteral("30"));
  Type("loadA", QStringLiteral("75"));
  Type("loadB", QStringLiteral("40"));
  Choose("mode", 1);
  Type("start", QStringLiteral("140"));
  Type("stop", QStringLiteral("150"));
  Type("points", QStringLiteral("1001"));
  const auto& sweep = bench_->Result().sweep;
  ASSERT_EQ(sweep.size(), 1001u);
  const auto cables = ShippedCables();
  const auto engine = feedline::Sweep(cli::LineOfCable(*FindCable(cables, kRg213)), 30,
                                      *feedline::Load::FromImpedance({75, 40}, nullptr),
                                      feedline::LinearSweep(140e6, 150e6, 1001), 100.0);
  for (std::size_t i = 0; i < sweep.size(); i += 100) {
    EXPECT_EQ(sweep[i].hz, engine[i].hz);
    EXPECT_EQ(sweep[i].gammaIn, engine[i].gammaIn);
    EXPECT_EQ(*sweep[i].powerLoadW, *engine[i].powerLoadW);
  }
  EXPECT_EQ(bench_->Result().marked, 500u);
  EXPECT_TRUE(Result("bandSwr")->isVisible());
}

// A text that is no number, a band of no points, a file that is no
// Touchstone file: a message names the fault and the shown result stays.
TEST_F(FeedWorkbenchTest, FaultsAreNamedAndChangeNothing) {
  Open();
  const QString before = Result("zIn")->text();
  auto* status = Find<QLabel>(QStringLiteral("status"));
  Type("length", QStringLiteral("30x"));
  EXPECT_TRUE(status->text().contains(QStringLiteral("Length"))) << status->text();
  EXPECT_EQ(Result("zIn")->text(), before);
  Type("length", QStringLiteral("0"));
  EXPECT_TRUE(status->text().contains(QStringLiteral("greater than zero"))) << status->text();
  Type("length", QStringLiteral("30"));
  EXPECT_TRUE(status->text().isEmpty()) << status->text();
  EXPECT_EQ(Result("zIn")->text(), before);

  Choose("mode", 1);
  Type("points", QStringLiteral("1"));
  EXPECT_TRUE(status->text().contains(QStringLiteral("Points"))) << status->text();

  QFile bad(Path("bad.s1p"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("# MHz S RI R 50\n100 0.1 0.2\n200 0.3\n");
  bad.close();
  const int form = Find<QComboBox>(QStringLiteral("loadForm"))->currentIndex();
  EXPECT_FALSE(OpenFile(Path("bad.s1p")));
  EXPECT_TRUE(status->text().contains(QStringLiteral("line 3"))) << status->text();
  EXPECT_EQ(Find<QComboBox>(QStringLiteral("loadForm"))->currentIndex(), form);
  EXPECT_FALSE(bench_->Inputs().file.has_value());
}

// The load's file kept in the settings cannot be read: a drive not mounted,
// a folder, a device that never ends, a pipe no one writes. The window
// opens at once on the file load with the reason and no results (never
// on the example load), and the path stays in the settings.
TEST_F(FeedWorkbenchTest, AKeptFileThatCannotBeReadIsNamedNotReplaced) {
  const QString fifo = Path("pipe.s1p");
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const struct {
    QString path;
    const char* reason;
  } cases[] = {
      {QStringLiteral("/nonexistent-drive/usb/antenna.s1p"), "nor its folder /nonexistent-drive/usb"},
      {Path("missing.s1p"), "there is no such file"},
      {dir_.path(), "a folder"},
      {QStringLiteral("/dev/zero"), "no ordinary file"},
      {fifo, "no ordinary file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    Keep({{"file", QFile::encodeName(c.path).toStdString()}, {"loadForm", "5"}, {"mode", "2"}});
    Open();
    WaitForFile();
    EXPECT_EQ(Find<QComboBox>(QStringLiteral("loadForm"))->currentIndex(), 5);
    EXPECT_EQ(Find<QComboBox>(QStringLiteral("mode"))->currentIndex(), 2);
    EXPECT_EQ(Find<QLineEdit>(QStringLiteral("file"))->text(), c.path);
    EXPECT_FALSE(bench_->Result().ok());
    const QString status = Find<QLabel>(QStringLiteral("status"))->text();
    EXPECT_TRUE(status.contains(c.path) && status.contains(QLatin1String(c.reason))) << status;
    for (const char* key : {"zIn", "gammaLoad", "swrIn", "totalLoss"}) EXPECT_FALSE(Result(key)->isVisible()) << key;
    EXPECT_TRUE(Find<QLabel>(QStringLiteral("resultsAt"))->text().startsWith(QStringLiteral("No results"))) ;
    EXPECT_FALSE(bench_->Chart()->TextEquivalent().contains(QStringLiteral("Load:")));
    bench_->close();
    bench_.reset();
    EXPECT_EQ(ReadSetting(settingsPath_, "FeedWorkbench", "file"), QFile::encodeName(c.path).toStdString());
    EXPECT_EQ(ReadSetting(settingsPath_, "FeedWorkbench", "loadForm"), "5");
  }
}

// Browse's file is read off the window's thread: the window answers while
// it is read, a pipe is refused, and the load stays as it was.
TEST_F(FeedWorkbenchTest, AFileIsReadOffTheWindowsThreadAndAPipeIsRefused) {
  WriteFile("antenna.s1p", "# MHz S MA R 50\n144 0.30 40\n146 0.35 -30\n");
  const QString fifo = Path("pipe.s1p");
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  Open();
  ASSERT_TRUE(OpenFile(Path("antenna.s1p")));
  const feedline::OnePort loaded = *bench_->Inputs().file;
  ASSERT_TRUE(bench_->OpenTouchstone(fifo));
  // Back on the window's thread before the answer: it still takes keys.
  EXPECT_TRUE(bench_->ReadingFile());
  EXPECT_TRUE(Find<QLabel>(QStringLiteral("status"))->text().startsWith(QStringLiteral("Reading "))) ;
  Type("length", QStringLiteral("12"));
  EXPECT_EQ(bench_->Result().metres, 12);
  WaitForFile();
  const QString status = Find<QLabel>(QStringLiteral("status"))->text();
  EXPECT_TRUE(status.contains(QStringLiteral("pipe.s1p is not read")) && status.contains(QStringLiteral("no ordinary file")))
      << status;
  ASSERT_TRUE(bench_->Inputs().file.has_value());
  EXPECT_EQ(bench_->Inputs().file->hz, loaded.hz);
  EXPECT_EQ(bench_->FilePath(), Path("antenna.s1p"));
  EXPECT_TRUE(bench_->Result().ok());
}

// A measured point with |S11| > 1 is an active load: its SWR, losses and
// power are undefined and say why, never "infinite" or "all power lost".
TEST_F(FeedWorkbenchTest, AnActivePointIsMarkedNotTakenAsLost) {
  WriteFile("active.s1p", "# MHz S MA R 50\n144 0.30 40\n145 1.0005 -120\n146 0.35 -30\n");
  Open();
  ASSERT_TRUE(OpenFile(Path("active.s1p")));
  const feedwindow::WorkbenchResult& r = bench_->Result();
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_TRUE(r.Marked().activeLoad);
  for (const char* key : {"swrLoad", "swrIn", "totalLoss"}) {
    EXPECT_EQ(Result(key)->text(), QStringLiteral("undefined (active load)")) << key;
  }
  // Read as a result, the angle has the minus sign, not a hyphen.
  EXPECT_EQ(Result("gammaLoad")->text(), QStringLiteral("1.0005 ∠ −120°"));
  const QString status = Find<QLabel>(QStringLiteral("status"))->text();
  EXPECT_TRUE(status.startsWith(QStringLiteral("The load is active"))) << status.toStdString();
}

// The file field is a path field: a typed or pasted path, Enter, and the
// file is the load; a path that cannot be read is the load's, named, with
// no results.
TEST_F(FeedWorkbenchTest, TheFileFieldTakesATypedOrPastedPath) {
  for (const char* name : {"typed.s1p", "pasted.s1p"}) {
    WriteFile(name, "# MHz S MA R 50\n144 0.30 40\n146 0.35 -30\n");
  }
  Open();
  Choose("loadForm", 5);
  auto* file = Find<QLineEdit>(QStringLiteral("file"));
  ASSERT_TRUE(file->isVisible());
  EXPECT_FALSE(file->isReadOnly());
  EXPECT_NE(file->completer(), nullptr);
  file->setFocus();
  QTest::keyClicks(file, Path("typed.s1p"));
  QTest::keyClick(file, Qt::Key_Return);
  WaitForFile();
  EXPECT_EQ(bench_->FilePath(), Path("typed.s1p"));
  ASSERT_TRUE(bench_->Result().ok()) << bench_->Result().error;

  QApplication::clipboard()->setText(Path("pasted.s1p"));
  file->selectAll();
  QTest::keyClick(file, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(file->text(), Path("pasted.s1p"));
  QTest::keyClick(file, Qt::Key_Return);
  WaitForFile();
  EXPECT_EQ(bench_->FilePath(), Path("pasted.s1p"));
  EXPECT_TRUE(bench_->Result().ok()) << bench_->Result().error;

  file->selectAll();
  QTest::keyClicks(file, Path("nothing.s1p"));
  QTest::keyClick(file, Qt::Key_Return);
  WaitForFile();
  EXPECT_FALSE(bench_->Result().ok());
  EXPECT_FALSE(bench_->Inputs().file.has_value());
  EXPECT_TRUE(Find<QLabel>(QStringLiteral("status"))->text().contains(QStringLiteral("no such file")));
  bench_->close();
  EXPECT_EQ(ReadSetting(settingsPath_, "FeedWorkbench", "file"), Path("nothing.s1p").toStdString());
}

// Settings no window would have written: shown as they stand with the
// fault named, never turned into other numbers, and kept in the file.
TEST_F(FeedWorkbenchTest, HostileSettingsAreRefusedVisiblyAndKept) {
  Keep({{"line", ""}, {"cable", ""}, {"loss", "nan@100,inf@200"}, {"length", "nan"}, {"loadA", "1e999"},
        {"loadForm", "99"}});
  Open();
  EXPECT_EQ(Field("loss")->text(), QStringLiteral("nan@100,inf@200"));
  EXPECT_EQ(Field("length")->text(), QStringLiteral("nan"));
  EXPECT_EQ(Field("loadA")->text(), QStringLiteral("1e999"));
  const QString status = Find<QLabel>(QStringLiteral("status"))->text();
  for (const char* said : {"loss = nan@100,inf@200", "length = nan", "loadA = 1e999", "loadForm = 99"}) {
    EXPECT_TRUE(status.contains(QLatin1String(said))) << said << " in " << status;
  }
  EXPECT_FALSE(bench_->Result().ok());
  EXPECT_FALSE(Result("zIn")->isVisible());
  // Another change still names where the refused value came from.
  Type("power", QStringLiteral("50"));
  EXPECT_TRUE(Find<QLabel>(QStringLiteral("status"))->text().contains(QStringLiteral("settings file's loss = “nan@100,inf@200”")))
      << Find<QLabel>(QStringLiteral("status"))->text();
  bench_->close();
  bench_.reset();
  EXPECT_EQ(ReadSetting(settingsPath_, "FeedWorkbench", "loss"), "nan@100,inf@200");
  EXPECT_EQ(ReadSetting(settingsPath_, "FeedWorkbench", "length"), "nan");
  EXPECT_EQ(ReadSetting(settingsPath_, "FeedWorkbench", "loadA"), "1e999");
  EXPECT_EQ(ReadSetting(settingsPath_, "FeedWorkbench", "loadForm"), "99");

  // Changed here, they are the user's and are written.
  Open();
  Type("loss", QStringLiteral("6.8@100"));
  Type("length", QStringLiteral("30"));
  Type("loadA", QStringLiteral("75"));
  ASSERT_TRUE(bench_->Result().ok()) << bench_->Result().error;
  bench_->close();
  EXPECT_EQ(ReadSetting(settingsPath_, "FeedWorkbench", "loss"), "6.8@100");
  EXPECT_EQ(ReadSetting(settingsPath_, "FeedWorkbench", "length"), "30");
  EXPECT_EQ(ReadSetting(settingsPath_, "FeedWorkbench", "loadA"), "75");
}

// A file's points half a turn apart at the input: 50 m of lossless line
// turns Γ by some 182° a megahertz, so straight strokes between the points
// of 144, 145 and 146 MHz would cross the chart near its centre (a star).
// The band is drawn along the line, on the |Γ| = 0.3 circle it keeps.
TEST_F(FeedWorkbenchTest, AFilesPointsFarApartInPhaseAreJoinedAlongTheLine) {
  WriteFile("antenna.s1p", "# MHz S MA R 50\n144 0.3 0\n145 0.3 10\n146 0.3 20\n");
  Open();
  Choose("line", 0);
  Type("z0", QStringLiteral("50"));
  Type("vf", QStringLiteral("0.66"));
  Type("loss", QString());
  Type("length", QStringLiteral("50"));
  ASSERT_TRUE(OpenFile(Path("antenna.s1p")));
  Choose("mode", 2);
  ASSERT_TRUE(bench_->Result().ok()) << bench_->Result().error;
  feedwindow::SmithChart* chart = bench_->Chart();
  chart->resize(500, 500);
  QImage image(chart->size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    chart->Render(painter, QRectF(image.rect()));
  }
  // The chart's circle: the widest run of its rim across the middle row.
  const QColor band(0, 90, 190);
  const QPointF centre(image.width() / 2.0, image.height() / 2.0);
  double rim = 0;
  for (int x = 0; x < image.width(); ++x) {
    const QColor c = image.pixelColor(x, image.height() / 2);
    if (c.red() < 150 && std::abs(c.red() - c.blue()) < 10) rim = std::max(rim, std::abs(x - centre.x()));
  }
  ASSERT_GT(rim, 150);
  int onCircle = 0, off = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.blue() < 150 || c.red() > 60 || c.green() > 130) continue;  // not the band's blue
      const double radius = std::hypot(x - centre.x(), y - centre.y()) / rim;
      if (radius > 1) continue;  // the key beside the chart
      (std::abs(radius - 0.3) < 0.06 ? onCircle : off)++;
    }
  }
  EXPECT_GT(onCircle, 200);
  EXPECT_EQ(off, 0);
}

// Where the engine's arithmetic gives no number (an impedance beyond a
// double), the figure says "undefined", never a 0: Γ 0.3 against 1e308 Ω
// is a load of 1.9e308 Ω, which a double cannot hold.
TEST_F(FeedWorkbenchTest, FiguresWithoutANumberAreUndefinedNeverZero) {
  const struct {
    int form;
    const char *a, *b;
  } cases[] = {{2, "0.3", "0"}, {0, "1e308", "1e308"}, {1, "1.7e308", "-45"}};
  Open();
  Choose("line", 0);
  Type("z0", QStringLiteral("50"));
  Type("vf", QStringLiteral("0.66"));
  Type("loss", QStringLiteral("6.8@100"));
  Type("length", QStringLiteral("30"));
  Type("reference", QStringLiteral("1e308"));
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + ", " + c.b);
    Choose("loadForm", c.form);
    Type("loadA", QLatin1String(c.a));
    Type("loadB", QLatin1String(c.b));
    const feedwindow::WorkbenchResult& r = bench_->Result();
    if (!r.ok()) {
      EXPECT_FALSE(r.error.empty());  // refused with a reason is as good
      continue;
    }
    const feedline::FeedPoint& p = r.Marked();
    QStringList shown = {bench_->Chart()->TextEquivalent(), bench_->AllText()};
    for (QLineEdit* f : bench_->findChildren<QLineEdit*>()) {
      if (f->objectName().startsWith(QStringLiteral("result.")) && f->isVisible()) shown << f->text() << f->toolTip();
    }
    for (const QString& t : shown) {
      EXPECT_FALSE(t.contains(QStringLiteral("0 + j0 Ω")) || t.contains(QStringLiteral("nan"), Qt::CaseInsensitive))
          << t.toStdString();
    }
    if (p.zLoad && !std::isfinite(std::abs(*p.zLoad))) {
      EXPECT_TRUE(bench_->Chart()->TextEquivalent().contains(QStringLiteral("Load: undefined")))
          << bench_->Chart()->TextEquivalent().toStdString();
    }
    if (!std::isfinite(std::abs(p.gammaIn))) {
      EXPECT_TRUE(Result("swrIn")->text().startsWith(QStringLiteral("undefined"))) << Result("swrIn")->text();
    }
  }
}

// A band of the most points is computed off the window's thread: the key
// returns with the last result still on show, a result of older inputs
// never shows, and the new one is the engine's, bit for bit.
TEST_F(FeedWorkbenchTest, ABandOfManyPointsIsComputedOffTheWindowsThread) {
  Open();
  Choose("line", 0);
  Type("z0", QStringLiteral("50"));
  Type("vf", QStringLiteral("0.66"));
  Type("loss", QStringLiteral("6.8@100"));
  Type("length", QStringLiteral("30"));
  Choose("mode", 1);
  Type("points", QStringLiteral("1000"));
  ASSERT_FALSE(bench_->Busy());
  ASSERT_EQ(bench_->Result().sweep.size(), 1000u);
  const QString shown = Result("zIn")->text();
  QTest::keyClicks(Field("points"), QStringLiteral("01"));  // 10000, then 100001
  EXPECT_TRUE(bench_->Busy());
  EXPECT_EQ(bench_->Result().sweep.size(), 1000u);
  EXPECT_EQ(Result("zIn")->text(), shown);
  EXPECT_TRUE(Find<QLabel>(QStringLiteral("status"))->text().startsWith(QStringLiteral("Computing"))) ;
  // Typed on while it computes: only the latest inputs' result arrives.
  Type("length", QStringLiteral("40"));
  QTRY_VERIFY_WITH_TIMEOUT(!bench_->Busy(), 30000);
  const feedwindow::WorkbenchResult& r = bench_->Result();
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.sweep.size(), 100001u);
  EXPECT_EQ(r.metres, 40);
  EXPECT_TRUE(Find<QLabel>(QStringLiteral("status"))->text().isEmpty());
  std::string error;
  const auto line = feedline::Line::FromFigures(50, 0.66, *feedline::LossTable::Make({{100e6, 6.8 / 100}}, &error),
                                                feedline::ImpedanceModel::Nominal, &error);
  ASSERT_TRUE(line) << error;
  for (std::size_t i : {std::size_t{0}, std::size_t{12345}, std::size_t{100000}}) {
    const feedline::FeedPoint p = feedline::Evaluate(*line, 40, *feedline::Load::FromImpedance({75, 40}, nullptr), r.sweep[i].hz);
    EXPECT_EQ(r.sweep[i].zIn, p.zIn) << i;
  }
}

// A lossless line far too long for a double to hold its phase: the input's
// impedance and Γ's angle are undefined everywhere the window shows them,
// not an open nor a point drawn at some angle; |Γ| (|25 + j40|/|125 + j40|
// = 0.3594) and SWR stay.
TEST_F(FeedWorkbenchTest, AnInputWhosePhaseIsLostIsUndefinedNotOpen) {
  Open();
  Choose("line", 0);
  Type("z0", QStringLiteral("50"));
  Type("vf", QStringLiteral("0.66"));
  Type("loss", QString());
  Type("loadA", QStringLiteral("75"));
  Type("loadB", QStringLiteral("40"));
  Type("f", QStringLiteral("145"));
  Type("length", QStringLiteral("1e30"));
  ASSERT_TRUE(bench_->Result().ok()) << bench_->Result().error;
  ASSERT_TRUE(bench_->Result().Marked().inputPhaseLost);
  const QString chart = bench_->Chart()->TextEquivalent();
  EXPECT_TRUE(chart.contains(QStringLiteral("the input: undefined, Γ 0.3594 ∠ undefined"))) << chart.toStdString();
  EXPECT_FALSE(chart.contains(QStringLiteral("open"))) << chart.toStdString();
  EXPECT_TRUE(chart.contains(QStringLiteral("on the SWR circle, the line being lossless"))) << chart.toStdString();
  EXPECT_TRUE(bench_->findChild<QLineEdit*>(QStringLiteral("result.zIn"))->text().startsWith(QStringLiteral("undefined")));
  EXPECT_TRUE(bench_->findChild<QLineEdit*>(QStringLiteral("result.gammaIn"))->text().endsWith(QStringLiteral("∠ undefined")));
  bench_->Chart()->grab();
  // 100 km still keeps its phase but turns some 146,000 times: the path is
  // drawn as 400 turns on the same circle and still ends at the input.
  Type("length", QStringLiteral("1e5"));
  const feedwindow::WorkbenchResult& r = bench_->Result();
  ASSERT_FALSE(r.Marked().inputPhaseLost);
  ASSERT_FALSE(r.path.empty());
  EXPECT_LE(r.path.size(), 19201u);
  EXPECT_LT(std::abs(r.path.back() - r.Marked().gammaIn), 1e-9);
  for (const feedline::Complex& g : r.path) EXPECT_NEAR(std::abs(g), 0.3594, 1e-4);
}

// Extreme but typable inputs: every result is a number or a word, never
// NaN or infinity, and the chart's text says the same.
TEST_F(FeedWorkbenchTest, ExtremeInputsNeverShowNanOrInfinity) {
  // A band one unit of the last place wide, and one of huge values.
  Open();
  Choose("mode", 1);
  Type("start", QStringLiteral("145"));
  Type("stop", QStringLiteral("145.00000000000003"));
  Type("points", QStringLiteral("2"));
  ASSERT_TRUE(bench_->Result().ok()) << bench_->Result().error;
  bench_->Plots()->grab();
  Type("power", QStringLiteral("1e307"));
  bench_->Plots()->grab();
  Choose("mode", 0);
  struct Case {
    const char* key;
    const char* text;
  };
  const Case cases[] = {
      {"length", "1e300"}, {"length", "1e-300"}, {"f", "1e300"},     {"f", "1e-300"}, {"z0", "1e-300"},
      {"z0", "1e300"},     {"vf", "1e-300"},     {"loss", "1e300@1"}, {"loadA", "0"},  {"loadA", "1e300"},
      {"loadB", "-1e300"}, {"power", "1e300"},   {"power", "1e-300"},
  };
  Choose("line", 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.text);
    Type("z0", QStringLiteral("50"));
    Type("vf", QStringLiteral("0.66"));
    Type("loss", QStringLiteral("6.8@100"));
    Type("length", QStringLiteral("30"));
    Type("loadA", QStringLiteral("75"));
    Type("loadB", QStringLiteral("40"));
    Type("f", QStringLiteral("145"));
    Type("power", QStringLiteral("100"));
    Type(c.key, QString::fromLatin1(c.text));
    // The drawings are made too: their scales must come to an end.
    bench_->Chart()->grab();
    bench_->Plots()->grab();
    QStringList shown = {bench_->Chart()->accessibleDescription(), bench_->Plots()->accessibleDescription(),
                         bench_->AllText()};
    for (QLineEdit* r : bench_->findChildren<QLineEdit*>()) {
      if (r->objectName().startsWith(QStringLiteral("result.")) && r->isVisible()) shown << r->text() << r->toolTip();
    }
    for (const QString& t : shown) {
      EXPECT_FALSE(t.contains(QStringLiteral("nan"), Qt::CaseInsensitive)) << t;
      EXPECT_FALSE(t.contains(QStringLiteral("inf"), Qt::CaseSensitive) && !t.contains(QStringLiteral("infinite"))) << t;
    }
  }
  // The same for an SWR of unknown phase, its ranges and its circles.
  Choose("loadForm", 6);
  const Case ranges[] = {
      {"loadA", "1"},        {"loadA", "1000000"}, {"reference", "1e-300"}, {"reference", "1e300"},
      {"length", "1e300"},   {"length", "1e-300"}, {"f", "1e300"},          {"power", "1e300"},
  };
  for (const Case& c : ranges) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.text);
    Type("length", QStringLiteral("30"));
    Type("loadA", QStringLiteral("2.5"));
    Type("reference", QStringLiteral("75"));
    Type("f", QStringLiteral("145"));
    Type("power", QStringLiteral("100"));
    Type(c.key, QString::fromLatin1(c.text));
    bench_->Chart()->grab();
    QStringList shown = {bench_->Chart()->accessibleDescription(), bench_->AllText()};
    for (QLineEdit* r : bench_->findChildren<QLineEdit*>()) {
      if (r->objectName().startsWith(QStringLiteral("result.")) && r->isVisible()) shown << r->text() << r->toolTip();
    }
    for (const QString& t : shown) {
      EXPECT_FALSE(t.contains(QStringLiteral("nan"), Qt::CaseInsensitive)) << t;
      EXPECT_FALSE(t.contains(QStringLiteral("inf"), Qt::CaseSensitive) && !t.contains(QStringLiteral("infinite"))) << t;
    }
  }
}

// A measured one-port at its own frequencies; the exports read back.
TEST_F(FeedWorkbenchTest, ATouchstoneLoadAndTheExportsReadBack) {
  WriteFile("antenna.s1p", "! a dipole\n# MHz S MA R 50\n144 0.30 40\n145 0.20 10\n146 0.35 -30\n");
  Open();
  ASSERT_TRUE(OpenFile(Path("antenna.s1p")));
  Choose("mode", 2);
  ASSERT_TRUE(bench_->Result().ok()) << bench_->Result().error;
  ASSERT_EQ(bench_->Result().sweep.size(), 3u);
  EXPECT_EQ(bench_->Result().sweep[1].hz, 145e6);
  EXPECT_NEAR(std::abs(bench_->Result().sweep[1].gammaLoad), 0.2, 1e-12);  // Zc is the file's 50 Ω

  ASSERT_TRUE(bench_->SaveCsv(Path("sweep.csv")));
  QFile csv(Path("sweep.csv"));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  const QList<QByteArray> rows = csv.readAll().trimmed().split('\n');
  ASSERT_EQ(rows.size(), 4);
  EXPECT_TRUE(rows[0].startsWith("f_hz,z_in_re,z_in_im,"));
  EXPECT_TRUE(rows[0].endsWith(",v_peak_v,i_peak_a"));
  EXPECT_TRUE(rows[2].startsWith("145000000,"));

  ASSERT_TRUE(bench_->SaveTouchstone(Path("input.s1p")));
  const feedline::TouchstoneResult back = feedline::LoadTouchstone(Path("input.s1p").toStdString());
  ASSERT_TRUE(back.data) << back.error;
  ASSERT_EQ(back.data->hz.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(back.data->s11[i], bench_->Result().sweep[i].gammaIn);
  EXPECT_EQ(back.data->referenceOhms, 50);

  ASSERT_TRUE(bench_->SaveChartSvg(Path("chart.svg")));
  QFile svg(Path("chart.svg"));
  ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
  const QByteArray svgText = svg.readAll();
  EXPECT_TRUE(svgText.contains("<svg"));
  EXPECT_TRUE(svgText.contains("Normalised to 50"));  // the text equivalent as the description
  ASSERT_TRUE(bench_->SaveChartPng(Path("chart.png")));
  const QImage png(Path("chart.png"));
  ASSERT_FALSE(png.isNull());
  EXPECT_GE(png.width(), 800);
  // Not a blank picture: the load's red dot is drawn somewhere.
  bool red = false;
  for (int y = 0; y < png.height() && !red; y += 2) {
    for (int x = 0; x < png.width() && !red; x += 2) {
      const QColor c = png.pixelColor(x, y);
      red = c.red() > 170 && c.green() < 40 && c.blue() < 70;
    }
  }
  EXPECT_TRUE(red);
}

// A number of a file for other programs, read as a C program reads it:
// the whole cell or nothing.
std::optional<double> CNumber(std::string_view text) {
  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

std::vector<std::string> SplitOn(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string::size_type from = 0;
  for (;;) {
    const auto at = text.find(separator, from);
    parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) return parts;
    from = at + 1;
  }
}

// A German desktop (LANG=de_DE.UTF-8): the application's setlocale() gives
// the C library the decimal comma, and Qt's default locale is German. Every
// file written for other programs stays in the C number format: the CSV
// splits into its columns, the Touchstone file reads back bit for bit with
// our reader and a plain parser, the SVG's numbers are C numbers, and the
// settings keep the decimal point.
TEST_F(FeedWorkbenchTest, FilesForOtherProgramsAreInTheCNumberFormatOnAGermanDesktop) {
  const std::string previous = setlocale(LC_ALL, nullptr);
  if (setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
    GTEST_SKIP() << "the de_DE.UTF-8 locale is not generated (localedef -i de_DE -f UTF-8 de_DE.UTF-8)";
  }
  struct Restore {
    std::string locale;
    ~Restore() { setlocale(LC_ALL, locale.c_str()); }
  } restore{previous};
  char probe[8];
  std::snprintf(probe, sizeof probe, "%.1f", 0.5);
  ASSERT_STREQ(probe, "0,5") << "the C library does not use the German decimal comma";
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

  WriteFile("antenna.s1p", "# MHz S MA R 50\n130 0.30 40\n145.5 0.2125 10.5\n160 0.35 -30\n");
  Open();
  Choose("line", 0);
  Type("vf", QStringLiteral("0,8"));
  Type("loss", QStringLiteral("2,5@10; 9@100"));
  Type("length", QStringLiteral("12,5"));
  ASSERT_TRUE(OpenFile(Path("antenna.s1p")));
  Choose("mode", 2);
  Type("power", QStringLiteral("100"));
  const feedwindow::WorkbenchResult& r = bench_->Result();
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.sweep.size(), 3u);

  ASSERT_TRUE(bench_->SaveCsv(Path("sweep.csv")));
  QFile csv(Path("sweep.csv"));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  const std::vector<std::string> rows = SplitOn(csv.readAll().trimmed().toStdString(), '\n');
  ASSERT_EQ(rows.size(), 4u);
  const std::vector<std::string> header = SplitOn(rows[0], ',');
  ASSERT_EQ(header.size(), 16u);
  for (std::size_t i = 1; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i]);
    const std::vector<std::string> cells = SplitOn(rows[i], ',');
    ASSERT_EQ(cells.size(), header.size());
    for (const std::string& cell : cells) EXPECT_TRUE(cell.empty() || CNumber(cell)) << cell;
    const feedline::FeedPoint& p = r.sweep[i - 1];
    EXPECT_EQ(CNumber(cells[0]), p.hz);
    EXPECT_NEAR(*CNumber(cells[1]), p.zIn->real(), 1e-9 * std::abs(*p.zIn));
    EXPECT_NEAR(*CNumber(cells[11]), *p.totalLossDb, 1e-9 * *p.totalLossDb);
  }

  ASSERT_TRUE(bench_->SaveTouchstone(Path("input.s1p")));
  const feedline::TouchstoneResult back = feedline::LoadTouchstone(Path("input.s1p").toStdString());
  ASSERT_TRUE(back.data) << back.error;
  ASSERT_EQ(back.data->hz.size(), 3u);
  QFile written(Path("input.s1p"));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  std::vector<std::vector<double>> plain;
  for (const std::string& line : SplitOn(written.readAll().toStdString(), '\n')) {
    if (line.empty() || line[0] == '!') continue;
    if (line[0] == '#') {
      EXPECT_EQ(line, "# Hz S RI R 50");
      continue;
    }
    std::vector<double> numbers;
    for (const std::string& word : SplitOn(line, ' ')) {
      const auto v = CNumber(word);
      EXPECT_TRUE(v) << line;
      if (v) numbers.push_back(*v);
    }
    plain.push_back(numbers);
  }
  ASSERT_EQ(plain.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(back.data->s11[i], r.sweep[i].gammaIn);
    EXPECT_EQ(plain[i], (std::vector<double>{r.sweep[i].hz, r.sweep[i].gammaIn.real(), r.sweep[i].gammaIn.imag()}));
  }

  ASSERT_TRUE(bench_->SaveChartSvg(Path("chart.svg")));
  QSvgRenderer svg(Path("chart.svg"));
  EXPECT_TRUE(svg.isValid());
  QFile svgFile(Path("chart.svg"));
  ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
  const QString svgText = QString::fromUtf8(svgFile.readAll());
  // Every number in a length attribute is one C number.
  const QRegularExpression attribute(QStringLiteral("\\s(?:stroke-width|font-size|width|height|x|y|r|cx|cy)=\"([^\"]*)\""));
  int numbers = 0;
  for (auto m = attribute.globalMatch(svgText); m.hasNext();) {
    const QString value = m.next().captured(1);
    if (value.isEmpty() || !(value[0].isDigit() || value[0] == QLatin1Char('-'))) continue;
    QString digits = value;
    digits.remove(QRegularExpression(QStringLiteral("(px|pt|mm|%)$")));
    EXPECT_TRUE(CNumber(digits.toStdString())) << value.toStdString();
    ++numbers;
  }
  EXPECT_GT(numbers, 10);

  bench_->close();
  EXPECT_EQ(ReadSetting(settingsPath_, "FeedWorkbench", "vf"), "0.8");
  EXPECT_EQ(ReadSetting(settingsPath_, "FeedWorkbench", "loss"), "2.5@10,9@100");
  EXPECT_EQ(ReadSetting(settingsPath_, "FeedWorkbench", "length"), "12.5");
}

TEST_F(FeedWorkbenchTest, InputsComeBackFromTheSettingsFileInTheUsersLocale) {
  Open();
  Choose("line", 0);
  Type("z0", QStringLiteral("75"));
  Type("vf", QStringLiteral("0.8"));
  Type("loss", QStringLiteral("2.5@10, 9@100"));
  Type("length", QStringLiteral("12.5"));
  Choose("unit.length", 1);
  Choose("mode", 1);
  Type("power", QString());
  bench_->close();
  bench_.reset();
  EXPECT_EQ(ReadSetting(settingsPath_, "FeedWorkbench", "vf"), "0.8");
  EXPECT_EQ(ReadSetting(settingsPath_, "FeedWorkbench", "loss"), "2.5@10,9@100");
  EXPECT_EQ(ReadSetting(settingsPath_, "FeedWorkbench", "cable"), "");

  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  Open(kRg213);  // the calculator's cable does not override the kept typed line
  EXPECT_EQ(Find<QComboBox>(QStringLiteral("line"))->currentIndex(), 0);
  EXPECT_EQ(Field("vf")->text(), QStringLiteral("0,8"));
  EXPECT_EQ(Field("loss")->text(), QStringLiteral("2,5@10; 9@100"));
  EXPECT_EQ(Field("length")->text(), QStringLiteral("12,5"));
  EXPECT_EQ(Find<QComboBox>(QStringLiteral("unit.length"))->currentIndex(), 1);
  EXPECT_EQ(Find<QComboBox>(QStringLiteral("mode"))->currentIndex(), 1);
  EXPECT_TRUE(Field("power")->text().isEmpty());
  EXPECT_FALSE(bench_->Result().Marked().powerLoadW.has_value());
  EXPECT_NEAR(bench_->Result().metres, 12.5 * 0.3048, 1e-12);
}

// Tab reaches every shown control once; labels lead to their fields with
// mnemonics that never clash; every control has a name.
TEST_F(FeedWorkbenchTest, TheKeyboardReachesEveryControlAndEveryControlHasAName) {
  for (int form : {0, 2, 5, 6}) {
    SCOPED_TRACE(form);
    Open();
    Choose("loadForm", form);
    Choose("mode", form >= 5 ? 0 : 1);
    QApplication::processEvents();
    std::set<QWidget*> expected;
    for (QWidget* w : bench_->findChildren<QWidget*>()) {
      if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->isWindow() &&
          w->focusProxy() == nullptr && w->objectName() != QStringLiteral("qt_scrollarea_viewport") &&
          !qobject_cast<QScrollBar*>(w)) {
        expected.insert(w);
        EXPECT_FALSE(w->accessibleName().isEmpty() && !qobject_cast<QAbstractButton*>(w))
            << w->metaObject()->className() << " " << w->objectName().toStdString();
      }
    }
    Find<QComboBox>(QStringLiteral("line"))->setFocus();
    std::set<QWidget*> reached;
    for (int i = 0; i < 200 && reached.size() < expected.size() + 1; ++i) {
      reached.insert(QApplication::focusWidget());
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    for (QWidget* w : expected) {
      EXPECT_TRUE(reached.count(w)) << w->metaObject()->className() << " " << w->objectName().toStdString();
    }
    std::map<QChar, QString> mnemonics;
    const auto mnemonic = [&](const QString& text) {
      const int at = text.indexOf(QLatin1Char('&'));
      if (at < 0 || at + 1 >= text.size()) return;
      const QChar key = text[at + 1].toLower();
      EXPECT_EQ(mnemonics.count(key), 0u) << text.toStdString() << " and " << mnemonics[key].toStdString();
      mnemonics[key] = text;
    };
    for (QLabel* l : bench_->findChildren<QLabel*>()) {
      if (!l->isVisible() || !l->text().contains(QLatin1Char('&'))) continue;
      EXPECT_NE(l->buddy(), nullptr) << l->text().toStdString();
      mnemonic(l->text());
    }
    for (QPushButton* b : bench_->findChildren<QPushButton*>()) {
      if (b->isVisible()) mnemonic(b->text());
    }
    bench_.reset();
  }
}

// The chart and the plots read out as text, and the keys walk the band.
TEST_F(FeedWorkbenchTest, TheChartAndThePlotsHaveATextEquivalentAndKeys) {
  Open();
  feedwindow::SmithChart* chart = bench_->Chart();
  const QString text = chart->accessibleDescription();
  EXPECT_TRUE(text.contains(QStringLiteral("Normalised to 50 Ω"))) << text;
  EXPECT_TRUE(text.contains(QStringLiteral("75 + j40 Ω"))) << text;
  EXPECT_TRUE(text.contains(QStringLiteral("61.17 + j20.73 Ω"))) << text;
  // Over the chart's centre the mouse reads the line's own impedance.
  EXPECT_TRUE(chart->ValueAt(QRectF(chart->rect()).center()).contains(QStringLiteral("50 + j0 Ω")));

  Choose("mode", 1);
  Type("points", QStringLiteral("11"));
  chart->setFocus();
  QTest::keyClick(chart, Qt::Key_Home);
  EXPECT_EQ(chart->Cursor(), std::optional<std::size_t>(0));
  EXPECT_EQ(bench_->Plots()->Cursor(), std::optional<std::size_t>(0));
  EXPECT_TRUE(chart->accessibleDescription().startsWith(QStringLiteral("At 144 MHz"))) << chart->accessibleDescription();
  QTest::keyClick(chart, Qt::Key_Right);
  EXPECT_TRUE(chart->accessibleDescription().startsWith(QStringLiteral("At 144.2 MHz"))) << chart->accessibleDescription();
  bench_->Plots()->setFocus();
  QTest::keyClick(bench_->Plots(), Qt::Key_End);
  EXPECT_EQ(chart->Cursor(), std::optional<std::size_t>(10));
  EXPECT_TRUE(bench_->Plots()->accessibleDescription().contains(QStringLiteral("At 146 MHz: SWR at the input")));
}

// Every shown widget gets at least the size it asks for, at the window's
// opening size, with three quarters of the font and with twice the font.
TEST_F(FeedWorkbenchTest, NothingIsCutFromThreeQuartersToTwiceTheFont) {
  const QFont normal = QApplication::font();
  for (const double scale : {0.75, 1.0, 2.0}) {
    SCOPED_TRACE(scale);
    QFont font = normal;
    font.setPointSizeF(normal.pointSizeF() * scale);
    QApplication::setFont(font);
    Open();
    const auto check = [this] {
      QApplication::processEvents();
      for (QWidget* w : bench_->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow()) continue;
        const bool control = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                             qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w);
        if (!control || w->objectName() == QStringLiteral("status")) continue;
        const QSize need = w->minimumSizeHint();
        EXPECT_GE(w->width(), need.width()) << w->metaObject()->className() << " " << w->objectName().toStdString();
        EXPECT_GE(w->height(), need.height()) << w->metaObject()->className() << " " << w->objectName().toStdString();
        if (auto* label = qobject_cast<QLabel*>(w); label != nullptr && !label->wordWrap()) {
          const QString t = QString(label->text()).remove(QLatin1Char('&'));
          EXPECT_LE(label->fontMetrics().horizontalAdvance(t), label->contentsRect().width()) << t.toStdString();
        }
      }
    };
    check();
    // The designed line's rows and the ranges of an SWR of unknown phase.
    bench_->designedLine = [] { return designer::DesignedLineOfSettings({}); };
    Choose("line", 1);
    Choose("loadForm", 6);
    check();
    bench_.reset();
  }
  QApplication::setFont(normal);
}

// The calculator starts without the workbench; its menus and keys open it.
TEST_F(WindowTest, TheFeedWorkbenchOpensOnDemandFromTheCalculator) {
  Start();
  EXPECT_EQ(window->FeedWorkbenchWindow(), nullptr);
  const auto entries = [this](ControlId id) {
    QMenu menu(window->WidgetOf(id));
    BuildControlMenu(menu, *form, id, nullptr);
    QStringList texts;
    for (QAction* a : menu.actions()) texts << a->text();
    return texts;
  };
  EXPECT_TRUE(entries(form->Panel10).contains(QStringLiteral("&Feed-line workbench…")));
  EXPECT_TRUE(entries(form->Panel30).contains(QStringLiteral("&Feed-line workbench…")));
  EXPECT_FALSE(entries(form->Panel17).contains(QStringLiteral("&Feed-line workbench…")));
  EXPECT_EQ(window->FeedWorkbenchWindow(), nullptr);
  QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_NE(window->FeedWorkbenchWindow(), nullptr);
  EXPECT_TRUE(window->FeedWorkbenchWindow()->isVisible());
}

}  // namespace
}  // namespace dresk
