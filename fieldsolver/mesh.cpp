#include "fieldsolver/mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "fieldsolver/plane_geometry.h"

namespace dresk::fieldsolver {

namespace {

constexpr double kProbe = 1e-9;  // offset of the point that samples a side's medium

double Tolerance(double feature) { return 1e-9 * std::max(feature, 1e-12); }

// Where a segment from a to b is cut by the other boundaries (as fractions
// of its length): a medium or a covering conductor changes only there.
std::vector<double> Breakpoints(const CrossSection& s, Point a, Point b, double tol, double axis) {
  std::vector<double> t = {0, 1};
  const Point ab = b - a;
  const double len2 = Dot(ab, ab);
  // The middle of the drawing: a mirror-symmetric cross-section is cut there
  // so that its two halves get mirrored panels.
  if ((a.x - axis) * (b.x - axis) < 0) t.push_back((axis - a.x) / ab.x);
  auto addPoint = [&](Point p) {
    if (DistanceToSegment(p, a, b) < tol) t.push_back(Dot(p - a, ab) / len2);
  };
  auto addSegment = [&](Point c, Point d) {
    addPoint(c);
    addPoint(d);
    const double den = Cross(ab, d - c);
    if (den == 0) return;
    const double u = Cross(c - a, d - c) / den, v = Cross(c - a, ab) / den;
    if (u > 0 && u < 1 && v >= 0 && v <= 1) t.push_back(u);
  };
  for (const DielectricBlock& d : s.dielectrics) {
    const Point c[] = {{d.x0, d.y0}, {d.x1, d.y0}, {d.x1, d.y1}, {d.x0, d.y1}};
    for (int i = 0; i < 4; ++i) addSegment(c[i], c[(i + 1) % 4]);
  }
  for (const Conductor& c : s.conductors) {
    for (const auto& [p, q] : Edges(c)) addSegment(p, q);
    if (c.shape == Shape::Circle) {
      // |a + u·ab − centre|² = r²
      const Point ac = a - c.centre;
      const double B = 2 * Dot(ac, ab), C = Dot(ac, ac) - c.radius * c.radius;
      const double disc = B * B - 4 * len2 * C;
      if (disc > 0) {
        t.push_back((-B - std::sqrt(disc)) / (2 * len2));
        t.push_back((-B + std::sqrt(disc)) / (2 * len2));
      }
    }
  }
  std::sort(t.begin(), t.end());
  std::vector<double> kept;
  const double minStep = tol / std::sqrt(len2);
  for (double x : t) {
    if (x < 0 || x > 1) continue;
    if (kept.empty() || x - kept.back() > minStep) kept.push_back(x);
  }
  if (kept.back() < 1) kept.back() = 1;
  return kept;
}

// Where the panels of a piece from a to b end, as fractions 0…1. The
// coarsest mesh sizes each panel by its distance from the nearest corner or
// end of any piece (where the charge is singular and the field varies
// fastest): size = that corner's own end size + (growth − 1)·distance. Each
// finer level halves every panel, the two end ones unevenly (sub-panels
// shrinking as t^grading toward the end) so that the error keeps falling
// at the same rate.
struct Corner {
  Point at;
  double size;  // the size of the panels that end there
};

void CheckCancel(const std::atomic<bool>* cancel) {
  if (cancel && cancel->load(std::memory_order_relaxed)) throw MeshCancelled{};
}

std::vector<double> PieceNodes(Point a, Point b, bool singularA, bool singularB,
                               const std::vector<Corner>& corners, const MeshDensity& d,
                               const std::atomic<bool>* cancel) {
  const double length = Norm(b - a);
  // No step below a millionth of a millionth of the piece: far above the
  // rounding of a position along it, so that each step advances.
  const double shortest = 1e-12 * length;
  auto sizeAt = [&](double x) {
    const Point p = a + (x / length) * (b - a);
    double size = length;
    for (const Corner& c : corners) size = std::min(size, c.size + (d.growth - 1) * Norm(p - c.at));
    return std::max(size, shortest);
  };
  // Marched from both ends at once, the smaller step first, so that a piece
  // and its mirror image (traversed the other way) get mirrored panels.
  std::vector<double> fromA = {0}, fromB = {length};
  const double tie = 1e-9 * length;
  while (true) {
    if (static_cast<int>(fromA.size() + fromB.size()) > d.maxPanels)
      throw MeshTooLarge{static_cast<int>(fromA.size() + fromB.size())};
    CheckCancel(cancel);
    const double xa = fromA.back(), xb = fromB.back(), gap = xb - xa;
    // Each step sized at its own middle, so that it does not overrun a corner ahead.
    const double firstA = sizeAt(xa), stepA = std::min(firstA, sizeAt(std::min(xb, xa + firstA / 2)));
    const double firstB = sizeAt(xb), stepB = std::min(firstB, sizeAt(std::max(xa, xb - firstB / 2)));
    if (stepA + stepB >= gap - tie) {
      if (gap > std::max(stepA, stepB) + tie) fromA.push_back(xa + gap * stepA / (stepA + stepB));
      break;
    }
    if (stepA < stepB - tie) {
      fromA.push_back(xa + stepA);
    } else if (stepB < stepA - tie) {
      fromB.push_back(xb - stepB);
    } else {
      fromA.push_back(xa + stepA);
      fromB.push_back(xb - stepB);
    }
  }
  std::vector<double> coarse = fromA;
  coarse.insert(coarse.end(), fromB.rbegin(), fromB.rend());
  while (static_cast<int>(coarse.size()) - 1 < d.minimum) {
    // Too few (a short piece): split every panel.
    std::vector<double> finer = {coarse[0]};
    for (size_t k = 1; k < coarse.size(); ++k) finer.push_back(0.5 * (coarse[k - 1] + coarse[k])), finer.push_back(coarse[k]);
    coarse = finer;
  }
  for (double& x : coarse) x /= length;
  const double unit = 1;
  if (d.level < 0 || d.level > 24 || (coarse.size() - 1) << d.level > static_cast<size_t>(d.maxPanels))
    throw MeshTooLarge{d.level > 24 ? d.maxPanels + 1 : static_cast<int>((coarse.size() - 1) << d.level)};
  const int split = 1 << d.level;
  const size_t last = coarse.size() - 2;
  std::vector<double> nodes = {0};
  for (size_t k = 0; k + 1 < coarse.size(); ++k) {
    const double a0 = coarse[k], b0 = coarse[k + 1];
    for (int m = 1; m <= split; ++m) {
      const double t = static_cast<double>(m) / split;
      double g = t;
      if (k == 0 && singularA) g = std::pow(t, d.grading);
      else if (k == last && singularB) g = 1 - std::pow(1 - t, d.grading);
      nodes.push_back((a0 + (b0 - a0) * g) / unit);
    }
  }
  nodes.back() = 1;
  return nodes;
}

void AddPanels(Point a, Point b, const std::vector<double>& nodes, Panel prototype, std::vector<Panel>* out) {
  Point from = a;
  for (size_t k = 1; k < nodes.size(); ++k) {
    const Point to = k + 1 == nodes.size() ? b : a + nodes[k] * (b - a);
    Panel p = prototype;
    p.a = from;
    p.b = to;
    p.mid = 0.5 * (from + to);
    p.length = Norm(to - from);
    p.tangent = (1 / p.length) * (to - from);
    p.normal = {p.tangent.y, -p.tangent.x};
    out->push_back(p);
    from = to;
  }
}

// A straight piece of boundary to be meshed.
struct Piece {
  Point a, b;
  Panel prototype;
  bool singularA = true, singularB = true;  // false where only the mirror axis cuts the piece
};

bool InAnyMetal(const CrossSection& s, Point p, double tol) {
  if (s.planes != GroundPlanes::None && p.y < 0) return true;
  if (s.planes == GroundPlanes::BelowAndAbove && p.y > s.planeSpacing) return true;
  for (const Conductor& c : s.conductors) {
    if (InMetal(p, c)) return true;
    if (c.shape == Shape::Strip && DistanceToSegment(p, c.vertices[0], c.vertices[1]) < tol) return true;
  }
  return false;
}

int BlockAt(const CrossSection& s, Point p) {
  for (size_t i = 0; i < s.dielectrics.size(); ++i) {
    const DielectricBlock& d = s.dielectrics[i];
    if (p.x > d.x0 && p.x < d.x1 && p.y > d.y0 && p.y < d.y1) return static_cast<int>(i);
  }
  return -1;
}

// The boundary of a solid conductor traversed so that the right-hand
// normal points away from the metal.
std::vector<Point> OutlineAwayFromMetal(const Conductor& c) {
  std::vector<Point> v = c.vertices;
  const bool ccw = SignedArea(v) > 0;
  if (ccw == c.enclosing) std::reverse(v.begin(), v.end());
  return v;
}

// The gap between a round conductor and the nearest other conductor or plane.
double CircleClearance(const CrossSection& s, size_t index) {
  const Conductor& c = s.conductors[index];
  double gap = std::numeric_limits<double>::max();
  if (s.planes != GroundPlanes::None) gap = std::min(gap, c.centre.y - c.radius);
  if (s.planes == GroundPlanes::BelowAndAbove) gap = std::min(gap, s.planeSpacing - c.centre.y - c.radius);
  for (size_t i = 0; i < s.conductors.size(); ++i) {
    if (i == index) continue;
    const Conductor& o = s.conductors[i];
    if (o.shape == Shape::Circle) {
      const double between = Norm(o.centre - c.centre);
      gap = std::min(gap, o.enclosing || c.enclosing ? std::abs(o.radius - c.radius) - between : between - o.radius - c.radius);
    }
    for (const auto& [a, b] : Edges(o)) gap = std::min(gap, DistanceToSegment(c.centre, a, b) - c.radius);
    if (c.enclosing)
      for (const Point& v : o.vertices) gap = std::min(gap, c.radius - Norm(v - c.centre));
  }
  return gap > 0 ? gap : 2 * c.radius;
}

}  // namespace

double MirrorAxis(const CrossSection& s) {
  double lo = std::numeric_limits<double>::max(), hi = -lo;
  for (const Conductor& c : s.conductors) {
    for (const Point& p : c.vertices) lo = std::min(lo, p.x), hi = std::max(hi, p.x);
    if (c.shape == Shape::Circle) lo = std::min(lo, c.centre.x - c.radius), hi = std::max(hi, c.centre.x + c.radius);
  }
  for (const DielectricBlock& d : s.dielectrics) lo = std::min(lo, d.x0), hi = std::max(hi, d.x1);
  return 0.5 * (lo + hi);
}

double PermittivityAt(const CrossSection& s, Point p) {
  const int block = BlockAt(s, p);
  return block >= 0 ? s.dielectrics[block].er : s.backgroundEr;
}

double FeatureSize(const CrossSection& s) {
  if (s.featureSize > 0) return s.featureSize;
  double shortest = std::numeric_limits<double>::max();
  for (const Conductor& c : s.conductors) {
    if (c.shape == Shape::Circle) shortest = std::min(shortest, 2 * c.radius);
    for (const auto& [a, b] : Edges(c)) shortest = std::min(shortest, Norm(b - a));
  }
  for (const DielectricBlock& d : s.dielectrics)
    shortest = std::min({shortest, d.x1 - d.x0, d.y1 - d.y0});
  return shortest;
}

std::vector<Panel> BuildMesh(const CrossSection& s, const MeshDensity& density, const std::atomic<bool>* cancel) {
  const double feature = FeatureSize(s);
  const double tol = Tolerance(feature);
  std::vector<Panel> panels;
  std::vector<Piece> pieces;
  const double axis = MirrorAxis(s);
  // Whether the cut at fraction t of a→b is a corner or an edge's end, where
  // the charge is singular: not where only the mirror axis cuts.
  auto singularAt = [&](Point a, Point b, double t) {
    if (t <= 0 || t >= 1) return true;
    const Point p = a + t * (b - a);
    if (std::abs(p.x - axis) > tol) return true;
    for (double u : Breakpoints(s, a, b, tol, std::numeric_limits<double>::quiet_NaN()))
      if (std::abs(u - t) * Norm(b - a) < tol) return true;
    return false;
  };

  for (size_t ci = 0; ci < s.conductors.size(); ++ci) {
    CheckCancel(cancel);
    const Conductor& c = s.conductors[ci];
    Panel proto;
    proto.conductor = static_cast<int>(ci);
    if (c.shape == Shape::Circle) {
      // Evenly spaced panels, as fine as the circle's size or its clearance
      // from the nearest other conductor asks.
      const double local = std::min(2 * c.radius, std::max(CircleClearance(s, ci), c.radius / 2));
      int n = std::max(density.circleMinimum, static_cast<int>(std::ceil(density.perFeature * 2 * kPi * c.radius / local)));
      if (density.level < 0 || density.level > 24 || static_cast<size_t>(n + n % 2) << density.level > static_cast<size_t>(density.maxPanels))
        throw MeshTooLarge{density.maxPanels + 1};
      n = (n + n % 2) << density.level;  // even: a mirror image of itself
      // Vertices outside the circle so that each panel's middle lies on it.
      const double r = c.radius / std::cos(kPi / n);
      const double turn = c.enclosing ? -1 : 1;
      const size_t first = panels.size();
      for (int k = 0; k < n; ++k) {
        const double t0 = turn * 2 * kPi * k / n, t1 = turn * 2 * kPi * (k + 1) / n;
        AddPanels(c.centre + Point{r * std::cos(t0), r * std::sin(t0)},
                  c.centre + Point{r * std::cos(t1), r * std::sin(t1)}, {0.0, 1.0}, proto, &panels);
      }
      for (size_t k = first; k < panels.size(); ++k)
        panels[k].epsPlus = panels[k].epsMinus = PermittivityAt(s, panels[k].mid + kProbe * panels[k].normal);
      continue;
    }
    std::vector<std::pair<Point, Point>> sides;
    if (c.shape == Shape::Strip) {
      sides.emplace_back(c.vertices[0], c.vertices[1]);
      proto.thin = true;
    } else {
      const std::vector<Point> v = OutlineAwayFromMetal(c);
      for (size_t i = 0; i < v.size(); ++i) sides.emplace_back(v[i], v[(i + 1) % v.size()]);
    }
    for (const auto& [a, b] : sides) {
      const std::vector<double> cuts = Breakpoints(s, a, b, tol, axis);
      for (size_t k = 0; k + 1 < cuts.size(); ++k) {
        const Point p = a + cuts[k] * (b - a), q = a + cuts[k + 1] * (b - a);
        const Point mid = 0.5 * (p + q);
        const Point along = (1 / Norm(q - p)) * (q - p);
        const Point normal = {along.y, -along.x};
        proto.epsPlus = PermittivityAt(s, mid + kProbe * normal);
        proto.epsMinus = c.shape == Shape::Strip ? PermittivityAt(s, mid - kProbe * normal) : proto.epsPlus;
        pieces.push_back({p, q, proto, singularAt(a, b, cuts[k]), singularAt(a, b, cuts[k + 1])});
      }
    }
  }

  for (size_t bi = 0; bi < s.dielectrics.size(); ++bi) {
    CheckCancel(cancel);
    const DielectricBlock& d = s.dielectrics[bi];
    // Counter-clockwise: the right-hand normal points out of the block.
    const Point corner[] = {{d.x0, d.y0}, {d.x1, d.y0}, {d.x1, d.y1}, {d.x0, d.y1}};
    for (int e = 0; e < 4; ++e) {
      const Point a = corner[e], b = corner[(e + 1) % 4];
      const std::vector<double> cuts = Breakpoints(s, a, b, tol, axis);
      for (size_t k = 0; k + 1 < cuts.size(); ++k) {
        const Point p = a + cuts[k] * (b - a), q = a + cuts[k + 1] * (b - a);
        const Point mid = 0.5 * (p + q);
        const Point along = (1 / Norm(q - p)) * (q - p);
        const Point out = {along.y, -along.x};
        const Point outside = mid + kProbe * out;
        if (InAnyMetal(s, mid, tol) || InAnyMetal(s, outside, tol)) continue;
        const int neighbour = BlockAt(s, outside);
        if (neighbour >= 0 && neighbour < static_cast<int>(bi)) continue;  // its own edge
        const double outer = PermittivityAt(s, outside);
        if (outer == d.er) continue;
        Panel proto;
        proto.epsPlus = outer;
        proto.epsMinus = d.er;
        pieces.push_back({p, q, proto, singularAt(a, b, cuts[k]), singularAt(a, b, cuts[k + 1])});
      }
    }
  }

  // The end panels of a piece match the shortest piece meeting it there, so
  // that a thin strip's corners are resolved on its wide faces too.
  std::vector<Corner> corners;
  auto addCorner = [&](Point end) {
    for (const Corner& c : corners)
      if (Norm(c.at - end) < tol) return;
    double scale = feature;
    for (const Piece& other : pieces)
      if (Norm(other.a - end) < tol || Norm(other.b - end) < tol) scale = std::min(scale, Norm(other.b - other.a));
    corners.push_back({end, scale / density.perFeature});
  };
  for (const Piece& piece : pieces) {
    if (piece.singularA) addCorner(piece.a);
    if (piece.singularB) addCorner(piece.b);
  }
  for (const Piece& piece : pieces) {
    AddPanels(piece.a, piece.b,
              PieceNodes(piece.a, piece.b, piece.singularA, piece.singularB, corners, density, cancel),
              piece.prototype, &panels);
    if (static_cast<int>(panels.size()) > density.maxPanels) throw MeshTooLarge{static_cast<int>(panels.size())};
  }
  return panels;
}

}  // namespace dresk::fieldsolver
