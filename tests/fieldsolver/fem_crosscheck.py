#!/usr/bin/env python3
"""Cross-checks the boundary-element field solver against a second solver of
another kind: bilinear finite elements on a graded rectangular grid, written
here with numpy/scipy, on shielded lines (the same cross-sections that
fieldsolver_eval solves), thick metal and wide coplanar gaps included.

The finite-element energy φᵀKφ is the capacitance (per ε0) and, by
Dirichlet's principle, converges from above. Each grid is the previous one
with every cell halved; the grid is graded geometrically toward the metal
edges and the substrate's surface, so the error falls as a steady power of
the cell size and three to four grids extrapolate it (Richardson, the
ratio taken from the last three; the uncertainty is the shift from the
previous extrapolation, at least a tenth of the correction).

Each impedance and effective permittivity must agree with the boundary
elements within the sum of the two solvers' error estimates.

Usage: fem_crosscheck.py --eval build/fieldsolver_eval
"""
import argparse
import json
import math
import subprocess
import sys

import numpy as np
import scipy.sparse as sp
import scipy.sparse.linalg as spla

ETA0 = 376.730313668  # Ω

# Shielded lines: the inside of the shield W × H (its bottom the ground
# plane), the substrate h filling its width, strips of thickness t on it.
LINES = [
    ("thick microstrip, t = h/2", "microstrip", dict(W=20, H=10, h=1, w=1, t=0.5, er=4.4)),
    ("microstrip, 35 µm on 1.6 mm", "microstrip", dict(W=30, H=15, h=1.6, w=3, t=0.035, er=4.4)),
    ("CPW, s = w, 35 µm", "cpw", dict(W=20, H=10, h=1.6, w=1, s=1, g=5, t=0.035, er=4.4)),
    ("CPW, s = 0.1 w, 70 µm", "cpw", dict(W=12, H=8, h=1.6, w=1, s=0.1, g=3, t=0.07, er=4.4)),
    ("coupled microstrip, 8 mil, 1.4 mil thick", "coupled-microstrip",
     dict(W=4, H=2, h=0.254, w=0.2032, s=0.2032, t=0.03556, er=4.3)),
]


def graded_axis(lo, hi, keys, smallest, growth, level):
    """Nodes from lo to hi through every key point, the cells growing
    geometrically away from the key points (smallest at each), then every
    cell halved `level` times."""
    keys = sorted(set([lo, hi] + [k for k in keys if lo <= k <= hi]))
    nodes = [lo]
    for a, b in zip(keys, keys[1:]):
        # Graded from both ends toward the middle of the interval.
        half = (b - a) / 2
        steps, size, run = [], smallest, 0.0
        while run + size < half:
            steps.append(size)
            run += size
            size *= growth
        scale = half / (run + size) if steps else 1.0
        left = [x * scale for x in steps] + [size * scale]
        side = np.cumsum(left)
        xs = list(a + side[:-1]) + [a + half] + list(b - side[:-1][::-1])
        nodes += xs + [b]
    nodes = np.array(nodes)
    for _ in range(level):
        mid = 0.5 * (nodes[1:] + nodes[:-1])
        both = np.empty(2 * len(nodes) - 1)
        both[0::2], both[1::2] = nodes, mid
        nodes = both
    return nodes


def capacitance(xs, ys, eps_cell, fixed):
    """φᵀKφ of the bilinear elements with φ fixed where `fixed` is not NaN
    (and free elsewhere: zero normal flux on the open sides)."""
    nx, ny = len(xs), len(ys)
    hx, hy = np.diff(xs), np.diff(ys)
    idx = np.arange(nx * ny).reshape(ny, nx)
    # Element stiffness of a rectangle, nodes (0,0), (1,0), (1,1), (0,1).
    ax = np.array([[2, -2, -1, 1], [-2, 2, 1, -1], [-1, 1, 2, -2], [1, -1, -2, 2]]) / 6.0
    ay = np.array([[2, 1, -1, -2], [1, 2, -2, -1], [-1, -2, 2, 1], [-2, -1, 1, 2]]) / 6.0
    HX, HY = np.meshgrid(hx, hy)
    wx = (eps_cell * HY / HX).ravel()
    wy = (eps_cell * HX / HY).ravel()
    n = np.stack([idx[:-1, :-1].ravel(), idx[:-1, 1:].ravel(), idx[1:, 1:].ravel(), idx[1:, :-1].ravel()], axis=1)
    rows, cols, vals = [], [], []
    for a in range(4):
        for b in range(4):
            rows.append(n[:, a])
            cols.append(n[:, b])
            vals.append(wx * ax[a, b] + wy * ay[a, b])
    K = sp.csr_matrix((np.concatenate(vals), (np.concatenate(rows), np.concatenate(cols))), shape=(nx * ny,) * 2)
    phi = fixed.ravel().copy()
    free = np.isnan(phi)
    known = ~free
    Kff = K[free][:, free].tocsc()
    rhs = -K[free][:, known] @ phi[known]
    phi[free] = spla.spsolve(Kff, rhs)
    return float(phi @ (K @ phi))


def solve_level(kind, p, level, mode):
    """Capacitances (per ε0) of the signal conductor with and without the
    substrate, from the half right of the symmetry plane: doubled for a
    single strip (the half holds half of it), as it is for a pair (the
    half holds one strip, whose capacitance is φᵀKφ of that half)."""
    W, H, h, t = p["W"], p["H"], p["h"], p["t"]
    c = W / 2
    strips = []  # (x0, x1, potential) right of the axis, in half coordinates
    if kind == "microstrip":
        strips.append((0, p["w"] / 2, 1.0))
    elif kind == "cpw":
        strips.append((0, p["w"] / 2, 1.0))
        strips.append((p["w"] / 2 + p["s"], p["w"] / 2 + p["s"] + p["g"], 0.0))
    else:
        strips.append((p["s"] / 2, p["s"] / 2 + p["w"], 1.0))
    xkeys = [x for s in strips for x in s[:2]]
    ykeys = [h, h + t]
    smallest = min(t, p["w"], p.get("s", p["w"]), h) / 4
    xs = graded_axis(0, W - c, xkeys, smallest, 1.4, level)
    ys = graded_axis(0, H, ykeys, smallest, 1.4, level)
    X, Y = np.meshgrid(xs, ys)
    fixed = np.full(X.shape, np.nan)
    tol = 1e-12 * W
    fixed[0, :] = 0  # the ground plane
    fixed[-1, :] = 0  # the shield
    fixed[:, -1] = 0
    if mode == "odd":
        fixed[:, 0] = 0  # the pair's plane of antisymmetry
    for x0, x1, v in strips:
        inside = (X >= x0 - tol) & (X <= x1 + tol) & (Y >= h - tol) & (Y <= h + t + tol)
        fixed[inside] = v
    xm, ym = np.meshgrid(0.5 * (xs[1:] + xs[:-1]), 0.5 * (ys[1:] + ys[:-1]))
    eps = np.where(ym < h, p["er"], 1.0)
    factor = 1 if kind == "coupled-microstrip" else 2
    return factor * capacitance(xs, ys, eps, fixed), factor * capacitance(xs, ys, np.ones_like(eps), fixed)


def extrapolate(seq):
    """The limit of a sequence of halvings and its uncertainty (absolute)."""
    d = np.diff(seq)
    r = d[-1] / d[-2]
    value = seq[-1] + d[-1] * r / (1 - r)
    if len(seq) >= 4:
        rp = d[-2] / d[-3]
        previous = seq[-2] + d[-2] * rp / (1 - rp)
        error = max(abs(value - previous), 0.1 * abs(value - seq[-1]))
    else:
        error = abs(value - seq[-1])
    return value, error


def fem(kind, p, mode, levels):
    c, a = [], []
    for level in range(levels):
        ci, ai = solve_level(kind, p, level, mode)
        c.append(ci)
        a.append(ai)
    z = [ETA0 / math.sqrt(x * y) for x, y in zip(c, a)]
    e = [x / y for x, y in zip(c, a)]
    (zv, ze), (ev, ee) = extrapolate(z), extrapolate(e)
    return zv, ze / zv, ev, ee / ev


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--eval", required=True)
    parser.add_argument("--levels", type=int, default=4)
    args = parser.parse_args()
    failures = 0
    for name, kind, p in LINES:
        words = [args.eval, kind] + ["%s=%r" % (k, v) for k, v in p.items()]
        bem = json.loads(subprocess.run(words, capture_output=True, text=True, check=True).stdout)
        modes = [("even", "z_even", "er_eff_even"), ("odd", "z_odd", "er_eff_odd")] \
            if kind == "coupled-microstrip" else [("even", "z0", "er_eff")]
        for mode, zkey, ekey in modes:
            z, zu, e, eu = fem(kind, p, mode, args.levels)
            for label, ours, theirs, unc in (("Z", bem[zkey], z, zu), ("εeff", bem[ekey], e, eu)):
                diff = abs(ours / theirs - 1)
                allowed = bem["error_estimate"] + unc
                ok = diff <= allowed
                failures += not ok
                print("%-42s %-4s %-5s boundary elements %.6g, finite elements %.6g (± %.4f %%): "
                      "difference %.4f %%, allowed %.4f %% %s" % (
                          name, mode, label, ours, theirs, 100 * unc, 100 * diff, 100 * allowed,
                          "ok" if ok else "FAIL"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
