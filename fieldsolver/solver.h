// The 2-D quasi-static field solver: the capacitance per length of a
// cross-section with and without its dielectrics, and from them the
// characteristic impedance and effective permittivity,
//   Z0 = 1 / (c0·√(C·C_air)),   εeff = C / C_air,
// for each mode (a single line; even and odd modes of a coupled pair).
//
// Method: boundary elements. Piecewise-constant charge on straight panels
// on the conductors and the dielectric interfaces, collocation at the
// panels' middles, the free-space Green's function with image terms for
// ground planes (exactly for one plane; for two, the closed form of the
// parallel-plate region); panels six lengths away by two-point Gauss.
// Panels are graded toward corners and edges, where the charge is singular.
// A mirror-symmetric cross-section is solved as its symmetric and
// antisymmetric halves. The mesh is refined by halving every panel;
// Richardson extrapolation of the last levels gives each value (Z0 and
// εeff as sequences of their own), and the uncertainty of the observed
// convergence rate gives its error estimate (see Extrapolate).
#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "fieldsolver/geometry.h"
#include "fieldsolver/mesh.h"

namespace dresk::fieldsolver {

struct SolveOptions {
  double tolerance = 8e-4;   // relative; refine until every estimate is below it
  int maxUnknowns = 2500;    // the finest mesh allowed (memory and time grow as its square and cube)
  MeshDensity density;       // the coarsest mesh (its level is the first one solved)
  bool useMirrorSymmetry = true;  // solve a mirror-symmetric mesh as two halves
};

// One mode: capacitances per length (F/m) and what follows from them; the
// error estimates are relative.
struct ModeResult {
  double capacitance = 0, capacitanceAir = 0;
  double capacitanceError = 0, capacitanceAirError = 0;
  double z0 = 0, erEff = 0;
  double z0Error = 0, erEffError = 0;
};

struct FieldSolution {
  bool coupled = false;
  ModeResult line;  // the single line, or the even mode of a coupled pair
  ModeResult odd;   // coupled pairs only
  // Z0 and εeff of a single line (of a pair: √(Zeven·Zodd) and √(εeff,e·εeff,o));
  // Zeven, Zodd, the differential 2·Zodd and common-mode Zeven/2 of a pair.
  double z0 = 0, erEff = 0;
  double zEven = 0, zOdd = 0, zDiff = 0, zCommon = 0, erEffEven = 0, erEffOdd = 0;
  double errorEstimate = 0;  // the largest relative estimate of the impedances and εeff
  bool converged = false;    // errorEstimate reached the tolerance
  int unknowns = 0;          // of the finest mesh
  int levels = 0;            // meshes solved
  bool mirrorSymmetric = false;  // solved as two mirror halves
};

using Progress = std::function<void(double fraction)>;

struct SolveFailure {
  std::string message;  // one line: the geometry's fault, or "cancelled"
  bool cancelled = false;
};

// Solves the cross-section. `cancel` (optional) is polled often; when it
// becomes true the solve returns false with failure->cancelled. `progress`
// (optional) is called from the solving thread with a fraction 0…1.
bool Solve(const CrossSection& section, const SolveOptions& options, FieldSolution* out,
           SolveFailure* failure, const std::atomic<bool>* cancel = nullptr,
           const Progress& progress = {});

// Richardson extrapolation of a sequence from successive halvings of the
// mesh (coarse to fine): the extrapolated value and the relative estimate
// of its error. A step ratio r < 0.6 that three successive ratios agree on
// is trusted: the value is extrapolated and its error is the shift that
// the drift of r over the last two halvings causes (at least 10 % of the
// correction). Two agreeing ratios give the extrapolated value with 35 % of
// the correction as its error; otherwise the last value, with 1.5 times
// the last step (still shrinking) or twice the larger of the last two
// steps (not yet shrinking steadily) as its error.
struct Extrapolated {
  double value = 0;
  double relativeError = 0;
};
Extrapolated Extrapolate(const std::vector<double>& sequence);

}  // namespace dresk::fieldsolver
