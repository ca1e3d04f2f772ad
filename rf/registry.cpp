#include "rf/models.h"

namespace dresk::rf {

const std::vector<const LineModel*>& LineModels() {
  // The order the faces list them: round lines, printed lines, pairs, waveguide.
  static const std::vector<const LineModel*> models = {
      &CoaxLine(),
      &TwinLine(),
      &MicrostripLine(),
      &StriplineLine(),
      &OffsetStriplineLine(),
      &CoplanarLine(),
      &GroundedCoplanarLine(),
      &CoupledMicrostripLine(),
      &CoupledStriplineLine(),
      &TwistedPairLine(),
      &WaveguideLine(),
  };
  return models;
}

const LineModel* FindLineModel(const std::string& id) {
  for (const LineModel* m : LineModels()) {
    if (m->Id() == id) return m;
  }
  return nullptr;
}

}  // namespace dresk::rf
