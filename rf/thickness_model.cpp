#include <algorithm>
#include <cmath>

#include "rf/constants.h"
#include "rf/line_model.h"
#include "rf/thickness_fits.h"

namespace dresk::rf {

double LogPolynomial::operator()(const double* x) const {
  double logs[4] = {};
  for (int i = 0; i < variables; ++i) {
    logs[i] = std::log(std::clamp(x[i], box[i][0], box[i][1]));
  }
  double sum = 0;
  for (int m = 0; m < 35; ++m) {
    if (coefficients[m] == 0) continue;
    double term = coefficients[m];
    for (int i = 0; i < variables; ++i) {
      for (int e = 0; e < exponents[m][i]; ++e) term *= logs[i];
    }
    sum += term;
  }
  return sum;
}

bool LogPolynomial::Inside(const double* x) const {
  // The grid's own edges count as inside, to rounding.
  for (int i = 0; i < variables; ++i) {
    if (!(x[i] >= box[i][0] * (1 - 1e-9) && x[i] <= box[i][1] * (1 + 1e-9))) return false;
  }
  return true;
}

AddedCapacitance FittedCapacitance(const ThicknessFit& fit, double u, double g, double tn, double er) {
  if (!(tn > 0)) return {};
  const double x[4] = {u, g, tn, er};
  AddedCapacitance added;
  added.air = tn * std::exp(fit.air(x));
  // One dielectric all round: the added field is in it too. A share
  // extrapolated past the fit stays between all in air and all in the
  // dielectric (εeff within [1, εr]).
  const double loading = fit.share ? 1.0 + (*fit.share)(x) * (er - 1.0) / (er + 1.0) : er;
  added.loaded = added.air * std::clamp(loading, 1.0, std::max(er, 1.0));
  return added;
}

AddedCapacitance CapacitanceChange(ModeLine from, ModeLine to) {
  const double caFrom = kEta0 / (from.z * std::sqrt(from.erEff)), caTo = kEta0 / (to.z * std::sqrt(to.erEff));
  return {caTo - caFrom, caTo * to.erEff - caFrom * from.erEff};
}

AddedCapacitance FadeToSingle(AddedCapacitance fitted, AddedCapacitance single, double g, double gmax) {
  if (!(g > gmax)) return fitted;
  const double fade = (gmax / g) * (gmax / g);
  return {single.air + (fitted.air - single.air) * fade, single.loaded + (fitted.loaded - single.loaded) * fade};
}

ModeLine AddCapacitance(ModeLine thin, AddedCapacitance added) {
  const double ca0 = kEta0 / (thin.z * std::sqrt(thin.erEff));
  const double ca = ca0 + added.air;
  const double c = thin.erEff * ca0 + added.loaded;
  return {kEta0 / std::sqrt(ca * c), c / ca};
}

ModeLine AddThickness(ModeLine thin, const ThicknessFit& fit, double u, double g, double tn, double er) {
  return AddCapacitance(thin, FittedCapacitance(fit, u, g, tn, er));
}

bool InsideFit(const ThicknessFit& fit, double u, double g, double tn, double er) {
  const double x[4] = {u, g, std::max(tn, fit.air.box[2][0]), er};
  if (fit.mostThicknessPerGap > 0 && tn > fit.mostThicknessPerGap * g) return false;
  return fit.air.Inside(x) && (!fit.share || fit.share->Inside(x));
}

std::string FitRange(const ThicknessFit& fit, const std::vector<std::string>& names) {
  const LogPolynomial& p = fit.share ? *fit.share : fit.air;
  const NumberStyle style;
  std::string text;
  for (int i = 0; i < p.variables && i < static_cast<int>(names.size()); ++i) {
    if (!text.empty()) text += ", ";
    text += names[i] + (i == 2 ? " up to " + style.Format(p.box[i][1], 3)
                               : " " + style.Format(p.box[i][0], 3) + " to " + style.Format(p.box[i][1], 3));
  }
  if (fit.mostThicknessPerGap > 0) text += ", t up to " + style.Format(fit.mostThicknessPerGap, 3) + "·s";
  return text;
}

}  // namespace dresk::rf
