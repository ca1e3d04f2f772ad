#include "designer/designed_line.h"

#include "rf/units.h"

namespace dresk::designer {

DesignedLine CompleteDesign(const rf::LineModel& model, rf::Values in, const std::string& solve, double wantedOhms) {
  DesignedLine line;
  line.model = &model;
  rf::Failure failure;
  if (!rf::CompleteInputs(model, &in, &failure)) {
    line.error = failure.message;
    return line;
  }
  if (!solve.empty()) {
    if (!(wantedOhms > 0)) {
      line.error = "the wanted impedance must be above zero";
      return line;
    }
    rf::Synthesis synthesis;
    const std::string target = model.SynthesisTarget();
    if (!rf::Synthesise(model, in, solve, target, wantedOhms, &synthesis, &failure)) {
      line.error = failure.message;
      return line;
    }
    in[solve] = synthesis.value;
  }
  line.inputs = std::move(in);
  return line;
}

DesignedLine DesignedLineOfSettings(const std::map<std::string, std::string>& stored) {
  const auto get = [&stored](const std::string& key) -> const std::string* {
    const auto it = stored.find(key);
    return it == stored.end() ? nullptr : &it->second;
  };
  const std::string* type = get("Type");
  const rf::LineModel* model = type != nullptr ? rf::FindLineModel(*type) : nullptr;
  if (model == nullptr) model = rf::LineModels().front();
  const std::string prefix = model->Id() + ".";
  std::string solve;
  if (const std::string* s = get(prefix + "solve")) {
    for (const rf::Parameter& p : model->Parameters()) {
      if (p.solvable && p.key == *s) solve = *s;
    }
  }
  rf::Values in;
  for (const rf::Parameter& p : model->Parameters()) {
    const std::string* value = get(prefix + p.key);
    if (value == nullptr) {
      in[p.key] = p.defaultSi;  // not kept: the designer's starting value
      continue;
    }
    if (p.key == solve) {
      // The solved value is the root finder's start only.
      const rf::ParsedQuantity q = rf::ParseQuantity(*value, p.unit);
      in[p.key] = q.si && *q.si > 0 ? *q.si : p.defaultSi;
      continue;
    }
    // Kept empty: as the designer takes an empty field.
    if (value->find_first_not_of(' ') == std::string::npos) {
      if (p.need == rf::Need::Required) {
        DesignedLine line;
        line.model = model;
        line.error = p.label + ": enter a value";
        return line;
      }
      if (p.need != rf::Need::Optional) in[p.key] = p.defaultSi;
      continue;
    }
    const rf::ParsedQuantity q = rf::ParseQuantity(*value, p.unit);
    in[p.key] = q.si ? *q.si : p.defaultSi;
  }
  double wanted = 0;
  if (const std::string* w = get(prefix + "wanted")) {
    const rf::ParsedQuantity q = rf::ParseQuantity(*w, rf::Unit::Ohm);
    if (q.si) wanted = *q.si;
  }
  return CompleteDesign(*model, std::move(in), solve, wanted);
}

}  // namespace dresk::designer
