// From a typed key to the window painted with the new results: the real
// window over a real form on Qt's offscreen platform (or whatever platform
// QT_QPA_PLATFORM names). Keys go in through the window system interface,
// as the keyboard's do, to the focused ImpedanceValue field; the paint is a
// synchronous repaint of the whole window, so the figure is an upper bound
// for the partial repaint Qt would do on its own.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>

#include "core/form.h"
#include "shell/qt/main_window.h"
#include "shell/qt/qt_platform.h"
#include "tests/gui/offscreen_app.h"
#include "tests/gui/recording_platform.h"

namespace dresk {
namespace {

// The started window, with the outer diameter as the computed value (the
// same set-up as BM_TypeImpedanceOuterRequired) and the focus in the
// impedance field, its text reduced to "7".
class StartedWindow {
 public:
  StartedWindow() {
    QDir::setCurrent(dir_.path());
    window_ = std::make_unique<MainWindow>(form_);
    platform_.SetWindow(window_.get());
    window_->show();
    ok_ = QTest::qWaitForWindowExposed(window_.get());
    window_->activateWindow();
    ok_ = ok_ && QTest::qWaitForWindowActive(window_.get()) && QTest::qWaitFor([this] { return form_.Activated(); });
    form_.UserClick(form_.Panel3);
    field_ = qobject_cast<QLineEdit*>(window_->WidgetOf(form_.ImpedanceValue));
    ok_ = ok_ && field_ != nullptr;
    if (!ok_) return;
    outer_ = qobject_cast<QLineEdit*>(window_->WidgetOf(form_.OuterValue));
    ok_ = ok_ && field_ != nullptr && outer_ != nullptr;
    if (!ok_) return;
    field_->setFocus(Qt::TabFocusReason);  // selects the whole text
    Key(Qt::Key_7);
    const QString outerFor7 = outer_->text();
    Key(Qt::Key_5);
    const QString outerFor75 = outer_->text();
    Key(Qt::Key_Backspace);
    // Each key must recompute the outer diameter, or there is nothing to time.
    ok_ = field_->text() == QStringLiteral("7") && outerFor7 != outerFor75 && outer_->text() == outerFor7;
  }
  ~StartedWindow() {
    window_.reset();
    QDir::setCurrent(previousDir_);
  }

  bool Ok() const { return ok_ && platform_.boxes.empty(); }
  QString Text() const { return field_->text(); }

  // One real key: press and release through the window system interface.
  void Key(Qt::Key key) { QTest::keyClick(window_->windowHandle(), key); }
  // Alternately '5' and Backspace: "7" -> "75" -> "7", each a new impedance.
  void NextKey() {
    Key(five_ ? Qt::Key_5 : Qt::Key_Backspace);
    five_ = !five_;
  }
  void Repaint() { window_->repaint(); }

 private:
  QString previousDir_ = QDir::currentPath();
  QTemporaryDir dir_;  // the settings file lands here
  RecordingPlatform platform_;  // a box would stop the clock with a modal loop
  TForm1 form_{platform_};
  std::unique_ptr<MainWindow> window_;
  QLineEdit* field_ = nullptr;
  QLineEdit* outer_ = nullptr;
  bool five_ = true;
  bool ok_ = false;
};

void Check(benchmark::State& state, const StartedWindow& w) {
  if (!w.Ok()) state.SkipWithError("the window did not start cleanly or showed a box");
  // After an even number of keys the field is back at "7".
  if (w.Text() != QStringLiteral("7") && w.Text() != QStringLiteral("75")) {
    state.SkipWithError("the field did not take the keys");
  }
}

void BM_KeystrokeToRepaint(benchmark::State& state) {
  StartedWindow w;
  if (!w.Ok()) {
    state.SkipWithError("the window did not start cleanly");
    return;
  }
  for (auto _ : state) {
    w.NextKey();
    w.Repaint();
  }
  Check(state, w);
}
BENCHMARK(BM_KeystrokeToRepaint)->Unit(benchmark::kMicrosecond);

// The two halves on their own, to see where the time goes.
void BM_KeystrokeOnly(benchmark::State& state) {
  StartedWindow w;
  if (!w.Ok()) {
    state.SkipWithError("the window did not start cleanly");
    return;
  }
  for (auto _ : state) w.NextKey();
  w.Repaint();
  Check(state, w);
}
BENCHMARK(BM_KeystrokeOnly)->Unit(benchmark::kMicrosecond);

void BM_RepaintOnly(benchmark::State& state) {
  StartedWindow w;
  if (!w.Ok()) {
    state.SkipWithError("the window did not start cleanly");
    return;
  }
  for (auto _ : state) w.Repaint();
  Check(state, w);
}
BENCHMARK(BM_RepaintOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dresk

int main(int argc, char** argv) {
  const dresk::OffscreenApp app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
