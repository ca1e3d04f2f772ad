// The explanations of computed values: the formula carries the numbers the
// window shows, names its source and says where it stops being accurate.
#include <gtest/gtest.h>

#include <string>

#include "core/accessible_names.h"
#include "core/cables.h"
#include "core/copy_text.h"
#include "core/explain.h"
#include "core/number_text.h"
#include "tests/support/form_fixture.h"

namespace dresk {
namespace {

class ExplainTest : public FormTest {
 protected:
  std::vector<std::string> Of(const std::string& name, const Cable* cable = nullptr) {
    return Explain(form, Id(name), cable);
  }
  bool Has(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& l : lines) {
      if (l.find(part) != std::string::npos) return true;
    }
    return false;
  }
  void ToLineType(LineType type) {
    for (int i = 0; i < 5 && state.LineType != type; ++i) Up("SpinButton14");
    ASSERT_EQ(state.LineType, type);
  }
};

TEST_F(ExplainTest, CoaxImpedanceWithTodaysNumbers) {
  const auto lines = Of("ImpedanceValue");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "Z = 138 · log10(D / d) = 138 · log10(24.5 / 19.05) = 15.08 Ω");
  EXPECT_EQ(Text("ImpedanceValue"), "15.08");
}

TEST_F(ExplainTest, EveryComputedValueOfEveryLineTypeHasFormulaSourceAndLimits) {
  for (LineType type : kLineTypes) {
    ToLineType(type);
    for (ControlId id : ExplainedControls(form)) {
      const std::string name = form.window[id].design->name;
      const bool strip = name == "HalfInnerSpacing" || name == "WidthValue" || name == "ThicknessValue" ||
                         name == "StripLineZo";
      const auto lines = Explain(form, id);
      if ((type == LineType::StripLine && (name == "InnerValue" || name == "OuterValue" || name == "ImpedanceValue")) ||
          (type != LineType::StripLine && strip)) {
        EXPECT_TRUE(lines.empty()) << name << " on line type " << Code(type);
        continue;
      }
      SCOPED_TRACE(name + " on line type " + std::to_string(Code(type)));
      ASSERT_GE(lines.size(), 3u);
      EXPECT_NE(lines[0].find(" = "), std::string::npos);
      // The result in the formula is what the window shows.
      const std::string& shown = form.window[id].text;
      if (!shown.empty()) {
        EXPECT_TRUE(Has(lines, shown)) << lines[0];
      }
      EXPECT_TRUE(Has(lines, "Source: "));
      EXPECT_TRUE(Has(lines, "Accurate: "));
    }
  }
}

TEST_F(ExplainTest, InputsAndComputedValuesAreTold) {
  // At start-up the impedance is the computed value of the geometry.
  EXPECT_TRUE(Has(Of("ImpedanceValue"), "Computed from the others."));
  EXPECT_TRUE(Has(Of("InnerValue"), "Entered;"));
  const auto inner = Of("InnerValue");
  EXPECT_EQ(inner[0], "d = D / 10^(Z / 138) = 24.5 / 10^(15.0794 / 138) = 19.0500");
}

TEST_F(ExplainTest, CoaxCutOffFollowsTheFrequency) {
  // 24.5 and 19.05 mm: TE11 at about 4.38 GHz.
  EXPECT_TRUE(Has(Of("ImpedanceValue"), "= 4.38241 GHz"));
  EXPECT_TRUE(Has(Of("ImpedanceValue"), "lies below it"));
  Type("PBNumEdit5", "5000");
  EXPECT_TRUE(Has(Of("ImpedanceValue"), "lies ABOVE it"));
}

TEST_F(ExplainTest, StripLineSaysWhetherItIsInsideTheFormulasRange) {
  ToLineType(LineType::StripLine);
  // The start-up strip line is wide against its spacing: outside the range.
  EXPECT_TRUE(Has(Of("StripLineZo"), "OUTSIDE that range"));
  Type("WidthValue", "2");
  Type("HalfInnerSpacing", "5");
  Type("ThicknessValue", "1");
  const auto lines = Of("StripLineZo");
  EXPECT_TRUE(Has(lines, "w / (b − t) = 0.2, t / b = 0.0909091: inside that range."));
}

TEST_F(ExplainTest, NumbersFollowTheUsersDecimalSeparator) {
  NumberFormat saved = CurrentNumberFormat();
  CurrentNumberFormat().decimalSeparator = ',';
  CurrentNumberFormat().thousandsSeparator = '.';
  EXPECT_EQ(ExplainNumber(24.5L), "24,5");
  EXPECT_EQ(ExplainNumber(19.05L), "19,05");
  EXPECT_EQ(ExplainNumber(0.000123456789L), "0,000123457");
  EXPECT_EQ(ExplainNumber(300.0L), "300");
  EXPECT_TRUE(Has(Of("ImpedanceValue"), "log10(24,5 / 19,05)"));
  CurrentNumberFormat() = saved;
  EXPECT_EQ(ExplainNumber(-0.0L), "0");
}

// A user with the decimal comma from the start: the fields, the
// explanations, the names and the copies all write it.
struct CommaFormat {
  CommaFormat() : saved(CurrentNumberFormat()) { CurrentNumberFormat() = {',', '.'}; }
  ~CommaFormat() { CurrentNumberFormat() = saved; }
  NumberFormat saved;
};

class CommaExplainTest : public CommaFormat, public ExplainTest {};

// Where a point stands between digits other than in a citation ("Table 2.1",
// "§3.5") or a version ("Ver 1.21"): the text, marked at the point; empty
// when there is none.
std::string PointBetweenDigits(const std::string& text) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    if (text[i] != '.' || !digit(text[i - 1]) || !digit(text[i + 1])) continue;
    std::size_t start = i - 1;
    while (start > 0 && digit(text[start - 1])) --start;
    const std::string before = text.substr(0, start);
    const auto endsWith = [&before](const std::string& end) {
      return before.size() >= end.size() && before.compare(before.size() - end.size(), end.size(), end) == 0;
    };
    const bool cited = endsWith("§") || endsWith("Table ") || endsWith("Ver ");  // and the version label
    if (!cited) return text.substr(0, i) + "[.]" + text.substr(i + 1);
  }
  return std::string();
}

TEST(PointBetweenDigitsCheck, FindsFiguresAndLeavesCitations) {
  EXPECT_EQ(PointBetweenDigits("η0 ≈ 376.7 Ω"), "η0 ≈ 376[.]7 Ω");
  EXPECT_EQ(PointBetweenDigits("Pozar, 4th ed., Table 2.1; §3.5. Done."), "");
  EXPECT_EQ(PointBetweenDigits("Table 2.1, 0.5"), "Table 2.1, 0[.]5");
}

TEST_F(CommaExplainTest, EveryFigureAUserReadsHasTheDecimalComma) {
  Cable cable;
  cable.name = "Test cable";
  cable.loss = {{50, 3.5}, {500, 10.5}};
  cable.diameterMm = 10.29;
  Click("Panel44");  // the dish calculator, whose metric switch is used below
  for (LineType type : kLineTypes) {
    ToLineType(type);
    for (const bool metric : {true, false}) {
      if (state.MetricDish != metric) Click("Panel25");
      ASSERT_EQ(state.MetricDish, metric);
      for (const char* mhz : {"432,1", "14"}) {  // interpolated and extrapolated loss
        Type("PBNumEdit5", mhz);
        for (ControlId id : ExplainedControls(form)) {
          for (const std::string& line : Explain(form, id, &cable)) {
            EXPECT_EQ(PointBetweenDigits(line), "") << form.window[id].design->name;
          }
        }
        for (int id = 0; id < form.window.Count(); ++id) {
          EXPECT_EQ(PointBetweenDigits(AccessibleName(form, id)), "") << form.window[id].design->name;
        }
        for (const auto& block : AllCalculatorLines(form, cable.name)) {
          for (const std::string& line : block) EXPECT_EQ(PointBetweenDigits(line), "");
        }
      }
    }
  }
  EXPECT_EQ(AccessibleName(form, Id("Panel8")), "Solid dielectric, velocity factor 0,67");
  EXPECT_TRUE(Has(Of("Panel12"), "λ = c / f · VF = 299,793 / 14 · "));
}

TEST_F(ExplainTest, DishGainSaysWhenItsReadOutLagsATypedFrequency) {
  const auto atStart = Of("Panel21");
  const std::string end = " = " + Text("Panel21") + " dBi";
  EXPECT_EQ(atStart[0].substr(atStart[0].size() - end.size()), end);
  EXPECT_FALSE(Has(atStart, "The read-out shows"));
  Type("PBNumEdit5", "10000");  // the gain read-out does not follow a typed frequency
  EXPECT_TRUE(Has(Of("Panel21"), "The read-out shows " + Text("Panel21") + " dBi"));
}

TEST_F(ExplainTest, LengthsCarryTheLossOfTheChosenCable) {
  Cable c;
  c.name = "Test cable";
  c.loss = {{50, 3}, {500, 10}};
  Type("PBNumEdit5", "144");
  const auto lines = Of("Panel12", &c);
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(Has(lines, "Loss on Test cable:"));
  EXPECT_TRUE(Has(lines, "interpolated log-log"));
  Type("PBNumEdit5", "14");
  EXPECT_TRUE(Has(Of("Panel12", &c), "EXTRAPOLATED outside the listed 50–500 MHz"));
  Cable none;
  none.name = "No figures";
  EXPECT_TRUE(Has(Of("Panel10", &none), "no attenuation figures are listed"));
  EXPECT_EQ(LengthLossLine(form, Id("Panel30"), c), "");
}

TEST_F(ExplainTest, LengthsNameTheCablesSizeAndItsFrequencyLimit) {
  Cable c;
  c.name = "Test cable";
  c.loss = {{50, 3}, {500, 10}};
  Type("PBNumEdit5", "144");
  EXPECT_FALSE(Has(Of("Panel12", &c), "Cable Test cable:"));  // neither given: no line
  c.diameterMm = 10.3;
  EXPECT_TRUE(Has(Of("Panel12", &c), "Cable Test cable: outer diameter 10.3 mm."));
  c.maxFrequencyMHz = 100;
  const auto above = Of("Panel12", &c);
  EXPECT_TRUE(Has(above, "Cable Test cable: outer diameter 10.3 mm, for use up to 100 MHz."));
  EXPECT_TRUE(Has(above, "144 MHz is above that limit."));
  c.maxFrequencyMHz = 6000;
  EXPECT_FALSE(Has(Of("Panel12", &c), "above that limit"));
}

}  // namespace
}  // namespace dresk
