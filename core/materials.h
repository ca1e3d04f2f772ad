// Dielectrics the strip line's relative-permittivity field offers, each with
// the figure's source.
#pragma once

#include <string>
#include <vector>

namespace dresk {

struct Material {
  const char* name;  // unique; the menu text and the replay tool's name
  double er;         // relative permittivity used
  const char* note;  // which figure it is (design or process εr, range)
  const char* source;
};

const std::vector<Material>& Materials();
const Material* FindMaterial(const std::string& name);

}  // namespace dresk
