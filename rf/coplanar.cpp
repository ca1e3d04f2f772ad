/*
 * Computes the quasi-static impedance, effective permittivity and losses of a coplanar waveguide,
 * with or without a ground plane under the substrate. AnalyseCoplanar turns the geometry into
 * elliptic-integral ratios for the plane and the substrate, forms the zero-thickness εeff and Z0,
 * then adds the metal's capacitance through the fitted thickness correction. Compute copies that
 * analysis into a Solution, adds conductor and dielectric loss, and attaches range warnings.
 * Explain reruns the same analysis to print each formula with its numbers. The grounded_ flag
 * chooses every branch between the two variants, and one static instance of each serves as its
 * line model.
 */
#include "rf/coplanar.h"

#include <algorithm>
#include <cmath>

#include "rf/constants.h"
#include "rf/models.h"
#include "rf/thickness_fits.h"

namespace dresk::rf {

namespace {

// 1 − e^(−2x) without cancellation for small x.
double OneMinusExp2(double x) { return -std::expm1(-2.0 * x); }

constexpr const char* kWen = "C. P. Wen, \"Coplanar waveguide\", IEEE MTT-17(12), 1969, eqs. (4)–(5)";
constexpr const char* kGhioneNaldi1983 =
    "G. Ghione and C. U. Naldi, Electron. Lett. 19(18), 1983, pp. 734–735";
constexpr const char* kGhioneNaldi1984 =
    "G. Ghione and C. U. Naldi, Electron. Lett. 20(4), 1984, pp. 179–181";
constexpr const char* kThickness =
    "thickness: the capacitance the metal adds, fitted to this program's field solutions "
    "(tools/thickness/fit.py)";

}  // namespace

// Needs 0 < a < b. Writing (b − a)(b + a) instead of b² − a² keeps precision when the gap is tiny
// next to the strip. Example: a = 0.5, b = 0.9 gives k = 0.5556 and k' = √(0.4·1.4)/0.9 = 0.8315.
Modulus PlaneModulus(double a, double b) {
  Modulus m;
  m.k = a / b;
  m.kPrime = std::sqrt((b - a) * (b + a)) / b;
  m.logK = std::log(m.k);
  m.logKPrime = std::log(m.kPrime);
  return m;
}

Modulus SubstrateModulus(double a, double b, double h) {
  const double x = kPi * a / (2.0 * h), y = kPi * b / (2.0 * h);
  // sinh(x)/sinh(y) and √(sinh(y − x)·sinh(y + x))/sinh(y), the e^y factored out.
  Modulus m;
  // sinh x = e^x·(1 − e^(−2x))/2, so the ratio's log is x − y plus the log of the two bracket
  // ratios. No sinh of a large argument is ever formed.
  m.logK = x - y + std::log(OneMinusExp2(x) / OneMinusExp2(y));
  m.k = std::exp(m.logK);
  // √(sinh(y − x)·sinh(y + x)) = e^y·√(…)/2 and sinh y = e^y·(1 − e^(−2y))/2. The e^y and the
  // halves cancel.
  m.kPrime = std::sqrt(OneMinusExp2(y - x) * OneMinusExp2(y + x)) / OneMinusExp2(y);
  m.logKPrime = std::log(m.kPrime);
  return m;
}

Modulus GroundedSubstrateModulus(double a, double b, double h) {
  const double x = kPi * a / (2.0 * h), y = kPi * b / (2.0 * h);
  // tanh(x)/tanh(y) and √(sinh(y − x)·sinh(y + x))/(cosh(x)·sinh(y)).
  Modulus m;
  // tanh saturates at 1 rather than overflowing, so k3 is taken directly.
  m.k = std::tanh(x) / std::tanh(y);
  m.logK = std::log(m.k);
  // Using cosh x = e^x·(1 + e^(−2x))/2, the quotient becomes 2e^(−x)·√(…)/((1 + e^(−2x))·(1 −
  // e^(−2y))). It is built in logs because k3' underflows for a wide strip on a thin substrate.
  m.logKPrime = std::log(2.0) - x +
                0.5 * std::log(OneMinusExp2(y - x) * OneMinusExp2(y + x)) -
                std::log((1.0 + std::exp(-2.0 * x)) * OneMinusExp2(y));
  m.kPrime = std::exp(m.logKPrime);
  return m;
}

// t must be positive because ln(…/t) diverges at zero. AnalyseCoplanar passes the skin depth in
// that case.
double CoplanarConductorLoss(double rs, double erEff, double a, double b, double t) {
  const double k = a / b;
  const Modulus m = PlaneModulus(a, b);
  const double kk = EllipticK(m.kPrime);  // K(k)
  const double kkp = EllipticK(m.k);      // K(k')
  // For a very thick metal the logs turn the bracket negative, and the max clamps the loss at
  // zero. Example: a = 0.5 mm, b = 0.9 mm gives 8πa(1 − k)/(1 + k) = 3.59 mm, so the strip's term
  // goes negative only beyond t ≈ 3.59·e^π ≈ 83 mm.
  const double edges = (kPi + std::log(8.0 * kPi * a * (1.0 - k) / (t * (1.0 + k)))) / a +
                       (kPi + std::log(8.0 * kPi * b * (1.0 - k) / (t * (1.0 + k)))) / b;
  return rs * std::sqrt(erEff) / (4.0 * kEta0 * kk * kkp * (1.0 - k * k)) * std::max(edges, 0.0);
}

// Both fits are function-local statics, built on first use. The returned reference stays valid for
// the life of the program.
const ThicknessFit& CoplanarThickness(bool grounded) {
  static const ThicknessFit open{kCoplanarAir, &kCoplanarShare, 2.0};
  static const ThicknessFit backed{kGroundedCoplanarAir, &kGroundedCoplanarShare, 2.0};
  return grounded ? backed : open;
}

CoplanarAnalysis AnalyseCoplanar(const PlanarInputs& p, bool grounded) {
  CoplanarAnalysis c;
  c.a = p.w / 2.0;
  c.b = p.w / 2.0 + p.s;
  const Modulus k0 = PlaneModulus(c.a, c.b);
  c.planeRatio = EllipticRatio(k0);
  double zThin = 0;
  if (!grounded) {
    const Modulus k1 = SubstrateModulus(c.a, c.b, p.h);
    c.substrateRatio = EllipticRatio(k1);
    // Without the lower ground, the substrate fills half of the field through the K1/K0 ratio.
    // With εr = 1 this gives exactly 1.
    c.erEffThin = 1.0 + (p.er - 1.0) / 2.0 * c.substrateRatio / c.planeRatio;
    zThin = kEta0 / 4.0 / std::sqrt(c.erEffThin) / c.planeRatio;
  } else {
    const Modulus k3 = GroundedSubstrateModulus(c.a, c.b, p.h);
    c.substrateRatio = EllipticRatio(k3);
    // With the lower ground, the plane and substrate capacitances sit in parallel, so εeff is
    // their εr-weighted average. εr = 1 again gives 1.
    c.erEffThin = (c.planeRatio + p.er * c.substrateRatio) / (c.planeRatio + c.substrateRatio);
    zThin = kEta0 / 2.0 / std::sqrt(c.erEffThin) / (c.planeRatio + c.substrateRatio);
  }
  // The metal's walls and corners as the capacitance they add, fitted to
  // field solutions (rf/thickness_fits.h); Gupta's effective widths, which
  // this replaces, read Z0 6 % low at t = s/5.
  const ModeLine line =
      AddThickness({zThin, c.erEffThin}, CoplanarThickness(grounded), p.w / p.h, p.s / p.h, p.t / p.h, p.er);
  c.z0Thin = zThin;
  c.z0 = line.z;
  c.erEff = line.erEff;
  // Since η0 = 1/(c·ε0), η0/(Z0·√εeff) is the air capacitance in ε0 units. The loaded capacitance
  // is that value times εeff, so the differences below are the capacitance the thickness adds.
  const double ca0 = kEta0 / (zThin * std::sqrt(c.erEffThin));
  const double ca = kEta0 / (line.z * std::sqrt(line.erEff));
  c.addedAir = ca - ca0;
  c.addedLoaded = ca * line.erEff - ca0 * c.erEffThin;
  // q = (εeff − 1)/(εr − 1); a substrate like air has the zero-thickness
  // partial capacitances' q.
  const double thinFilling = grounded ? c.substrateRatio / (c.planeRatio + c.substrateRatio)
                                      : c.substrateRatio / (2.0 * c.planeRatio);
  // The 1.001 threshold keeps the division away from εr − 1 ≈ 0, where q would be noise.
  c.fillingFactor = p.er > 1.001 ? (c.erEff - 1.0) / (p.er - 1.0) : thinFilling;
  c.surface = SurfaceOf(p);
  // A zero thickness would make the conductor loss infinite, so one skin depth stands in for it.
  c.lossThickness = p.t > 0 ? p.t : c.surface.skinDepth;
  return c;
}

std::vector<Parameter> CoplanarModel::Parameters() const {
  std::vector<Parameter> list =
      PlanarParameters(1.0e-3, 0.4e-3, "gap between the strip and each side ground");
  return list;
}

bool CoplanarModel::Compute(const Values& in, Solution* out, Failure* failure) const {
  PlanarInputs p;
  if (!ReadPlanarInputs(in, true, &p, failure)) return false;
  const CoplanarAnalysis c = AnalyseCoplanar(p, grounded_);
  *out = Solution{};
  out->z0 = c.z0;
  out->erEff = c.erEff;
  out->skinDepth = c.surface.skinDepth;
  out->alphaConductor = CoplanarConductorLoss(c.surface.Rs(), c.erEff, c.a, c.b, c.lossThickness);
  out->alphaDielectric = QuasiTemDielectricLoss(p.f, p.er, c.erEff, p.tand, c.fillingFactor);

  // The fit only applies to metal with thickness, so a zero t is never checked against its range.
  if (p.t > 0 && !InsideFit(CoplanarThickness(grounded_), p.w / p.h, p.s / p.h, p.t / p.h, p.er)) {
    Warn(out, "the geometry lies outside the range the thickness correction was fitted over (" +
                  FitRange(CoplanarThickness(grounded_), {"w/h", "s/h", "t/h", "εr"}) + ")");
  }
  if (p.t == 0) {
    Warn(out, "with no metal thickness the conductor loss is taken for a metal one skin depth thick");
  }
  if (p.er > 1.0) {
    // The first surface-wave mode (TE1) of the substrate starts at
    // c0/(4h·√(εr − 1)); the quasi-static model ignores the dispersion
    // that grows towards it.
    const double surfaceWave = kSpeedOfLight / (4.0 * p.h * std::sqrt(p.er - 1.0));
    // Example: h = 0.5 mm and εr = 9.9 give c0/(4·0.5 mm·√8.9) ≈ 50.3 GHz, so the warning starts
    // above about 5 GHz.
    if (p.f > 0.1 * surfaceWave) {
      Warn(out, "above a tenth of the substrate's surface-wave cut-off the quasi-static model "
                "ignores a growing dispersion");
    }
  }
  WarnThinMetal(p, c.surface, out);
  return true;
}

// The inputs are read and analysed again rather than cached. Invalid inputs yield an empty list,
// and the failure is dropped.
std::vector<Explanation> CoplanarModel::Explain(const Values& in, const Solution& s,
                                                const NumberStyle& style) const {
  PlanarInputs p;
  Failure failure;
  if (!ReadPlanarInputs(in, true, &p, &failure)) return {};
  const CoplanarAnalysis c = AnalyseCoplanar(p, grounded_);
  auto n = [&style](double x) { return style.Format(x); };
  const std::string moduli =
      "a = w/2 = " + Mm(c.a, style) + ", b = a + s = " + Mm(c.b, style) +
"; K(k0)/K(k0') = " + n(c.planeRatio) + " with k0 = a/b, " +
      (grounded_ ? "K(k3)/K(k3') = " : "K(k1)/K(k1') = ") + n(c.substrateRatio) +
      (grounded_ ? " with k3 = tanh(πa/2h)/tanh(πb/2h)" : " with k1 = sinh(πa/2h)/sinh(πb/2h)");
  // The sources follow the variant, matching the modulus each branch uses.
  const std::string source = grounded_ ? std::string(kGhioneNaldi1984) + "; " + kThickness
                                       : std::string(kWen) + "; " + kGhioneNaldi1983 + "; " + kThickness;
  const std::string validity =
      "quasi-static, wide side grounds, below a tenth of the substrate's surface-wave cut-off; t = 0 by "
      "conformal mapping; the thickness's fit within 1 % of field solutions over " +
      FitRange(CoplanarThickness(grounded_), {"w/h", "s/h", "t/h", "εr"}) + " (docs/accuracy.md)";
  std::vector<Explanation> list;
  const std::string thick =
      "; the metal's thickness adds ΔCa = " + n(c.addedAir) + "·ε0 in air and " + n(c.addedLoaded) +
      "·ε0 on the substrate: Ca = Ca0 + ΔCa, C = C0 + ΔC";
  // The z0 and er_eff texts mirror the two branches of AnalyseCoplanar. The final values come from
  // s, so they match what Compute returned.
  if (grounded_) {
    list.push_back({"z0",
                    moduli + "; t = 0: Z0 = η0/(2√εeff0)/(K(k0)/K(k0') + K(k3)/K(k3')) = " + n(c.z0Thin) + " Ω" +
                        thick + ", Z0 = η0/√(Ca·C) = " + n(s.z0) + " Ω",
                    source, validity});
    list.push_back({"er_eff",
                    "t = 0: εeff0 = (K0 + εr·K3)/(K0 + K3) with K0 = " + n(c.planeRatio) + ", K3 = " +
                        n(c.substrateRatio) + ": " + n(c.erEffThin) + thick + ", εeff = C/Ca = " + n(s.erEff),
                    source, validity});
  } else {
    list.push_back({"z0", moduli + "; t = 0: Z0 = η0/(4√εeff0)·K(k0')/K(k0) = " + n(c.z0Thin) + " Ω" + thick +
                              ", Z0 = η0/√(Ca·C) = " + n(s.z0) + " Ω",
                    source, validity});
    list.push_back({"er_eff",
                    "t = 0: εeff0 = 1 + (εr − 1)/2·K1/K0 with K0 = " + n(c.planeRatio) + ", K1 = " +
                        n(c.substrateRatio) + ": " + n(c.erEffThin) + thick + ", εeff = C/Ca = " + n(s.erEff),
                    source, validity});
  }
  list.push_back(SkinDepthExplanation(in, s, style));
  list.push_back(
      {"loss_conductor_db_per_m",
       "αc = Rs·Kr·√εeff/(480π·K(k0)·K(k0')·(1 − k0²))·{(π + ln(8πa(1 − k0)/(t(1 + k0))))/a + "
       "(π + ln(8πb(1 − k0)/(t(1 + k0))))/b} with Rs = " +
           n(c.surface.surfaceResistance) + " Ω, Kr = " + n(c.surface.roughnessFactor) + ", t = " +
           Mm(c.lossThickness, style) + ": αc = " + n(s.alphaConductor) + " Np/m = " +
           n(s.alphaConductor * kNeperToDb) + " dB/m",
       "G. H. Owyang and T. T. Wu, IRE Trans. AP-6, 1958, pp. 49–55; G. Ghione, IEEE MTT-41(9), "
       "1993, pp. 1499–1510",
       std::string("metal several skin depths thick and thin beside the gap") +
           (grounded_ ? "; the lower ground's own loss is left out" : "")});
  list.push_back(QuasiTemDielectricLossExplanation(s, style));
  // Runs once every entry is in the list, so it reaches all the formula texts.
  LocaliseFormulas(&list, style);
  return list;
}

// A function-local static built once and returned by reference; the grounded variant below works
// the same way.
const LineModel& CoplanarLine() {
  static const CoplanarModel model(false);
  return model;
}

const LineModel& GroundedCoplanarLine() {
  static const CoplanarModel model(true);
  return model;
}

}  // namespace dresk::rf
