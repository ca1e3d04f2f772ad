// Two-wire line (open-wire line, twin lead, ladder line): two parallel
// round wires of diameter d, centres s apart, in one dielectric.
#include <cmath>

#include "rf/constants.h"
#include "rf/model_support.h"
#include "rf/models.h"

namespace dresk::rf {

namespace {

// Z0 = η0/(π·√εr)·arcosh(s/d).
// Source: the exact TEM solution (image line charges); Pozar, Microwave
// Engineering, 4th ed., Table 2.1 (two-wire line: L and C). Exact for
// round, parallel wires in one homogeneous dielectric, s ≪ λ.
double TwinImpedance(double d, double s, double er) {
  return kEta0 / (kPi * std::sqrt(er)) * std::acosh(s / d);
}

// R = 2·Rs/(π·d) · (s/d)/√((s/d)² − 1) (Ω/m, both wires); αc = R/(2·Z0).
// The factor (s/d)/√((s/d)² − 1) is the proximity effect: the current
// crowds to the facing sides of the wires. Source: S. Ramo, J. R.
// Whinnery, T. Van Duzer, Fields and Waves in Communication Electronics,
// 3rd ed., 1994, table of common transmission lines (parallel wires):
// the surface-current integral of the exact field. Pozar's Table 2.1
// gives R without the factor.
// Exact in the skin-effect limit (δ ≪ d); 15 % above the isolated-wire
// value at s/d = 2, 0.5 % at s/d = 10.
double TwinResistance(double d, double s, double rs) {
  const double ratio = s / d;
  return 2.0 * rs / (kPi * d) * ratio / std::sqrt(ratio * ratio - 1.0);
}

class Twin final : public LineModel {
 public:
  std::string Id() const override { return "twin"; }
  std::string Name() const override { return "Two-wire"; }

  std::vector<Parameter> Parameters() const override {
    std::vector<Parameter> p = {
        {"diameter", "Wire diameter d", Unit::Length, Need::Required, 1.6e-3, true, "diameter of each wire"},
        {"spacing", "Wire spacing s", Unit::Length, Need::Required, 25e-3, true,
         "distance between the wires' centres"},
    };
    AppendCommonParameters(&p, 14e6, Need::Defaulted, 1.0);
    return p;
  }

  bool Compute(const Values& in, Solution* s, Failure* failure) const override {
    if (!CheckPositive(in, "diameter", "wire diameter", failure) ||
        !CheckPositive(in, "spacing", "wire spacing", failure) || !CheckCommonInputs(in, failure)) {
      return false;
    }
    const double d = in.at("diameter"), spacing = in.at("spacing");
    if (!(spacing > d)) {
      *failure = {"spacing", "the wire spacing spacing (centre to centre) must be greater than the wire diameter"};
      return false;
    }
    const double er = in.at("er"), f = in.at("f");
    const ConductorSurface surface = SurfaceAt(in);
    s->z0 = TwinImpedance(d, spacing, er);
    s->erEff = er;
    s->skinDepth = surface.skinDepth;
    s->alphaConductor = TwinResistance(d, spacing, surface.Rs()) / (2.0 * s->z0);
    s->alphaDielectric = HomogeneousDielectricLoss(f, er, in.at("tand"));
    const double wavelength = kSpeedOfLight / (f * std::sqrt(er));
    if (spacing > wavelength / 20.0) {
      Warn(s, "the spacing is not small against the wavelength: the line radiates and the loss is higher");
    }
    if (d / 2.0 < 3.0 * surface.skinDepth) {
      Warn(s, "the skin depth is not small against the wire radius: the conductor loss is too low");
    }
    return true;
  }

  std::vector<Explanation> Explain(const Values& in, const Solution& s, const NumberStyle& style) const override {
    const auto fmt = [&style](double x) { return style.Format(x); };
    const double d = in.at("diameter"), spacing = in.at("spacing"), er = in.at("er");
    const double ratio = spacing / d;
    const ConductorSurface surface = SurfaceAt(in);
    std::vector<Explanation> e;
    e.push_back({"z0",
                 "Z0 = η0/(π·√εr)·arcosh(s/d) = 376.73 Ω/(π·√" + fmt(er) + ")·arcosh(" + Mm(spacing, style) + "/" +
                     Mm(d, style) + ") = " + fmt(s.z0) + " Ω",
                 "exact TEM solution; Pozar, Microwave Engineering, 4th ed., Table 2.1",
                 "exact for round parallel wires in one dielectric, spacing ≪ wavelength; twin lead with a partial "
                 "web: give its effective εr"});
    e.push_back({"er_eff", "εeff = εr = " + fmt(er), "a TEM line in one dielectric", "as Z0"});
    e.push_back(SkinDepthExplanation(in, s, style));
    e.push_back({"loss_conductor_db_per_m",
                 "αc = R/(2·Z0), R = 2·Rs/(π·d)·(s/d)/√((s/d)² − 1) = 2·" + fmt(surface.Rs()) + " Ω/(π·" +
                     Mm(d, style) + ")·" + fmt(ratio / std::sqrt(ratio * ratio - 1)) + ": αc = " +
                     fmt(s.alphaConductor) + " Np/m = " + fmt(kNeperToDb * s.alphaConductor) + " dB/m",
                 "Ramo, Whinnery, Van Duzer, Fields and Waves in Communication Electronics, 3rd ed., table of "
                 "common lines (parallel wires, proximity effect included); α = R/2Z0 from Pozar §2.7",
                 "skin depth ≪ wire radius; solid smooth wires (stranded and copper-clad steel wire lose more)"});
    e.push_back({"loss_dielectric_db_per_m",
                 "αd = π·f·√εr·tan δ/c0 = " + fmt(s.alphaDielectric) + " Np/m = " +
                     fmt(kNeperToDb * s.alphaDielectric) + " dB/m",
                 "Pozar, 4th ed., Table 2.1 (G) and §2.7",
                 "low loss, the whole field in the dielectric (twin lead: the web holds only part of it)"});
    return e;
  }
};

}  // namespace

const LineModel& TwinLine() {
  static const Twin model;
  return model;
}

}  // namespace dresk::rf
