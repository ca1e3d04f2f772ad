// Offset stripline: a strip of width w and thickness t between two ground
// planes b apart, its centre displaced by `offset` from the middle.
#include <algorithm>
#include <cmath>

#include "rf/constants.h"
#include "rf/model_support.h"
#include "rf/models.h"
#include "rf/stripline_formulas.h"
#include "rf/stripline_model.h"

namespace dresk::rf {

namespace {

// The strip's gaps to the grounds: h1 above, h2 below.
struct Gaps {
  double h1, h2;
};
Gaps GapsOf(double b, double t, double offset) { return {(b - t) / 2 - offset, (b - t) / 2 + offset}; }

// Each face of the strip with its ground acts as one half of a centred
// stripline of spacing Bi = 2·hi + t; the halves are in parallel, each
// half of a centred line having twice its impedance:
//   Z0 = 2·Z1·Z2/(Z1 + Z2),  Zi = Z0,stripline(w, 2·hi + t, t).
// Source: the parallel-halves (capacitance-sum) approximation of handbook
// stripline design, the halves computed with Cohn's exact form and
// Wheeler's thickness ratio. Exact for offset = 0 and in the
// parallel-plate limit (w ≫ b); it neglects the coupling of the two
// sides' fringing fields round the strip's edges, and so reads high as the
// strip nears a ground. Measured against the finite-difference solver atlc
// (tests/rf/atlc_crosscheck.py), w/b 0.3 to 1.5: within 1 % for offsets up
// to b/8, 1.5–3.5 % at b/4, 2.5–6.5 % at 0.35·b.
double OffsetStriplineImpedance(double w, double b, double t, double offset, double er) {
  const Gaps g = GapsOf(b, t, offset);
  const double z1 = StriplineImpedance(w, 2 * g.h1 + t, t, er);
  const double z2 = StriplineImpedance(w, 2 * g.h2 + t, t, er);
  return 2 * z1 * z2 / (z1 + z2);
}

class OffsetStripline final : public LineModel {
 public:
  std::string Id() const override { return "offset-stripline"; }
  std::string Name() const override { return "Offset stripline"; }

  std::vector<Parameter> Parameters() const override {
    std::vector<Parameter> p = StriplineDimensions();
    p.push_back({"offset", "Offset from the middle", Unit::Length, Need::Required, 0.1e-3, false,
                 "distance of the strip's centre from the middle between the grounds"});
    AppendCommonParameters(&p, 1e9, Need::Required, 4.3);
    return p;
  }

  bool Compute(const Values& in, Solution* s, Failure* failure) const override {
    if (!CheckStriplineDimensions(in, failure)) return false;
    const double w = in.at("w"), b = in.at("b"), t = in.at("t"), er = in.at("er");
    const double offset = ValueOf(in, "offset");
    if (!std::isfinite(offset)) {
      *failure = {"offset", "the offset offset is missing"};
      return false;
    }
    if (!CheckStripFits(t, b, failure)) return false;
    const Gaps g = GapsOf(b, t, offset);
    if (!(g.h1 > 0 && g.h2 > 0)) {
      *failure = {"offset", "the offset offset puts the strip into a ground plane: its size must be less than (b − t)/2"};
      return false;
    }
    s->z0 = OffsetStriplineImpedance(w, b, t, offset, er);
    FillStriplineMediumAndLoss(
        in, std::min({w, t, g.h1, g.h2}),
        [offset, er](double wi, double bi, double ti) { return OffsetStriplineImpedance(wi, bi, ti, offset, er); },
        s);
    if (w < 0.3 * b) Warn(s, "the strip is narrower than 0.3·b: the parallel-halves approximation is less accurate");
    if (std::fabs(offset) > 0.25 * b) {
      Warn(s, "the offset is more than a quarter of b: the parallel-halves approximation is less accurate");
    }
    if (t > 0.25 * b) Warn(s, "the strip is thicker than a quarter of the ground spacing: beyond Wheeler's range");
    return true;
  }

  std::vector<Explanation> Explain(const Values& in, const Solution& s, const NumberStyle& style) const override {
    const auto fmt = [&style](double x) { return style.Format(x); };
    const double w = in.at("w"), b = in.at("b"), t = in.at("t"), er = in.at("er"), offset = in.at("offset");
    const Gaps g = GapsOf(b, t, offset);
    const double z1 = StriplineImpedance(w, 2 * g.h1 + t, t, er), z2 = StriplineImpedance(w, 2 * g.h2 + t, t, er);
    std::vector<Explanation> e;
    e.push_back({"z0",
                 "Z0 = 2·Z1·Z2/(Z1 + Z2), Zi the centred stripline of spacing 2·hi + t: h1 = " + Mm(g.h1, style) +
                     ", h2 = " + Mm(g.h2, style) + ", Z1 = " + fmt(z1) + " Ω, Z2 = " + fmt(z2) + " Ω: Z0 = " +
                     fmt(s.z0) + " Ω",
                 "parallel-halves approximation of the off-centre strip; each half by Cohn 1954 (exact, t = 0) "
                 "and Wheeler 1978 (thickness)",
                 "exact at zero offset and for w ≫ b; against a field solver (atlc), w/b 0.3 to 1.5: within 1 % "
                 "for offsets up to b/8, 1.5–3.5 % at b/4, up to 6.5 % at 0.35·b (reads high near a ground)"});
    e.push_back({"er_eff", "εeff = εr = " + fmt(er), "a TEM line in one dielectric", "as Z0"});
    e.push_back(SkinDepthExplanation(in, s, style));
    if (std::isfinite(s.alphaConductor)) {
      e.push_back({"loss_conductor_db_per_m",
                   "αc = Rs/(2·η·Z0)·dZ0/dn, the strip's faces and the grounds receding by dn: αc = " +
                       fmt(s.alphaConductor) + " Np/m = " + fmt(kNeperToDb * s.alphaConductor) + " dB/m",
                   "Wheeler's incremental-inductance rule, Proc. IRE 30, 1942, applied to Z0 above",
                   "skin depth small against t and w; as Z0"});
    }
    e.push_back({"loss_dielectric_db_per_m",
                 "αd = π·f·√εr·tan δ/c0 = " + fmt(s.alphaDielectric) + " Np/m = " +
                     fmt(kNeperToDb * s.alphaDielectric) + " dB/m",
                 "Pozar, Microwave Engineering, 4th ed., §2.7 (TEM line in one dielectric)",
                 "exact for a homogeneous low-loss dielectric"});
    return e;
  }
};

}  // namespace

const LineModel& OffsetStriplineLine() {
  static const OffsetStripline model;
  return model;
}

}  // namespace dresk::rf
