// Cables by maker and part number: the list the velocity-factor field offers,
// read from the shipped cable file and the user's own, and the matched loss
// of a length at a frequency from the listed attenuation points.
#pragma once

#include <string>
#include <vector>

namespace dresk {

struct LossPoint {
  double mhz = 0;
  double dbPer100m = 0;
};

struct Cable {
  std::string name;  // maker and part number, unique in a list
  std::string kind;  // the menu group
  double impedance = 0;  // ohms
  double velocity = 0;   // velocity factor
  std::vector<LossPoint> loss;  // rising frequencies; may be empty
  std::string source;
  std::string checked;
  double diameterMm = 0;       // outer diameter; 0 when no source gives it
  double maxFrequencyMHz = 0;  // the maker's upper limit; 0 when not given
};

// The menu group of the user's own cables.
extern const char* const kMyCablesKind;  // "My cables"

// The plausible range of a listed figure: beyond it an entry is a typing
// slip (or an attack on the reader), refused at load so that no figure
// derived from it can overflow.
constexpr double kMinVelocityFactor = 0.1;  // exclusive; the upper end is 1
constexpr double kMaxImpedanceOhms = 10000;
constexpr double kMaxLossMHz = 1e6;
constexpr double kMaxLossDbPer100m = 1000;
constexpr double kMaxDiameterMm = 1000;

struct CableFileResult {
  std::vector<Cable> cables;
  std::vector<std::string> errors;  // "line N: ..." for each line refused
};

// Reads the cable file format (see data/cables.ini). A cable with a fault
// is left out and the fault is reported; the rest are kept. Time grows in
// proportion to the text.
CableFileResult ParseCables(const std::string& text);

// Why a file's bytes are no cable file this program can read or rewrite
// (UTF-16, with or without its byte-order mark); empty when they are one.
std::string CableTextProblem(const std::string& bytes);

// A name we can list, keep in the settings file and write back: not empty,
// no control characters, no [ ] and no leading # or ;.
bool UsableCableName(const std::string& name);

// The section of one cable in the file format, each line ended by `lineEnd`.
std::string CableEntryText(const Cable& cable, const std::string& lineEnd = "\n");

// Puts `cable`'s entry into the text of a cable file and keeps every other
// byte: the first section of that name is replaced (its own comments after
// its last key stay), else the entry is added at the end; the file's
// byte-order mark and line ends are kept. False, with the reason, for a text
// that is no UTF-8 cable file (CableTextProblem), which must not be
// rewritten.
bool PutCableEntry(std::string* fileText, const Cable& cable, std::string* problem);

// The cable's size and upper frequency as a phrase for its description
// ("outer diameter 10.3 mm, for use up to 6000 MHz"); empty when the file
// gives neither.
std::string CableSizeText(const Cable& cable);

// The cable of that name, or null.
const Cable* FindCable(const std::vector<Cable>& cables, const std::string& name);

// Attenuation per 100 m at a frequency.
struct Attenuation {
  double dbPer100m = 0;
  bool extrapolated = false;  // outside the listed points: from the fit
  double fitA = 0, fitB = 0;  // dB/100 m = a·√f + b·f, f in MHz (when extrapolated)
};

// Between the listed points the attenuation is interpolated on log-log
// scales (a straight line between two points in log f, log dB); outside
// them it comes from a least-squares fit of a·√f + b·f (a, b >= 0) to all
// points. False when the cable lists fewer than two points or mhz <= 0.
bool AttenuationAt(const Cable& cable, double mhz, Attenuation* out);

// The matched loss of `metres` of the cable at `mhz`.
struct LengthLoss {
  Attenuation attenuation;
  double db = 0;
  double delivered = 0;  // share of the power that arrives, 0 ... 1
};
// False without two points, for a length below zero, and where a figure
// would not be finite.
bool LossOfLength(const Cable& cable, double mhz, double metres, LengthLoss* out);

}  // namespace dresk
