#include "fieldsolver/solver.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <limits>

#include "fieldsolver/kernel.h"
#include "fieldsolver/plane_geometry.h"
#include "rf/constants.h"

namespace dresk::fieldsolver {

namespace {

using dresk::rf::kEpsilon0;
using dresk::rf::kSpeedOfLight;

// The same cross-section with lengths of order one.
CrossSection Normalised(const CrossSection& s) {
  double lo = std::numeric_limits<double>::max(), hi = -lo;
  auto add = [&](double v) { lo = std::min(lo, v), hi = std::max(hi, v); };
  for (const Conductor& c : s.conductors) {
    for (const Point& p : c.vertices) add(p.x), add(p.y);
    if (c.shape == Shape::Circle) add(c.centre.x + c.radius), add(c.centre.x - c.radius),
        add(c.centre.y + c.radius), add(c.centre.y - c.radius);
  }
  const double scale = hi > lo ? hi - lo : 1;
  CrossSection n = s;
  for (Conductor& c : n.conductors) {
    for (Point& p : c.vertices) p = (1 / scale) * p;
    c.centre = (1 / scale) * c.centre;
    c.radius /= scale;
  }
  for (DielectricBlock& d : n.dielectrics) d.x0 /= scale, d.x1 /= scale, d.y0 /= scale, d.y1 /= scale;
  n.planeSpacing /= scale;
  n.featureSize /= scale;
  return n;
}

struct Cancelled {};

class LevelSolver {
 public:
  LevelSolver(const CrossSection& s, const std::atomic<bool>* cancel) : s_(s), cancel_(cancel), kernel_(s.planes, s.planeSpacing) {
    const bool coupled = s.Coupled();
    for (int mode = 0; mode < (coupled ? 2 : 1); ++mode) {
      std::vector<double> v;
      for (const Conductor& c : s.conductors)
        v.push_back(c.role == Role::Signal ? 1 : c.role == Role::Ground ? 0 : mode == 0 ? 1 : -1);
      potentials_.push_back(v);
    }
  }

  int Modes() const { return static_cast<int>(potentials_.size()); }

  // Capacitances /ε0 of the signal conductor in each mode; `withDielectrics`
  // false puts every panel in vacuum (and drops the interfaces).
  std::vector<double> Capacitances(const std::vector<Panel>& all, bool withDielectrics, int* unknowns) {
    std::vector<Panel> panels;
    for (const Panel& p : all) {
      if (!withDielectrics && p.conductor < 0) continue;
      panels.push_back(p);
      if (!withDielectrics) panels.back().epsPlus = panels.back().epsMinus = 1;
    }
    const int n = static_cast<int>(panels.size());
    const bool open = s_.planes == GroundPlanes::None;
    const int m = n + (open ? 1 : 0);
    *unknowns = m;
    Eigen::MatrixXd a(m, m);
    std::vector<int> contrastRows;  // thin strips between two media: their field is needed after
    for (int i = 0; i < n; ++i)
      if (panels[i].thin && panels[i].epsPlus != panels[i].epsMinus) contrastRows.push_back(i);
    Eigen::MatrixXd field(contrastRows.size(), n);
    size_t nextContrast = 0;
    for (int i = 0; i < n; ++i) {
      if (cancel_ && cancel_->load(std::memory_order_relaxed)) throw Cancelled{};
      const Panel& pi = panels[i];
      const bool interface = pi.conductor < 0;
      const bool contrast = nextContrast < contrastRows.size() && contrastRows[nextContrast] == i;
      for (int j = 0; j < n; ++j) {
        const Influence f = kernel_.At(pi.mid, panels[j], i == j);
        const double en = Dot(f.field, pi.normal);
        if (interface) {
          a(i, j) = (pi.epsPlus - pi.epsMinus) * en + (i == j ? 0.5 * (pi.epsPlus + pi.epsMinus) : 0);
        } else {
          a(i, j) = f.potential;
        }
        if (contrast) field(nextContrast, j) = en;
      }
      if (contrast) ++nextContrast;
      if (open) a(i, n) = interface ? 0 : 1;
    }
    if (open) {
      for (int j = 0; j < n; ++j) a(n, j) = panels[j].length;
      a(n, n) = 0;
    }
    Eigen::MatrixXd rhs = Eigen::MatrixXd::Zero(m, Modes());
    for (int mode = 0; mode < Modes(); ++mode)
      for (int i = 0; i < n; ++i)
        if (panels[i].conductor >= 0) rhs(i, mode) = potentials_[mode][panels[i].conductor];
    if (cancel_ && cancel_->load(std::memory_order_relaxed)) throw Cancelled{};
    const Eigen::MatrixXd q = a.partialPivLu().solve(rhs);

    std::vector<double> c(Modes(), 0.0);
    for (int mode = 0; mode < Modes(); ++mode) {
      const Eigen::VectorXd qn = q.col(mode).head(n);
      const Eigen::VectorXd en = contrastRows.empty() ? Eigen::VectorXd() : Eigen::VectorXd(field * qn);
      size_t k = 0;
      for (int j = 0; j < n; ++j) {
        const Panel& p = panels[j];
        if (p.conductor < 0) continue;
        double free = p.epsPlus * qn(j);
        if (p.thin) {
          free = 0.5 * (p.epsPlus + p.epsMinus) * qn(j);
          if (k < contrastRows.size() && contrastRows[k] == j) free += (p.epsPlus - p.epsMinus) * en(k++);
        }
        if (s_.conductors[p.conductor].role == Role::Signal) c[mode] += free * p.length;
      }
    }
    return c;
  }

 private:
  const CrossSection& s_;
  const std::atomic<bool>* cancel_;
  Kernel kernel_;
  std::vector<std::vector<double>> potentials_;
};

// Every panel in one medium: the dielectric only scales the capacitance.
bool Homogeneous(const std::vector<Panel>& panels, double* er) {
  for (const Panel& p : panels) {
    if (p.conductor < 0) return false;
    if (p.epsPlus != panels.front().epsPlus || p.epsMinus != panels.front().epsPlus) return false;
  }
  *er = panels.empty() ? 1 : panels.front().epsPlus;
  return true;
}

ModeResult ModeFrom(const Extrapolated& c, const Extrapolated& air, bool homogeneous) {
  ModeResult r;
  r.capacitance = c.value * kEpsilon0;
  r.capacitanceAir = air.value * kEpsilon0;
  r.capacitanceError = c.relativeError;
  r.capacitanceAirError = air.relativeError;
  r.z0 = 1 / (kSpeedOfLight * std::sqrt(r.capacitance * r.capacitanceAir));
  r.erEff = r.capacitance / r.capacitanceAir;
  r.z0Error = 0.5 * (c.relativeError + air.relativeError);
  r.erEffError = homogeneous ? 0 : c.relativeError + air.relativeError;
  return r;
}

}  // namespace

Extrapolated Extrapolate(const std::vector<double>& x) {
  Extrapolated e;
  if (x.empty()) return e;
  const size_t n = x.size();
  e.value = x.back();
  const double floor = 1e-9 * std::abs(e.value);
  if (n < 2) {
    e.relativeError = 1;
    return e;
  }
  const double d2 = x[n - 1] - x[n - 2];
  if (n < 3) {
    e.relativeError = std::max(std::abs(d2), floor) / std::abs(e.value);
    return e;
  }
  const double d1 = x[n - 2] - x[n - 3];
  auto geometric = [](double ratio) { return ratio > 0 && ratio < 0.6; };
  const double ratio = d1 != 0 ? d2 / d1 : 0;
  const double previous = n >= 4 && x[n - 3] != x[n - 4] ? d1 / (x[n - 3] - x[n - 4]) : -1;
  double error;
  if (d2 == 0) {
    error = std::abs(d1);
  } else if (geometric(ratio) && geometric(previous) && std::abs(previous - ratio) < 0.5 * ratio) {
    // The error falls by `ratio` at each halving, as it did at the halving
    // before: the rest of the series is d2·(r + r² + …). Its own error
    // comes from the uncertainty of r, seen in how much r moved since the
    // previous halving (twice that, to be safe).
    const double correction = d2 * ratio / (1 - ratio);
    e.value = x.back() + correction;
    error = std::max(2 * std::abs(d2) * std::abs(previous - ratio) / ((1 - ratio) * (1 - ratio)),
                     0.02 * std::abs(correction));
  } else if (geometric(ratio)) {
    // Falling, but not yet seen to fall steadily: the last step, with a margin.
    error = 1.5 * std::abs(d2);
  } else {
    // Not (yet) in the asymptotic range: the last steps bound the error.
    error = 2 * std::max(std::abs(d1), std::abs(d2));
  }
  e.relativeError = std::max(error, floor) / std::abs(e.value);
  return e;
}

bool Solve(const CrossSection& section, const SolveOptions& options, FieldSolution* out,
           SolveFailure* failure, const std::atomic<bool>* cancel, const Progress& progress) {
  const std::string fault = CheckCrossSection(section);
  if (!fault.empty()) {
    if (failure) *failure = {fault, false};
    return false;
  }
  const CrossSection s = Normalised(section);
  LevelSolver solver(s, cancel);
  const int modes = solver.Modes();
  std::vector<std::vector<double>> c(modes), air(modes);
  FieldSolution result;
  result.coupled = modes == 2;
  bool homogeneous = false;
  try {
    for (int level = options.density.level;; ++level) {
      MeshDensity density = options.density;
      density.level = level;
      const std::vector<Panel> panels = BuildMesh(s, density);
      int unknownsAir = 0, unknowns = 0;
      const std::vector<double> cAir = solver.Capacitances(panels, false, &unknownsAir);
      double er = 1;
      homogeneous = Homogeneous(panels, &er);
      std::vector<double> cDiel;
      if (homogeneous) {
        cDiel = cAir;
        for (double& v : cDiel) v *= er;
        unknowns = unknownsAir;
      } else {
        cDiel = solver.Capacitances(panels, true, &unknowns);
      }
      for (int mode = 0; mode < modes; ++mode) {
        c[mode].push_back(cDiel[mode]);
        air[mode].push_back(cAir[mode]);
      }
      result.unknowns = unknowns;
      result.levels = level - options.density.level + 1;

      double worst = 0;
      std::vector<ModeResult> modeResults;
      for (int mode = 0; mode < modes; ++mode) {
        modeResults.push_back(ModeFrom(Extrapolate(c[mode]), Extrapolate(air[mode]), homogeneous));
        worst = std::max({worst, modeResults.back().z0Error, modeResults.back().erEffError});
      }
      result.line = modeResults[0];
      if (modes == 2) result.odd = modeResults[1];
      result.errorEstimate = worst;
      result.converged = result.levels >= 3 && worst <= options.tolerance;
      const bool lastAllowed = 2 * unknowns > options.maxUnknowns;
      if (result.converged || lastAllowed) break;
      // The number of levels still to come is unknown: a fraction that rises
      // with each level solved and reaches one only at the end.
      if (progress) progress(static_cast<double>(result.levels) / (result.levels + 2));
    }
  } catch (const Cancelled&) {
    if (failure) *failure = {"cancelled", true};
    return false;
  }

  if (result.coupled) {
    result.zEven = result.line.z0;
    result.zOdd = result.odd.z0;
    result.zDiff = 2 * result.zOdd;
    result.zCommon = result.zEven / 2;
    result.erEffEven = result.line.erEff;
    result.erEffOdd = result.odd.erEff;
    result.z0 = std::sqrt(result.zEven * result.zOdd);
    result.erEff = std::sqrt(result.erEffEven * result.erEffOdd);
  } else {
    result.z0 = result.line.z0;
    result.erEff = result.line.erEff;
  }
  if (progress) progress(1.0);
  *out = result;
  return true;
}

}  // namespace dresk::fieldsolver
