#!/usr/bin/python3
"""Reference impedances of printed lines from atlc, the finite-difference
field solver (Debian package atlc), for the table tests.

    atlc_pcb_reference.py WORKDIR

Draws each cross-section as atlc's bitmap (red: the strip, blue: the
second strip of a pair, green: grounds, a colour of its own for the
substrate) inside a grounded box far from the line, runs atlc and prints
the impedances. The numbers in coupled_microstrip_test.cpp and
coplanar_test.cpp were made with this script (atlc 4.6.1, cut-off 1e-5).
A minute or two of computing; not run by ctest.

Grid: h = 40 pixels, the metal 1 pixel (t = h/40), the box 12 h beyond the
line on each side and 12 h above it. The box and the grid cost the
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
H = 40  # pixels per substrate height
MARGIN = 12 * H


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


def draw(strips, gaps_to_side_grounds=None, lower_ground=True, substrate_h=H):
    """strips: list of (x_start, width, colour) in pixels from the line's left edge."""
    line_width = max(x + w for x, w, _ in strips)
    cols = line_width + 2 * MARGIN
    rows = MARGIN + 1 + substrate_h + 1  # air, metal row, substrate, ground row
    if not lower_ground:
        rows += MARGIN
    pixels = [[WHITE] * cols for _ in range(rows)]
    metal_row = MARGIN
    for r in range(metal_row + 1, metal_row + 1 + substrate_h):
        pixels[r] = [SUBSTRATE] * cols
    for x, w, colour in strips:
        for c in range(MARGIN + x, MARGIN + x + w):
            pixels[metal_row][c] = colour
    if gaps_to_side_grounds is not None:
        left_gap, right_gap = gaps_to_side_grounds
        for c in range(0, MARGIN - left_gap):
            pixels[metal_row][c] = GREEN
        for c in range(MARGIN + line_width + right_gap, cols):
            pixels[metal_row][c] = GREEN
    # The box: grounded outline, and the lower ground under the substrate.
    for c in range(cols):
        pixels[0][c] = GREEN
        pixels[-1][c] = GREEN
    for r in range(rows):
        pixels[r][0] = GREEN
        pixels[r][-1] = GREEN
    if lower_ground:
        pixels[metal_row + 1 + substrate_h] = [GREEN] * cols
    return pixels


def run(workdir, name, pixels, er):
    path = os.path.join(workdir, name + ".bmp")
    write_bmp(path, pixels)
    out = subprocess.run(["atlc", "-s", "-S", "-c", "1e-5", "-d", "8040c0=%g" % er, path],
                         capture_output=True, text=True, check=True).stdout
    return {k: float(v) for k, v in re.findall(r"(Zo|Zodd|Zeven|Er|Er_odd|Er_even)\s*=\s*([0-9.eE+-]+)", out)}, out


def main():
    workdir = sys.argv[1]
    os.makedirs(workdir, exist_ok=True)
    er = 4.4
    cases = [
        ("microstrip u=1", draw([(0, H, RED)]), "microstrip w/h=1 t/h=0.025"),
        ("coupled u=1 g=0.2", draw([(0, H, RED), (H + 8, H, BLUE)]), "coupled w/h=1 s/h=0.2"),
        ("coupled u=1 g=1", draw([(0, H, RED), (2 * H, H, BLUE)]), "coupled w/h=1 s/h=1"),
        ("coupled u=0.5 g=0.5", draw([(0, H // 2, RED), (H, H // 2, BLUE)]), "coupled w/h=0.5 s/h=0.5"),
        ("coupled u=2 g=0.5", draw([(0, 2 * H, RED), (2 * H + H // 2, 2 * H, BLUE)]), "coupled w/h=2 s/h=0.5"),
        ("gcpw w=1 s=0.25", draw([(0, H, RED)], (H // 4, H // 4)), "gcpw w/h=1 s/h=0.25"),
        ("gcpw w=1 s=1", draw([(0, H, RED)], (H, H)), "gcpw w/h=1 s/h=1"),
        ("cpw w=1 s=0.25", draw([(0, H, RED)], (H // 4, H // 4), lower_ground=False), "cpw w/h=1 s/h=0.25"),
        ("cpw w=1 s=1", draw([(0, H, RED)], (H, H), lower_ground=False), "cpw w/h=1 s/h=1"),
    ]
    for i, (name, pixels, label) in enumerate(cases):
        values, _ = run(workdir, "case%d" % i, pixels, er)
        print("%-28s er=%g  %s" % (label, er, "  ".join("%s=%.4f" % kv for kv in sorted(values.items()))))
        sys.stdout.flush()


if __name__ == "__main__":
    main()
