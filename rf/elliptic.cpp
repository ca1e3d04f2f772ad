#include "rf/elliptic.h"

#include "rf/constants.h"

namespace dresk::rf {

namespace {

double ArithmeticGeometricMean(double x, double y) {
  for (int i = 0; i < 40 && std::fabs(x - y) > 1e-15 * x; ++i) {
    const double mean = 0.5 * (x + y);
    y = std::sqrt(x * y);
    x = mean;
  }
  return 0.5 * (x + y);
}

}  // namespace

double EllipticK(double kPrime) { return kPi / (2.0 * ArithmeticGeometricMean(1.0, kPrime)); }

double EllipticRatio(double k, double kPrime) {
  if (!(k > 0)) return 0;
  if (!(kPrime > 0)) return INFINITY;
  return ArithmeticGeometricMean(1.0, k) / ArithmeticGeometricMean(1.0, kPrime);
}

double EllipticRatio(const Modulus& m) {
  constexpr double kTiny = 1e-100;
  constexpr double kLog4 = 1.3862943611198906;
  if (m.kPrime < kTiny) return 2.0 / kPi * (kLog4 - m.logKPrime);
  if (m.k < kTiny) return kPi / 2.0 / (kLog4 - m.logK);
  return EllipticRatio(m.k, m.kPrime);
}

}  // namespace dresk::rf
