#include "rf/stripline_model.h"

#include "rf/model_support.h"

namespace dresk::rf {

std::vector<Parameter> StriplineDimensions() {
  return {
      {"w", "Strip width w", Unit::Length, Need::Required, 0.40e-3, true, "width of the strip"},
      {"b", "Ground spacing b", Unit::Length, Need::Required, 1.0e-3, true, "distance between the two ground planes"},
      {"t", "Strip thickness t", Unit::Length, Need::Defaulted, 35e-6, false,
       "thickness of the strip (default 35 µm, 1 oz copper)"},
  };
}

bool CheckStriplineDimensions(const Values& in, Failure* failure) {
  return CheckPositive(in, "w", "strip width", failure) && CheckPositive(in, "b", "ground spacing", failure) &&
         CheckNonNegative(in, "t", "strip thickness", failure) && CheckCommonInputs(in, failure);
}

bool CheckStripFits(double t, double b, Failure* failure) {
  if (t < b) return true;
  *failure = {"t", "the strip thickness t must be smaller than the ground spacing b"};
  return false;
}

void FillStriplineMediumAndLoss(const Values& in, double smallestDimension, const StriplineImpedanceOf& impedance,
                                Solution* s) {
  const double w = in.at("w"), b = in.at("b"), t = in.at("t"), er = in.at("er");
  const ConductorSurface surface = SurfaceAt(in);
  s->erEff = er;
  s->skinDepth = surface.skinDepth;
  s->alphaDielectric = HomogeneousDielectricLoss(in.at("f"), er, in.at("tand"));
  if (t > 0) {
    // The strip shrinks by dn on each face, the grounds move out by dn.
    const double h = RecessionStep(smallestDimension);
    const double dz = (impedance(w - 2 * h, b + 2 * h, t - 2 * h) - impedance(w + 2 * h, b - 2 * h, t + 2 * h)) / (2 * h);
    s->alphaConductor = IncrementalInductanceLoss(surface.Rs(), er, s->z0, dz);
  } else {
    s->alphaConductor = kNoValue;
    Warn(s, "a strip of zero thickness has no finite conductor loss: give its thickness t");
  }
}

}  // namespace dresk::rf
