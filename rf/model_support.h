// What the line models share: the common inputs, checks of inputs, the
// conductor surface at the frequency, the loss of a homogeneous dielectric
// and helpers for warnings and explanations.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rf/line_model.h"

namespace dresk::rf {

// The common inputs, in the order the faces show them after the geometry:
// "f", "er", "tand", "sigma", "rough", "length", "angle". εr is Required for
// lines whose dielectric is the design's choice (PCB lines), Defaulted to
// air where the air-filled line is the usual one (coax, twin, waveguide).
void AppendCommonParameters(std::vector<Parameter>* parameters, double defaultFrequencyHz,
                            Need permittivityNeed, double defaultPermittivity);

// An input's SI value; NaN when absent.
double ValueOf(const Values& in, std::string_view key);

// Checks of one input; false with *failure naming it ("the strip width w
// must be greater than zero"). The value checked is stored in *value when
// given, so a model looks each input up once.
bool CheckPositive(const Values& in, const char* key, const char* name, Failure* failure,
                   double* value = nullptr);
bool CheckNonNegative(const Values& in, const char* key, const char* name, Failure* failure,
                      double* value = nullptr);

// The common inputs a model reads after its geometry.
struct CommonValues {
  double f = 0, er = 1, tand = 0, sigma = 0, rough = 0;
};

// The common inputs' checks: f > 0, εr ≥ 1, tan δ ≥ 0, σ > 0, roughness ≥ 0,
// length ≥ 0 where given; the values checked in *values when given.
bool CheckCommonInputs(const Values& in, Failure* failure, CommonValues* values = nullptr);

// The conductors at the frequency: skin depth and the surface resistance,
// the latter raised by the roughness factor of "rough".
struct ConductorSurface {
  double skinDepth = 0;          // m
  double surfaceResistance = 0;  // Ω, smooth
  double roughnessFactor = 1;    // Hammerstad
  double Rs() const { return surfaceResistance * roughnessFactor; }
};
ConductorSurface SurfaceAt(const Values& in);

// αd = π·f·√εr·tan δ / c0 (Np/m): a TEM line filled with one dielectric.
// Source: Pozar, Microwave Engineering, 4th ed., §2.7 (low-loss line) with G from
// Table 2.1 (αd = k·tan δ/2); exact for a homogeneous, low-loss filling.
double HomogeneousDielectricLoss(double frequencyHz, double permittivity, double lossTangent);

// Marks a result outside the model's range.
void Warn(Solution* s, std::string warning);

// The explanation of the skin depth, the same for every model.
Explanation SkinDepthExplanation(const Values& in, const Solution& s, const NumberStyle& style);

// Lengths in explanation texts are written in mm.
std::string Mm(double metres, const NumberStyle& style);

// Wheeler's incremental-inductance rule: αc = Rs/(2·η·Z0) · dZ0/dn (Np/m),
// dZ0/dn the change of Z0 as every conductor surface recedes by dn into
// its metal, η = η0/√εr. Source: H. A. Wheeler, "Formulas for the skin
// effect", Proc. IRE 30, Sept. 1942, pp. 412–424. Exact for a TEM line in
// one dielectric when δ is small against every dimension (the corners of a
// strip thinner than a few δ are its weak point).
double IncrementalInductanceLoss(double rs, double er, double z0, double dz0dn);

// The step dn for a numerical dZ0/dn: small against the smallest dimension.
inline double RecessionStep(double smallestDimension) { return 1e-5 * smallestDimension; }

}  // namespace dresk::rf
