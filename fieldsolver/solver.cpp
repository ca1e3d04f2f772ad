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

// Meshes of up to this many panels are always allowed (a caller stopping
// after one coarse mesh sets a tiny unknowns cap); about 400 MB of kernel.
constexpr int kMinPanelCap = 5000;

using RowMatrix = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;

class LevelSolver {
 public:
  LevelSolver(const CrossSection& s, bool useSymmetry, const std::atomic<bool>* cancel)
      : s_(s), axis_(MirrorAxis(s)), useSymmetry_(useSymmetry), cancel_(cancel), kernel_(s.planes, s.planeSpacing) {
    const bool coupled = s.Coupled();
    for (int mode = 0; mode < (coupled ? 2 : 1); ++mode) {
      std::vector<double> v;
      for (const Conductor& c : s.conductors)
        v.push_back(c.role == Role::Signal ? 1 : c.role == Role::Ground ? 0 : mode == 0 ? 1 : -1);
      potentials_.push_back(v);
    }
  }

  int Modes() const { return static_cast<int>(potentials_.size()); }
  bool UsedSymmetry() const { return usedSymmetry_; }

  // The kernel of one mesh (every panel, dielectric interfaces included):
  // for each representative row, the potential at a conductor panel and
  // the normal field at an interface or a thin strip between two media,
  // due to a unit charge on each panel. Both solves of the level (with and
  // without the dielectrics) are assembled from it, so the vacuum solve
  // costs no kernel evaluations of its own.
  void Fill(const std::vector<Panel>& panels) {
    panels_ = &panels;
    const int n = static_cast<int>(panels.size());
    const std::vector<int> mirror = useSymmetry_ ? MirrorPartners(panels) : std::vector<int>{};
    rowOf_.assign(n, -1);
    int rows = 0;
    for (int i = 0; i < n; ++i)
      if (mirror.empty() || i <= mirror[i]) rowOf_[i] = rows++;
    potential_.resize(rows, n);
    normalField_.resize(rows, n);
    for (int i = 0; i < n; ++i) {
      const int r = rowOf_[i];
      if (r < 0) continue;
      if (cancel_ && cancel_->load(std::memory_order_relaxed)) throw Cancelled{};
      const Panel& pi = panels[i];
      const int wanted = (pi.conductor >= 0 ? kPotential : 0) | (NeedsNormalField(pi) ? kField : 0);
      for (int j = 0; j < n; ++j) {
        const Influence inf = kernel_.At(pi.mid, panels[j], i == j, wanted);
        potential_(r, j) = inf.potential;
        normalField_(r, j) = Dot(inf.field, pi.normal);
      }
    }
  }

  // Capacitances /ε0 of the signal conductor in each mode, on the mesh last
  // filled; `withDielectrics` false puts every panel in vacuum (and drops
  // the interfaces). A mirror-symmetric mesh is solved as its symmetric and
  // antisymmetric halves: half the unknowns, an eighth of the
  // factorisation each.
  std::vector<double> Capacitances(bool withDielectrics, int* unknowns) {
    std::vector<Panel> panels;
    std::vector<int> fullIndex;  // of each panel kept, in the filled mesh
    for (size_t j = 0; j < panels_->size(); ++j) {
      const Panel& p = (*panels_)[j];
      if (!withDielectrics && p.conductor < 0) continue;
      panels.push_back(p);
      fullIndex.push_back(static_cast<int>(j));
      if (!withDielectrics) panels.back().epsPlus = panels.back().epsMinus = 1;
    }
    const int n = static_cast<int>(panels.size());
    const bool open = s_.planes == GroundPlanes::None;
    *unknowns = n + (open ? 1 : 0);
    const std::vector<int> mirror = useSymmetry_ ? MirrorPartners(panels) : std::vector<int>{};
    const bool symmetric = !mirror.empty();
    usedSymmetry_ = symmetric;

    // The rows needed: one panel of each mirror pair (all without symmetry).
    std::vector<int> rows;
    for (int i = 0; i < n; ++i)
      if (!symmetric || i <= mirror[i]) rows.push_back(i);
    // K(i, j): the equation of panel i (its potential, or the interface
    // condition) per unit charge on panel j. Row-major, like the filled
    // kernel, so that every loop below walks memory in order.
    Eigen::Map<RowMatrix> k(Buffer(&kBuffer_, rows.size() * n), rows.size(), n);
    for (size_t r = 0; r < rows.size(); ++r) {
      if (cancel_ && cancel_->load(std::memory_order_relaxed)) throw Cancelled{};
      const int i = rows[r];
      const Panel& pi = panels[i];
      const int filled = rowOf_[fullIndex[i]];
      if (pi.conductor >= 0) {
        for (int j = 0; j < n; ++j) k(r, j) = potential_(filled, fullIndex[j]);
      } else {
        const double jump = pi.epsPlus - pi.epsMinus;
        for (int j = 0; j < n; ++j) k(r, j) = jump * normalField_(filled, fullIndex[j]);
        k(r, i) += 0.5 * (pi.epsPlus + pi.epsMinus);
      }
    }
    // The normal field at a thin strip between two media, for its free
    // charge afterwards.
    auto normalFieldAt = [&](int i, const Eigen::VectorXd& charge) {
      const int filled = rowOf_[fullIndex[i]];
      double sum = 0;
      for (int j = 0; j < n; ++j) sum += normalField_(filled, fullIndex[j]) * charge(j);
      return sum;
    };

    std::vector<double> c(Modes(), 0.0);
    for (const int parity : symmetric ? std::vector<int>{1, -1} : std::vector<int>{0}) {
      // Unknowns: the charges of the representatives (a self-mirrored panel
      // carries none in the antisymmetric half), and the potential at
      // infinity where nothing grounds it (not needed when antisymmetric).
      std::vector<int> cols;
      std::vector<int> rowOf(n, -1);
      for (size_t r = 0; r < rows.size(); ++r) {
        const int j = rows[r];
        if (parity == -1 && mirror[j] == j) continue;
        rowOf[j] = static_cast<int>(r);
        cols.push_back(j);
      }
      const bool constant = open && parity != -1;
      const int m = static_cast<int>(cols.size()) + (constant ? 1 : 0);
      Eigen::Map<Eigen::MatrixXd> a(Buffer(&aBuffer_, static_cast<size_t>(m) * m), m, m);
      a.setZero();
      Eigen::MatrixXd rhs = Eigen::MatrixXd::Zero(m, Modes());
      for (int e = 0; e < static_cast<int>(cols.size()); ++e) {
        if (cancel_ && cancel_->load(std::memory_order_relaxed)) throw Cancelled{};
        const int i = cols[e];
        const int r = rowOf[i];
        for (int u = 0; u < static_cast<int>(cols.size()); ++u) {
          const int j = cols[u];
          a(e, u) = k(r, j) + (parity != 0 && mirror[j] != j ? parity * k(r, mirror[j]) : 0);
        }
        if (panels[i].conductor >= 0) {
          if (constant) a(e, m - 1) = 1;
          for (int mode = 0; mode < Modes(); ++mode) {
            const double v = potentials_[mode][panels[i].conductor];
            const double vm = symmetric ? potentials_[mode][panels[mirror[i]].conductor] : v;
            rhs(e, mode) = parity == 0 ? v : 0.5 * (v + parity * vm);
          }
        }
      }
      if (constant)
        for (int u = 0; u < static_cast<int>(cols.size()); ++u)
          a(m - 1, u) = panels[cols[u]].length * (parity == 1 && mirror[cols[u]] != cols[u] ? 2 : 1);
      if (cancel_ && cancel_->load(std::memory_order_relaxed)) throw Cancelled{};
      // Factorised in place: no copy of the matrix.
      const Eigen::PartialPivLU<Eigen::Ref<Eigen::MatrixXd>> lu(a);
      const Eigen::MatrixXd q = lu.solve(rhs);

      for (int mode = 0; mode < Modes(); ++mode) {
        Eigen::VectorXd full = Eigen::VectorXd::Zero(n);
        for (int u = 0; u < static_cast<int>(cols.size()); ++u) {
          full(cols[u]) = q(u, mode);
          if (parity != 0 && mirror[cols[u]] != cols[u]) full(mirror[cols[u]]) = parity * q(u, mode);
        }
        for (size_t r = 0; r < rows.size(); ++r) {
          const int j = rows[r];
          const Panel& p = panels[j];
          if (p.conductor < 0) continue;
          double free = p.epsPlus * full(j);
          if (p.thin && p.epsPlus != p.epsMinus)
            free = 0.5 * (p.epsPlus + p.epsMinus) * full(j) + (p.epsPlus - p.epsMinus) * normalFieldAt(j, full);
          // The mirror panel carries the same free charge, times the parity.
          if (IsSignal(p)) c[mode] += free * p.length;
          if (symmetric && mirror[j] != j && IsSignal(panels[mirror[j]])) c[mode] += parity * free * p.length;
        }
      }
    }
    return c;
  }

 private:
  static bool NeedsNormalField(const Panel& p) { return p.conductor < 0 || (p.thin && p.epsPlus != p.epsMinus); }
  bool IsSignal(const Panel& p) const { return p.conductor >= 0 && s_.conductors[p.conductor].role == Role::Signal; }

  // Each panel's mirror image about the drawing's middle (itself for a panel
  // the axis halves); empty unless every panel has one with the same media.
  std::vector<int> MirrorPartners(const std::vector<Panel>& panels) const {
    const int n = static_cast<int>(panels.size());
    const double tol = 1e-9;
    std::vector<int> byHeight(n);
    for (int i = 0; i < n; ++i) byHeight[i] = i;
    std::sort(byHeight.begin(), byHeight.end(), [&](int x, int y) { return panels[x].mid.y < panels[y].mid.y; });
    std::vector<int> partner(n, -1);
    for (int i = 0; i < n; ++i) {
      const Panel& p = panels[i];
      const Point image = {2 * axis_ - p.mid.x, p.mid.y};
      auto it = std::lower_bound(byHeight.begin(), byHeight.end(), image.y - tol,
                                 [&](int x, double y) { return panels[x].mid.y < y; });
      for (; it != byHeight.end() && panels[*it].mid.y <= image.y + tol; ++it) {
        const Panel& q = panels[*it];
        if (std::abs(q.mid.x - image.x) < tol && std::abs(q.length - p.length) < tol && q.thin == p.thin &&
            (q.conductor < 0) == (p.conductor < 0) && q.epsPlus == p.epsPlus && q.epsMinus == p.epsMinus) {
          partner[i] = *it;
          break;
        }
      }
      if (partner[i] < 0) return {};
    }
    return partner;
  }

  const CrossSection& s_;
  double axis_;
  bool useSymmetry_;
  bool usedSymmetry_ = false;
  const std::atomic<bool>* cancel_;
  Kernel kernel_;
  std::vector<std::vector<double>> potentials_;
  const std::vector<Panel>* panels_ = nullptr;
  std::vector<int> rowOf_;  // each filled panel's row, -1 for a mirror image
  RowMatrix potential_, normalField_;
  // The assembled equations and the matrix of each half, kept from solve to
  // solve: freshly allocated, their pages cost a third of the time in
  // page faults. A buffer only grows; the solve with dielectrics comes first.
  std::vector<double> kBuffer_, aBuffer_;
  static double* Buffer(std::vector<double>* buffer, size_t size) {
    if (buffer->size() < size) buffer->resize(size);
    return buffer->data();
  }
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

// Z0 and εeff are extrapolated as sequences of their own rather than from
// the extrapolated capacitances: the mesh errors of C and C_air largely
// cancel in εeff = C/C_air, and adding the two estimates overstated its
// error several times.
ModeResult ModeFrom(const std::vector<double>& c, const std::vector<double>& air, bool homogeneous) {
  std::vector<double> z, erEff;
  for (size_t k = 0; k < c.size(); ++k) {
    z.push_back(1 / (kSpeedOfLight * kEpsilon0 * std::sqrt(c[k] * air[k])));
    erEff.push_back(c[k] / air[k]);
  }
  const Extrapolated ce = Extrapolate(c), ae = Extrapolate(air), ze = Extrapolate(z), ee = Extrapolate(erEff);
  ModeResult r;
  r.capacitance = ce.value * kEpsilon0;
  r.capacitanceAir = ae.value * kEpsilon0;
  r.capacitanceError = ce.relativeError;
  r.capacitanceAirError = ae.relativeError;
  r.z0 = ze.value;
  r.z0Error = ze.relativeError;
  // Every panel in one medium: εeff is that medium's εr at every level.
  r.erEff = homogeneous ? erEff.back() : ee.value;
  r.erEffError = homogeneous ? 0 : ee.relativeError;
  return r;
}

}  // namespace

Extrapolated Extrapolate(const std::vector<double>& x) {
  Extrapolated e;
  if (x.empty()) return e;
  const size_t n = x.size();
  e.value = x.back();
  const double floor = 1e-9 * std::abs(e.value);
  auto relative = [&](double error) { return std::max(error, floor) / std::abs(e.value); };
  if (n < 2) {
    e.relativeError = 1;
    return e;
  }
  std::vector<double> d;  // the steps, coarse to fine
  for (size_t k = 1; k < n; ++k) d.push_back(x[k] - x[k - 1]);
  if (n < 3) {
    e.relativeError = relative(std::abs(d.back()));
    return e;
  }
  if (d.back() == 0) {
    e.relativeError = relative(std::abs(d[d.size() - 2]));
    return e;
  }
  std::vector<double> ratio;  // each step over the one before
  for (size_t k = 1; k < d.size(); ++k) ratio.push_back(d[k - 1] != 0 ? d[k] / d[k - 1] : -1);
  auto geometric = [](double r) { return r > 0 && r < 0.6; };
  const double r = ratio.back();
  if (!geometric(r)) {
    // Not (yet) in the asymptotic range: the last steps bound the error.
    e.relativeError = relative(2 * std::max(std::abs(d.back()), std::abs(d[d.size() - 2])));
    return e;
  }
  // How many of the last ratios agree (each within half of the next).
  size_t agreeing = 1;
  while (agreeing < ratio.size()) {
    const double later = ratio[ratio.size() - agreeing], earlier = ratio[ratio.size() - agreeing - 1];
    if (!geometric(earlier) || std::abs(later - earlier) >= 0.5 * later) break;
    ++agreeing;
  }
  // The error falls by r at each halving: the rest of the series is
  // d·(r + r² + …) = d·r/(1 − r).
  const double correction = d.back() * r / (1 - r);
  double error;
  if (agreeing >= 3) {
    // Seen to fall steadily over four halvings: what is left is the
    // uncertainty of r, from how far r moved over the last two halvings
    // (dR/dr = d/(1 − r)²), but at least 10 % of the correction. A ratio
    // stable over only two halvings is not trusted this far: on thick
    // metal the first ratios agree (0.464, 0.461) and then fall to 0.35.
    const double drift = std::max(std::abs(ratio.back() - ratio[ratio.size() - 2]),
                                  std::abs(ratio[ratio.size() - 2] - ratio[ratio.size() - 3]));
    error = std::max(std::abs(d.back()) * drift / ((1 - r) * (1 - r)), 0.1 * std::abs(correction));
  } else if (agreeing == 2) {
    // Two ratios agree: extrapolated, with 35 % of the correction as its
    // error (a quarter fell short on the coax with D/d = 1.02).
    error = 0.35 * std::abs(correction);
  } else {
    // Falling, but not yet seen to fall steadily: the last value, with the last step and a margin.
    e.relativeError = relative(1.5 * std::abs(d.back()));
    return e;
  }
  e.value = x.back() + correction;
  e.relativeError = std::max(error, 1e-9 * std::abs(e.value)) / std::abs(e.value);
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
  LevelSolver solver(s, options.useMirrorSymmetry, cancel);
  const int modes = solver.Modes();
  std::vector<std::vector<double>> c(modes), air(modes);
  FieldSolution result;
  result.coupled = modes == 2;
  bool homogeneous = false;
  try {
    for (int level = options.density.level;; ++level) {
      if (cancel && cancel->load(std::memory_order_relaxed)) throw Cancelled{};
      MeshDensity density = options.density;
      density.level = level;
      // The kernel holds two panels × panels matrices: a mesh beyond the
      // cap is never built, whatever the caller's first level.
      density.maxPanels = static_cast<int>(
          std::min<long long>(density.maxPanels, std::max<long long>(2LL * options.maxUnknowns, kMinPanelCap)));
      const std::vector<Panel> panels = BuildMesh(s, density, cancel);
      int unknownsAir = 0, unknowns = 0;
      solver.Fill(panels);
      double er = 1;
      homogeneous = Homogeneous(panels, &er);
      // The larger solve first: the smaller one then reuses its work matrices.
      std::vector<double> cDiel;
      if (!homogeneous) cDiel = solver.Capacitances(true, &unknowns);
      const std::vector<double> cAir = solver.Capacitances(false, &unknownsAir);
      if (homogeneous) {
        cDiel = cAir;
        for (double& v : cDiel) v *= er;
        unknowns = unknownsAir;
      }
      for (int mode = 0; mode < modes; ++mode) {
        c[mode].push_back(cDiel[mode]);
        air[mode].push_back(cAir[mode]);
      }
      result.unknowns = unknowns;
      result.mirrorSymmetric = solver.UsedSymmetry();
      result.levels = level - options.density.level + 1;

      double worst = 0;
      std::vector<ModeResult> modeResults;
      for (int mode = 0; mode < modes; ++mode) {
        modeResults.push_back(ModeFrom(c[mode], air[mode], homogeneous));
        const ModeResult& m = modeResults.back();
        for (const double v : {m.z0, m.erEff, m.z0Error, m.erEffError})
          if (!std::isfinite(v)) worst = HUGE_VAL;  // never reported as converged
        worst = std::max({worst, m.z0Error, m.erEffError});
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
  } catch (const MeshCancelled&) {
    if (failure) *failure = {"cancelled", true};
    return false;
  } catch (const MeshTooLarge& e) {
    if (failure)
      *failure = {"the cross-section needs more than " + std::to_string(e.panels - 1) +
                      " boundary panels, beyond what the solver may hold in memory",
                  false};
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
