// What the printed-circuit lines (microstrip, coplanar, coupled microstrip)
// share beyond every model's common inputs: their geometry's parameters,
// reading and checking them, the thin-metal warning and the dielectric loss
// of a partly filled quasi-TEM line.
#pragma once

#include <string>
#include <vector>

#include "rf/line_model.h"
#include "rf/model_support.h"

namespace dresk::rf {

struct PlanarInputs {
  double w = 0;      // strip width, m
  double s = 0;      // gap, m (coplanar and coupled lines)
  double h = 0;      // substrate height, m
  double t = 0;      // metal thickness, m
  double er = 1;     // substrate relative permittivity
  double tand = 0;   // substrate loss tangent
  double sigma = 0;  // conductivity of the metal, S/m
  double rough = 0;  // rms surface roughness, m
  double f = 0;      // Hz
};

// The parameters in the faces' order: w, then the gap s when `gapHelp` is
// not empty, h, t, then the common ones. The defaults are a 50 Ω-ish line
// on 1.6 mm FR-4 at 1 GHz; `defaultW` and `defaultS` set the geometry's.
std::vector<Parameter> PlanarParameters(double defaultW, double defaultS, const std::string& gapHelp);

// Reads and checks the inputs: false with the failure naming the first
// missing or impossible one (a zero width, a negative thickness, εr below 1).
bool ReadPlanarInputs(const Values& in, bool withGap, PlanarInputs* out, Failure* failure);

// The metal's skin depth, surface resistance and roughness factor at f.
ConductorSurface SurfaceOf(const PlanarInputs& p);

// Warns where the metal is thinner than three skin depths: the skin-effect
// loss then underestimates the loss.
void WarnThinMetal(const PlanarInputs& p, const ConductorSurface& c, Solution* out);

// Quasi-TEM dielectric loss of a line partly filled with a dielectric of
// εr and tan δ, with the filling factor q = (εeff − 1)/(εr − 1):
//   αd = π/λ0 · εr·(εeff − 1)/(√εeff·(εr − 1)) · tan δ  Np/m.
// Source: D. M. Pozar, Microwave Engineering, 4th ed., eq. (3.198)
// (= k0·εr(εeff − 1)·tan δ/(2√εeff(εr − 1)), after Welch & Pratt 1966).
// For εr → 1 the filling factor is not determined by εeff; `qAtUnityEr`
// is used then.
double QuasiTemDielectricLoss(double frequencyHz, double er, double erEff, double tand,
                              double qAtUnityEr);

// Writes the formulas' own constants ("0.9408", "1.25t/π") with the user's
// decimal separator, as their numbers already are.
void LocaliseFormulas(std::vector<Explanation>* list, const NumberStyle& style);

// The common explanation texts of the planar lines' dielectric loss.
Explanation QuasiTemDielectricLossExplanation(const Solution& s, const NumberStyle& style);

}  // namespace dresk::rf
