// What one keystroke in the feed-line workbench costs with a band of 1,001
// points: the sweep recomputed through the engine, then the Smith chart and
// the three plots painted into offscreen images of the window's size. The
// budget is one frame, 16 ms. Run offscreen:
//   ./dresk_feedwindow_bench [--benchmark_repetitions=5]
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <memory>

#include "feedwindow/band_plots.h"
#include "feedwindow/smith_chart.h"
#include "feedwindow/workbench_model.h"

namespace {

using namespace dresk;
using namespace dresk::feedwindow;

// A cable as the list gives RG-213: two loss points, log-log between.
WorkbenchInputs Rg213Band() {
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
  in.points = 1001;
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
