#include "rf/microstrip_static.h"

#include <algorithm>
#include <cmath>

#include "rf/constants.h"

namespace dresk::rf::microstrip {

double AirImpedance(double u) {
  const double f = 6.0 + (2.0 * kPi - 6.0) * std::exp(-std::pow(30.666 / u, 0.7528));
  return kEta0 / (2.0 * kPi) * std::log(f / u + std::sqrt(1.0 + 4.0 / (u * u)));
}

double EffectivePermittivity(double u, double er) {
  const double u4 = u * u * u * u;
  // Below u ≈ 7.5e-10 (far outside the fit's 0.01) a turns negative and
  // εeff would pass εr; held at 0 it stays in [(εr + 1)/2, εr].
  const double a = std::max(0.0, 1.0 + std::log((u4 + (u / 52.0) * (u / 52.0)) / (u4 + 0.432)) / 49.0 +
                                     std::log(1.0 + Power<3>(u / 18.1)) / 18.7);
  const double b = 0.564 * std::pow((er - 0.9) / (er + 3.0), 0.053);
  return (er + 1.0) / 2.0 + (er - 1.0) / 2.0 * std::pow(1.0 + 10.0 / u, -a * b);
}

StaticLine Static(double u, double tn, double er) {
  double du1 = 0;
  double dur = 0;
  if (tn > 0) {
    const double cothRoot = 1.0 / std::tanh(std::sqrt(6.517 * u));
    du1 = tn / kPi * std::log(1.0 + 4.0 * std::exp(1.0) / (tn * cothRoot * cothRoot));
    dur = 0.5 * (1.0 + 1.0 / std::cosh(std::sqrt(er - 1.0))) * du1;
  }
  StaticLine line;
  line.widthAir = u + du1;
  line.widthDiel = u + dur;
  const double z01r = AirImpedance(line.widthDiel);
  line.airZ0 = AirImpedance(line.widthAir);
  const double erEffR = EffectivePermittivity(line.widthDiel, er);
  line.z0 = z01r / std::sqrt(erEffR);
  line.erEff = erEffR * (line.airZ0 / z01r) * (line.airZ0 / z01r);
  return line;
}

double DispersionP(double u, double er, double fn) {
  const double p1 = 0.27488 + (0.6315 + 0.525 / Power<20>(1.0 + 0.0157 * fn)) * u -
                    0.065683 * std::exp(-8.7513 * u);
  const double p2 = 0.33622 * (1.0 - std::exp(-0.03442 * er));
  const double p3 = 0.0363 * std::exp(-4.6 * u) * (1.0 - std::exp(-std::pow(fn / 38.7, 4.97)));
  const double p4 = 1.0 + 2.751 * (1.0 - std::exp(-Power<8>(er / 15.916)));
  return p1 * p2 * std::pow((0.1844 + p3 * p4) * fn, 1.5763);
}

double DispersiveErEff(double u, double er, double erEff0, double fn) {
  if (fn <= 0) return erEff0;
  return er - (er - erEff0) / (1.0 + DispersionP(u, er, fn));
}

ImpedanceDispersionFit::ImpedanceDispersionFit(double er, double fn) : er_(er) {
  const double r1 = 0.03891 * std::pow(er, 1.4);
  r4_ = 0.016 + std::pow(0.0514 * er, 4.524);
  r5_ = Power<12>(fn / 28.843);
  expMinusR1_ = std::exp(-r1);
  r8Factor_ = 0.004625 * std::pow(er, 1.674) * std::pow(fn / 18.365, 2.745);
  const double er1pow6 = Power<6>(er - 1.0);
  r9Factor_ = 5.086 * r4_ * r5_ / (0.3838 + 0.386 * r4_) / (1.0 + 1.2992 * r5_) * er1pow6 /
              (1.0 + 10.0 * er1pow6);
  const double r10 = 0.00044 * std::pow(er, 2.136) + 0.0184;
  const double x11 = Power<6>(fn / 19.47);
  const double r11 = x11 / (1.0 + 0.0962 * x11);
  r16Factor_ = 0.0503 * er * er * r11;
  const double r15 = 0.707 * r10 * std::pow(fn / 12.3, 1.097);
  r17Exp_ = std::exp(-0.026 * std::pow(fn, 1.15656) - r15);
}

ImpedanceDispersion ImpedanceDispersionFit::operator()(double u, double erEff0, double erEffF,
                                                       double z0Static) const {
  ImpedanceDispersion out;
  out.z0 = z0Static;
  const double r2 = 0.267 * Power<7>(u);
  const double r3 = 4.766 * std::exp(-3.228 * std::pow(u, 0.641));
  const double r6 = 22.2 * std::pow(u, 1.92);
  const double r7 = 1.206 - 0.3144 * expMinusR1_ * (1.0 - std::exp(-r2));
  const double r8 = 1.0 + 1.275 * (1.0 - std::exp(-r3 * r8Factor_));
  const double r9 = r9Factor_ * std::exp(-r6);
  const double r12 = 1.0 / (1.0 + 0.00245 * u * u);
  const double r13 = 0.9408 * std::pow(erEffF, r8) - 0.9603;
  const double r14 = (0.9408 - r9) * std::pow(erEff0, r8) - 0.9603;
  const double r16 = 1.0 + r16Factor_ * (1.0 - std::exp(-Power<6>(u / 15.0)));
  const double r17 = r7 * (1.0 - 1.1241 * r12 / r16 * r17Exp_);
  out.exponent = r17;
  if (er_ - 1.0 <= 1e-12) return out;  // air: no dispersion, the fit gives a ratio of 1
  const double ratio = r13 / r14;
  if (er_ < 1.1 || !(ratio > 0) || !std::isfinite(ratio)) {
    out.ok = false;
    return out;
  }
  out.z0 = z0Static * std::pow(ratio, r17);
  return out;
}

ImpedanceDispersion DispersiveZ0(double u, double er, double erEff0, double erEffF, double z0Static,
                                 double fn) {
  return ImpedanceDispersionFit(er, fn)(u, erEff0, erEffF, z0Static);
}

}  // namespace dresk::rf::microstrip
