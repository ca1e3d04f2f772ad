#!/usr/bin/python3
"""Cross-check of the feed-line engine against scikit-rf (Debian's
python3-scikit-rf), an independent implementation:

 - lines and loads: scikit-rf's line and load networks (DefinedGammaZ0,
   cascaded with **) for the input impedance, and its transmission-line
   functions (tlineFunctions) for Γ, SWR, the total loss after Stearns and
   the voltage and current along the line (its ABCD propagation, sampled);
   R, L, G, C lines through its distributed-circuit conversion; loads given
   as R + jX, |Z| and angle, or a reflection coefficient against a reference
   (its Gamma0_2_zl);
 - a load known by its SWR alone: our best and worst case over the phase
   against scikit-rf's figures on the whole circle of phases sampled every
   0.01° (the sampled extremes lie within 1e-7 of the true ones);
 - its Touchstone reader on its own sample one-ports (.s1p) from the
   package, which must load in ours with the same values.

Every figure must agree within 0.1 %. Known, explained differences:
 - HFSS exports (comments "Exported from HFSS") carry per-frequency port
   impedances in comments; scikit-rf takes them as the reference impedance,
   the Touchstone standard makes comments carry nothing, so ours keeps the
   option line's R (50 Ω by default). The S-parameters agree. (In the
   HFSS 2019 and 2020 samples the comment reads "Port Impedance0 29.25",
   which scikit-rf 0.15.4 takes as 0 Ω.)

Usage: skrf_crosscheck.py PATH/TO/feedline_eval
"""
import cmath
import json
import math
import subprocess
import sys
import warnings

warnings.filterwarnings("ignore")
import numpy as np  # noqa: E402

try:
    import skrf as rf  # noqa: E402
    from skrf import tlineFunctions as tf  # noqa: E402
except ImportError:
    print("python3-scikit-rf is not installed (tools/install-deps.sh installs it)")
    sys.exit(1)

C0 = 299792458.0
TOLERANCE = 1e-3
failures = []
checked = 0


def agree(what, ours, theirs, absolute=1e-9):
    global checked
    checked += 1
    if ours is None or theirs is None:
        if ours is None and theirs is None:
            return
        failures.append("%s: ours %r, scikit-rf %r" % (what, ours, theirs))
        return
    diff = abs(ours - theirs)
    if diff <= absolute or diff <= TOLERANCE * abs(theirs):
        return
    failures.append("%s: ours %.9g, scikit-rf %.9g (%.3g %%)" % (
        what, ours, theirs, 100 * diff / max(abs(theirs), 1e-300)))


CASES = [
    # name, line, length m, f Hz, load, power W
    ("30 m RG-213 at 145 MHz into 75+j40", dict(z0=50, vf=0.66, loss_db_per_m=0.07902501), 30, 145e6, [75, 40], 100),
    ("lossless quarter wave into 100", dict(z0=50, vf=1.0, loss_db_per_m=0.0), C0 / 100e6 / 4, 100e6, [100, 0], 10),
    ("lossy short", dict(z0=50, vf=0.8, loss_db_per_m=0.5), 3.3, 21e6, "short", 100),
    ("lossy open", dict(z0=50, vf=0.8, loss_db_per_m=0.5), 3.3, 21e6, "open", 100),
    ("matched lossy", dict(z0=50, vf=0.66, loss_db_per_m=0.2), 17, 50e6, [50, 0], 100),
    ("high SWR", dict(z0=50, vf=0.66, loss_db_per_m=0.02), 12, 7e6, [5, 300], 100),
    ("long hardline", dict(z0=50, vf=0.88, loss_db_per_m=0.01), 200, 435e6, [50, -20], 50),
    ("75 ohm, conductor-loss Zc", dict(z0=75, vf=0.82, loss_db_per_m=0.3, model="conductor"), 40, 1.8e6, [10, -30], 1500),
    ("R L G C line", dict(rlgc=[0.5, 300e-9, 1e-5, 100e-12]), 50, 3.5e6, [200, 0], 100),
    ("lossy R L G C, reactive load", dict(rlgc=[20, 250e-9, 2e-4, 100e-12]), 7, 10e6, [30, -90], 5),
    ("RG-213 into |Z| 85 at 28 deg", dict(z0=50, vf=0.66, loss_db_per_m=0.07902501), 30, 145e6,
     {"polar": [85, 28]}, 100),
    ("RG-213 into G 0.3 at 45 deg", dict(z0=50, vf=0.66, loss_db_per_m=0.07902501), 30, 145e6,
     {"gamma": [0.3, 45, 50]}, 100),
    ("G 0.6 at -120 deg against 75 on a 50 ohm line", dict(z0=50, vf=0.8, loss_db_per_m=0.05), 11, 28e6,
     {"gamma": [0.6, -120, 75]}, 100),
    ("G against 50 on a conductor-loss Zc line", dict(z0=75, vf=0.82, loss_db_per_m=0.3, model="conductor"),
     40, 1.8e6, {"gamma": [0.5, 170, 50]}, 1500),
]

RANGE_CASES = [
    # name, line, length m, f Hz, SWR, its reference Ω, power W
    ("SWR 2.5 on lossless 50 ohm", dict(z0=50, vf=1.0, loss_db_per_m=0.0), 7.3, 14e6, 2.5, 50, 100),
    ("SWR 3 on 30 m RG-213 at 145 MHz", dict(z0=50, vf=0.66, loss_db_per_m=0.07902501), 30, 145e6, 3, 50, 100),
    ("SWR 2 against 75 on a lossy 50 ohm line", dict(z0=50, vf=0.8, loss_db_per_m=0.05), 11, 28e6, 2, 75, 100),
    ("SWR 6 on a conductor-loss Zc line", dict(z0=75, vf=0.82, loss_db_per_m=0.3, model="conductor"),
     40, 1.8e6, 6, 75, 1500),
]


def load_impedance(load):
    """The load's impedance from its stated form; None for an open."""
    if load == "open":
        return None
    if load == "short":
        return 0j
    if isinstance(load, dict) and "polar" in load:
        return cmath.rect(load["polar"][0], math.radians(load["polar"][1]))
    if isinstance(load, dict) and "gamma" in load:
        mag, deg, ref = load["gamma"]
        return complex(np.squeeze(tf.Gamma0_2_zl(ref, cmath.rect(mag, math.radians(deg)))))
    return complex(*load)


def propagation(line, f):
    """γ and Zc the scikit-rf way: from R, L, G, C through its
    distributed-circuit conversion, or from the figures by definition."""
    w = 2 * math.pi * f
    if "rlgc" in line:
        r, l, g, c = line["rlgc"]
        return tf.distributed_circuit_2_propagation_impedance(g + 1j * w * c, r + 1j * w * l)
    alpha = line["loss_db_per_m"] * math.log(10) / 20
    v = line["vf"] * C0
    if line.get("model") == "conductor" and alpha > 0:
        z0 = line["z0"]
        return tf.distributed_circuit_2_propagation_impedance(1j * w / (z0 * v), 2 * z0 * alpha + 1j * w * z0 / v)
    return complex(alpha, w / v), complex(line["z0"], 0)


def theirs(line, length, f, load, power):
    gamma, z0 = propagation(line, f)
    gamma, z0 = complex(np.squeeze(gamma)), complex(np.squeeze(z0))
    theta = gamma * length
    zl = load_impedance(load)
    if zl is None:
        g0 = 1 + 0j
    elif zl == 0:
        g0 = -1 + 0j
    else:
        g0 = complex(np.squeeze(tf.zl_2_Gamma0(z0, zl)))
    gin = complex(np.squeeze(tf.reflection_coefficient_at_theta(g0, theta)))
    out = {"gamma": gamma, "zc": z0, "gamma_load": g0, "gamma_in": gin}
    # The input impedance from the line and load networks.
    freq = rf.Frequency(f, f, 1, "hz")
    media = rf.media.DefinedGammaZ0(freq, z0=z0, gamma=gamma)
    net = media.line(length, "m") ** media.load(g0)
    s = complex(net.s[0, 0, 0])
    out["z_in"] = z0 * (1 + s) / (1 - s)
    out["swr_load"] = float(np.squeeze(tf.Gamma0_2_swr(g0))) if abs(g0) < 1 else None
    out["swr_in"] = float(np.squeeze(tf.Gamma0_2_swr(gin))) if abs(gin) < 1 else None
    out["return_loss_in_db"] = -20 * math.log10(abs(gin)) if abs(gin) > 0 else None
    if zl is not None and zl.real > 0:
        total = float(np.real(np.squeeze(tf.zl_2_total_loss(z0, zl, theta))))
        out["loss_total_db"] = 10 * math.log10(total)
        out["power_load_w"] = power / total
    else:
        out["loss_total_db"] = None
        out["power_load_w"] = 0.0
    # Voltage and current along the line: from the input, where the power
    # sets the current, through scikit-rf's ABCD propagation.
    zin = out["z_in"]
    iin = math.sqrt(2 * power / zin.real)
    vin = zin * iin
    n = 40001
    d = np.linspace(0, length, n)
    v, i = tf.voltage_current_propagation(vin, iin, z0, gamma * d)
    out["v_peak_v"] = float(np.max(np.abs(v)))
    out["i_peak_a"] = float(np.max(np.abs(i)))
    return out


def check_lines(evaluator):
    cases = []
    for name, line, length, f, load, power in CASES:
        c = dict(line)
        c.update(length_m=length, f_hz=f, load=load, power_w=power)
        cases.append(c)
    run = subprocess.run([evaluator, "cases"], input=json.dumps(cases), capture_output=True,
                         text=True, check=True)
    results = json.loads(run.stdout)
    for (name, line, length, f, load, power), ours in zip(CASES, results):
        ref = theirs(line, length, f, load, power)
        agree(name + ": alpha", ours["gamma"][0], ref["gamma"].real, 1e-12)
        agree(name + ": beta", ours["gamma"][1], ref["gamma"].imag)
        agree(name + ": Re Zc", ours["zc"][0], ref["zc"].real)
        agree(name + ": Im Zc", ours["zc"][1], ref["zc"].imag, 1e-9)
        agree(name + ": Re Zin", ours["z_in"][0], ref["z_in"].real, 1e-7)
        agree(name + ": Im Zin", ours["z_in"][1], ref["z_in"].imag, 1e-7)
        for key in ("gamma_load", "gamma_in"):
            agree(name + ": |%s|" % key, math.hypot(*ours[key]), abs(ref[key]))
            agree(name + ": %s angle" % key, math.atan2(ours[key][1], ours[key][0]),
                  cmath.phase(ref[key]), 1e-7)
        for key in ("swr_load", "swr_in", "return_loss_in_db", "loss_total_db", "power_load_w"):
            agree(name + ": " + key, ours[key], ref[key], 1e-9)
        # Sampled peaks lie a hair below the true ones.
        agree(name + ": v_peak_v", ours["v_peak_v"], ref["v_peak_v"], 1e-6)
        agree(name + ": i_peak_a", ours["i_peak_a"], ref["i_peak_a"], 1e-8)


def theirs_range(line, length, f, swr, ref, power):
    """Each figure's [min, max] over the load's phase, sampled every 0.01°."""
    gamma, z0 = propagation(line, f)
    gamma, z0 = complex(np.squeeze(gamma)), complex(np.squeeze(z0))
    theta = gamma * length
    m = (swr - 1) / (swr + 1)
    phases = np.radians(np.arange(0, 360, 0.01))
    zl = tf.Gamma0_2_zl(ref, m * np.exp(1j * phases))
    g0 = tf.zl_2_Gamma0(z0, zl)
    gin = tf.reflection_coefficient_at_theta(g0, theta)
    zin = tf.zl_2_zin(z0, zl, theta)
    total = np.real(tf.zl_2_total_loss(z0, zl, theta))
    figures = {
        "swr_load": tf.Gamma0_2_swr(g0),
        "swr_in": tf.Gamma0_2_swr(gin),
        "z_in_magnitude": np.abs(zin),
        "r_in": zin.real,
        "x_in": zin.imag,
        "loss_total_db": 10 * np.log10(total),
        "power_load_w": power / total,
    }
    out = {k: (float(np.min(v)), float(np.max(v))) for k, v in figures.items()}
    # On a line of complex Zc a passive load can reflect |Γ| > 1 somewhere
    # on the circle; its SWR has no meaning there and ours gives no range.
    for key, g in (("swr_load", g0), ("swr_in", gin)):
        if np.max(np.abs(g)) >= 1:
            out[key] = None
    return out


def check_ranges(evaluator):
    cases = []
    for name, line, length, f, swr, ref, power in RANGE_CASES:
        c = dict(line)
        c.update(length_m=length, f_hz=f, load={"swr": [swr, ref]}, power_w=power)
        cases.append(c)
    run = subprocess.run([evaluator, "cases"], input=json.dumps(cases), capture_output=True,
                         text=True, check=True)
    for (name, line, length, f, swr, ref, power), ours in zip(RANGE_CASES, json.loads(run.stdout)):
        ref_ranges = theirs_range(line, length, f, swr, ref, power)
        for key, expected in ref_ranges.items():
            if expected is None or ours[key] is None:
                agree("%s: %s" % (name, key), ours[key], expected)
                continue
            low, high = expected
            agree("%s: %s min" % (name, key), ours[key][0], low, 1e-6)
            agree("%s: %s max" % (name, key), ours[key][1], high, 1e-6)


def sample_files():
    listing = subprocess.run(["dpkg", "-L", "python3-scikit-rf"], capture_output=True, text=True,
                             check=True).stdout.splitlines()
    return sorted(p for p in listing if p.lower().endswith(".s1p"))


def check_touchstone(evaluator):
    files = sample_files()
    if not files:
        failures.append("no .s1p sample files found in python3-scikit-rf")
    for path in files:
        ours = json.loads(subprocess.run([evaluator, "s1p", path], capture_output=True, text=True,
                                         check=True).stdout)
        name = path.split("skrf/")[-1]
        if "error" in ours:
            failures.append("%s: ours refused it: %s" % (name, ours["error"]))
            continue
        net = rf.Network(path)
        if len(ours["hz"]) != len(net.f):
            failures.append("%s: %d points in ours, %d in scikit-rf" % (name, len(ours["hz"]), len(net.f)))
            continue
        s = net.s[:, 0, 0]
        worst_f = max(abs(a - b) / b for a, b in zip(ours["hz"], net.f))
        worst_s = max(abs(complex(re, im) - t) for re, im, t in zip(ours["re"], ours["im"], s))
        agree(name + ": frequencies", worst_f, 0.0, 1e-12)
        agree(name + ": S11", worst_s, 0.0, 1e-12)
        with open(path, errors="replace") as f:
            hfss = "exported from hfss" in f.read().lower()
        z0 = complex(net.z0[0, 0])
        if hfss:
            print("  %s: HFSS port impedance %.4g Ω in comments (scikit-rf's reference); ours keeps R %g Ω"
                  % (name, z0.real, ours["reference"]))
        else:
            agree(name + ": reference", ours["reference"], z0.real, 1e-12)
        print("  %s: %d points agree" % (name, len(ours["hz"])))


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    evaluator = sys.argv[1]
    print("scikit-rf", rf.__version__)
    check_lines(evaluator)
    check_ranges(evaluator)
    check_touchstone(evaluator)
    for f in failures:
        print("DISAGREES:", f)
    print("%d figures compared, %d disagree by more than 0.1 %%" % (checked, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
