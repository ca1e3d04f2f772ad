// Parabolic dish: diameter, efficiency, F/D ratio, feed gain, metric or
// imperial display, and switching between the dish and VSWR panels.
#include "core/form.h"

namespace dresk {

namespace {
constexpr Ext kImperialDiameterStep = 0.03937L;
constexpr Ext kMetricDiameterStep = 0.1L;
constexpr Ext kImperialDiameterMin = 0.1L;
constexpr Ext kMetricDiameterMin = 1.0L;
constexpr Ext kDiameterReset = 10.0L;  // an underflow starts again from 10 m
constexpr Ext kRatioStep = 0.01L;
constexpr Ext kRatioMin = 0.01L;
constexpr Ext kRatioMax = 1.0L;
constexpr Ext kFeedGainStep = 0.1L;
constexpr Ext kFeedGainMin = 0.1L;

void StepRatio(Ext* value, Ext step) {
  *value = (Checked(*value) + step).value;
  if (step < 0 && *value < kRatioMin) *value = kRatioMin;
  if (step > 0 && *value > kRatioMax) *value = kRatioMax;
}
}  // namespace

void TForm1::SpinButton6DownClick() {
  if (!state.MetricDish) {
    state.DishDiameter = (Checked(state.DishDiameter) - kImperialDiameterStep).value;
    if (state.DishDiameter < kImperialDiameterMin) state.DishDiameter = kDiameterReset;
  } else {
    state.DishDiameter = (Checked(state.DishDiameter) - kMetricDiameterStep).value;
    if (state.DishDiameter < kMetricDiameterMin) state.DishDiameter = kDiameterReset;
  }
  UpdateDishGain();
  RecalculateAll();
}

void TForm1::SpinButton6UpClick() {
  const Ext step = state.MetricDish ? kMetricDiameterStep : kImperialDiameterStep;
  state.DishDiameter = (Checked(state.DishDiameter) + step).value;
  UpdateDishGain();
  RecalculateAll();
}

void TForm1::SpinButton8DownClick() {
  StepRatio(&state.DishEfficiency, -kRatioStep);
  UpdateDishGain();
  RecalculateAll();
}

void TForm1::SpinButton8UpClick() {
  StepRatio(&state.DishEfficiency, kRatioStep);
  UpdateDishGain();
  RecalculateAll();
}

void TForm1::SpinButton7DownClick() {
  StepRatio(&state.DishFd, -kRatioStep);
  UpdateDishGain();
  RecalculateAll();
}

void TForm1::SpinButton7UpClick() {
  StepRatio(&state.DishFd, kRatioStep);
  UpdateDishGain();
  RecalculateAll();
}

void TForm1::SpinButton9DownClick() {
  state.FeedGain = (Checked(state.FeedGain) - kFeedGainStep).value;
  if (state.FeedGain < kFeedGainMin) state.FeedGain = kFeedGainMin;
  RecalculateAll();
}

void TForm1::SpinButton9UpClick() {
  state.FeedGain = (Checked(state.FeedGain) + kFeedGainStep).value;
  RecalculateAll();
}

void TForm1::Panel25Click() {
  if (state.MetricDish) {
    state.MetricDish = false;
    window.SetText(Label36, "Imperial");
    Paint(Panel25, Colour::clRed);
  } else {
    state.MetricDish = true;
    window.SetText(Label36, "Metric");
    Paint(Panel25, Colour::clGreen);
  }
  RecalculateAll();
}

void TForm1::Panel44Click() {
  window.Hide(Panel29);
  window.Show(Panel20);
}

void TForm1::Label48Click() {
  window.Hide(Panel20);
  window.Show(Panel29);
}

void TForm1::BitBtn2Click() { Label48Click(); }

}  // namespace dresk
