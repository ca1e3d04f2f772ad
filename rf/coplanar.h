// The coplanar waveguide: a strip of width w between two grounds, each a
// gap s away, on a substrate of height h; without (cpw) or with (gcpw) a
// ground plane under the substrate. Conformal mapping after Wen and
// Ghione & Naldi, thickness after Gupta, Garg, Bahl & Bhartia, conductor
// loss after Owyang & Wu and Ghione. The side grounds are taken as wide.
#pragma once

#include <cmath>

#include "rf/elliptic.h"
#include "rf/line_model.h"
#include "rf/planar_inputs.h"

namespace dresk::rf {

// The moduli of the conformal maps, with their complements:
//   k0 = a/b (the coplanar plane, a = w/2, b = w/2 + s),
//   k1 = sinh(πa/2h)/sinh(πb/2h) (a substrate of height h, air below),
//   k3 = tanh(πa/2h)/tanh(πb/2h) (a substrate on a ground plane).
// Sources: C. P. Wen, "Coplanar waveguide", IEEE MTT-17(12), 1969, eq. (4)
// for k0; G. Ghione and C. U. Naldi, "Parameters of coplanar waveguides
// with lower ground plane", Electron. Lett. 19(18), 1983, and "Analytical
// formulas for coplanar lines in hybrid and monolithic MICs", Electron.
// Lett. 20(4), 1984, for k1 and k3. Written in exponentials so that thin
// substrates (πb/2h in the hundreds) neither overflow nor cancel; the
// logarithms are kept beside the moduli (see Modulus).
Modulus PlaneModulus(double a, double b);
Modulus SubstrateModulus(double a, double b, double h);
Modulus GroundedSubstrateModulus(double a, double b, double h);

struct CoplanarAnalysis {
  double a = 0, b = 0;     // half the strip, half the strip plus a gap; m
  double planeRatio = 0;   // K(k0)/K(k0'), zero thickness
  double substrateRatio = 0;  // K(k1)/K(k1') or K(k3)/K(k3')
  double erEffThin = 1;    // zero thickness
  double erEff = 1;        // with the thickness
  double z0Thin = 0;       // zero thickness
  double z0 = 0;
  double addedAir = 0, addedLoaded = 0;  // the capacitance the thickness adds, ε0 units
  double fillingFactor = 0;  // q = (εeff − 1)/(εr − 1)
  ConductorSurface surface;
  double lossThickness = 0;  // t in the loss formula (the skin depth for t = 0)
};

CoplanarAnalysis AnalyseCoplanar(const PlanarInputs& p, bool grounded);

// Conductor loss of the strip and the side grounds,
//   αc = Rs·√εeff/(480π·K(k)·K(k')·(1 − k²))
//        · {(π + ln(8πa(1 − k)/(t(1 + k))))/a + (π + ln(8πb(1 − k)/(t(1 + k))))/b}  Np/m,
// k = a/b. Source: G. H. Owyang and T. T. Wu, IRE Trans. AP-6, 1958,
// pp. 49–55, in the form of G. Ghione, IEEE MTT-41(9), 1993, pp. 1499–1510
// (480π = 4·η0 of their time). Valid for t ≫ δ and t ≪ s, w; the lower
// ground's own loss (gcpw) is left out.
double CoplanarConductorLoss(double rs, double erEff, double a, double b, double t);

class CoplanarModel : public LineModel {
 public:
  explicit CoplanarModel(bool grounded) : grounded_(grounded) {}
  std::string Id() const override { return grounded_ ? "gcpw" : "cpw"; }
  std::string Name() const override {
    return grounded_ ? "Grounded coplanar waveguide" : "Coplanar waveguide";
  }
  std::vector<Parameter> Parameters() const override;
  bool Compute(const Values& in, Solution* out, Failure* failure) const override;
  std::vector<Explanation> Explain(const Values& in, const Solution& s,
                                   const NumberStyle& style) const override;

 private:
  bool grounded_;
};

}  // namespace dresk::rf
