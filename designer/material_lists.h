// The lists a material can be chosen from in the Line designer, each filling
// the inputs it names: a dielectric gives εr and tan δ, a conductor its
// conductivity, a copper foil weight the strip thickness.
#pragma once

#include <QString>
#include <map>
#include <string>
#include <vector>

namespace dresk::designer {

struct MaterialChoice {
  std::string name;                     // as kept in the settings file
  QString shown;                        // the list's text
  std::map<std::string, double> fills;  // parameter key → SI value
  QString note;                         // what it is and where the numbers come from
};

struct MaterialList {
  std::string id;  // settings key: "dielectric", "conductor", "foil"
  QString label;   // "Dielectric"
  std::vector<std::string> keys;  // the inputs it fills; shown before the first
  std::vector<MaterialChoice> choices;
};

// The engine's material tables as lists; a model gets the lists whose inputs
// it has.
const std::vector<MaterialList>& MaterialLists();

}  // namespace dresk::designer
