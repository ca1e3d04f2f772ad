#!/usr/bin/python3
"""Cross-check of the line engine against scikit-rf (Debian's python3-scikit-rf),
an independent implementation of the coaxial line and the rectangular waveguide.

Usage: skrf_crosscheck.py RF_EVAL   (the rf_eval program: one line's outputs as JSON)

Disagreements over 1 % and why:
- Coax dielectric loss: scikit-rf 0.15.4 takes G = f·ε''/ln(b/a) where the
  line's shunt conductance is G = 2π·ω·ε''/ln(b/a) (Pozar, Table 2.1): its
  dielectric loss is (2π)² ≈ 39.5 times too small (its tracker, issue 1297).
  Checked here: ours equals its value times (2π)², and the hand formula
  αd = π·f·√εr·tan δ/c0.
Everything else checked here agrees within 0.1 %.
"""
import json
import math
import subprocess
import sys
import warnings

warnings.filterwarnings("ignore")
import skrf  # noqa: E402
from skrf.media import Coaxial, RectangularWaveguide  # noqa: E402

RF_EVAL = sys.argv[1]
failures = []


def ours(model, **values):
    out = subprocess.run([RF_EVAL, model] + ["%s=%r" % kv for kv in values.items()],
                         capture_output=True, text=True)
    result = json.loads(out.stdout)
    if "error" in result:
        raise RuntimeError("%s %s: %s" % (model, values, result["error"]))
    return result


def check(what, got, expected, tolerance, reference="scikit-rf"):
    error = abs(got / expected - 1)
    status = "ok" if error <= tolerance else "FAIL"
    print("%-58s ours %-14.8g %s %-14.8g %7.4f %%  %s" % (what, got, reference, expected, 100 * error, status))
    if error > tolerance:
        failures.append(what)


def frequency(f_hz):
    return skrf.Frequency(f_hz, f_hz, 1, unit="hz")


NP_TO_DB = 20 / math.log(10)

# Coax: Z0 of the lossless line, conductor loss (lossless dielectric).
for d, D, er, f, sigma in [(1e-3, 3.5e-3, 2.25, 100e6, 5.8e7), (2.26e-3, 7.24e-3, 2.25, 1e9, 5.8e7),
                           (0.5e-3, 3.4e-3, 1.5, 2.4e9, 3.5e7), (3.0e-3, 6.9e-3, 1.0, 10e6, 5.8e7)]:
    lossless = Coaxial(frequency(f), Dint=d, Dout=D, epsilon_r=er)
    check("coax Z0 d=%g D=%g er=%g" % (d, D, er),
          ours("coax", inner=d, outer=D, er=er, f=f)["z0"], abs(lossless.Z0[0]), 1e-6)
    lossy = Coaxial(frequency(f), Dint=d, Dout=D, epsilon_r=er, sigma=sigma)
    check("coax conductor loss dB/m d=%g D=%g f=%g" % (d, D, f),
          ours("coax", inner=d, outer=D, er=er, f=f, sigma=sigma)["loss_conductor_db_per_m"],
          NP_TO_DB * lossy.gamma[0].real, 1e-3)

# Coax dielectric loss: scikit-rf's known (2π)² fault, and the hand formula.
d, D, er, f, tand = 1e-3, 3.5e-3, 2.25, 1e9, 4e-4
theirs = Coaxial(frequency(f), Dint=d, Dout=D, epsilon_r=er, tan_delta=tand).gamma[0].real
mine = ours("coax", inner=d, outer=D, er=er, f=f, tand=tand)["loss_dielectric_db_per_m"] / NP_TO_DB
check("coax dielectric loss / (2π)² (scikit-rf's G lacks 2π·2π)", mine / (2 * math.pi) ** 2, theirs, 1e-3)
check("coax dielectric loss against αd = π·f·√εr·tanδ/c0", mine,
      math.pi * f * math.sqrt(er) * tand / 299792458.0, 1e-9, reference="by hand  ")

# Rectangular waveguide TE10: cut-off, guide wavelength, wave impedance,
# conductor loss.
try:
    ours("waveguide", a=22.86e-3, b=10.16e-3, f=10e9)
    have_waveguide = True
except RuntimeError:
    have_waveguide = False
    print("waveguide: not in the engine yet, skipped")
if have_waveguide:
    for a, b, er, f, sigma in [(22.86e-3, 10.16e-3, 1.0, 10e9, 5.8e7), (10.7e-3, 4.3e-3, 2.08, 15e9, 5.8e7),
                               (72.136e-3, 34.036e-3, 1.0, 3e9, 3.5e7), (2.54e-3, 1.27e-3, 1.0, 94e9, 4.1e7)]:
        wg = RectangularWaveguide(frequency(f), a=a, b=b, ep_r=er, rho=1 / sigma)
        mine = ours("waveguide", a=a, b=b, er=er, f=f, sigma=sigma)
        name = "waveguide a=%g b=%g f=%g" % (a, b, f)
        check(name + " cut-off", mine["cutoff_hz"], wg.f_cutoff, 1e-9)
        beta = wg.gamma[0].imag
        check(name + " guide wavelength", mine["wavelength_m"], 2 * math.pi / beta, 1e-6)
        check(name + " wave impedance", mine["z0"], abs(wg.Z0[0]), 1e-6)
        check(name + " conductor loss dB/m", mine["loss_conductor_db_per_m"], NP_TO_DB * wg.alpha_c[0], 1e-3)

if failures:
    print("%d disagreement(s): %s" % (len(failures), "; ".join(failures)))
    sys.exit(1)
print("all agree")
