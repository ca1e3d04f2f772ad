// A feed line as the workbench sees it: at each frequency a complex
// propagation constant γ = α + jβ and a characteristic impedance Zc. A cable
// from the cable list, a line of the line engine and typed figures all map
// onto one of the three builders below; the rest of the workbench never asks
// where a line came from.
#pragma once

#include <complex>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dresk::feedline {

using Complex = std::complex<double>;

// Matched loss in dB per metre at a frequency in Hz.
using LossFunction = std::function<double(double hz)>;

// Matched-loss points typed by the user or read from a data sheet, in SI
// units, with the interpolation cable data sheets call for.
class LossTable {
 public:
  struct Point {
    double hz = 0;
    double dbPerMetre = 0;
  };

  // Points at rising, positive frequencies with finite, non-negative loss;
  // an empty optional and a message otherwise.
  static std::optional<LossTable> Make(std::vector<Point> points, std::string* error);

  // Between two points a straight line in log f, log dB (conductor loss
  // grows as √f, dielectric loss as f; a data sheet's points lie on a
  // gentle curve between the two). Beyond the ends the end segment's slope
  // carries on; a single point scales as √f (skin-effect conductor loss,
  // Pozar, Microwave Engineering, 4th ed., sec. 2.7, dominant in coaxial
  // cable below a few GHz). A point of zero loss keeps its neighbours'
  // segment linear in f so the log never sees a zero.
  double operator()(double hz) const;

  const std::vector<Point>& points() const { return points_; }

 private:
  std::vector<Point> points_;
};

// What the workbench needs of a line at one frequency.
struct Propagation {
  Complex gamma;  // α + jβ, 1/m (α in Np/m, β in rad/m)
  Complex zc;     // characteristic impedance, Ω
};

// Per-unit-length constants of the telegrapher's equations, SI units.
struct Rlgc {
  double r = 0;  // Ω/m
  double l = 0;  // H/m
  double g = 0;  // S/m
  double c = 0;  // F/m
};

// A line of the line engine at one frequency: its Z0, effective
// permittivity and the two parts of its loss.
struct LineAnalysis {
  double z0 = 0;                 // Ω, the lossless characteristic impedance
  double erEff = 1;              // effective relative permittivity
  double alphaConductor = 0;     // Np/m
  double alphaDielectric = 0;    // Np/m
};

// How a line known by its figures (Z0, velocity factor, loss) turns into Zc.
enum class ImpedanceModel {
  // Zc is the stated Z0, real at every frequency; the loss enters γ only.
  // What a data sheet states, and what loss calculators assume.
  Nominal,
  // All the loss is taken as series resistance (conductor loss, which
  // dominates in coaxial cable at HF and VHF): R = 2·Z0·α, L = Z0/v,
  // C = 1/(Z0·v), G = 0, and γ and Zc follow exactly from R, L, G, C.
  ConductorLoss,
};

class Line {
 public:
  // Typed figures or a cable from the list: Z0 in Ω, velocity factor
  // 0 < VF <= 1, matched loss (empty: lossless).
  static std::optional<Line> FromFigures(double z0, double velocityFactor, LossFunction loss,
                                         ImpedanceModel model, std::string* error);

  // A line of the line engine. Its analysis becomes R, L, G, C by the
  // low-loss relations α_c = R/(2·Z0), α_d = G·Z0/2, L = Z0/v, C = 1/(Z0·v)
  // with v = c0/√εeff (Pozar, Microwave Engineering, 4th ed., sec. 2.7, the
  // low-loss line), so the loss makes Zc complex as it does on the real
  // line.
  static Line FromAnalysis(std::function<LineAnalysis(double hz)> analysis);

  // Per-unit-length constants (frequency-dependent if the function is).
  static Line FromRlgc(std::function<Rlgc(double hz)> rlgc);

  // γ and Zc at hz > 0.
  Propagation At(double hz) const;

  // Velocity factor at hz: ω/(β·c0).
  double VelocityFactorAt(double hz) const;

 private:
  enum class Kind { Figures, Rlgc };
  Kind kind_ = Kind::Figures;
  double z0_ = 50;
  double velocity_ = 0;  // m/s
  LossFunction loss_;
  ImpedanceModel model_ = ImpedanceModel::Nominal;
  std::function<Rlgc(double hz)> rlgc_;
};

// γ and Zc from R, L, G, C at angular frequency ω:
//   γ = √((R + jωL)(G + jωC)),  Zc = √((R + jωL)/(G + jωC))
// (Pozar, Microwave Engineering, 4th ed., sec. 2.1). Exact for any
// loss; the principal roots give α >= 0, β > 0 and Re Zc > 0.
Propagation PropagationFromRlgc(const Rlgc& rlgc, double omega);

// Lengths: metres from feet, and from electrical degrees at a frequency
// (θ = β·l). Electrical degrees of a physical length.
constexpr double kMetresPerFoot = 0.3048;
double MetresFromFeet(double feet);
double MetresFromDegrees(const Line& line, double degrees, double hz);
double DegreesOfLength(const Line& line, double metres, double hz);

}  // namespace dresk::feedline
