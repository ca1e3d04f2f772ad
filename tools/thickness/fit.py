#!/usr/bin/env python3
"""Fits the line models' thickness corrections to the field solutions in
tools/thickness/<type>.csv (written by scan.py) and writes them as C++
(rf/thickness_fits.cpp), with the fit's largest and rms error.

The metal's thickness adds capacitance, mostly in air. Per unit length and
in units of ε0, the air line's capacitance grows by ΔCa, a function of the
geometry alone (the same for every εr), and the loaded line's by
ΔC = ΔCa·(1 + K·(εr − 1)/(εr + 1)), K the share of that field in the
dielectric. With the zero-thickness line's Ca0 = η0/(Z0·√εeff0) and
C0 = εeff0·Ca0:
    Ca = Ca0 + ΔCa,  C = C0 + ΔC,  Z = η0/√(Ca·C),  εeff = C/Ca.
ln(ΔCa/tn) and K are each a polynomial of total degree 3 in the logarithms
of the normalised dimensions (u = w/h, g = s/h, tn = t/h; of εr too for K),
fitted by linear least squares to the field solutions, with the field
solution at t = 0 as the base so that the fit measures the metal alone.

A zero-thickness correction of a formula's mode (ln(Z_field/Z_formula) as
a polynomial of degree 4 in ln u, ln g, ln εr) is fitted the same way where the formula
itself is more than 1 % off (the coupled microstrip's odd mode).

Usage: tools/thickness/fit.py   (writes rf/thickness_fits.cpp)
Python 3 standard library only.
"""
import argparse
import csv
import itertools
import math
import os

ETA0 = 376.730313668
HERE = os.path.dirname(os.path.abspath(__file__))

# name, data file, mode suffix, variables of ΔCa, the largest t/s fitted
# (the coplanar lines' metal up to twice the gap: beyond it, walls four
# times taller than the gap is wide, the fit would give up accuracy
# inside for a corner no board has; rf/coplanar.cpp marks it)
THICKNESS = [
    ("kCoupledMicrostripEven", "coupled-microstrip", "_even", ("u", "g", "tn"), None),
    ("kCoupledMicrostripOdd", "coupled-microstrip", "_odd", ("u", "g", "tn"), None),
    ("kCoupledStriplineEven", "coupled-stripline", "_even", ("u", "g", "tn"), None),
    ("kCoupledStriplineOdd", "coupled-stripline", "_odd", ("u", "g", "tn"), None),
    ("kCoplanar", "cpw", "", ("u", "g", "tn"), 2.0),
    ("kGroundedCoplanar", "gcpw", "", ("u", "g", "tn"), 2.0),
]
DEGREE = 3


def load(name):
    path = os.path.join(HERE, name + ".csv")
    if not os.path.exists(path):
        return None
    return [{k: float(v) for k, v in r.items()} for r in csv.DictReader(open(path))]


def monomials(n, degree):
    return [e for e in itertools.product(range(degree + 1), repeat=n) if sum(e) <= degree]


def features(x, ms):
    return [math.prod(xi ** ei for xi, ei in zip(x, e)) for e in ms]


def solve(m):
    n = len(m)
    for i in range(n):
        piv = max(range(i, n), key=lambda k: abs(m[k][i]))
        m[i], m[piv] = m[piv], m[i]
        for k in range(i + 1, n):
            f = m[k][i] / m[i][i]
            for j in range(i, n + 1):
                m[k][j] -= f * m[i][j]
    x = [0.0] * n
    for i in reversed(range(n)):
        x[i] = (m[i][n] - sum(m[i][j] * x[j] for j in range(i + 1, n))) / m[i][i]
    return x


def least_squares(xs, ys):
    n = len(xs[0])
    return solve([[sum(a[i] * a[j] for a in xs) for j in range(n)] + [sum(a[i] * y for a, y in zip(xs, ys))]
                  for i in range(n)])


class Poly:
    def __init__(self, variables, rows, target, degree=DEGREE):
        self.variables = variables
        self.ms = monomials(len(variables), degree)
        logs = [[math.log(r[v]) for v in variables] for r in rows]
        self.box = [(min(l[i] for l in logs), max(l[i] for l in logs)) for i in range(len(variables))]
        self.c = least_squares([features(l, self.ms) for l in logs], [target(r) for r in rows])

    def __call__(self, r):
        x = [min(max(math.log(r[v]), lo), hi) for v, (lo, hi) in zip(self.variables, self.box)]
        return sum(c * f for c, f in zip(self.c, features(x, self.ms)))

    def cpp(self, name, comment):
        exps = ", ".join("{%s}" % ", ".join(str(e) for e in (m + (0,) * (4 - len(m)))) for m in self.ms)
        coeffs = ",\n    ".join(", ".join("%.10g" % c for c in self.c[i:i + 4]) for i in range(0, len(self.c), 4))
        box = ", ".join("{%.6g, %.6g}" % (math.exp(lo), math.exp(hi)) for lo, hi in self.box)
        return ("// %s\nconst LogPolynomial %s = {%d, {%s},\n    {%s},\n    {%s}};\n" %
                (comment, name, len(self.variables), box, exps, coeffs))


def keys(mode):
    """The CSV's columns of a mode's Z and εeff ("" for a single line)."""
    return ("z" + mode if mode else "z0"), "er_eff" + mode


def capacitances(r, mode):
    zk, ek = keys(mode)
    z, e = r[zk], r[ek]
    z0, e0 = r[zk + "_0"], r[ek + "_0"]
    ca, ca0 = ETA0 / (z * math.sqrt(e)), ETA0 / (z0 * math.sqrt(e0))
    return ca, e * ca, ca0, e0 * ca0


def share(r, mode):
    ca, c, ca0, c0 = capacitances(r, mode)
    return ((c - c0) / (ca - ca0) - 1) * (r["er"] + 1) / (r["er"] - 1)


def thickness_fit(name, data, mode, variables, out, most_t_per_s=None):
    rows = load(data)
    if rows is None:
        return None
    if most_t_per_s:
        rows = [r for r in rows if r["tn"] <= most_t_per_s * r["g"]]
    dca = Poly(variables, rows, lambda r: math.log((capacitances(r, mode)[0] - capacitances(r, mode)[2]) / r["tn"]))
    loaded = [r for r in rows if r["er"] > 1]
    k = Poly(variables + ("er",), loaded, lambda r: share(r, mode)) if loaded else None
    errors = []
    zk, ek = keys(mode)
    for r in rows:
        z0, e0 = r[zk + "_0"], r[ek + "_0"]
        ca0 = ETA0 / (z0 * math.sqrt(e0))
        d = r["tn"] * math.exp(dca(r))
        loading = 1 + k(r) * (r["er"] - 1) / (r["er"] + 1) if k else r["er"]
        ca, c = ca0 + d, e0 * ca0 + d * loading
        errors.append((ETA0 / math.sqrt(ca * c) / r[zk] - 1, (c / ca) / r[ek] - 1, r))
    worst = max(errors, key=lambda e: abs(e[0]))
    rms = math.sqrt(sum(e[0] ** 2 for e in errors) / len(errors))
    where = ", ".join("%s = %g" % (v, worst[2][v]) for v in variables + ("er",))
    summary = ("%s: %d field solutions (tools/thickness/%s.csv%s); Z against them: largest %+.2f %% (at %s), "
               "rms %.2f %%; εeff largest %+.2f %%" % (name, len(rows), data,
                                                      ", t ≤ %g·s" % most_t_per_s if most_t_per_s else "",
                                                      100 * worst[0], where, 100 * rms,
                                                      100 * max((e[1] for e in errors), key=abs)))
    print(summary)
    out.append(dca.cpp(name + "Air", summary + "\n// ln(ΔCa/tn) over ln " + ", ln ".join(variables)))
    if k:
        out.append(k.cpp(name + "Share", "K over ln " + ", ln ".join(variables + ("er",))))
    return summary


def formula_fit(out):
    """The coupled microstrip's odd mode at t = 0: ln(Z_field/Z_formula), the
    formula's values as scan.py recorded them (before this correction)."""
    rows = load("coupled-microstrip-t0")
    if rows is None:
        return
    # The usual range of coupled strips on boards; beyond it the fit would
    # give up accuracy inside for the corners (w/h 0.1, s/h 5 in air).
    rows = [r for r in rows if 0.15 <= r["u"] <= 6 and r["g"] <= 3]
    for r in rows:
        r["formula"] = r["formula_z_odd"]
    p = Poly(("u", "g", "er"), rows, lambda r: math.log(r["z_odd"] / r["formula"]), degree=4)
    before = max((r["formula"] / r["z_odd"] - 1 for r in rows), key=abs)
    errors = [r["formula"] * math.exp(p(r)) / r["z_odd"] - 1 for r in rows]
    worst = max(errors, key=abs)
    summary = ("kCoupledMicrostripOddZero: %d field solutions (tools/thickness/coupled-microstrip-t0.csv); "
               "the formula's odd mode against them largest %+.2f %%, corrected %+.2f %% (rms %.2f %%)" %
               (len(rows), 100 * before, 100 * worst, 100 * math.sqrt(sum(e * e for e in errors) / len(errors))))
    print(summary)
    out.append(p.cpp("kCoupledMicrostripOddZero", summary + "\n// ln(Z0o,field/Z0o,formula) over ln u, ln g, ln εr"))


HEADER = """// Generated by tools/thickness/fit.py from the field solutions in
// tools/thickness/*.csv (dresk solve); do not edit by hand. What the fits
// are and how they enter the models: rf/thickness_fits.h.
#include "rf/thickness_fits.h"

namespace dresk::rf {

"""


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--root", default=os.path.dirname(os.path.dirname(HERE)))
    a = ap.parse_args()
    out = []
    formula_fit(out)
    for name, data, mode, variables, most in THICKNESS:
        thickness_fit(name, data, mode, variables, out, most)
    with open(os.path.join(a.root, "rf", "thickness_fits.cpp"), "w") as f:
        f.write(HEADER + "\n".join(out) + "\n}  // namespace dresk::rf\n")


if __name__ == "__main__":
    main()
