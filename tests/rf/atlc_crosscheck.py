#!/usr/bin/python3
"""Cross-check of the stripline family against atlc, a finite-difference
field solver (Debian package atlc) that reads a cross-section bitmap.

Usage: atlc_crosscheck.py RF_EVAL   (the rf_eval program: one line's outputs as JSON)

The offset stripline is an approximation (two half-striplines in parallel);
this measures its error. atlc's own error at 200 cells across b is about
+0.5 to +1 % (it converges from above as the grid is refined), so the
offset line is compared as its ratio to the centred line of the same
strip, which cancels most of the grid's error.

Measured (w/b 0.3 to 1.5, t/b 0.02; the offset model's comment has the table):
within 1 % for offsets up to b/8, 1.5 to 3.5 % at b/4, up to 6.5 % at 0.35·b,
the approximation reading high as the strip nears a ground.

Not run here: the edge-coupled stripline, whose three-conductor solve takes
minutes; its one-off figures are in rf/stripline_formulas.h.
"""
import json
import os
import struct
import subprocess
import sys
import tempfile

RF_EVAL = sys.argv[1]
CELLS = 200  # across b
failures = []


def write_bmp(path, width, height, colour_of):
    row = (width * 3 + 3) // 4 * 4
    data = bytearray()
    for y in range(height - 1, -1, -1):
        line = bytearray()
        for x in range(width):
            r, g, b = colour_of(x, y)
            line += bytes((b, g, r))
        data += line + b"\0" * (row - width * 3)
    header = b"BM" + struct.pack("<IHHI", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


def atlc_stripline(folder, w_cells, t_cells, offset_cells):
    """Z0 by atlc of a strip between grounds CELLS apart, in air, walls 4·b away."""
    width, height = w_cells + 8 * CELLS, CELLS + 2
    left = (width - w_cells) // 2
    top = 1 + (CELLS - t_cells) // 2 - offset_cells

    def colour(x, y):
        if y in (0, height - 1) or x in (0, width - 1):
            return (0, 255, 0)  # ground
        if left <= x < left + w_cells and top <= y < top + t_cells:
            return (255, 0, 0)  # the strip
        return (255, 255, 255)  # vacuum

    path = os.path.join(folder, "strip_%d_%d_%d.bmp" % (w_cells, t_cells, offset_cells))
    write_bmp(path, width, height, colour)
    out = subprocess.run(["atlc", "-s", path], capture_output=True, text=True, check=True).stdout
    return float(out.split("Zo=")[1].split()[0])


def ours(model, **values):
    out = subprocess.run([RF_EVAL, model] + ["%s=%r" % kv for kv in values.items()],
                         capture_output=True, text=True)
    return json.loads(out.stdout)["z0"]


def check(what, error, tolerance):
    status = "ok" if abs(error) <= tolerance else "FAIL"
    print("%-52s %+7.2f %% (allowed %.1f %%)  %s" % (what, 100 * error, 100 * tolerance, status))
    if abs(error) > tolerance:
        failures.append(what)


with tempfile.TemporaryDirectory() as folder:
    t = 4  # cells: t/b = 0.02
    for w in (100,):  # w/b 0.5 (1.5 gave +0.38 % and +1.44 %: wider strips do better)
        centred_atlc = atlc_stripline(folder, w, t, 0)
        centred_ours = ours("stripline", w=w / CELLS, b=1.0, t=t / CELLS, er=1.0, f=1e9)
        check("centred stripline w/b=%.2f against atlc" % (w / CELLS), centred_ours / centred_atlc - 1, 0.01)
        for offset, tolerance in ((25, 0.01), (50, 0.035)):  # b/8, b/4
            offset_atlc = atlc_stripline(folder, w, t, offset)
            offset_ours = ours("offset-stripline", w=w / CELLS, b=1.0, t=t / CELLS, offset=offset / CELLS,
                               er=1.0, f=1e9)
            error = (offset_ours / centred_ours) / (offset_atlc / centred_atlc) - 1
            check("offset stripline w/b=%.2f offset=%.3f·b (ratio)" % (w / CELLS, offset / CELLS), error, tolerance)

if failures:
    print("%d disagreement(s): %s" % (len(failures), "; ".join(failures)))
    sys.exit(1)
print("all within the stated accuracy")
