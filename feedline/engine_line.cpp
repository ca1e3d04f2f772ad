#include "feedline/engine_line.h"

#include <cmath>
#include <utility>

namespace dresk::feedline {

namespace {

LineAnalysis AnalysisOf(const rf::Solution& s) {
  LineAnalysis a;
  a.z0 = s.z0;
  a.erEff = s.erEff;
  a.alphaConductor = s.alphaConductor;
  a.alphaDielectric = s.alphaDielectric;
  return a;
}

}  // namespace

std::optional<Line> LineOfModel(const rf::LineModel& model, rf::Values in, std::string* error) {
  if (model.Coupled()) {
    if (error) *error = "a coupled pair is no single feed line";
    return std::nullopt;
  }
  // The frequency comes with each question; check the geometry at the
  // model's own default when none is given.
  if (!in.count("f")) {
    for (const rf::Parameter& p : model.Parameters()) {
      if (p.key == "f") in["f"] = p.defaultSi;
    }
  }
  rf::Failure failure;
  if (!rf::CompleteInputs(model, &in, &failure)) {
    if (error) *error = failure.message;
    return std::nullopt;
  }
  rf::Solution checked;
  if (!model.Compute(in, &checked, &failure)) {
    if (error) *error = failure.message;
    return std::nullopt;
  }
  if (!std::isfinite(checked.erEff) || !std::isfinite(checked.z0) || !(checked.z0 > 0)) {
    if (error) *error = "the " + model.Name() + " line has no TEM characteristic impedance";
    return std::nullopt;
  }
  const LineAnalysis fallback = AnalysisOf(checked);
  return Line::FromAnalysis([&model, in = std::move(in), fallback](double hz) mutable {
    in["f"] = hz;
    rf::Solution s;
    rf::Failure ignored;
    if (!model.Compute(in, &s, &ignored)) return fallback;
    return AnalysisOf(s);
  });
}

}  // namespace dresk::feedline
