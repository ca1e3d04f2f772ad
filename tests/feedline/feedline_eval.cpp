// Our side of the scikit-rf cross-check: the engine's numbers as JSON.
//   feedline_eval cases   reads a JSON array of cases on stdin, prints the results
//   feedline_eval s1p F   prints the one-port read from F, or its error
// A case: {"z0": 50, "vf": 0.66, "loss_db_per_m": 0.08, "model": "nominal" |
// "conductor"} or {"rlgc": [R, L, G, C]}, with "length_m", "f_hz",
// "load": [re, im] | "open" | "short" | {"polar": [|Z|, deg]} |
// {"gamma": [|G|, deg, reference ohms]} | {"swr": [S, reference ohms]} (phase
// unknown: each figure as its [min, max] over the phase), and optionally
// "power_w".
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "feedline/feed.h"
#include "feedline/touchstone.h"

using nlohmann::json;
using namespace dresk::feedline;

namespace {

json Opt(const std::optional<double>& v) { return v ? json(*v) : json(nullptr); }
json Pair(Complex c) { return json::array({c.real(), c.imag()}); }

json RangeJson(const std::optional<Range>& r) {
  return r ? json::array({r->low, r->high}) : json(nullptr);
}

json UnknownPhase(const Line& line, const json& c, std::optional<double> power) {
  const PhaseRange r =
      EvaluateUnknownPhase(line, c["length_m"], c["load"]["swr"][0], c["load"]["swr"][1], c["f_hz"], power);
  return json{
      {"swr_load", RangeJson(r.swrLoad)},
      {"swr_in", RangeJson(r.swrIn)},
      {"z_in_magnitude", RangeJson(r.impedanceMagnitudeIn)},
      {"r_in", RangeJson(r.resistanceIn)},
      {"x_in", RangeJson(r.reactanceIn)},
      {"loss_total_db", RangeJson(r.totalLossDb)},
      {"power_load_w", RangeJson(r.powerLoadW)},
  };
}

json Evaluate(const json& c) {
  std::optional<Line> line;
  if (c.contains("rlgc")) {
    Rlgc r{c["rlgc"][0], c["rlgc"][1], c["rlgc"][2], c["rlgc"][3]};
    line = Line::FromRlgc([r](double) { return r; });
  } else {
    const double db = c.value("loss_db_per_m", 0.0);
    const ImpedanceModel model =
        c.value("model", "nominal") == "conductor" ? ImpedanceModel::ConductorLoss : ImpedanceModel::Nominal;
    std::string error;
    line = Line::FromFigures(c["z0"], c["vf"], [db](double) { return db; }, model, &error);
    if (!line) return json{{"error", error}};
  }
  std::optional<double> power;
  if (c.contains("power_w")) power = c["power_w"].get<double>();
  const json& l = c["load"];
  std::optional<Load> load;
  std::string error;
  if (l.is_string()) {
    load = l == "open" ? Load::Open() : Load::Short();
  } else if (l.is_array()) {
    load = Load::FromImpedance(Complex(l[0], l[1]), &error);
  } else if (l.contains("polar")) {
    load = Load::FromPolar(l["polar"][0], l["polar"][1], &error);
  } else if (l.contains("gamma")) {
    load = Load::FromReflection(l["gamma"][0], l["gamma"][1], l["gamma"][2], &error);
  } else if (l.contains("swr")) {
    return UnknownPhase(*line, c, power);
  }
  if (!load) return json{{"error", error.empty() ? "unknown load" : error}};
  const double hz = c["f_hz"];
  const FeedPoint p = Evaluate(*line, c["length_m"], *load, hz, power);
  const Propagation prop = line->At(hz);
  return json{
      {"gamma", Pair(prop.gamma)},
      {"zc", Pair(prop.zc)},
      {"z_in", p.zIn ? Pair(*p.zIn) : json(nullptr)},
      {"gamma_load", Pair(p.gammaLoad)},
      {"gamma_in", Pair(p.gammaIn)},
      {"swr_load", Opt(p.swrLoad)},
      {"swr_in", Opt(p.swrIn)},
      {"return_loss_in_db", Opt(p.returnLossInDb)},
      {"loss_matched_db", p.matchedLossDb},
      {"loss_total_db", Opt(p.totalLossDb)},
      {"power_load_w", Opt(p.powerLoadW)},
      {"power_lost_w", Opt(p.powerLostW)},
      {"v_peak_v", Opt(p.voltagePeakV)},
      {"i_peak_a", Opt(p.currentPeakA)},
  };
}

json OnePortJson(const std::string& path) {
  const TouchstoneResult r = LoadTouchstone(path);
  if (!r.data) return json{{"error", r.error}};
  json re = json::array(), im = json::array();
  for (const Complex& s : r.data->s11) {
    re.push_back(s.real());
    im.push_back(s.imag());
  }
  return json{{"hz", r.data->hz}, {"re", re}, {"im", im},
              {"reference", r.data->referenceOhms}, {"version", r.data->version}};
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  try {
    if (mode == "cases") {
      const json cases = json::parse(std::cin);
      json out = json::array();
      for (const json& c : cases) out.push_back(Evaluate(c));
      std::cout << out.dump() << "\n";
      return 0;
    }
    if (mode == "s1p" && argc == 3) {
      std::cout << OnePortJson(argv[2]).dump() << "\n";
      return 0;
    }
  } catch (const json::exception& e) {
    std::cerr << "feedline_eval: " << e.what() << "\n";
    return 2;
  }
  std::cerr << "usage: feedline_eval cases < cases.json | feedline_eval s1p FILE\n";
  return 2;
}
