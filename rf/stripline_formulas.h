// The impedance formulas of the stripline family (a strip between two
// ground planes in one dielectric), shared by the centred, offset and
// edge-coupled striplines.
#pragma once

namespace dresk::rf {

// Zero-thickness strip of width w centred between grounds b apart:
//   Z0 = η0/(4·√εr) · K(k)/K(k'),  k = sech(π·w/2b), k' = tanh(π·w/2b).
// Source: S. B. Cohn, "Characteristic impedance of the shielded-strip
// transmission line", IRE Trans. MTT-2, July 1954, pp. 52–57 (conformal
// mapping). Exact for t = 0 and ground planes wide against b. The ratio
// comes from both moduli as computed (rf/elliptic.h): for wide strips k'
// lies within a rounding step of 1 and √(1 − k'²) would lose k.
double CohnStriplineImpedance(double w, double b, double er);

// Wheeler's strip of thickness t (any w/b, t < b):
//   x = t/b, m = 2/(1 + (2/3)·x/(1 − x)),
//   ΔW/(b − t) = x/(π(1 − x))·{1 − ½·ln[(x/(2 − x))² + (0.0796·x/(w/b + 1.1·x))^m]},
//   W' = w + ΔW,  u = (b − t)/W',
//   Z0 = 30/√εr · ln{1 + (4/π)·u·[(8/π)·u + √(((8/π)·u)² + 6.27)]}.
// Source: H. A. Wheeler, "Transmission-line properties of a strip line
// between parallel planes", IEEE Trans. MTT-26(11), Nov. 1978,
// pp. 866–876. Claimed accuracy 0.5 % for W'/(b − t) < 10.
double WheelerStriplineImpedance(double w, double b, double t, double er);

// The stripline with thickness as used here: Cohn's exact zero-thickness
// value scaled by Wheeler's thickness ratio,
//   Z0(w, b, t) = Z0,Cohn(w, b) · Z0,Wheeler(w, b, t)/Z0,Wheeler(w, b, 0),
// so that t = 0 is exact and the thickness effect is Wheeler's.
double StriplineImpedance(double w, double b, double t, double er);

// Zero-thickness edge-coupled strips (width w, gap s) centred between
// grounds b apart, even and odd mode:
//   ke = tanh(π·w/2b)·tanh(π·(w + s)/2b), ko = tanh(π·w/2b)·coth(π·(w + s)/2b),
//   Z0e,o = η0/(4·√εr) · K(k'e,o)/K(ke,o).
// Source: S. B. Cohn, "Shielded coupled-strip transmission line", IRE Trans.
// MTT-3, Oct. 1955, pp. 29–38 (conformal mapping). Exact for
// t = 0.
struct ModeImpedances {
  double even;
  double odd;
};
ModeImpedances CohnCoupledImpedances(double w, double s, double b, double er);

// Cohn's (1955) correction of the coupled strips for a thin strip:
//   Cf(t)/Cf(0) = [2·ln((2b − t)/(b − t)) − (t/b)·ln(t(2b − t)/(b − t)²)] / (2·ln 2),
//   1/Z0e = 1/Z0(w, t) − Cf(t)/Cf(0)·(1/Z0(w, 0) − 1/Z0e(t = 0)),
//   1/Z0o = 1/Z0(w, t) + Cf(t)/Cf(0)·(1/Z0o(t = 0) − 1/Z0(w, 0)),
// with Z0(w, t) the single strip of StriplineImpedance. Source: Cohn 1955
// (above), thick-strip section, as given in B. C. Wadell, Transmission
// Line Design Handbook, Artech House, 1991 (edge-coupled stripline).
// Meant for wide strips (w ≥ 0.35·b, fringing fields of the edges apart),
// t/b < 0.1 and s ≥ 5·t (odd mode); the exact value at t = 0. Against the
// field solver atlc (200 cells across b, its own error about +0.7 % there)
// at t = 0.02·b, s = 0.2·b: w = 0.5·b gives Z0o 75.44 Ω (ours 76.11),
// Z0e 113.00 Ω (ours 111.65); w = 0.2·b gives Z0o 105.17 Ω (ours 106.74),
// and 103.86 Ω at 400 cells, so ours reads about 4 % high there.
ModeImpedances CoupledStriplineImpedances(double w, double s, double b, double t, double er);

}  // namespace dresk::rf
