// The formulas of the companion calculators: coaxial lengths, the fraction
// converter, the quarter-wave transition, VSWR with the coupler's error band,
// and the parabolic dish. Pure functions in the calculator's 80-bit
// arithmetic; a domain failure throws CalcError at the failing operation, as
// the window's handlers expect. The window, the explanations and the command
// line all call these, so they agree to the last bit.
#pragma once

#include "core/extended.h"

namespace dresk {

// --- Coaxial lengths ---------------------------------------------------------

// Wavelength on a line in centimetres, λ = c / f · VF with f in MHz and c
// taken as 299.793 m·MHz: a wave on a line travels at VF times the speed of
// light (ARRL Antenna Book, transmission lines). Exact for a lossless line
// whose VF holds at f.
Ext LineWavelengthCm(Ext frequencyMHz, Ext velocityFactor);

// Factor from centimetres to the length unit (a LengthUnit code) as the
// recalculation pass uses it: 0.01 m, 1 cm, 10 mm, 0.39371 / 12 ft,
// 0.39371 in (inches per centimetre rounded as the read-outs have it).
Ext PassLengthFactor(int lengthUnit);
// The same for a typed frequency or velocity factor, whose handler has its
// own feet factor, 0.3937 / 12 (it differs in the fifth significant digit).
Ext TypedLengthFactor(int lengthUnit);

// A length in centimetres times one of the factors above.
Ext LengthInUnit(Ext centimetres, Ext factor);

// The four read-outs of the coaxial lengths: λ / 4, λ / 2, ¾ λ and λ.
struct WavelengthParts {
  Ext quarter, half, threeQuarters, whole;
};
WavelengthParts PartsOfWavelength(Ext wavelength);

// Metres in feet at 39.37 inches to the metre (the US survey inch), as the
// dish read-outs show them: m / 12 · 39.37.
Ext MetresToFeet(Ext metres);

// --- Fraction converter ------------------------------------------------------

// n / denominator inches.
Ext FractionOfInch(int numerator, int denominator);
// Inches in millimetres, x · 25.4 (the international inch of 1959, exact).
Ext InchesToMillimetres(Ext inches);

// --- Quarter-wave transition -------------------------------------------------

// The line of a quarter-wave transformer, Z = √(Zin / N · Zout): Z1 = √(Z0 · ZL)
// (D. M. Pozar, Microwave Engineering, 4th ed., §2.5, eq. 2.64) with N equal
// ports in parallel presenting Zin / N. Exact at the one frequency where the
// section is a quarter wave long; resistive ports.
Ext QuarterWaveTransitionZ(Ext zinPort, int portCount, Ext zoutCombiner);

// The outer diameter of a coaxial line of impedance Z around an inner
// conductor d, as the transition hands Z required over to the round or the
// square coax: D = d · 10^(Z / 138), for the square tube D = d · 10^(Z / 138)
// / 1.08 (the coaxial equations of formulas.h solved for D; Pozar, Table 2.1,
// η0 / 2π · ln(D / d) with 138 · log10 for η0 / 2π · ln 10; the square tube
// counted as a round one 1.08 times its width). Exact for the round coax in
// air; the square tube holds as the approximation of formulas.h does.
// Computed as d times the power, then divided: the square tube may differ
// from OuterForImpedance in the last bit.
Ext TransitionCoaxOuter(bool squareTube, Ext impedance, Ext inner);

// --- VSWR and the coupler's error band ---------------------------------------

// Powers below 0.00001 W count as 1E-11 W, so that neither reading divides
// by zero or takes the logarithm of zero.
Ext PowerOrFloor(Ext watts);

// Reflection coefficient, VSWR and return loss (Pozar §2.3, eqs. 2.41,
// 2.43, 2.47; exact for the true forward and reflected power):
//   ρ = √(Pr / Pf)
//   VSWR = (1 + ρ) / (1 − ρ)
//   ρ = (VSWR − 1) / (VSWR + 1)
//   RL = −20 · log10(ρ) dB
Ext ReflectionFromPowers(Ext forwardW, Ext reflectedW);
Ext VswrFromReflection(Ext rho);
Ext ReflectionFromVswr(Ext vswr);
Ext ReturnLossDb(Ext rho);

// The VSWR read-outs from the powers: VSWR from ρ, the return loss from the
// ρ the VSWR gives back, and the efficiency η = (1 − Pr / Pf) · 100 %.
struct VswrReading {
  Ext vswr, returnLossDb, efficiencyPercent;
};
VswrReading ReadingFromPowers(Ext forwardW, Ext reflectedW);

// d = 10^(D / 10), the power ratio of a directivity of D dB (Pozar §7.1,
// eq. 7.3b).
Ext DirectivityRatio(Ext directivityDb);

// The bounds a coupler of directivity D leaves on each reading: each wave
// leaks into the other reading with d's power ratio and adds in or out of
// phase (voltages on a 50 Ω line; the resistance cancels):
//   Pf max/min = (√Pf ± √(Pr / d))²,  Pr max/min = (√Pr ± √(Pf / d))²
//   VSWR max/min from ρ = √(Pr max/min / Pf max)
//   RL max/min = |10 · log10(Pr min / Pf max)|, |10 · log10(Pr max / Pf min)|
// Bounds, not a correction: the true value lies between them; matched
// coupler and detectors assumed.
struct CouplerBand {
  Ext forwardMax, forwardMin, reflectedMax, reflectedMin;
  Ext vswrMax, vswrMin;
  // |10 · log10(Pr min / Pf max)| and |10 · log10(Pr max / Pf min)|: the
  // best and the worst case while Pr stays below Pf.
  Ext returnLossMaxDb, returnLossMinDb;
};
CouplerBand CouplerErrorBand(Ext forwardW, Ext reflectedW, Ext directivityDb);

// --- Parabolic dish ----------------------------------------------------------

// The free-space wavelength in metres as the dish calculator takes it,
// λ = 300 / f with f in MHz (c rounded to 300 m·MHz).
Ext DishWavelengthM(Ext frequencyMHz);

// Gain of an aperture antenna, G = η · (π · D / λ)² (J. D. Kraus, Antennas;
// C. A. Balanis, Antenna Theory, aperture antennas), in dBi: 10 · log10(G).
// D in metres; needs a dish many wavelengths across; η the aperture
// efficiency (typically 0.5 to 0.65).
Ext DishGainDbi(Ext diameterM, Ext frequencyMHz, Ext efficiency);
// dBi less the 2.15 dBi of a half-wave dipole (Kraus).
Ext DbiToDbd(Ext dbi);
// F = D · F/D.
Ext DishFocalLength(Ext diameterM, Ext focalRatio);

// Reflection of the dish's vertex back into its feed, ρ = λ · G_feed / (4π · F)
// (S. Silver, Microwave Antenna Theory and Design, MIT Radiation Laboratory
// Series vol. 12), G_feed as a power ratio, F in metres; needs F many
// wavelengths. Its VSWR and return loss come from the functions above.
Ext DishVertexReflection(Ext frequencyMHz, Ext feedGain, Ext focalLengthM);

}  // namespace dresk
