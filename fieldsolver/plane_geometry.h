// Small plane-geometry helpers shared by the checks and the mesher.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "fieldsolver/geometry.h"

namespace dresk::fieldsolver {

// Vector arithmetic on Point and the plane tests built on it: distances from a point to a segment
// and between segments, a strict crossing test, even-odd containment, the shoelace area, and a
// conductor's boundary segments and metal test. SegmentDistance is zero only for a proper crossing
// and otherwise takes the nearest endpoint distance; InMetal inverts the shape test for an
// enclosing conductor.
constexpr double kPi = 3.14159265358979323846;

inline Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
inline Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
inline Point operator*(double s, Point a) { return {s * a.x, s * a.y}; }
inline double Dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
inline double Cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }
inline double Norm(Point a) { return std::hypot(a.x, a.y); }

inline double DistanceToSegment(Point p, Point a, Point b) {
  const Point ab = b - a;
  const double len2 = Dot(ab, ab);
  // The projection of p onto ab as a fraction of its length; a zero-length segment falls back to t
  // = 0, the distance to a.
  double t = len2 > 0 ? Dot(p - a, ab) / len2 : 0;
  // Clamping keeps the foot on the segment: t = 1.5 measures from b.
  t = std::clamp(t, 0.0, 1.0);
  return Norm(p - (a + t * ab));
}

inline bool SegmentsCross(Point a, Point b, Point c, Point d) {
  const double d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a);
  const double d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
  // Each segment's ends must lie strictly on opposite sides of the other's line; any zero cross
  // product (touching or collinear) gives false.
  return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 &&
         d4 != 0;
}

inline double SegmentDistance(Point a, Point b, Point c, Point d) {
  if (SegmentsCross(a, b, c, d)) return 0;
  // Segments that do not cross are nearest at an endpoint of one of them, so four point-to-segment
  // distances suffice.
  return std::min({DistanceToSegment(a, c, d), DistanceToSegment(b, c, d),
                   DistanceToSegment(c, a, b), DistanceToSegment(d, a, b)});
}

// Even-odd rule; points on the boundary fall either way.
inline bool InsidePolygon(Point p, const std::vector<Point>& v) {
  bool inside = false;
  // j trails i, starting at the last vertex, so the closing edge is visited too.
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    // An edge counts only when it straddles p's height, which also excludes horizontal edges and
    // their division by zero; the x test places its crossing to the right of p.
    if ((v[i].y > p.y) != (v[j].y > p.y) &&
        p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
      inside = !inside;
  }
  return inside;
}

inline double SignedArea(const std::vector<Point>& v) {
  double a = 0;
  // Positive for counter-clockwise vertices.
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) a += Cross(v[j], v[i]);
  return a / 2;
}

// The boundary of a conductor as segments (circles: none).
inline std::vector<std::pair<Point, Point>> Edges(const Conductor& c) {
  std::vector<std::pair<Point, Point>> edges;
  if (c.shape == Shape::Strip) {
    edges.emplace_back(c.vertices[0], c.vertices[1]);
  } else if (c.shape == Shape::Polygon) {
    // The modulo closes the polygon with the edge from the last vertex to the first.
    for (size_t i = 0; i < c.vertices.size(); ++i)
      edges.emplace_back(c.vertices[i], c.vertices[(i + 1) % c.vertices.size()]);
  }
  return edges;
}

// Whether p lies in the conductor's metal (for an enclosing conductor: outside its cavity).
inline bool InMetal(Point p, const Conductor& c) {
  bool inShape = false;
  // Strict: a point on the circle is not in it.
  if (c.shape == Shape::Circle) inShape = Norm(p - c.centre) < c.radius;
  if (c.shape == Shape::Polygon) inShape = InsidePolygon(p, c.vertices);
  return c.enclosing ? !inShape : inShape;
}

}  // namespace dresk::fieldsolver
