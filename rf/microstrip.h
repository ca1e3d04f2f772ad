// The microstrip: a strip of width w and thickness t on a substrate of
// height h over a ground plane. Static line after Hammerstad & Jensen,
// dispersion after Kirschning & Jansen, conductor loss after Hammerstad &
// Jensen with the roughness factor, dielectric loss after Welch & Pratt.
#pragma once

#include "rf/line_model.h"
#include "rf/microstrip_static.h"
#include "rf/planar_inputs.h"

namespace dresk::rf {

// Every intermediate number of one analysis, for the explanations.
struct MicrostripAnalysis {
  double u = 0, tn = 0, fn = 0;  // w/h, t/h, f·h in GHz·mm
  microstrip::StaticLine line;   // with thickness, at zero frequency
  double erEff = 1;              // at f
  microstrip::ImpedanceDispersion z;
  ConductorSurface surface;
};

// Conductor loss of the strip and its ground,
//   αc = Rs/(Z0·w) · Ki,  Ki = exp(−1.2·(Z01/η0)^0.7)  Np/m,
// Z01 the same strip in air, Rs raised by the roughness factor.
// Source: Hammerstad & Jensen 1980, the conductor-loss equation with the
// current-distribution factor Ki. For a wide strip Ki → 1 and αc → Rs/(Z0·w),
// the parallel-plate loss of both conductors (Pozar eq. 3.199).
// Valid where the metal is several skin depths thick.
double MicrostripConductorLoss(double rs, double z0, double w, double airZ0, double* currentFactor);

MicrostripAnalysis AnalyseMicrostrip(const PlanarInputs& p);

class MicrostripModel : public LineModel {
 public:
  std::string Id() const override { return "microstrip"; }
  std::string Name() const override { return "Microstrip"; }
  std::vector<Parameter> Parameters() const override;
  bool Compute(const Values& in, Solution* out, Failure* failure) const override;
  std::vector<Explanation> Explain(const Values& in, const Solution& s,
                                   const NumberStyle& style) const override;
};

}  // namespace dresk::rf
