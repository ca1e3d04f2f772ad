/*
 * Turns a workbench result into the texts of the results table. ResultKeys picks the rows and
 * their order, ResultLabel names each row, and ShowResult gives each row's value with its unit and
 * a rich-text tooltip holding the formula, the numbers put into it and its source. When the load
 * is an SWR of unknown phase (`phase` set), most rows go to ShowRange, which shows a low … high
 * span over every phase. Matched loss and electrical length still come from the marked point.
 * Missing numbers become "undefined", "infinite" and the like, chosen by Optional and the `none`
 * lambda, and numbers are formatted with the same helpers the Smith chart uses.
 */
#include "feedwindow/result_texts.h"

#include <QObject>
#include <cmath>

#include "designer/quantity_text.h"
#include "feedwindow/smith_chart.h"

namespace dresk::feedwindow {

using designer::FormatNumber;
using feedline::Complex;

namespace {


// The source line that most tooltips end with, shared so that every row cites it the same way.
const QString kPozar = QStringLiteral("Pozar, Microwave Engineering, 4th ed., sec. 2.7 (the terminated lossy line)");

// Uses four significant digits by default, and FigureText turns a NaN or infinity into "undefined"
// rather than a number.
QString N(double v, const QLocale& l, int digits = 4) { return FigureText(v, l, digits); }

// A number with its unit; "undefined" alone where there is no number.
QString U(double v, const QLocale& l, int digits, const QString& unit) {
  // The unit is appended only to a finite value; a non-finite one gets the bare word, with no unit
  // after it.
  return std::isfinite(v) ? FormatNumber(v, l, digits) + unit : QObject::tr("undefined");
}

// The sign is picked separately and the imaginary part printed as its absolute value, so 50 − j10
// never shows as "+ j-10". NaN parts print as "undefined" through N.
QString C(Complex z, const QLocale& l) {
  return N(z.real(), l) + (z.imag() < 0 ? QStringLiteral(" − j") : QStringLiteral(" + j")) + N(std::abs(z.imag()), l);
}

// Each part is HTML-escaped before it goes into the <qt> markup, so characters such as "<" in a
// formula or an error text cannot break the rich text. The numbers line is left out when it is
// empty.
QString Tip(const QString& title, const QString& formula, const QString& numbers, const QString& source) {
  QString tip = QStringLiteral("<qt><b>") + title.toHtmlEscaped() + QStringLiteral("</b><br>") + formula.toHtmlEscaped();
  if (!numbers.isEmpty()) tip += QStringLiteral("<br>") + numbers.toHtmlEscaped();
  tip += QStringLiteral("<br><i>") + QObject::tr("Source:") + QStringLiteral("</i> ") + source.toHtmlEscaped() +
         QStringLiteral("</qt>");
  return tip;
}

// `none` is what an empty figure means (infinite, all, matched) where its
// inputs are numbers; `defined` false: they are not, and neither is it.
QString Optional(const std::optional<double>& v, const QLocale& l, const QString& unit, const QString& none,
                 bool defined = true) {
  // For example, an SWR with no value: with `defined` true and `none` "infinite" it shows
  // "infinite"; with `defined` false it shows "undefined". A present value is shown to five digits
  // with its unit.
  if (v) return U(*v, l, 5, unit);
  return defined ? none : QObject::tr("undefined");
}

}  // namespace

// With an unknown phase there is no single Γ or Zin, so those rows are swapped for the ranges of
// |Z|, R and X. The band row exists only in the other branch.
std::vector<std::string> ResultKeys(const WorkbenchResult& result) {
  if (result.ok() && result.phase) {
    // The figures `dresk feed --swr` gives, each as its range over the phase.
    std::vector<std::string> keys = {"swrLoad", "swrIn",       "zInMagnitude", "rIn",       "xIn",
                                     "returnLoss", "matchedLoss", "totalLoss",  "electrical"};
    // Any one of the three power figures being present brings in all four power rows.
    if (result.phase->powerLoadW || result.phase->powerLostW || result.phase->voltagePeakV) {
      for (const char* k : {"powerLoad", "powerLost", "vPeak", "iPeak"}) keys.push_back(k);
    }
    return keys;
  }
  std::vector<std::string> keys = {"zIn",        "gammaLoad",   "gammaIn",   "swrLoad",   "swrIn",
                                   "returnLoss", "matchedLoss", "totalLoss", "electrical"};
  // Here only the load power decides whether the power rows are shown.
  if (result.ok() && result.Marked().powerLoadW) {
    for (const char* k : {"powerLoad", "powerLost", "vPeak", "iPeak"}) keys.push_back(k);
  }
  // A single frequency has no band, so at least two sweep points are needed for this row.
  if (result.ok() && result.sweep.size() > 1) keys.push_back("bandSwr");
  return keys;
}

// Maps each key of ResultKeys to its translated label. An unknown key is shown as its own text
// rather than as an empty label.
QString ResultLabel(const std::string& key) {
  if (key == "zIn") return QObject::tr("Impedance at the input");
  if (key == "gammaLoad") return QObject::tr("Γ at the load");
  if (key == "gammaIn") return QObject::tr("Γ at the input");
  if (key == "swrLoad") return QObject::tr("SWR at the load");
  if (key == "swrIn") return QObject::tr("SWR at the input");
  if (key == "returnLoss") return QObject::tr("Return loss at the input");
  if (key == "matchedLoss") return QObject::tr("Matched loss");
  if (key == "totalLoss") return QObject::tr("Total loss");
  if (key == "electrical") return QObject::tr("Electrical length");
  if (key == "powerLoad") return QObject::tr("Power at the load");
  if (key == "powerLost") return QObject::tr("Power lost in the line");
  if (key == "vPeak") return QObject::tr("Peak voltage on the line");
  if (key == "iPeak") return QObject::tr("Peak current on the line");
  if (key == "bandSwr") return QObject::tr("SWR at the input over the band");
  if (key == "zInMagnitude") return QObject::tr("|Z| at the input");
  if (key == "rIn") return QObject::tr("R at the input");
  if (key == "xIn") return QObject::tr("X at the input");
  return QString::fromStdString(key);
}

namespace {

// A figure of an SWR load of unknown phase: its best and worst case.
ResultText ShowRange(const std::string& key, const WorkbenchResult& r, const QLocale& l) {
  ResultText out;
  // Precondition: `r.phase` is set; ShowResult calls this only in that case.
  const feedline::PhaseRange& range = *r.phase;
  const feedline::FeedPoint& p = r.Marked();
  struct Figure {
    const char* key;
    // A pointer to a member of PhaseRange, so one table picks the right range for each key without
    // a branch per key.
    const std::optional<feedline::Range> feedline::PhaseRange::*member;
    const char* unit;
    const char* formula;
  };
  // matchedLoss, electrical and bandSwr have no entry, so for them the lookup below finds nothing
  // and the ResultText stays empty.
  static const Figure kFigures[] = {
      {"swrLoad", &feedline::PhaseRange::swrLoad, "", "SWR = (1 + |ΓL|)/(1 − |ΓL|), ΓL against the line's Zc"},
      {"swrIn", &feedline::PhaseRange::swrIn, "", "SWR = (1 + |Γin|)/(1 − |Γin|), Γin = ΓL·e^(−2γl)"},
      {"zInMagnitude", &feedline::PhaseRange::impedanceMagnitudeIn, " Ω", "|Zin|, Zin = Zc·(1 + Γin)/(1 − Γin)"},
      {"rIn", &feedline::PhaseRange::resistanceIn, " Ω", "Re Zin, Zin = Zc·(1 + Γin)/(1 − Γin)"},
      {"xIn", &feedline::PhaseRange::reactanceIn, " Ω", "Im Zin, Zin = Zc·(1 + Γin)/(1 − Γin)"},
      {"returnLoss", &feedline::PhaseRange::returnLossInDb, " dB", "RL = −20·log10|Γin|"},
      {"totalLoss", &feedline::PhaseRange::totalLossDb, " dB",
       "TL = 10·log10(P_in/P_load): the matched loss and the added loss of the mismatch"},
      {"powerLoad", &feedline::PhaseRange::powerLoadW, " W", "P_load = P_in·10^(−TL/10)"},
      {"powerLost", &feedline::PhaseRange::powerLostW, " W", "P_lost = P_in − P_load"},
      {"vPeak", &feedline::PhaseRange::voltagePeakV, " V", "the highest |V(d)| along the line (peak, √2·rms)"},
      {"iPeak", &feedline::PhaseRange::currentPeakA, " A", "the highest |I(d)| along the line (peak)"},
  };
  // Searches the whole table without breaking out early; the keys are distinct, so at most one
  // entry matches.
  const Figure* figure = nullptr;
  for (const Figure& f : kFigures) {
    if (key == f.key) figure = &f;
  }
  // An unlisted key gives an empty value and tooltip.
  if (figure == nullptr) return out;
  // `value` is the optional range; an empty one means the figure has no bound at some phase.
  const auto& value = range.*(figure->member);
  const QString unit = QString::fromUtf8(figure->unit);
  // Only the three figures taken from Zin are withheld when the input's phase is lost; SWR, loss
  // and power ranges are still shown.
  const bool phaseLost = range.inputPhaseLost && (key == "zInMagnitude" || key == "rIn" || key == "xIn");
  if (phaseLost) {
    // The reason is in the tooltip: a long text would widen the results' column.
    out.value = QObject::tr("unknown");
  } else if (value && std::isfinite(value->low) && std::isfinite(value->high)) {
    // The two ends are compared as formatted text. For example, 1.50001 and 1.50004 at five digits
    // both print the same, so one value is shown with "(at every phase)".
    const QString low = N(value->low, l, 5), high = N(value->high, l, 5);
    // Shown once where the phase moves it by less than the digits shown.
    out.value = low == high ? low + unit + QObject::tr(" (at every phase)") : low + QStringLiteral(" … ") + high + unit;
  } else {
    // Reached when the range is empty or either end is not finite.
    out.value = QObject::tr("unbounded (infinite at some phase)");
  }
  // |Γ| follows from the SWR alone. For example, SWR 3 gives (3 − 1)/(3 + 1) = 0.5 at every phase.
  const double rho = (r.swr - 1) / (r.swr + 1);
  // The numbers line repeats the inputs (SWR, its reference, length, Zc, frequency) and ends with
  // the shown value. The phase-lost reason is appended here rather than in the value.
  const QString numbers =
      QObject::tr("SWR %1 against %2 Ω: |Γ| = (S − 1)/(S + 1) = %3 at every phase φ; %4 of line, Zc = %5 Ω at %6: %7")
          .arg(N(r.swr, l, 5), N(r.swrReferenceOhms, l, 5), N(rho, l, 5), N(r.metres, l, 5) + QStringLiteral(" m"),
               C(p.zc, l), FrequencyText(p.hz, l), out.value) +
      (phaseLost ? QStringLiteral("; ") + QObject::tr("the line is too long for a double to hold its phase (2βl rounds by more than a microradian), so the phase at the input is not known") : QString());
  // The tooltip wraps the figure's own formula in the min/max over φ from 0° to 360°.
  out.tip = Tip(ResultLabel(key),
                QObject::tr("the smallest and largest of %1 over every phase of the load, ΓL = |Γ|·e^(jφ) against the "
                            "reference, φ from 0° to 360°")
                    .arg(QString::fromUtf8(figure->formula)),
                numbers,
                kPozar + QObject::tr("; as dresk feed --swr computes it: |Γ|, SWR, return loss, R, X and |Z| in closed "
                                     "form from the circles the phase traces, the loss and the power from their "
                                     "stationary points, the peak voltage and current searched over the phase"));
  return out;
}

}  // namespace

// A failed result gives an empty ResultText for every key.
ResultText ShowResult(const std::string& key, const WorkbenchResult& r, const QLocale& l) {
  ResultText out;
  if (!r.ok()) return out;
  // Matched loss and electrical length skip ShowRange, because its table has no entry for them,
  // and are worked out from the marked point like any other load.
  if (r.phase && key != "matchedLoss" && key != "electrical") return ShowRange(key, r, l);
  const feedline::FeedPoint& p = r.Marked();
  // The propagation constant at the marked frequency supplies the α and β that the tooltips quote.
  const feedline::Propagation prop = r.line->At(p.hz);
  const double alpha = prop.gamma.real(), beta = prop.gamma.imag();
  const double gl = std::abs(p.gammaLoad), gi = std::abs(p.gammaIn);
  // When |ΓL|, |Γin| or α is not finite, loss and power figures show "undefined" instead of their
  // `none` text.
  const bool defined = std::isfinite(gl) && std::isfinite(gi) && std::isfinite(alpha);
  // An active load's passive figures do not exist; say why, not "infinite".
  const auto none = [&p](const QString& passive) {
    // Wraps each row's passive word ("infinite", "none" …), so for an active load the row says why
    // there is no number.
    return p.activeLoad ? QObject::tr("undefined (active load)") : passive;
  };
  const QString metres = N(r.metres, l, 5) + QStringLiteral(" m");
  const QString label = ResultLabel(key);
  if (key == "zIn") {
    // The reason is in the tooltip: a long text would widen the results' column.
    out.value = InputImpedanceText(p, l, 5);
    // When the input's phase is lost, the tooltip gives the reason instead of the substituted
    // formula.
    out.tip = Tip(label, QStringLiteral("Zin = Zc·(1 + Γin)/(1 − Γin)"),
                  p.inputPhaseLost ? QObject::tr("undefined: ") + QObject::tr("the line is too long for a double to hold its phase (2βl rounds by more than a microradian), so the phase at the input is not known")
                                   : QStringLiteral("= %1·(1 + (%2))/(1 − (%2)) = %3").arg(C(p.zc, l), C(p.gammaIn, l), out.value),
                  kPozar);
  } else if (key == "gammaLoad") {
    out.value = ReflectionText(p.gammaLoad, l, 5);
    // A load with no impedance is an open, whose ΓL is 1 by definition, so no substitution is
    // shown.
    out.tip = Tip(label, QStringLiteral("ΓL = (ZL − Zc)/(ZL + Zc), against the line's own Zc"),
                  p.zLoad ? QStringLiteral("= (%1 − %2)/(%1 + %2) = %3").arg(C(*p.zLoad, l), C(p.zc, l), out.value)
                          : QObject::tr("an open: ΓL = 1"),
                  QStringLiteral("Pozar, Microwave Engineering, 4th ed., sec. 2.3"));
  } else if (key == "gammaIn") {
    out.value = InputReflectionText(p, l, 5);
    // The numbers line shows the magnitude only, |ΓL|·e^(−2αl); the phase part (β) is listed but
    // not used in it.
    out.tip = Tip(label, QStringLiteral("Γin = ΓL·e^(−2γl), γ = α + jβ; |Γin| = |ΓL|·e^(−2αl)"),
                  QStringLiteral("α = %1 Np/m, β = %2 rad/m, l = %3: |Γin| = %4·e^(−2·%1·%5) = %6")
                      .arg(N(alpha, l), N(beta, l), metres, N(gl, l), N(r.metres, l, 5), N(gi, l, 5)),
                  kPozar);
  } else if (key == "swrLoad" || key == "swrIn") {
    // One branch serves both SWR rows. For example, |Γ| = 1 (finite, with no SWR value) shows
    // "infinite", a non-finite |Γ| shows "undefined", and an active load shows "undefined (active
    // load)".
    const bool atLoad = key == "swrLoad";
    const std::optional<double> swr = atLoad ? p.swrLoad : p.swrIn;
    const double g = atLoad ? gl : gi;
    out.value = Optional(swr, l, QString(), none(QObject::tr("infinite")), std::isfinite(g));
    out.tip = Tip(label, QStringLiteral("SWR = (1 + |Γ|)/(1 − |Γ|)"),
                  QStringLiteral("= (1 + %1)/(1 − %1) = %2").arg(N(g, l, 5), out.value),
                  QStringLiteral("Pozar, Microwave Engineering, 4th ed., sec. 2.3"));
  } else if (key == "returnLoss") {
    // A matched input (no return loss value) reads "infinite (matched)" as long as |Γin| is
    // finite.
    out.value = Optional(p.returnLossInDb, l, QStringLiteral(" dB"), none(QObject::tr("infinite (matched)")), std::isfinite(gi));
    out.tip = Tip(label, QStringLiteral("RL = −20·log10|Γin|"),
                  QStringLiteral("= −20·log10(%1) = %2").arg(N(gi, l, 5), out.value),
                  QStringLiteral("Pozar, Microwave Engineering, 4th ed., sec. 2.3"));
  } else if (key == "matchedLoss") {
    out.value = U(p.matchedLossDb, l, 5, QStringLiteral(" dB"));
    // 8.686 is 20/ln 10, the dB in one neper. For example, α = 0.01 Np/m over 30 m gives 8.686 ×
    // 0.3 ≈ 2.61 dB.
    out.tip = Tip(label, QStringLiteral("A = 8.686·α·l (the loss into a matched load)"),
                  QStringLiteral("= 8.686 × %1 Np/m × %2 = %3").arg(N(alpha, l), metres, out.value),
                  QObject::tr("α from the cable's data sheet points (log-log between them) or the typed loss; ") + kPozar);
  } else if (key == "totalLoss") {
    // When no power reaches the load, the total loss has no value and reads "all".
    out.value = Optional(p.totalLossDb, l, QStringLiteral(" dB"), none(QObject::tr("all (no power reaches the load)")), defined);
    // Recomputed here only for the tooltip. For example, α = 0.01 Np/m and l = 30 m give a = e^0.6
    // ≈ 1.822.
    const double a = std::exp(2 * alpha * r.metres);
    out.tip = Tip(label,
                  QStringLiteral("TL = 10·log10((a² − |ΓL|²)/(a·(1 − |ΓL|²))), a = e^(2αl): the matched loss "
                                 "and the added loss of the mismatch"),
                  QStringLiteral("a = e^(2·%1·%2) = %3, |ΓL| = %4: TL = %5").arg(N(alpha, l), N(r.metres, l, 5), N(a, l, 6), N(gl, l, 5), out.value),
                  QObject::tr("the power into the line against the power at the load, ") + kPozar +
                      QObject::tr("; the closed form as in the ARRL Antenna Book's feed-line chapter"));
  } else if (key == "electrical") {
    // Degrees are also given in wavelengths by dividing by 360. For example, 450° shows "(1.25
    // λ)".
    out.value = std::isfinite(p.electricalDegrees)
                    ? N(p.electricalDegrees, l, 5) + QStringLiteral("° (") + N(p.electricalDegrees / 360, l, 4) + QObject::tr(" λ)")
                    : QObject::tr("undefined");
    out.tip = Tip(label, QStringLiteral("θ = β·l, β = ω/(VF·c0)"),
                  QStringLiteral("= %1 rad/m × %2 = %3°, VF %4").arg(N(beta, l), metres, N(p.electricalDegrees, l, 5),
                                                                    N(r.line->VelocityFactorAt(p.hz), l, 4)),
                  kPozar);
  } else if (key == "powerLoad" || key == "powerLost") {
    const bool load = key == "powerLoad";
    out.value = Optional(load ? p.powerLoadW : p.powerLostW, l, QStringLiteral(" W"), none(QObject::tr("none")), defined);
    // The input power is rebuilt as load power plus lost power, with a missing part counted as
    // zero.
    const double pin = (p.powerLoadW ? *p.powerLoadW : 0) + (p.powerLostW ? *p.powerLostW : 0);
    out.tip = Tip(label, load ? QStringLiteral("P_load = P_in·10^(−TL/10)") : QStringLiteral("P_lost = P_in − P_load"),
                  QStringLiteral("P_in = %1 W, TL = %2: %3").arg(N(pin, l, 5), Optional(p.totalLossDb, l, QStringLiteral(" dB"), QStringLiteral("∞")), out.value),
                  QObject::tr("the power into the line is what the transmitter (or a tuner in the shack) delivers; ") + kPozar);
  } else if (key == "vPeak" || key == "iPeak") {
    const bool volts = key == "vPeak";
    // One branch serves both peaks, choosing the figure and its unit by the key.
    out.value = Optional(volts ? p.voltagePeakV : p.currentPeakA, l, volts ? QStringLiteral(" V") : QStringLiteral(" A"),
                         none(QObject::tr("unbounded")), defined);
    out.tip = Tip(label,
                  volts ? QStringLiteral("the highest |V(d)| = |V⁺|·|e^(γd)|·|1 + ΓL·e^(−2γd)| along the line (peak, √2·rms)")
                        : QStringLiteral("the highest |I(d)| = |V⁺/Zc|·|e^(γd)|·|1 − ΓL·e^(−2γd)| along the line (peak)"),
                  QObject::tr("= %1, for the cable's voltage and current ratings").arg(out.value), kPozar);
  } else if (key == "bandSwr") {
    // Takes the lowest and highest input SWR over the sweep, stopping at the first point without a
    // finite SWR.
    std::optional<double> low, high;
    bool undefined = false;
    for (const feedline::FeedPoint& q : r.sweep) {
      if (!q.swrIn || !std::isfinite(*q.swrIn)) {
        // The band reads "undefined at some points" if that point's |Γin| is not finite, its SWR
        // exists but is not finite, or its load is active. Otherwise (no SWR with a finite |Γ|) it
        // reads "up to infinite".
        undefined = !std::isfinite(std::abs(q.gammaIn)) || q.swrIn || q.activeLoad;
        // Clearing `high` forces the value below to one of the two words, even if earlier points
        // gave a span.
        high.reset();
        break;
      }
      low = low ? std::min(*low, *q.swrIn) : *q.swrIn;
      high = high ? std::max(*high, *q.swrIn) : *q.swrIn;
    }
    // `low` and `high` are both set only if every point had a finite SWR.
    out.value = low && high ? N(*low, l) + QStringLiteral(" … ") + N(*high, l)
                : undefined     ? QObject::tr("undefined at some points")
                                : QObject::tr("up to infinite");
    // The tooltip gives the point count and the first and last frequencies of the sweep.
    out.tip = Tip(label, QStringLiteral("the lowest and highest SWR = (1 + |Γin|)/(1 − |Γin|) over the band's points"),
                  QObject::tr("%1 points from %2 to %3").arg(r.sweep.size()).arg(FrequencyText(r.sweep.front().hz, l), FrequencyText(r.sweep.back().hz, l)),
                  kPozar);
  }
  return out;
}

}  // namespace dresk::feedwindow
