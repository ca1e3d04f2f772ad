// The outputs every model shares, derived from its solution; the inputs'
// completion from the models' parameter lists.
#include <cmath>

#include "rf/constants.h"
#include "rf/line_delay.h"
#include "rf/line_model.h"
#include "rf/model_support.h"

namespace dresk::rf {

namespace {

// The wave's velocities: a TEM or quasi-TEM model gives εeff only.
struct Velocities {
  double phase = kNoValue;
  double group = kNoValue;
};

Velocities VelocitiesOf(const Solution& s) {
  Velocities v;
  v.phase = std::isfinite(s.phaseVelocity) ? s.phaseVelocity
            : (std::isfinite(s.erEff) && s.erEff > 0) ? kSpeedOfLight / std::sqrt(s.erEff)
                                                      : kNoValue;
  v.group = std::isfinite(s.groupVelocity) ? s.groupVelocity : v.phase;
  return v;
}

void Add(std::vector<Output>* out, const char* key, const char* label, Unit unit, double value) {
  if (std::isfinite(value)) out->push_back({key, label, unit, value});
}

}  // namespace

std::vector<Output> OutputsOf(const LineModel& model, const Values& in, const Solution& s) {
  std::vector<Output> out;
  out.reserve(20);
  const double f = ValueOf(in, "f");
  const Velocities v = VelocitiesOf(s);
  const double wavelength = v.phase / f;
  const double alphaTotal = s.alphaConductor + s.alphaDielectric;

  Add(&out, "z0", "Characteristic impedance Z0", Unit::Ohm, s.z0);
  if (model.Coupled()) {
    Add(&out, "z_diff", "Differential impedance Zdiff", Unit::Ohm, 2.0 * s.zOdd);
    Add(&out, "z_common", "Common-mode impedance Zcomm", Unit::Ohm, s.zEven / 2.0);
    Add(&out, "z_even", "Even-mode impedance Zeven", Unit::Ohm, s.zEven);
    Add(&out, "z_odd", "Odd-mode impedance Zodd", Unit::Ohm, s.zOdd);
  }
  Add(&out, "er_eff", "Effective permittivity εeff", Unit::Ratio, s.erEff);
  if (model.Coupled()) {
    Add(&out, "er_eff_even", "Even-mode εeff", Unit::Ratio, s.erEffEven);
    Add(&out, "er_eff_odd", "Odd-mode εeff", Unit::Ratio, s.erEffOdd);
  }
  Add(&out, "vf", "Velocity factor", Unit::Ratio, v.phase / kSpeedOfLight);
  Add(&out, "wavelength_m", "Wavelength on the line", Unit::Length, wavelength);
  // A dispersive line has two delays, the phase's and the group's; any
  // other has one.
  const LineDelays delays = DelaysOf(model, in, s);
  if (delays.Dispersive()) {
    Add(&out, "phase_delay_s_per_m", "Phase delay", Unit::SecondPerMetre, delays.phase);
    Add(&out, "group_delay_s_per_m", "Group delay", Unit::SecondPerMetre, delays.group);
  } else {
    Add(&out, "delay_s_per_m", "Delay", Unit::SecondPerMetre, 1.0 / v.group);
  }
  Add(&out, "cutoff_hz", "Cut-off frequency", Unit::Frequency, s.cutoffHz);
  Add(&out, "skin_depth_m", "Skin depth", Unit::Length, s.skinDepth);
  Add(&out, "loss_conductor_db_per_m", "Conductor loss", Unit::DecibelPerMetre, kNeperToDb * s.alphaConductor);
  Add(&out, "loss_dielectric_db_per_m", "Dielectric loss", Unit::DecibelPerMetre,
      kNeperToDb * s.alphaDielectric);
  Add(&out, "loss_db_per_m", "Total loss", Unit::DecibelPerMetre, kNeperToDb * alphaTotal);
  const double length = ValueOf(in, "length");
  if (std::isfinite(length)) {
    Add(&out, "loss_db", "Loss of the length", Unit::Decibel, kNeperToDb * alphaTotal * length);
    Add(&out, "electrical_length_deg", "Electrical length of the length", Unit::Degree,
        360.0 * length / wavelength);
  }
  const double angle = ValueOf(in, "angle");
  if (std::isfinite(angle)) {
    Add(&out, "length_for_angle_m", "Physical length of the angle", Unit::Length, angle / 360.0 * wavelength);
  }
  return out;
}

std::vector<Explanation> ExplainOutputs(const LineModel& model, const Values& in, const Solution& s,
                                        const NumberStyle& style) {
  std::vector<Explanation> all = model.Explain(in, s, style);
  const auto fmt = [&style](double x) { return style.Format(x); };
  const double f = ValueOf(in, "f");
  const Velocities v = VelocitiesOf(s);
  const double wavelength = v.phase / f;
  const bool tem = !std::isfinite(s.phaseVelocity) && std::isfinite(s.erEff);
  const std::string definition = "definition";
  if (model.Coupled() && std::isfinite(s.zOdd)) {
    all.push_back({"z_diff", "Zdiff = 2·Zodd = 2·" + fmt(s.zOdd) + " Ω = " + fmt(2 * s.zOdd) + " Ω",
                   "definition of the differential impedance (the pair driven in antiphase)",
                   "as the odd-mode impedance"});
    all.push_back({"z_common", "Zcomm = Zeven/2 = " + fmt(s.zEven) + " Ω/2 = " + fmt(s.zEven / 2) + " Ω",
                   "definition of the common-mode impedance (both strips driven in phase against ground)",
                   "as the even-mode impedance"});
  }
  if (std::isfinite(v.phase)) {
    all.push_back({"vf",
                   tem ? "vf = 1/√εeff = 1/√" + fmt(s.erEff) + " = " + fmt(v.phase / kSpeedOfLight)
                       : "vf = vp/c0 = " + fmt(v.phase) + " m/s / 299792458 m/s = " + fmt(v.phase / kSpeedOfLight),
                   definition, "as the wave's velocity"});
    all.push_back({"wavelength_m",
                   "λ = vp/f = " + fmt(v.phase) + " m/s / " + fmt(f) + " Hz = " + Mm(wavelength, style), definition,
                   "as the wave's velocity"});
    const LineDelays delays = DelaysOf(model, in, s);
    if (delays.Dispersive()) {
      all.push_back({"phase_delay_s_per_m", "τp = β/ω = 1/vp = " + fmt(1e9 * delays.phase) + " ns/m", definition,
                     "as the wave's velocity"});
      all.push_back({"group_delay_s_per_m",
                     "τg = dβ/dω = d(f·τp)/df = " + fmt(1e9 * delays.group) +
                         " ns/m, the derivative of the model's phase delay over f·(1 ± 0.0001)",
                     "definition; the line's dispersion makes it differ from the phase delay",
                     "as the model's dispersion"});
    } else {
      all.push_back({"delay_s_per_m",
                     "τ = 1/vg = 1/" + fmt(v.group) + " m/s = " + fmt(1e9 / v.group) + " ns/m",
                     tem ? "definition (the model has no dispersion here: group and phase delay are equal)"
                         : definition,
                     "as the wave's velocity"});
    }
  }
  const double alphaTotal = s.alphaConductor + s.alphaDielectric;
  if (std::isfinite(alphaTotal)) {
    all.push_back({"loss_db_per_m",
                   "α = 8.686·(αc + αd) = 8.686·(" + fmt(s.alphaConductor) + " + " + fmt(s.alphaDielectric) +
                       ") Np/m = " + fmt(kNeperToDb * alphaTotal) + " dB/m",
                   "sum of the conductor and dielectric loss; 1 Np = 20/ln 10 dB",
                   "a matched line (no mismatch loss); as the two losses"});
  }
  const double length = ValueOf(in, "length");
  if (std::isfinite(length) && std::isfinite(wavelength)) {
    if (std::isfinite(alphaTotal)) {
      all.push_back({"loss_db", "A = α·l = " + fmt(kNeperToDb * alphaTotal) + " dB/m·" + fmt(length) + " m = " +
                                     fmt(kNeperToDb * alphaTotal * length) + " dB",
                     definition, "a matched line (no mismatch loss)"});
    }
    all.push_back({"electrical_length_deg",
                   "θ = 360°·l/λ = 360°·" + Mm(length, style) + "/" + Mm(wavelength, style) + " = " +
                       fmt(360.0 * length / wavelength) + "°",
                   definition, "as the wavelength"});
  }
  const double angle = ValueOf(in, "angle");
  if (std::isfinite(angle) && std::isfinite(wavelength)) {
    all.push_back({"length_for_angle_m",
                   "l = θ/360°·λ = " + fmt(angle) + "°/360°·" + Mm(wavelength, style) + " = " +
                       Mm(angle / 360.0 * wavelength, style),
                   definition, "as the wavelength"});
  }
  return all;
}

bool CompleteInputs(const LineModel& model, Values* in, Failure* failure) {
  const std::vector<Parameter> parameters = model.Parameters();
  for (const auto& [key, value] : *in) {
    bool known = false;
    for (const Parameter& p : parameters) known = known || p.key == key;
    if (!known) {
      *failure = {key, "unknown parameter " + key + " for the " + model.Name() + " line"};
      return false;
    }
    if (!std::isfinite(value)) {
      *failure = {key, "the parameter " + key + " must be a finite number"};
      return false;
    }
  }
  for (const Parameter& p : parameters) {
    if (in->count(p.key)) continue;
    if (p.need == Need::Defaulted) {
      (*in)[p.key] = p.defaultSi;
    } else if (p.need == Need::Required) {
      *failure = {p.key, "missing parameter " + p.key + " (" + p.help + ")"};
      return false;
    }
  }
  return true;
}

}  // namespace dresk::rf
