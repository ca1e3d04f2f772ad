// Edge-coupled microstrip: two strips of width w, a gap s apart, on a
// substrate of height h over a ground plane. Even and odd modes after
// Kirschning & Jansen 1984 (static and dispersive), the odd mode and the
// strips' thickness corrected by fits to field solutions, the modes' conductor loss by Wheeler's incremental
// inductance rule on the modes' own impedances.
#pragma once

#include "rf/line_model.h"
#include "rf/planar_inputs.h"

namespace dresk::rf {

// One mode's static numbers, zero frequency.
struct CoupledStatic {
  double uEven = 0, uOdd = 0;  // the strips' widths as the modes see them, /h
  double erEffEven = 1, erEffOdd = 1;
  double zEven = 0, zOdd = 0;  // Ω
};

// The static even and odd modes:
//   εeff,e(0) = εeff(v, εr), v = u·(20 + g²)/(10 + g²) + g·exp(−g)  (eq. (3)),
//   εeff,o(0) = ((εr + 1)/2 + ao − εeff(0))·exp(−co·g^do) + εeff(0)  (eq. (4)),
//   Z0e(0) = Z01(u)/√εeff,e(0) / (1 − Z01(u)/η0·Q4),
//   Z0o(0) = Z01(u)/√εeff,o(0) / (1 − Z01(u)/η0·Q10),
// with εeff(0), Z01 of the single strip (Hammerstad & Jensen) and ao–do,
// Q1–Q10 as written beside the definition; u = w/h, g = s/h.
// Source: M. Kirschning and R. H. Jansen, "Accurate wide-range design
// equations for the frequency-dependent characteristic of parallel
// coupled microstrip lines", IEEE MTT-32(1), 1984, pp. 83–90.
// Valid for 0.1 ≤ u ≤ 10, 0.1 ≤ g ≤ 10, 1 ≤ εr ≤ 18; the authors claim
// 0.7 % for the static εeff and 0.6 % for the static impedances there, but
// against this program's field solutions (and atlc) the odd mode came out
// up to 12 % low at u = 0.15, 3 % at u = 4: Z0o(0) is multiplied by
// exp(P(ln u, ln g, ln εr)), a polynomial fitted to 440 field solutions
// over 0.15 ≤ u ≤ 6, 0.1 ≤ g ≤ 3, 1 ≤ εr ≤ 10 (within 0.72 %, rms 0.13 %;
// rf/thickness_fits.cpp). The thickness: the capacitance the metal adds to
// each mode, fitted to field solutions (rf/thickness_fits.h) over
// 0.2 ≤ u ≤ 4, 0.1 ≤ g ≤ 2, t/h ≤ 0.35, 2.2 ≤ εr ≤ 10. Jansen's (1978)
// widened strips ue, uo still place the dispersion's fits.
CoupledStatic AnalyseCoupledStatic(double u, double g, double tn, double er);

// The dispersive modes at fn = f·h (GHz·mm): εeff,e/o(f) from Fe, Fo
// (P1–P15) and Z0e(f), Z0o(f) from Q0–Q29 of the same paper.
// The authors claim 1.4 % for εeff(f) and 2.5 % for Z(f) up to
// fn = 15 GHz·mm.
struct CoupledDispersive {
  double erEffEven = 1, erEffOdd = 1;
  double zEven = 0, zOdd = 0;
  bool ok = true;  // false where the single strip's Z0 dispersion breaks down
};
CoupledDispersive DisperseCoupled(const CoupledStatic& s, double g, double er, double fn);

class CoupledMicrostripModel : public LineModel {
 public:
  std::string Id() const override { return "coupled-microstrip"; }
  std::string Name() const override { return "Edge-coupled microstrip"; }
  bool Coupled() const override { return true; }
  std::vector<Parameter> Parameters() const override;
  bool Compute(const Values& in, Solution* out, Failure* failure) const override;
  std::vector<Explanation> Explain(const Values& in, const Solution& s,
                                   const NumberStyle& style) const override;
};

}  // namespace dresk::rf
