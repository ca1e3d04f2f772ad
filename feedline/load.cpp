#include "feedline/load.h"

#include <cmath>

#include "rf/constants.h"

namespace dresk::feedline {

std::optional<Load> Load::FromImpedance(Complex z, std::string* error) {
  if (!std::isfinite(z.real()) || !std::isfinite(z.imag())) {
    if (error) *error = "the load impedance must be a finite number";
    return std::nullopt;
  }
  if (z.real() < 0) {
    if (error) *error = "the load resistance must not be negative";
    return std::nullopt;
  }
  Load load;
  load.referenceOhms = 50;
  load.gamma = (z - load.referenceOhms) / (z + load.referenceOhms);
  return load;
}

std::optional<Load> Load::FromPolar(double magnitudeOhms, double angleDegrees,
                                    std::string* error) {
  if (!std::isfinite(magnitudeOhms) || magnitudeOhms < 0) {
    if (error) *error = "the load's |Z| must be zero or more";
    return std::nullopt;
  }
  if (!std::isfinite(angleDegrees) || std::abs(angleDegrees) > 90) {
    if (error) *error = "the load's angle must lie between -90 and 90 degrees";
    return std::nullopt;
  }
  return FromImpedance(std::polar(magnitudeOhms, angleDegrees * rf::kPi / 180), error);
}

std::optional<Load> Load::FromReflection(double magnitude, double angleDegrees,
                                         double referenceOhms, std::string* error) {
  if (!std::isfinite(magnitude) || magnitude < 0 || magnitude > 1) {
    if (error) *error = "the reflection coefficient's magnitude must lie between 0 and 1";
    return std::nullopt;
  }
  if (!std::isfinite(angleDegrees)) {
    if (error) *error = "the reflection coefficient's angle must be a finite number";
    return std::nullopt;
  }
  if (!std::isfinite(referenceOhms) || referenceOhms <= 0) {
    if (error) *error = "the reference impedance must be greater than zero";
    return std::nullopt;
  }
  // Reduced first (exactly: fmod is exact): 1e308° in radians overflows.
  return Load{std::polar(magnitude, std::fmod(angleDegrees, 360.0) * rf::kPi / 180), referenceOhms};
}

std::optional<Complex> Load::Impedance() const {
  const Complex denominator = 1.0 - gamma;
  if (std::abs(denominator) < 1e-15) return std::nullopt;
  return referenceOhms * (1.0 + gamma) / denominator;
}

double AngleDegrees(Complex gamma) {
  return std::abs(gamma) == 0 ? 0.0 : std::arg(gamma) * rf::kDegreesPerRadian + 0.0;
}

Complex GammaAgainst(const Load& load, Complex z) {
  const Complex rho = (z - load.referenceOhms) / (z + load.referenceOhms);
  return (load.gamma - rho) / (1.0 - rho * load.gamma);
}

std::optional<double> SwrOf(double magnitude) {
  if (!(magnitude < 1)) return std::nullopt;
  return (1 + magnitude) / (1 - magnitude);
}

}  // namespace dresk::feedline
