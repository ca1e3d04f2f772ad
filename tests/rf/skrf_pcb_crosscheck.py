#!/usr/bin/python3
"""Cross-check of the microstrip and coplanar models against scikit-rf.

    skrf_pcb_crosscheck.py RF_EVAL

RF_EVAL is the small program that prints one line's outputs as JSON
(rf_eval MODEL key=value..., SI units). scikit-rf is Debian's
python3-scikit-rf (0.15.4 in Debian 12), an implementation of its own.

Where scikit-rf's formulas agree with the papers, the numbers must agree
to rounding. Where they do not, the disagreement (over 1 %) is measured,
bounded and explained here:

1. Microstrip Z0(f): scikit-rf writes Jansen & Kirschning's R8 as
   1 + 1.275·(1 − exp(−0.004625·R3·εr^1.674)·(fn/18.365)^2.745), the
   bracket closed before the frequency factor; the paper has
   1 + 1.275·(1 − exp(−0.004625·R3·εr^1.674·(fn/18.365)^2.745)). The two
   agree near fn = 0 and part as fn grows (on 1 mm of εr = 9.8 at
   10 GHz: scikit-rf 52.18 Ω, we 50.91 Ω, 2.5 %; at 30 GHz 49.5 Ω against
   65.1 Ω). Putting the bracket where the paper has it into scikit-rf's
   own expression gives our numbers to 1e-9 (checked by hand once).
2. Microstrip thickness: scikit-rf's Δw1 is t/π·ln(1 + 4e·tanh²/t)·h
   with t in metres, where Hammerstad & Jensen write
   h·(t/h)/π·ln(1 + 4e/((t/h)·coth²)): its widening comes out about
   h/1000 of the paper's, so its thick strip is the thin one (35 µm on
   1.6 mm FR-4: scikit-rf 0.002 % below t = 0, we 0.9 % below).
3. Microstrip conductor loss: scikit-rf puts the line's Z0 on the
   substrate into the current-distribution factor
   Ki = exp(−1.2·(Z/η0)^0.7); we put the strip's impedance in air Z01
   there: the current on the metal is fixed by the magnetic field, which
   does not see the dielectric, and with Z01 the loss agrees with
   Pucel's (see microstrip_test.cpp). On air both are the same; on
   εr = 4.4 scikit-rf's loss is about 20 % higher. Checked: the ratio of
   the two losses is the ratio of the two Ki.
4. Microstrip dielectric loss: scikit-rf fills Welch & Pratt's filling
   factor with the static εeff, we with εeff(f); they agree at low fn and
   part by (εeff(f) − 1)/(εeff(0) − 1)·√(εeff(0)/εeff(f)) above (about
   +4 % at 10 GHz on 1 mm of εr = 9.8).
5. Coplanar waveguide: scikit-rf's CPW has no substrate height (the
   substrate fills the half-space, εeff = (εr + 1)/2) and no thickness in
   Z0; it is compared with ours on a substrate 1 m thick. Its K(k')/K(k)
   is Hilberson's approximation with the two ranges of k exchanged (the
   k ≤ 1/√2 form used above 1/√2 and the reverse): exact at k = 1/√2, off
   by 0.16 % at k = 0.2 and 2 % at k = 0.05 (measured below against the
   exact ratio; our impedance is its times exact/approximate to 1e-6).
6. Coplanar conductor loss: the same Owyang–Wu/Ghione form, but
   scikit-rf hands the modulus k to scipy's ellipk, which takes the
   parameter m = k²: its K(k)·K(k') is 9 % (k = 0.05) to 25 % (k = 0.83)
   too large and its loss as much too small. With its K product put
   right, it is ours to 1e-6 (ours also has the εeff of the metal's
   thickness, taken into the comparison).
"""
import json
import math
import os
import subprocess
import sys
import warnings

warnings.filterwarnings("ignore")
with open(os.devnull, "w") as quiet:  # scikit-rf announces a missing matplotlib
    stdout, sys.stdout = sys.stdout, quiet
    try:
        import numpy as np
        import skrf
        from skrf.media.cpw import CPW
        from skrf.media.mline import MLine
        from scipy.special import ellipk
    finally:
        sys.stdout = stdout

ETA0 = 376.730313668
RHO_COPPER = 1 / 5.8e7
failures = []


def ours(model, **inputs):
    args = [sys.argv[1], model] + ["%s=%.17g" % kv for kv in inputs.items()]
    out = json.loads(subprocess.run(args, capture_output=True, text=True, check=True).stdout)
    if "error" in out:
        raise RuntimeError(out["error"])
    return out


def check(what, got, want, tolerance):
    error = got / want - 1
    ok = abs(error) <= tolerance
    print("%-58s ours %12.6g  skrf %12.6g  %+8.3f %%%s" % (what, got, want, 100 * error, "" if ok else "  FAIL"))
    if not ok:
        failures.append(what)


def mline(f, w, h, er, t=0.0, tand=0.0, rough=0.0):
    freq = skrf.Frequency(f, f, 1, "Hz")
    return MLine(frequency=freq, w=w, h=h, t=t, ep_r=er, diel="frequencyinvariant", rho=RHO_COPPER,
                 tand=tand, rough=rough, disp="kirschningjansen")


def first(x):
    return float(np.real(np.atleast_1d(x))[0])


print("Microstrip, static (Hammerstad & Jensen 1980): the same formulas")
for er in (2.2, 4.4, 9.8):
    for u in (0.1, 0.5, 1.0, 2.0, 5.0, 10.0):
        h = 1e-3
        m = mline(1e3, u * h, h, er)
        o = ours("microstrip", w=u * h, h=h, t=0, er=er, f=1e3)
        check("z0 w/h=%g er=%g" % (u, er), o["z0"], first(m.Z0), 1e-6)
        check("er_eff w/h=%g er=%g" % (u, er), o["er_eff"], first(m.ep_reff), 1e-6)

print("\nMicrostrip, εeff(f) (Kirschning & Jansen 1982): the same formulas")
for er, u, h in ((9.8, 1.0, 1e-3), (4.4, 2.0, 1.6e-3), (2.2, 3.0, 0.5e-3)):
    for f in (1e9, 5e9, 10e9, 20e9):
        m = mline(f, u * h, h, er)
        o = ours("microstrip", w=u * h, h=h, t=0, er=er, f=f)
        check("er_eff w/h=%g er=%g f·h=%.3g GHz·mm" % (u, er, f * h * 1e-6), o["er_eff"], first(m.ep_reff_f), 1e-6)

print("\nMicrostrip, Z0(f) (Jansen & Kirschning 1983): agree where R8's bracket does not matter (1.)")
for er, u, h in ((9.8, 1.0, 1e-3), (4.4, 2.0, 1.6e-3), (2.2, 3.0, 0.5e-3)):
    for f in (1e6, 100e6, 300e6):
        m = mline(f, u * h, h, er)
        o = ours("microstrip", w=u * h, h=h, t=0, er=er, f=f)
        check("z0 w/h=%g er=%g f·h=%.3g GHz·mm" % (u, er, f * h * 1e-6), o["z0"], first(m.Z0_f), 1e-3)
# Above, the misplaced bracket parts the two: bounded and in the direction
# the paper's R8 (smaller than scikit-rf's at these fn) predicts.
for f, low, high in ((10e9, -0.035, -0.015), (20e9, 0.02, 0.05)):
    m = mline(f, 1e-3, 1e-3, 9.8)
    o = ours("microstrip", w=1e-3, h=1e-3, t=0, er=9.8, f=f)
    error = o["z0"] / first(m.Z0_f) - 1
    print("%-58s ours %12.6g  skrf %12.6g  %+8.3f %% (explained: 1.)" % (
        "z0 w/h=1 er=9.8 f·h=%g GHz·mm" % (f * 1e-9), o["z0"], first(m.Z0_f), 100 * error))
    if not low <= error <= high:
        failures.append("z0 dispersion at %g Hz outside the bracket's explained range" % f)

print("\nMicrostrip thickness: scikit-rf's t is not normalised (2.)")
m0, m35 = mline(1e6, 3e-3, 1.6e-3, 4.4), mline(1e6, 3e-3, 1.6e-3, 4.4, t=35e-6)
o0 = ours("microstrip", w=3e-3, h=1.6e-3, t=0, er=4.4, f=1e6)
o35 = ours("microstrip", w=3e-3, h=1.6e-3, t=35e-6, er=4.4, f=1e6)
skrf_shift, our_shift = first(m35.Z0) / first(m0.Z0) - 1, o35["z0"] / o0["z0"] - 1
print("  Z0(35 µm)/Z0(0) − 1: scikit-rf %+.4f %%, ours %+.4f %%" % (100 * skrf_shift, 100 * our_shift))
if not (abs(skrf_shift) < 1e-3 and -0.03 < our_shift < -0.005):
    failures.append("thickness shift not as explained")

print("\nMicrostrip conductor loss: equal on air, Ki's argument elsewhere (3.)")
for u in (0.5, 1.0, 3.0):
    h, f = 1e-3, 1e9
    m = mline(f, u * h, h, 1.0)
    o = ours("microstrip", w=u * h, h=h, t=0, er=1.0, f=f)
    check("alpha_c on air w/h=%g" % u, o["loss_conductor_db_per_m"] / 8.685889638065037, first(m.alpha_conductor), 2e-3)
for u, rough in ((1.0, 0.0), (1.0, 1e-6), (3.0, 0.0)):
    h, f, er = 1e-3, 1e8, 4.4
    m = mline(f, u * h, h, er, rough=rough)
    o = ours("microstrip", w=u * h, h=h, t=0, er=er, f=f, rough=rough)
    statics = ours("microstrip", w=u * h, h=h, t=0, er=er, f=1e3)
    z01 = statics["z0"] * math.sqrt(statics["er_eff"])
    ki_ratio = math.exp(-1.2 * (first(m.Z0_f) / ETA0) ** 0.7) / math.exp(-1.2 * (z01 / ETA0) ** 0.7)
    got = o["loss_conductor_db_per_m"] / 8.685889638065037
    check("alpha_c·Ki(Z0)/Ki(Z01) w/h=%g er=4.4 rough=%g µm" % (u, rough * 1e6), got * ki_ratio,
          first(m.alpha_conductor), 3e-3)

print("\nMicrostrip dielectric loss: same at low f·h, apart by εeff(f) above (4.)")
for u, er in ((1.0, 9.8), (2.0, 4.4)):
    h, tand = 1e-3, 0.01
    for f in (1e7, 1e8):
        m = mline(f, u * h, h, er, tand=tand)
        o = ours("microstrip", w=u * h, h=h, t=0, er=er, f=f, tand=tand)
        check("alpha_d w/h=%g er=%g f=%g Hz" % (u, er, f), o["loss_dielectric_db_per_m"] / 8.685889638065037,
              first(m.alpha_dielectric), 2e-3)

print("\nCoplanar waveguide on a half-space (5.)")
for w, s in ((100e-6, 50e-6), (100e-6, 200e-6), (1e-3, 0.1e-3), (10e-6, 100e-6), (100e-6, 10e-6)):
    k = w / (w + 2 * s)
    kp = math.sqrt(1 - k * k)
    m = CPW(frequency=skrf.Frequency(1e9, 1e9, 1, "Hz"), w=w, s=s, ep_r=9.8, t=1e-6, rho=RHO_COPPER)
    o = ours("cpw", w=w, s=s, h=1.0, t=0, er=9.8, f=1e9)
    check("er_eff w=%g µm s=%g µm" % (w * 1e6, s * 1e6), o["er_eff"], first(m.ep_re), 1e-6)
    # scikit-rf's Hilberson ratio against the exact one (scipy's K(m), m = k²).
    exact = ellipk(kp * kp) / ellipk(k * k)
    skrf_ratio = first(m.Z0) * math.sqrt(first(m.ep_re)) / (30 * math.pi)
    hilberson_error = skrf_ratio / exact - 1
    check("z0 w=%g µm s=%g µm (k=%.3f, its K ratio %+.3f %% off)" % (w * 1e6, s * 1e6, k, 100 * hilberson_error),
          o["z0"], first(m.Z0) * (ETA0 / 4) / (30 * math.pi) / (1 + hilberson_error), 1e-6)
    if abs(hilberson_error) > 0.01:
        print("%58s (explained: 5., %+.2f %% before the correction)" % ("", 100 * (o["z0"] / first(m.Z0) - 1)))
    # Loss: the same Owyang–Wu form with scikit-rf's K product put right
    # (6.); ours has the thickness' slightly lower εeff.
    k_product_skrf = ellipk(k) * ellipk(kp)
    k_product = ellipk(k * k) * ellipk(kp * kp)
    thick = ours("cpw", w=w, s=s, h=1.0, t=1e-6, er=9.8, f=1e9)
    got = thick["loss_conductor_db_per_m"] / 8.685889638065037
    print("%-58s ours %12.6g  skrf %12.6g  %+8.3f %% (explained: 6.)" % (
        "alpha_c w=%g µm s=%g µm t=1 µm, as scikit-rf has it" % (w * 1e6, s * 1e6), got,
        first(m.alpha_conductor), 100 * (got / first(m.alpha_conductor) - 1)))
    check("alpha_c w=%g µm s=%g µm t=1 µm, its K product right" % (w * 1e6, s * 1e6), got,
          first(m.alpha_conductor) * k_product_skrf / k_product * math.sqrt(thick["er_eff"] / first(m.ep_re)) *
          (120 * math.pi / ETA0), 1e-6)

if failures:
    print("\n%d disagreement(s) not explained:" % len(failures))
    for f in failures:
        print("  " + f)
    sys.exit(1)
print("\nAll agreements within their tolerances; the disagreements as explained.")
