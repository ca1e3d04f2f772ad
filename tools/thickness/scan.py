#!/usr/bin/env python3
"""Solves the cross-sections behind the line models' fitted thickness
corrections with `dresk solve --json` and writes them as CSV
(tools/thickness/<type>.csv): the data the corrections in rf/ were fitted
to. Every geometry is solved at its thickness and at t = 0, so the fit sees
the metal's effect alone.

Usage: tools/thickness/scan.py TYPE [--dresk build/dresk] [--jobs 2]
Python 3 standard library only.
"""
import argparse
import concurrent.futures
import csv
import itertools
import json
import os
import subprocess
import sys

H = 1.0  # mm: every grid is in units of the substrate height or ground spacing

GRIDS = {
    # u = w/h, g = s/h, tn = t/h
    "coupled-microstrip": dict(
        keys=("u", "g", "tn", "er"),
        points=list(itertools.product((0.2, 0.5, 1, 2, 4), (0.1, 0.2, 0.5, 1, 2),
                                      (0.02, 0.05, 0.1, 0.2, 0.35), (2.2, 4.4, 10))),
        words=lambda u, g, tn, er: ["--w", u, "--s", g, "--h", H, "--t", tn, "--er", er]),
    # The zero-thickness modes, for the odd mode's correction of the formula itself.
    "coupled-microstrip-t0": dict(
        solver="coupled-microstrip", formula="z_odd", keys=("u", "g", "tn", "er"),
        points=list(itertools.product((0.1, 0.15, 0.2, 0.3, 0.5, 0.7, 1, 1.5, 2, 3, 4, 6, 10),
                                      (0.1, 0.15, 0.2, 0.3, 0.5, 0.7, 1, 1.5, 2, 3, 5), (0,), (1.0, 2.2, 4.4, 10))),
        words=lambda u, g, tn, er: ["--w", u, "--s", g, "--h", H, "--t", tn, "--er", er]),
    # u = w/b, g = s/b, tn = t/b
    "coupled-stripline": dict(
        keys=("u", "g", "tn", "er"),
        points=list(itertools.product((0.1, 0.2, 0.35, 0.5, 1, 2), (0.05, 0.1, 0.2, 0.5, 1),
                                      (0.01, 0.02, 0.05, 0.1, 0.175), (1.0,))),
        words=lambda u, g, tn, er: ["--w", u, "--s", g, "--b", H, "--t", tn, "--er", er]),
    # u = w/h, g = s/h, tn = t/h
    "microstrip": dict(
        keys=("u", "tn", "er"),
        points=list(itertools.product((0.1, 0.2, 0.5, 1, 2, 4, 10), (0.02, 0.05, 0.1, 0.2, 0.35),
                                      (2.2, 4.4, 10))),
        words=lambda u, tn, er: ["--w", u, "--h", H, "--t", tn, "--er", er]),
    "stripline": dict(
        keys=("u", "tn", "er"),
        points=list(itertools.product((0.1, 0.2, 0.35, 0.5, 1, 2), (0.01, 0.02, 0.05, 0.1, 0.175), (1.0,))),
        words=lambda u, tn, er: ["--w", u, "--b", H, "--t", tn, "--er", er]),
    # u = w/h, g = s/h, tn = t/h
    "cpw": dict(
        keys=("u", "g", "tn", "er"),
        points=list(itertools.product((0.1, 0.25, 0.6, 1.5), (0.05, 0.1, 0.2, 0.5, 1),
                                      (0.01, 0.02, 0.05, 0.1, 0.2), (2.2, 4.4, 10))),
        words=lambda u, g, tn, er: ["--w", u, "--s", g, "--h", H, "--t", tn, "--er", er]),
    "gcpw": dict(
        keys=("u", "g", "tn", "er"),
        points=list(itertools.product((0.1, 0.25, 0.6, 1.5), (0.05, 0.1, 0.2, 0.5, 1),
                                      (0.01, 0.02, 0.05, 0.1, 0.2), (2.2, 4.4, 10))),
        words=lambda u, g, tn, er: ["--w", u, "--s", g, "--h", H, "--t", tn, "--er", er]),
}


def solve(dresk, ltype, words):
    r = subprocess.run([dresk, "solve", ltype] + ["%.6g" % x if isinstance(x, float) or isinstance(x, int) else x
                                                   for x in words] + ["--json"],
                       capture_output=True, text=True, timeout=900)
    if r.returncode != 0:
        return None
    return json.loads(r.stdout)


THIN = {}  # the t = 0 solutions, each solved once


def row(dresk, ltype, grid, point):
    named = dict(zip(grid["keys"], point))
    ltype = grid.get("solver", ltype)
    thick = solve(dresk, ltype, grid["words"](*point))
    flat = tuple(0 if k == "tn" else v for k, v in named.items())
    if named.get("tn") == 0:
        THIN[flat] = thick
    if flat not in THIN:
        THIN[flat] = solve(dresk, ltype, grid["words"](*flat))
    thin = THIN[flat]
    if thick is None or thin is None:
        return None
    out = dict(named)
    fields = ("z_even", "z_odd", "er_eff_even", "er_eff_odd") if "z_even" in thick else ("z0", "er_eff")
    for f in fields:
        out[f] = thick[f]
        out[f + "_0"] = thin[f]
    out["estimate"] = max(thick["error_estimate"], thin["error_estimate"])
    if "formula" in grid:
        # The line engine's own formula at the same geometry, uncorrected:
        # recorded before the correction fitted to it existed.
        r = subprocess.run([dresk, "line", ltype] + ["%.6g" % x for x in grid["words"](*point)] +
                           ["--f", "0.001", "--json"], capture_output=True, text=True, check=True)
        out["formula_" + grid["formula"]] = json.loads(r.stdout)[grid["formula"]]
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("type", choices=sorted(GRIDS))
    ap.add_argument("--dresk", default="build/dresk")
    ap.add_argument("--jobs", type=int, default=2)
    a = ap.parse_args()
    grid = GRIDS[a.type]
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), a.type + ".csv")
    # Points already in the file are kept, not solved again.
    done = {}
    if os.path.exists(path):
        for r in csv.DictReader(open(path)):
            done[tuple(float(r[k]) for k in grid["keys"])] = r
    todo = [p for p in grid["points"] if tuple(float(x) for x in p) not in done]
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        rows = list(done.values()) + [r for r in pool.map(lambda p: row(a.dresk, a.type, grid, p), todo) if r]
    with open(path, "w", newline="") as f:
        w = csv.DictWriter(f, fieldnames=list(rows[0]))
        w.writeheader()
        for r in rows:
            w.writerow({k: ("%.7g" % v if isinstance(v, float) else v) for k, v in r.items()})
    sys.stderr.write("%d of %d points solved\n" % (len(rows) - len(done), len(todo)))


if __name__ == "__main__":
    main()
