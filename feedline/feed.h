// A line of a given length into a load: what the transmitter sees, what
// reaches the antenna, what the cable turns into heat, and how high the
// voltage and current run on it. Exact lossy-line equations throughout.
#pragma once

#include <optional>
#include <vector>

#include "feedline/line.h"
#include "feedline/load.h"

namespace dresk::feedline {

// The figures at one frequency. Reflection coefficients are wave
// reflections against the line's own Zc (the ones a cable of that Zc
// carries, and a meter of that impedance reads). A value that is infinite
// or undefined (the SWR of an open, the return loss of a perfect match, the
// total loss when no power reaches the load) is left empty; nothing here is
// ever NaN or infinite.
struct FeedPoint {
  double hz = 0;
  Complex zc;                        // Ω, the line's characteristic impedance here
  std::optional<Complex> zLoad;      // Ω; none for an open
  std::optional<Complex> zIn;        // Ω, at the line's input
  Complex gammaLoad;                 // at the load
  Complex gammaIn;                   // at the input: Γ_L·e^(−2γl)
  std::optional<double> swrLoad, swrIn;
  std::optional<double> returnLossInDb;  // −20·log10|Γ_in|; none for a perfect match
  double matchedLossDb = 0;               // 8.686·α·l
  std::optional<double> totalLossDb;      // 10·log10(P_in/P_load), mismatch included
  double electricalDegrees = 0;           // β·l
  // The line is too long electrically for a double to hold its phase (2β·l
  // rounds by more than kPhaseResolution radians) while |Γ_in| is large
  // enough for the phase to matter (above 1e-9). Then Γ_in's angle means
  // nothing and zIn is empty: undefined, not infinite. The magnitudes
  // (|Γ_in|, SWR, return loss, loss, power) do not depend on the phase.
  bool inputPhaseLost = false;
  // The load is active (Load::Active: |Γ| > 1 against its real reference,
  // Re Z < 0): it gives power back. The impedances, the reflections (|Γ| >
  // 1) and the line's matched loss stand; the figures of a passive load, the
  // SWRs, the return loss, the total loss, the power and the peaks, do not
  // exist and are left empty.
  bool activeLoad = false;
  // With a transmitter power: the power taken by the line's input.
  std::optional<double> powerLoadW, powerLostW;
  std::optional<double> voltagePeakV;  // the highest amplitude (√2·rms) anywhere on the line
  std::optional<double> currentPeakA;
};

// The largest rounding of the round-trip phase 2β·l (≈ 2β·l·2^−52) that
// still leaves the phase at the input meaningful: 1 µrad, a millionth of
// the angle, beyond every printed digit. It is passed near 4.5e9 radians,
// some 7e8 wavelengths of line.
constexpr double kPhaseResolution = 1e-6;

// Evaluates `metres` of `line` into `load` at `hz`. `powerW` is the power
// going into the line's input (what a transmitter, or a tuner in the shack,
// delivers); without it the power, voltage and current figures stay empty.
//
// Source: Pozar, Microwave Engineering, 4th ed., sec. 2.7 (the terminated
// lossy line). With d the distance from the load, Γ_L against Zc:
//   V(d) = V⁺·e^(γd)·(1 + Γ_L·e^(−2γd)),  I(d) = (V⁺/Zc)·e^(γd)·(1 − Γ_L·e^(−2γd))
//   Zin  = Zc·(1 + Γ_in)/(1 − Γ_in),  Γ_in = Γ_L·e^(−2γl)
//   P(d) = ½·Re(V(d)·I(d)*)
// The total loss is P(l)/P(0). For a real Zc this is the standard form
//   TL = 10·log10((a² − |Γ_L|²)/(a·(1 − |Γ_L|²))),  a = e^(2αl)
// (e.g. the ARRL Antenna Book's feed-line chapter; Stearns 2014), which the
// tests check; with a complex Zc the power sum keeps the cross term the
// standard form leaves out. Valid for any length, loss and passive load;
// an active load gets the figures that stand for it (FeedPoint::activeLoad).
FeedPoint Evaluate(const Line& line, double metres, const Load& load, double hz,
                   std::optional<double> powerW = std::nullopt);

// `points` frequencies from start to stop, evenly spaced (one point: start).
std::vector<double> LinearSweep(double startHz, double stopHz, int points);

// Evaluate at each frequency with the same load.
std::vector<FeedPoint> Sweep(const Line& line, double metres, const Load& load,
                             const std::vector<double>& frequencies,
                             std::optional<double> powerW = std::nullopt);

// Evaluate at each frequency with its own load (a measured one-port).
std::vector<FeedPoint> Sweep(const Line& line, double metres, const std::vector<Load>& loads,
                             const std::vector<double>& frequencies,
                             std::optional<double> powerW = std::nullopt);

// The smallest and largest value of a figure over the unknown phase.
struct Range {
  double low = 0;
  double high = 0;
};

// A load known only by its SWR against a reference resistance, phase
// unknown: the best and worst case of each figure over the whole circle of
// phases. Empty ranges where the figure is undefined somewhere on the
// circle (an SWR of infinity, no power reaching the load).
struct PhaseRange {
  std::optional<Range> swrLoad;  // against the line's Zc (the reference's SWR when they agree)
  std::optional<Range> swrIn;
  std::optional<Range> returnLossInDb;
  std::optional<Range> totalLossDb;
  std::optional<Range> resistanceIn, reactanceIn;  // Ω
  std::optional<Range> impedanceMagnitudeIn;       // |Zin|, Ω
  std::optional<Range> powerLoadW, powerLostW;
  std::optional<Range> voltagePeakV, currentPeakA;
  // The line is too long for a double to hold its phase and the circle of
  // Γ_in is not centred on the origin, so its turn, and with it the ranges
  // of R, X and |Z| at the input, are unknown (left empty).
  bool inputPhaseLost = false;
};

// `swr` >= 1. The propagation is found once. |Γ|, SWR, return loss, R, X
// and |Z| at the input come in closed form from the circles the phase
// traces (a Möbius map sends the load's circle to circles), the loss and
// power from the stationary points of a ratio of two sinusoids; only the
// peak voltage and current are searched: sampled every 5° of the phase and
// each extreme refined by Brent's method.
PhaseRange EvaluateUnknownPhase(const Line& line, double metres, double swr,
                                double referenceOhms, double hz,
                                std::optional<double> powerW = std::nullopt);

}  // namespace dresk::feedline
