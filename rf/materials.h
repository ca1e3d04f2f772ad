// Materials of the line designer: dielectrics (εr and tan δ at a stated
// frequency), conductors (conductivity) and copper foil weights, each with
// the source of its figures.
#pragma once

#include <string>
#include <vector>

namespace dresk::rf {

struct Dielectric {
  const char* name;
  double permittivity;  // εr
  double lossTangent;   // tan δ
  double atHz;          // the frequency the maker or handbook states them at
  const char* note;     // spread, grade, how to use it
  const char* source;
};

struct ConductorMaterial {
  const char* name;
  double conductivity;  // S/m at 20 °C
  const char* note;
  const char* source;
};

struct FoilWeight {
  const char* name;   // "1 oz"
  double ounces;      // per square foot
  double thickness;   // m, nominal
  const char* source;
};

const std::vector<Dielectric>& Dielectrics();
const std::vector<ConductorMaterial>& Conductors();
const std::vector<FoilWeight>& FoilWeights();

// By name; null if none.
const Dielectric* FindDielectric(const std::string& name);
const ConductorMaterial* FindConductor(const std::string& name);

}  // namespace dresk::rf
