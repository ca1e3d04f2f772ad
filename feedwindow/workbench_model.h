// What the feed-line workbench computes from its inputs, without Qt: the
// line, its length in metres, the sweep of the engine's figures and the
// path the reflection takes along the line. Every number comes from the
// feed-line engine (feedline/), as `dresk feed` computes it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/cables.h"
#include "feedline/feed.h"
#include "feedline/line.h"
#include "feedline/load.h"
#include "feedline/touchstone.h"
#include "rf/line_model.h"

namespace dresk::feedwindow {

enum class LengthUnit { Metres, Feet, Degrees };
// In the order of the window's chooser, which the settings file keeps.
enum class LoadForm { Impedance, Polar, Reflection, Open, Short, File, Swr };
enum class FrequencyMode { Single, Band, FileFrequencies };

struct WorkbenchInputs {
  // The line: a line of the line engine (the Line designer's) when a model
  // is set, else a listed cable, else typed figures.
  const rf::LineModel* engineModel = nullptr;
  rf::Values engineInputs;  // SI, complete
  std::string engineError;  // set: the designer has no line to give, and why
  std::optional<Cable> cable;
  double z0 = 50;
  double velocityFactor = 0.66;
  std::vector<feedline::LossTable::Point> loss;  // SI; empty: lossless

  double length = 30;
  LengthUnit lengthUnit = LengthUnit::Metres;

  // Impedance: a = R, b = X (Ω). Polar: a = |Z| (Ω), b = angle (°).
  // Reflection: a = |Γ|, b = angle (°) against referenceOhms.
  // Swr: a = the SWR against referenceOhms, its phase unknown (one
  // frequency: each figure's range over the phase).
  LoadForm loadForm = LoadForm::Impedance;
  double loadA = 50, loadB = 0;
  double referenceOhms = 50;
  std::optional<feedline::OnePort> file;  // for LoadForm::File
  std::string fileProblem;  // no file: why (being read, or unreadable and why)

  FrequencyMode mode = FrequencyMode::Single;
  double hz = 145e6;
  double startHz = 144e6, stopHz = 146e6;
  int points = 201;

  std::optional<double> powerW;
};

// The most points a band takes, as `dresk feed --sweep` allows.
constexpr int kMaxSweepPoints = 100001;

struct WorkbenchResult {
  std::string error;  // set: nothing below holds
  std::string errorField;  // the input at fault: "line", "length", "load", "frequency", "power"
  std::optional<feedline::Line> line;
  double nominalZ0 = 50;  // the chart's reference
  double metres = 0;
  std::vector<feedline::FeedPoint> sweep;  // one point for a single frequency
  std::size_t marked = 0;  // the point the results show: the band's middle
  // Γ along the line at the marked frequency, from the load to the input,
  // against the line's Zc there.
  std::vector<feedline::Complex> path;
  // Γ at the input over the band as the chart draws it: the sweep's points,
  // and where two neighbours lie far apart in phase, the engine's points
  // between them (the load between a file's points as LoadAt gives it), so
  // that the curve follows the line, not a chord. Empty: the sweep's points
  // are close enough to join, or (bandPointsOnly) too many would be needed
  // and the points are shown alone.
  std::vector<feedline::Complex> bandPath;
  bool bandPointsOnly = false;

  // An SWR load of unknown phase: each figure's best and worst case at the
  // one frequency (the sweep's point then holds a load matched to the
  // reference, for the figures that do not depend on the load: Zc, the
  // matched loss, the electrical length). The loci are the loads the SWR
  // allows and the inputs they give, Γ against Zc, one per degree of phase
  // (no inputs on a line too long for its phase to be known).
  std::optional<feedline::PhaseRange> phase;
  double swr = 0, swrReferenceOhms = 0;
  std::vector<feedline::Complex> loadLocus, inputLocus;

  bool ok() const { return error.empty(); }
  const feedline::FeedPoint& Marked() const { return sweep[marked]; }
};

WorkbenchResult Compute(const WorkbenchInputs& in);

// The line of the inputs alone (for lengths in degrees and the chart);
// empty with a message when the figures are out of range.
std::optional<feedline::Line> LineOf(const WorkbenchInputs& in, std::string* error);

}  // namespace dresk::feedwindow
