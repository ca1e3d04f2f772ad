// Stripline: a strip of width w and thickness t centred between two ground
// planes b apart, in one dielectric.
#include <algorithm>
#include <cmath>

#include "rf/constants.h"
#include "rf/model_support.h"
#include "rf/models.h"
#include "rf/stripline_formulas.h"
#include "rf/stripline_model.h"

namespace dresk::rf {

namespace {

class Stripline final : public LineModel {
 public:
  std::string Id() const override { return "stripline"; }
  std::string Name() const override { return "Stripline"; }

  std::vector<Parameter> Parameters() const override {
    std::vector<Parameter> p = StriplineDimensions();
    AppendCommonParameters(&p, 1e9, Need::Required, 4.3);
    return p;
  }

  bool Compute(const Values& in, Solution* s, Failure* failure) const override {
    if (!CheckStriplineDimensions(in, failure)) return false;
    const double w = in.at("w"), b = in.at("b"), t = in.at("t"), er = in.at("er");
    if (!CheckStripFits(t, b, failure)) return false;
    s->z0 = StriplineImpedance(w, b, t, er);
    FillStriplineMediumAndLoss(
        in, std::min({w, t, b - t}),
        [er](double wi, double bi, double ti) { return StriplineImpedance(wi, bi, ti, er); }, s);
    if (t > 0.25 * b) Warn(s, "the strip is thicker than a quarter of the ground spacing: beyond Wheeler's range");
    if (t > 0 && t < 2 * s->skinDepth) {
      Warn(s, "the strip is thinner than two skin depths: the conductor loss is too low");
    }
    return true;
  }

  std::vector<Explanation> Explain(const Values& in, const Solution& s, const NumberStyle& style) const override {
    const auto fmt = [&style](double x) { return style.Format(x); };
    const double w = in.at("w"), b = in.at("b"), t = in.at("t"), er = in.at("er");
    const double x = kPi * w / (2 * b);
    const double thin = CohnStriplineImpedance(w, b, er);
    std::vector<Explanation> e;
    e.push_back({"z0",
                 "Z0(t = 0) = η0/(4·√εr)·K(k)/K(k'), k = sech(π·w/2b) = " + fmt(1 / std::cosh(x)) +
                     ", k' = tanh(π·w/2b) = " + fmt(std::tanh(x)) + ": " + fmt(thin) + " Ω; thickness " +
                     Mm(t, style) + ": × Z0,W(t)/Z0,W(0) = " + fmt(s.z0 / thin) + ": Z0 = " + fmt(s.z0) + " Ω",
                 "Cohn, IRE Trans. MTT-2, 1954 (exact for t = 0); thickness after Wheeler, IEEE Trans. MTT-26(11), "
                 "1978",
                 "exact for t = 0; Wheeler claims 0.5 % for w/(b − t) < 10, here t/b up to 0.25; ground planes "
                 "wide against b"});
    e.push_back({"er_eff", "εeff = εr = " + fmt(er), "a TEM line in one dielectric", "as Z0"});
    e.push_back(SkinDepthExplanation(in, s, style));
    if (std::isfinite(s.alphaConductor)) {
      e.push_back({"loss_conductor_db_per_m",
                   "αc = Rs/(2·η·Z0)·dZ0/dn, the strip's faces and the grounds receding by dn; Rs = " +
                       fmt(SurfaceAt(in).Rs()) + " Ω: αc = " + fmt(s.alphaConductor) + " Np/m = " +
                       fmt(kNeperToDb * s.alphaConductor) + " dB/m",
                   "Wheeler's incremental-inductance rule, Proc. IRE 30, 1942, applied to Z0 above",
                   "skin depth small against t and w; smooth strip unless a roughness is given"});
    }
    e.push_back({"loss_dielectric_db_per_m",
                 "αd = π·f·√εr·tan δ/c0 = " + fmt(s.alphaDielectric) + " Np/m = " +
                     fmt(kNeperToDb * s.alphaDielectric) + " dB/m",
                 "Pozar, Microwave Engineering, 4th ed., §2.7 and §3.7 (TEM line in one dielectric)",
                 "exact for a homogeneous low-loss dielectric"});
    return e;
  }
};

}  // namespace

const LineModel& StriplineLine() {
  static const Stripline model;
  return model;
}

}  // namespace dresk::rf
