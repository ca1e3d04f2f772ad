// Twisted pair: two insulated round wires twisted together, touching, in
// air. The centre spacing is the insulation's outer diameter.
#include <cmath>

#include "rf/constants.h"
#include "rf/model_support.h"
#include "rf/models.h"

namespace dresk::rf {

namespace {

// The twist angle θ (degrees) of wires D apart centre to centre with T
// twists per metre: θ = atan(T·π·D), the pitch angle of the wires' helix
// against the pair's axis.
double TwistAngleDegrees(double twistsPerMetre, double D) {
  return std::atan(twistsPerMetre * kPi * D) * 180.0 / kPi;
}

// εeff = 1 + q·(εr − 1), q = 0.25 + 0.0004·θ², θ in DEGREES (in radians
// the θ² term would be a thousandth: it is what the fit is about);
// Z0 = η0/(π·√εeff)·arcosh(D/d).
// Source: P. Lefferson, "Twisted magnet wire transmission line", IEEE
// Trans. Parts, Hybrids, and Packaging PHP-7(4), Dec. 1971, pp. 148–154
// (with its errata); also B. C. Wadell, Transmission Line Design Handbook,
// Artech House, 1991, pp. 68–69. An empirical fit to measured pairs of
// enamelled wire; the author found it good for lines of VSWR ≤ 1.1 (about
// ±10 % in Z0) for twist angles of 20° to 45°. Air around the pair.
double FillingFactor(double thetaDegrees) { return 0.25 + 0.0004 * thetaDegrees * thetaDegrees; }

class TwistedPair final : public LineModel {
 public:
  std::string Id() const override { return "twisted-pair"; }
  std::string Name() const override { return "Twisted pair"; }

  std::vector<Parameter> Parameters() const override {
    std::vector<Parameter> p = {
        {"diameter", "Wire diameter d", Unit::Length, Need::Required, 0.5e-3, true,
         "diameter of each wire's conductor"},
        {"insulation", "Insulated wire diameter D", Unit::Length, Need::Required, 1.0e-3, true,
         "outer diameter of one insulated wire (the centre spacing)"},
        {"twists", "Twists per metre", Unit::PerMetre, Need::Required, 150.0, false,
         "full twists per metre of pair"},
    };
    AppendCommonParameters(&p, 100e6, Need::Required, 3.0);
    return p;
  }

  bool Compute(const Values& in, Solution* s, Failure* failure) const override {
    if (!CheckPositive(in, "diameter", "wire diameter", failure) ||
        !CheckPositive(in, "insulation", "insulated wire diameter", failure) ||
        !CheckNonNegative(in, "twists", "number of twists", failure) || !CheckCommonInputs(in, failure)) {
      return false;
    }
    const double d = in.at("diameter"), D = in.at("insulation"), er = in.at("er"), f = in.at("f");
    if (!(D > d)) {
      *failure = {"insulation", "the insulated wire diameter insulation must be greater than the wire diameter"};
      return false;
    }
    const double theta = TwistAngleDegrees(in.at("twists"), D);
    const double q = FillingFactor(theta);
    const ConductorSurface surface = SurfaceAt(in);
    s->erEff = 1.0 + q * (er - 1.0);
    s->z0 = kEta0 / (kPi * std::sqrt(s->erEff)) * std::acosh(D / d);
    s->skinDepth = surface.skinDepth;
    // The two-wire resistance with its proximity factor (see twin.cpp);
    // each wire runs 1/cos θ metres per metre of pair.
    const double ratio = D / d;
    const double r = 2.0 * surface.Rs() / (kPi * d) * ratio / std::sqrt(ratio * ratio - 1.0);
    s->alphaConductor = r / (std::cos(theta * kPi / 180.0) * 2.0 * s->z0);
    // A part q of the field runs in the insulation: αd = k0·q·εr·tan δ/(2·√εeff).
    s->alphaDielectric = kPi * f / kSpeedOfLight * q * er * in.at("tand") / std::sqrt(s->erEff);
    if (theta < 20.0 || theta > 45.0) {
      Warn(s, "the twist angle is outside 20° to 45°, the range of Lefferson's fit");
    }
    if (q > 1.0) Warn(s, "the filling factor exceeds 1: the twist is too tight for Lefferson's fit");
    return true;
  }

  std::vector<Explanation> Explain(const Values& in, const Solution& s, const NumberStyle& style) const override {
    const auto fmt = [&style](double x) { return style.Format(x); };
    const double d = in.at("diameter"), D = in.at("insulation"), er = in.at("er");
    const double theta = TwistAngleDegrees(in.at("twists"), D);
    const double q = FillingFactor(theta);
    const std::string source =
        "Lefferson, \"Twisted magnet wire transmission line\", IEEE Trans. PHP-7(4), 1971, pp. 148–154; Wadell, "
        "Transmission Line Design Handbook, 1991, pp. 68–69";
    const std::string validity = "empirical; about ±10 % (VSWR ≤ 1.1) for twist angles 20° to 45°; air around";
    std::vector<Explanation> e;
    e.push_back({"er_eff",
                 "θ = atan(T·π·D) = " + fmt(theta) + "°, q = 0.25 + 0.0004·θ² = " + fmt(q) +
                     ", εeff = 1 + q·(εr − 1) = 1 + " + fmt(q) + "·(" + fmt(er) + " − 1) = " + fmt(s.erEff),
                 source, validity});
    e.push_back({"z0",
                 "Z0 = η0/(π·√εeff)·arcosh(D/d) = 376.73 Ω/(π·√" + fmt(s.erEff) + ")·arcosh(" + Mm(D, style) + "/" +
                     Mm(d, style) + ") = " + fmt(s.z0) + " Ω",
                 source, validity});
    e.push_back(SkinDepthExplanation(in, s, style));
    e.push_back({"loss_conductor_db_per_m",
                 "αc = R/(2·Z0·cos θ), R = 2·Rs/(π·d)·(D/d)/√((D/d)² − 1): αc = " + fmt(s.alphaConductor) +
                     " Np/m = " + fmt(kNeperToDb * s.alphaConductor) + " dB/m",
                 "two-wire resistance with the proximity effect (Ramo, Whinnery, Van Duzer, table of common "
                 "lines); the wires are 1/cos θ longer than the pair",
                 "skin depth ≪ wire radius; the twist's own effect on the current is neglected"});
    e.push_back({"loss_dielectric_db_per_m",
                 "αd = π·f/c0·q·εr·tan δ/√εeff = " + fmt(s.alphaDielectric) + " Np/m = " +
                     fmt(kNeperToDb * s.alphaDielectric) + " dB/m",
                 "filling-factor form of a partly filled line (as Pozar's microstrip αd, §3.8) with Lefferson's q",
                 "low loss; as εeff"});
    return e;
  }
};

}  // namespace

const LineModel& TwistedPairLine() {
  static const TwistedPair model;
  return model;
}

}  // namespace dresk::rf
