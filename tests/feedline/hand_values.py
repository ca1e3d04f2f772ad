#!/usr/bin/env python3
"""Expected values for the feed-line tests, worked independently of the
engine: plain complex arithmetic with the textbook forms (Pozar, Microwave
Engineering, 4th ed.: the lossy line sec. 2.7, stubs sec. 5.2, L-networks
sec. 5.1; the total-loss form of the ARRL Antenna Book), and brute-force
sampling where the engine uses a search. Run it to print the numbers the
C++ tests hold; it needs only Python's standard library."""
import cmath
import math

C0 = 299792458.0
NP_TO_DB = 20 / math.log(10)


def rg213_db_per_100m(mhz):
    # data/cables.ini, "Satec RG-213 (MIL-C-17F)": 100 MHz 6.8 dB, 200 MHz 9.0 dB;
    # a straight line in log f, log dB between the two points.
    slope = math.log(9.0 / 6.8) / math.log(200 / 100)
    return 6.8 * (mhz / 100) ** slope


def worked_example():
    f = 145e6
    length = 30.0
    z0 = 50.0
    zl = complex(75, 40)
    power = 100.0
    db100 = rg213_db_per_100m(145)
    alpha = db100 / 100 / NP_TO_DB
    beta = 2 * math.pi * f / (0.66 * C0)
    gamma = complex(alpha, beta)
    gl = (zl - z0) / (zl + z0)
    t = cmath.tanh(gamma * length)
    zin = z0 * (zl + z0 * t) / (z0 + zl * t)  # Pozar eq. for the lossy line, tanh form
    gin = (zin - z0) / (zin + z0)
    swr = lambda m: (1 + m) / (1 - m)
    ml = NP_TO_DB * alpha * length
    a = 10 ** (ml / 10)
    m = abs(gl)
    tl = 10 * math.log10((a * a - m * m) / (a * (1 - m * m)))
    pl = power / 10 ** (tl / 10)
    # |V(d)| = |V+|·|e^(γd) + Γ e^(−γd)|, |V+| from the power into the input:
    # P_in = |V+|²/(2 Z0)·(e^(2αl) − |Γ|² e^(−2αl)) (real Z0).
    vplus = math.sqrt(2 * z0 * power / (math.exp(2 * alpha * length) - m * m * math.exp(-2 * alpha * length)))
    n = 600000
    vmax = imax = 0.0
    for i in range(n + 1):
        d = length * i / n
        e1 = cmath.exp(gamma * d)
        e2 = gl * cmath.exp(-gamma * d)
        vmax = max(vmax, abs(e1 + e2))
        imax = max(imax, abs(e1 - e2))
    print("worked example: loss %.6f dB/100m" % db100)
    print("  zin %.6f %+.6f j" % (zin.real, zin.imag))
    print("  |gl| %.8f ang %.6f deg, swr_load %.6f" % (m, math.degrees(cmath.phase(gl)), swr(m)))
    print("  |gin| %.8f ang %.6f deg, swr_in %.6f, RL %.6f dB" % (abs(gin), math.degrees(cmath.phase(gin)), swr(abs(gin)), -20 * math.log10(abs(gin))))
    print("  matched %.6f dB total %.6f dB  P_load %.6f W lost %.6f W" % (ml, tl, pl, power - pl))
    print("  vpeak %.5f V ipeak %.6f A" % (vplus * vmax, vplus * imax / z0))
    print("  electrical degrees %.4f" % math.degrees(beta * length))


def pozar_shunt_stub(zl, z0):
    # Pozar sec. 5.2, shunt stub: t = tan βd, B, open and short stub lengths.
    r, x = zl.real, zl.imag
    if abs(r - z0) < 1e-12:
        ts = [-x / (2 * z0)]
    else:
        root = math.sqrt(r * ((z0 - r) ** 2 + x * x) / z0)
        ts = [(x + root) / (r - z0), (x - root) / (r - z0)]
    out = []
    for t in ts:
        d = math.atan(t) / (2 * math.pi)
        if d < 0:
            d += 0.5
        b = (r * r * t - (z0 - x * t) * (x + z0 * t)) / (z0 * (r * r + (x + z0 * t) ** 2))
        y0 = 1 / z0
        lo = -math.atan(b / y0) / (2 * math.pi)
        if lo < 0:
            lo += 0.5
        ls = math.atan(y0 / b) / (2 * math.pi)
        if ls < 0:
            ls += 0.5
        out.append((d, lo, ls))
    return sorted(out)


def pozar_series_stub(zl, z0):
    # Pozar sec. 5.2, series stub: the dual of the shunt case in admittances.
    y = 1 / zl
    g, b = y.real, y.imag
    y0 = 1 / z0
    if abs(g - y0) < 1e-15:
        ts = [-b / (2 * y0)]
    else:
        root = math.sqrt(g * ((y0 - g) ** 2 + b * b) / y0)
        ts = [(b + root) / (g - y0), (b - root) / (g - y0)]
    out = []
    for t in ts:
        d = math.atan(t) / (2 * math.pi)
        if d < 0:
            d += 0.5
        x = (g * g * t - (y0 - t * b) * (b + t * y0)) / (y0 * (g * g + (b + y0 * t) ** 2))
        lo = math.atan(z0 / x) / (2 * math.pi)  # open series stub: X = −Z0·cot βl
        if lo < 0:
            lo += 0.5
        ls = -math.atan(x / z0) / (2 * math.pi)  # short series stub: X = Z0·tan βl
        if ls < 0:
            ls += 0.5
        out.append((d, lo, ls))
    return sorted(out)


def lossy_short_quarter_wave():
    # Zin of a shorted line is Z0·tanh(γl); at βl = π/2 that is Z0·coth(αl).
    print("coth(0.1)*50 = %.6f" % (50 / math.tanh(0.1)))


if __name__ == "__main__":
    worked_example()
    print("shunt stub, Pozar ex. 5.2 (60-j80 on 50):", pozar_shunt_stub(complex(60, -80), 50))
    print("series stub, Pozar ex. 5.3 (100+j80 on 50):", pozar_series_stub(complex(100, 80), 50))
    lossy_short_quarter_wave()
