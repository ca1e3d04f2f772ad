#include "rf/planar_inputs.h"

#include <cmath>

#include "rf/constants.h"
#include "rf/skin_effect.h"

namespace dresk::rf {

std::vector<Parameter> PlanarParameters(double defaultW, double defaultS, const std::string& gapHelp) {
  std::vector<Parameter> list;
  list.push_back({"w", "Strip width", Unit::Length, Need::Required, defaultW, true, "width of the strip"});
  if (!gapHelp.empty()) list.push_back({"s", "Gap", Unit::Length, Need::Required, defaultS, true, gapHelp});
  list.push_back({"h", "Substrate height", Unit::Length, Need::Required, 1.6e-3, true,
                  "thickness of the substrate under the strip"});
  list.push_back({"t", "Metal thickness", Unit::Length, Need::Defaulted, 35e-6, false,
                  "thickness of the strip's metal (35 µm: 1 oz copper; 0: infinitely thin)"});
  AppendCommonParameters(&list, 1e9, Need::Required, 4.4);
  return list;
}

bool ReadPlanarInputs(const Values& in, bool withGap, PlanarInputs* p, Failure* failure) {
  PlanarInputs read;
  if (!CheckPositive(in, "w", "strip width", failure, &read.w)) return false;
  if (withGap && !CheckPositive(in, "s", "gap", failure, &read.s)) return false;
  if (!CheckPositive(in, "h", "substrate height", failure, &read.h)) return false;
  if (!CheckNonNegative(in, "t", "metal thickness", failure, &read.t)) return false;
  CommonValues common;
  if (!CheckCommonInputs(in, failure, &common)) return false;
  read.er = common.er;
  read.tand = common.tand;
  read.sigma = common.sigma;
  read.rough = common.rough;
  read.f = common.f;
  *p = read;
  return true;
}

ConductorSurface SurfaceOf(const PlanarInputs& p) {
  ConductorSurface c;
  c.skinDepth = SkinDepth(p.f, p.sigma);
  c.surfaceResistance = SurfaceResistance(p.f, p.sigma);
  c.roughnessFactor = RoughnessFactor(p.rough, c.skinDepth);
  return c;
}

void WarnThinMetal(const PlanarInputs& p, const ConductorSurface& c, Solution* out) {
  if (p.t > 0 && p.t < 3.0 * c.skinDepth) {
    Warn(out, "the metal is thinner than three skin depths: the conductor loss is underestimated");
  }
}

double QuasiTemDielectricLoss(double frequencyHz, double er, double erEff, double tand,
                              double qAtUnityEr) {
  const double lambda0 = kSpeedOfLight / frequencyHz;
  const double q = er - 1.0 > 1e-9 ? (erEff - 1.0) / (er - 1.0) : qAtUnityEr;
  return kPi / lambda0 * er * q / std::sqrt(erEff) * tand;
}

void LocaliseFormulas(std::vector<Explanation>* list, const NumberStyle& style) {
  if (style.decimal == '.') return;
  for (Explanation& e : *list) {
    std::string& text = e.formula;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
      const auto digit = [](char c) { return c >= '0' && c <= '9'; };
      if (text[i] == '.' && digit(text[i - 1]) && digit(text[i + 1])) text[i] = style.decimal;
    }
  }
}

Explanation QuasiTemDielectricLossExplanation(const Solution& s, const NumberStyle& style) {
  return {"loss_dielectric_db_per_m",
          "αd = π/λ0·εr·(εeff − 1)/(√εeff·(εr − 1))·tan δ = " + style.Format(s.alphaDielectric) +
              " Np/m = " + style.Format(s.alphaDielectric * kNeperToDb) + " dB/m",
          "D. M. Pozar, Microwave Engineering, 4th ed., eq. (3.198), after Welch & Pratt 1966",
          "quasi-TEM line; tan δ taken as constant with frequency"};
}

}  // namespace dresk::rf
