// Edge-coupled stripline: two strips of width w and thickness t, a gap s
// apart, centred between two ground planes b apart, in one dielectric.
#include <algorithm>
#include <cmath>

#include "rf/constants.h"
#include "rf/model_support.h"
#include "rf/models.h"
#include "rf/stripline_formulas.h"
#include "rf/thickness_fits.h"

namespace dresk::rf {

namespace {

class CoupledStripline final : public LineModel {
 public:
  std::string Id() const override { return "coupled-stripline"; }
  std::string Name() const override { return "Edge-coupled stripline"; }
  bool Coupled() const override { return true; }

  std::vector<Parameter> Parameters() const override {
    std::vector<Parameter> p = {
        {"w", "Strip width w", Unit::Length, Need::Required, 0.36e-3, true, "width of each strip"},
        {"s", "Gap s", Unit::Length, Need::Required, 0.5e-3, true, "gap between the two strips"},
        {"b", "Ground spacing b", Unit::Length, Need::Required, 1.0e-3, true,
         "distance between the two ground planes"},
        {"t", "Strip thickness t", Unit::Length, Need::Defaulted, 17.5e-6, false,
         "thickness of the strips (default 17.5 µm, ½ oz copper)"},
    };
    AppendCommonParameters(&p, 1e9, Need::Required, 4.3);
    return p;
  }

  bool Compute(const Values& in, Solution* out, Failure* failure) const override {
    if (!CheckPositive(in, "w", "strip width", failure) || !CheckPositive(in, "s", "gap", failure) ||
        !CheckPositive(in, "b", "ground spacing", failure) || !CheckNonNegative(in, "t", "strip thickness", failure) ||
        !CheckCommonInputs(in, failure)) {
      return false;
    }
    const double w = in.at("w"), s = in.at("s"), b = in.at("b"), t = in.at("t"), er = in.at("er"), f = in.at("f");
    if (!(t < b)) {
      *failure = {"t", "the strip thickness t must be smaller than the ground spacing b"};
      return false;
    }
    const ConductorSurface surface = SurfaceAt(in);
    const ModeImpedances z = CoupledStriplineImpedances(w, s, b, t, er);
    out->zEven = z.even;
    out->zOdd = z.odd;
    out->erEff = out->erEffEven = out->erEffOdd = er;
    out->skinDepth = surface.skinDepth;
    out->alphaDielectric = HomogeneousDielectricLoss(f, er, in.at("tand"));
    if (t > 0) {
      // The odd (differential) mode's loss: strips shrink, the gap widens,
      // the grounds move out.
      const double h = RecessionStep(std::min({w, s, t, b - t}));
      const double dz = (CoupledStriplineImpedances(w - 2 * h, s + 2 * h, b + 2 * h, t - 2 * h, er).odd -
                         CoupledStriplineImpedances(w + 2 * h, s - 2 * h, b - 2 * h, t + 2 * h, er).odd) /
                        (2 * h);
      out->alphaConductor = IncrementalInductanceLoss(surface.Rs(), er, z.odd, dz);
      const bool inside = InsideFit(CoupledStriplineThickness(true), w / b, s / b, t / b, er) &&
                          InsideFit(CoupledStriplineThickness(false), w / b, s / b, t / b, er);
      if (!inside) {
        Warn(out, "the geometry lies outside the range the thickness correction was fitted over (" +
                      FitRange(CoupledStriplineThickness(false), {"w/b", "s/b", "t/b"}) + ")");
      }
    } else {
      out->alphaConductor = kNoValue;
      Warn(out, "strips of zero thickness have no finite conductor loss: give their thickness t");
    }
    if (!(z.odd > 0 && z.even > 0)) {
      *failure = {"t", "the strips are too thick for their gap: the thickness correction gives no impedance"};
      return false;
    }
    return true;
  }

  std::vector<Explanation> Explain(const Values& in, const Solution& out, const NumberStyle& style) const override {
    const auto fmt = [&style](double x) { return style.Format(x); };
    const double w = in.at("w"), s = in.at("s"), b = in.at("b"), t = in.at("t"), er = in.at("er");
    const ModeImpedances thin = CohnCoupledImpedances(w, s, b, er);
    const double a = std::tanh(kPi * w / (2 * b)), c = std::tanh(kPi * (w + s) / (2 * b));
    const std::string source =
        "Cohn, \"Shielded coupled-strip transmission line\", IRE Trans. MTT-3, 1955 (exact for t = 0); the "
        "thickness as the capacitance it adds, fitted to this program's field solutions (tools/thickness/fit.py)";
    const std::string validity =
        "exact for t = 0; with the thickness within 1 % of field solutions over " +
        FitRange(CoupledStriplineThickness(false), {"w/b", "s/b", "t/b"}) + " (docs/accuracy.md)";
    const std::string thick = t > 0 ? "; thickness " + Mm(t, style) + " (its fitted capacitance added): " : ": ";
    std::vector<Explanation> e;
    e.push_back({"z_even",
                 "Z0e(t = 0) = η0/(4·√εr)·K(ke')/K(ke), ke = tanh(π·w/2b)·tanh(π·(w + s)/2b) = " + fmt(a * c) + ": " +
                     fmt(thin.even) + " Ω" + thick + "Z0e = " + fmt(out.zEven) + " Ω",
                 source, validity});
    e.push_back({"z_odd",
                 "Z0o(t = 0) = η0/(4·√εr)·K(ko')/K(ko), ko = tanh(π·w/2b)·coth(π·(w + s)/2b) = " + fmt(a / c) +
                     ": " + fmt(thin.odd) + " Ω" + thick + "Z0o = " + fmt(out.zOdd) + " Ω",
                 source, validity});
    for (const char* key : {"er_eff", "er_eff_even", "er_eff_odd"}) {
      e.push_back({key, "εeff = εr = " + fmt(er) + " for both modes", "a TEM line in one dielectric",
                   "exact: both modes travel at the same speed"});
    }
    e.push_back(SkinDepthExplanation(in, out, style));
    if (std::isfinite(out.alphaConductor)) {
      e.push_back({"loss_conductor_db_per_m",
                   "odd (differential) mode: αc = Rs/(2·η·Z0o)·dZ0o/dn, strips shrinking, gap and grounds "
                   "receding by dn: αc = " +
                       fmt(out.alphaConductor) + " Np/m = " + fmt(kNeperToDb * out.alphaConductor) + " dB/m",
                   "Wheeler's incremental-inductance rule, Proc. IRE 30, 1942, applied to Z0o above",
                   "skin depth small against t, w and s; as Z0o"});
    }
    e.push_back({"loss_dielectric_db_per_m",
                 "αd = π·f·√εr·tan δ/c0 = " + fmt(out.alphaDielectric) + " Np/m = " +
                     fmt(kNeperToDb * out.alphaDielectric) + " dB/m (both modes)",
                 "Pozar, Microwave Engineering, 4th ed., §2.7 (TEM line in one dielectric)",
                 "exact for a homogeneous low-loss dielectric"});
    return e;
  }
};

}  // namespace

const LineModel& CoupledStriplineLine() {
  static const CoupledStripline model;
  return model;
}

}  // namespace dresk::rf
