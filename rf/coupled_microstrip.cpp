#include "rf/coupled_microstrip.h"

#include <algorithm>
#include <cmath>

#include "rf/constants.h"
#include "rf/microstrip_static.h"
#include "rf/models.h"
#include "rf/thickness_fits.h"

namespace dresk::rf {

namespace {

using microstrip::AirImpedance;
using microstrip::EffectivePermittivity;

constexpr const char* kKirschningJansen =
    "M. Kirschning and R. H. Jansen, \"Accurate wide-range design equations for the "
    "frequency-dependent characteristic of parallel coupled microstrip lines\", IEEE MTT-32(1), "
    "1984, pp. 83–90";

// Below this the fits' powers of g overflow; far outside their range anyway.
constexpr double kSmallestGap = 1e-4;

// ln(g^10/(1 + (g/c)^10)) without forming g^10.
double LogTenthPower(double g, double c) { return 10.0 * std::log(g) - std::log1p(microstrip::Power<10>(g / c)); }

// The even mode's Q4 and the odd mode's Q10: how much the neighbour
// changes the strip's air impedance.
struct CouplingTerms {
  double q4 = 0, q10 = 0;
};

CouplingTerms Coupling(double u, double g, double er) {
  // The powers of u and g through their logarithms, worked out once.
  const double lu = std::log(u), lg = std::log(g), eg = std::exp(-g);
  const double q1 = 0.8695 * std::exp(0.194 * lu);
  const double q2 = 1.0 + 0.7519 * g + 0.189 * std::exp(2.31 * lg);
  const double q3 = 0.1975 + std::pow(16.6 + microstrip::Power<6>(8.4 / g), -0.387) + LogTenthPower(g, 3.4) / 241.0;
  const double uq3 = std::exp(q3 * lu);
  const double q4 = 2.0 * q1 / q2 / (eg * uq3 + (2.0 - eg) / uq3);
  const double q5 = 1.794 + 1.14 * std::log(1.0 + 0.638 / (g + 0.517 * std::exp(2.43 * lg)));
  const double q6 = 0.2305 + LogTenthPower(g, 5.8) / 281.3 + std::log(1.0 + 0.598 * std::exp(1.154 * lg)) / 5.1;
  const double q7 = (10.0 + 190.0 * er * er) / (1.0 + 82.3 * er * er * er);
  const double q8 = std::exp(-6.5 - 0.95 * lg - microstrip::Power<5>(g / 0.15));
  const double q9 = std::log(q7) * (q8 + 1.0 / 16.5);
  const double q10 = q4 - q5 / q2 * std::exp(q6 * lu * std::exp(-q9 * lu));
  return {q4, q10};
}

// The odd mode's static εeff (eq. (4) and its ao–do).
double OddPermittivity(double u, double g, double er) {
  const double single = EffectivePermittivity(u, er);
  const double ao = 0.7287 * (single - (er + 1.0) / 2.0) * (1.0 - std::exp(-0.179 * u));
  const double bo = 0.747 * er / (0.15 + er);
  const double co = bo - (bo - 0.207) * std::exp(-0.414 * u);
  const double dO = 0.593 + 0.694 * std::exp(-0.562 * u);
  return ((er + 1.0) / 2.0 + ao - single) * std::exp(-co * std::pow(g, dO)) + single;
}

// The modes' widths with the strips' thickness (Jansen 1978); the single
// strip's widening in air (Δu1) and on the substrate (Δur) by Hammerstad
// & Jensen's eqs. (6)–(7).
struct Widening {
  double air = 0, substrate = 0;
};

Widening SingleStripWidening(double u, double tn, double er) {
  Widening d;
  if (!(tn > 0)) return d;
  const double cothRoot = 1.0 / std::tanh(std::sqrt(6.517 * u));
  d.air = tn / kPi * std::log(1.0 + 4.0 * std::exp(1.0) / (tn * cothRoot * cothRoot));
  d.substrate = 0.5 * (1.0 + 1.0 / std::cosh(std::sqrt(er - 1.0))) * d.air;
  return d;
}

void ThickWidths(double u, double g, double tn, double du, double er, double* ue, double* uo) {
  *ue = *uo = u;
  if (!(tn > 0)) return;
  const double dt = tn / (g * er);
  *ue = u + du * (1.0 - 0.5 * std::exp(-0.69 * du / dt));
  *uo = *ue + dt;
}

}  // namespace

namespace {

// The modes at zero thickness: Kirschning and Jansen's static equations,
// the odd mode's impedance corrected by its fit to field solutions (below
// w/h = 0.5 and above 2 the published odd mode is 1–8 % low against them).
ModeLine ThinEven(double u, double g, double er) {
  const double v = u * (20.0 + g * g) / (10.0 + g * g) + g * std::exp(-g);
  const double erEff = EffectivePermittivity(v, er);
  const double air = AirImpedance(u);
  return {air / std::sqrt(erEff) / (1.0 - air / kEta0 * Coupling(u, g, er).q4), erEff};
}

ModeLine ThinOdd(double u, double g, double er) {
  const double erEff = OddPermittivity(u, g, er);
  const double air = AirImpedance(u);
  const double x[3] = {u, g, er};
  const double z = air / std::sqrt(erEff) / (1.0 - air / kEta0 * Coupling(u, g, er).q10);
  // Past the fit's widest gap the strips tend to the single microstrip,
  // which the published odd mode meets: the correction fades.
  const double gmax = kCoupledMicrostripOddZero.box[1][1];
  const double fade = g > gmax ? (gmax / g) * (gmax / g) : 1.0;
  return {z * std::exp(fade * kCoupledMicrostripOddZero(x)), erEff};
}

const ThicknessFit kEvenThickness{kCoupledMicrostripEvenAir, &kCoupledMicrostripEvenShare};
const ThicknessFit kOddThickness{kCoupledMicrostripOddAir, &kCoupledMicrostripOddShare};

// A mode with the metal's capacitance; far apart, the single strip's.
ModeLine ThickMode(ModeLine thin, const ThicknessFit& fit, double u, double g, double tn, double er) {
  if (!(tn > 0)) return thin;
  AddedCapacitance added = FittedCapacitance(fit, u, g, tn, er);
  const double gmax = fit.air.box[1][1];
  if (g > gmax) {
    const microstrip::StaticLine thick = microstrip::Static(u, tn, er), flat = microstrip::Static(u, 0.0, er);
    added = FadeToSingle(added, CapacitanceChange({flat.z0, flat.erEff}, {thick.z0, thick.erEff}), g, gmax);
  }
  return AddCapacitance(thin, added);
}

}  // namespace

CoupledStatic AnalyseCoupledStatic(double u, double g, double tn, double er) {
  g = std::max(g, kSmallestGap);
  CoupledStatic s;
  // Jansen's widened strips only place the dispersion's fits; the
  // impedances take the thickness as the capacitance it adds.
  const Widening du = SingleStripWidening(u, tn, er);
  ThickWidths(u, g, tn, du.substrate, er, &s.uEven, &s.uOdd);
  const ModeLine even = ThickMode(ThinEven(u, g, er), kEvenThickness, u, g, tn, er);
  const ModeLine odd = ThickMode(ThinOdd(u, g, er), kOddThickness, u, g, tn, er);
  s.zEven = even.z;
  s.erEffEven = even.erEff;
  s.zOdd = odd.z;
  s.erEffOdd = odd.erEff;
  return s;
}

CoupledDispersive DisperseCoupled(const CoupledStatic& st, double g, double er, double fn) {
  g = std::max(g, kSmallestGap);
  CoupledDispersive d;
  const double ue = st.uEven, uo = st.uOdd;
  // The fits raise the same few bases to many powers: each base's logarithm
  // is taken once and every power is exp(c·ln x), which costs half a pow().
  // A zero base (fn = 0, εr = 1) gives ln x = −∞ and the power 0, as pow().
  const double lg = std::log(g), lue = std::log(ue), luo = std::log(uo);
  const double ler = std::log(er), ler1 = std::log(er - 1.0);
  const double lfn20 = std::log(fn / 20.0);
  const auto power = [](double logBase, double exponent) { return std::exp(exponent * logBase); };

  // εeff of the modes: P1–P4 as the single strip's, P5–P15 the coupling's.
  const double p2 = 0.33622 * (1.0 - std::exp(-0.03442 * er));
  const double p4 = 1.0 + 2.751 * (1.0 - std::exp(-microstrip::Power<8>(er / 15.916)));
  const auto p1TimesP2 = [&](double u) {
    return p2 * (0.27488 + (0.6315 + 0.525 / microstrip::Power<20>(1.0 + 0.0157 * fn)) * u -
                 0.065683 * std::exp(-8.7513 * u));
  };
  const double p3p4Factor = 0.0363 * (1.0 - std::exp(-std::pow(fn / 38.7, 4.97))) * p4;
  const double p1p2Even = p1TimesP2(ue), p3p4Even = p3p4Factor * std::exp(-4.6 * ue);
  const double p1p2Odd = p1TimesP2(uo), p3p4Odd = p3p4Factor * std::exp(-4.6 * uo);
  // The single strip of each mode's width disperses with the same P1–P4.
  const auto singleDispersed = [&](double erEff0, double p1p2, double p3p4) {
    return er - (er - erEff0) / (1.0 + p1p2 * std::pow((0.1844 + p3p4) * fn, 1.5763));
  };
  const double p5 = 0.334 * std::exp(-3.3 * microstrip::Power<3>(er / 15.0)) + 0.746;
  const double p6 = p5 * std::exp(-std::pow(fn / 18.0, 0.368));
  const double p7 = 1.0 + 4.069 * p6 * power(lg, 0.479) * std::exp(-1.347 * power(lg, 0.595) - 0.17 * power(lg, 2.5));
  const double fe = p1p2Even * std::pow((p3p4Even + 0.1844 * p7) * fn, 1.5763);
  const double p8 = 0.7168 * (1.0 + 1.076 / (1.0 + 0.0576 * (er - 1.0)));
  const double p9 = p8 - 0.7913 * (1.0 - std::exp(-power(lfn20, 1.424))) *
                             std::atan(2.481 * power(ler - std::log(8.0), 0.946));
  const double p10 = 0.242 * power(ler1, 0.55);
  const double p11 = 0.6366 * (std::exp(-0.3401 * fn) - 1.0) * std::atan(1.263 * power(luo - std::log(3.0), 1.629));
  const double p12 = p9 + (1.0 - p9) / (1.0 + 1.183 * power(luo, 1.376));
  const double p13 = 1.695 * p10 / (0.414 + 1.605 * p10);
  const double p14 = 0.8928 + 0.1072 * (1.0 - std::exp(-0.42 * power(lfn20, 3.215)));
  const double p15 = std::fabs(1.0 - 0.8928 * (1.0 + p11) * p12 * std::exp(-p13 * power(lg, 1.092)) / p14);
  const double fo = p1p2Odd * std::pow((p3p4Odd + 0.1844) * fn * p15, 1.5763);
  d.erEffEven = er - (er - st.erEffEven) / (1.0 + fe);
  d.erEffOdd = er - (er - st.erEffOdd) / (1.0 + fo);

  // The even mode's impedance: the single strip's R-terms (Q0 = R17) with
  // the coupling's Q11–Q21 in the exponent Ce and the term de.
  const double single0e = EffectivePermittivity(ue, er);
  const double singleFe = fn > 0 ? singleDispersed(single0e, p1p2Even, p3p4Even) : single0e;
  const double singleZ0e = AirImpedance(ue) / std::sqrt(single0e);
  const microstrip::ImpedanceDispersionFit impedanceFit(er, fn);
  const microstrip::ImpedanceDispersion singleE = impedanceFit(ue, single0e, singleFe, singleZ0e);
  const double q11 = 0.893 * (1.0 - 0.3 / (1.0 + 0.7 * (er - 1.0)));
  const double x12 = power(lfn20, 4.91);
  const double q12 = 2.121 * x12 / (1.0 + q11 * x12) * std::exp(-2.87 * g) * power(lg, 0.902);
  const double q13 = 1.0 + 0.038 * power(ler - std::log(8.0), 5.1);
  const double x14 = microstrip::Power<4>(er / 15.0);
  const double q14 = 1.0 + 1.203 * x14 / (1.0 + x14);
  const double q15 = 1.887 * std::exp(-1.5 * power(lg, 0.84)) * power(lg, q14) /
                     (1.0 + 0.41 * microstrip::Power<3>(fn / 15.0) * power(lue, 2.0 / q13) /
                                (0.125 + power(lue, 1.626 / q13)));
  const double q16 = q15 * (1.0 + 9.0 / (1.0 + 0.403 * (er - 1.0) * (er - 1.0)));
  const double q17 = 0.394 * (1.0 - std::exp(-1.47 * power(lue - std::log(7.0), 0.672))) *
                     (1.0 - std::exp(-4.25 * power(lfn20, 1.87)));
  const double q18 = 0.61 * (1.0 - std::exp(-2.13 * power(lue - std::log(8.0), 1.593))) / (1.0 + 6.544 * power(lg, 4.17));
  const double q19 = 0.21 * microstrip::Power<4>(g) /
                     ((1.0 + 0.18 * power(lg, 4.9)) * (1.0 + 0.1 * ue * ue) * (1.0 + microstrip::Power<3>(fn / 24.0)));
  const double q20 = (0.09 + 1.0 / (1.0 + 0.1 * power(ler1, 2.7))) * q19;
  const double ue25 = power(lue, 2.5);
  const double q21 = std::fabs(1.0 - 42.54 * power(lg, 0.133) * std::exp(-0.812 * g) * ue25 / (1.0 + 0.033 * ue25));
  const double re = microstrip::Power<12>(fn / 28.843);
  const double qe = 0.016 + std::pow(0.0514 * er * q21, 4.524);
  const double pe = 4.766 * std::exp(-3.228 * power(lue, 0.641));
  const double er1pow6 = microstrip::Power<6>(er - 1.0);
  const double de = 5.086 * qe * re / (0.3838 + 0.386 * qe) * std::exp(-22.2 * power(lue, 1.92)) /
                    (1.0 + 1.2992 * re) * er1pow6 / (1.0 + 10.0 * er1pow6);
  const double ce = 1.0 + 1.275 * (1.0 - std::exp(-0.004625 * pe * power(ler, 1.674) *
                                                  std::pow(fn / 18.365, 2.745))) -
                    q12 + q16 - q17 + q18 + q20;
  const double numerator = 0.9408 * std::pow(singleFe, ce) - 0.9603;
  const double denominator = (0.9408 - de) * std::pow(single0e, ce) - 0.9603;
  const double ratio = numerator / denominator;
  d.zEven = st.zEven;
  if (ratio > 0 && std::isfinite(ratio) && singleE.ok) {
    d.zEven = st.zEven * std::pow(ratio, singleE.exponent);
  } else {
    d.ok = false;
  }

  // The odd mode's impedance: the single strip's dispersive Z0 and Q22–Q29.
  const double single0o = EffectivePermittivity(uo, er);
  const double singleFo = fn > 0 ? singleDispersed(single0o, p1p2Odd, p3p4Odd) : single0o;
  const microstrip::ImpedanceDispersion singleO =
      impedanceFit(uo, single0o, singleFo, AirImpedance(uo) / std::sqrt(single0o));
  if (!singleO.ok) d.ok = false;
  const double q29 = 15.16 / (1.0 + 0.196 * (er - 1.0) * (er - 1.0));
  const double x26 = microstrip::Power<12>((er - 1.0) / 13.0);
  const double q26 = 30.0 - 22.2 * x26 / (1.0 + 3.0 * x26) - q29;
  const double q25 = 0.3 * fn * fn / (10.0 + fn * fn) *
                     (1.0 + 2.333 * (er - 1.0) * (er - 1.0) / (5.0 + (er - 1.0) * (er - 1.0)));
  const double er15 = power(ler1, 1.5);
  const double q27 = 0.4 * power(lg, 0.84) * (1.0 + 2.5 * er15 / (5.0 + er15));
  const double er13 = microstrip::Power<3>(er - 1.0);
  const double q28 = 0.149 * er13 / (94.5 + 0.038 * er13);
  const double q22 = 0.925 * std::pow(fn / q26, 1.536) / (1.0 + 0.3 * std::pow(fn / 30.0, 1.536));
  const double q23 = 1.0 + 0.005 * fn * q27 / ((1.0 + 0.812 * std::pow(fn / 15.0, 1.9)) * (1.0 + 0.025 * uo * uo));
  const double uo894 = power(luo, 0.894);
  const double q24 = 2.506 * q28 * uo894 * std::pow((1.0 + 1.3 * uo) * fn / 99.25, 4.29) / (3.575 + uo894);
  d.zOdd = singleO.z0 + (st.zOdd * std::pow(d.erEffOdd / st.erEffOdd, q22) - singleO.z0 * q23) /
                            (1.0 + q24 + std::pow(0.46 * g, 2.2) * q25);
  if (!(d.zOdd > 0) || !std::isfinite(d.zOdd)) {
    d.zOdd = st.zOdd;
    d.ok = false;
  }
  return d;
}

namespace {

struct CoupledAnalysis {
  double u = 0, g = 0, tn = 0, fn = 0;
  CoupledStatic statics;
  CoupledDispersive modes;
  ConductorSurface surface;
  double airOddSlope = 0;  // dZair/dn of the odd mode
};

// The odd mode's impedance in air (εeff = 1), all the static model needs
// for the loss.
double AirOddImpedance(double u, double g, double tn) {
  g = std::max(g, kSmallestGap);
  return ThickMode(ThinOdd(u, g, 1.0), kOddThickness, u, g, tn, 1.0).z;
}

// Wheeler's incremental inductance rule: every metal surface receding by
// n changes the mode's air impedance by dZair/dn, and
//   αc = Rs·(dZair/dn)/(2·η0·Z0)  Np/m.
// Source: H. A. Wheeler, "Formulas for the skin effect", Proc. IRE 30(9),
// 1942, pp. 412–424, as applied to coupled microstrip by R. Garg and
// I. J. Bahl, IEEE MTT-27(7), 1979. The strips narrow by 2n, the gap and
// the height grow by 2n, the metal thins by 2n. Strips of no thickness
// have no finite loss (the edge currents' loss diverges): they are taken
// one skin depth thick.
double AirOddSlope(const PlanarInputs& p, const ConductorSurface& surface) {
  const double t = p.t > 0 ? p.t : surface.skinDepth;
  const double step = std::min(1e-5 * std::min({p.w, p.s, p.h}), 1e-3 * t);
  const auto air = [&](double n) {
    const double h = p.h + 2 * n;
    return AirOddImpedance((p.w - 2 * n) / h, (p.s + 2 * n) / h, (t - 2 * n) / h);
  };
  return (air(step) - air(0)) / step;
}

CoupledAnalysis Analyse(const PlanarInputs& p) {
  CoupledAnalysis a;
  a.u = p.w / p.h;
  a.g = p.s / p.h;
  a.tn = p.t / p.h;
  a.fn = microstrip::NormalisedFrequency(p.f, p.h);
  a.statics = AnalyseCoupledStatic(a.u, a.g, a.tn, p.er);
  a.modes = DisperseCoupled(a.statics, a.g, p.er, a.fn);
  a.surface = SurfaceOf(p);
  a.airOddSlope = AirOddSlope(p, a.surface);
  return a;
}

double ModeConductorLoss(const CoupledAnalysis& a, double slope, double z) {
  return a.surface.Rs() * std::max(slope, 0.0) / (2.0 * kEta0 * z);
}

// The filling factor of a mode for the dielectric loss, with the single
// strip's limit on an air-like substrate.
double ModeFilling(double u) { return (EffectivePermittivity(u, 1.001) - 1.0) / 0.001; }

}  // namespace

std::vector<Parameter> CoupledMicrostripModel::Parameters() const {
  return PlanarParameters(1.0e-3, 0.2e-3, "gap between the two strips");
}

bool CoupledMicrostripModel::Compute(const Values& in, Solution* out, Failure* failure) const {
  PlanarInputs p;
  if (!ReadPlanarInputs(in, true, &p, failure)) return false;
  const CoupledAnalysis a = Analyse(p);
  *out = Solution{};
  out->zEven = a.modes.zEven;
  out->zOdd = a.modes.zOdd;
  out->erEffEven = a.modes.erEffEven;
  out->erEffOdd = a.modes.erEffOdd;
  // The pair's own wave is the odd (differential) mode: its velocity,
  // wavelength and loss are the ones shown.
  out->erEff = a.modes.erEffOdd;
  out->skinDepth = a.surface.skinDepth;
  out->alphaConductor = ModeConductorLoss(a, a.airOddSlope, a.modes.zOdd);
  out->alphaDielectric = QuasiTemDielectricLoss(p.f, p.er, a.modes.erEffOdd, p.tand, ModeFilling(a.u));

  if (a.u < 0.1 || a.u > 10) Warn(out, "w/h lies outside 0.1 to 10, the range of the coupled-line model");
  if (a.g < 0.1 || a.g > 10) Warn(out, "s/h lies outside 0.1 to 10, the range of the coupled-line model");
  if (p.er > 18) Warn(out, "εr is above 18, the range of the coupled-line model");
  if (a.fn > 15) Warn(out, "f·h is above 15 GHz·mm, the range of the coupled-line dispersion");
  if (a.tn > 0 && !(InsideFit(kEvenThickness, a.u, a.g, a.tn, p.er) && InsideFit(kOddThickness, a.u, a.g, a.tn, p.er))) {
    Warn(out, "the geometry lies outside the range the thickness correction was fitted over (" +
                  FitRange(kOddThickness, {"w/h", "s/h", "t/h", "εr"}) + ")");
  }
  if (p.t == 0) Warn(out, "with no metal thickness the conductor loss is taken for a metal one skin depth thick");
  if (!a.modes.ok) Warn(out, "the dispersion of the impedances is not defined here; the static ones are shown");
  WarnThinMetal(p, a.surface, out);
  return true;
}

std::vector<Explanation> CoupledMicrostripModel::Explain(const Values& in, const Solution& s,
                                                         const NumberStyle& style) const {
  PlanarInputs p;
  Failure failure;
  if (!ReadPlanarInputs(in, true, &p, &failure)) return {};
  const CoupledAnalysis a = Analyse(p);
  auto n = [&style](double x) { return style.Format(x); };
  const std::string geometry = "u = w/h = " + n(a.u) + ", g = s/h = " + n(a.g) + ", f·h = " + n(a.fn) +
                               " GHz·mm; the dispersion fits take Jansen's widened strips ue = " +
                               n(a.statics.uEven) + ", uo = " + n(a.statics.uOdd) + "; ";
  const std::string source = std::string(kKirschningJansen) +
                             "; the odd mode at t = 0 corrected and the thickness's capacitance added by fits to "
                             "this program's field solutions (tools/thickness/fit.py)";
  const std::string validity =
      "0.1 ≤ w/h ≤ 10, 0.1 ≤ s/h ≤ 10, εr ≤ 18, f·h ≤ 15 GHz·mm (the published model; its authors claim the "
      "static modes within 0.6 %, dispersive impedances within 2.5 %); the published odd mode came out up to "
      "12 % low against field solutions at w/h 0.15, hence the fitted correction (w/h 0.15 to 6, s/h to 3); "
      "with the thickness within 1 % of field solutions over " +
      FitRange(kOddThickness, {"w/h", "s/h", "t/h", "εr"}) + " (docs/accuracy.md)";
  const std::string thick = a.tn > 0 ? "; the metal's capacitance added (t/h = " + n(a.tn) + "): " : ": ";
  std::vector<Explanation> list;
  list.push_back({"z_even",
                  geometry + "Z0e(0) = Z01(u)/√εeff,e(0)/(1 − Z01(u)/η0·Q4)" + thick + n(a.statics.zEven) +
                      " Ω; Z0e(f) = Z0e(0)·((0.9408·εeff(f)^Ce − 0.9603)/((0.9408 − de)·εeff(0)^Ce − 0.9603))^Q0 = " +
                      n(s.zEven) + " Ω",
                  source + ", the Q1–Q4 and Q0, Q11–Q21 equations", validity});
  list.push_back({"z_odd",
                  geometry + "Z0o(0) = Z01(u)/√εeff,o(0)/(1 − Z01(u)/η0·Q10)·(fitted correction)" + thick +
                      n(a.statics.zOdd) +
                      " Ω; Z0o(f) = Z0(f) + (Z0o(0)·(εeff,o(f)/εeff,o(0))^Q22 − Z0(f)·Q23)/(1 + Q24 + "
                      "(0.46g)^2.2·Q25) = " +
                      n(s.zOdd) + " Ω",
                  source + ", the Q1–Q10 and Q22–Q29 equations", validity});
  list.push_back({"er_eff_even",
                  "εeff,e(0) = εeff(v, εr), v = u·(20 + g²)/(10 + g²) + g·e^(−g)" + thick + n(a.statics.erEffEven) +
                      "; εeff,e(f) = εr − (εr − εeff,e(0))/(1 + Fe) = " + n(s.erEffEven),
                  source + ", eq. (3) and Fe with P1–P7", validity});
  list.push_back({"er_eff_odd",
                  "εeff,o(0) = ((εr + 1)/2 + ao − εeff(0))·e^(−co·g^do) + εeff(0)" + thick + n(a.statics.erEffOdd) +
                      "; εeff,o(f) = εr − (εr − εeff,o(0))/(1 + Fo) = " + n(s.erEffOdd),
                  source + ", eq. (4) and Fo with P1–P4, P8–P15", validity});
  list.push_back({"er_eff", "εeff = εeff,o = " + n(s.erEff) + ": the pair's differential wave is the odd mode",
                  source, validity});
  list.push_back(SkinDepthExplanation(in, s, style));
  list.push_back({"loss_conductor_db_per_m",
                  "odd mode: αc = Rs·Kr·(dZo,air/dn)/(2·η0·Z0o) with Rs = " + n(a.surface.surfaceResistance) +
                      " Ω, Kr = " + n(a.surface.roughnessFactor) + ", dZo,air/dn = " + n(a.airOddSlope) +
                      " Ω/m (every metal surface receding by n): αc = " + n(s.alphaConductor) + " Np/m = " +
                      n(s.alphaConductor * kNeperToDb) + " dB/m",
                  "H. A. Wheeler, Proc. IRE 30(9), 1942 (incremental inductance), applied to the coupled "
                  "modes as by R. Garg and I. J. Bahl, IEEE MTT-27(7), 1979",
                  "metal several skin depths thick; as the modes' static impedances"});
  list.push_back(QuasiTemDielectricLossExplanation(s, style));
  LocaliseFormulas(&list, style);
  return list;
}

const LineModel& CoupledMicrostripLine() {
  static const CoupledMicrostripModel model;
  return model;
}

}  // namespace dresk::rf
