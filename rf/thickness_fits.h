// Fitted thickness corrections of the printed lines, in the capacitances
// the metal's thickness adds.
//
// Thick metal adds capacitance, most of it in air: per unit length and in
// units of ε0 the air line's capacitance grows by ΔCa (the same for every
// εr) and the loaded line's by ΔC = ΔCa·(1 + K·(εr − 1)/(εr + 1)), K being
// the share of that field in the dielectric. With the zero-thickness line's
// Ca0 = η0/(Z0·√εeff0) and C0 = εeff0·Ca0:
//   Ca = Ca0 + ΔCa,  C = C0 + ΔC,  Z = η0/√(Ca·C),  εeff = C/Ca.
// ln(ΔCa/tn) and K are polynomials of total degree 3 in the logarithms of
// the normalised dimensions (and of εr for K), fitted by least squares to
// 2-D field solutions of this program's solver (dresk solve; it and atlc
// agree within 0.5 % on these lines): the data in tools/thickness/*.csv,
// the fit by tools/thickness/fit.py, which writes thickness_fits.cpp with
// each fit's error and range. Outside its range a fit holds its edge value
// (the models mark that). The published corrections these replace
// (Jansen's for coupled microstrip, Cohn's for coupled stripline, Gupta's
// effective widths for coplanar lines) came out 2–6 % off with 35 µm copper.
#pragma once

#include <string>
#include <vector>

namespace dresk::rf {

// Σ c·Π (ln x_i)^e_i over at most four variables, each clamped to its box.
struct LogPolynomial {
  int variables = 0;
  double box[4][2] = {};  // the fitted range of each variable (not its log)
  int exponents[35][4] = {};
  double coefficients[35] = {};

  double operator()(const double* x) const;
  // Whether every variable lies inside the fitted range.
  bool Inside(const double* x) const;
};

// The thickness's capacitances: ΔCa = tn·exp(air(u, g, tn)) and K =
// share(u, g, tn, εr).
struct ThicknessFit {
  const LogPolynomial& air;
  const LogPolynomial* share;  // none for a line in one dielectric
  double mostThicknessPerGap = 0;  // the largest t/s fitted; 0: no limit
};

struct ModeLine {
  double z = 0, erEff = 1;
};

// The capacitances the metal adds, in units of ε0: in air and loaded.
struct AddedCapacitance {
  double air = 0, loaded = 0;
};
AddedCapacitance FittedCapacitance(const ThicknessFit& fit, double u, double g, double tn, double er);
// A line's Ca and C are its Z and εeff: Ca = η0/(Z·√εeff), C = εeff·Ca.
AddedCapacitance CapacitanceChange(ModeLine from, ModeLine to);
// Coupled strips beyond the fit's widest gap: the fit's excess over the
// single strip's own thickness capacitance fades as (gmax/g)², so that
// strips far apart are the single line (the model marks the gap as
// outside the fit).
AddedCapacitance FadeToSingle(AddedCapacitance fitted, AddedCapacitance single, double g, double gmax);
ModeLine AddCapacitance(ModeLine thin, AddedCapacitance added);
// The zero-thickness mode with the metal's capacitances added.
ModeLine AddThickness(ModeLine thin, const ThicknessFit& fit, double u, double g, double tn, double er);
// Whether (u, g, tn, εr) lies in the range the fit was made over; a metal
// thinner than the fit's thinnest counts as inside (its correction fades).
bool InsideFit(const ThicknessFit& fit, double u, double g, double tn, double er);
// That range in words: "w/h 0.2 to 4, s/h 0.1 to 2, t/h up to 0.35, εr 2.2 to 10".
std::string FitRange(const ThicknessFit& fit, const std::vector<std::string>& names);

extern const LogPolynomial kCoupledMicrostripEvenAir, kCoupledMicrostripEvenShare;
extern const LogPolynomial kCoupledMicrostripOddAir, kCoupledMicrostripOddShare;
extern const LogPolynomial kCoupledMicrostripOddZero;  // ln(Z0o,field/Z0o,formula) over u, g, εr at t = 0
extern const LogPolynomial kCoupledStriplineEvenAir, kCoupledStriplineOddAir;
extern const LogPolynomial kCoplanarAir, kCoplanarShare;
extern const LogPolynomial kGroundedCoplanarAir, kGroundedCoplanarShare;

}  // namespace dresk::rf
