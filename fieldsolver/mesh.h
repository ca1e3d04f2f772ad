// The boundary mesh: straight panels on conductor surfaces and on the
// interfaces between dielectrics, each carrying a constant charge density.
#pragma once

#include <atomic>
#include <vector>

#include "fieldsolver/geometry.h"

namespace dresk::fieldsolver {

struct Panel {
  Point a, b, mid;
  Point tangent, normal;  // unit vectors; normal points into the medium epsPlus
  double length = 0;
  int conductor = -1;    // index in the cross-section, -1 on a dielectric interface
  bool thin = false;     // a zero-thickness strip: media on both sides
  double epsPlus = 1;    // relative permittivity on the normal's side
  double epsMinus = 1;   // on the other side (thin strips and interfaces)
};

struct MeshDensity {
  // The coarsest mesh sizes a panel by its distance d from the nearest
  // corner or end of any edge piece: size = e + (growth − 1)·d, where e is
  // the corner's own size, min(ℓ, the shortest piece meeting there) /
  // perFeature (ℓ the feature size). Each level halves every panel, the two
  // at a corner unevenly (sub-panels shrinking as t^grading toward it, where
  // the charge is singular). Pieces get at least `minimum` panels. Circles
  // get evenly spaced panels, perFeature per size or clearance (whichever
  // is smaller, but at least half the radius), at least circleMinimum,
  // doubled at each level.
  int level = 0;
  double perFeature = 1.5;
  double growth = 2;
  double grading = 3;
  int minimum = 2;
  int circleMinimum = 8;
  // The most panels a mesh may have: BuildMesh throws MeshTooLarge beyond
  // it rather than filling the memory.
  int maxPanels = 100000;
};

struct MeshTooLarge {
  int panels = 0;  // at least this many were asked for
};
struct MeshCancelled {};

// Panels of a cross-section whose lengths are of order one (the solver
// scales them). Interface panels are left out where a conductor or ground
// covers the interface or both sides have the same permittivity. Throws
// MeshTooLarge past density.maxPanels, MeshCancelled once `cancel` is true.
std::vector<Panel> BuildMesh(const CrossSection& section, const MeshDensity& density,
                             const std::atomic<bool>* cancel = nullptr);

// The feature size the mesh uses: the cross-section's own, else the
// shortest conductor or interface edge (a circle counts its diameter).
double FeatureSize(const CrossSection& section);

// The middle of the drawing's width: the axis of a mirror-symmetric
// cross-section (the mesh is cut there and mirrored about it).
double MirrorAxis(const CrossSection& section);

// Relative permittivity at a point off every boundary.
double PermittivityAt(const CrossSection& section, Point p);

}  // namespace dresk::fieldsolver
