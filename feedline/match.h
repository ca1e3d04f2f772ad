// Matching a load to a feed line at one frequency: the single stub, the
// quarter-wave transformer and the L-network, each solution with the band
// over which it holds the SWR at 1.5 and at 2.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "feedline/line.h"
#include "feedline/load.h"

namespace dresk::feedline {

// Where the SWR at the match point (against the line's Zc) stays at or below
// a limit, the components fixed at their values for the design frequency.
// An edge beyond the searched band (half to one and a half times the design
// frequency) is left empty: the match holds at least that far.
struct Band {
  std::optional<double> lowHz, highHz;
};
struct MatchBandwidth {
  Band swr15;  // SWR <= 1.5
  Band swr2;   // SWR <= 2
};

// The load over the bandwidth sweep; empty: the design frequency's load at
// every frequency (an antenna's impedance is seldom known off its design
// frequency; a measured one-port passes its own).
using LoadOverFrequency = std::function<Load(double hz)>;

enum class StubKind { ShuntOpen, ShuntShort, SeriesOpen, SeriesShort };

struct StubSolution {
  double distanceM = 0;    // from the load to the stub, on the line
  double distanceDeg = 0;  // the same in electrical degrees of the line
  double stubM = 0;        // the stub's length
  double stubDeg = 0;      // in electrical degrees of the stub's line
  double swr = 1;          // at the match point after the stub (1 up to rounding)
  MatchBandwidth bandwidth;
};

struct StubMatch {
  std::vector<StubSolution> solutions;  // the two nearest the load, nearest first
  std::string error;                    // why there is none
};

// The stub on `stubLine` (the feed line itself when null). Solved on the
// lossy lines: the lossless closed form (Pozar, 4th ed., sec. 5.2) places
// the stub where Re Y(d) = Re Yc (shunt; Re Z(d) = Re Zc for series); here
// that point and the stub's length are found on the exact lossy-line
// impedances Z(d) = Zc·(1 + Γ_L·e^(−2γd))/(1 − Γ_L·e^(−2γd)) and the lossy
// stub's Zc·tanh(γl) (short) or Zc·coth(γl) (open), then both polished
// together by Newton's method so that the match is exact with the stub's
// own loss.
StubMatch SingleStub(const Line& line, const Load& load, double hz, StubKind kind,
                     const Line* stubLine = nullptr, const LoadOverFrequency& loadAt = {});

struct QuarterWaveSolution {
  double distanceM = 0;     // from the load to the transformer
  double distanceDeg = 0;
  double resistanceOhms = 0;  // the real impedance the line shows there
  double sectionZ0 = 0;       // √(R·Re Zc)
  double sectionM = 0;        // a quarter wavelength on the section's line
  MatchBandwidth bandwidth;
};

struct QuarterWaveMatch {
  std::vector<QuarterWaveSolution> solutions;  // the first maximum and minimum of |V|
  std::string error;
};

// A quarter-wave section of a lossless line of velocity factor
// `sectionVelocityFactor` turns a real R into Z1²/R (Pozar, 4th ed., sec.
// 5.4, Z1 = √(Z0·R_L)); on a complex load it goes where the line shows a
// real impedance: at the voltage maximum (R = Z0·SWR on a lossless line)
// and the minimum (R = Z0/SWR), found on the lossy line.
QuarterWaveMatch QuarterWave(const Line& line, const Load& load, double hz,
                             double sectionVelocityFactor, const LoadOverFrequency& loadAt = {});

enum class Element { None, Inductor, Capacitor };

struct Component {
  Element kind = Element::None;  // None: a wire in series, nothing in shunt
  double value = 0;              // H or F
  double reactanceOhms = 0;      // series X, or −1/B for a shunt part (0 when None)
};

struct LNetworkSolution {
  // True: the shunt part sits across the load and the series part leads to
  // the line; false: the series part is next to the load.
  bool shuntAtLoad = true;
  Component shunt, series;
  double q = 0;  // the loaded Q of the network's node
  MatchBandwidth bandwidth;
};

struct LNetworkMatch {
  std::vector<LNetworkSolution> solutions;  // every solution of both layouts
  std::string error;
};

// Lumped L-network from the load to the line's Zc at its end (the antenna
// end). For Zt = Rt + jXt the target and YL = G + jBL the load (Pozar, 4th
// ed., sec. 5.1, generalised to a complex target):
//   shunt at load:  (B + BL)² = G/Rt − G²,  X = Xt + (B + BL)/(G² + (B + BL)²),
//                   Q = |B + BL|/G
//   series at load: (XL + X)² = RL/Gt − RL², B = Bt + (XL + X)/(RL² + (XL + X)²),
//                   Q = |XL + X|/RL   (Yt = 1/Zt = Gt + jBt)
// A layout has solutions only when its root is real.
LNetworkMatch LNetwork(const Line& line, const Load& load, double hz,
                       const LoadOverFrequency& loadAt = {});

}  // namespace dresk::feedline
