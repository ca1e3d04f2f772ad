// The standard rectangular waveguide sizes, WR-2300 to WR-10.
#pragma once

#include <string>
#include <vector>

namespace dresk::rf {

struct WaveguideSize {
  const char* name;  // "WR-90"
  double a;          // m, broad inside dimension
  double b;          // m, narrow inside dimension
};

// Inside dimensions of the EIA WR series (EIA RS-261-B; the same guides
// as IEC 60153-2's R-series), largest first.
const std::vector<WaveguideSize>& WaveguideSizes();

// One by its name ("WR-90", case and the hyphen optional); null if none.
const WaveguideSize* FindWaveguideSize(const std::string& name);

}  // namespace dresk::rf
