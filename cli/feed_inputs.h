// What `dresk feed` and `dresk match` read alike: the line (a listed cable,
// or typed Z0, velocity factor and loss), the load, the length and the
// frequencies, each refused in one line naming the option at fault.
#pragma once

#include <complex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "core/cables.h"
#include "feedline/line.h"
#include "feedline/load.h"
#include "feedline/touchstone.h"

namespace dresk::cli {

// "50", "75+40j", "75-40j", "12.5-j3", "j40", "1e3+2.2e2j"; '.' decimals.
// False for anything else, a negative resistance and infinities.
bool ParseImpedance(const std::string& text, std::complex<double>* z);

// A load as --load takes it: "open", "short", R+jX as ParseImpedance
// reads it, or |Z| and its angle in degrees as "85@28" (−90 ... 90). The
// message names what is wrong, without the option's name.
bool ParseLoad(const std::string& text, feedline::Load* load, std::string* error);

// A reflection coefficient as "0.3@45": magnitude 0 ... 1, angle in
// degrees, against `referenceOhms`.
bool ParseReflection(const std::string& text, double referenceOhms, feedline::Load* load,
                     std::string* error);

// The cable of that name in the shipped list or the user's own cables.
std::optional<Cable> FindListedCable(const std::string& name, std::string* error);

// A cable bound to the feed-line engine as the window binds it: its Z0 and
// velocity factor, and its matched loss from its listed points through the
// list's own interpolation (log-log between points, the fitted a·√f + b·f
// beyond them; one point scales as √f). A cable without loss points is
// lossless. Zc is the listed Z0 (the figures a data sheet states).
feedline::Line LineOfCable(const Cable& cable);

// "6.8@100,9@200": dB per 100 m at MHz, rising frequencies.
bool ParseLossPoints(const std::string& text, std::vector<feedline::LossTable::Point>* points,
                     std::string* error);

// The line from --cable NAME, or --z0 OHM with --vf VF and --loss POINTS
// (both optional when `vfOptional`: then 1 and lossless). On success
// *nominalZ0 holds the line's stated impedance.
bool ReadFeedLine(const std::string& command, const ParsedArgs& parsed, bool vfOptional,
                  std::optional<feedline::Line>* line, double* nominalZ0, std::ostream& err);

// The load as `dresk feed` and `dresk match` take it: exactly one of
// --load (ParseLoad), --gamma (ParseReflection), --swr (phase unknown) and
// --load-file (a measured one-port), with --ref for --gamma and --swr.
struct LoadInput {
  std::optional<feedline::Load> fixed;     // --load or --gamma
  std::optional<double> swr;               // --swr, 1 ... 1e6
  std::optional<feedline::OnePort> file;   // --load-file, its points kept
  // --load-file checked whole but its points not kept (`keepPoints` false):
  // the caller reads them again one by one (feedline::ReadTouchstone).
  std::optional<feedline::TouchstoneSummary> fileSummary;
  std::string filePath;
  double referenceOhms = 50;               // --ref, or the line's Z0
};

// Reads the load options against `nominalZ0` (the --ref default). A file
// is read whole into `file` when `keepPoints`, else only checked (into
// `fileSummary`), so that a caller that streams holds one point at a time.
// False when refused (the line printed).
bool ReadLoadInput(const std::string& command, const ParsedArgs& parsed, double nominalZ0, LoadInput* input,
                   std::ostream& err, bool keepPoints = true);

// --length in m (default), cm, mm, ft, in, or electrical degrees ("90deg")
// on the line at `degreesHz`.
bool ReadLength(const std::string& command, const ParsedArgs& parsed, const feedline::Line& line,
                double degreesHz, double* metres, std::ostream& err);

// --f in hertz, MHz by default. Checked and refused as every option is,
// and read as the windows read a frequency (rf::ParseQuantity), so that the
// same text is the same number of hertz to the last bit in every face.
bool ReadFrequency(const std::string& command, const ParsedArgs& parsed, double* hz, std::ostream& err);

// --sweep START:STOP:POINTS, the frequencies with the usual suffixes (MHz
// by default, read as --f is), 2 to 100001 points, START below STOP.
bool ReadSweep(const std::string& command, const ParsedArgs& parsed, std::vector<double>* hz,
               std::ostream& err);

}  // namespace dresk::cli
