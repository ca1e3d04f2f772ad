// What one keystroke in the feed-line workbench costs with a band of 1,001
// points: the sweep recomputed through the engine, then the Smith chart and
// the three plots painted into offscreen images of the window's size; and
// the same at the band's most points, 100,001, in the whole window. The
// budget is one frame, 16 ms. Run offscreen:
//   ./dresk_feedwindow_bench [--benchmark_repetitions=5]
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <memory>

#include "feedwindow/band_plots.h"
#include "feedwindow/feed_workbench.h"
#include "feedwindow/smith_chart.h"
#include "feedwindow/workbench_model.h"

namespace {

using namespace dresk;
using namespace dresk::feedwindow;

// A cable as the list gives RG-213: two loss points, log-log between.
WorkbenchInputs Rg213Band(int points = 1001) {
  WorkbenchInputs in;
  Cable c;
  c.name = "RG-213";
  c.impedance = 50;
  c.velocity = 0.66;
  c.loss = {{100, 6.8}, {400, 14.8}};
  in.cable = c;
  in.length = 30;
  in.loadForm = LoadForm::Impedance;
  in.loadA = 75;
  in.loadB = 40;
  in.mode = FrequencyMode::Band;
  in.startHz = 140e6;
  in.stopHz = 150e6;
  in.points = points;
  in.powerW = 100;
  return in;
}

// The chart and the plots at the sizes a 1280 × 1024 screen gives them.
struct Views {
  SmithChart chart;
  BandPlots plots;
  QImage chartImage{560, 560, QImage::Format_ARGB32_Premultiplied};
  QImage plotImage{560, 380, QImage::Format_ARGB32_Premultiplied};
  Views() {
    chart.resize(chartImage.size());
    plots.resize(plotImage.size());
  }
  void Paint(std::shared_ptr<const WorkbenchResult> r) {
    PaintChart(r);
    PaintPlots(r);
  }
  void PaintChart(std::shared_ptr<const WorkbenchResult> r) {
    chart.SetResult(r, QLocale::c());
    QPainter p(&chartImage);
    chart.Render(p, QRectF(chartImage.rect()));
  }
  void PaintPlots(std::shared_ptr<const WorkbenchResult> r) {
    plots.SetResult(r, QLocale::c());
    QPainter p(&plotImage);
    plots.Render(p, QRectF(plotImage.rect()));
  }
};

void BM_RecomputeAndRepaint1001(benchmark::State& state) {
  WorkbenchInputs in = Rg213Band();
  Views views;
  int step = 0;
  for (auto _ : state) {
    // Each frame a new length, as while typing.
    in.length = 30 + 0.01 * (step++ % 100);
    auto r = std::make_shared<const WorkbenchResult>(Compute(in));
    views.Paint(r);
    benchmark::DoNotOptimize(views.chartImage.constBits());
  }
}
BENCHMARK(BM_RecomputeAndRepaint1001)->Unit(benchmark::kMillisecond);

void BM_Recompute1001(benchmark::State& state) {
  const WorkbenchInputs in = Rg213Band();
  for (auto _ : state) {
    WorkbenchResult r = Compute(in);
    benchmark::DoNotOptimize(r.sweep.data());
  }
}
BENCHMARK(BM_Recompute1001)->Unit(benchmark::kMillisecond);

void BM_Repaint1001(benchmark::State& state) {
  const auto r = std::make_shared<const WorkbenchResult>(Compute(Rg213Band()));
  Views views;
  for (auto _ : state) {
    views.Paint(r);
    benchmark::DoNotOptimize(views.plotImage.constBits());
  }
}
BENCHMARK(BM_Repaint1001)->Unit(benchmark::kMillisecond);

// The two halves of the repaint apart.
void BM_RepaintChart1001(benchmark::State& state) {
  const auto r = std::make_shared<const WorkbenchResult>(Compute(Rg213Band()));
  Views views;
  for (auto _ : state) {
    views.PaintChart(r);
    benchmark::DoNotOptimize(views.chartImage.constBits());
  }
}
BENCHMARK(BM_RepaintChart1001)->Unit(benchmark::kMillisecond);

void BM_RepaintPlots1001(benchmark::State& state) {
  const auto r = std::make_shared<const WorkbenchResult>(Compute(Rg213Band()));
  Views views;
  for (auto _ : state) {
    views.PaintPlots(r);
    benchmark::DoNotOptimize(views.plotImage.constBits());
  }
}
BENCHMARK(BM_RepaintPlots1001)->Unit(benchmark::kMillisecond);

void BM_Recompute100001(benchmark::State& state) {
  const WorkbenchInputs in = Rg213Band(kMaxSweepPoints);
  for (auto _ : state) {
    WorkbenchResult r = Compute(in);
    benchmark::DoNotOptimize(r.sweep.data());
  }
}
BENCHMARK(BM_Recompute100001)->Unit(benchmark::kMillisecond);

void BM_Repaint100001(benchmark::State& state) {
  const auto r = std::make_shared<const WorkbenchResult>(Compute(Rg213Band(kMaxSweepPoints)));
  Views views;
  for (auto _ : state) {
    views.Paint(r);
    benchmark::DoNotOptimize(views.plotImage.constBits());
  }
}
BENCHMARK(BM_Repaint100001)->Unit(benchmark::kMillisecond);

// The window itself with typed figures and a band of 100,001 points: one
// key typed into the length, the events it sends handled, and the window
// painted. Measured is the window's thread alone; a result computed
// elsewhere arrives by the event loop and is painted in a later frame.
struct Window {
  FeedWorkbench bench{{}, nullptr};
  QLineEdit* length = nullptr;
  explicit Window(int points) {
    bench.resize(1280, 900);
    bench.show();
    bench.findChild<QComboBox*>(QStringLiteral("line"))->setCurrentIndex(0);
    bench.findChild<QComboBox*>(QStringLiteral("mode"))->setCurrentIndex(1);
    auto* field = bench.findChild<QLineEdit*>(QStringLiteral("field.points"));
    field->setText(QString::number(points));
    QTest::keyClick(field, Qt::Key_End);  // a key: the window reads the fields
    length = bench.findChild<QLineEdit*>(QStringLiteral("field.length"));
    length->setFocus();
    length->end(false);
    Settle();
  }
  void Settle() {
    for (int i = 0; i < 2000 && bench.Busy(); ++i) QTest::qWait(5);
    QApplication::processEvents();
    bench.repaint();
  }
};

void BM_WindowKey100001(benchmark::State& state) {
  Window w(kMaxSweepPoints);
  int step = 0;
  for (auto _ : state) {
    QTest::keyClick(w.length, step++ % 2 == 0 ? Qt::Key_1 : Qt::Key_Backspace);
    QApplication::processEvents();
    w.bench.repaint();
    state.PauseTiming();
    w.Settle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_WindowKey100001)->Unit(benchmark::kMillisecond);

// The other half: a result computed elsewhere taken in and painted.
void BM_WindowResultArrives100001(benchmark::State& state) {
  Window w(kMaxSweepPoints);
  int step = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QTest::keyClick(w.length, step++ % 2 == 0 ? Qt::Key_1 : Qt::Key_Backspace);
    w.bench.WaitForResult();
    state.ResumeTiming();
    QApplication::processEvents();
    w.bench.repaint();
  }
}
BENCHMARK(BM_WindowResultArrives100001)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setStyle(QStringLiteral("Fusion"));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
