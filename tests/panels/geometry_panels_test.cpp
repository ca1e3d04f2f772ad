// The round-conductor and strip-line panels: selector, spin guards and
// floors, required-value indicators and presets.
#include <cmath>

#include "core/formulas.h"
#include "core/number_text.h"
#include "tests/support/form_fixture.h"

namespace dresk {
namespace {

using GeometryPanels = FormTest;

TEST_F(GeometryPanels, SelectorWrapsAndConfiguresThePanel) {
  Down("SpinButton14");
  EXPECT_EQ(state.LineType, LineType::StripLine);
  EXPECT_TRUE(Visible("Panel50"));
  EXPECT_TRUE(Visible("Panel49"));
  EXPECT_TRUE(Visible("Panel1"));
  EXPECT_GT(form.window[Id("Panel50")].order, form.window[Id("Panel1")].order);
  EXPECT_EQ(Text("Label38"), "Centered Stripline Line");
  Up("SpinButton18");  // the twin selector on the strip-line panel
  EXPECT_EQ(state.LineType, LineType::RoundCoax);
  EXPECT_FALSE(Visible("Panel50"));

  const struct {
    LineType type;
    const char* title;
    const char* inner;
    const char* outer;
    ShapeKind shape;
    Rect bounds2;
  } types[] = {
      {LineType::SquareCoax, "  Concentric Tube Ratio .. Square - Round", "Inner Diameter", "Outer Diameter ", ShapeKind::Rectangle,
       {15, 15, 10, 10}},
      {LineType::ParallelRound, "Parallel Round conductor Line", "Rod Diameter ", "Spacing (c-c)", ShapeKind::Circle, {25, 25, 15, 15}},
      {LineType::ParallelSquare, "Parallel Square conductor Line", "Square Width", "Spacing (c-c)", ShapeKind::RoundSquare,
       {25, 25, 15, 15}},
  };
  for (const auto& t : types) {
    Up("SpinButton14");
    ASSERT_EQ(state.LineType, t.type);
    EXPECT_EQ(Text("Label38"), t.title);
    EXPECT_EQ(Text("Label1"), t.inner);
    EXPECT_EQ(Text("Label2"), t.outer);
    EXPECT_EQ(form.window[Id("Shape1")].shape, t.shape);
    EXPECT_EQ(form.window[Id("Shape2")].bounds, t.bounds2);
  }
}

TEST_F(GeometryPanels, LineTypeImpedanceWithRequiredImpedance) {
  for (const char* shown : {"19.69", "88.66", "50.47"}) {
    Up("SpinButton14");
    EXPECT_EQ(Text("ImpedanceValue"), shown) << Code(state.LineType);
  }
  // Overlapping square conductors take the ratio floor, without an error.
  Type("OuterValue", "20");
  EXPECT_EQ(Text("ImpedanceValue"), "0.54");
  EXPECT_TRUE(Errors().empty());
}

TEST_F(GeometryPanels, LineTypeKeepsGeometryWithOuterRequired) {
  Click("Panel3");
  const Ext inner = state.InnerDiameter;
  const Ext outer = state.OuterDiameter;
  Up("SpinButton14");  // type 2 shows the old geometry's type-2 impedance
  EXPECT_EQ(state.InnerDiameter, inner);
  // Square outer conductor, Z = 138 log10(1.08 D / d) (Wheeler's square
  // coax approximation), by hand for d = 19.05, D = 24.5: 19.69 ohms.
  EXPECT_EQ(Text("ImpedanceValue"), "19.69");
  // Only the rounding of the impedance in the strip field (19.7) moves it:
  // D = d 10^(19.7 / 138) / 1.08 = 24.5033 by hand.
  EXPECT_EQ(Text("StripLineZo"), "19.7");
  EXPECT_NEAR(state.OuterDiameter, 24.503315L, 1e-4L);
  EXPECT_NE(state.OuterDiameter, outer);
}

TEST_F(GeometryPanels, StripLineEstimateWithoutFlags) {
  Click("Panel4");  // no flag
  Down("SpinButton14");
  // The first estimate 276 log10(2 D / d), by hand for D = 24.5,
  // d = 19.05: 113.2 ohms.
  EXPECT_EQ(Text("StripLineZo"), "113.2");
}

TEST_F(GeometryPanels, StripLineWithImpedanceRequiredShowsStripImpedance) {
  Down("SpinButton14");
  EXPECT_EQ(Text("StripLineZo"), "50.0");  // 50.0364 from 5, 9.99, 1.5, Er 1
}

TEST_F(GeometryPanels, RoundSpinSteps) {
  // SpinButton1 with the inner dimension required moves the focus, writes the
  // field and recalculates, but does not step.
  Click("Panel2");
  Type("OuterValue", "30");
  const Ext inner = state.InnerDiameter;
  Up("SpinButton1");
  EXPECT_EQ(state.InnerDiameter, inner);
  EXPECT_EQ(Focused(), "InnerValue");

  Click("Panel2");  // nothing required
  Type("ImpedanceValue", "0.15");
  Down("SpinButton3");
  EXPECT_EQ(Text("ImpedanceValue"), "0.10");
  Down("SpinButton3");
  EXPECT_EQ(state.Impedance, 0.1L);
  Up("SpinButton2");
  EXPECT_EQ(Text("OuterValue"), "30.0100");
  EXPECT_EQ(Focused(), "OuterValue");

  // With the impedance required the step is undone by the pass.
  Click("Panel4");
  const std::string z = Text("ImpedanceValue");
  Up("SpinButton3");
  EXPECT_EQ(Text("ImpedanceValue"), z);
}

TEST_F(GeometryPanels, RoundIndicators) {
  Click("Panel3");
  Click("Panel3");
  EXPECT_FALSE(state.RequireInner || state.RequireOuter || state.RequireImpedance);
  for (const char* p : {"Panel2", "Panel3", "Panel4"}) EXPECT_EQ(ColourOf(p), Colour::clBtnFace) << p;
  Type("InnerValue", "12");
  Type("OuterValue", "40");
  Type("ImpedanceValue", "60");
  EXPECT_EQ(Text("InnerValue"), "12.0000");  // re-formatted when the focus left
  EXPECT_EQ(Text("OuterValue"), "40.0000");
  EXPECT_EQ(Text("ImpedanceValue"), "60");
  EXPECT_EQ(state.InnerDiameter, 12);
  EXPECT_EQ(state.OuterDiameter, 40);
  EXPECT_EQ(state.Impedance, 60);

  Click("Panel2");
  Click("Panel5");  // the 50 ohm preset moves the solve to the outer dimension
  EXPECT_TRUE(state.RequireOuter);
  EXPECT_FALSE(state.RequireInner);
  EXPECT_FALSE(state.RequireImpedance);
  EXPECT_EQ(ColourOf("Panel3"), Colour::clRed);
  EXPECT_EQ(ColourOf("Panel2"), Colour::clBtnFace);
  EXPECT_EQ(ColourOf("Panel4"), Colour::clBtnFace);
  EXPECT_EQ(state.Impedance, 50);
  // Round coax, D = d 10^(Z / 138): the inner 40 / 10^(60 / 138) computed
  // a moment ago gives for 50 ohms D = 40 10^(-10 / 138) = 33.8529 by hand.
  EXPECT_EQ(Text("OuterValue"), "33.8529");
}

TEST_F(GeometryPanels, StripSpinGuardsAndFloors) {
  Down("SpinButton14");  // strip line, impedance required
  const struct {
    const char* spin;
    const char* field;
    const char* start;
    const char* afterOne;
  } floors[] = {{"HalfInner", "HalfInnerSpacing", "0.015", "0.0100"},
                {"InnerWidth", "WidthValue", "0.015", "0.0100"},
                {"SpinButton17", "ThicknessValue", "0.015", "0.0100"}};
  for (const auto& f : floors) {
    Type(f.field, f.start);
    Down(f.spin);
    EXPECT_EQ(Text(f.field), f.afterOne) << f.spin;
    Down(f.spin);
    EXPECT_EQ(Text(f.field), f.afterOne) << f.spin;
  }
  Type("HalfInnerSpacing", "5");
  Type("WidthValue", "9.99");
  Type("ThicknessValue", "1.5");

  // While the impedance is required its spin does nothing at all.
  Focus("ErValue");
  const std::string zo = Text("StripLineZo");
  Down("SpinButton19");
  EXPECT_EQ(Text("StripLineZo"), zo);
  EXPECT_EQ(Focused(), "ErValue");

  Click("Panel52");  // width required
  Focus("ErValue");
  const std::string width = Text("WidthValue");
  Up("InnerWidth");
  Down("InnerWidth");
  EXPECT_EQ(Text("WidthValue"), width);
  EXPECT_EQ(Focused(), "ErValue");

  Click("Panel52");  // nothing required
  Type("StripLineZo", "0.15");
  Down("SpinButton19");
  EXPECT_EQ(state.Impedance, 0.1L);
}

TEST_F(GeometryPanels, PermittivitySpin) {
  Down("SpinButton14");
  const struct {
    const char* start;
    bool up;
    const char* after;
  } steps[] = {{"1.05", false, "1.0"}, {"1", false, "1.0"}, {"1", true, "1.1"}};
  for (const auto& s : steps) {
    Type("ErValue", s.start);
    if (s.up) Up("ErSpinButton"); else Down("ErSpinButton");
    EXPECT_EQ(Text("ErValue"), s.after) << s.start;
    EXPECT_EQ(Focused(), "ErSpinButton");
  }
}

TEST_F(GeometryPanels, StripIndicatorsAndPresets) {
  Click("Panel43");  // thickness required
  EXPECT_TRUE(state.RequireThickness);
  EXPECT_FALSE(state.RequireImpedance);
  EXPECT_EQ(ColourOf("Panel43"), Colour::clRed);
  EXPECT_EQ(ColourOf("Panel53"), Colour::clBtnFace);
  EXPECT_EQ(ColourOf("Panel4"), Colour::clRed);  // the other panel keeps its paint

  Click("Panel54");  // 50 ohm preset of the strip-line panel
  EXPECT_EQ(Text("StripLineZo"), "50.0");
  EXPECT_EQ(Text("ImpedanceValue"), "50.00");
  EXPECT_EQ(ColourOf("Panel52"), Colour::clRed);
  EXPECT_EQ(ColourOf("Panel54"), Colour::clRed);
  EXPECT_EQ(ColourOf("Panel5"), Colour::clRed);
  EXPECT_EQ(ColourOf("Panel43"), Colour::clRed);  // thickness stays required too
  EXPECT_TRUE(state.RequireOuter && state.RequireThickness);
  Type("ImpedanceValue", "60");
  EXPECT_EQ(ColourOf("Panel54"), Colour::clRed);
  EXPECT_EQ(ColourOf("Panel5"), Colour::clBtnFace);
}

// One click on a strip-line preset gives the preset's impedance and the
// geometry for it, whatever StripLineZo showed and whichever quantity was
// required before: a second click changes nothing.
TEST_F(GeometryPanels, StripPresetTakesEffectAtTheFirstClick) {
  const struct {
    const char* preset;
    long double z;
    const char* shown;
  } presets[] = {{"Panel54", 50, "50.0"}, {"Panel55", 75, "75.0"}};
  const char* required[] = {"Panel52", "Panel51", "Panel43", nullptr};
  for (const auto& p : presets) {
    for (const char* before : required) {
      SCOPED_TRACE(std::string(p.preset) + " after " + (before ? before : "nothing required"));
      HeadlessPlatform fresh;
      TForm1 f(fresh);
      f.UserShow();
      f.UserActivate();
      f.UserSpinDown(f.window.Id("SpinButton14"));
      if (before) {
        f.UserClick(f.window.Id(before));
      } else {
        f.UserClick(f.window.Id("Panel53"));  // releases the impedance
      }
      f.UserType(f.window.Id("StripLineZo"), "75.1");
      f.UserClick(f.window.Id(p.preset));
      EXPECT_EQ(f.state.Impedance, p.z);
      EXPECT_EQ(f.window[f.window.Id("StripLineZo")].text, p.shown);
      EXPECT_EQ(f.window[f.window.Id("ImpedanceValue")].text, std::string(p.shown) + "0");
      std::vector<std::string> once;
      for (int i = 0; i < f.window.Count(); ++i) once.push_back(f.window[i].text);
      f.UserClick(f.window.Id(p.preset));
      for (int i = 0; i < f.window.Count(); ++i) EXPECT_EQ(f.window[i].text, once[i]) << f.window[i].design->name;
      EXPECT_TRUE(fresh.Errors().empty());
    }
  }
  // The reported case: width required, 50 ohm preset.
  Down("SpinButton14");
  Click("Panel52");
  Type("StripLineZo", "75.1");
  Click("Panel54");
  EXPECT_EQ(Text("StripLineZo"), "50.0");
  EXPECT_EQ(Text("WidthValue"), "9.9972");
}

TEST_F(GeometryPanels, StripSolvesEachQuantity) {
  Down("SpinButton14");
  Click("Panel53");  // nothing required
  Type("StripLineZo", "50");
  Click("Panel51");
  EXPECT_EQ(Text("HalfInnerSpacing"), "4.9965");
  Click("Panel51");
  Type("HalfInnerSpacing", "5");
  Click("Panel52");
  EXPECT_EQ(Text("WidthValue"), "9.9972");
  Click("Panel52");
  Type("WidthValue", "9.99");
  Click("Panel43");
  EXPECT_EQ(Text("ThicknessValue"), "1.5331");
  EXPECT_TRUE(Errors().empty());
}

TEST_F(GeometryPanels, BadStripInputsReportTheirErrors) {
  Down("SpinButton14");
  Type("ErValue", "0");
  EXPECT_EQ(Errors(), std::vector<std::string>{"Floating point division by zero."});
  ClearBoxes();
  Type("ErValue", "-1");
  EXPECT_EQ(Errors(), std::vector<std::string>{"Invalid floating point operation."});
  ClearBoxes();
  Type("ErValue", ".");
  EXPECT_EQ(Errors(), std::vector<std::string>{"'.' is not a valid floating point value."});
}

}  // namespace
}  // namespace dresk
