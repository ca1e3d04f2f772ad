// The designed calculators' commands: their numbers against values worked
// by hand, and their texts against what the window shows for the same
// inputs, typed into the headless calculator as a user would.
#include <gtest/gtest.h>

#include <cstdio>

#include "core/number_text.h"
#include "tests/cli/cli_test_support.h"
#include "tests/support/form_fixture.h"

namespace dresk::cli {
namespace {

// A value with 21 significant digits: read back into 80 bits it is the same
// number, so the command computes with exactly the window's state.
std::string Exact(Ext v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.21Lg", v);
  return buffer;
}

TEST(DesignedCommands, AgreeWithValuesWorkedByHand) {
  // λ = 299.793 / f · VF m: 299.793 / 14.1 · 0.66 = 14.0328638298 m.
  Ran r = RunDresk({"lengths", "--f", "14.1", "--vf", "0.66", "--json"});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  nlohmann::json j = Json(r);
  EXPECT_NEAR(j["wavelength_m"].get<double>(), 14.0328638298, 1e-9);
  EXPECT_NEAR(j["quarter_wave_m"].get<double>(), 3.50821595745, 1e-9);
  EXPECT_NEAR(j["three_quarter_wave_m"].get<double>(), 10.5246478723, 1e-9);
  EXPECT_DOUBLE_EQ(j["frequency_hz"].get<double>(), 14.1e6);
  // The same in kHz and GHz.
  EXPECT_EQ(RunDresk({"lengths", "--f", "14100kHz", "--vf", "0.66"}).out,
            RunDresk({"lengths", "--f", "0.0141GHz", "--vf", "0.66"}).out);

  // 100 W forward, 4 W reflected: ρ = 0.2, VSWR 1.5, RL = 20 · log10(5) =
  // 13.9794 dB, 96 % delivered. A 30 dB coupler (d = 1000): Pf = (10 ±
  // √0.004)², Pr = (2 ± √0.1)².
  r = RunDresk({"vswr", "--forward", "100", "--reflected", "4", "--directivity", "30", "--json"});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  j = Json(r);
  EXPECT_NEAR(j["reflection"].get<double>(), 0.2, 1e-15);
  EXPECT_NEAR(j["vswr"].get<double>(), 1.5, 1e-15);
  EXPECT_NEAR(j["return_loss_db"].get<double>(), 13.9794000867, 1e-9);
  EXPECT_NEAR(j["efficiency_percent"].get<double>(), 96.0, 1e-12);
  EXPECT_NEAR(j["forward_max_w"].get<double>(), 101.268911064, 1e-8);
  EXPECT_NEAR(j["forward_min_w"].get<double>(), 98.7390889359, 1e-8);
  EXPECT_NEAR(j["reflected_max_w"].get<double>(), 5.36491106407, 1e-9);
  EXPECT_NEAR(j["reflected_min_w"].get<double>(), 2.83508893593, 1e-9);
  EXPECT_NEAR(j["vswr_max"].get<double>(), 1.5979662961, 1e-9);
  EXPECT_NEAR(j["vswr_min"].get<double>(), 1.40188020651, 1e-9);
  EXPECT_NEAR(j["return_loss_max_db"].get<double>(), 15.5290945294, 1e-8);
  EXPECT_NEAR(j["return_loss_min_db"].get<double>(), 12.6492658876, 1e-8);
  EXPECT_FALSE(Json(RunDresk({"vswr", "--forward", "100", "--reflected", "4", "--json"})).contains("vswr_max"));

  // 1.2 m dish at 10 GHz, η 0.55: λ = 0.03 m, G = 0.55 · (π · 40)² →
  // 39.3878 dBi; F = 1.2 · 0.43 = 0.516 m; ρ = 0.03 · 9.6 / (4π · 0.516).
  r = RunDresk({"dish", "--f", "10GHz", "--diameter", "1.2", "--json"});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  j = Json(r);
  EXPECT_NEAR(j["gain_dbi"].get<double>(), 39.3878241754, 1e-9);
  EXPECT_NEAR(j["gain_dbd"].get<double>(), 37.2378241754, 1e-9);
  EXPECT_NEAR(j["focal_length_m"].get<double>(), 0.516, 1e-15);
  EXPECT_NEAR(j["vertex_reflection"].get<double>(), 0.0444153329559, 1e-12);
  EXPECT_NEAR(j["vertex_vswr"].get<double>(), 1.09295949273, 1e-10);
  EXPECT_NEAR(j["vertex_return_loss_db"].get<double>(), 27.0493415578, 1e-9);

  // √(50 / 3 · 75) = √1250 = 35.3553 Ω.
  r = RunDresk({"transition", "--zin", "50", "--zout", "75", "--ports", "3", "--json"});
  EXPECT_NEAR(Json(r)["z0"].get<double>(), 35.3553390593, 1e-9);

  // 5/16" = 0.3125" = 7.9375 mm (shown to 3 places, the tie away from zero).
  r = RunDresk({"fraction", "5/16"});
  EXPECT_EQ(Cell(r.out, "Inches"), "0.3125 \"");
  EXPECT_EQ(Cell(r.out, "Millimetres"), "7.938 mm");

  // Air coax 138 · log10(3.5) = 75.0814 Ω; two wires 119.9 · arcosh(3.5) =
  // 230.789 Ω; the strip line 60 / √4.5 · ln(4 · 2.035 / (0.67π · 0.835)).
  EXPECT_NEAR(Json(RunDresk({"geometry", "coax", "--inner", "1", "--outer", "3.5", "--json"}))["z0"].get<double>(),
              75.0813901203, 1e-9);
  EXPECT_NEAR(Json(RunDresk({"geometry", "parallel", "--inner", "1", "--outer", "3.5", "--json"}))["z0"].get<double>(),
              230.789191299, 1e-8);
  EXPECT_NEAR(
      Json(RunDresk({"geometry", "strip", "--h", "1", "--w", "1", "--t", "0.035", "--er", "4.5", "--json"}))["z0"]
          .get<double>(),
      43.3558680436, 1e-9);
  // Solving gives the dimension back: D = 10^(75.0814 / 138) mm.
  j = Json(RunDresk({"geometry", "coax", "--solve", "outer", "--z0", "75.0813901203", "--inner", "1", "--json"}));
  EXPECT_NEAR(j["outer_m"].get<double>(), 3.5e-3, 1e-12);
}

TEST(DesignedCommands, TablesUseTheUsersDecimalSeparator) {
  NumberFormat& format = CurrentNumberFormat();
  const NumberFormat saved = format;
  format.decimalSeparator = ',';
  format.thousandsSeparator = '.';
  const Ran r = RunDresk({"lengths", "--f", "14.1", "--vf", "0.66"});
  const Ran line = RunDresk({"line", "coax", "--inner", "1", "--outer", "3.5", "--f", "1GHz", "--er", "2.25"});
  const Ran json = RunDresk({"lengths", "--f", "14.1", "--vf", "0.66", "--json"});
  format = saved;
  EXPECT_EQ(Cell(r.out, "¼ λ"), "3,508 m");
  EXPECT_EQ(FirstWord(Cell(line.out, "Characteristic impedance Z0")), "50,076");
  EXPECT_NE(json.out.find("\"wavelength_m\": 14.03"), std::string::npos) << json.out;
}

// The window, started as a user starts it.
using WindowAgreement = FormTest;

TEST_F(WindowAgreement, LengthsPrintTheWindowsReadOuts) {
  const char* const units[] = {"m", "cm", "mm", "ft", "in"};
  for (const char* frequency : {"14.100", "0.475", "1296.000", "3.600"}) {
    for (const char* vf : {"0.66", "0.98", "0.01"}) {
      Type("PBNumEdit5", frequency);
      Type("PBNumEdit4", vf);
      for (int unit = 0; unit < 5; ++unit) {
        Radio("RadioGroup1", unit);  // a change of unit recalculates everything
        const Ran r = RunDresk({"lengths", "--f", frequency, "--vf", vf, "--unit", units[unit]});
        ASSERT_EQ(r.status, kExitOk) << r.err;
        const std::string symbol = std::string(" ") + units[unit];
        const std::string where = std::string(frequency) + " MHz, VF " + vf + ", " + units[unit];
        EXPECT_EQ(Cell(r.out, "¼ λ"), Text("Panel10") + symbol) << where;
        EXPECT_EQ(Cell(r.out, "½ λ"), Text("Panel11") + symbol) << where;
        EXPECT_EQ(Cell(r.out, "¾ λ"), Text("Panel13") + symbol) << where;
        EXPECT_EQ(Cell(r.out, "λ"), Text("Panel12") + symbol) << where;
        EXPECT_EQ(Cell(r.out, "Frequency"), Text("Panel24")) << where;
        if (unit == 0) {  // metres: the object's numbers are the window's own, to the last bit
          const nlohmann::json j = Json(RunDresk({"lengths", "--f", frequency, "--vf", vf, "--json"}));
          EXPECT_EQ(j["wavelength_m"].get<double>(), static_cast<double>(state.Wavelength)) << where;
        }
      }
    }
  }
}

TEST_F(WindowAgreement, VswrPrintsTheWindowsReadOutsAndBand) {
  const struct {
    const char* forward;
    const char* reflected;
    int directivitySteps;  // up from the start-up 25 dB
  } cases[] = {{"100", "4", 5}, {"50", "0.19", 0}, {"1500", "0.01", 10}, {"10", "9.99", 3}, {"5", "0", 1}};
  int steps = 0;
  for (const auto& c : cases) {
    Type("ForwardPower", c.forward);
    Type("ReflectedPower", c.reflected);
    for (; steps < c.directivitySteps; ++steps) Up("SpinButton13");
    for (; steps > c.directivitySteps; --steps) Down("SpinButton13");
    const std::string directivity = Exact(state.CouplerDirectivity);
    const Ran r = RunDresk({"vswr", "--forward", c.forward, "--reflected", c.reflected, "--directivity", directivity});
    ASSERT_EQ(r.status, kExitOk) << r.err;
    const std::string where = std::string(c.forward) + " W / " + c.reflected + " W";
    EXPECT_EQ(Cell(r.out, "VSWR"), Text("Panel30")) << where;
    EXPECT_EQ(Cell(r.out, "Return loss"), Text("Panel31")) << where;
    EXPECT_EQ(Cell(r.out, "Efficiency"), Text("Panel33")) << where;
    EXPECT_EQ(FirstWord(Cell(r.out, "Forward max")), FirstWord(Text("Panel35"))) << where;
    EXPECT_EQ(FirstWord(Cell(r.out, "Forward min")), FirstWord(Text("Panel36"))) << where;
    EXPECT_EQ(FirstWord(Cell(r.out, "Reflected max")), FirstWord(Text("Panel37"))) << where;
    EXPECT_EQ(FirstWord(Cell(r.out, "Reflected min")), FirstWord(Text("Panel38"))) << where;
    EXPECT_EQ(Cell(r.out, "VSWR max"), Text("Panel39")) << where;
    EXPECT_EQ(Cell(r.out, "VSWR min"), Text("Panel40")) << where;
    EXPECT_EQ(Cell(r.out, "Return loss max"), Text("Panel45")) << where;
    EXPECT_EQ(Cell(r.out, "Return loss min"), Text("Panel46")) << where;
  }
}

TEST_F(WindowAgreement, DishPrintsTheWindowsReadOuts) {
  // Band steps and the dish's spins recompute the gain; each case leaves the
  // window in a new state whose exact values the command is given.
  const char* const spins[] = {"", "SpinButton5", "SpinButton6", "SpinButton8", "SpinButton7", "SpinButton9"};
  for (const char* spin : spins) {
    if (*spin != '\0') {
      Up(spin);
      Up(spin);
    }
    for (const bool imperial : {false, true}) {
      if (imperial != !state.MetricDish) Click("Panel25");
      std::vector<std::string> words = {"dish",         "--f",  Exact(state.FrequencyMHz), "--diameter",
                                        Exact(state.DishDiameter), "--efficiency", Exact(state.DishEfficiency),
                                        "--fd",         Exact(state.DishFd), "--feed-gain", Exact(state.FeedGain)};
      if (imperial) words.push_back("--imperial");
      const Ran r = RunDresk(words);
      ASSERT_EQ(r.status, kExitOk) << r.err;
      const std::string where = std::string(spin) + (imperial ? " imperial" : " metric");
      EXPECT_EQ(FirstWord(Cell(r.out, "Gain")), Text("Panel21")) << where;
      EXPECT_EQ(FirstWord(Cell(r.out, "Gain over a dipole")), Text("Panel27")) << where;
      EXPECT_EQ(Cell(r.out, "Focal length"), Text("Panel23")) << where;
      EXPECT_EQ(Cell(r.out, "Diameter"), Text("Panel26")) << where;
      EXPECT_EQ("Reflection coefficient = " + Cell(r.out, "Vertex reflection"), Text("Panel18")) << where;
      EXPECT_EQ(" VSWR degradation = " + Cell(r.out, "VSWR degradation") + "  (" + Cell(r.out, "Return loss") +
                    " return loss)",
                Text("Panel19"))
          << where;
      words.push_back("--json");
      const nlohmann::json j = Json(RunDresk(words));
      EXPECT_EQ(j["gain_dbi"].get<double>(), static_cast<double>(state.DishGainDbi)) << where;
      EXPECT_EQ(j["gain_dbd"].get<double>(), static_cast<double>(state.DishGainDbd)) << where;
      EXPECT_EQ(j["focal_length_m"].get<double>(), static_cast<double>(state.FocalLength)) << where;
    }
  }
}

TEST_F(WindowAgreement, TransitionFractionAndGeometryPrintTheWindowsTexts) {
  for (const char* zin : {"50.00", "75.00", "12.50"}) {
    Type("ZinValue", zin);
    for (int up = 0; up < 3; ++up) {
      Up("SpinButton10");
      const Ran r = RunDresk({"transition", "--zin", zin, "--zout", Exact(state.ZoutCombiner), "--ports",
                              std::to_string(state.PortCount)});
      EXPECT_EQ(Cell(r.out, "Z required"), Text("Panel15") + " Ω") << zin << " " << state.PortCount;
    }
  }

  const int denominators[] = {64, 32, 16, 8, 4};
  for (int item = 0; item < 5; ++item) {
    Radio("RadioGroup2", item);
    for (const char* numerator : {"1", "5", "63", "1000"}) {
      Type("FractionValue", numerator);
      const Ran r = RunDresk({"fraction", std::string(numerator) + "/" + std::to_string(denominators[item])});
      EXPECT_EQ(Cell(r.out, "Inches"), Text("Panel17")) << numerator << "/" << denominators[item];
      EXPECT_EQ(Cell(r.out, "Millimetres"), Text("Panel22")) << numerator << "/" << denominators[item];
    }
  }

  // Round coax, impedance from the diameters, as the start-up computes it.
  for (const auto& [d, D] : {std::pair<const char*, const char*>{"1.0000", "3.5000"}, {"19.0500", "24.5000"},
                             {"0.9100", "2.9500"}}) {
    Type("InnerValue", d);
    Type("OuterValue", D);
    const Ran r = RunDresk({"geometry", "coax", "--inner", d, "--outer", D});
    EXPECT_EQ(Cell(r.out, "Impedance"), Text("ImpedanceValue") + " Ω") << d << " " << D;
  }
  // The outer diameter solved for the impedance.
  Click("Panel3");
  for (const char* z : {"50.00", "75.00", "93.00"}) {
    Type("ImpedanceValue", z);
    const Ran r = RunDresk({"geometry", "coax", "--solve", "outer", "--z0", z, "--inner", Text("InnerValue")});
    EXPECT_EQ(Cell(r.out, "Outer diameter D"), Text("OuterValue") + " mm") << z;
  }
}

}  // namespace
}  // namespace dresk::cli
