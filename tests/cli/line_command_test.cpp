// dresk line: generic over the line engine's registry; the numbers checked
// against exact forms worked by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "rf/line_model.h"
#include "tests/cli/cli_test_support.h"

namespace dresk::cli {
namespace {

TEST(LineCommand, CoaxAgainstTheExactForm) {
  // Z0 = 59.9585 · ln(D / d) / √εr = 59.9585 · ln 3.5 / 1.5 = 50.0759 Ω;
  // vf = 1 / √2.25; λ = c / f · vf = 0.199862 m at 1 GHz.
  const Ran r = RunDresk({"line", "coax", "--inner", "1mm", "--outer", "3.5mm", "--er", "2.25", "--f", "1GHz", "--json"});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  const nlohmann::json j = Json(r);
  EXPECT_NEAR(j["z0"].get<double>(), 50.0758589644, 50.0758589644 * 1e-5);
  EXPECT_NEAR(j["vf"].get<double>(), 1 / 1.5, 1e-12);
  EXPECT_NEAR(j["er_eff"].get<double>(), 2.25, 1e-12);
  EXPECT_NEAR(j["wavelength_m"].get<double>(), 0.299792458 / 1.5, 1e-12);
  EXPECT_NEAR(j["delay_s_per_m"].get<double>(), 1.5 / 299792458.0, 1e-20);
  EXPECT_EQ(j["type"], "coax");
  EXPECT_EQ(j["valid"], true);
  EXPECT_TRUE(j["warnings"].is_array());
  for (const char* key : {"skin_depth_m", "loss_conductor_db_per_m", "loss_dielectric_db_per_m", "loss_db_per_m",
                          "cutoff_hz"}) {
    EXPECT_TRUE(j.contains(key)) << key;
  }
  // Skin depth of copper at 1 GHz: 1 / √(π f μ0 σ) = 2.0899 µm.
  EXPECT_NEAR(j["skin_depth_m"].get<double>(), 2.08989e-6, 1e-10);
  EXPECT_FALSE(j.contains("electrical_length_deg"));
  EXPECT_FALSE(j.contains("z_diff"));
}

TEST(LineCommand, SolvesTheOuterDiameter) {
  // D = d · exp(Z0 · √εr / 59.9585) = exp(50 · 1.5 / 59.9585) mm = 3.49336 mm.
  const Ran r = RunDresk({"line", "coax", "--solve", "outer", "--z0", "50", "--inner", "1mm", "--er", "2.25", "--f",
                          "100MHz", "--json"});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  const nlohmann::json j = Json(r);
  EXPECT_NEAR(j["outer"].get<double>(), 3.49336404520e-3, 3.4934e-3 * 1e-5);
  EXPECT_NEAR(j["z0"].get<double>(), 50.0, 1e-6);
  // Without --json the solved value leads the table.
  const Ran table = RunDresk({"line", "coax", "--solve", "outer", "--z0", "50", "--inner", "1", "--er", "2.25", "--f", "100"});
  EXPECT_EQ(table.out.rfind("Outer conductor diameter D", 0), 0u) << table.out;
  EXPECT_EQ(Cell(table.out, "Outer conductor diameter D"), "3.4934 mm");
}

TEST(LineCommand, LengthGivesTheElectricalLengthAndLoss) {
  // A quarter wave in air at 1 GHz: 74.948 mm is 90°.
  const Ran r = RunDresk({"line", "coax", "--inner", "1", "--outer", "3.5", "--er", "1", "--f", "1GHz", "--length",
                          "74.9481145mm", "--json"});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  const nlohmann::json j = Json(r);
  EXPECT_NEAR(j["electrical_length_deg"].get<double>(), 90.0, 1e-6);
  EXPECT_NEAR(j["loss_db"].get<double>(), j["loss_db_per_m"].get<double>() * 0.0749481145, 1e-12);
}

TEST(LineCommand, EveryRegisteredTypeRunsWithItsStartingValues) {
  // Each model's own starting values, typed as SI flags: a table and an
  // object of finite numbers, and its own help.
  for (const rf::LineModel* model : rf::LineModels()) {
    std::vector<std::string> words = {"line", model->Id()};
    for (const rf::Parameter& p : model->Parameters()) {
      if (p.need != rf::Need::Required) continue;
      const rf::UnitChoice* si = rf::UnitChoices(p.unit).empty() ? nullptr : &rf::UnitChoices(p.unit).front();
      char value[64];
      std::snprintf(value, sizeof value, "%.17g%s", p.defaultSi, si ? si->suffix : "");
      words.insert(words.end(), {"--" + p.key, value});
    }
    const Ran table = RunDresk(words);
    EXPECT_EQ(table.status, kExitOk) << model->Id() << ": " << table.err;
    EXPECT_FALSE(Cell(table.out, "Characteristic impedance Z0").empty() &&
                 Cell(table.out, "Differential impedance Zdiff").empty())
        << table.out;
    words.push_back("--json");
    const Ran json = RunDresk(words);
    ASSERT_EQ(json.status, kExitOk) << model->Id() << ": " << json.err;
    const nlohmann::json j = Json(json);
    EXPECT_EQ(j["type"], model->Id());
    for (const auto& [key, value] : j.items()) {
      if (value.is_number()) {
        EXPECT_TRUE(std::isfinite(value.get<double>())) << model->Id() << " " << key;
      }
    }
    const Ran help = RunDresk({"line", model->Id(), "--help"});
    EXPECT_EQ(help.status, kExitOk);
    for (const rf::Parameter& p : model->Parameters()) {
      EXPECT_NE(help.out.find("--" + p.key + " "), std::string::npos) << model->Id() << " " << p.key;
    }
  }
}

TEST(LineCommand, RefusalsNameTheParameter) {
  const struct {
    std::vector<std::string> words;
    const char* named;
  } cases[] = {
      {{"line", "coax", "--inner", "1", "--outer", "3", "--er", "1"}, "--f"},
      {{"line", "coax", "--inner", "-1", "--outer", "3", "--er", "1", "--f", "1"}, "--inner"},
      {{"line", "coax", "--inner", "1", "--outer", "3", "--er", "1", "--f", "1", "--bogus", "2"}, "--bogus"},
      {{"line", "coax", "--inner", "1mx", "--outer", "3", "--er", "1", "--f", "1"}, "--inner"},
      {{"line", "coax", "--inner", "1", "--outer", "3", "--er", "1", "--f", "1", "--solve", "outer"}, "--z0"},
      {{"line", "coax", "--inner", "5", "--outer", "3", "--er", "1", "--f", "1"}, "inner"},
      {{"line", "coax", "--outer", "3", "--er", "1", "--f", "1", "--solve", "inner", "--z0", "0"}, "--z0"},
      {{"line", "coax", "--outer", "3", "--er", "1", "--f", "1", "--solve", "er", "--z0", "50"}, "er"},
      {{"line", "submarine-cable"}, "submarine-cable"},
  };
  for (const auto& c : cases) {
    const Ran r = RunDresk(c.words);
    EXPECT_EQ(r.status, kExitUsage) << c.named;
    EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
  }
}

}  // namespace
}  // namespace dresk::cli
