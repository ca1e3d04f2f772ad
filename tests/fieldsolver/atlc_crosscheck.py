#!/usr/bin/env python3
"""Cross-checks the field solver against atlc, an independent finite-difference
solver, on shielded microstrip, CPW and coupled microstrip.

Each line is drawn as 24-bit bitmaps at three resolutions (atlc's colour code:
red the live conductor, blue the negative one of a coupled pair, green the
ground, our own colour for the substrate, declared with -d); atlc's error
shrinks with the pixel size as k^-p, so its three values are extrapolated to
zero pixel size (Richardson, with p fitted from the three). The field
solver's value for the same shielded line comes from fieldsolver_eval.

Impedances must agree within 0.5 % of atlc's extrapolated value. The
effective permittivity is compared with atlc's finest value within 1 %,
because atlc's εeff converges slowly and unevenly with the pixel size (the
substrate's surface lies between two pixel rows, and the strip's lowest row
of nodes sees an average of substrate and air, so the dielectric's extent
is uncertain by half a pixel; here 1/32 of h at the finest resolution) and
its εeff is known only to the four digits atlc prints for L and C: the
three values do not follow one power of the pixel size, so an extrapolation
would amplify that noise. Measured (2026-12): Z0 within 0.10 % (microstrip)
and 0.05 % (CPW), Zeven within 0.10 %, Zodd within 0.03 %; εeff within
0.35 % (microstrip) and 0.6 % (CPW) of atlc's finest bitmap.
"""
import argparse
import json
import os
import re
import struct
import subprocess
import sys
import tempfile

SUBSTRATE = 0xD0D0A0
LIVE, NEGATIVE, GROUND, VACUUM = 0xFF0000, 0x0000FF, 0x00FF00, 0xFFFFFF
C0 = 299792458.0

# Shielded lines in grid units (the inside of the shield W × H, its bottom the
# ground plane); at resolution k each unit is k pixels.
LINES = [
    ("microstrip", dict(W=160, H=80, h=16, w=24, t=4, er=4.4)),
    ("cpw", dict(W=160, H=80, h=16, w=20, s=6, g=40, t=4, er=4.4)),
    ("coupled-microstrip", dict(W=160, H=80, h=16, w=20, s=8, t=4, er=4.4)),
]
RESOLUTIONS = (1, 2, 3)
LIMIT = 0.005              # impedances, against the extrapolated value
PERMITTIVITY_LIMIT = 0.01  # εeff, against the finest bitmap (see above)


def conductors(kind, p):
    """(colour, x0, x1, y0, y1) of each conductor, grid units."""
    c, h, t, w = p["W"] / 2, p["h"], p["t"], p["w"]
    top = h + t
    if kind == "microstrip":
        return [(LIVE, c - w / 2, c + w / 2, h, top)]
    if kind == "cpw":
        s, g = p["s"], p["g"]
        return [(LIVE, c - w / 2, c + w / 2, h, top),
                (GROUND, c - w / 2 - s - g, c - w / 2 - s, h, top),
                (GROUND, c + w / 2 + s, c + w / 2 + s + g, h, top)]
    s = p["s"]
    return [(LIVE, c - s / 2 - w, c - s / 2, h, top), (NEGATIVE, c + s / 2, c + s / 2 + w, h, top)]


def write_bmp(path, rows, width, height):
    """24-bit uncompressed BMP; rows[0] is the top row."""
    stride = (width * 3 + 3) & ~3
    data = bytearray()
    for row in reversed(rows):  # BMP stores the bottom row first
        line = bytearray()
        for colour in row:
            line += bytes((colour & 255, (colour >> 8) & 255, (colour >> 16) & 255))
        data += line + b"\0" * (stride - width * 3)
    header = b"BM" + struct.pack("<IHHI", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


def draw(kind, p, k, path):
    """The line at k pixels per unit, inside a one-pixel ground border."""
    width, height = int(k * p["W"]) + 2, int(k * p["H"]) + 2
    parts = conductors(kind, p)
    rows = []
    for r in range(height):
        y = height - 1 - r
        row = []
        for col in range(width):
            if col in (0, width - 1) or y in (0, height - 1):
                row.append(GROUND)
                continue
            cx, cy = (col - 0.5) / k, (y - 0.5) / k  # the pixel's centre
            colour = SUBSTRATE if cy < p["h"] else VACUUM
            for part, x0, x1, y0, y1 in parts:
                if x0 < cx < x1 and y0 < cy < y1:
                    colour = part
            row.append(colour)
        rows.append(row)
    write_bmp(path, rows, width, height)


def run_atlc(atlc, path, er):
    out = subprocess.run([atlc, "-s", "-S", "-d", "%06x=%g" % (SUBSTRATE, er), path],
                         capture_output=True, text=True, check=True).stdout
    last = out.strip().splitlines()[-1]
    values = dict(re.findall(r"(\w+)=\s*([-+0-9.eN/A]+)", last))
    return values


def extrapolate(ks, zs):
    """Z(k) = Z∞ + A·k^-p through three points: p by bisection, then Z∞."""
    (k1, k2, k3), (z1, z2, z3) = ks, zs
    target = (z1 - z2) / (z2 - z3) if z2 != z3 else float("inf")

    def ratio(p):
        return (k1 ** -p - k2 ** -p) / (k2 ** -p - k3 ** -p)

    lo, hi = 0.2, 4.0
    if not (min(ratio(lo), ratio(hi)) <= target <= max(ratio(lo), ratio(hi))):
        return zs[-1], None  # not in the asymptotic range: the finest value
    for _ in range(100):
        mid = (lo + hi) / 2
        if (ratio(mid) - target) * (ratio(lo) - target) > 0:
            lo = mid
        else:
            hi = mid
    p = (lo + hi) / 2
    a = (z2 - z3) / (k2 ** -p - k3 ** -p)
    return z3 - a * k3 ** -p, p


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--atlc", default="atlc")
    parser.add_argument("--eval", required=True)
    args = parser.parse_args()
    failures = 0
    with tempfile.TemporaryDirectory() as tmp:
        for kind, p in LINES:
            ours = json.loads(subprocess.run(
                [args.eval, kind] + ["%s=%g" % kv for kv in p.items()],
                capture_output=True, text=True, check=True).stdout)
            keys = ["z_even", "z_odd"] if kind == "coupled-microstrip" else ["z0", "er_eff"]
            series = {key: [] for key in keys}
            for k in RESOLUTIONS:
                path = os.path.join(tmp, "%s-%d.bmp" % (kind, k))
                draw(kind, p, k, path)
                a = run_atlc(args.atlc, path, p["er"])
                if kind == "coupled-microstrip":
                    series["z_even"].append(float(a["Zeven"]))
                    series["z_odd"].append(float(a["Zodd"]))
                else:
                    series["z0"].append(float(a["Zo"]))
                    # εeff = c0²·L·C, from atlc's four-digit L and C.
                    series["er_eff"].append(C0 ** 2 * float(a["L"]) * 1e-9 * float(a["C"]) * 1e-12)
            for key in keys:
                if key == "er_eff":
                    limit, order, allowed = series[key][-1], None, PERMITTIVITY_LIMIT
                else:
                    (limit, order), allowed = extrapolate(RESOLUTIONS, series[key]), LIMIT
                difference = ours[key] / limit - 1
                ok = abs(difference) <= allowed
                failures += not ok
                print("%-20s %-7s ours %9.4f  atlc %s -> %9.4f (order %s)  difference %+.3f %%  %s" % (
                    kind, key, ours[key], " ".join("%.4f" % z for z in series[key]), limit,
                    "%.2f" % order if order else "-", 100 * difference, "ok" if ok else "DISAGREES"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
