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

TEST(LineCommand, PrintedLinesInAirAgainstClosedForms) {
  if (rf::FindLineModel("microstrip") == nullptr || rf::FindLineModel("cpw") == nullptr) {
    GTEST_SKIP() << "this build has no printed lines";
  }
  // Air, zero thickness, 1 kHz (no dispersion): the microstrip by
  // Hammerstad and Jensen's static form, u = w / h = 1.875,
  // Z0 = η0 / 2π · ln(F(u) / u + √(1 + 4 / u²)), F(u) = 6 + (2π − 6) ·
  // exp(−(30.666 / u)^0.7528) = 92.3048 Ω (0.01 % of the exact value);
  // the coplanar line by conformal mapping, exact for zero thickness:
  // Z0 = η0 / 4 · K(k') / K(k), k = w / (w + 2s) = 1 / 1.4 → 93.3083 Ω
  // (K by the arithmetic-geometric mean, worked apart from the engine).
  nlohmann::json j = Json(RunDresk({"line", "microstrip", "--w", "3mm", "--h", "1.6mm", "--t", "0", "--er", "1", "--f",
                                    "1kHz", "--json"}));
  EXPECT_NEAR(j["z0"].get<double>(), 92.3047758772, 92.3 * 1e-6);
  EXPECT_NEAR(j["er_eff"].get<double>(), 1.0, 1e-12);
  j = Json(RunDresk({"line", "cpw", "--w", "1", "--s", "0.2", "--h", "1.6", "--t", "0", "--er", "1", "--f", "1kHz",
                     "--json"}));
  EXPECT_NEAR(j["z0"].get<double>(), 93.3082700014, 93.3 * 1e-6);

  // The README's example runs; on FR-4 the line is slower than light.
  const Ran r = RunDresk({"line", "microstrip", "--w", "3mm", "--h", "1.6mm", "--er", "4.5", "--f", "1GHz"});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  const std::string vf = Cell(r.out, "Velocity factor");
  EXPECT_GT(std::stod(vf), 1 / std::sqrt(4.5));
  EXPECT_LT(std::stod(vf), 1.0);
}

TEST(LineCommand, CoupledLinesSolveForTheDifferentialImpedance) {
  if (rf::FindLineModel("coupled-microstrip") == nullptr) GTEST_SKIP() << "this build has no coupled lines";
  const Ran r = RunDresk({"line", "coupled-microstrip", "--w", "1", "--h", "1.6", "--er", "4.5", "--f", "1GHz",
                          "--solve", "s", "--zdiff", "100", "--json"});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  const nlohmann::json j = Json(r);
  EXPECT_NEAR(j["z_diff"].get<double>(), 100.0, 1e-6);
  // Zdiff = 2 · Zodd and Zcomm = Zeven / 2 by definition.
  EXPECT_NEAR(j["z_diff"].get<double>(), 2 * j["z_odd"].get<double>(), 1e-9);
  EXPECT_NEAR(j["z_common"].get<double>(), j["z_even"].get<double>() / 2, 1e-9);
  EXPECT_GT(j["s"].get<double>(), 0);
  for (const char* key : {"er_eff_even", "er_eff_odd"}) EXPECT_TRUE(j.contains(key)) << key;
  // A coupled line takes --zdiff, not --z0.
  EXPECT_EQ(RunDresk({"line", "coupled-microstrip", "--w", "1", "--h", "1.6", "--er", "4.5", "--f", "1GHz", "--solve",
                      "s", "--z0", "50"})
                .status,
            kExitUsage);
}

TEST(LineCommand, WaveguideAgainstTheTe10Mode) {
  if (rf::FindLineModel("waveguide") == nullptr) GTEST_SKIP() << "this build has no waveguide";
  // WR-90 in air at 10 GHz: fc = c0 / 2a = 6.55714 GHz; the guide wavelength
  // λ0 / √(1 − (fc / f)²) = 39.7071 mm; the wave impedance η0 over the same root.
  const Ran r = RunDresk({"line", "waveguide", "--a", "22.86", "--b", "10.16", "--f", "10GHz", "--json"});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  const nlohmann::json j = Json(r);
  const double root = std::sqrt(1 - std::pow(299792458.0 / (2 * 22.86e-3) / 10e9, 2));
  EXPECT_NEAR(j["cutoff_hz"].get<double>(), 299792458.0 / (2 * 22.86e-3), 1.0);
  EXPECT_NEAR(j["wavelength_m"].get<double>(), 0.0299792458 / root, 1e-12);
  EXPECT_NEAR(j["z0"].get<double>(), 376.730313668 / root, 1e-8);
  // Below the cut-off nothing propagates: refused, not an imaginary impedance.
  const Ran below = RunDresk({"line", "waveguide", "--a", "22.86", "--b", "10.16", "--f", "5GHz", "--json"});
  EXPECT_TRUE(below.status == kExitUsage || Json(below)["valid"] == false) << below.out << below.err;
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

TEST(LineCommand, WithoutAFrequencyTheTypesStartingOneIsTakenAndSaid) {
  const Ran r = RunDresk({"line", "coax", "--solve", "outer", "--z0", "50", "--inner", "1mm", "--er", "2.25"});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  EXPECT_EQ(Cell(r.out, "Outer conductor diameter D"), "3.4934 mm");
  EXPECT_NE(r.out.find("Warning: no --f given: computed at "), std::string::npos) << r.out;
  const nlohmann::json j =
      Json(RunDresk({"line", "coax", "--inner", "1mm", "--outer", "3.5mm", "--er", "2.25", "--json"}));
  ASSERT_EQ(j["warnings"].size(), 1u);
  EXPECT_EQ(j["warnings"][0].get<std::string>().rfind("no --f given", 0), 0u);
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
      {{"line", "coax", "--outer", "3", "--er", "1"}, "--inner"},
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
