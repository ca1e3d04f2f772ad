// The line models, one per file; the registry lists them.
#pragma once

#include "rf/line_model.h"

namespace dresk::rf {

const LineModel& CoaxLine();
const LineModel& TwinLine();
const LineModel& MicrostripLine();
const LineModel& StriplineLine();
const LineModel& OffsetStriplineLine();
const LineModel& CoplanarLine();
const LineModel& GroundedCoplanarLine();
const LineModel& CoupledMicrostripLine();
const LineModel& CoupledStriplineLine();
const LineModel& TwistedPairLine();
const LineModel& WaveguideLine();

}  // namespace dresk::rf
