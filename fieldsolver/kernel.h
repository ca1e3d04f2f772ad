// The potential and electric field at a point due to a panel carrying a
// unit charge density (σ/ε0 = 1), with the images the ground planes add.
#pragma once

#include "fieldsolver/geometry.h"
#include "fieldsolver/mesh.h"

namespace dresk::fieldsolver {

struct Influence {
  double potential = 0;
  Point field;  // E = −∇φ
};

// What a caller needs: a conductor's equation asks only the potential, a
// dielectric interface's only the normal field; leaving out the other
// saves a logarithm and two arc tangents per near panel.
enum Wanted { kPotential = 1, kField = 2, kPotentialAndField = 3 };

class Kernel {
 public:
  Kernel(GroundPlanes planes, double planeSpacing) : planes_(planes), spacing_(planeSpacing) {}
  // `self`: p is the panel's own middle; the field is then the principal
  // value (the jump of σ/2ε0 across the panel is added by the caller).
  Influence At(Point p, const Panel& source, bool self, int wanted = kPotentialAndField) const;

 private:
  GroundPlanes planes_;
  double spacing_;
};

// Free space: a straight panel from a to b, φ = −(1/2π)∫ ln|p − s| ds.
// `length` is |b − a| (the caller knows it).
Influence SegmentInfluence(Point p, Point a, Point b, double length, bool self,
                           int wanted = kPotentialAndField);

}  // namespace dresk::fieldsolver
