// dresk match: a single stub, a quarter-wave transformer or an L-network
// that matches a load to a line at one frequency, with each solution's band.
#include <algorithm>
#include <cmath>

#include "cli/commands.h"
#include "cli/feed_inputs.h"
#include "cli/inputs.h"
#include "feedline/match.h"

namespace dresk::cli {

const char* const kMatchUsage =
    "Usage: dresk match (--z0 OHM [--vf VF] | --cable NAME) --f F\n"
    "                   (--load Z | --gamma M@DEG | --load-file FILE.s1p)\n"
    "                   [--ref OHM] --method METHOD [--json]\n"
    "\n"
    "Matches the load to the line at one frequency, on the lossy line where\n"
    "the cable's loss is known (Pozar, Microwave Engineering, ch. 5). Each\n"
    "solution comes with its band: where the SWR at the match stays at or\n"
    "below 1.5 and 2, the parts fixed and the load's impedance held.\n"
    "\n"
    "  --z0 OHM        the line's impedance; --vf its velocity factor (default 1)\n"
    "  --cable NAME    a cable of the cable list or your own cables (its Z0,\n"
    "                  velocity factor and loss)\n"
    "  --load Z        R+jX: 50, 75+40j, 75-40j, 12.5-j3; |Z| and its angle in\n"
    "                  degrees: 85@28 (-90 to 90); open or short\n"
    "  --gamma M@DEG   the load's reflection coefficient, magnitude 0 to 1 and\n"
    "                  angle in degrees, against --ref (default the line's Z0)\n"
    "  --load-file F   a measured one-port (Touchstone .s1p): its point at --f\n"
    "                  (a match is not built on a value interpolated between\n"
    "                  points); the bands hold that load\n"
    "  --f F           the frequency; Hz, kHz, MHz (default) or GHz\n"
    "  --method M      shunt-open, shunt-short, series-open, series-short (a\n"
    "                  stub on the same line: the two nearest the load),\n"
    "                  quarter-wave (a section of the line's velocity factor),\n"
    "                  l-network (every solution of both layouts)\n"
    "  --json          the solutions as an array, SI units: distance_m,\n"
    "                  distance_deg, stub_m, stub_deg; or distance_m,\n"
    "                  distance_deg, resistance_ohm, section_z0_ohm, section_m;\n"
    "                  or layout, shunt and series ({kind, value} in F or H;\n"
    "                  kind none: no part), q; each with band_swr_1_5_hz and\n"
    "                  band_swr_2_hz [low, high] (null: beyond half or one\n"
    "                  and a half times the frequency)\n"
    "An SWR alone (--swr) cannot be matched: its phase is unknown.\n";

namespace {

const char* const kCommand = "match";

nlohmann::ordered_json BandJson(const feedline::Band& b) {
  auto edge = [](const std::optional<double>& v) {
    return v ? nlohmann::ordered_json(*v) : nlohmann::ordered_json(nullptr);
  };
  return {edge(b.lowHz), edge(b.highHz)};
}

void AddBands(nlohmann::ordered_json* j, const feedline::MatchBandwidth& b) {
  (*j)["band_swr_1_5_hz"] = BandJson(b.swr15);
  (*j)["band_swr_2_hz"] = BandJson(b.swr2);
}

std::string BandText(const feedline::Band& b) {
  auto edge = [](const std::optional<double>& v, const char* beyond) {
    return v ? NumberText(*v / 1e6, 6) : std::string(beyond);
  };
  return edge(b.lowHz, "below the searched band") + " to " + edge(b.highHz, "above the searched band") + " MHz";
}

const char* KindName(feedline::Element e) {
  switch (e) {
    case feedline::Element::Inductor: return "inductor";
    case feedline::Element::Capacitor: return "capacitor";
    case feedline::Element::None: break;
  }
  return "none";
}

nlohmann::ordered_json PartJson(const feedline::Component& c) {
  nlohmann::ordered_json j;
  j["kind"] = KindName(c.kind);
  j["value"] = c.kind == feedline::Element::None ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(c.value);
  return j;
}

std::string PartText(const feedline::Component& c, bool series) {
  if (c.kind == feedline::Element::Inductor) return NumberText(c.value * 1e9, 4) + " nH";
  if (c.kind == feedline::Element::Capacitor) return NumberText(c.value * 1e12, 4) + " pF";
  return series ? "none (a wire)" : "none";
}

// The file's load at a frequency it was measured at. A match tunes out the
// load exactly, so it is not built on a value interpolated between points.
std::optional<feedline::Load> MeasuredLoadAt(const feedline::OnePort& port, double hz, std::string* error) {
  const auto& f = port.hz;
  const auto at = std::lower_bound(f.begin(), f.end(), hz * (1 - 1e-9));
  if (at != f.end() && std::abs(*at - hz) <= 1e-9 * hz) {
    return feedline::Load{port.s11[static_cast<std::size_t>(at - f.begin())], port.referenceOhms};
  }
  std::string nearest;
  if (at != f.begin()) nearest = NumberText(*(at - 1) / 1e6, 9) + " MHz";
  if (at != f.end()) nearest += (nearest.empty() ? "" : " and ") + NumberText(*at / 1e6, 9) + " MHz";
  *error = "the file has no point at " + NumberText(hz / 1e6, 9) + " MHz (a match needs a measured value, "
           "not one interpolated); the nearest: " + nearest;
  return std::nullopt;
}

}  // namespace

int MatchCommand(const Args& args, std::ostream& out, std::ostream& err) {
  ParsedArgs p;
  if (!SplitOrRefuse(kCommand, args, {{"z0", "vf", "cable", "load", "gamma", "swr", "ref", "load-file", "f", "method"}, {"json"}}, 0, &p, err)) {
    return kExitUsage;
  }
  std::optional<feedline::Line> line;
  double z0 = 0;
  if (!ReadFeedLine(kCommand, p, true, &line, &z0, err)) return kExitUsage;
  double hz = 0;
  if (!ReadFrequency(kCommand, p, &hz, err)) return kExitUsage;
  LoadInput input;
  if (!ReadLoadInput(kCommand, p, z0, &input, err)) return kExitUsage;
  if (input.swr) {
    return Refuse(err, kCommand, "--swr leaves the load's phase unknown, and a match needs it: give --load, "
                                 "--gamma or --load-file");
  }
  std::string loadError;
  const std::optional<feedline::Load> measured = input.file ? MeasuredLoadAt(*input.file, hz, &loadError)
                                                            : input.fixed;
  if (!measured) return Refuse(err, kCommand, "--load-file: " + loadError);
  const feedline::Load load = *measured;
  if (!p.Has("method")) return Refuse(err, kCommand, "--method is missing");
  const std::string method = p.options.at("method");
  const bool json = p.Flag("json");
  nlohmann::ordered_json solutions = nlohmann::ordered_json::array();
  std::vector<std::vector<Row>> tables;

  const struct {
    const char* name;
    feedline::StubKind kind;
  } stubs[] = {{"shunt-open", feedline::StubKind::ShuntOpen},
               {"shunt-short", feedline::StubKind::ShuntShort},
               {"series-open", feedline::StubKind::SeriesOpen},
               {"series-short", feedline::StubKind::SeriesShort}};
  bool known = false;
  std::string error;
  for (const auto& stub : stubs) {
    if (method != stub.name) continue;
    known = true;
    const feedline::StubMatch m = feedline::SingleStub(*line, load, hz, stub.kind);
    error = m.error;
    for (const feedline::StubSolution& s : m.solutions) {
      nlohmann::ordered_json j;
      j["distance_m"] = s.distanceM;
      j["distance_deg"] = s.distanceDeg;
      j["stub_m"] = s.stubM;
      j["stub_deg"] = s.stubDeg;
      AddBands(&j, s.bandwidth);
      solutions.push_back(j);
      tables.push_back({{"Stub from the load", NumberText(s.distanceM, 5) + " m (" + NumberText(s.distanceDeg, 5) + "°)"},
                        {"Stub length", NumberText(s.stubM, 5) + " m (" + NumberText(s.stubDeg, 5) + "°)"},
                        {"SWR ≤ 1.5", BandText(s.bandwidth.swr15)},
                        {"SWR ≤ 2", BandText(s.bandwidth.swr2)}});
    }
  }
  if (method == "quarter-wave") {
    known = true;
    const feedline::QuarterWaveMatch m = feedline::QuarterWave(*line, load, hz, line->VelocityFactorAt(hz));
    error = m.error;
    for (const feedline::QuarterWaveSolution& s : m.solutions) {
      nlohmann::ordered_json j;
      j["distance_m"] = s.distanceM;
      j["distance_deg"] = s.distanceDeg;
      j["resistance_ohm"] = s.resistanceOhms;
      j["section_z0_ohm"] = s.sectionZ0;
      j["section_m"] = s.sectionM;
      AddBands(&j, s.bandwidth);
      solutions.push_back(j);
      tables.push_back({{"Section from the load", NumberText(s.distanceM, 5) + " m (" + NumberText(s.distanceDeg, 5) + "°)"},
                        {"The line shows there", NumberText(s.resistanceOhms, 5) + " Ω"},
                        {"Section impedance", NumberText(s.sectionZ0, 5) + " Ω"},
                        {"Section length", NumberText(s.sectionM, 5) + " m"},
                        {"SWR ≤ 1.5", BandText(s.bandwidth.swr15)},
                        {"SWR ≤ 2", BandText(s.bandwidth.swr2)}});
    }
  }
  if (method == "l-network") {
    known = true;
    const feedline::LNetworkMatch m = feedline::LNetwork(*line, load, hz);
    error = m.error;
    for (const feedline::LNetworkSolution& s : m.solutions) {
      nlohmann::ordered_json j;
      j["layout"] = s.shuntAtLoad ? "shunt-at-load" : "series-at-load";
      j["shunt"] = PartJson(s.shunt);
      j["series"] = PartJson(s.series);
      j["q"] = s.q;
      AddBands(&j, s.bandwidth);
      solutions.push_back(j);
      tables.push_back({{"Layout", s.shuntAtLoad ? "shunt part across the load" : "series part next to the load"},
                        {"Shunt", PartText(s.shunt, false)},
                        {"Series", PartText(s.series, true)},
                        {"Q", NumberText(s.q, 4)},
                        {"SWR ≤ 1.5", BandText(s.bandwidth.swr15)},
                        {"SWR ≤ 2", BandText(s.bandwidth.swr2)}});
    }
  }
  if (!known) {
    return Refuse(err, kCommand, "--method: " + Quoted(method) +
                                     " is not shunt-open, shunt-short, series-open, series-short, quarter-wave "
                                     "or l-network");
  }
  if (solutions.empty()) return Refuse(err, kCommand, error);
  if (json) {
    PrintJson(out, FiniteOrNull(std::move(solutions)));
    return kExitOk;
  }
  for (std::size_t i = 0; i < tables.size(); ++i) {
    if (i > 0) out << "\n";
    out << "Solution " << i + 1 << "\n";
    PrintTable(out, tables[i]);
  }
  return kExitOk;
}

}  // namespace dresk::cli
