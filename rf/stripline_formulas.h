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

// The coupled strips with thickness t: Cohn's exact zero-thickness modes
// with the capacitance the metal adds, fitted to field solutions (the
// fit, its data and range: rf/thickness_fits.h, tools/thickness/). Cohn's
// own thin-strip correction (1955), which this replaces, read the odd mode
// 1.5 % high at t = 0.035·b and 2.8 % at 0.07·b (w = s = 0.4·b), and 4 %
// high for w = 0.2·b.
ModeImpedances CoupledStriplineImpedances(double w, double s, double b, double t, double er);
struct ThicknessFit;
const ThicknessFit& CoupledStriplineThickness(bool even);

}  // namespace dresk::rf
