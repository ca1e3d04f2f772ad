#!/usr/bin/python3
"""Reference impedances of printed lines from atlc, the finite-difference
field solver (Debian package atlc), for the table tests.

    atlc_pcb_reference.py WORKDIR

Draws each cross-section as atlc's bitmap (red: the strip, blue: the
second strip of a pair, green: grounds, a colour of its own for the
substrate) inside a grounded box far from the line, runs atlc and prints
the impedances. The numbers in pcb_field_solver_test.cpp were made with this script (atlc 4.6.1, its default
cut-off). Some minutes of computing on a busy machine; not run by ctest.

Each line is drawn at h = 10, 20 and 40 pixels and the result
extrapolated to a fine grid (Aitken); the extrapolation is uncertain to
about 1 % (the three grids' impedances differ by 10 % and more). The box and the grid cost the
references some accuracy: the microstrip drawn this way (first line of
the output) against Hammerstad & Jensen's 0.03 % formula shows how much.
"""
import os
import re
import struct
import subprocess
import sys

WHITE, RED, GREEN, BLUE = (255, 255, 255), (255, 0, 0), (0, 255, 0), (0, 0, 255)
SUBSTRATE = (0x80, 0x40, 0xC0)


def write_bmp(path, pixels):
    rows, cols = len(pixels), len(pixels[0])
    pad = (4 - (cols * 3) % 4) % 4
    data = bytearray()
    for row in reversed(pixels):
        for r, g, b in row:
            data += bytes((b, g, r))
        data += bytes(pad)
    header = b"BM" + struct.pack("<IHHI", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, cols, rows, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


def draw(H, strips, gaps_to_side_grounds=None, lower_ground=True):
    """strips: (x, width, colour) in units of h/10 from the line's left edge.

    h is H pixels, the metal H/10 thick (t/h = 0.1 at every resolution),
    the box 6 h beyond the line on each side, above (and below, without
    the lower ground)."""
    unit = H // 10
    margin, metal = 6 * H, unit
    strips = [(x * unit, w * unit, c) for x, w, c in strips]
    line_width = max(x + w for x, w, _ in strips)
    cols = line_width + 2 * margin
    rows = margin + metal + H + 1 + (0 if lower_ground else margin)
    pixels = [[WHITE] * cols for _ in range(rows)]
    for r in range(margin + metal, margin + metal + H):
        pixels[r] = [SUBSTRATE] * cols
    for r in range(margin, margin + metal):
        for x, w, colour in strips:
            for c in range(margin + x, margin + x + w):
                pixels[r][c] = colour
        if gaps_to_side_grounds is not None:
            gap = gaps_to_side_grounds * unit
            for c in list(range(0, margin - gap)) + list(range(margin + line_width + gap, cols)):
                pixels[r][c] = GREEN
    for c in range(cols):
        pixels[0][c] = GREEN
        pixels[-1][c] = GREEN
    for r in range(rows):
        pixels[r][0] = GREEN
        pixels[r][-1] = GREEN
    if lower_ground:
        pixels[margin + metal + H] = [GREEN] * cols
    return pixels


def run(workdir, name, pixels, er):
    path = os.path.join(workdir, name + ".bmp")
    write_bmp(path, pixels)
    out = subprocess.run(["atlc", "-s", "-S", "-d", "8040c0=%g" % er, path],
                         capture_output=True, text=True, check=True).stdout
    return {k: float(v) for k, v in re.findall(r"(Zo|Zodd|Zeven|Er|Er_odd|Er_even)\s*=\s*([0-9.eE+-]+)", out)}, out


def main():
    workdir = sys.argv[1]
    os.makedirs(workdir, exist_ok=True)
    er = 4.4
    # Geometry in tenths of h: (label, strips, side-ground gap, lower ground).
    cases = [
        ("microstrip w/h=1", [(0, 10, RED)], None, True),
        ("coupled w/h=1 s/h=0.5", [(0, 10, RED), (15, 10, BLUE)], None, True),
        ("coupled w/h=1 s/h=1", [(0, 10, RED), (20, 10, BLUE)], None, True),
        ("gcpw w/h=1 s/h=0.5", [(0, 10, RED)], 5, True),
        ("cpw w/h=1 s/h=0.5", [(0, 10, RED)], 5, False),
    ]
    for label, strips, gap, lower in cases:
        results = []
        for H in (10, 20, 40):
            values, _ = run(workdir, "case", draw(H, strips, gap, lower), er)
            results.append(values)
        # The grid's error shrinks by a near-constant factor per doubling:
        # Aitken's extrapolation from the three grids (linear in 1/H where
        # the two steps are equal).
        line = "%-24s er=%g t/h=0.1" % (label, er)
        for key in sorted(results[0]):
            z10, z20, z40 = results[0][key], results[1][key], results[2][key]
            d1, d2 = z10 - z20, z20 - z40
            limit = z40 - d2 * d2 / (d1 - d2) if abs(d1 - d2) > 1e-9 else 2 * z40 - z20
            line += "  %s=%.4f (H=10,20,40: %.3f %.3f %.3f)" % (key, limit, z10, z20, z40)
        print(line)
        sys.stdout.flush()


if __name__ == "__main__":
    main()
