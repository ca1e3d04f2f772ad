// The recalculation pass: start-up values, re-entry through the fields, the
// zero guards, the preset check, the two feet factors and the failure points.
#include "core/number_text.h"
#include "tests/support/form_fixture.h"

namespace dresk {
namespace {

using Recalculate = FormTest;

TEST_F(Recalculate, StartUpShowsTheStartValues) {
  const std::pair<const char*, const char*> shown[] = {
      {"InnerValue", "19.0500"},  {"OuterValue", "24.5000"},  {"ImpedanceValue", "15.08"},
      {"StripLineZo", "15.1"},    {"Panel10", "169.982"},     {"Panel11", "339.964"},
      {"Panel13", "509.946"},     {"Panel12", "679.929"},     {"Label14", "Wave length in mm"},
      {"Panel24", "432.100 MHz"}, {"Panel26", "9.5 m"},       {"Panel34", "25 dB"},
      {"Panel23", "4.085 m"},     {"Panel32", "0.55"},        {"Panel41", "0.43"},
      {"Panel42", "9.6"},         {"PBNumEdit4", "0.98"},     {"PBNumEdit5", "432.100"},
      {"ErValue", "1.0"},         {"HalfInnerSpacing", "5.0000"}, {"WidthValue", "9.9900"},
      {"ThicknessValue", "1.5000"}, {"FractionValue", "1"},   {"Panel17", "0.0625 \""},
      {"Panel22", "1.588 mm"},    {"Label39", "Dresk Ver 1.21"},
  };
  for (const auto& [name, text] : shown) EXPECT_EQ(Text(name), text) << name;
  // 15.08 ohms lies outside both preset ranges: the lit preset goes out.
  EXPECT_EQ(ColourOf("Panel5"), Colour::clBtnFace);
  EXPECT_EQ(ColourOf("Panel6"), Colour::clBtnFace);
  EXPECT_EQ(ColourOf("Panel4"), Colour::clRed);
  EXPECT_EQ(ColourOf("Panel53"), Colour::clRed);
  EXPECT_EQ(ColourOf("Panel9"), Colour::clRed);
  EXPECT_FALSE(Visible("Panel20"));
  EXPECT_EQ(Focused(), "InnerValue");
  EXPECT_NEAR(state.Impedance, 15.0794L, 0.00005L);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(Recalculate, StripFieldRoundsTheImpedanceForTheSolve) {
  // Type 1 with the inner dimension solved: the strip-line field shows the
  // impedance to one decimal and hands that back to the state.
  Click("Panel2");
  Type("ImpedanceValue", "49.9");
  EXPECT_EQ(Text("StripLineZo"), "49.9");
  Type("ImpedanceValue", "49.96");
  EXPECT_EQ(Text("StripLineZo"), "50.0");
  EXPECT_EQ(Text("ImpedanceValue"), "49.96");
  EXPECT_EQ(state.Impedance, 50.0L);
  EXPECT_EQ(Text("InnerValue"), "10.6377");  // solved for 50.0, not 49.96

  // Had the field already shown 50.0, the typed impedance would have stayed.
  Type("ImpedanceValue", "49.97");
  EXPECT_EQ(Text("StripLineZo"), "50.0");
  EXPECT_EQ(state.Impedance, 49.97L);
}

TEST_F(Recalculate, ParallelLinesReadTheImpedanceFieldEveryPass) {
  Up("SpinButton14");
  Up("SpinButton14");  // type 3
  Click("Panel2");
  Type("ImpedanceValue", "49.9");
  Type("ImpedanceValue", "49.96");
  EXPECT_EQ(state.Impedance, 49.96L);
}

TEST_F(Recalculate, EmptiedImpedanceFieldFailsOnlyForParallelLines) {
  Up("SpinButton14");
  Up("SpinButton14");  // type 3
  Click("Panel2");
  const auto before = AllTexts();
  const Ext inner = state.InnerDiameter;
  Type("ImpedanceValue", "");
  ASSERT_EQ(Errors(), std::vector<std::string>{"'' is not a valid floating point value."});
  EXPECT_EQ(state.Impedance, 1e-12L);  // the zero guard ran before the failing read
  EXPECT_EQ(state.InnerDiameter, inner);
  auto after = AllTexts();
  after[static_cast<std::size_t>(Id("ImpedanceValue"))] = before[static_cast<std::size_t>(Id("ImpedanceValue"))];
  EXPECT_EQ(after, before);  // every other text kept
}

TEST_F(Recalculate, EmptiedImpedanceFieldOnCoax) {
  // Type 1 meets no conversion: the inner diameter becomes practically the outer.
  Click("Panel2");
  Type("ImpedanceValue", "");
  EXPECT_TRUE(Errors().empty());
  EXPECT_EQ(Text("InnerValue"), "24.5000");
}

TEST_F(Recalculate, TypingAnExponentRaisesNoErrorOnTheWay) {
  Up("SpinButton14");
  Up("SpinButton14");  // type 3 converts the field texts in every pass
  Click("Panel2");
  for (const char* text : {"1", "1.", "1.2", "1.2E", "1.2E-", "1.2E-1", "1.2E1"}) Type("ImpedanceValue", text);
  EXPECT_TRUE(Errors().empty());
  EXPECT_EQ(state.Impedance, 12);
}

TEST_F(Recalculate, ZeroInnerDiameterIsGuarded) {
  Type("InnerValue", "0");
  EXPECT_EQ(state.InnerDiameter, 1e-12L);
  EXPECT_EQ(Text("ImpedanceValue"), "1847.70");
  EXPECT_EQ(Text("InnerValue"), "0");
  EXPECT_TRUE(Errors().empty());
}

TEST_F(Recalculate, PresetRangesAreClosed) {
  Click("Panel4");  // no flag set: the pass keeps the impedance it is given
  const struct {
    Ext impedance;
    bool kept;
  } cases[] = {{49.95L, true},  {50.05L, true},  {74.95L, true},  {75.05L, true},
               {49.94L, false}, {50.06L, false}, {74.94L, false}, {75.06L, false}};
  for (const auto& c : cases) {
    form.window.SetColour(Id("Panel5"), Colour::clRed);
    form.window.SetColour(Id("Panel6"), Colour::clRed);
    state.Impedance = c.impedance;
    // The strip field already shows the impedance, so no nested pass rounds it.
    form.window.SetText(Id("StripLineZo"), FieldText(c.impedance, 1));
    form.Guard([&] { form.RecalculateAll(); });
    const Colour expected = c.kept ? Colour::clRed : Colour::clBtnFace;
    EXPECT_EQ(ColourOf("Panel5"), expected) << static_cast<double>(c.impedance);
    EXPECT_EQ(ColourOf("Panel6"), expected) << static_cast<double>(c.impedance);
  }
}

TEST_F(Recalculate, TypedImpedanceAgainstThePresets) {
  Click("Panel5");  // 50 ohms, outer dimension solved
  Type("ImpedanceValue", "50.04");
  EXPECT_EQ(ColourOf("Panel5"), Colour::clRed);
  Type("ImpedanceValue", "50.06");
  EXPECT_EQ(ColourOf("Panel5"), Colour::clBtnFace);
  EXPECT_EQ(ColourOf("Panel6"), Colour::clBtnFace);
  EXPECT_EQ(ColourOf("Panel54"), Colour::clRed);  // the strip-line presets are left alone
}

TEST_F(Recalculate, FeetFactorsOfPassAndEntryDiffer) {
  // 1.825 MHz, unit feet. The typed-entry handlers use 0.3937/12, the pass
  // 0.39371/12.
  Type("PBNumEdit5", "1.825");
  Radio("RadioGroup1", 3);  // the pass alone: both texts unchanged
  EXPECT_EQ(Text("Panel12"), "528.177");
  EXPECT_EQ(Text("Panel10"), "132.044");
  Type("PBNumEdit5", "1.8250");  // a change handler computes the lengths
  EXPECT_EQ(Text("Panel12"), "528.164");
  EXPECT_EQ(Text("Panel10"), "132.041");
}

TEST_F(Recalculate, ZeroFrequencyStopsEveryPass) {
  const std::string quarter = Text("Panel10");
  Type("PBNumEdit5", "0");
  EXPECT_EQ(Errors(), std::vector<std::string>{"Floating point division by zero."});
  EXPECT_EQ(state.FrequencyMHz, 0);
  EXPECT_EQ(Text("Panel10"), quarter);
  ClearBoxes();
  Click("Panel4");  // any pass now fails at its first step
  EXPECT_EQ(Errors(), std::vector<std::string>{"Floating point division by zero."});
  ClearBoxes();
  Type("PBNumEdit5", "144.1");
  EXPECT_TRUE(Errors().empty());
  EXPECT_EQ(Text("Panel10"), "509.711");
  EXPECT_EQ(Text("Panel24"), "432.100 MHz");  // the dish line waits for the next pass
  Click("Panel4");
  EXPECT_EQ(Text("Panel24"), "144.100 MHz");
}

TEST_F(Recalculate, NoFlagSolvesNothingButTheStripFieldFollows) {
  Click("Panel4");  // clears the impedance flag
  Type("InnerValue", "10");
  Type("ImpedanceValue", "42.42");
  EXPECT_EQ(Text("OuterValue"), "24.5000");
  EXPECT_EQ(Text("InnerValue"), "10.0000");
  EXPECT_EQ(Text("StripLineZo"), "42.4");
}

TEST_F(Recalculate, ResultOperations) {
  EXPECT_EQ(Text("Panel18"), "Reflection coefficient = 0.130");
  EXPECT_EQ(Text("Panel19"), " VSWR degradation = 1 : 1.30  (17.73 dB return loss)");
  EXPECT_EQ(Text("Panel21"), "30.07");
  EXPECT_EQ(Text("Panel27"), "27.92");
  const std::pair<const char*, const char*> vswr[] = {
      {"Panel30", "1.13"},    {"Panel31", "24.2 dB"}, {"Panel33", "99.6%"},   {"Panel35", "50.3 w"},
      {"Panel36", "49.7 w"},  {"Panel37", "0.69 w"},  {"Panel38", "0.00 w"},  {"Panel39", "1.27"},
      {"Panel40", "1.01"},    {"Panel45", "45.4 dB"}, {"Panel46", "18.5 dB"},
  };
  for (const auto& [name, text] : vswr) EXPECT_EQ(Text(name), text) << name;

  // With no unit item selected the unit and its caption stay, the pass runs.
  form.window.SetItemIndex(Id("RadioGroup1"), -1);
  state.VelocityFactor = 0.5L;
  form.Guard([&] { form.ApplyLengthUnit(); });
  EXPECT_EQ(state.LengthUnit, 3);
  EXPECT_EQ(Text("Label14"), "Wave length in mm");
  EXPECT_EQ(Text("PBNumEdit4"), "0.50");
}

}  // namespace
}  // namespace dresk
