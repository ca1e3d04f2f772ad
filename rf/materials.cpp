#include "rf/materials.h"

namespace dresk::rf {

const std::vector<Dielectric>& Dielectrics() {
  static const std::vector<Dielectric> list = {
      // PCB substrates.
      {"FR-4", 4.4, 0.02, 1e9,
       "4.2–4.7 and tan δ 0.015–0.025 by maker, resin content and frequency; use the laminate's own sheet for "
       "controlled impedance",
       "typical of standard FR-4 laminate data sheets; IPC-4101/21 allows εr up to 5.4 and tan δ up to 0.035 at "
       "1 MHz"},
      {"Rogers RO4003C", 3.55, 0.0027, 10e9,
       "design εr 3.55 (the figure for circuit design); process εr 3.38 ± 0.05 from the clamped stripline test; "
       "tan δ 0.0021 at 2.5 GHz",
       "Rogers RO4000 Series High Frequency Circuit Materials data sheet"},
      {"Rogers RO4350B", 3.66, 0.0037, 10e9,
       "design εr 3.66; process εr 3.48 ± 0.05; tan δ 0.0031 at 2.5 GHz",
       "Rogers RO4000 Series High Frequency Circuit Materials data sheet"},
      {"Rogers RT/duroid 5880 (PTFE)", 2.20, 0.0009, 10e9, "εr 2.20 ± 0.02; tan δ 0.0004 at 1 MHz",
       "Rogers RT/duroid 5870/5880 data sheet"},
      {"Alumina 99.6 %", 9.9, 0.0001, 1e6, "thin-film grade; 96 % alumina is about 9.4",
       "maker data sheets for 99.6 % alumina substrates (e.g. CoorsTek Superstrate 996)"},
      {"Polyimide (Kapton HN)", 3.4, 0.0018, 1e3, "film for flexible circuits; figures at 1 kHz, 23 °C, 50 % RH",
       "DuPont Kapton HN polyimide film data sheet"},
      {"Isola 370HR", 4.04, 0.021, 2e9, "varies with resin content and glass style",
       "Isola 370HR data sheet, typical figures; not checked against a given lot"},
      // The dielectrics of cables and air lines.
      {"Air", 1.0006, 0.0, 1e9, "dry air at sea level; 1 is close enough for lines",
       "CRC Handbook of Chemistry and Physics, permittivity of gases"},
      {"PTFE", 2.08, 0.0004, 10e9, "solid PTFE (Teflon); 2.1 at low frequencies",
       "Pozar, Microwave Engineering, 4th ed., appendix table of dielectric constants and loss tangents"},
      {"Polyethylene", 2.25, 0.0004, 10e9, "solid PE as in RG-58 and RG-213",
       "Pozar, Microwave Engineering, 4th ed., appendix table of dielectric constants and loss tangents"},
      {"Foam polyethylene", 1.5, 0.0002, 1e9,
       "1.4–1.6 depending on the foaming (1/VF² of foam cables of VF 0.78–0.85); tan δ scaled from solid PE",
       "derived from foam-PE cable velocity factors; not a maker figure"},
      {"Polystyrene", 2.54, 0.00033, 10e9, "also Rexolite (2.53, tan δ 0.0005)",
       "Pozar, Microwave Engineering, 4th ed., appendix table of dielectric constants and loss tangents"},
  };
  return list;
}

const std::vector<ConductorMaterial>& Conductors() {
  static const std::vector<ConductorMaterial> list = {
      {"Copper", 5.8e7, "annealed copper, 100 % IACS; electroplated and rolled foils 5.0–5.8e7",
       "International Annealed Copper Standard (IACS): 1.7241 µΩ·cm at 20 °C"},
      {"Silver", 6.173e7, "", "Pozar, Microwave Engineering, 4th ed., appendix table of conductivities"},
      {"Gold", 4.098e7, "plating: thin gold over nickel loses more when the gold is under a few skin depths",
       "Pozar, Microwave Engineering, 4th ed., appendix table of conductivities"},
      {"Aluminium", 3.816e7, "pure; alloys (6061) about 2.5e7",
       "Pozar, Microwave Engineering, 4th ed., appendix table of conductivities"},
      {"Brass", 2.564e7, "", "Pozar, Microwave Engineering, 4th ed., appendix table of conductivities"},
      {"Tinned copper", 8.7e6,
       "tin's conductivity: at radio frequencies the current flows in the tin when the plating is thicker than the "
       "skin depth (5 µm at 1 GHz); below that the loss lies between tin's and copper's",
       "tin 11.5 µΩ·cm at 20 °C, CRC Handbook of Chemistry and Physics, electrical resistivity of pure metals"},
  };
  return list;
}

const std::vector<FoilWeight>& FoilWeights() {
  // 1 oz of copper spread over 1 ft² (305 g/m² at 8.93 g/cm³) is 34.3 µm;
  // the trade rounds to 35 µm per ounce.
  static const char* const kSource =
      "IPC-4562 (metal foil for printed boards): 305 g/m² per ounce, nominal thickness 34.3 µm per ounce, "
      "commonly rounded to 35 µm";
  static const std::vector<FoilWeight> list = {
      {"¼ oz", 0.25, 9e-6, kSource},  {"⅓ oz", 1.0 / 3.0, 12e-6, kSource}, {"½ oz", 0.5, 17.5e-6, kSource},
      {"1 oz", 1.0, 35e-6, kSource},   {"2 oz", 2.0, 70e-6, kSource},        {"3 oz", 3.0, 105e-6, kSource},
      {"4 oz", 4.0, 140e-6, kSource},
  };
  return list;
}

const Dielectric* FindDielectric(const std::string& name) {
  for (const Dielectric& d : Dielectrics()) {
    if (name == d.name) return &d;
  }
  return nullptr;
}

const ConductorMaterial* FindConductor(const std::string& name) {
  for (const ConductorMaterial& c : Conductors()) {
    if (name == c.name) return &c;
  }
  return nullptr;
}

}  // namespace dresk::rf
