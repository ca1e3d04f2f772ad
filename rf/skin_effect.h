// The skin effect in a conductor: skin depth, surface resistance and the
// loss factor of a rough surface. Shared by every model's conductor loss.
#pragma once

namespace dresk::rf {

// δ = 1/√(π·f·μ0·σ), m (non-magnetic conductor, μr = 1).
// Source: Pozar, Microwave Engineering, 4th ed., §1.7 (skin depth δs).
// Valid where the conductor is several δ thick and its radius of curvature
// is much larger than δ (the models warn where that fails).
double SkinDepth(double frequencyHz, double conductivity);

// Rs = 1/(σ·δ) = √(π·f·μ0/σ), Ω per square.
// Source: Pozar, Microwave Engineering, 4th ed., §1.7 (surface resistance Rs).
double SurfaceResistance(double frequencyHz, double conductivity);

// K = 1 + (2/π)·atan(1.4·(Δ/δ)²): the factor by which an rms surface
// roughness Δ raises the conductor loss of a smooth surface.
// Source: E. O. Hammerstad and Ø. Jensen, "Accurate models for microstrip
// computer-aided design", IEEE MTT-S Int. Microwave Symp. Digest, 1980,
// pp. 407–409 (roughness factor after Morgan 1949). Fits Morgan's
// computed grooves; tends to 2 for Δ ≫ δ, so it underestimates very rough
// foils (tens of percent above a few GHz on standard ED copper).
double RoughnessFactor(double roughnessRms, double skinDepth);

}  // namespace dresk::rf
