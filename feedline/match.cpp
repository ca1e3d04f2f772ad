#include "feedline/match.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "rf/constants.h"

namespace dresk::feedline {

namespace {

constexpr int kScanSamples = 720;
constexpr int kPlaceSamples = 360;  // over a wavelength of the line
constexpr int kStubSamples = 240;   // over a wavelength of the stub

// Z(d) = Zc·(1 + Γ_L·e^(−2γd))/(1 − Γ_L·e^(−2γd)), d from the load
// (Pozar, 4th ed., sec. 2.7).
Complex ImpedanceAt(const Propagation& p, Complex gammaLoad, double d) {
  const Complex g = gammaLoad * std::exp(-2.0 * p.gamma * d);
  return p.zc * (1.0 + g) / (1.0 - g);
}

std::optional<double> SwrAgainst(Complex z, Complex zc) {
  return SwrOf(std::abs((z - zc) / (z + zc)));
}

// Roots of f on [lo, hi] from a scan of kScanSamples steps and bisection,
// rising; a sign change across a pole (where |f| does not shrink) is no
// root. An exact zero at lo counts.
std::vector<double> Roots(const std::function<double(double)>& f, double lo, double hi,
                          double tolerance, int samples = kScanSamples) {
  std::vector<double> roots;
  const double step = (hi - lo) / samples;
  double a = lo, fa = f(lo);
  if (std::abs(fa) <= tolerance) roots.push_back(lo);
  for (int i = 1; i <= samples; ++i) {
    const double b = lo + i * step;
    const double fb = f(b);
    if (std::isfinite(fa) && std::isfinite(fb) && fa != 0 && (fa < 0) != (fb < 0)) {
      double x0 = a, x1 = b, f0 = fa;
      for (int k = 0; k < 60; ++k) {
        const double mid = 0.5 * (x0 + x1);
        const double fm = f(mid);
        if ((fm < 0) == (f0 < 0)) {
          x0 = mid, f0 = fm;
        } else {
          x1 = mid;
        }
      }
      const double root = 0.5 * (x0 + x1);
      if (std::abs(f(root)) <= 1e3 * tolerance + 1e-6 * std::min(std::abs(fa), std::abs(fb))) {
        roots.push_back(root);
      }
    }
    a = b, fa = fb;
  }
  return roots;
}

// The band around f0 where swrAt stays at or below 1.5 and 2: a scan in
// steps of 0.2 % out to ±50 %, each crossing refined by bisection.
MatchBandwidth BandwidthOf(const std::function<std::optional<double>(double)>& swrAt, double f0) {
  auto within = [&](double hz, double limit) {
    const auto swr = swrAt(hz);
    return swr && *swr <= limit;
  };
  auto edge = [&](double limit, double direction) -> std::optional<double> {
    if (!within(f0, limit)) return f0;
    double inside = f0;
    for (int k = 1; k <= 250; ++k) {
      const double hz = f0 * (1 + direction * 0.002 * k);
      if (!within(hz, limit)) {
        double outside = hz;
        for (int i = 0; i < 40; ++i) {
          const double mid = 0.5 * (inside + outside);
          (within(mid, limit) ? inside : outside) = mid;
        }
        return inside;
      }
      inside = hz;
    }
    return std::nullopt;
  };
  MatchBandwidth out;
  out.swr15.lowHz = edge(1.5, -1);
  out.swr15.highHz = edge(1.5, +1);
  out.swr2.lowHz = edge(2.0, -1);
  out.swr2.highHz = edge(2.0, +1);
  return out;
}

Load LoadAtFrequency(const Load& load, const LoadOverFrequency& loadAt, double hz) {
  return loadAt ? loadAt(hz) : load;
}

constexpr const char* kActive =
    "the load is active (|Γ| > 1, a negative resistance: it gives power back), and no passive network matches it";

// Why a load cannot be matched, or empty.
std::string Unmatchable(const Load& load, Complex gammaLoad) {
  if (!std::isfinite(std::abs(load.gamma))) return "the load is not a finite number";
  if (load.Active()) return kActive;
  const double m = std::abs(gammaLoad);
  if (m < 1e-12) return "the load is already matched to the line";
  if (!(m < 1 - 1e-12)) return "a load without resistance cannot be matched";
  return {};
}

bool IsShunt(StubKind kind) { return kind == StubKind::ShuntOpen || kind == StubKind::ShuntShort; }

// The stub's immittance: an admittance for a shunt stub, an impedance for a
// series one; Zc·tanh(γl) for a short, Zc·coth(γl) for an open (Pozar,
// 4th ed., sec. 2.7).
Complex StubImmittance(const Propagation& p, StubKind kind, double length) {
  const Complex t = std::tanh(p.gamma * length);
  switch (kind) {
    case StubKind::ShuntOpen: return t / p.zc;
    case StubKind::ShuntShort: return 1.0 / (p.zc * t);
    case StubKind::SeriesOpen: return p.zc / t;
    case StubKind::SeriesShort: return p.zc * t;
  }
  return {};
}

}  // namespace

StubMatch SingleStub(const Line& line, const Load& load, double hz, StubKind kind,
                     const Line* stubLine, const LoadOverFrequency& loadAt) {
  StubMatch out;
  const Line& stub = stubLine ? *stubLine : line;
  const Propagation p = line.At(hz);
  const Propagation ps = stub.At(hz);
  const Complex gammaLoad = GammaAgainst(load, p.zc);
  out.error = Unmatchable(load, gammaLoad);
  if (!out.error.empty()) return out;
  const bool shunt = IsShunt(kind);
  const Complex target = shunt ? 1.0 / p.zc : p.zc;
  auto main = [&](double d) {
    const Complex z = ImpedanceAt(p, gammaLoad, d);
    return shunt ? 1.0 / z : z;
  };
  const double wavelength = 2 * rf::kPi / p.gamma.imag();
  const double stubWavelength = 2 * rf::kPi / ps.gamma.imag();
  const double scale = std::abs(target);

  // For a place d, the stub length that meets the imaginary part of the
  // target: the shortest root (the lossless stub's tangent, slightly damped
  // by the stub's own loss); none when no length gives it.
  auto stubFor = [&](double d) -> std::optional<double> {
    const Complex needed = target - main(d);
    const std::vector<double> lengths = Roots(
        [&](double l) { return StubImmittance(ps, kind, l).imag() - needed.imag(); },
        stubWavelength * 1e-6, stubWavelength, 1e-12 * scale, kStubSamples);
    if (lengths.empty()) return std::nullopt;
    return lengths.front();
  };
  // Both unknowns together: Newton's method on main(d) + stub(l) = target,
  // central differences for the Jacobian, to the last digits.
  auto residual = [&](double d, double l) {
    return main(d) + StubImmittance(ps, kind, l) - target;
  };
  auto polish = [&](double d, double l) -> std::optional<std::pair<double, double>> {
    for (int i = 0; i < 20; ++i) {
      const Complex r = residual(d, l);
      if (std::abs(r) < 1e-14 * scale) break;
      const double hd = wavelength * 1e-7, hl = stubWavelength * 1e-7;
      const Complex jd = (residual(d + hd, l) - residual(d - hd, l)) / (2 * hd);
      const Complex jl = (residual(d, l + hl) - residual(d, l - hl)) / (2 * hl);
      const double det = jd.real() * jl.imag() - jl.real() * jd.imag();
      if (det == 0 || !std::isfinite(det)) break;
      const double stepD = (r.real() * jl.imag() - jl.real() * r.imag()) / det;
      const double stepL = (jd.real() * r.imag() - r.real() * jd.imag()) / det;
      // A start this close needs no long step: a long one means a lost way.
      if (std::abs(stepD) > 0.02 * wavelength || std::abs(stepL) > 0.02 * stubWavelength) break;
      d -= stepD;
      l -= stepL;
    }
    if (!(std::abs(residual(d, l)) <= 1e-9 * scale)) return std::nullopt;
    if (d < 0 && d > -1e-9 * wavelength) d = 0;
    if (d < 0 || l <= 0) return std::nullopt;
    return std::make_pair(d, l);
  };
  auto solveFrom = [&](const std::vector<double>& places) {
    std::vector<std::pair<double, double>> found;
    for (double d0 : places) {
      const auto l0 = stubFor(d0);
      if (!l0) continue;
      const auto solved = polish(d0, *l0);
      if (!solved) continue;
      const bool known = std::any_of(found.begin(), found.end(), [&](const auto& f) {
        return std::abs(f.first - solved->first) < 1e-9 * wavelength;
      });
      if (!known) found.push_back(*solved);
    }
    std::sort(found.begin(), found.end());
    return found;
  };
  // Quick starts: where the line alone meets the real part of the target,
  // as a lossless stub would need it (close to the answer on a line of
  // moderate loss).
  std::vector<std::pair<double, double>> found = solveFrom(
      Roots([&](double d) { return main(d).real() - target.real(); }, 0, wavelength,
            1e-12 * scale));
  if (found.size() < 2) {
    // On a lossy stub the stub's own conductance moves the places: search
    // for the zeros of what is left of the real part once the stub meets the
    // imaginary part. Where the shortest stub jumps to another branch the
    // sign change is no zero, which the residual check in Roots refuses.
    auto realLeft = [&](double d) {
      const auto l = stubFor(d);
      if (!l) return std::numeric_limits<double>::quiet_NaN();
      return residual(d, *l).real();
    };
    found = solveFrom(Roots(realLeft, 0, wavelength, 1e-12 * scale, kPlaceSamples));
  }
  for (const auto& position : found) {
    if (out.solutions.size() == 2) break;
    // Named copies, not structured bindings: a lambda below captures them.
    const double d = position.first, l = position.second;
    StubSolution s;
    s.distanceM = d;
    s.distanceDeg = d * p.gamma.imag() * 180 / rf::kPi;
    s.stubM = l;
    s.stubDeg = l * ps.gamma.imag() * 180 / rf::kPi;
    const Complex total = main(d) + StubImmittance(ps, kind, l);
    s.swr = SwrAgainst(shunt ? 1.0 / total : total, p.zc).value_or(1e9);
    s.bandwidth = BandwidthOf(
        [&](double f) -> std::optional<double> {
          const Propagation pf = line.At(f);
          const Complex g = GammaAgainst(LoadAtFrequency(load, loadAt, f), pf.zc);
          const Complex z = ImpedanceAt(pf, g, d);
          const Complex sum = (shunt ? 1.0 / z : z) + StubImmittance(stub.At(f), kind, l);
          return SwrAgainst(shunt ? 1.0 / sum : sum, pf.zc);
        },
        hz);
    out.solutions.push_back(s);
  }
  if (out.solutions.empty()) out.error = "no stub position matches this load";
  return out;
}

QuarterWaveMatch QuarterWave(const Line& line, const Load& load, double hz,
                             double sectionVelocityFactor, const LoadOverFrequency& loadAt) {
  QuarterWaveMatch out;
  if (!std::isfinite(sectionVelocityFactor) || sectionVelocityFactor <= 0 ||
      sectionVelocityFactor > 1) {
    out.error = "the section's velocity factor must lie above 0 and at most 1";
    return out;
  }
  const Propagation p = line.At(hz);
  const Complex gammaLoad = GammaAgainst(load, p.zc);
  out.error = Unmatchable(load, gammaLoad);
  if (!out.error.empty()) return out;
  const double wavelength = 2 * rf::kPi / p.gamma.imag();
  const double sectionM = sectionVelocityFactor * rf::kSpeedOfLight / (4 * hz);
  const std::vector<double> places =
      Roots([&](double d) { return ImpedanceAt(p, gammaLoad, d).imag(); }, 0, 0.5 * wavelength,
            1e-12 * std::abs(p.zc));
  for (double d : places) {
    if (out.solutions.size() == 2) break;
    QuarterWaveSolution s;
    s.distanceM = d;
    s.distanceDeg = d * p.gamma.imag() * 180 / rf::kPi;
    s.resistanceOhms = ImpedanceAt(p, gammaLoad, d).real();
    s.sectionZ0 = std::sqrt(s.resistanceOhms * p.zc.real());
    s.sectionM = sectionM;
    const double z1 = s.sectionZ0;
    s.bandwidth = BandwidthOf(
        [&](double f) -> std::optional<double> {
          const Propagation pf = line.At(f);
          const Complex g = GammaAgainst(LoadAtFrequency(load, loadAt, f), pf.zc);
          const Complex zd = ImpedanceAt(pf, g, d);
          // The lossless section: Z1·(Z + jZ1·t)/(Z1 + jZ·t), t = tan βl
          // (Pozar, 4th ed., sec. 2.3).
          const double t =
              std::tan(2 * rf::kPi * f * sectionM / (sectionVelocityFactor * rf::kSpeedOfLight));
          const Complex j(0, 1);
          const Complex zin = z1 * (zd + j * z1 * t) / (z1 + j * zd * t);
          return SwrAgainst(zin, pf.zc);
        },
        hz);
    out.solutions.push_back(s);
  }
  if (out.solutions.empty()) out.error = "no point on the line shows a real impedance";
  return out;
}

namespace {

Component SeriesPart(double x, double omega, double scale) {
  Component c;
  if (std::abs(x) < 1e-9 * scale) return c;
  c.reactanceOhms = x;
  c.kind = x > 0 ? Element::Inductor : Element::Capacitor;
  c.value = x > 0 ? x / omega : -1 / (omega * x);
  return c;
}

Component ShuntPart(double b, double omega, double scale) {
  Component c;
  if (std::abs(b) < 1e-9 / scale) return c;
  c.reactanceOhms = -1 / b;
  c.kind = b > 0 ? Element::Capacitor : Element::Inductor;
  c.value = b > 0 ? b / omega : -1 / (omega * b);
  return c;
}

// The part's reactance and susceptance at another frequency.
double SeriesReactance(const Component& c, double omega) {
  if (c.kind == Element::Inductor) return omega * c.value;
  if (c.kind == Element::Capacitor) return -1 / (omega * c.value);
  return 0;
}
double ShuntSusceptance(const Component& c, double omega) {
  if (c.kind == Element::Capacitor) return omega * c.value;
  if (c.kind == Element::Inductor) return -1 / (omega * c.value);
  return 0;
}

}  // namespace

LNetworkMatch LNetwork(const Line& line, const Load& load, double hz,
                       const LoadOverFrequency& loadAt) {
  LNetworkMatch out;
  const Propagation p = line.At(hz);
  const Complex zt = p.zc;
  if (!std::isfinite(std::abs(load.gamma)) || load.Active()) {
    out.error = Unmatchable(load, load.gamma);
    return out;
  }
  const auto zl = load.Impedance();
  if (!zl || zl->real() <= 1e-12 * std::abs(zt)) {
    out.error = "a load without resistance cannot be matched";
    return out;
  }
  const double omega = 2 * rf::kPi * hz;
  const double scale = std::abs(zt);
  const Complex yl = 1.0 / *zl;
  const Complex yt = 1.0 / zt;
  auto roots = [](double square) {
    std::vector<double> r;
    if (square < 0) return r;
    const double s = std::sqrt(square);
    r.push_back(s);
    if (s > 0) r.push_back(-s);
    return r;
  };
  for (double s : roots(yl.real() / zt.real() - yl.real() * yl.real())) {
    LNetworkSolution n;
    n.shuntAtLoad = true;
    n.shunt = ShuntPart(s - yl.imag(), omega, scale);
    n.series = SeriesPart(zt.imag() + s / (yl.real() * yl.real() + s * s), omega, scale);
    n.q = std::abs(s) / yl.real();
    out.solutions.push_back(n);
  }
  for (double s : roots(zl->real() / yt.real() - zl->real() * zl->real())) {
    LNetworkSolution n;
    n.shuntAtLoad = false;
    n.series = SeriesPart(s - zl->imag(), omega, scale);
    n.shunt = ShuntPart(yt.imag() + s / (zl->real() * zl->real() + s * s), omega, scale);
    n.q = std::abs(s) / zl->real();
    out.solutions.push_back(n);
  }
  for (LNetworkSolution& n : out.solutions) {
    n.bandwidth = BandwidthOf(
        [&](double f) -> std::optional<double> {
          const Propagation pf = line.At(f);
          const auto z = LoadAtFrequency(load, loadAt, f).Impedance();
          if (!z) return std::nullopt;
          const double w = 2 * rf::kPi * f;
          const Complex jx(0, SeriesReactance(n.series, w));
          const Complex jb(0, ShuntSusceptance(n.shunt, w));
          const Complex zin = n.shuntAtLoad ? jx + 1.0 / (jb + 1.0 / *z) : 1.0 / (jb + 1.0 / (*z + jx));
          return SwrAgainst(zin, pf.zc);
        },
        hz);
  }
  if (out.solutions.empty()) out.error = "no L-network matches this load";
  return out;
}

}  // namespace dresk::feedline
