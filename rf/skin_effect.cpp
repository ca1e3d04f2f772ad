#include "rf/skin_effect.h"

#include <cmath>

#include "rf/constants.h"

namespace dresk::rf {

double SkinDepth(double frequencyHz, double conductivity) {
  return 1.0 / std::sqrt(kPi * frequencyHz * kMu0 * conductivity);
}

double SurfaceResistance(double frequencyHz, double conductivity) {
  return std::sqrt(kPi * frequencyHz * kMu0 / conductivity);
}

double RoughnessFactor(double roughnessRms, double skinDepth) {
  if (!(roughnessRms > 0)) return 1.0;
  const double ratio = roughnessRms / skinDepth;
  return 1.0 + (2.0 / kPi) * std::atan(1.4 * ratio * ratio);
}

}  // namespace dresk::rf
