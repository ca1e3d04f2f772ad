// dresk feed: a cable of a given length into a load, at one frequency, over
// a band, or at a measured one-port's own frequencies.
#include <algorithm>
#include <cmath>

#include "cli/commands.h"
#include "cli/feed_inputs.h"
#include "cli/inputs.h"
#include "feedline/feed.h"
#include "feedline/touchstone.h"

namespace dresk::cli {

const char* const kFeedUsage =
    "Usage: dresk feed (--cable NAME | --z0 OHM --vf VF [--loss DB_PER_100M@MHZ,...])\n"
    "                  --length L (--f F | --sweep START:STOP:POINTS)\n"
    "                  (--load Z | --gamma M@DEG | --swr S | --load-file FILE.s1p)\n"
    "                  [--ref OHM] [--power W] [--json | --csv]\n"
    "\n"
    "What a transmitter sees through a feed line and what reaches the load:\n"
    "the exact lossy-line equations with the complex propagation constant\n"
    "(Pozar, Microwave Engineering, sec. 2.7); the total loss includes the\n"
    "mismatch (10 log((a^2 - |G|^2)/(a (1 - |G|^2))), a = e^(2 alpha l)).\n"
    "\n"
    "  --cable NAME     a cable of the cable list or your own cables\n"
    "  --z0 OHM         the line's impedance, with --vf its velocity factor and\n"
    "  --loss POINTS    its matched loss, dB per 100 m at MHz: 6.8@100,9@200\n"
    "                   (log-log between points; none: lossless)\n"
    "  --length L       m (default), cm, mm, ft, in, or deg (electrical degrees\n"
    "                   at --f, or at the sweep's centre)\n"
    "  --f F            one frequency; Hz, kHz, MHz (default) or GHz\n"
    "  --sweep A:B:N    N frequencies from A to B\n"
    "  --load Z         R+jX: 50, 75+40j, 75-40j, 12.5-j3; |Z| and its angle in\n"
    "                   degrees: 85@28 (-90 to 90); open or short\n"
    "  --gamma M@DEG    the load's reflection coefficient, magnitude 0 to 1 and\n"
    "                   angle in degrees: 0.3@45\n"
    "  --swr S          the load's SWR (1 to 1e6) with its phase unknown: prints\n"
    "                   each figure's range over the phase, best to worst case\n"
    "  --ref OHM        what --gamma and --swr are measured against (default\n"
    "                   the line's Z0)\n"
    "  --load-file F    a measured one-port (Touchstone .s1p, version 1 or 2):\n"
    "                   at its own frequencies, or interpolated at --f/--sweep\n"
    "  --power W        the power into the line: adds the power at the load\n"
    "                   and lost in the line and the peak voltage and current\n"
    "  --json           keys z_in [re, im], gamma_load and gamma_in [magnitude,\n"
    "                   angle_deg], swr_load, swr_in, return_loss_in_db,\n"
    "                   loss_matched_db, loss_total_db, and with --power\n"
    "                   power_load_w, power_lost_w, v_peak_v, i_peak_a; null\n"
    "                   where a figure is infinite or undefined (z_in and\n"
    "                   gamma_in's angle on a line too long electrically for\n"
    "                   double precision to hold its phase); an array for\n"
    "                   several frequencies, each with f_hz; active_load true\n"
    "                   where a measured |S11| > 1 (an active load: its SWR,\n"
    "                   losses, power and peaks null)\n"
    "  --csv            one row per frequency, f_hz first\n"
    "With --swr, --json gives loss_matched_db and [min, max] over the phase for\n"
    "swr_load, swr_in, z_in_magnitude, r_in, x_in, return_loss_in_db,\n"
    "loss_total_db and the power keys; --csv gives KEY_min and KEY_max columns.\n";

namespace {

const char* const kCommand = "feed";
using feedline::AngleDegrees;

nlohmann::ordered_json Optional(const std::optional<double>& v) {
  return v ? nlohmann::ordered_json(*v) : nlohmann::ordered_json(nullptr);
}

nlohmann::ordered_json PointJson(const feedline::FeedPoint& p, bool withFrequency, bool power) {
  nlohmann::ordered_json j;
  if (withFrequency) j["f_hz"] = p.hz;
  j["z_in"] = p.zIn ? nlohmann::ordered_json::array({p.zIn->real(), p.zIn->imag()})
                    : nlohmann::ordered_json(nullptr);
  j["gamma_load"] = {std::abs(p.gammaLoad), AngleDegrees(p.gammaLoad)};
  j["gamma_in"] = {std::abs(p.gammaIn), p.inputPhaseLost ? nlohmann::ordered_json(nullptr)
                                                         : nlohmann::ordered_json(AngleDegrees(p.gammaIn))};
  j["swr_load"] = Optional(p.swrLoad);
  j["swr_in"] = Optional(p.swrIn);
  j["return_loss_in_db"] = Optional(p.returnLossInDb);
  j["loss_matched_db"] = p.matchedLossDb;
  j["loss_total_db"] = Optional(p.totalLossDb);
  if (power) {
    j["power_load_w"] = Optional(p.powerLoadW);
    j["power_lost_w"] = Optional(p.powerLostW);
    j["v_peak_v"] = Optional(p.voltagePeakV);
    j["i_peak_a"] = Optional(p.currentPeakA);
  }
  if (p.activeLoad) j["active_load"] = true;
  return j;
}

// A CSV cell: the number in full precision, empty where it is infinite.
std::string Cell(const std::optional<double>& v) {
  if (!v || !std::isfinite(*v)) return "";
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.10g", *v);
  return buffer;
}

void PrintCsvHeader(std::ostream& out, bool power) {
  out << "f_hz,z_in_re,z_in_im,gamma_load_mag,gamma_load_deg,gamma_in_mag,gamma_in_deg,swr_load,"
         "swr_in,return_loss_in_db,loss_matched_db,loss_total_db";
  if (power) out << ",power_load_w,power_lost_w,v_peak_v,i_peak_a";
  out << "\n";
}

void PrintCsvRow(std::ostream& out, const feedline::FeedPoint& p, bool power) {
  std::optional<double> re, im;
  if (p.zIn) re = p.zIn->real(), im = p.zIn->imag();
  out << Cell(p.hz) << ',' << Cell(re) << ',' << Cell(im) << ',' << Cell(std::abs(p.gammaLoad)) << ','
      << Cell(AngleDegrees(p.gammaLoad)) << ',' << Cell(std::abs(p.gammaIn)) << ','
      << Cell(p.inputPhaseLost ? std::nullopt : std::optional<double>(AngleDegrees(p.gammaIn))) << ','
      << Cell(p.swrLoad) << ',' << Cell(p.swrIn) << ',' << Cell(p.returnLossInDb) << ',' << Cell(p.matchedLossDb)
      << ',' << Cell(p.totalLossDb);
  if (power) {
    out << ',' << Cell(p.powerLoadW) << ',' << Cell(p.powerLostW) << ',' << Cell(p.voltagePeakV) << ','
        << Cell(p.currentPeakA);
  }
  out << "\n";
}

// Each figure's range over the unknown phase of an SWR load, in the order
// the JSON, the CSV and the table give them.
struct RangeFigure {
  const char* key;
  const char* label;
  const char* unit;
  std::optional<feedline::Range> feedline::PhaseRange::*member;
  bool power;  // only with --power
};

const RangeFigure kRangeFigures[] = {
    {"swr_load", "SWR at the load", "", &feedline::PhaseRange::swrLoad, false},
    {"swr_in", "SWR at the input", "", &feedline::PhaseRange::swrIn, false},
    {"z_in_magnitude", "|Z| at the input", " Ω", &feedline::PhaseRange::impedanceMagnitudeIn, false},
    {"r_in", "R at the input", " Ω", &feedline::PhaseRange::resistanceIn, false},
    {"x_in", "X at the input", " Ω", &feedline::PhaseRange::reactanceIn, false},
    {"return_loss_in_db", "Return loss at the input", " dB", &feedline::PhaseRange::returnLossInDb, false},
    {"loss_total_db", "Total loss", " dB", &feedline::PhaseRange::totalLossDb, false},
    {"power_load_w", "Power at the load", " W", &feedline::PhaseRange::powerLoadW, true},
    {"power_lost_w", "Power lost in the line", " W", &feedline::PhaseRange::powerLostW, true},
    {"v_peak_v", "Peak voltage on the line", " V", &feedline::PhaseRange::voltagePeakV, true},
    {"i_peak_a", "Peak current on the line", " A", &feedline::PhaseRange::currentPeakA, true},
};

// The figures of an SWR load at one frequency.
struct RangePoint {
  double hz = 0;
  double matchedLossDb = 0;
  feedline::PhaseRange range;
};

nlohmann::ordered_json RangeJson(const RangePoint& p, bool withFrequency, bool power) {
  nlohmann::ordered_json j;
  if (withFrequency) j["f_hz"] = p.hz;
  j["loss_matched_db"] = p.matchedLossDb;
  for (const RangeFigure& f : kRangeFigures) {
    if (f.power && !power) continue;
    const auto& r = p.range.*f.member;
    j[f.key] = r ? nlohmann::ordered_json::array({r->low, r->high}) : nlohmann::ordered_json(nullptr);
  }
  return j;
}

void PrintRangeCsv(std::ostream& out, const std::vector<RangePoint>& points, bool power) {
  out << "f_hz,loss_matched_db";
  for (const RangeFigure& f : kRangeFigures) {
    if (f.power && !power) continue;
    out << ',' << f.key << "_min," << f.key << "_max";
  }
  out << "\n";
  for (const RangePoint& p : points) {
    out << Cell(p.hz) << ',' << Cell(p.matchedLossDb);
    for (const RangeFigure& f : kRangeFigures) {
      if (f.power && !power) continue;
      const auto& r = p.range.*f.member;
      out << ',' << Cell(r ? std::optional<double>(r->low) : std::nullopt) << ','
          << Cell(r ? std::optional<double>(r->high) : std::nullopt);
    }
    out << "\n";
  }
}

void PrintRangePoint(std::ostream& out, const RangePoint& p, bool power, const std::string& load) {
  std::vector<Row> rows = {{"Frequency", NumberText(p.hz / 1e6, 7) + " MHz"}, {"Load", load}};
  for (const RangeFigure& f : kRangeFigures) {
    if (f.power && !power) continue;
    if (std::string(f.key) == "loss_total_db") {
      rows.push_back({"Matched loss",
                      std::isfinite(p.matchedLossDb) ? NumberText(p.matchedLossDb, 5) + " dB" : "infinite"});
    }
    const auto& r = p.range.*f.member;
    const bool impedance = f.member == &feedline::PhaseRange::resistanceIn ||
                           f.member == &feedline::PhaseRange::reactanceIn ||
                           f.member == &feedline::PhaseRange::impedanceMagnitudeIn;
    const std::string none = impedance && p.range.inputPhaseLost
                                 ? "undefined: the line is too long for double precision to hold its phase"
                                 : "unbounded (infinite at some phase)";
    rows.push_back({f.label, r && std::isfinite(r->low) && std::isfinite(r->high)
                                 ? NumberText(r->low, 5) + " to " + NumberText(r->high, 5) + f.unit
                                 : none});
  }
  PrintTable(out, rows);
}

std::string Text(const std::optional<double>& v, const char* unit, const char* none = "infinite") {
  if (!v || !std::isfinite(*v)) return none;
  return NumberText(*v, 5) + unit;
}

std::string ImpedanceText(const std::optional<feedline::Complex>& z) {
  if (!z) return "infinite";
  const double x = z->imag();
  return NumberText(z->real(), 5) + (x < 0 ? " − j" : " + j") + NumberText(std::abs(x), 5) + " Ω";
}

// An angle as the tables write a negative value: with "−".
std::string DegreesText(double degrees) {
  const std::string text = NumberText(degrees, 5);
  return (text[0] == '-' ? "−" + text.substr(1) : text) + "°";
}

// Γ is infinite at its pole, a load of exactly −Zc.
std::string GammaText(feedline::Complex g) {
  if (!std::isfinite(std::abs(g))) return "infinite ∠ undefined (the load is −Zc)";
  return NumberText(std::abs(g), 5) + " ∠ " + DegreesText(AngleDegrees(g));
}

void PrintPoint(std::ostream& out, const feedline::FeedPoint& p, bool power) {
  // A line too long for a double to hold its phase: the impedance at the
  // input is undefined (not infinite), and so is Γ's angle there.
  const std::string lost =
      std::isfinite(p.electricalDegrees)
          ? "the line is " + NumberText(p.electricalDegrees, 3) + "° long, beyond what double precision resolves of its phase"
          : "the line is too long electrically for double precision to hold its phase";
  // An active load: the figures of a passive one do not exist.
  const char* active = "undefined: the load is active";
  auto passive = [&](const std::optional<double>& v, const char* unit, const char* none = "infinite") {
    return p.activeLoad ? std::string(active) : Text(v, unit, none);
  };
  std::vector<Row> rows = {
      {"Frequency", NumberText(p.hz / 1e6, 7) + " MHz"},
      {"Z at the input", p.inputPhaseLost && !p.zIn ? "undefined: " + lost : ImpedanceText(p.zIn)},
      {"Γ at the load", GammaText(p.gammaLoad)},
      {"Γ at the input", p.inputPhaseLost ? NumberText(std::abs(p.gammaIn), 5) + " ∠ undefined" : GammaText(p.gammaIn)},
      {"SWR at the load", passive(p.swrLoad, "")},
      {"SWR at the input", passive(p.swrIn, "")},
      {"Return loss at the input", passive(p.returnLossInDb, " dB")},
      {"Matched loss", Text(p.matchedLossDb, " dB")},
      {"Total loss", passive(p.totalLossDb, " dB", "all (no power reaches the load)")},
  };
  if (p.activeLoad) {
    rows.insert(rows.begin() + 1, {"Load", "active: |Γ| > 1 against its reference, a negative resistance that "
                                           "gives power back"});
  }
  if (power) {
    rows.insert(rows.end(), {{"Power at the load", passive(p.powerLoadW, " W", "none (the line takes no power)")},
                             {"Power lost in the line", passive(p.powerLostW, " W", "none")},
                             {"Peak voltage on the line", passive(p.voltagePeakV, " V", "unbounded")},
                             {"Peak current on the line", passive(p.currentPeakA, " A", "unbounded")}});
  }
  PrintTable(out, rows);
}

// An SWR load with its phase unknown: each figure's best and worst case.
int PrintUnknownPhase(std::ostream& out, const ParsedArgs& p, const feedline::Line& line,
                      double metres, double swr, double referenceOhms, const std::vector<double>& frequencies,
                      std::optional<double> power) {
  const feedline::Load matched = *feedline::Load::FromImpedance(referenceOhms, nullptr);
  std::vector<RangePoint> points;
  points.reserve(frequencies.size());
  for (double hz : frequencies) {
    points.push_back({hz, feedline::Evaluate(line, metres, matched, hz).matchedLossDb,
                      feedline::EvaluateUnknownPhase(line, metres, swr, referenceOhms, hz, power)});
  }
  if (p.Flag("csv")) {
    PrintRangeCsv(out, points, power.has_value());
    return kExitOk;
  }
  if (p.Flag("json")) {
    nlohmann::ordered_json j;
    if (p.Has("f")) {
      j = RangeJson(points.front(), false, power.has_value());
    } else {
      j = nlohmann::ordered_json::array();
      for (const RangePoint& point : points) j.push_back(RangeJson(point, true, power.has_value()));
    }
    PrintJson(out, FiniteOrNull(std::move(j)));
    return kExitOk;
  }
  const std::string load = "SWR " + NumberText(swr, 5) + " against " + NumberText(referenceOhms, 5) +
                           " Ω, phase unknown (best to worst case)";
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i > 0) out << "\n";
    PrintRangePoint(out, points[i], power.has_value(), load);
  }
  return kExitOk;
}

// One line on the error stream when the measured load is active at some
// points, whose passive figures are left out (null, empty cells).
void NoteActive(std::ostream& err, std::size_t active, std::size_t points) {
  if (active == 0) return;
  err << "dresk feed: note: the load is active (|S11| > 1, a negative resistance) at " << active << " of "
      << points << (points == 1 ? " point" : " points")
      << "; its SWR, return loss, total loss, power and peaks are left out there\n";
}

// The points in the chosen form as they come, one at a time, so that a
// sweep or a measured file of any length takes the memory of one point:
// the table's blocks, the CSV's rows, or the JSON array written as
// nlohmann's dump(2) writes it (an element's lines indented by two), the
// same bytes as the whole array dumped at once.
class PointPrinter {
 public:
  enum class Form { Table, Csv, Json };
  PointPrinter(std::ostream& out, Form form, bool single, bool power)
      : out_(out), form_(form), single_(single), power_(power) {}

  void Point(const feedline::FeedPoint& p) {
    if (p.activeLoad) ++active_;
    switch (form_) {
      case Form::Csv:
        if (count_ == 0) PrintCsvHeader(out_, power_);
        PrintCsvRow(out_, p, power_);
        break;
      case Form::Json: {
        const std::string text = FiniteOrNull(PointJson(p, !single_, power_)).dump(2);
        if (single_) {
          out_ << text << "\n";
          break;
        }
        out_ << (count_ == 0 ? "[\n  " : ",\n  ");
        for (std::size_t at = 0; at < text.size();) {
          const std::size_t newline = std::min(text.find('\n', at), text.size() - 1) + 1;
          out_.write(text.data() + at, static_cast<std::streamsize>(newline - at));
          if (text[newline - 1] == '\n') out_ << "  ";
          at = newline;
        }
        break;
      }
      case Form::Table:
        if (count_ > 0) out_ << "\n";
        PrintPoint(out_, p, power_);
        break;
    }
    ++count_;
  }

  // After the last point; false when the output failed on the way.
  bool End() {
    if (form_ == Form::Json && !single_) out_ << (count_ == 0 ? "[]\n" : "\n]\n");
    if (form_ == Form::Csv && count_ == 0) PrintCsvHeader(out_, power_);
    return out_.good();
  }

  bool Good() const { return out_.good(); }
  std::size_t Count() const { return count_; }
  std::size_t Active() const { return active_; }

 private:
  std::ostream& out_;
  Form form_;
  bool single_, power_;
  std::size_t count_ = 0, active_ = 0;
};

}  // namespace

int FeedCommand(const Args& args, std::ostream& out, std::ostream& err) {
  ParsedArgs p;
  if (!SplitOrRefuse(kCommand, args,
                     {{"cable", "z0", "vf", "loss", "length", "f", "sweep", "load", "load-file", "gamma", "swr", "ref",
                       "power"},
                      {"json", "csv"}},
                     0, &p, err)) {
    return kExitUsage;
  }
  if (p.Flag("json") && p.Flag("csv")) return Refuse(err, kCommand, "give --json or --csv, not both");
  if (p.Has("f") && p.Has("sweep")) return Refuse(err, kCommand, "give --f or --sweep, not both");
  if (!p.Has("f") && !p.Has("sweep") && !p.Has("load-file")) return Refuse(err, kCommand, "--f is missing");

  std::optional<feedline::Line> line;
  double z0 = 0;
  if (!ReadFeedLine(kCommand, p, false, &line, &z0, err)) return kExitUsage;

  std::vector<double> frequencies;
  if (p.Has("f")) {
    double hz = 0;
    if (!ReadFrequency(kCommand, p, &hz, err)) return kExitUsage;
    frequencies.push_back(hz);
  } else if (p.Has("sweep") && !ReadSweep(kCommand, p, &frequencies, err)) {
    return kExitUsage;
  }

  // A file at its own frequencies is streamed: checked whole first, then
  // read again point by point into the output.
  const bool ownFrequencies = frequencies.empty();
  LoadInput input;
  if (!ReadLoadInput(kCommand, p, z0, &input, err, !ownFrequencies)) return kExitUsage;
  std::vector<feedline::Load> loads;
  if (input.fixed) {
    loads.assign(frequencies.size(), *input.fixed);
  } else if (input.fileSummary && input.fileSummary->firstHz <= 0) {
    return Refuse(err, kCommand, "--load-file: the file has a point at 0 Hz; give --sweep above it");
  } else if (input.file) {
    for (double hz : frequencies) {
      const auto load = feedline::LoadAt(*input.file, hz);
      if (!load) {
        return Refuse(err, kCommand, "--load-file: " + NumberText(hz / 1e6, 7) +
                                         " MHz lies outside the file's frequencies");
      }
      loads.push_back(*load);
    }
  }

  const double firstHz = ownFrequencies ? input.fileSummary->firstHz : frequencies.front();
  const double lastHz = ownFrequencies ? input.fileSummary->lastHz : frequencies.back();
  const std::size_t pointCount = ownFrequencies ? input.fileSummary->points : frequencies.size();
  const double degreesHz = pointCount == 1 ? firstHz : 0.5 * (firstHz + lastHz);
  double metres = 0;
  if (!ReadLength(kCommand, p, *line, degreesHz, &metres, err)) return kExitUsage;
  std::optional<double> power;
  if (p.Has("power")) {
    Ext w = 0;
    if (!ReadOption(kCommand, p, "power", NoSuffixes(), Range::Positive, true, &w, err)) return kExitUsage;
    power = static_cast<double>(w);
  }

  if (input.swr) {
    return PrintUnknownPhase(out, p, *line, metres, *input.swr, input.referenceOhms, frequencies, power);
  }
  const PointPrinter::Form form = p.Flag("csv")    ? PointPrinter::Form::Csv
                                  : p.Flag("json") ? PointPrinter::Form::Json
                                                   : PointPrinter::Form::Table;
  PointPrinter printer(out, form, p.Has("f"), power.has_value());
  if (ownFrequencies) {
    const feedline::TouchstoneSummary again =
        feedline::ReadTouchstone(input.filePath, [&](double hz, const feedline::Load& load) {
          printer.Point(feedline::Evaluate(*line, metres, load, hz, power));
          return printer.Good();
        });
    printer.End();
    if (!printer.Good()) return kExitOk;  // the caller says why the output failed
    if (!again.error.empty() || again.points != input.fileSummary->points) {
      return Refuse(err, kCommand, "--load-file " + QuotedPath(input.filePath) +
                                       ": the file changed while it was read; the output is incomplete");
    }
  } else {
    for (std::size_t i = 0; i < frequencies.size() && printer.Good(); ++i) {
      printer.Point(feedline::Evaluate(*line, metres, loads[i], frequencies[i], power));
    }
    printer.End();
  }
  NoteActive(err, printer.Active(), printer.Count());
  return kExitOk;
}

}  // namespace dresk::cli
