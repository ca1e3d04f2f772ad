// The contract of every line model: its inputs, the numbers it computes, and
// the explanation of each. The command line and the Line designer are generic
// over this interface; a new model is one class and one registry entry.
#pragma once

#include <limits>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "rf/units.h"

namespace dresk::rf {

// Whether the faces insist on an input.
enum class Need {
  Required,   // a dimension of the geometry: no sensible default
  Defaulted,  // has a default (copper's conductivity, no roughness, ...)
  Optional,   // may be absent: the outputs that need it are left out
};

// One input of a model.
struct Parameter {
  std::string key;    // command-line flag and settings key: "w", "h", "er", "f"
  std::string label;  // "Strip width"
  Unit unit = Unit::Ratio;
  Need need = Need::Required;
  double defaultSi = 0;   // the designer's starting value (also the default when Defaulted)
  bool solvable = false;  // a dimension that synthesis may solve for
  std::string help;       // one line: "width of the strip"
};

// Inputs by key, SI units. The transparent comparator finds a key given as
// a literal without building a string for it (models read theirs often).
using Values = std::map<std::string, double, std::less<>>;

// Marks a number without meaning for a model.
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

// What a model computes, SI units; NaN where it has no meaning for the model.
struct Solution {
  double z0 = kNoValue;             // Ω; single lines (the wave impedance of TE10 for a waveguide)
  double erEff = kNoValue;          // effective relative permittivity (TEM and quasi-TEM)
  double phaseVelocity = kNoValue;  // m/s; set by non-TEM models, else c0/√εeff
  double groupVelocity = kNoValue;  // m/s; set by dispersive non-TEM models, else = phase velocity
  double alphaConductor = 0;        // Np/m
  double alphaDielectric = 0;       // Np/m
  double skinDepth = kNoValue;      // m, in the conductors at the frequency
  double cutoffHz = kNoValue;       // the first higher mode (coax TE11) or the mode's own (TE10)
  // Coupled lines.
  double zEven = kNoValue, zOdd = kNoValue;
  double erEffEven = kNoValue, erEffOdd = kNoValue;
  // False when an input lies outside the range where the model's authors
  // state its accuracy; the results are still given, marked.
  bool valid = true;
  std::vector<std::string> warnings;  // one sentence each, ending without a period
};

// A bad input: the parameter it names (empty when it is the combination) and
// a one-line message ("the gap s must be greater than zero").
struct Failure {
  std::string parameter;
  std::string message;
};

// The explanation of one output: the equation with today's numbers, its
// source (paper, equation numbers) and its range of validity with the
// accuracy its authors claim.
struct Explanation {
  std::string key;  // the output key it explains ("z0", "loss_conductor_db_per_m")
  std::string formula;
  std::string source;
  std::string validity;
};

// How numbers are written in explanation texts (the user's separator).
struct NumberStyle {
  char decimal = '.';
  // x with `significant` digits, in the user's separator; "−" for minus.
  std::string Format(double x, int significant = 5) const;
};

class LineModel {
 public:
  virtual ~LineModel() = default;

  virtual std::string Id() const = 0;    // "microstrip": the command-line TYPE
  virtual std::string Name() const = 0;  // "Microstrip"
  virtual bool Coupled() const { return false; }
  // The output a synthesis aims at: the differential impedance of a coupled
  // pair, else Z0.
  std::string SynthesisTarget() const { return Coupled() ? "z_diff" : "z0"; }
  // The model's inputs, geometry first; the common ones ("f", "er", "tand",
  // "sigma", "rough", "length", "angle") included where the model uses them.
  virtual std::vector<Parameter> Parameters() const = 0;

  // The numbers. Fast (no text is built unless an input is out of range).
  // False, with *failure set, for an impossible geometry or a missing input.
  virtual bool Compute(const Values& in, Solution* out, Failure* failure) const = 0;

  // The explanation of each output the model computes itself.
  virtual std::vector<Explanation> Explain(const Values& in, const Solution& s,
                                           const NumberStyle& style) const = 0;
};

// One shown result: a key (the JSON key: "z0", "er_eff", "vf",
// "wavelength_m", "delay_s_per_m", "skin_depth_m",
// "loss_conductor_db_per_m", "loss_dielectric_db_per_m", "loss_db_per_m",
// "loss_db", "cutoff_hz", "z_even", "z_odd", "z_diff", "z_common",
// "er_eff_even", "er_eff_odd", "electrical_length_deg", "length_for_angle_m"),
// a label, its unit and its SI value.
struct Output {
  std::string key;
  std::string label;
  Unit unit = Unit::Ratio;
  double value = 0;
};

// Every output of a solution, the derived ones included (velocity factor,
// wavelength, delay, loss in dB, electrical length of "length", physical
// length of "angle" degrees), in the order the faces show them. Outputs
// without meaning for the model (NaN) are left out.
std::vector<Output> OutputsOf(const LineModel& model, const Values& in, const Solution& s);

// The explanations of every output OutputsOf gives: the model's own
// (Explain) and those of the derived outputs (velocity factor, wavelength,
// delay, loss in dB, electrical length), which are the same for every model.
std::vector<Explanation> ExplainOutputs(const LineModel& model, const Values& in, const Solution& s,
                                        const NumberStyle& style);

// All models, in the order the faces list them; and one by its Id.
const std::vector<const LineModel*>& LineModels();
const LineModel* FindLineModel(const std::string& id);

// Fills in the Defaulted parameters that `in` lacks; reports the first
// missing Required one or an unknown key.
bool CompleteInputs(const LineModel& model, Values* in, Failure* failure);

// Synthesis: the value of `parameter` that makes output `target` ("z0", or
// "z_diff" for coupled lines) equal `wanted`, all other inputs as given, by a
// bracketed root finder. False with a clear message when no value of the
// parameter gives it ("no strip width gives 5 Ω: the range is 12.3 to 160 Ω").
struct Synthesis {
  double value = 0;  // the solved parameter, SI
  Solution solution;
};
bool Synthesise(const LineModel& model, const Values& in, const std::string& parameter,
                const std::string& target, double wanted, Synthesis* out, Failure* failure);

}  // namespace dresk::rf
