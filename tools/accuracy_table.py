#!/usr/bin/env python3
"""Measures how far each closed-form impedance formula is from the field
solution of its cross-section, over the geometry's usual range, by running
`dresk solve ... --json` (and `dresk geometry ... --json` for the line
geometries of the calculator window), and writes docs/accuracy.md and the
help page docs/help/html/accuracy.html.

Usage: tools/accuracy_table.py [--dresk build/dresk] [--root .]
Python 3 standard library only.
"""
import argparse
import html
import json
import math
import os
import subprocess
import sys


def run(dresk, words):
    result = subprocess.run([dresk] + words + ["--json"], capture_output=True, text=True, timeout=600)
    if result.returncode != 0:
        raise RuntimeError("dresk %s: %s" % (" ".join(words), result.stderr.strip()))
    return json.loads(result.stdout)


def fmt(x, digits=4):
    if isinstance(x, str):
        return x
    return "%.*g" % (digits, x)


class Table:
    def __init__(self, title, setting, column, formula_name, note=""):
        self.title, self.setting, self.column, self.formula_name = title, setting, column, formula_name
        self.note = note  # what the formula's authors claim, beside what was measured
        self.rows = []  # (ratio, solver, formula, difference, estimate)

    def add(self, ratio, solver, formula, estimate, valid=True):
        self.rows.append((ratio, solver, formula, (formula - solver) / solver, estimate, valid))

    def summary(self):
        return (self.note + " " if self.note else "") + self.measured()

    def measured(self):
        within1 = [r for r in self.rows if abs(r[3]) <= 0.01]
        worst = max(self.rows, key=lambda r: abs(r[3]))
        text = "Largest difference %+.2f %% at %s = %s (formula %s Ω against %s Ω by field solution). " % (
            100 * worst[3], self.column, fmt(worst[0]), fmt(worst[2]), fmt(worst[1]))
        marked = [r for r in self.rows if not r[5]]
        if marked:
            text += ("Marked: the model warns that %s = %s lie%s outside its range. " % (
                self.column, "; ".join(fmt(r[0]) for r in marked), "s" if len(marked) == 1 else ""))
        if len(within1) == len(self.rows):
            text += "The formula stays within ±1 % over the whole range."
        elif not within1:
            text += "The formula is more than 1 % off everywhere in the range."
        else:
            good = "; ".join(fmt(r[0]) for r in within1)
            text += "Within ±1 %% at %s = %s; beyond 1 %% elsewhere." % (self.column, good)
        return text

    def markdown(self):
        lines = ["## %s" % self.title, "", self.setting, "",
                 "| %s | field solution (Ω) | %s (Ω) | difference | solver's error estimate |" % (
                     self.column, self.formula_name),
                 "|---:|---:|---:|---:|---:|"]
        for ratio, solver, formula, diff, est, valid in self.rows:
            lines.append("| %s | %s | %s | %+.2f %%%s | ±%s %% |" % (
                fmt(ratio), fmt(solver, 5), fmt(formula, 5), 100 * diff, "" if valid else " (marked)",
                fmt(100 * est, 2)))
        lines += ["", self.summary(), ""]
        return "\n".join(lines)

    def html(self):
        e = html.escape
        out = ["<h2>%s</h2>" % e(self.title), "<p>%s</p>" % e(self.setting), "<table border=\"1\" cellpadding=\"3\">",
               "<tr><th>%s</th><th>field solution (Ω)</th><th>%s (Ω)</th><th>difference</th>"
               "<th>solver's error estimate</th></tr>" % (e(self.column), e(self.formula_name))]
        for ratio, solver, formula, diff, est, valid in self.rows:
            out.append("<tr><td>%s</td><td>%s</td><td>%s</td><td>%+.2f %%%s</td><td>±%s %%</td></tr>" % (
                fmt(ratio), fmt(solver, 5), fmt(formula, 5), 100 * diff, "" if valid else " (marked)",
                fmt(100 * est, 2)))
        out += ["</table>", "<p>%s</p>" % e(self.summary())]
        return "\n".join(out)


def impedance_in_range(j):
    """False when the model marks its impedance: any of its warnings but
    those about the loss (at 1 MHz the copper is thinner than three skin
    depths, which only the loss minds)."""
    for w in j.get("warnings", []):
        if w.startswith("formula: ") and "loss" not in w:
            return False
    return True


def line_table(dresk, title, setting, column, ltype, cases, coupled=False, t_um=None):
    """cases: (ratio, [words]) for `dresk solve ltype words`; the formula is
    the line engine's model of the same type."""
    t = Table(title, setting, column, "formula Zdiff" if coupled else "formula Z0")
    for ratio, words in cases:
        j = run(dresk, ["solve", ltype] + words + ["--f", "1MHz"])
        key = "z_diff" if coupled else "z0"
        t.add(ratio, j[key], j["formula_" + key], j["error_estimate"], impedance_in_range(j))
        sys.stderr.write("%s %s %s\n" % (ltype, fmt(ratio), fmt(j[key])))
    t.model, t.t_um = ltype, t_um
    return t


def window_table(dresk, title, setting, column, cases, note=""):
    """cases: (ratio, [solve words], [geometry words])."""
    t = Table(title, setting, column, "window's formula", note)
    for ratio, solve_words, geometry_words in cases:
        j = run(dresk, ["solve"] + solve_words)
        g = run(dresk, ["geometry"] + geometry_words)
        t.add(ratio, j["z0"], g["z0"], j["error_estimate"])
        sys.stderr.write("%s %s %s\n" % (solve_words[0], fmt(ratio), fmt(j["z0"])))
    return t


def s(x):
    return "%.6g" % x


# The copper of printed boards: none, ½ oz, 1 oz and 2 oz.
THICKNESSES_UM = (0, 18, 35, 70)


def printed_tables(dresk):
    """The printed lines at each copper thickness over the geometries boards
    use: thin prepregs (h = 0.1–0.2 mm) to thick cores (1.6 mm)."""
    out = []
    er = "4.4"
    for t_um in THICKNESSES_UM:
        t = s(t_um / 1000)
        ms = [(0.2, 0.1), (0.2, 0.35), (0.2, 1), (1.6, 0.3), (1.6, 1.5), (1.6, 3), (1.6, 10), (0.1, 0.18)]
        out.append(line_table(
            dresk, "Microstrip, εr = 4.4, t = %g µm" % t_um, "h and w in mm; 1 MHz (quasi-static).",
            "h, w", "microstrip", [("%g, %g" % (h, w), ["--w", s(w), "--h", s(h), "--t", t, "--er", er])
                                  for h, w in ms], t_um=t_um))
        sl = [(0.3, 0.05), (0.3, 0.1), (0.3, 0.2), (0.5, 0.15), (0.5, 0.5), (1, 0.35), (1, 1)]
        out.append(line_table(
            dresk, "Stripline, εr = 4.4, t = %g µm" % t_um, "b (ground spacing) and w in mm.",
            "b, w", "stripline", [("%g, %g" % (b, w), ["--w", s(w), "--b", s(b), "--t", t, "--er", er])
                                 for b, w in sl], t_um=t_um))
        cp = [(1.6, 1, 0.2), (1.6, 1, 0.5), (1.6, 0.5, 0.15), (0.8, 0.3, 0.1), (0.5, 0.3, 0.15), (0.5, 0.5, 0.3),
              (0.2, 0.3, 0.15), (1.6, 2.5, 0.25), (1.6, 1, 1), (1.6, 1, 2)]
        for ltype, name in (("cpw", "Coplanar waveguide"), ("gcpw", "Grounded coplanar waveguide")):
            out.append(line_table(
                dresk, "%s, εr = 4.4, t = %g µm" % (name, t_um), "h, w and gap s in mm.",
                "h, w, s", ltype, [("%g, %g, %g" % c, ["--h", s(c[0]), "--w", s(c[1]), "--s", s(c[2]), "--t", t,
                                                         "--er", er]) for c in cp], t_um=t_um))
        cm = [(0.1, 0.1, 0.1), (0.2, 0.12, 0.2), (0.2, 0.2, 0.1), (0.2, 0.3, 0.3), (0.5, 0.25, 0.25),
              (0.5, 0.5, 0.15), (1.6, 1, 0.2), (1.6, 0.5, 0.5), (1.6, 3, 0.3), (1.6, 2, 1.6)]
        out.append(line_table(
            dresk, "Edge-coupled microstrip, εr = 4.4, t = %g µm: differential impedance" % t_um,
            "h, w and gap s in mm.", "h, w, s", "coupled-microstrip",
            [("%g, %g, %g" % c, ["--h", s(c[0]), "--w", s(c[1]), "--s", s(c[2]), "--t", t, "--er", er])
             for c in cm], coupled=True, t_um=t_um))
        cs = [(0.3, 0.08, 0.1), (0.3, 0.1, 0.05), (0.5, 0.2, 0.2), (0.5, 0.1, 0.25), (0.5, 0.2, 0.1),
              (1, 0.2, 0.2), (1, 0.5, 0.5), (1, 0.5, 0.1)]
        out.append(line_table(
            dresk, "Edge-coupled stripline, εr = 4.4, t = %g µm: differential impedance" % t_um,
            "b (ground spacing), w and gap s in mm.", "b, w, s", "coupled-stripline",
            [("%g, %g, %g" % c, ["--b", s(c[0]), "--w", s(c[1]), "--s", s(c[2]), "--t", t, "--er", er])
             for c in cs], coupled=True, t_um=t_um))
    return out


def tables(dresk):
    out = printed_tables(dresk)
    wh = [0.1, 0.2, 0.5, 1, 2, 5, 10]
    out.append(line_table(
        dresk, "Microstrip, εr = 2.2, t = 0 µm",
        "h = 1 mm, w from 0.1 to 10 mm, 1 MHz (quasi-static).", "w/h", "microstrip",
        [(r, ["--w", s(r), "--h", "1", "--t", "0", "--er", "2.2"]) for r in wh]))
    out.append(line_table(
        dresk, "Stripline, εr = 1, t = 0", "b = 1 mm; the exact value is Cohn's elliptic-integral form.",
        "w/b", "stripline", [(r, ["--w", s(r), "--b", "1", "--t", "0", "--er", "1"]) for r in (0.1, 0.2, 0.5, 1, 1.44, 2)]))
    out.append(line_table(
        dresk, "Coaxial line (line engine)", "d = 1 mm, εr = 1; the formula is exact.", "D/d", "coax",
        [(r, ["--inner", "1", "--outer", s(r), "--er", "1"]) for r in (1.2, 2, 3.5, 10)]))
    out.append(line_table(
        dresk, "Two-wire line (line engine)", "d = 1 mm, εr = 1; the formula (arcosh) is exact.",
        "spacing/d", "twin", [(r, ["--diameter", "1", "--spacing", s(r), "--er", "1"]) for r in (1.1, 1.5, 3, 10)]))
    # The calculator window's line geometries: air lines and its strip line.
    ratios = (1.2, 1.5, 2.3, 3.5, 10)
    out.append(window_table(
        dresk, "Window: round coax, Z = 138 log10(D/d)", "d = 1 mm, air.", "D/d",
        [(r, ["coax", "--inner", "1", "--outer", s(r), "--er", "1"], ["coax", "--inner", "1", "--outer", s(r)])
         for r in ratios]))
    out.append(window_table(
        dresk, "Window: round conductor in a square tube, Z = 138 log10(1.08 D/d)",
        "d = 1 mm, D the tube's inside width, air.", "D/d",
        [(r, ["square-coax", "--inner", "1", "--outer", s(r)], ["square-coax", "--inner", "1", "--outer", s(r)])
         for r in ratios],
        note="The factor 1.08 counts the square tube as a round one; it is a large-ratio approximation, and "
             "close to the tube the square's corners matter."))
    out.append(window_table(
        dresk, "Window: parallel round wires, Z = 119.9 arcosh(D/d)", "d = 1 mm, D centre spacing, air.", "D/d",
        [(r, ["twin", "--diameter", "1", "--spacing", s(r), "--er", "1"], ["parallel", "--inner", "1", "--outer", s(r)])
         for r in (1.1, 1.5, 2.3, 3.5, 10)]))
    out.append(window_table(
        dresk, "Window: parallel square bars, Z = 119.9 arcosh(D/(1.18 d))", "d = 1 mm side, D centre spacing, air.",
        "D/d",
        [(r, ["square-twin", "--w", "1", "--spacing", s(r)], ["parallel-square", "--inner", "1", "--outer", s(r)])
         for r in (1.2, 1.5, 2.3, 3.5, 10)],
        note="The equivalent round diameter 1.18 d of a square bar holds for a bar alone; when the bars come "
             "close the charge crowds onto their facing sides and the formula's Z falls far below the true one."))
    for t in (0, 0.05):
        out.append(window_table(
            dresk, "Window: strip line, t = %g mm" % t,
            "Strip centred between planes b = 2h + t apart, b = 1 mm, air; Z = 60/√εr ln(4b/(0.67π(0.8w + t))).",
            "w/b",
            [(r, ["stripline", "--w", s(r), "--b", "1", "--t", s(t), "--er", "1"],
              ["strip", "--h", s((1 - t) / 2), "--w", s(r), "--t", s(t), "--er", "1"])
             for r in (0.1, 0.2, 0.3, 0.5, 1, 1.44, 2)],
            note="Its authors state 1-2 % for w/(2h) < 0.35 and t/(2h + t) < 0.25; wider strips lie outside "
                 "that range and the formula falls away fast there."))
    return out


def elliptic_k(k):
    """K(k) by the arithmetic-geometric mean: K = π / (2·AGM(1, √(1 − k²)))."""
    a, b = 1.0, math.sqrt(1 - k * k)
    for _ in range(60):
        if abs(a - b) <= 1e-16 * a:
            break
        a, b = (a + b) / 2, math.sqrt(a * b)
    return math.pi / (2 * a)


ETA0 = 376.730313668  # Ω


def cohn(k, er):
    """Zero-thickness strips between planes (Cohn, IRE Trans. MTT-2 1954, MTT-3 1955), exact:
    η0/(4√εr)·K(k')/K(k), k = tanh(πw/2b) for one strip, tanh(πw/2b)·tanh(π(w+s)/2b) (even) and
    tanh(πw/2b)/tanh(π(w+s)/2b) (odd) for a pair."""
    return ETA0 / (4 * math.sqrt(er)) * elliptic_k(math.sqrt(1 - k * k)) / elliptic_k(k)


class SolverTable:
    """The solver against exact solutions: its true error beside its own estimate."""

    def __init__(self):
        self.rows = []  # (line, exact, solver, true error, estimate)

    def markdown(self):
        lines = ["## The field solver against exact solutions", "",
                 "Each line solved by `dresk solve` with its default tolerance; the true error is "
                 "|solver − exact| / exact, the estimate the solver's own error_estimate (the largest of Z0 "
                 "and εeff). The estimate must cover the true error.", "",
                 "| line | exact Z (Ω) | field solution (Ω) | true error | solver's error estimate |",
                 "|---|---|---|---|---|"]
        for name, exact, solver, err, est in self.rows:
            lines.append("| %s | %s | %s | %.4f %% | %.4f %% |" % (name, fmt(exact, 7), fmt(solver, 7), 100 * err,
                                                                 100 * est))
        covered = all(err <= est for _, _, _, err, est in self.rows)
        lines += ["", "The estimate covers the true error on every line." if covered else
                  "The estimate misses the true error on at least one line.", ""]
        return "\n".join(lines)

    def html(self):
        e = html.escape
        rows = ["<h2>The field solver against exact solutions</h2>",
                "<table><tr><th>line</th><th>exact Z (Ω)</th><th>field solution (Ω)</th><th>true error</th>"
                "<th>solver's error estimate</th></tr>"]
        for name, exact, solver, err, est in self.rows:
            rows.append("<tr><td>%s</td><td>%s</td><td>%s</td><td>%.4f %%</td><td>%.4f %%</td></tr>" % (
                e(name), fmt(exact, 7), fmt(solver, 7), 100 * err, 100 * est))
        rows.append("</table>")
        return "\n".join(rows)


def solver_table(dresk):
    t = SolverTable()
    cases = []
    for d, D, er in ((1, 1.02, 1), (1, 1.2, 1), (1, 3.5, 2.25), (0.2, 10, 1)):
        cases.append(("coax D/d = %g, εr = %g" % (D / d, er),
                      ["coax", "--inner", s(d), "--outer", s(D), "--er", s(er)], "z0",
                      ETA0 / (2 * math.pi * math.sqrt(er)) * math.log(D / d)))
    for a in (1.1, 6.5):
        cases.append(("two wires spacing/d = %g" % a, ["twin", "--diameter", "1", "--spacing", s(a), "--er", "1"],
                      "z0", ETA0 / math.pi * math.acosh(a)))
    for w in (0.2, 1.44, 4):
        cases.append(("stripline w/b = %g, t = 0 (Cohn)" % w,
                      ["stripline", "--w", s(w), "--b", "1", "--t", "0", "--er", "1"], "z0",
                      cohn(math.tanh(math.pi * w / 2), 1)))
    for w, gap in ((0.5, 0.1), (0.8, 0.5)):
        t1, t2 = math.tanh(math.pi * w / 2), math.tanh(math.pi * (w + gap) / 2)
        words = ["coupled-stripline", "--w", s(w), "--s", s(gap), "--b", "1", "--t", "0", "--er", "1"]
        cases.append(("coupled stripline w/b = %g, s/b = %g, even mode (Cohn)" % (w, gap), words, "z_even",
                      cohn(t1 * t2, 1)))
        cases.append(("coupled stripline w/b = %g, s/b = %g, odd mode (Cohn)" % (w, gap), words, "z_odd",
                      cohn(t1 / t2, 1)))
    for name, words, key, exact in cases:
        j = run(dresk, ["solve"] + words)
        t.rows.append((name, exact, j[key], abs(j[key] - exact) / exact, j["error_estimate"]))
        sys.stderr.write("%s %s\n" % (name, fmt(j[key])))
    return t


INTRO = ("How far each closed-form impedance formula is from the field solution of the same cross-section "
         "(`dresk solve`, a 2-D quasi-static boundary-element solution refined until its own error estimate is "
         "below 0.08 %). Difference = (formula − field solution) / field solution. Generated by "
         "`tools/accuracy_table.py` from `dresk solve --json` and `dresk geometry --json`; do not edit by hand.")


# The help's navigation line, as on the other pages.
NAV = ('<p class="nav"><a href="index.html">Overview</a> | <a href="line-geometry.html">Line geometry</a> | '
       '<a href="strip-line.html">Strip line</a> | <a href="transition.html">¼ wave transition</a> | '
       '<a href="coax-lengths.html">Coaxial lengths</a> | <a href="fractions.html">Fractions</a> | '
       '<a href="vswr.html">VSWR</a> | <a href="dish.html">Dish</a></p>')


def summary(ts):
    """The printed lines' largest difference at each copper thickness."""
    names = [("microstrip", "Microstrip"), ("stripline", "Stripline"), ("cpw", "Coplanar waveguide"),
             ("gcpw", "Grounded coplanar waveguide"), ("coupled-microstrip", "Edge-coupled microstrip (Zdiff)"),
             ("coupled-stripline", "Edge-coupled stripline (Zdiff)")]
    rows = []
    for model, name in names:
        cells = []
        for t_um in THICKNESSES_UM:
            found = [t for t in ts if getattr(t, "model", None) == model and getattr(t, "t_um", None) == t_um]
            inside = [r[3] for t in found for r in t.rows if r[5]]
            marked = [r[3] for t in found for r in t.rows if not r[5]]
            cell = "%+.2f %%" % (100 * max(inside, key=abs)) if inside else "–"
            if marked:
                cell += " (marked: %+.2f %%)" % (100 * max(marked, key=abs))
            cells.append(cell)
        rows.append((name, cells))
    return rows


SUMMARY_TITLE = "Summary: the printed lines' largest difference at each copper thickness"
SUMMARY_NOTE = ("The largest difference over the geometries of the tables below (εr = 4.4; substrates 0.1 to "
                "1.6 mm) where the model claims its range; in brackets the largest where the model marks its "
                "result as outside its range (a warning beside the result). The thickness corrections of the "
                "coupled and coplanar lines are fitted to field solutions (tools/thickness/); their ranges are "
                "in each model's help.")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--dresk", default="build/dresk")
    parser.add_argument("--root", default=".")
    args = parser.parse_args()
    ts = tables(args.dresk) + [solver_table(args.dresk)]
    md = ["# Accuracy of the impedance formulas against the field solver", "", INTRO, ""]
    md += ["## " + SUMMARY_TITLE, "", SUMMARY_NOTE, "",
           "| line | " + " | ".join("t = %g µm" % t for t in THICKNESSES_UM) + " |",
           "|---|" + "---:|" * len(THICKNESSES_UM)]
    md += ["| %s | %s |" % (name, " | ".join(cells)) for name, cells in summary(ts)]
    md.append("")
    md += [t.markdown() for t in ts]
    with open(os.path.join(args.root, "docs", "accuracy.md"), "w", encoding="utf-8") as f:
        f.write("\n".join(md))
    page = ["<!DOCTYPE html>", "<html lang=\"en\">", "<head>",
            "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">",
            "<title>Accuracy of the formulas</title>",
            "<link rel=\"stylesheet\" type=\"text/css\" href=\"style.css\">", "</head>", "<body>",
            NAV, "", "<h1>Accuracy of the impedance formulas against the field solver</h1>",
            "<p>%s</p>" % html.escape(INTRO.replace("`", ""))]
    page += ["<h2>%s</h2>" % html.escape(SUMMARY_TITLE), "<p>%s</p>" % html.escape(SUMMARY_NOTE),
             "<table border=\"1\" cellpadding=\"3\">",
             "<tr><th>line</th>" + "".join("<th>t = %g µm</th>" % t for t in THICKNESSES_UM) + "</tr>"]
    page += ["<tr><td>%s</td>%s</tr>" % (html.escape(name), "".join("<td>%s</td>" % c for c in cells))
             for name, cells in summary(ts)]
    page.append("</table>")
    page += [t.html() for t in ts]
    page += ["", "</body>", "</html>", ""]
    with open(os.path.join(args.root, "docs", "help", "html", "accuracy.html"), "w", encoding="utf-8") as f:
        f.write("\n".join(page))


if __name__ == "__main__":
    main()
