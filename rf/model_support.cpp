#include "rf/model_support.h"

#include <cmath>

#include "rf/constants.h"
#include "rf/skin_effect.h"

namespace dresk::rf {

void AppendCommonParameters(std::vector<Parameter>* p, double defaultFrequencyHz, Need permittivityNeed,
                            double defaultPermittivity) {
  p->push_back({"f", "Frequency", Unit::Frequency, Need::Required, defaultFrequencyHz, false,
                "frequency of operation"});
  p->push_back({"er", "Relative permittivity εr", Unit::Ratio, permittivityNeed, defaultPermittivity, false,
                "relative permittivity of the dielectric"});
  p->push_back({"tand", "Loss tangent tan δ", Unit::Ratio, Need::Defaulted, 0.0, false,
                "loss tangent of the dielectric (0: lossless)"});
  p->push_back({"sigma", "Conductivity σ", Unit::Conductivity, Need::Defaulted, kCopperConductivity, false,
                "conductivity of the conductors (copper 5.8e7 S/m)"});
  p->push_back({"rough", "Surface roughness (rms)", Unit::Length, Need::Defaulted, 0.0, false,
                "rms roughness of the conductor surfaces (0: smooth)"});
  p->push_back({"length", "Line length", Unit::Length, Need::Optional, 1.0, false,
                "physical length: loss and electrical length of this much line"});
  p->push_back({"angle", "Electrical length", Unit::Degree, Need::Optional, 90.0, false,
                "electrical length in degrees: the physical length that has it"});
}

double ValueOf(const Values& in, std::string_view key) {
  auto it = in.find(key);
  return it == in.end() ? kNoValue : it->second;
}

namespace {

// The messages are built only when an input fails.
void Refuse(Failure* failure, const char* key, const char* name, const char* what) {
  *failure = {key, std::string("the ") + name + " " + key + " " + what};
}

}  // namespace

bool CheckPositive(const Values& in, const char* key, const char* name, Failure* failure, double* value) {
  const double v = ValueOf(in, key);
  if (value != nullptr) *value = v;
  if (std::isnan(v)) {
    Refuse(failure, key, name, "is missing");
    return false;
  }
  if (!(v > 0) || !std::isfinite(v)) {
    Refuse(failure, key, name, "must be greater than zero");
    return false;
  }
  return true;
}

bool CheckNonNegative(const Values& in, const char* key, const char* name, Failure* failure, double* value) {
  const double v = ValueOf(in, key);
  if (value != nullptr) *value = v;
  if (std::isnan(v)) {
    Refuse(failure, key, name, "is missing");
    return false;
  }
  if (!(v >= 0) || !std::isfinite(v)) {
    Refuse(failure, key, name, "must not be negative");
    return false;
  }
  return true;
}

bool CheckCommonInputs(const Values& in, Failure* failure, CommonValues* values) {
  CommonValues v;
  if (!CheckPositive(in, "f", "frequency", failure, &v.f)) return false;
  v.er = ValueOf(in, "er");
  if (!(v.er >= 1.0) || !std::isfinite(v.er)) {
    *failure = {"er", "the relative permittivity er must be at least 1"};
    return false;
  }
  if (!CheckNonNegative(in, "tand", "loss tangent", failure, &v.tand)) return false;
  if (!CheckPositive(in, "sigma", "conductivity", failure, &v.sigma)) return false;
  if (!CheckNonNegative(in, "rough", "surface roughness", failure, &v.rough)) return false;
  if (values != nullptr) *values = v;
  if (in.count("length") && !CheckNonNegative(in, "length", "line length", failure)) return false;
  const auto angle = in.find("angle");
  if (angle != in.end() && !std::isfinite(angle->second)) {
    *failure = {"angle", "the electrical length angle must be a finite number"};
    return false;
  }
  return true;
}

ConductorSurface SurfaceAt(const Values& in) {
  const double f = ValueOf(in, "f");
  const double sigma = ValueOf(in, "sigma");
  ConductorSurface c;
  c.skinDepth = SkinDepth(f, sigma);
  c.surfaceResistance = SurfaceResistance(f, sigma);
  const double rough = ValueOf(in, "rough");
  c.roughnessFactor = std::isnan(rough) ? 1.0 : RoughnessFactor(rough, c.skinDepth);
  return c;
}

double HomogeneousDielectricLoss(double frequencyHz, double permittivity, double lossTangent) {
  return kPi * frequencyHz * std::sqrt(permittivity) * lossTangent / kSpeedOfLight;
}

void Warn(Solution* s, std::string warning) {
  s->valid = false;
  s->warnings.push_back(std::move(warning));
}

std::string Mm(double metres, const NumberStyle& style) { return style.Format(metres * 1e3) + " mm"; }

Explanation SkinDepthExplanation(const Values& in, const Solution& s, const NumberStyle& style) {
  Explanation e;
  e.key = "skin_depth_m";
  e.formula = "δ = 1/√(π·f·μ0·σ) = 1/√(π·" + style.Format(ValueOf(in, "f")) + " Hz·4π·10^−7 H/m·" +
              style.Format(ValueOf(in, "sigma")) + " S/m) = " + style.Format(s.skinDepth * 1e6) + " µm";
  e.source = "Pozar, Microwave Engineering, 4th ed., §1.7";
  e.validity = "a good conductor (σ ≫ ω·ε) several skin depths thick, non-magnetic (μr = 1)";
  return e;
}

double IncrementalInductanceLoss(double rs, double er, double z0, double dz0dn) {
  return rs * std::sqrt(er) / (2.0 * kEta0 * z0) * dz0dn;
}

}  // namespace dresk::rf
