// The load at the far end of a feed line. Kept as a reflection coefficient
// against a real reference resistance, so that an open (Γ = 1) is as exact
// as any impedance and a measured one-port needs no conversion.
#pragma once

#include <optional>
#include <string>

#include "feedline/line.h"

namespace dresk::feedline {

struct Load {
  Complex gamma;              // against referenceOhms
  double referenceOhms = 50;  // real, > 0

  static Load Open() { return {Complex(1, 0), 50}; }
  static Load Short() { return {Complex(-1, 0), 50}; }

  // R + jX. A negative resistance (an active load) is refused.
  static std::optional<Load> FromImpedance(Complex z, std::string* error);
  // |Z| and its angle in degrees (−90 ... 90).
  static std::optional<Load> FromPolar(double magnitudeOhms, double angleDegrees,
                                       std::string* error);
  // |Γ| (0 ... 1) and its angle in degrees against a reference resistance.
  static std::optional<Load> FromReflection(double magnitude, double angleDegrees,
                                            double referenceOhms, std::string* error);

  // The impedance, or none for an open.
  std::optional<Complex> Impedance() const;

  // An active load: |Γ| > 1 against the (real, positive) reference, which is
  // Re Z < 0, R(1 − |Γ|²)/|1 − Γ|² (Pozar, 4th ed., sec. 2.3). It gives
  // power back, so the figures of a passive load (SWR, return loss, the
  // losses, the power it takes, the peaks on the line, a passive match)
  // do not exist for it. A measured one-port shows it where the meter's
  // error lifts a lossless reactance above 1, or where the device is an
  // amplifier. The tolerance keeps a typed R = 0 (|Γ| 1 up to rounding)
  // passive.
  bool Active() const { return std::abs(gamma) > 1 + kActiveTolerance; }
  static constexpr double kActiveTolerance = 1e-12;
};

// Γ of the same load against another impedance z (complex: a lossy line's
// Zc). With ρ = (z − R)/(z + R), Γ' = (Γ − ρ)/(1 − ρΓ), which is
// (Z − z)/(Z + z) for Z = R(1 + Γ)/(1 − Γ) (the bilinear change of
// reference; Pozar, 4th ed., sec. 2.3 for Γ = (Z − Z0)/(Z + Z0)). Exact for
// an open, where Z is infinite.
Complex GammaAgainst(const Load& load, Complex z);

// Γ's angle in degrees, as every face shows and writes it: 0 for |Γ| = 0,
// where atan2 of signed zeros would give −0° or ±180°, and never −0.
double AngleDegrees(Complex gamma);

// SWR of a reflection of magnitude m: (1 + m)/(1 − m) (Pozar, sec. 2.3);
// none when m >= 1 (the ratio is infinite).
std::optional<double> SwrOf(double magnitude);

}  // namespace dresk::feedline
