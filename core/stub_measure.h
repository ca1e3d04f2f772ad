// Velocity factor from a stub of known physical length and its measured
// resonance.
#pragma once

namespace dresk {

enum class StubKind {
  QuarterWaveOpen,   // open stub, first resonance: a quarter wave long
  HalfWaveOpen,      // open stub at the half-wave resonance
  HalfWaveShorted,   // shorted stub, first resonance: a half wave long
};

// The fraction of a wavelength the stub is at that resonance (1/4 or 1/2).
double StubWavelengths(StubKind kind);

// VF = length / (n · c / f), c = 299.792458 m·MHz, n from StubWavelengths.
// False when length or frequency is not positive; the result may exceed 1
// (a measuring fault), which the caller reports.
bool VelocityFromStub(StubKind kind, double metres, double mhz, double* vf);

}  // namespace dresk
