#include "core/explain.h"

#include <cmath>

#include "core/cables.h"
#include "core/companion_formulas.h"
#include "core/constants.h"
#include "core/formulas.h"
#include "core/number_text.h"

namespace dresk {

namespace {

using Lines = std::vector<std::string>;

std::string N(long double v) { return ExplainNumber(v); }

// The formulas' own figures ("0.67π", "299.793") in the user's number
// format, as the numbers put in are. Citations ("Table 2.1", "§3.5") are
// left out of it: they are no figures.
std::string L(const std::string& text) { return WithDecimalSeparator(text); }

const std::string& Shown(const TForm1& f, ControlId id) { return f.window[id].text; }

// A formula's value for an explanation, 0 where the calculator would raise an
// error: the read-out then shows the error's consequence, not a number.
template <typename Formula>
long double OrZero(Formula formula) {
  try {
    return formula();
  } catch (const CalcError&) {
    return 0;
  }
}

// The fraction k of the wavelength in metres, as the lengths compute it.
long double LengthMetres(const CalcState& s, long double k) {
  return OrZero([&] {
    const Ext cm = LineWavelengthCm(s.FrequencyMHz, s.VelocityFactor);
    return LengthInUnit(cm, PassLengthFactor(Code(LengthUnit::Metres))) * k;
  });
}

std::string Role(bool computed) {
  return computed ? "Computed from the others." : "Entered; the formula shows how it goes with the others.";
}

std::string CoaxSource() {
  return L("Source: Z0 = (η0 / 2π) · ln(D / d) for a concentric line, η0 ≈ 376.7 Ω, which is 138 · log10(D / d) ") +
         "in air (D. M. Pozar, Microwave Engineering, 4th ed., Table 2.1; ARRL Handbook, transmission lines).";
}
std::string SquareCoaxSource() {
  return L("Source: a round conductor in a square tube taken as a round tube 1.08 times the tube's inside width "
           "(handbook approximations give 1.06–1.08, e.g. RF Cafe's transmission-line formulas).");
}
std::string ParallelSource() {
  return L("Source: Z0 = (η0 / π) · arcosh(D / d) for two round wires in air, η0 / π ≈ 119.9 Ω ") +
         "(Pozar, Microwave Engineering, 4th ed., Table 2.1); 276 · log10(2D / d) when D ≫ d.";
}
std::string SquareWireSource() {
  return L("Source: two round wires as above, a square conductor of side d counted as a round one of diameter "
           "1.18 · d (equivalent radius 0.59 × side: C. A. Balanis, Antenna Theory, table of equivalent radii).");
}

// The first higher-order mode of a round coaxial line, for dimensions in mm.
std::string CoaxCutoff(const TForm1& f) {
  const long double d = f.state.InnerDiameter, D = f.state.OuterDiameter;
  if (!(d > 0) || !(D > d)) return std::string();
  const long double fcGhz = kSpeedOfLight / (kPi * (D + d) / 2);
  const long double mhz = f.state.FrequencyMHz;
  std::string where;
  if (mhz > 0) {
    where = mhz * 1e-3L < fcGhz ? "; " + N(mhz) + " MHz (the length calculator's frequency) lies below it"
                                : "; " + N(mhz) + " MHz (the length calculator's frequency) lies ABOVE it: "
                                  "the formula no longer describes the line";
  }
  return "With d and D in mm, the TE11 mode propagates above fc = c / (π · (D + d) / 2) = " + N(fcGhz) +
         " GHz in air (a dielectric divides it by √εr; Pozar §3.5)" + where + ".";
}

Lines RoundGeometry(const TForm1& f, ControlId id) {
  const CalcState& s = f.state;
  const LineType type = s.LineType;
  const std::string d = N(s.InnerDiameter), D = N(s.OuterDiameter), Z = N(s.Impedance);
  Lines out;
  const bool parallel = IsParallel(type);
  const bool squareCoax = type == LineType::SquareCoax;
  const bool squareWire = type == LineType::ParallelSquare;
  const std::string ratio = L(squareCoax ? "1.08 · D / d" : squareWire ? "D / (1.18 · d)" : "D / d");
  const std::string ratioNums = squareCoax   ? L("1.08 · ") + D + " / " + d
                                : squareWire ? D + L(" / (1.18 · ") + d + ")"
                                             : D + " / " + d;
  if (id == f.ImpedanceValue) {
    if (parallel) {
      out.push_back(L("Z = 119.9 · arcosh(") + ratio + L(") = 119.9 · arcosh(") + ratioNums + ") = " + Shown(f, id) +
                    " Ω");
    } else {
      out.push_back("Z = 138 · log10(" + ratio + ") = 138 · log10(" + ratioNums + ") = " + Shown(f, id) + " Ω");
    }
    out.push_back(Role(s.RequireImpedance));
  } else if (id == f.InnerValue) {
    if (parallel) {
      const std::string k = L(squareWire ? " / 1.18" : "");
      out.push_back(L("d = D / cosh(Z / 119.9)") + k + " = " + D + " / cosh(" + Z + L(" / 119.9)") + k + " = " +
                    Shown(f, id));
    } else {
      const std::string k = L(squareCoax ? " · 1.08" : "");
      out.push_back("d = D" + k + " / 10^(Z / 138) = " + D + k + " / 10^(" + Z + " / 138) = " + Shown(f, id));
    }
    out.push_back(Role(s.RequireInner));
  } else {
    if (parallel) {
      const std::string k = L(squareWire ? " · 1.18" : "");
      out.push_back(L("D = d · cosh(Z / 119.9)") + k + " = " + d + " · cosh(" + Z + L(" / 119.9)") + k + " = " +
                    Shown(f, id));
    } else {
      const std::string k = L(squareCoax ? " / 1.08" : "");
      out.push_back("D = d · 10^(Z / 138)" + k + " = " + d + " · 10^(" + Z + " / 138)" + k + " = " + Shown(f, id));
    }
    out.push_back(Role(s.RequireOuter));
  }
  switch (type) {
    case LineType::RoundCoax:
      out.push_back(CoaxSource());
      out.push_back("Accurate: exact for a lossless air-filled concentric line (a solid dielectric divides Z by √εr).");
      if (std::string c = CoaxCutoff(f); !c.empty()) out.push_back(c);
      break;
    case LineType::SquareCoax:
      out.push_back(SquareCoaxSource());
      out.push_back("Accurate: an approximation, best when d is well below D; air filled.");
      break;
    case LineType::ParallelRound:
      out.push_back(ParallelSource());
      out.push_back("Accurate: exact for two bare round wires in air away from other objects; insulation "
                    "(twin lead) lowers Z and VF, nearby ground changes Z.");
      break;
    default:  // LineType::ParallelSquare
      out.push_back(SquareWireSource());
      out.push_back("Accurate: an approximation, best when the spacing is large against d.");
      break;
  }
  return out;
}

Lines StripGeometry(const TForm1& f, ControlId id) {
  const CalcState& s = f.state;
  const std::string er = N(s.Er), h = N(s.InnerSpacing), w = N(s.StripWidth), t = N(s.StripThickness),
                    z = N(s.Impedance);
  Lines out;
  const std::string form = L("Z = 60 / √εr · ln(4 · (2h + t) / (0.67π · (0.8w + t)))");
  if (id == f.StripLineZo) {
    out.push_back(form + " = 60 / √" + er + " · ln(4 · (2 · " + h + " + " + t + L(") / (0.67π · (0.8 · ") + w +
                  " + " + t + "))) = " + Shown(f, id) + " Ω");
    out.push_back(Role(s.RequireImpedance));
  } else if (id == f.HalfInnerSpacing) {
    out.push_back(L("h = (e^(√εr · Z / 60) · 0.67π · (0.8w + t) − 4t) / 8 = (e^(√") + er + " · " + z +
                  L(" / 60) · 0.67π · (0.8 · ") + w + " + " + t + ") − 4 · " + t + ") / 8 = " + Shown(f, id));
    out.push_back(Role(s.RequireInner));
  } else if (id == f.WidthValue) {
    out.push_back(L("w = ((8h + 4t) / (0.67π · e^(√εr · Z / 60)) − t) / 0.8 = ((8 · ") + h + " + 4 · " + t +
                  L(") / (0.67π · e^(√") + er + " · " + z + " / 60)) − " + t + L(") / 0.8 = ") + Shown(f, id));
    out.push_back(Role(s.RequireOuter));
  } else {
    out.push_back(L("t = (0.8w · K − 8h) / (4 − K), K = 0.67π · e^(√εr · Z / 60) = (0.8 · ") + w + " · K − 8 · " +
                  h + L(") / (4 − K), K = 0.67π · e^(√") + er + " · " + z + " / 60) = " + Shown(f, id));
    out.push_back(Role(s.RequireThickness));
  }
  out.push_back("Here h is the gap to each ground plane, so the planes are b = 2h + t apart.");
  out.push_back("Source: the strip-line formula of the IPC design guides (IPC-2141, IPC-2251), after S. B. Cohn's "
                "strip-line analysis.");
  const long double b = 2 * s.InnerSpacing + s.StripThickness;
  std::string today;
  if (b > s.StripThickness && b > 0) {
    const long double wr = s.StripWidth / (b - s.StripThickness);
    const long double tr = s.StripThickness / b;
    const bool inside = wr > 0 && wr < 0.35L && tr >= 0 && tr < 0.25L && s.Er >= 1 && s.Er <= 15;
    today = " Today w / (b − t) = " + N(wr) + ", t / b = " + N(tr) + ": " +
            (inside ? "inside that range." : "OUTSIDE that range, treat the result as a rough guide.");
  }
  out.push_back(L("Accurate: IPC-2251 gives the range w / (b − t) < 0.35, t / b < 0.25, 1 < εr < 15; within 1–2 % of "
                  "a field solver for 0.05 < w / (b − t) < 0.35, worse below.") +
                today);
  return out;
}

// The fraction of a wavelength a length read-out shows; 0 for others.
long double LengthFraction(const TForm1& f, ControlId id) {
  if (id == f.Panel10) return 0.25L;
  if (id == f.Panel11) return 0.5L;
  if (id == f.Panel13) return 0.75L;
  if (id == f.Panel12) return 1.0L;
  return 0;
}

std::string FractionName(long double k) {
  if (k == 0.25L) return "¼ λ";
  if (k == 0.5L) return "½ λ";
  if (k == 0.75L) return "¾ λ";
  return "λ";
}

Lines Lengths(const TForm1& f, ControlId id, const Cable* cable) {
  const CalcState& s = f.state;
  const long double k = LengthFraction(f, id);
  Lines out;
  const long double metres = LengthMetres(s, k);
  const std::string frac = k == 1 ? "" : " · " + N(k);
  out.push_back(FractionName(k) + " = c / f · VF" + frac + L(" = 299.793 / ") + N(s.FrequencyMHz) + " · " +
                N(s.VelocityFactor) + frac + " = " + N(metres) + " m; shown in " + LengthUnitSymbol(s.LengthUnit) + ": " +
                Shown(f, id));
  out.push_back(L("Source: a wave on a line travels at VF times the speed of light, so λ = c / f · VF "
                  "(ARRL Antenna Book, transmission lines); c taken as 299.793 m·MHz."));
  out.push_back("Accurate: as far as VF is right at this frequency: listed VFs vary between batches and are lower at "
                "HF, so measure a stub for cut lengths; connectors add electrical length.");
  if (cable != nullptr) {
    out.push_back(LengthLossLine(f, id, *cable));
    const std::string size = CableSizeText(*cable);
    if (!size.empty()) {
      std::string line = "Cable " + cable->name + ": " + size + ".";
      if (cable->maxFrequencyMHz > 0 && s.FrequencyMHz > cable->maxFrequencyMHz) {
        line += " " + N(s.FrequencyMHz) + " MHz is above that limit.";
      }
      out.push_back(line);
    }
  }
  return out;
}

Lines ZRequired(const TForm1& f) {
  const CalcState& s = f.state;
  return {"Z = √(Zin / N · Zout) = √(" + N(s.ZinPort) + " / " + std::to_string(s.PortCount) + " · " +
              N(s.ZoutCombiner) + ") = " + Shown(f, f.Panel15) + " Ω",
          "Source: the quarter-wave transformer Z1 = √(Z0 · ZL) (Pozar, Microwave Engineering, 4th ed., §2.5); N "
          "equal ports in parallel present Zin / N.",
          "Accurate: exact only where the section is a quarter wave long (use the coaxial lengths with its cable's "
          "VF); the bandwidth shrinks as N · Zout / Zin moves away from 1; resistive ports assumed."};
}

Lines Fractions(const TForm1& f, ControlId id) {
  static const int kDenominators[5] = {64, 32, 16, 8, 4};
  const CalcState& s = f.state;
  const int item = f.window.ItemIndex(f.RadioGroup2);
  const std::string denominator = item >= 0 && item <= 4 ? std::to_string(kDenominators[item]) : "?";
  Lines out;
  if (id == f.Panel17) {
    out.push_back("x = n / " + denominator + " = " + std::to_string(s.FractionNumerator) + " / " + denominator +
                  " = " + Shown(f, id));
  } else {
    out.push_back(L("mm = x · 25.4 = ") + N(s.FractionDecimal) + L(" · 25.4 = ") + Shown(f, id));
  }
  out.push_back(L("Source: 1 inch = 25.4 mm exactly (the international inch of 1959)."));
  out.push_back("Accurate: exact; the read-outs round to 4 places of an inch and 3 of a millimetre.");
  return out;
}

Lines Vswr(const TForm1& f, ControlId id) {
  const CalcState& s = f.state;
  const long double pf = s.ForwardPower, pr = s.ReflectedPower;
  const long double rho = pf > 0 && pr >= 0 ? OrZero([&] { return ReflectionFromPowers(pf, pr); }) : 0;
  const std::string rhoLine = "ρ = √(Pr / Pf) = √(" + N(pr) + " / " + N(pf) + ") = " + N(rho);
  Lines out;
  if (id == f.Panel30) {
    out.push_back(rhoLine + "; VSWR = (1 + ρ) / (1 − ρ) = " + Shown(f, id));
  } else if (id == f.Panel31) {
    out.push_back(rhoLine + "; RL = −20 · log10(ρ) = " + Shown(f, id));
  } else {
    out.push_back("η = (1 − Pr / Pf) · 100 = (1 − " + N(pr) + " / " + N(pf) + ") · 100 = " + Shown(f, id));
  }
  out.push_back("Source: reflection coefficient, VSWR and return loss of a line (Pozar, Microwave Engineering, "
                "4th ed., §2.3).");
  out.push_back("Accurate: exact for the true forward and reflected power; a coupler of finite directivity puts the "
                "true value between the minimum and maximum read-outs beside it.");
  return out;
}

Lines CouplerError(const TForm1& f, ControlId id) {
  const CalcState& s = f.state;
  const std::string pf = N(s.ForwardPower), pr = N(s.ReflectedPower), dd = N(s.CouplerDirectivity);
  const std::string d = N(OrZero([&] { return DirectivityRatio(s.CouplerDirectivity); }));
  const std::string where = ", where d = 10^(D / 10) = 10^(" + dd + " / 10) = " + d;
  Lines out;
  if (id == f.Panel35 || id == f.Panel36) {
    const std::string sign = id == f.Panel35 ? "+" : "−";
    out.push_back(std::string("Pf ") + (id == f.Panel35 ? "max" : "min") + " = (√Pf " + sign + " √(Pr / d))² = (√" +
                  pf + " " + sign + " √(" + pr + " / " + d + "))² = " + Shown(f, id) + where);
  } else if (id == f.Panel37 || id == f.Panel38) {
    const std::string sign = id == f.Panel37 ? "+" : "−";
    out.push_back(std::string("Pr ") + (id == f.Panel37 ? "max" : "min") + " = (√Pr " + sign + " √(Pf / d))² = (√" +
                  pr + " " + sign + " √(" + pf + " / " + d + "))² = " + Shown(f, id) + where);
  } else if (id == f.Panel39 || id == f.Panel40) {
    const std::string which = id == f.Panel39 ? "Pr max" : "Pr min";
    out.push_back("VSWR = (1 + ρ) / (1 − ρ), ρ = √(" + which + " / Pf max) = √(" + Shown(f, id == f.Panel39 ? f.Panel37 : f.Panel38) +
                  " / " + Shown(f, f.Panel35) + ") = " + Shown(f, id));
  } else {
    const bool low = id == f.Panel45;
    out.push_back(std::string("RL = |10 · log10(") + (low ? "Pr min / Pf max" : "Pr max / Pf min") + ")| = |10 · log10(" +
                  Shown(f, low ? f.Panel38 : f.Panel37) + " / " + Shown(f, low ? f.Panel35 : f.Panel36) + ")| = " +
                  Shown(f, id));
  }
  out.push_back("Source: each wave leaks through a coupler of directivity D dB into the other reading and adds in or "
                "out of phase, giving the worst cases (directivity as in Pozar, Microwave Engineering, 4th ed., §7.1).");
  out.push_back("Accurate: bounds, not a correction: the true value lies between them; matched coupler and "
                "detectors assumed.");
  return out;
}

Lines Dish(const TForm1& f, ControlId id) {
  const CalcState& s = f.state;
  const long double lambda = OrZero([&] { return DishWavelengthM(s.FrequencyMHz); });
  Lines out;
  if (id == f.Panel21 || id == f.Panel27) {
    if (id == f.Panel21) {
      std::string now = "?";
      try {
        now = FixedText(DishGainDbi(s.DishDiameter, s.FrequencyMHz, s.DishEfficiency), 6, 2);
      } catch (const CalcError&) {
      }
      out.push_back("G = η · (π · D / λ)², λ = 300 / f = 300 / " + N(s.FrequencyMHz) + " = " + N(lambda) +
                    " m; 10 · log10(" + N(s.DishEfficiency) + " · (π · " + N(s.DishDiameter) + " / " + N(lambda) +
                    ")²) = " + now + " dBi");
      // The gain read-outs follow a band step or a dish change, not a typed
      // frequency; then they still show the gain they last computed.
      if (now != Shown(f, id)) {
        out.push_back("The read-out shows " + Shown(f, id) + " dBi, computed at the frequency it last followed "
                      "(a band step or a dish change recomputes it; a typed frequency does not).");
      }
      out.push_back("Source: gain of an aperture antenna 4π · A · η / λ² (J. D. Kraus, Antennas; C. A. Balanis, "
                    "Antenna Theory, aperture antennas).");
    } else {
      out.push_back(L("dBd = dBi − 2.15 = ") + Shown(f, f.Panel21) + L(" − 2.15 = ") + Shown(f, id) + " dBd");
      out.push_back(L("Source: a half-wave dipole has 2.15 dBi (J. D. Kraus, Antennas)."));
    }
    out.push_back(L("Accurate: η (aperture efficiency, typically 0.5–0.65) covers illumination, spill-over, blockage and "
                    "surface error; the formula needs a dish many wavelengths across; c rounded to 300 m·MHz."));
  } else if (id == f.Panel23 || id == f.Panel26) {
    const bool focal = id == f.Panel23;
    const std::string metres = focal ? N(s.FocalLength) : N(s.DishDiameter);
    std::string line = focal ? "F = D · F/D = " + N(s.DishDiameter) + " · " + N(s.DishFd) + " = " + metres + " m"
                             : "D = " + metres + " m";
    if (!s.MetricDish) line += L("; in feet m / 12 · 39.37 = ") + Shown(f, id);
    out.push_back(line);
    out.push_back(focal ? "Source: the definition of the F/D ratio." : L("Source: 1 m = 39.37 in (the US survey inch)."));
    out.push_back(L("Accurate: exact; the feet use 39.37 inches per metre (0.0002 % above the international inch)."));
  } else if (id == f.Panel18 || id == f.Panel19) {
    const long double rho =
        OrZero([&] { return DishVertexReflection(s.FrequencyMHz, s.FeedGain, s.FocalLength); });
    const std::string rhoLine = "ρ = λ · G_feed / (4π · F) = " + N(lambda) + " · " + N(s.FeedGain) + " / (4π · " +
                                N(s.FocalLength) + ") = " + N(rho);
    if (id == f.Panel18) {
      out.push_back(rhoLine + "; shown: " + Shown(f, id));
    } else {
      out.push_back(rhoLine + "; VSWR = (1 + ρ) / (1 − ρ), RL = −20 · log10(ρ): " + Shown(f, id));
    }
    out.push_back("Source: the reflection of a paraboloid's vertex back into its feed, λ · G_feed / (4π · F) "
                  "(S. Silver, Microwave Antenna Theory and Design, MIT Radiation Laboratory Series vol. 12).");
    out.push_back("Accurate: G_feed enters as typed, as a power ratio (the row is labelled dBi); needs F many "
                  "wavelengths; a vertex plate or offset feed reduces the reflection.");
  }
  return out;
}

}  // namespace

std::string ExplainNumber(long double v) {
  std::string t = FixedText(v, 6, 12);
  if (t.find('E') != std::string::npos) return t;
  const char sep = CurrentNumberFormat().decimalSeparator;
  if (t.find(sep) != std::string::npos) {
    while (!t.empty() && t.back() == '0') t.pop_back();
    if (!t.empty() && t.back() == sep) t.pop_back();
  }
  if (t == "-0") t = "0";
  return t;
}

std::string LengthLossLine(const TForm1& f, ControlId id, const Cable& cable) {
  const long double k = LengthFraction(f, id);
  if (k == 0) return std::string();
  const CalcState& s = f.state;
  if (s.FrequencyMHz == 0) return std::string();
  const double metres = static_cast<double>(LengthMetres(s, k));
  const double mhz = static_cast<double>(s.FrequencyMHz);
  LengthLoss loss;
  if (cable.loss.size() < 2) return "Loss on " + cable.name + ": no attenuation figures are listed for it.";
  if (!LossOfLength(cable, mhz, metres, &loss)) {
    return "Loss on " + cable.name + ": beyond what its attenuation figures can tell at this length and frequency.";
  }
  std::string line = "Loss on " + cable.name + ": " + N(metres) + " m at " + N(mhz) + " MHz lose " +
                     FixedText(loss.db, 10, 3) + " dB matched, " + FixedText(loss.delivered * 100, 10, 1) +
                     " % of the power delivered (" + N(loss.attenuation.dbPer100m) + " dB/100 m, ";
  if (loss.attenuation.extrapolated) {
    line += "EXTRAPOLATED outside the listed " + N(cable.loss.front().mhz) + "–" + N(cable.loss.back().mhz) +
            " MHz with the fit " + N(loss.attenuation.fitA) + " · √f + " + N(loss.attenuation.fitB) + " · f).";
  } else {
    line += "interpolated log-log between the listed points).";
  }
  return line;
}

std::vector<std::string> Explain(const TForm1& f, ControlId id, const Cable* cable) {
  if (id == kNoControl) return {};
  const LineType type = f.state.LineType;
  if (id == f.ImpedanceValue || id == f.InnerValue || id == f.OuterValue) {
    return IsRoundConductor(type) ? RoundGeometry(f, id) : Lines();
  }
  if (id == f.StripLineZo || id == f.HalfInnerSpacing || id == f.WidthValue || id == f.ThicknessValue) {
    return type == LineType::StripLine ? StripGeometry(f, id) : Lines();
  }
  if (LengthFraction(f, id) != 0) return Lengths(f, id, cable);
  if (id == f.Panel15) return ZRequired(f);
  if (id == f.Panel17 || id == f.Panel22) return Fractions(f, id);
  if (id == f.Panel30 || id == f.Panel31 || id == f.Panel33) return Vswr(f, id);
  if (id == f.Panel35 || id == f.Panel36 || id == f.Panel37 || id == f.Panel38 || id == f.Panel39 ||
      id == f.Panel40 || id == f.Panel45 || id == f.Panel46) {
    return CouplerError(f, id);
  }
  return Dish(f, id);
}

bool SolverLineOf(const TForm1& f, ControlId id, SolverLine* out) {
  const CalcState& s = f.state;
  const LineType type = s.LineType;
  SolverLine line;
  if (id == f.ImpedanceValue && IsRoundConductor(type)) {
    const long double d = s.InnerDiameter, D = s.OuterDiameter;
    line.formulaOhms = static_cast<double>(OrZero([&] { return LineImpedance(type, d, D); }));
    switch (type) {
      case LineType::RoundCoax:
        line.type = "coax";
        break;
      case LineType::SquareCoax:
        line.type = "square-coax";
        break;
      case LineType::ParallelRound:
        line.type = "twin";
        break;
      default:  // LineType::ParallelSquare
        line.type = "square-twin";
        break;
    }
    // All four in air; D is the tube's inside width or the centre spacing.
    if (IsParallel(type)) {
      line.inputs = {{type == LineType::ParallelSquare ? "w" : "diameter", static_cast<double>(d)},
                     {"spacing", static_cast<double>(D)}};
    } else {
      line.inputs = {{"inner", static_cast<double>(d)}, {"outer", static_cast<double>(D)}};
    }
    line.inputs["er"] = 1;
  } else if (id == f.StripLineZo && type == LineType::StripLine) {
    // h is the gap to each plane: the planes lie 2h + t apart.
    line.type = "stripline";
    line.formulaOhms = static_cast<double>(
        OrZero([&] { return StripImpedance(s.Er, s.InnerSpacing, s.StripWidth, s.StripThickness).Z; }));
    line.inputs = {{"w", static_cast<double>(s.StripWidth)},
                   {"b", static_cast<double>(2 * s.InnerSpacing + s.StripThickness)},
                   {"t", static_cast<double>(s.StripThickness)},
                   {"er", static_cast<double>(s.Er)}};
  } else {
    return false;
  }
  if (!(line.formulaOhms > 0) || !std::isfinite(line.formulaOhms)) return false;
  *out = line;
  return true;
}

std::string SolverComparison(double solverOhms, double relativeError, double formulaOhms) {
  // Significant digits only: an estimate of 0.0123 % reads 0.01 %.
  const auto rounded = [](double v, int digits) {
    if (v == 0 || !std::isfinite(v)) return v;
    const double scale = std::pow(10.0, digits - 1 - std::floor(std::log10(std::fabs(v))));
    return std::round(v * scale) / scale;
  };
  const double difference = 100 * (formulaOhms - solverOhms) / solverOhms;
  const std::string sign = difference > 0 ? "+" : difference < 0 ? "−" : "";
  return "Field solver: " + N(rounded(solverOhms, 5)) + " Ω ± " + N(rounded(100 * relativeError, 1)) +
         " % for this cross-section (2-D quasi-static boundary elements); the formula is " + sign +
         N(rounded(std::fabs(difference), 3)) + " % from it.";
}

std::vector<ControlId> ExplainedControls(const TForm1& f) {
  return {f.InnerValue, f.OuterValue, f.ImpedanceValue, f.HalfInnerSpacing, f.WidthValue, f.ThicknessValue,
          f.StripLineZo, f.Panel10,  f.Panel11,        f.Panel13,          f.Panel12,   f.Panel15,
          f.Panel17,    f.Panel22,   f.Panel30,       f.Panel31,          f.Panel33,   f.Panel35,
          f.Panel36,    f.Panel37,   f.Panel38,       f.Panel39,          f.Panel40,   f.Panel45,
          f.Panel46,    f.Panel21,   f.Panel27,       f.Panel23,          f.Panel26,   f.Panel18,
          f.Panel19};
}

}  // namespace dresk
