/*
 * Builds the export texts from a WorkbenchResult: SweepCsv writes a row per sweep point, RangeCsv
 * one row of min and max pairs at the marked point of an unknown-phase load, and InputTouchstone a
 * version 1 one-port of Γin. Every number passes through General, so the output does not change
 * with the process's locale. Cell turns absent or non-finite figures into empty cells. The CSV
 * writers always return at least their header line. InputTouchstone reports refusal through
 * `error` and leaves `text` untouched.
 */
#include "feedwindow/workbench_export.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "feedline/load.h"

namespace dresk::feedwindow {

namespace {


// The C number format whatever the process's locale: printf's %g follows
// LC_NUMERIC, which a German desktop sets to the decimal comma; to_chars
// writes what "%.<digits>g" writes in the C locale.
std::string General(double v, int digits) {
  char buffer[40];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, digits);
  // A failed conversion gives an empty string rather than a partial number.
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}

std::string Cell(const std::optional<double>& v) {
  // NaN is blanked as well as infinity. Finite figures get 10 significant digits.
  if (!v || !std::isfinite(*v)) return "";
  return General(*v, 10);
}

// Touchstone numbers: enough digits to read back the same double.
std::string Full(double v) { return General(v, 17); }

}  // namespace

std::string SweepCsv(const WorkbenchResult& result, bool withPower) {
  std::string out =
      "f_hz,z_in_re,z_in_im,gamma_load_mag,gamma_load_deg,gamma_in_mag,gamma_in_deg,swr_load,"
      "swr_in,return_loss_in_db,loss_matched_db,loss_total_db";
  if (withPower) out += ",power_load_w,power_lost_w,v_peak_v,i_peak_a";
  out += "\n";
  for (const feedline::FeedPoint& p : result.sweep) {
    std::optional<double> re, im;
    // A missing input impedance leaves both its columns empty.
    if (p.zIn) re = p.zIn->real(), im = p.zIn->imag();
    bool first = true;
    // The order of this list must match the twelve header columns above. A change to one needs the
    // same change to the other.
    for (const std::optional<double>& v :
         {std::optional<double>(p.hz), re, im, std::optional<double>(std::abs(p.gammaLoad)),
          std::optional<double>(feedline::AngleDegrees(p.gammaLoad)), std::optional<double>(std::abs(p.gammaIn)),
          std::optional<double>(feedline::AngleDegrees(p.gammaIn)), p.swrLoad, p.swrIn, p.returnLossInDb,
          std::optional<double>(p.matchedLossDb), p.totalLossDb}) {
      if (!first) out += ',';
      first = false;
      out += Cell(v);
    }
    if (withPower) {
      // The power cells follow in header order. Each takes a leading comma because the row already
      // holds cells.
      for (const std::optional<double>& v : {p.powerLoadW, p.powerLostW, p.voltagePeakV, p.currentPeakA}) {
        out += ',';
        out += Cell(v);
      }
    }
    out += "\n";
  }
  return out;
}

std::string RangeCsv(const WorkbenchResult& result, bool withPower) {
  using Member = std::optional<feedline::Range> feedline::PhaseRange::*;
  struct Column {
    const char* key;
    Member member;
    bool power;
  };
  static const Column kColumns[] = {
      {"swr_load", &feedline::PhaseRange::swrLoad, false},
      {"swr_in", &feedline::PhaseRange::swrIn, false},
      {"z_in_magnitude", &feedline::PhaseRange::impedanceMagnitudeIn, false},
      {"r_in", &feedline::PhaseRange::resistanceIn, false},
      {"x_in", &feedline::PhaseRange::reactanceIn, false},
      {"return_loss_in_db", &feedline::PhaseRange::returnLossInDb, false},
      {"loss_total_db", &feedline::PhaseRange::totalLossDb, false},
      {"power_load_w", &feedline::PhaseRange::powerLoadW, true},
      {"power_lost_w", &feedline::PhaseRange::powerLostW, true},
      {"v_peak_v", &feedline::PhaseRange::voltagePeakV, true},
      {"i_peak_a", &feedline::PhaseRange::currentPeakA, true},
  };
  std::string out = "f_hz,loss_matched_db";
  for (const Column& c : kColumns) {
    // Each figure gives two columns: swr_load gives swr_load_min,swr_load_max.
    if (!c.power || withPower) out += std::string(",") + c.key + "_min," + c.key + "_max";
  }
  out += "\n";
  // Without a phase result, only the header line is written.
  if (!result.ok() || !result.phase) return out;
  const feedline::FeedPoint& p = result.Marked();
  out += Cell(p.hz) + ',' + Cell(p.matchedLossDb);
  for (const Column& c : kColumns) {
    if (c.power && !withPower) continue;
    const auto& r = (*result.phase).*(c.member);
    // A missing range empties both its min and max cells.
    out += ',' + Cell(r ? std::optional<double>(r->low) : std::nullopt) + ',' +
           Cell(r ? std::optional<double>(r->high) : std::nullopt);
  }
  out += "\n";
  return out;
}

bool InputTouchstone(const WorkbenchResult& result, std::string* text, std::string* error) {
  if (!result.ok() || result.sweep.empty()) {
    *error = "there is no result to write";
    return false;
  }
  if (result.phase) {
    *error = "a load of unknown phase gives each figure as a range, not the one reflection a Touchstone file holds";
    return false;
  }
  // The reference is the first point's Zc. The loop below demands that every point's Zc equal it
  // exactly, with a zero imaginary part.
  const double reference = result.sweep.front().zc.real();
  for (const feedline::FeedPoint& p : result.sweep) {
    if (p.zc.imag() != 0 || p.zc.real() != reference) {
      *error = "the line's impedance is not one real value, which a Touchstone file needs";
      return false;
    }
  }
  std::string out =
      "! The reflection at the input of a feed line, computed by the feed-line workbench\n"
      "! S11 against the line's characteristic impedance\n";
  // Full's 17 significant digits let a reader parse back the very same doubles.
  out += "# Hz S RI R " + Full(reference) + "\n";
  for (const feedline::FeedPoint& p : result.sweep) {
    out += Full(p.hz) + " " + Full(p.gammaIn.real()) + " " + Full(p.gammaIn.imag()) + "\n";
  }
  *text = std::move(out);
  return true;
}

}  // namespace dresk::feedwindow
