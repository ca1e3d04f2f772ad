/*
 * Builds conductors of three shapes and decides whether a cross-section can be solved, returning
 * an empty string when it can and otherwise one message for the first problem found.
 * CheckCrossSection works in a fixed order: each shape on its own, then the scalar figures and the
 * counts of signals and grounds. Next come clearances between conductors, against the enclosing
 * conductor and against the planes, measured with a tolerance scaled to the drawing. Then come the
 * dielectric blocks, and last CheckResolvable, which compares the drawing's span with its smallest
 * dimension. The later steps rely on the earlier ones; for instance, Clearance assumes shapes that
 * CheckShape has already passed.
 */
#include "fieldsolver/geometry.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <limits>
#include <locale>
#include <sstream>

#include "fieldsolver/plane_geometry.h"

namespace dresk::fieldsolver {

// Corners go in the order (x0,y0), (x1,y0), (x1,y1), (x0,y1), which winds counter-clockwise when
// x0 < x1 and y0 < y1. Sizes are not checked here but later by CheckShape.
Conductor Conductor::Rectangle(std::string name, Role role, double x0, double y0, double x1,
                               double y1) {
  Conductor c;
  c.name = std::move(name);
  c.role = role;
  c.shape = Shape::Polygon;
  c.vertices = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  return c;
}

Conductor Conductor::Round(std::string name, Role role, double cx, double cy, double radius) {
  Conductor c;
  c.name = std::move(name);
  c.role = role;
  c.shape = Shape::Circle;
  c.centre = {cx, cy};
  c.radius = radius;
  return c;
}

// A zero-thickness strip is held as just its two end points, the only two-vertex shape that
// CheckShape accepts.
Conductor Conductor::ThinStrip(std::string name, Role role, double x0, double x1, double y) {
  Conductor c;
  c.name = std::move(name);
  c.role = role;
  c.shape = Shape::Strip;
  c.vertices = {{x0, y}, {x1, y}};
  return c;
}

// Both enclosing builders fix the role to Ground, which is what CheckCrossSection demands of an
// enclosing conductor.
Conductor Conductor::EnclosingRectangle(std::string name, double x0, double y0, double x1,
                                        double y1) {
  Conductor c = Rectangle(std::move(name), Role::Ground, x0, y0, x1, y1);
  c.enclosing = true;
  return c;
}

Conductor Conductor::EnclosingRound(std::string name, double cx, double cy, double radius) {
  Conductor c = Round(std::move(name), Role::Ground, cx, cy, radius);
  c.enclosing = true;
  return c;
}

// True as soon as one conductor has the Partner role.
bool CrossSection::Coupled() const {
  for (const Conductor& c : conductors)
    if (c.role == Role::Partner) return true;
  return false;
}

namespace {

std::string Quoted(const Conductor& c) { return "\"" + c.name + "\""; }

bool Finite(double x) { return std::isfinite(x); }

// The extent of everything, for a tolerance relative to the drawing's size.
double Extent(const CrossSection& s) {
  // x and y values feed one shared range, so the result is the largest coordinate minus the
  // smallest on either axis. For example, x in -5..5 and y in 0..2 give 10. Dielectric blocks are
  // left out.
  double lo = std::numeric_limits<double>::max(), hi = -lo;
  auto add = [&](double v) {
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  };
  for (const Conductor& c : s.conductors) {
    for (const Point& p : c.vertices) add(p.x), add(p.y);
    if (c.shape == Shape::Circle) add(c.centre.x - c.radius), add(c.centre.x + c.radius),
        add(c.centre.y - c.radius), add(c.centre.y + c.radius);
  }
  if (s.planes == GroundPlanes::BelowAndAbove) add(0), add(s.planeSpacing);
  // With no coordinates, or with all of them equal, the result is 1, so the tolerance derived from
  // it never becomes zero.
  return hi > lo ? hi - lo : 1;
}

// Returns the first problem of one conductor on its own, or an empty string; the vertices are
// checked for finiteness before any length is computed from them.
std::string CheckShape(const Conductor& c) {
  if (c.name.empty()) return "a conductor has no name";
  for (const Point& p : c.vertices)
    if (!Finite(p.x) || !Finite(p.y)) return "the conductor " + Quoted(c) + " has a coordinate that is not a finite number";
  switch (c.shape) {
    case Shape::Circle:
      if (!Finite(c.centre.x) || !Finite(c.centre.y) || !Finite(c.radius))
        return "the conductor " + Quoted(c) + " has a coordinate that is not a finite number";
      if (!(c.radius > 0)) return "the conductor " + Quoted(c) + " has no size: its radius must be greater than zero";
      break;
    case Shape::Strip:
      if (c.vertices.size() != 2) return "the strip " + Quoted(c) + " needs two end points";
      if (!(Norm(c.vertices[1] - c.vertices[0]) > 0))
        return "the strip " + Quoted(c) + " has no size: its width must be greater than zero";
      // A strip has no inside, so it cannot hold the other conductors.
      if (c.enclosing) return "the strip " + Quoted(c) + " cannot enclose the others";
      break;
    case Shape::Polygon:
      if (c.vertices.size() < 3) return "the conductor " + Quoted(c) + " needs at least three corners";
      // A polygon whose corners lie on one line has zero area and is refused, as is a rectangle so
      // thin that its corners round to the same values.
      if (!(std::abs(SignedArea(c.vertices)) > 0))
        return "the conductor " + Quoted(c) +
               " has no size: its width and height must be greater than zero (and not lost in rounding beside the "
               "distance from the origin)";
      break;
  }
  return {};
}

// Clearance between two solid conductors; zero or less when they touch or overlap.
double Clearance(const Conductor& a, const Conductor& b) {
  // For two circles, the centre distance minus both radii; the result is negative when they
  // overlap. For example, centres 3 apart with radii 1 and 1.5 give 0.5.
  if (a.shape == Shape::Circle && b.shape == Shape::Circle)
    return Norm(a.centre - b.centre) - a.radius - b.radius;
  if (a.shape == Shape::Circle || b.shape == Shape::Circle) {
    const Conductor& circle = a.shape == Shape::Circle ? a : b;
    const Conductor& other = a.shape == Shape::Circle ? b : a;
    // A circle whose centre lies inside a polygon overlaps it. The edge distance alone would miss
    // a circle lying wholly inside.
    if (other.shape == Shape::Polygon && InsidePolygon(circle.centre, other.vertices)) return 0;
    double d = std::numeric_limits<double>::max();
    for (const auto& [p, q] : Edges(other)) d = std::min(d, DistanceToSegment(circle.centre, p, q));
    return d - circle.radius;
  }
  // One vertex of each shape is tested inside the other, because a shape wholly inside another has
  // edges that never meet, yet the two overlap.
  if (a.shape == Shape::Polygon && InsidePolygon(b.vertices[0], a.vertices)) return 0;
  if (b.shape == Shape::Polygon && InsidePolygon(a.vertices[0], b.vertices)) return 0;
  double d = std::numeric_limits<double>::max();
  for (const auto& [p, q] : Edges(a))
    for (const auto& [r, s] : Edges(b)) d = std::min(d, SegmentDistance(p, q, r, s));
  return d;
}

// Clearance of a conductor inside the cavity of an enclosing one.
double ClearanceInside(const Conductor& outer, const Conductor& c) {
  // Inside a circular cavity, the clearance is set by the point that reaches farthest from the
  // centre: a vertex, or the far side of a circle.
  if (outer.shape == Shape::Circle) {
    if (c.shape == Shape::Circle) return outer.radius - Norm(c.centre - outer.centre) - c.radius;
    double d = std::numeric_limits<double>::max();
    for (const Point& p : c.vertices) d = std::min(d, outer.radius - Norm(p - outer.centre));
    return d;
  }
  if (c.shape == Shape::Circle) {
    // -1 marks a conductor outside the cavity; the caller treats any clearance at or below its
    // tolerance as touching.
    if (!InsidePolygon(c.centre, outer.vertices)) return -1;
    double d = std::numeric_limits<double>::max();
    for (const auto& [p, q] : Edges(outer)) d = std::min(d, DistanceToSegment(c.centre, p, q));
    return d - c.radius;
  }
  for (const Point& p : c.vertices)
    if (!InsidePolygon(p, outer.vertices)) return -1;
  double d = std::numeric_limits<double>::max();
  for (const auto& [p, q] : Edges(outer))
    for (const auto& [r, s] : Edges(c)) d = std::min(d, SegmentDistance(p, q, r, s));
  return d;
}

// LowestY and HighestY give a conductor's reach in y, which is compared with the planes at y = 0
// and y = planeSpacing.
double LowestY(const Conductor& c) {
  if (c.shape == Shape::Circle) return c.centre.y - c.radius;
  double y = std::numeric_limits<double>::max();
  for (const Point& p : c.vertices) y = std::min(y, p.y);
  return y;
}

double HighestY(const Conductor& c) {
  if (c.shape == Shape::Circle) return c.centre.y + c.radius;
  double y = -std::numeric_limits<double>::max();
  for (const Point& p : c.vertices) y = std::max(y, p.y);
  return y;
}

// The drawing's size, dielectrics and the gap between the planes included.
double Span(const CrossSection& s) {
  // Unlike Extent, this counts the dielectric blocks, and counts y = 0 whenever there are any
  // planes.
  double lo = std::numeric_limits<double>::max(), hi = -lo;
  auto add = [&](double v) { lo = std::min(lo, v), hi = std::max(hi, v); };
  for (const Conductor& c : s.conductors) {
    for (const Point& p : c.vertices) add(p.x), add(p.y);
    if (c.shape == Shape::Circle) add(c.centre.x - c.radius), add(c.centre.x + c.radius),
        add(c.centre.y - c.radius), add(c.centre.y + c.radius);
  }
  for (const DielectricBlock& d : s.dielectrics) add(d.x0), add(d.x1), add(d.y0), add(d.y1);
  if (s.planes != GroundPlanes::None) add(0);
  if (s.planes == GroundPlanes::BelowAndAbove) add(s.planeSpacing);
  return hi - lo;
}

// The mesh grades its panels toward corners down to about 1e-6 of the
// smallest dimension, and merges points closer than 1e-9 of it; both must
// stay well above the rounding of a coordinate (2.2e-16 of the drawing's
// size). A drawing more than 1e6 times its smallest dimension (edge,
// diameter, gap, clearance) is refused rather than meshed with panels that
// rounding collapses or that the kernel's logarithms cannot tell apart.
constexpr double kMaxSpan = 1e6;

// Collects every length the mesh must resolve and remembers the smallest, with its name, for the
// message.
std::string CheckResolvable(const CrossSection& s, const Conductor* outer) {
  double smallest = std::numeric_limits<double>::max();
  std::string what;
  auto consider = [&](double length, const std::string& name) {
    if (length < smallest) smallest = length, what = name;
  };
  for (const Conductor& c : s.conductors) {
    if (c.shape == Shape::Circle) consider(2 * c.radius, "the diameter of " + Quoted(c));
    for (const auto& [p, q] : Edges(c)) consider(Norm(q - p), "an edge of " + Quoted(c));
    // An enclosing conductor adds its own edges or diameter but no gaps, since its gaps are
    // counted from the inner conductors' side.
    if (c.enclosing) continue;
    if (outer) consider(ClearanceInside(*outer, c), "the gap between " + Quoted(c) + " and " + Quoted(*outer));
    if (s.planes != GroundPlanes::None) consider(LowestY(c), "the gap between " + Quoted(c) + " and the ground plane");
    if (s.planes == GroundPlanes::BelowAndAbove)
      consider(s.planeSpacing - HighestY(c), "the gap between " + Quoted(c) + " and the upper ground plane");
  }
  for (size_t i = 0; i < s.conductors.size(); ++i)
    for (size_t j = i + 1; j < s.conductors.size(); ++j)
      if (!s.conductors[i].enclosing && !s.conductors[j].enclosing)
        consider(Clearance(s.conductors[i], s.conductors[j]),
                 "the gap between " + Quoted(s.conductors[i]) + " and " + Quoted(s.conductors[j]));
  // A dielectric block adds its narrower side.
  for (const DielectricBlock& d : s.dielectrics) consider(std::min(d.x1 - d.x0, d.y1 - d.y0), "a dielectric block");
  // featureSize is counted only when it is set above zero.
  if (s.featureSize > 0) consider(s.featureSize, "the feature size");
  const double span = Span(s);
  // Negated so that a NaN ratio is refused too. For example, a span of 0.05 with a smallest
  // dimension of 1e-8 gives 5e+06, which is over the limit.
  if (!(span <= kMaxSpan * smallest)) {
    std::ostringstream ratio;
    // The classic locale keeps the decimal point in the ratio a full stop, whatever the global
    // locale is.
    ratio.imbue(std::locale::classic());
    ratio << std::setprecision(3) << span / smallest;
    return "the cross-section cannot be resolved: it is " + ratio.str() + " times as large as its smallest "
           "dimension (" + what + "), beyond the 1e6 that meshing in double precision resolves";
  }
  return {};
}

}  // namespace

std::string CheckCrossSection(const CrossSection& s) {
  if (s.conductors.empty()) return "the cross-section has no conductors";
  for (const Conductor& c : s.conductors)
    if (std::string fault = CheckShape(c); !fault.empty()) return fault;
  // backgroundEr must be finite and at least 1.
  if (!Finite(s.backgroundEr) || s.backgroundEr < 1)
    return "the relative permittivity er must be at least 1";
  if (s.planes == GroundPlanes::BelowAndAbove && !(s.planeSpacing > 0 && Finite(s.planeSpacing)))
    return "the ground-plane spacing b must be greater than zero";
  if (!(s.featureSize >= 0 && Finite(s.featureSize)))
    return "the feature size must be zero or a positive length";

  // The tolerance for touching and reaching is 1e-9 of the extent, e.g. 1e-11 for a drawing 0.01
  // across.
  const double tol = 1e-9 * Extent(s);
  // Any ground plane counts as one ground, so a microstrip passes with only its signal strip among
  // the conductors.
  int signals = 0, grounds = s.planes == GroundPlanes::None ? 0 : 1, enclosing = 0;
  const Conductor* outer = nullptr;
  for (const Conductor& c : s.conductors) {
    signals += c.role == Role::Signal;
    grounds += c.role == Role::Ground;
    if (c.enclosing) {
      ++enclosing;
      // The role test runs on each enclosing conductor as it is met; with more than one, the count
      // check below refuses the drawing.
      outer = &c;
      if (c.role != Role::Ground) return "the enclosing conductor " + Quoted(c) + " must be a ground";
    }
  }
  // Exactly one signal is required; Partner conductors are not counted here.
  if (signals != 1) return signals == 0 ? "the cross-section has no signal conductor" : "the cross-section has more than one signal conductor";
  if (grounds == 0) return "the cross-section has no ground conductor";
  if (enclosing > 1) return "only one conductor may enclose the others";
  if (outer && s.planes != GroundPlanes::None)
    return "an enclosing conductor and ground planes cannot be used together";

  for (size_t i = 0; i < s.conductors.size(); ++i) {
    const Conductor& a = s.conductors[i];
    if (a.enclosing) continue;
    // A clearance at or below tol counts as touching, so gaps narrower than 1e-9 of the extent are
    // refused along with overlaps.
    if (outer && ClearanceInside(*outer, a) <= tol)
      return "the conductor " + Quoted(a) + " touches or lies outside the enclosing conductor " + Quoted(*outer);
    if (s.planes != GroundPlanes::None && LowestY(a) <= tol)
      return "the conductor " + Quoted(a) + " touches or crosses the ground plane";
    if (s.planes == GroundPlanes::BelowAndAbove && HighestY(a) >= s.planeSpacing - tol)
      return "the conductor " + Quoted(a) + " touches or crosses the upper ground plane";
    for (size_t j = i + 1; j < s.conductors.size(); ++j) {
      const Conductor& b = s.conductors[j];
      if (b.enclosing) continue;
      if (Clearance(a, b) <= tol)
        return "the conductors " + Quoted(a) + " and " + Quoted(b) + " touch or overlap";
    }
  }

  for (size_t i = 0; i < s.dielectrics.size(); ++i) {
    const DielectricBlock& d = s.dielectrics[i];
    const std::string which = "dielectric block " + std::to_string(i + 1);
    if (!Finite(d.x0) || !Finite(d.x1) || !Finite(d.y0) || !Finite(d.y1) || !Finite(d.er))
      return "the " + which + " has a value that is not a finite number";
    if (!(d.x1 > d.x0) || !(d.y1 > d.y0)) return "the " + which + " has no size: its width and height must be greater than zero";
    if (d.er < 1) return "the relative permittivity er must be at least 1";
    // A block may reach tol below y = 0 or tol above the upper plane, so a substrate drawn from
    // exactly 0 passes.
    if (s.planes != GroundPlanes::None && d.y0 < -tol) return "the " + which + " reaches below the ground plane";
    if (s.planes == GroundPlanes::BelowAndAbove && d.y1 > s.planeSpacing + tol)
      return "the " + which + " reaches above the upper ground plane";
    if (outer) {
      const Point corners[] = {{d.x0, d.y0}, {d.x1, d.y0}, {d.x1, d.y1}, {d.x0, d.y1}};
      for (const Point& p : corners) {
        // Against a circle, a corner may lie up to tol beyond the radius. Against a polygon, a
        // corner counts as inside if InsidePolygon says so or if it lies within tol of an edge, so
        // a block flush with the wall passes whichever way the boundary test falls.
        const bool inside = outer->shape == Shape::Circle
                                ? Norm(p - outer->centre) <= outer->radius + tol
                                : InsidePolygon(p, outer->vertices) ||
                                      [&] {
                                        for (const auto& [a, b] : Edges(*outer))
                                          if (DistanceToSegment(p, a, b) <= tol) return true;
                                        return false;
                                      }();
        if (!inside) return "the " + which + " reaches outside the enclosing conductor " + Quoted(*outer);
      }
    }
    for (size_t j = 0; j < i; ++j) {
      const DielectricBlock& e = s.dielectrics[j];
      // Two blocks overlap only when they share more than tol in both x and y, so blocks that meet
      // along an edge pass.
      if (std::min(d.x1, e.x1) - std::max(d.x0, e.x0) > tol && std::min(d.y1, e.y1) - std::max(d.y0, e.y0) > tol)
        return "the dielectric blocks " + std::to_string(j + 1) + " and " + std::to_string(i + 1) + " overlap";
    }
  }
  // Reached only when every other rule holds, so all the clearances it measures are positive.
  return CheckResolvable(s, outer);
}

}  // namespace dresk::fieldsolver
