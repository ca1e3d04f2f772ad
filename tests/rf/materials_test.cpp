#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "rf/materials.h"

namespace dresk::rf {
namespace {

TEST(Materials, EveryEntryIsPhysicalAndSaysWhereItsFiguresComeFrom) {
  std::set<std::string> names;
  for (const Dielectric& d : Dielectrics()) {
    EXPECT_TRUE(names.insert(d.name).second) << "twice: " << d.name;
    EXPECT_GE(d.permittivity, 1.0) << d.name;
    EXPECT_TRUE(d.lossTangent >= 0 && d.lossTangent < 0.1) << d.name;
    EXPECT_GT(d.atHz, 0) << d.name;
    EXPECT_GT(std::string(d.source).size(), 10u) << d.name;
  }
  for (const ConductorMaterial& c : Conductors()) {
    EXPECT_TRUE(names.insert(c.name).second) << "twice: " << c.name;
    // Between stainless steel and silver.
    EXPECT_TRUE(c.conductivity > 1e6 && c.conductivity < 6.3e7) << c.name;
    EXPECT_GT(std::string(c.source).size(), 10u) << c.name;
  }
}

TEST(Materials, TheListsHoldTheMaterialsDesignersAskFor) {
  for (const char* name : {"FR-4", "Rogers RO4003C", "Rogers RO4350B", "Rogers RT/duroid 5880 (PTFE)", "Alumina 99.6 %",
                           "Polyimide (Kapton HN)", "PTFE", "Polyethylene", "Foam polyethylene", "Polystyrene", "Air",
                           "Isola 370HR"}) {
    EXPECT_NE(FindDielectric(name), nullptr) << name;
  }
  for (const char* name : {"Copper", "Silver", "Gold", "Aluminium", "Brass", "Tinned copper"}) {
    EXPECT_NE(FindConductor(name), nullptr) << name;
  }
  EXPECT_EQ(FindConductor("Unobtainium"), nullptr);
  // Conductivity ranks as the handbooks have it.
  EXPECT_GT(FindConductor("Silver")->conductivity, FindConductor("Copper")->conductivity);
  EXPECT_GT(FindConductor("Copper")->conductivity, FindConductor("Gold")->conductivity);
  EXPECT_GT(FindConductor("Gold")->conductivity, FindConductor("Aluminium")->conductivity);
  EXPECT_GT(FindConductor("Aluminium")->conductivity, FindConductor("Brass")->conductivity);
}

TEST(FoilWeights, ThicknessFollowsTheWeight) {
  // 305 g/m² per ounce at 8.93 g/cm³: 34.2 µm per ounce; the trade's nominal
  // figures (9, 12, 17.5, 35 µm ...) round it up by less than 6 %.
  for (const FoilWeight& w : FoilWeights()) {
    const double fromWeight = w.ounces * 305.15 / 8.93e6;
    EXPECT_NEAR(w.thickness, fromWeight, 0.06 * fromWeight) << w.name;
  }
}

}  // namespace
}  // namespace dresk::rf
