#include "rf/stripline_formulas.h"

#include <cmath>

#include "rf/constants.h"
#include "rf/elliptic.h"
#include "rf/thickness_fits.h"

namespace dresk::rf {

double CohnStriplineImpedance(double w, double b, double er) {
  const double x = kPi * w / (2.0 * b);
  return kEta0 / (4.0 * std::sqrt(er)) * EllipticRatio(1.0 / std::cosh(x), std::tanh(x));
}

double WheelerStriplineImpedance(double w, double b, double t, double er) {
  const double x = t / b;
  double dw = 0;  // ΔW/(b − t); x·ln x → 0 as t → 0
  if (x > 0) {
    const double m = 2.0 / (1.0 + (2.0 / 3.0) * x / (1.0 - x));
    const double a = x / (2.0 - x);
    const double c = 0.0796 * x / (w / b + 1.1 * x);
    dw = x / (kPi * (1.0 - x)) * (1.0 - 0.5 * std::log(a * a + std::pow(c, m)));
  }
  const double u = 1.0 / (w / (b - t) + dw);
  const double p = 8.0 / kPi * u;
  return 30.0 / std::sqrt(er) * std::log(1.0 + 4.0 / kPi * u * (p + std::sqrt(p * p + 6.27)));
}

double StriplineImpedance(double w, double b, double t, double er) {
  const double cohn = CohnStriplineImpedance(w, b, er);
  if (!(t > 0)) return cohn;
  return cohn * WheelerStriplineImpedance(w, b, t, er) / WheelerStriplineImpedance(w, b, 0.0, er);
}

ModeImpedances CohnCoupledImpedances(double w, double s, double b, double er) {
  const double a = std::tanh(kPi * w / (2.0 * b));
  const double c = std::tanh(kPi * (w + s) / (2.0 * b));
  const double ke = a * c, ko = a / c;
  const double scale = kEta0 / (4.0 * std::sqrt(er));
  return {scale * EllipticRatio(std::sqrt((1.0 - ke) * (1.0 + ke)), ke),
          scale * EllipticRatio(std::sqrt((1.0 - ko) * (1.0 + ko)), ko)};
}

ModeImpedances CoupledStriplineImpedances(double w, double s, double b, double t, double er) {
  const ModeImpedances thin = CohnCoupledImpedances(w, s, b, er);
  if (!(t > 0)) return thin;
  // The strips' thickness as the capacitance it adds, fitted to field
  // solutions (rf/thickness_fits.h); Cohn's own thin-strip correction read
  // the odd mode 1.5–3 % high with ½–1 oz copper on 0.5 mm.
  const double u = w / b, g = s / b, tn = t / b;
  const auto mode = [&](double zThin, bool even) {
    const ThicknessFit& fit = CoupledStriplineThickness(even);
    AddedCapacitance added = FittedCapacitance(fit, u, g, tn, er);
    const double gmax = fit.air.box[1][1];
    if (g > gmax) {
      // Far apart, the single stripline with its own thickness.
      const AddedCapacitance single =
          CapacitanceChange({CohnStriplineImpedance(w, b, er), er}, {StriplineImpedance(w, b, t, er), er});
      added = FadeToSingle(added, single, g, gmax);
    }
    return AddCapacitance({zThin, er}, added).z;
  };
  return {mode(thin.even, true), mode(thin.odd, false)};
}

const ThicknessFit& CoupledStriplineThickness(bool even) {
  static const ThicknessFit evenFit{kCoupledStriplineEvenAir, nullptr};
  static const ThicknessFit oddFit{kCoupledStriplineOddAir, nullptr};
  return even ? evenFit : oddFit;
}

}  // namespace dresk::rf
