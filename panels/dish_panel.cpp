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
  *value = (X(*value) + step).v;
  if (step < 0 && *value < kRatioMin) *value = kRatioMin;
  if (step > 0 && *value > kRatioMax) *value = kRatioMax;
}
}  // namespace

void TForm1::SpinButton6DownClick() {
  if (!S.MetricDish) {
    S.DishDiameter = (X(S.DishDiameter) - kImperialDiameterStep).v;
    if (S.DishDiameter < kImperialDiameterMin) S.DishDiameter = kDiameterReset;
  } else {
    S.DishDiameter = (X(S.DishDiameter) - kMetricDiameterStep).v;
    if (S.DishDiameter < kMetricDiameterMin) S.DishDiameter = kDiameterReset;
  }
  UpdateDishGain();
  RecalculateAll();
}

void TForm1::SpinButton6UpClick() {
  const Ext step = S.MetricDish ? kMetricDiameterStep : kImperialDiameterStep;
  S.DishDiameter = (X(S.DishDiameter) + step).v;
  UpdateDishGain();
  RecalculateAll();
}

void TForm1::SpinButton8DownClick() {
  StepRatio(&S.DishEfficiency, -kRatioStep);
  UpdateDishGain();
  RecalculateAll();
}

void TForm1::SpinButton8UpClick() {
  StepRatio(&S.DishEfficiency, kRatioStep);
  UpdateDishGain();
  RecalculateAll();
}

void TForm1::SpinButton7DownClick() {
  StepRatio(&S.DishFd, -kRatioStep);
  UpdateDishGain();
  RecalculateAll();
}

void TForm1::SpinButton7UpClick() {
  StepRatio(&S.DishFd, kRatioStep);
  UpdateDishGain();
  RecalculateAll();
}

void TForm1::SpinButton9DownClick() {
  S.FeedGain = (X(S.FeedGain) - kFeedGainStep).v;
  if (S.FeedGain < kFeedGainMin) S.FeedGain = kFeedGainMin;
  RecalculateAll();
}

void TForm1::SpinButton9UpClick() {
  S.FeedGain = (X(S.FeedGain) + kFeedGainStep).v;
  RecalculateAll();
}

void TForm1::Panel25Click() {
  if (S.MetricDish) {
    S.MetricDish = false;
    W.SetText(Label36, "Imperial");
    Paint(Panel25, Colour::clRed);
  } else {
    S.MetricDish = true;
    W.SetText(Label36, "Metric");
    Paint(Panel25, Colour::clGreen);
  }
  RecalculateAll();
}

void TForm1::Panel44Click() {
  W.Hide(Panel29);
  W.Show(Panel20);
}

void TForm1::Label48Click() {
  W.Hide(Panel20);
  W.Show(Panel29);
}

void TForm1::BitBtn2Click() { Label48Click(); }

}  // namespace dresk
