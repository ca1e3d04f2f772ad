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
};

// The menu group of the user's own cables.
extern const char* const kMyCablesKind;  // "My cables"

struct CableFileResult {
  std::vector<Cable> cables;
  std::vector<std::string> errors;  // "line N: ..." for each line refused
};

// Reads the cable file format (see data/cables.ini). A cable with a fault
// is left out and the fault is reported; the rest are kept.
CableFileResult ParseCables(const std::string& text);

// The file's cables; a missing or unreadable file gives none and an error.
CableFileResult LoadCableFile(const std::string& path);

// The text of a cable file holding `cables` (the user's own list).
std::string FormatCables(const std::vector<Cable>& cables);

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
bool LossOfLength(const Cable& cable, double mhz, double metres, LengthLoss* out);

}  // namespace dresk
