// The companion calculators: coaxial lengths, fractions, quarter-wave
// transition, VSWR and dish.
#include <cmath>

#include "core/number_text.h"
#include "tests/support/form_fixture.h"

namespace dresk {
namespace {

using Companions = FormTest;

TEST_F(Companions, VelocityFactorSpinAndPresets) {
  Click("Panel8");  // Solid
  EXPECT_EQ(Text("PBNumEdit4"), "0.67");
  EXPECT_EQ(ColourOf("Panel8"), Colour::clRed);
  EXPECT_EQ(ColourOf("Panel9"), Colour::clBtnFace);
  Down("SpinButton4");
  EXPECT_EQ(Text("PBNumEdit4"), "0.66");
  EXPECT_EQ(ColourOf("Panel8"), Colour::clBtnFace);
  EXPECT_EQ(ColourOf("Panel9"), Colour::clBtnFace);

  const struct {
    const char* typed;
    bool up;
    const char* shown;
  } bounds[] = {{"0.01", false, "0.01"}, {"1", true, "1.00"}, {"0.5", true, "0.51"}};
  for (const auto& b : bounds) {
    Type("PBNumEdit4", b.typed);
    if (b.up) Up("SpinButton4"); else Down("SpinButton4");
    EXPECT_EQ(Text("PBNumEdit4"), b.shown) << b.typed;
  }
  // A typed factor leaves the preset squares alone and is taken unchanged.
  Click("Panel9");
  Type("PBNumEdit4", "1.5");
  EXPECT_EQ(state.VelocityFactor, 1.5L);
  EXPECT_EQ(ColourOf("Panel9"), Colour::clRed);
}

TEST_F(Companions, BandSpinWrapsAndRefreshesTheDish) {
  state.BandIndex = 1;
  Down("SpinButton5");
  EXPECT_EQ(state.BandIndex, 19);
  EXPECT_EQ(Text("PBNumEdit5"), "48000.000");
  EXPECT_EQ(Text("Panel24"), "48000.000 MHz");
  Up("SpinButton5");
  EXPECT_EQ(state.BandIndex, 1);
  EXPECT_EQ(state.FrequencyMHz, 1.825L);
  // The dish gain follows the band.
  const Ext g = 10 * std::log10(std::pow(3.14159265358979323846L * 9.5L / (300 / 1.825L), 2) * 0.55L);
  EXPECT_EQ(Text("Panel21"), FixedText(g, 6, 2));

  // A typed frequency is replaced by the next band step's.
  Type("PBNumEdit5", "100");
  Up("SpinButton5");
  EXPECT_EQ(Text("PBNumEdit5"), "3.600");
}

TEST_F(Companions, TypedEntryChecksThePresetsOnly) {
  Click("Panel4");  // keep the impedance as given
  Type("ImpedanceValue", "75.03");
  form.window.SetColour(Id("Panel6"), Colour::clRed);
  Type("PBNumEdit5", "144");
  EXPECT_EQ(ColourOf("Panel6"), Colour::clRed);
  Type("ImpedanceValue", "60");
  form.window.SetColour(Id("Panel6"), Colour::clRed);
  form.window.SetColour(Id("Panel5"), Colour::clRed);
  Type("PBNumEdit4", "0.9");
  EXPECT_EQ(ColourOf("Panel5"), Colour::clBtnFace);
  EXPECT_EQ(ColourOf("Panel6"), Colour::clBtnFace);
}

TEST_F(Companions, UnitsAndBadFrequencies) {
  const char* captions[] = {"Wave length in metres", "Wave length in cm", "Wave length in mm",
                            "Wave length in feet", "Wave length in inches"};
  const char* quarter[] = {"0.170", "16.998", "169.982", "0.558", "6.692"};
  for (int i = 0; i < 5; ++i) {
    Radio("RadioGroup1", i);
    EXPECT_EQ(Text("Label14"), captions[i]);
    EXPECT_EQ(Text("Panel10"), quarter[i]) << i;
  }
  Type("PBNumEdit4", "0");
  EXPECT_EQ(Text("Panel12"), "0.000");
  Type("PBNumEdit4", "-0.5");
  EXPECT_EQ(Text("Panel12"), FixedText(-299.793L / 432.1L * 100 * 0.5L * 0.39371L, 10, 3));
  EXPECT_TRUE(Errors().empty());
  Type("PBNumEdit5", ".");
  EXPECT_EQ(Errors(), std::vector<std::string>{"'.' is not a valid floating point value."});
  ClearBoxes();
  Type("PBNumEdit5", "-100");
  // A negative frequency reaches the dish with the next pass: the reflection
  // is shown, its logarithm fails and the degradation line keeps its text.
  const std::string degradation = Text("Panel19");
  Click("Panel9");
  ASSERT_FALSE(Errors().empty());
  EXPECT_EQ(Errors().back(), "Invalid floating point operation.");
  EXPECT_EQ(Text("Panel19"), degradation);
  EXPECT_EQ(Text("Panel18").rfind("Reflection coefficient = -", 0), 0u);
}

TEST_F(Companions, Fractions) {
  const struct {
    int item;
    const char* numerator;
    const char* inches;
    const char* mm;
  } cases[] = {
      {0, "1", "0.0156 \"", "0.397 mm"}, {4, "1", "0.2500 \"", "6.350 mm"}, {3, "1", "0.1250 \"", "3.175 mm"},
      {0, "65", "1.0156 \"", "25.797 mm"}, {2, "2.9", "0.1250 \"", "3.175 mm"}, {2, "", "0.0000 \"", "0.000 mm"},
      {2, "-3", "-0.1875 \"", "-4.763 mm"},
  };
  for (const auto& c : cases) {
    Radio("RadioGroup2", c.item);
    Type("FractionValue", c.numerator);
    EXPECT_EQ(Text("Panel17"), c.inches) << c.numerator;
    EXPECT_EQ(Text("Panel22"), c.mm) << c.numerator;
  }
  EXPECT_EQ(state.FractionNumerator, -3);
  Down("FractionChange");
  EXPECT_EQ(state.FractionNumerator, 1);
  EXPECT_EQ(Text("FractionValue"), "1");
  const std::string inches = Text("Panel17");
  Down("FractionChange");  // at the floor: the text stays, nothing recomputes
  EXPECT_EQ(Text("Panel17"), inches);
  Up("FractionChange");
  EXPECT_EQ(Text("FractionValue"), "2");

  const std::string shown = Text("Panel17");
  Type("FractionValue", ".");
  EXPECT_EQ(Errors(), std::vector<std::string>{"'.' is not a valid floating point value."});
  EXPECT_EQ(state.FractionNumerator, 2);
  EXPECT_EQ(Text("Panel17"), shown);
}

TEST_F(Companions, FractionHandOver) {
  Radio("RadioGroup2", 3);  // 1/8
  Type("FractionValue", "3");
  Click("Panel2");  // inner required: the hand-over sets the impedance flag too
  Click("MakeOuter");
  EXPECT_EQ(Text("OuterValue"), "0.3750");
  EXPECT_TRUE(state.RequireImpedance);
  EXPECT_TRUE(state.RequireInner);
  EXPECT_EQ(ColourOf("Panel4"), Colour::clBtnFace);  // indicators are not repainted
  EXPECT_EQ(Text("WidthValue"), "9.9900");            // only line type 5 fills the strip width

  Click("Panel2");        // nothing required; the hand-over below sets the impedance flag
  Down("SpinButton14");  // line type 5
  Type("FractionValue", "2");
  Click("MakeOuter");
  EXPECT_EQ(Text("OuterValue"), "0.2500");
  EXPECT_EQ(Text("WidthValue"), "0.2500");
  Click("MakeInner");
  EXPECT_EQ(Text("InnerValue"), "0.2500");
  EXPECT_EQ(Text("HalfInnerSpacing"), "0.2500");
}

TEST_F(Companions, TransitionImpedance) {
  EXPECT_EQ(Text("Panel15"), "35.4");
  Up("SpinButton10");
  Up("SpinButton10");
  EXPECT_EQ(Text("Panel28"), "4");
  EXPECT_EQ(Text("Panel15"), "25.0");
  for (int i = 0; i < 5; ++i) Down("SpinButton10");
  EXPECT_EQ(Text("Panel28"), "1");
  Type("ZoutValue", "75");
  EXPECT_EQ(Text("Panel15"), "61.2");
  Type("ZinValue", "0");
  EXPECT_EQ(Text("Panel15"), "0.0");
  Type("ZinValue", "-50");
  EXPECT_EQ(Errors(), std::vector<std::string>{"Invalid floating point operation."});
  EXPECT_EQ(state.ZinPort, -50);
  EXPECT_EQ(Text("Panel15"), "0.0");
  ClearBoxes();
  Type("ZinValue", "50");
  Type("ZoutValue", ".");
  EXPECT_EQ(Errors(), std::vector<std::string>{"'.' is not a valid floating point value."});
  EXPECT_EQ(state.ZoutCombiner, 75);
}

// "-40" typed into Z In key by key, then the field left: one box. The
// error the typing held back is the leave's own and goes with it, even
// when the pause in the typing ends while the leave's box is open.
TEST_F(Companions, ALeaveThatFailsShowsTheHeldBackErrorOnce) {
  Focus("ZinValue");
  for (const char* text : {"-", "-4", "-40"}) form.UserKeyEdit(Id("ZinValue"), text);
  ASSERT_TRUE(form.HasPendingError());
  platform.onBox = [this](const HeadlessPlatform::Box&) { form.ShowPendingError(); };  // the pause's timer
  form.UserLeave(Id("ZinValue"));
  platform.onBox = nullptr;
  EXPECT_EQ(Errors(), std::vector<std::string>{"Invalid floating point operation."});
  EXPECT_FALSE(form.HasPendingError());
  EXPECT_EQ(Focused(), "ZinValue");
}

TEST_F(Companions, TransitionHandOverOnRoundCoax) {
  Click("Panel2");  // the inner dimension was required before
  Click("Panel14");
  EXPECT_EQ(Text("OuterValue"), "34.3632");
  EXPECT_EQ(Text("ImpedanceValue"), "35.36");
  EXPECT_EQ(ColourOf("Panel3"), Colour::clRed);
  EXPECT_EQ(ColourOf("Panel2"), Colour::clBtnFace);
  EXPECT_EQ(ColourOf("Panel4"), Colour::clBtnFace);
  EXPECT_TRUE(state.RequireOuter);
  EXPECT_FALSE(state.RequireInner || state.RequireImpedance);
  Type("ImpedanceValue", "50");  // now the outer dimension moves
  EXPECT_EQ(Text("InnerValue"), "19.0500");
  EXPECT_EQ(Text("OuterValue"), "43.8747");
}

class ZRequiredHandOver : public FormTest, public ::testing::WithParamInterface<LineType> {};

TEST_P(ZRequiredHandOver, ImpedanceShownIsZRequired) {
  const LineType type = GetParam();
  for (int i = 1; i < Code(type); ++i) Up("SpinButton14");
  ASSERT_EQ(state.LineType, type);
  Up("SpinButton10");  // three ports: Z required 28.87
  Click("Panel14");
  EXPECT_TRUE(Errors().empty());
  EXPECT_TRUE(state.RequireOuter);
  EXPECT_FALSE(state.RequireImpedance);
  if (type == LineType::StripLine) {
    EXPECT_EQ(Text("StripLineZo"), "28.9");
    EXPECT_NEAR(state.Impedance, 28.8675L, 0.05L);
  } else {
    EXPECT_EQ(Text("ImpedanceValue"), "28.87");
    EXPECT_EQ(Text("StripLineZo"), "28.9");
  }
  // The geometry now shown has that impedance.
  Click("Panel3");
  Click(type == LineType::StripLine ? "Panel53" : "Panel4");
  if (type == LineType::StripLine) {
    EXPECT_EQ(Text("StripLineZo"), "28.9");
  } else {
    EXPECT_EQ(Text("ImpedanceValue"), "28.87");
  }
}

INSTANTIATE_TEST_SUITE_P(LineTypes, ZRequiredHandOver, ::testing::ValuesIn(kLineTypes));

TEST_F(Companions, VswrInputs) {
  Type("ForwardPower", "100");
  Type("ReflectedPower", "10");
  for (int i = 0; i < 5; ++i) Down("SpinButton13");
  const std::pair<const char*, const char*> shown[] = {
      {"Panel34", "20 dB"}, {"Panel30", "1.92"}, {"Panel31", "10.0 dB"}, {"Panel33", "90.0%"},
      {"Panel39", "2.35"},  {"Panel46", "7.3 dB"}, {"Panel40", "1.53"},  {"Panel45", "13.6 dB"},
  };
  for (const auto& [name, text] : shown) EXPECT_EQ(Text(name), text) << name;

  Type("ForwardPower", "5");
  Down("SpinButton11");
  EXPECT_EQ(Text("ForwardPower"), "1.00");
  const std::string vswr = Text("Panel30");
  Down("SpinButton11");
  EXPECT_EQ(Text("Panel30"), vswr);
  Type("ReflectedPower", "0.15");
  Down("SpinButton12");
  EXPECT_EQ(Text("ReflectedPower"), "0.10");
  Up("SpinButton12");
  EXPECT_EQ(state.ReflectedPower, 0.2L);  // read back through the field, rounded
  state.CouplerDirectivity = 1;
  Down("SpinButton13");
  EXPECT_EQ(Text("Panel34"), "1 dB");
}

TEST_F(Companions, VswrZeroForwardPower) {
  Type("ForwardPower", "0");
  EXPECT_EQ(state.ForwardPower, 1e-11L);
  EXPECT_EQ(Text("ForwardPower"), "0");
  EXPECT_EQ(Text("Panel30"), "-1.00");
  EXPECT_EQ(Text("Panel31"), "-102.8 dB");
  EXPECT_TRUE(Errors().empty());
}

TEST_F(Companions, VswrDivisionsByZeroKeepLaterTexts) {
  // Equal powers: nothing is written.
  const auto before = AllTexts();
  Type("ReflectedPower", "50");
  EXPECT_EQ(Errors(), std::vector<std::string>{"Floating point division by zero."});
  auto after = AllTexts();
  after[static_cast<std::size_t>(Id("ReflectedPower"))] = before[static_cast<std::size_t>(Id("ReflectedPower"))];
  EXPECT_EQ(after, before);

  // Reflected times directivity equal to forward: the three main read-outs
  // change, the error band keeps its texts.
  ClearBoxes();
  Type("ReflectedPower", "1");
  state.CouplerDirectivity = 10;  // D = 10
  Focus("ForwardPower");
  const std::string band = Text("Panel35");
  Type("ForwardPower", "10");
  EXPECT_EQ(Errors(), std::vector<std::string>{"Floating point division by zero."});
  EXPECT_EQ(Text("Panel30"), "1.92");
  EXPECT_EQ(Text("Panel35"), band);
}

TEST_F(Companions, DishSpinsAndUnits) {
  Click("Panel25");
  EXPECT_EQ(Text("Label36"), "Imperial");
  EXPECT_EQ(ColourOf("Panel25"), Colour::clRed);
  EXPECT_EQ(Text("Panel23"), "13.4 ft");
  EXPECT_EQ(Text("Panel26"), "31.2 ft");
  EXPECT_EQ(state.DishDiameter, 9.5L);
  Click("Panel25");
  EXPECT_EQ(Text("Panel23"), "4.085 m");
  EXPECT_EQ(Text("Panel26"), "9.5 m");
  EXPECT_EQ(ColourOf("Panel25"), Colour::clGreen);

  state.DishFd = 1;
  Up("SpinButton7");
  EXPECT_EQ(Text("Panel41"), "1.00");
  state.DishEfficiency = 0.01L;
  Down("SpinButton8");
  EXPECT_EQ(Text("Panel32"), "0.01");
  EXPECT_EQ(state.DishFd, 1);
  const std::string gain = Text("Panel21");
  const std::string reflection = Text("Panel18");
  state.FeedGain = 0.1L;
  Down("SpinButton9");
  EXPECT_EQ(Text("Panel42"), "0.1");
  EXPECT_EQ(Text("Panel21"), gain);
  EXPECT_NE(Text("Panel18"), reflection);

  state.DishDiameter = 1.05L;
  Down("SpinButton6");
  EXPECT_EQ(Text("Panel26"), "10.0 m");
  Click("Panel25");
  state.DishDiameter = 0.12L;
  Down("SpinButton6");
  EXPECT_EQ(state.DishDiameter, 10);
}

TEST_F(Companions, DishPanelSwitching) {
  form.UserCancelKey();  // Esc does nothing while the dish panel is hidden
  EXPECT_TRUE(Visible("Panel29"));
  Click("Panel44");
  EXPECT_TRUE(Visible("Panel20"));
  EXPECT_FALSE(Visible("Panel29"));
  form.UserCancelKey();
  EXPECT_TRUE(Visible("Panel29"));
  EXPECT_FALSE(Visible("Panel20"));
  Click("Panel44");
  Click("Label48");
  EXPECT_TRUE(Visible("Panel29"));
  EXPECT_EQ(Text("Panel21"), "30.07");
}

}  // namespace
}  // namespace dresk
