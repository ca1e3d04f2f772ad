#include "core/materials.h"

namespace dresk {

const std::vector<Material>& Materials() {
  static const std::vector<Material> list = {
      {"Air", 1.0, "1.0006 for dry air at sea level; 1 for the calculation",
       "CRC Handbook of Chemistry and Physics, permittivity of gases"},
      {"PTFE", 2.1, "solid PTFE 2.0–2.1", "KiCad PCB calculator, dielectric list"},
      {"Polyethylene", 2.3, "2.25–2.3 (solid PE as in RG-58, RG-213)", "KiCad PCB calculator, dielectric list"},
      {"Foam polyethylene", 1.5,
       "1.4–1.6 depending on the foaming: 1/VF² for foam cables of VF 0.78–0.85",
       "derived from foam-PE cable velocity factors (NanoVNA-Saver cable list); not a maker figure"},
      {"Polystyrene", 2.5, "2.5–2.6", "commonly quoted handbook figure; not confirmed against a maker sheet"},
      {"FR-4", 4.5, "4.2–4.8 by maker, resin content and frequency", "KiCad PCB calculator, dielectric list"},
      {"Isola 370HR", 4.04, "laminate figure, varies with resin content", "KiCad PCB calculator, dielectric list"},
      {"Rogers RO4003C (design εr)", 3.55,
       "design εr, the figure the maker recommends for circuit design; process (test) εr is 3.38",
       "Rogers RO4000 series data sheet, as listed in the KiCad PCB calculator"},
      {"Rogers RO4003C (process εr)", 3.38,
       "process εr 3.38 ± 0.05 from the maker's clamped stripline test; use the design εr for circuits",
       "Rogers RO4000 series data sheet, as listed in the KiCad PCB calculator"},
      {"Rogers RO4350B (design εr)", 3.66, "design εr; process εr 3.48 ± 0.05",
       "Rogers RO4000 series data sheet, as listed in the KiCad PCB calculator"},
      {"Rogers RT/duroid 5880", 2.2, "2.20 ± 0.02", "Rogers RT/duroid 5870/5880 data sheet, as listed in the KiCad PCB calculator"},
      {"Alumina", 9.8, "99.5 % alumina; 96 % grades about 9.4", "KiCad PCB calculator, dielectric list"},
  };
  return list;
}

const Material* FindMaterial(const std::string& name) {
  for (const Material& m : Materials()) {
    if (name == m.name) return &m;
  }
  return nullptr;
}

}  // namespace dresk
