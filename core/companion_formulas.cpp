#include "core/companion_formulas.h"

#include "core/codes.h"
#include "core/constants.h"

namespace dresk {

// The equations and their sources are given beside the declarations. Each
// function keeps the order of operations the window has always used: the
// read-outs depend on it in the last bit.
namespace {
constexpr Ext kFourPi = 12.56637061435917295385057353311801154L;
constexpr Ext kDbiToDbd = 2.15L;
constexpr Ext kPowerFloor = 0.00001L;
constexpr Ext kPowerSubstitute = 1e-11L;
constexpr Ext kLineResistance = 50.0L;
constexpr Ext kMillimetresPerInch = 25.4L;
// The typed-entry handlers' inches per centimetre, for feet only.
constexpr Ext kTypedInchesPerCentimetre = 0.3937L;
}  // namespace

Ext LineWavelengthCm(Ext frequencyMHz, Ext velocityFactor) {
  return (Checked(kLengthSpeedOfLight) / frequencyMHz * Checked(100) * velocityFactor).value;
}

Ext PassLengthFactor(int lengthUnit) {
  switch (static_cast<LengthUnit>(lengthUnit)) {
    case LengthUnit::Metres: return 0.01L;
    case LengthUnit::Centimetres: return 1.0L;
    case LengthUnit::Millimetres: return 10.0L;
    case LengthUnit::Feet: return kInchesPerCentimetre / kInchesPerFoot;
    case LengthUnit::Inches: return kInchesPerCentimetre;
  }
  return 1.0L;
}

Ext TypedLengthFactor(int lengthUnit) {
  if (Is(lengthUnit, LengthUnit::Feet)) return kTypedInchesPerCentimetre / kInchesPerFoot;
  return PassLengthFactor(lengthUnit);
}

Ext LengthInUnit(Ext centimetres, Ext factor) { return (Checked(centimetres) * factor).value; }

WavelengthParts PartsOfWavelength(Ext wavelength) {
  return {(Checked(wavelength) / Checked(4)).value, (Checked(wavelength) / Checked(2)).value,
          (Checked(wavelength) * Checked(0.75L)).value, wavelength};
}

Ext MetresToFeet(Ext metres) { return (Checked(metres) / kInchesPerFoot * kInchesPerMetre).value; }

Ext FractionOfInch(int numerator, int denominator) {
  return (Checked(static_cast<Ext>(numerator)) / Checked(static_cast<Ext>(denominator))).value;
}

Ext InchesToMillimetres(Ext inches) { return (Checked(inches) * kMillimetresPerInch).value; }

Ext QuarterWaveTransitionZ(Ext zinPort, int portCount, Ext zoutCombiner) {
  return Sqrt(Checked(zinPort) / Checked(static_cast<Ext>(portCount)) * zoutCombiner).value;
}

Ext TransitionCoaxOuter(bool squareTube, Ext impedance, Ext inner) {
  const Checked outer = Checked(inner) * Pow10(Checked(impedance) / kCoaxFactor);
  return squareTube ? (outer / kSquareOuter).value : outer.value;
}

Ext PowerOrFloor(Ext watts) { return watts < kPowerFloor ? kPowerSubstitute : watts; }

Ext ReflectionFromPowers(Ext forwardW, Ext reflectedW) { return Sqrt(Checked(reflectedW) / forwardW).value; }

Ext VswrFromReflection(Ext rho) { return ((Checked(rho) + Checked(1)) / (Checked(1) - rho)).value; }

Ext ReflectionFromVswr(Ext vswr) { return ((Checked(vswr) - Checked(1)) / (Checked(vswr) + Checked(1))).value; }

Ext ReturnLossDb(Ext rho) { return (Checked(-20) * Log10(rho)).value; }

VswrReading ReadingFromPowers(Ext forwardW, Ext reflectedW) {
  const Ext rho = ReflectionFromPowers(forwardW, reflectedW);
  const Ext vswr = VswrFromReflection(rho);
  const Ext returnLoss = ReturnLossDb(ReflectionFromVswr(vswr));
  const Checked efficiency = (Checked(1) - Checked(reflectedW) / forwardW) * Checked(100);
  return {vswr, returnLoss, efficiency.value};
}

Ext DirectivityRatio(Ext directivityDb) { return Pow10(Checked(directivityDb) / Checked(10)).value; }

CouplerBand CouplerErrorBand(Ext forwardW, Ext reflectedW, Ext directivityDb) {
  const Checked pf = forwardW;
  const Checked pr = reflectedW;
  const Checked one = 1;
  const Checked d = DirectivityRatio(directivityDb);
  const Checked r50 = kLineResistance;
  const Checked vf = Sqrt(r50 * pf);
  const Checked vr = Sqrt(r50 * pr);
  const Checked va = Sqrt(r50 * pr / d);
  const Checked vb = Sqrt(r50 * pf / d);
  const Checked pfLo = (vf - va) * (vf - va) / r50;
  const Checked pfHi = (vf + va) * (vf + va) / r50;
  const Checked prLo = (vr - vb) * (vr - vb) / r50;
  const Checked prHi = (vr + vb) * (vr + vb) / r50;
  const Checked rhoLo = Sqrt(prLo / pfHi);
  const Checked rhoHi = Sqrt(prHi / pfHi);
  const Checked vswrLo = Abs((rhoLo + one) / (one - rhoLo));
  const Checked vswrHi = Abs((rhoHi + one) / (one - rhoHi));
  const Checked rlLo = Checked(10) * Log10(prLo / pfHi);
  const Checked rlHi = Checked(10) * Log10(prHi / pfLo);
  return {pfHi.value, pfLo.value, prHi.value, prLo.value, vswrHi.value, vswrLo.value, Abs(rlLo).value, Abs(rlHi).value};
}

Ext DishWavelengthM(Ext frequencyMHz) { return (Checked(kDishSpeedOfLight) / frequencyMHz).value; }

Ext DishGainDbi(Ext diameterM, Ext frequencyMHz, Ext efficiency) {
  const Checked root = Checked(kPi) * diameterM / DishWavelengthM(frequencyMHz);
  const Checked g = root * root * efficiency;
  return (Checked(10) * Log10(g)).value;
}

Ext DbiToDbd(Ext dbi) { return (Checked(dbi) - kDbiToDbd).value; }

Ext DishFocalLength(Ext diameterM, Ext focalRatio) { return (Checked(diameterM) * focalRatio).value; }

Ext DishVertexReflection(Ext frequencyMHz, Ext feedGain, Ext focalLengthM) {
  return (Checked(DishWavelengthM(frequencyMHz)) * feedGain / (Checked(kFourPi) * focalLengthM)).value;
}

}  // namespace dresk
