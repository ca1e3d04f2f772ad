// The closed forms of a single microstrip that the single and the coupled
// microstrip share: Hammerstad & Jensen's static impedance and effective
// permittivity with the strip-thickness correction, and the Kirschning &
// Jansen dispersion of both. Widths and heights are normalised to the
// substrate height h (u = w/h, tn = t/h); fn = f·h in GHz·mm.
#pragma once

namespace dresk::rf::microstrip {

// x^N for the fits' whole-number powers, by squaring: several times faster
// than std::pow, and the same to rounding.
template <int N>
constexpr double Power(double x) {
  if constexpr (N == 0) {
    return 1.0;
  } else if constexpr (N % 2 == 1) {
    return x * Power<N - 1>(x);
  } else {
    const double half = Power<N / 2>(x);
    return half * half;
  }
}

// Z01(u) = η0/(2π)·ln(f(u)/u + √(1 + (2/u)²)),
// f(u) = 6 + (2π − 6)·exp(−(30.666/u)^0.7528): the zero-thickness strip in air.
// Source: E. O. Hammerstad and Ø. Jensen, "Accurate models for microstrip
// computer-aided design", IEEE MTT-S Digest 1980, pp. 407–409, eqs. (1)–(2).
// Accuracy claimed: better than 0.01 % for u ≤ 1, 0.03 % for u ≤ 1000.
double AirImpedance(double u);

// εeff(u, εr) = (εr + 1)/2 + (εr − 1)/2·(1 + 10/u)^(−a(u)·b(εr)),
// a(u) = 1 + ln((u⁴ + (u/52)²)/(u⁴ + 0.432))/49 + ln(1 + (u/18.1)³)/18.7,
// b(εr) = 0.564·((εr − 0.9)/(εr + 3))^0.053: zero thickness.
// Source: Hammerstad & Jensen 1980, eqs. (3)–(5).
// Accuracy claimed: better than 0.2 % for εr ≤ 128 and 0.01 ≤ u ≤ 100.
double EffectivePermittivity(double u, double er);

// The static line with the strip thickness: the strip is widened to
// u1 = u + Δu1 in air and to ur = u + Δur on the substrate,
//   Δu1 = (tn/π)·ln(1 + 4e/(tn·coth²(√(6.517·u)))),
//   Δur = ½·(1 + 1/cosh(√(εr − 1)))·Δu1,
//   Z0 = Z01(ur)/√εeff(ur), εeff = εeff(ur)·(Z01(u1)/Z01(ur))².
// Source: Hammerstad & Jensen 1980, eqs. (6)–(9) (the thickness used
// normalised to h, as the paper writes it).
// Valid for tn well below 1 and t below the strip width.
struct StaticLine {
  double z0 = 0;         // Ω, on the substrate
  double erEff = 1;      // effective relative permittivity
  double airZ0 = 0;      // Ω, the same strip in air (Z01(u1))
  double widthAir = 0;   // u1
  double widthDiel = 0;  // ur
};
StaticLine Static(double u, double tn, double er);

// Kirschning & Jansen's dispersion of εeff:
//   εeff(fn) = εr − (εr − εeff(0))/(1 + P(fn)),
//   P = P1·P2·((0.1844 + P3·P4)·fn)^1.5763,
//   P1 = 0.27488 + (0.6315 + 0.525/(1 + 0.0157·fn)^20)·u − 0.065683·exp(−8.7513·u),
//   P2 = 0.33622·(1 − exp(−0.03442·εr)),
//   P3 = 0.0363·exp(−4.6·u)·(1 − exp(−(fn/38.7)^4.97)),
//   P4 = 1 + 2.751·(1 − exp(−(εr/15.916)^8)).
// Source: M. Kirschning and R. H. Jansen, "Accurate model for effective
// dielectric constant of microstrip with validity up to millimetre-wave
// frequencies", Electron. Lett. 18(6), 1982, pp. 272–273 (the P1–P4 equations).
// Accuracy claimed: 0.6 % for 0.1 ≤ u ≤ 100, 1 ≤ εr ≤ 20, h/λ0 ≤ 0.13.
double DispersionP(double u, double er, double fn);
double DispersiveErEff(double u, double er, double erEff0, double fn);

// Jansen & Kirschning's dispersion of Z0:
//   Z0(fn) = Z0(0)·(R13/R14)^R17,
// with R1–R17 of the paper (written out beside the definition).
// Source: R. H. Jansen and M. Kirschning, "Arguments and an accurate model
// for the power-current formulation of microstrip characteristic
// impedance", AEÜ 37(3/4), 1983, pp. 108–112 (the R1–R17 equations).
// Valid for 0.1 ≤ u ≤ 10, 1 ≤ εr ≤ 18, h/λ0 ≤ 0.13; accuracy claimed
// better than 1 % against the authors' spectral-domain results.
// `ok` is false for 1 < εr < 1.1, where R14 nears zero and the fit runs
// away, and wherever R13/R14 is not positive; Z0(0) is returned then (the
// dispersion of so light a substrate is small anyway).
struct ImpedanceDispersion {
  double z0 = 0;
  double exponent = 0;  // R17, reused by the coupled line's even mode
  bool ok = true;
};
ImpedanceDispersion DispersiveZ0(double u, double er, double erEff0, double erEffF, double z0Static,
                                 double fn);

// The same fit with its terms of εr and fn alone worked out once, for
// lines that evaluate it at several widths (the coupled line's modes).
class ImpedanceDispersionFit {
 public:
  ImpedanceDispersionFit(double er, double fn);
  ImpedanceDispersion operator()(double u, double erEff0, double erEffF, double z0Static) const;

 private:
  double er_;
  double r4_ = 0, r5_ = 0, expMinusR1_ = 0, r8Factor_ = 0, r9Factor_ = 0, r16Factor_ = 0, r17Exp_ = 0;
};

// fn = f·h in GHz·mm, the normalised frequency of the dispersion fits.
inline double NormalisedFrequency(double frequencyHz, double heightM) {
  return frequencyHz * 1e-9 * heightM * 1e3;
}

}  // namespace dresk::rf::microstrip
