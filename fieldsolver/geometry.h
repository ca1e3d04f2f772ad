// A line's cross-section as the field solver sees it: conductors (polygons,
// circles, zero-thickness strips) at a potential set by their role,
// rectangular dielectric blocks in a background medium, and the ground:
// infinite planes below (and above), or an enclosing conductor (a shield, a
// coax's outer). Lengths in metres; only their ratios matter.
#pragma once

#include <string>
#include <vector>

namespace dresk::fieldsolver {

struct Point {
  double x = 0, y = 0;
};

// What potential a conductor takes in each mode: the signal conductor is at
// 1 V; a coupled line's partner is at +1 V (even mode) or -1 V (odd mode);
// grounds are at 0 V.
enum class Role { Signal, Partner, Ground };

enum class Shape {
  Polygon,  // a solid conductor bounded by `vertices`, either orientation
  Circle,   // a round wire: `centre`, `radius`
  Strip,    // a conductor of zero thickness from vertices[0] to vertices[1]
};

struct Conductor {
  std::string name;  // named in error messages: "strip", "left ground"
  Role role = Role::Ground;
  Shape shape = Shape::Polygon;
  std::vector<Point> vertices;
  Point centre;
  double radius = 0;
  // A hollow conductor around everything else (a shield box, a coax's outer
  // conductor): the field lives inside the polygon or circle, not outside.
  bool enclosing = false;

  static Conductor Rectangle(std::string name, Role role, double x0, double y0, double x1,
                             double y1);
  static Conductor Round(std::string name, Role role, double cx, double cy, double radius);
  static Conductor ThinStrip(std::string name, Role role, double x0, double x1, double y);
  // The same shapes as the hollow outer conductor.
  static Conductor EnclosingRectangle(std::string name, double x0, double y0, double x1,
                                      double y1);
  static Conductor EnclosingRound(std::string name, double cx, double cy, double radius);
};

// A rectangle of dielectric [x0, x1] × [y0, y1] with relative permittivity er.
struct DielectricBlock {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  double er = 1;
};

enum class GroundPlanes {
  None,           // open space, or an enclosing conductor
  Below,          // an infinite ground plane at y = 0 (microstrip)
  BelowAndAbove,  // infinite planes at y = 0 and y = planeSpacing (stripline)
};

struct CrossSection {
  std::vector<Conductor> conductors;
  std::vector<DielectricBlock> dielectrics;
  double backgroundEr = 1;
  GroundPlanes planes = GroundPlanes::None;
  double planeSpacing = 0;  // for BelowAndAbove
  // The length that sets the panel density (the strip width, the gap...);
  // zero: the shortest conductor or interface edge.
  double featureSize = 0;

  bool Coupled() const;  // has a Partner conductor
};

// Checks the geometry: finite positive sizes, at least a signal conductor
// and a ground, no conductors touching or overlapping, everything inside
// the planes or the enclosing conductor, no overlapping dielectric blocks.
// Returns an empty string when it is sound, else one line naming the fault.
std::string CheckCrossSection(const CrossSection& section);

}  // namespace dresk::fieldsolver
