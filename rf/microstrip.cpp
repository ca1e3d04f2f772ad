#include "rf/microstrip.h"

#include <cmath>

#include "rf/constants.h"
#include "rf/models.h"

namespace dresk::rf {

namespace {

constexpr const char* kHammerstadJensen =
    "E. O. Hammerstad and Ø. Jensen, \"Accurate models for microstrip computer-aided design\", "
    "IEEE MTT-S Digest 1980, pp. 407–409";

// The ranges the authors state for their fits.
void CheckRanges(const PlanarInputs& p, const MicrostripAnalysis& a, Solution* out) {
  if (a.u < 0.01 || a.u > 100) {
    Warn(out, "w/h lies outside 0.01 to 100, the range of the static model");
  }
  if (p.er > 128) Warn(out, "εr is above 128, the range of the static model");
  if (a.tn > 0.2) {
    Warn(out, "the metal is thicker than h/5: the thickness correction is a first-order one");
  }
  {
    if (a.u < 0.1) Warn(out, "w/h is below 0.1, the range of the dispersion model");
    if (p.er > 20) Warn(out, "εr is above 20, the range of the dispersion of εeff");
    else if (p.er > 18) Warn(out, "εr is above 18, the range of the dispersion of Z0");
    if (a.u > 10 && a.u <= 100) Warn(out, "w/h is above 10, the range of the dispersion of Z0");
    if (p.h * p.f / kSpeedOfLight > 0.13) {
      Warn(out, "h/λ0 is above 0.13, the range of the dispersion model");
    }
    if (!a.z.ok) Warn(out, "the dispersion of Z0 is not defined this close to εr = 1; Z0 is the static one");
  }
}

}  // namespace

double MicrostripConductorLoss(double rs, double z0, double w, double airZ0, double* currentFactor) {
  const double ki = std::exp(-1.2 * std::pow(airZ0 / kEta0, 0.7));
  if (currentFactor) *currentFactor = ki;
  return rs / (z0 * w) * ki;
}

MicrostripAnalysis AnalyseMicrostrip(const PlanarInputs& p) {
  MicrostripAnalysis a;
  a.u = p.w / p.h;
  a.tn = p.t / p.h;
  a.fn = microstrip::NormalisedFrequency(p.f, p.h);
  a.line = microstrip::Static(a.u, a.tn, p.er);
  a.erEff = microstrip::DispersiveErEff(a.u, p.er, a.line.erEff, a.fn);
  a.z = microstrip::DispersiveZ0(a.u, p.er, a.line.erEff, a.erEff, a.line.z0, a.fn);
  a.surface = SurfaceOf(p);
  return a;
}

std::vector<Parameter> MicrostripModel::Parameters() const {
  return PlanarParameters(3.0e-3, 0, "");
}

bool MicrostripModel::Compute(const Values& in, Solution* out, Failure* failure) const {
  PlanarInputs p;
  if (!ReadPlanarInputs(in, false, &p, failure)) return false;
  const MicrostripAnalysis a = AnalyseMicrostrip(p);
  *out = Solution{};
  out->z0 = a.z.z0;
  out->erEff = a.erEff;
  out->skinDepth = a.surface.skinDepth;
  out->alphaConductor =
      MicrostripConductorLoss(a.surface.Rs(), a.z.z0, p.w, a.line.airZ0, nullptr);
  // On an air-like substrate the filling factor is the static model's
  // limit for εr → 1.
  const double qAir = (microstrip::EffectivePermittivity(a.u, 1.001) - 1.0) / 0.001;
  out->alphaDielectric = QuasiTemDielectricLoss(p.f, p.er, a.erEff, p.tand, qAir);
  CheckRanges(p, a, out);
  WarnThinMetal(p, a.surface, out);
  return true;
}

std::vector<Explanation> MicrostripModel::Explain(const Values& in, const Solution& s,
                                                  const NumberStyle& style) const {
  PlanarInputs p;
  Failure failure;
  if (!ReadPlanarInputs(in, false, &p, &failure)) return {};
  const MicrostripAnalysis a = AnalyseMicrostrip(p);
  auto n = [&style](double x) { return style.Format(x); };
  std::vector<Explanation> list;

  const std::string statics =
      "u = w/h = " + n(a.u) + ", t/h = " + n(a.tn) + ", widened by the thickness to u1 = " +
      n(a.line.widthAir) + " (air) and ur = " + n(a.line.widthDiel) +
      "; Z01(u1) = η0/(2π)·ln(f(u)/u + √(1 + 4/u²)) = " + n(a.line.airZ0) + " Ω; ";
  const std::string staticSource = std::string(kHammerstadJensen) + ", eqs. (1)–(9)";
  const std::string staticValidity =
      "0.01 ≤ w/h ≤ 100, εr ≤ 128: Z01 within 0.03 %, εeff within 0.2 % (zero thickness); "
      "thickness correction for t well below h";
  list.push_back(
      {"z0",
       statics + "Z0(0) = Z01(ur)/√εeff(ur) = " + n(a.line.z0) + " Ω; Z0(f) = Z0(0)·(R13/R14)^R17 with f·h = " +
           n(a.fn) + " GHz·mm, R17 = " + n(a.z.exponent) + ": Z0 = " + n(s.z0) + " Ω",
       staticSource +
           "; R. H. Jansen and M. Kirschning, AEÜ 37(3/4), 1983, pp. 108–112, the R1–R17 equations",
       staticValidity +
           "; dispersion of Z0 for 0.1 ≤ w/h ≤ 10, εr ≤ 18, h/λ0 ≤ 0.13, within about 1 % of the "
           "authors' spectral-domain results"});
  list.push_back(
      {"er_eff",
       "εeff(0) = εeff(ur)·(Z01(u1)/Z01(ur))² = " + n(a.line.erEff) +
           " with εeff(u) = (εr + 1)/2 + (εr − 1)/2·(1 + 10/u)^(−a(u)·b(εr)); εeff(f) = εr − (εr − "
           "εeff(0))/(1 + P), P = P1·P2·((0.1844 + P3·P4)·f·h)^1.5763 = " +
           n(microstrip::DispersionP(a.u, p.er, a.fn)) + ": εeff = " + n(s.erEff),
       staticSource +
           "; M. Kirschning and R. H. Jansen, Electron. Lett. 18(6), 1982, pp. 272–273, the P1–P4 "
           "equations",
       staticValidity + "; dispersion within 0.6 % for 0.1 ≤ w/h ≤ 100, εr ≤ 20, h/λ0 ≤ 0.13"});
  list.push_back(SkinDepthExplanation(in, s, style));
  double ki = 1;
  MicrostripConductorLoss(a.surface.Rs(), a.z.z0, p.w, a.line.airZ0, &ki);
  list.push_back(
      {"loss_conductor_db_per_m",
       "αc = Rs·Kr/(Z0·w)·Ki with Rs = √(π·f·μ0/σ) = " + n(a.surface.surfaceResistance) +
           " Ω, Kr = 1 + (2/π)·atan(1.4·(Δ/δ)²) = " + n(a.surface.roughnessFactor) +
           ", Ki = exp(−1.2·(Z01/η0)^0.7) = " + n(ki) + ": αc = " + n(s.alphaConductor) + " Np/m = " +
           n(s.alphaConductor * kNeperToDb) + " dB/m",
       std::string(kHammerstadJensen) +
           ", the conductor loss with the current-distribution factor Ki and the roughness factor Kr",
       "metal several skin depths thick; within about 10 % of Pucel's loss for 0.3 ≤ w/h ≤ 3; the "
       "roughness factor saturates at 2 and underestimates very rough foils"});
  list.push_back(QuasiTemDielectricLossExplanation(s, style));
  LocaliseFormulas(&list, style);
  return list;
}

const LineModel& MicrostripLine() {
  static const MicrostripModel model;
  return model;
}

}  // namespace dresk::rf
