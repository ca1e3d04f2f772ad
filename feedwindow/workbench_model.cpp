#include "feedwindow/workbench_model.h"

#include <algorithm>
#include <cmath>

#include "feedline/engine_line.h"
#include "feedwindow/cable_line.h"
#include "rf/constants.h"

namespace dresk::feedwindow {

namespace {

WorkbenchResult Fail(std::string field, std::string message) {
  WorkbenchResult r;
  r.errorField = std::move(field);
  r.error = std::move(message);
  return r;
}

std::optional<feedline::Load> FixedLoad(const WorkbenchInputs& in, std::string* error) {
  switch (in.loadForm) {
    case LoadForm::Impedance:
      return feedline::Load::FromImpedance({in.loadA, in.loadB}, error);
    case LoadForm::Polar:
      return feedline::Load::FromPolar(in.loadA, in.loadB, error);
    case LoadForm::Reflection:
      return feedline::Load::FromReflection(in.loadA, in.loadB, in.referenceOhms, error);
    case LoadForm::Open:
      return feedline::Load::Open();
    case LoadForm::Short:
      return feedline::Load::Short();
    case LoadForm::File:
    case LoadForm::Swr:
      break;
  }
  return std::nullopt;
}

// Samples enough for the spiral to look round: a turn of the chart is half
// a wavelength of line, and 48 chords of 7.5° stray from the circle by 0.2 %
// of its radius, under a pixel on any screen. Beyond 400 turns the spiral is
// a solid ring on any screen, and 20,000 samples would cut chords across
// it: the ring is drawn with 400 turns over the same radii instead, ending
// at the input (or anywhere, where the input's phase is lost).
std::vector<feedline::Complex> PathAlong(const feedline::Line& line, double metres,
                                         const feedline::FeedPoint& at) {
  constexpr double kMostTurns = 400, kSamplesPerTurn = 48;
  const feedline::Complex gamma = line.At(at.hz).gamma;
  const double turns = gamma.imag() * metres / rf::kPi;
  std::vector<feedline::Complex> path;
  if (turns <= kMostTurns) {
    const int samples = static_cast<int>(std::max(turns * kSamplesPerTurn, 96.0));
    path.reserve(static_cast<std::size_t>(samples) + 1);
    for (int i = 0; i <= samples; ++i) {
      const double d = metres * i / samples;
      path.push_back(at.gammaLoad * std::exp(-2.0 * gamma * d));
    }
    return path;
  }
  // The angle turned, 2βl in all, cut to 400 turns plus what lands on Γin.
  double rest = 0;
  if (!at.inputPhaseLost && std::abs(at.gammaIn) > 0 && std::abs(at.gammaLoad) > 0) {
    rest = std::remainder(std::arg(at.gammaLoad) - std::arg(at.gammaIn), 2 * rf::kPi);
    if (rest < 0) rest += 2 * rf::kPi;
  }
  const double angle = 2 * rf::kPi * (kMostTurns - 1) + rest;
  const int samples = static_cast<int>(kMostTurns * kSamplesPerTurn);
  path.reserve(static_cast<std::size_t>(samples) + 1);
  for (int i = 0; i <= samples; ++i) {
    const double share = static_cast<double>(i) / samples;
    const double radius = std::abs(at.gammaLoad) * std::exp(-2.0 * gamma.real() * metres * share);
    path.push_back(std::polar(radius, std::arg(at.gammaLoad) - angle * share));
  }
  return path;
}

// The chart joins neighbouring points of the band by straight strokes; a
// stroke is true to the curve while the points are a few degrees apart in
// phase. Γin = ΓL·e^(−2γl) turns by 2·Δθ (Δθ the change of the electrical
// length βl) plus the turn of ΓL itself, so a gap is cut into steps of at
// most kBandStepDegrees by that estimate. Beyond kMostBandPathPoints the
// curve would be a solid ring on any screen: points only.
constexpr double kBandStepDegrees = 5;
constexpr std::size_t kMostBandPathPoints = 20000;

void BandPathAlong(const feedline::Line& line, double metres, const WorkbenchInputs& in,
                   const std::vector<feedline::Load>& loads, WorkbenchResult* r) {
  const std::vector<feedline::FeedPoint>& sweep = r->sweep;
  std::vector<int> steps(sweep.size(), 1);
  std::size_t total = sweep.size();
  bool far = false;
  for (std::size_t i = 0; i + 1 < sweep.size(); ++i) {
    const double load = std::abs(std::remainder(std::arg(sweep[i + 1].gammaLoad) - std::arg(sweep[i].gammaLoad),
                                                2 * rf::kPi)) * 180 / rf::kPi;
    const double turn = 2 * std::abs(sweep[i + 1].electricalDegrees - sweep[i].electricalDegrees) + load;
    if (!(turn <= kBandStepDegrees)) {
      far = true;
      const double n = std::ceil(turn / kBandStepDegrees);
      if (!(n < static_cast<double>(kMostBandPathPoints)) || total + static_cast<std::size_t>(n) > kMostBandPathPoints) {
        r->bandPointsOnly = true;
        return;
      }
      steps[i] = static_cast<int>(n);
      total += steps[i] - 1;
    }
  }
  if (!far) return;
  const bool fromFile = in.loadForm == LoadForm::File && in.file;
  r->bandPath.reserve(total);
  for (std::size_t i = 0; i < sweep.size(); ++i) {
    r->bandPath.push_back(sweep[i].gammaIn);
    if (i + 1 == sweep.size()) break;
    for (int k = 1; k < steps[i]; ++k) {
      const double hz = sweep[i].hz + (sweep[i + 1].hz - sweep[i].hz) * k / steps[i];
      std::optional<feedline::Load> load = fromFile ? feedline::LoadAt(*in.file, hz) : std::optional(loads[i]);
      if (!load) load = loads[i];
      r->bandPath.push_back(feedline::Evaluate(line, metres, *load, hz).gammaIn);
    }
  }
}

// The loads of SWR `swr` against `referenceOhms` at every degree of phase,
// and what each gives at the line's input: Γ against Zc, from the engine.
void PhaseLoci(const feedline::Line& line, double metres, double swr, double referenceOhms, double hz,
               WorkbenchResult* r) {
  const double magnitude = (swr - 1) / (swr + 1);
  for (int degrees = 0; degrees <= 360; ++degrees) {
    const auto load = feedline::Load::FromReflection(magnitude, degrees, referenceOhms, nullptr);
    if (!load) continue;
    const feedline::FeedPoint p = feedline::Evaluate(line, metres, *load, hz);
    r->loadLocus.push_back(p.gammaLoad);
    // On a line too long for its phase, Γin's angle means nothing.
    if (!p.inputPhaseLost) r->inputLocus.push_back(p.gammaIn);
  }
}

}  // namespace

std::optional<feedline::Line> LineOf(const WorkbenchInputs& in, std::string* error) {
  if (in.engineModel != nullptr || !in.engineError.empty()) {
    if (!in.engineError.empty() || in.engineModel == nullptr) {
      *error = "the Line designer's line: " + (in.engineError.empty() ? std::string("none") : in.engineError);
      return std::nullopt;
    }
    auto line = feedline::LineOfModel(*in.engineModel, in.engineInputs, error);
    if (!line) *error = "the Line designer's line: " + *error;
    return line;
  }
  if (in.cable) return LineOfCable(*in.cable);
  feedline::LossFunction loss;
  if (!in.loss.empty()) {
    auto table = feedline::LossTable::Make(in.loss, error);
    if (!table) return std::nullopt;
    loss = *table;
  }
  return feedline::Line::FromFigures(in.z0, in.velocityFactor, loss, feedline::ImpedanceModel::Nominal,
                                     error);
}

WorkbenchResult Compute(const WorkbenchInputs& in) {
  std::string error;
  std::optional<feedline::Line> line = LineOf(in, &error);
  if (!line) return Fail("line", error);

  // The frequencies, and for a file the load at each.
  std::vector<double> frequencies;
  std::vector<feedline::Load> loads;
  const bool fromFile = in.loadForm == LoadForm::File;
  if (fromFile && !in.file) {
    return Fail("load", in.fileProblem.empty() ? std::string("no Touchstone file is loaded") : in.fileProblem);
  }
  if (in.mode == FrequencyMode::FileFrequencies) {
    if (!fromFile) return Fail("frequency", "the file's frequencies need a load from a file");
    frequencies = in.file->hz;
    if (frequencies.empty()) return Fail("load", "the file holds no frequencies");
    if (frequencies.front() <= 0) return Fail("frequency", "the file has a point at 0 Hz; choose a band above it");
    loads = feedline::LoadsOf(*in.file);
  } else if (in.mode == FrequencyMode::Single) {
    if (!(in.hz > 0) || !std::isfinite(in.hz)) return Fail("frequency", "the frequency must be above zero");
    frequencies.push_back(in.hz);
  } else {
    if (!(in.startHz > 0) || !(in.stopHz > in.startHz) || !std::isfinite(in.stopHz)) {
      return Fail("frequency", "the band's start must be above zero and below its stop");
    }
    if (in.points < 2 || in.points > kMaxSweepPoints) {
      return Fail("frequency", "the band takes 2 to 100001 points");
    }
    frequencies = feedline::LinearSweep(in.startHz, in.stopHz, in.points);
  }
  const bool unknownPhase = in.loadForm == LoadForm::Swr;
  if (unknownPhase) {
    if (frequencies.size() != 1) {
      return Fail("frequency",
                  "with the phase unknown the workbench takes one frequency (dresk feed --swr --sweep gives a band)");
    }
    // Far above 1e6 the reflection rounds toward 1 and the SWR loses its digits.
    if (!(in.loadA >= 1) || !(in.loadA <= 1e6)) return Fail("load", "the SWR must lie between 1 and 1e6");
    if (!(in.referenceOhms > 0) || !std::isfinite(in.referenceOhms)) {
      return Fail("load", "the reference impedance must be greater than zero");
    }
    // A load matched to the reference carries the figures the phase leaves
    // alone, as `dresk feed --swr` takes its matched loss.
    const auto matched = feedline::Load::FromImpedance(in.referenceOhms, &error);
    if (!matched) return Fail("load", error);
    loads.push_back(*matched);
  }
  if (loads.empty()) {
    if (fromFile) {
      for (double hz : frequencies) {
        const auto load = feedline::LoadAt(*in.file, hz);
        if (!load) return Fail("frequency", "the frequencies reach beyond the file's");
        loads.push_back(*load);
      }
    } else {
      const auto load = FixedLoad(in, &error);
      if (!load) return Fail("load", error);
      loads.assign(frequencies.size(), *load);
    }
  }

  // Electrical degrees are counted at the frequency, or the band's centre.
  const double degreesHz = frequencies.size() == 1 ? frequencies.front()
                                                   : 0.5 * (frequencies.front() + frequencies.back());
  double metres = in.length;
  if (in.lengthUnit == LengthUnit::Feet) metres = feedline::MetresFromFeet(in.length);
  if (in.lengthUnit == LengthUnit::Degrees) metres = feedline::MetresFromDegrees(*line, in.length, degreesHz);
  if (!(metres > 0) || !std::isfinite(metres)) return Fail("length", "the length must be greater than zero");
  if (in.powerW && (!(*in.powerW > 0) || !std::isfinite(*in.powerW))) {
    return Fail("power", "the power must be greater than zero");
  }

  WorkbenchResult r;
  r.nominalZ0 = in.cable ? in.cable->impedance : in.z0;
  r.metres = metres;
  r.sweep = feedline::Sweep(*line, metres, loads, frequencies, in.powerW);
  r.marked = r.sweep.size() / 2;
  // A line of the engine has no stated impedance: the chart is normalised
  // to its Zc's real part where the results are read.
  if (in.engineModel != nullptr) r.nominalZ0 = r.Marked().zc.real();
  if (unknownPhase) {
    r.phase = feedline::EvaluateUnknownPhase(*line, metres, in.loadA, in.referenceOhms, frequencies.front(), in.powerW);
    r.swr = in.loadA;
    r.swrReferenceOhms = in.referenceOhms;
    PhaseLoci(*line, metres, in.loadA, in.referenceOhms, frequencies.front(), &r);
  } else {
    r.path = PathAlong(*line, metres, r.Marked());
    if (r.sweep.size() > 1) BandPathAlong(*line, metres, in, loads, &r);
  }
  r.line = std::move(line);
  return r;
}

}  // namespace dresk::feedwindow
