#include "core/stub_measure.h"

#include <cmath>

#include "core/constants.h"

namespace dresk {

double StubWavelengths(StubKind kind) { return kind == StubKind::QuarterWaveOpen ? 0.25 : 0.5; }

bool VelocityFromStub(StubKind kind, double metres, double mhz, double* vf) {
  if (!(metres > 0) || !(mhz > 0) || !std::isfinite(metres) || !std::isfinite(mhz)) return false;
  *vf = metres * mhz / (StubWavelengths(kind) * static_cast<double>(kSpeedOfLight));
  return std::isfinite(*vf);
}

}  // namespace dresk
