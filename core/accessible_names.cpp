// The controls in words. One row per control of the window; a control
// without a row is decoration.
#include "core/accessible_names.h"

#include <unordered_map>

#include "core/form.h"
#include "core/number_text.h"

namespace dresk {

namespace {

using R = AccessRole;

// Units that follow the state.
enum class UnitOf : std::uint8_t { Fixed, LengthUnit, DishLength };

struct NameRow {
  AccessRole role;
  const char* label;
  const char* unit = "";
  UnitOf unitOf = UnitOf::Fixed;
  const char* up = nullptr;    // spin buttons: names of the halves, when
  const char* down = nullptr;  // not "Increase/Decrease <label>"
};

const char* const kOhms = "ohms";

const std::unordered_map<std::string, NameRow>& Rows() {
  static const std::unordered_map<std::string, NameRow> rows = {
      {"Form1", {R::Window, "Dresk Transmission Line Calculator"}},

      // Line geometry, round or square conductors. The group's and the
      // dimension fields' names follow the line type (see below).
      {"Panel1", {R::Grouping, "Line geometry"}},
      {"SpinButton14", {R::SpinButton, "Line type", "", UnitOf::Fixed, "Next line type", "Previous line type"}},
      {"Panel2", {R::CheckBox, "Compute inner diameter"}},
      {"Panel3", {R::CheckBox, "Compute outer diameter"}},
      {"Panel4", {R::CheckBox, "Compute impedance"}},
      {"InnerValue", {R::EditableText, "Inner diameter"}},
      {"OuterValue", {R::EditableText, "Outer diameter"}},
      {"ImpedanceValue", {R::EditableText, "Impedance", kOhms}},
      {"SpinButton1", {R::SpinButton, "Inner diameter"}},
      {"SpinButton2", {R::SpinButton, "Outer diameter"}},
      {"SpinButton3", {R::SpinButton, "Impedance"}},
      {"Panel5", {R::CheckBox, "50 ohm preset"}},
      {"Panel6", {R::CheckBox, "75 ohm preset"}},

      // Centred strip line.
      {"Panel50", {R::Grouping, "Line geometry: centred strip line"}},
      {"SpinButton18", {R::SpinButton, "Line type", "", UnitOf::Fixed, "Next line type", "Previous line type"}},
      {"ErSpinButton", {R::SpinButton, "Relative permittivity"}},
      {"ErValue", {R::EditableText, "Relative permittivity"}},
      {"Panel51", {R::CheckBox, "Compute inner spacing"}},
      {"Panel52", {R::CheckBox, "Compute centre conductor width"}},
      {"Panel43", {R::CheckBox, "Compute centre conductor thickness"}},
      {"Panel53", {R::CheckBox, "Compute strip line impedance"}},
      {"HalfInnerSpacing", {R::EditableText, "Inner spacing"}},
      {"WidthValue", {R::EditableText, "Centre conductor width"}},
      {"ThicknessValue", {R::EditableText, "Centre conductor thickness"}},
      {"StripLineZo", {R::EditableText, "Strip line impedance", kOhms}},
      {"HalfInner", {R::SpinButton, "Inner spacing"}},
      {"InnerWidth", {R::SpinButton, "Centre conductor width"}},
      {"SpinButton17", {R::SpinButton, "Centre conductor thickness"}},
      {"SpinButton19", {R::SpinButton, "Strip line impedance"}},
      {"Panel54", {R::CheckBox, "50 ohm preset"}},
      {"Panel55", {R::CheckBox, "75 ohm preset"}},

      // Coaxial lengths.
      {"Panel7", {R::Grouping, "Coaxial lengths"}},
      {"Panel8", {R::CheckBox, "Solid dielectric, velocity factor 0.67"}},
      {"Panel9", {R::CheckBox, "Air dielectric, velocity factor 0.98"}},
      {"PBNumEdit4", {R::EditableText, "Velocity factor"}},
      {"SpinButton4", {R::SpinButton, "Velocity factor"}},
      {"PBNumEdit5", {R::EditableText, "Frequency", "MHz"}},
      {"SpinButton5", {R::SpinButton, "Band", "", UnitOf::Fixed, "Next band", "Previous band"}},
      {"Panel10", {R::ReadOut, "Quarter wavelength", "", UnitOf::LengthUnit}},
      {"Panel11", {R::ReadOut, "Half wavelength", "", UnitOf::LengthUnit}},
      {"Panel13", {R::ReadOut, "Three-quarter wavelength", "", UnitOf::LengthUnit}},
      {"Panel12", {R::ReadOut, "Full wavelength", "", UnitOf::LengthUnit}},
      {"RadioGroup1", {R::RadioGroup, "Length unit"}},

      // Fraction converter.
      {"Panel16", {R::Grouping, "Fraction converter"}},
      {"RadioGroup2", {R::RadioGroup, "Denominator"}},
      {"FractionValue", {R::EditableText, "Numerator"}},
      {"FractionChange", {R::SpinButton, "Numerator"}},
      {"Panel17", {R::ReadOut, "Decimal value", "in"}},
      {"Panel22", {R::ReadOut, "Decimal value", "mm"}},
      {"MakeInner", {R::PushButton, "Use as inner value"}},
      {"MakeOuter", {R::PushButton, "Use as outer value"}},

      // Quarter-wave transition.
      {"TransitionPanel", {R::Grouping, "Quarter-wave transition"}},
      {"ZinValue", {R::EditableText, "Input impedance of each port", kOhms}},
      {"Panel28", {R::ReadOut, "Number of ports"}},
      {"SpinButton10", {R::SpinButton, "Number of ports"}},
      {"ZoutValue", {R::EditableText, "Output impedance of the combiner", kOhms}},
      {"Panel15", {R::ReadOut, "Transition impedance required", kOhms}},
      {"Panel14", {R::PushButton, "Use Z required as the line impedance"}},

      // VSWR calculator.
      {"Panel29", {R::Grouping, "VSWR calculator"}},
      {"Panel36", {R::ReadOut, "Forward power, lower bound", "W"}},
      {"ForwardPower", {R::EditableText, "Forward power", "W"}},
      {"SpinButton11", {R::SpinButton, "Forward power"}},
      {"Panel35", {R::ReadOut, "Forward power, upper bound", "W"}},
      {"Panel38", {R::ReadOut, "Reflected power, lower bound", "W"}},
      {"ReflectedPower", {R::EditableText, "Reflected power", "W"}},
      {"SpinButton12", {R::SpinButton, "Reflected power"}},
      {"Panel37", {R::ReadOut, "Reflected power, upper bound", "W"}},
      {"Panel40", {R::ReadOut, "VSWR, lower bound"}},
      {"Panel30", {R::ReadOut, "VSWR"}},
      {"Panel39", {R::ReadOut, "VSWR, upper bound"}},
      {"Panel45", {R::ReadOut, "Return loss, lower bound", "dB"}},
      {"Panel31", {R::ReadOut, "Return loss", "dB"}},
      {"Panel46", {R::ReadOut, "Return loss, upper bound", "dB"}},
      {"Panel34", {R::ReadOut, "Coupler directivity", "dB"}},
      {"SpinButton13", {R::SpinButton, "Coupler directivity"}},
      {"Panel33", {R::ReadOut, "Efficiency", "%"}},
      {"Panel44", {R::PushButton, "Open the dish calculator"}},

      // Dish calculator.
      {"Panel20", {R::Grouping, "Dish calculator"}},
      {"Panel24", {R::ReadOut, "Frequency", "MHz"}},
      {"Panel26", {R::ReadOut, "Dish diameter", "", UnitOf::DishLength}},
      {"SpinButton6", {R::SpinButton, "Dish diameter"}},
      {"Panel21", {R::ReadOut, "Dish gain", "dBi"}},
      {"Panel32", {R::ReadOut, "Dish efficiency"}},
      {"SpinButton8", {R::SpinButton, "Dish efficiency"}},
      {"Panel27", {R::ReadOut, "Dish gain", "dBd"}},
      {"Panel41", {R::ReadOut, "Focal length to diameter ratio"}},
      {"SpinButton7", {R::SpinButton, "Focal length to diameter ratio"}},
      {"Panel23", {R::ReadOut, "Focal length", "", UnitOf::DishLength}},
      {"Panel42", {R::ReadOut, "Feed gain", "dBi"}},
      {"SpinButton9", {R::SpinButton, "Feed gain"}},
      {"BitBtn2", {R::PushButton, "Close the dish calculator"}},
      {"Panel25", {R::PushButton, "Switch to imperial"}},
      {"Panel19", {R::ReadOut, "VSWR degradation"}},
      {"Panel18", {R::ReadOut, "Reflection coefficient"}},

      // The window's own controls.
      {"TabSet2", {R::PageTabList, "Help, About and Exit"}},
      {"ColorButton4", {R::PushButton, "Reset the window to its default size"}},
  };
  return rows;
}

// The strip-line drawing: three grey bars and their letters.
bool InDrawing(const TForm1& f, ControlId id) {
  for (ControlId p = id; p != kNoControl; p = f.window[p].parent) {
    if (p == f.Panel49) return true;
  }
  return false;
}

std::string Trimmed(const std::string& s) {
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  const std::size_t last = s.find_last_not_of(' ');
  // Inner runs of spaces (the titles are padded with them) become one.
  std::string out;
  for (std::size_t i = first; i <= last; ++i) {
    if (s[i] == ' ' && !out.empty() && out.back() == ' ') continue;
    out += s[i];
  }
  return out;
}

// Lower case after a verb, but names that start with an acronym ("VSWR")
// keep their capitals.
std::string LowerFirst(std::string s) {
  if (s.size() > 1 && s[0] >= 'A' && s[0] <= 'Z' && !(s[1] >= 'A' && s[1] <= 'Z')) {
    s[0] = static_cast<char>(s[0] - 'A' + 'a');
  }
  return s;
}

// The field or read-out each spin button steps.
const std::unordered_map<std::string, const char*>& Stepped() {
  static const std::unordered_map<std::string, const char*> stepped = {
      {"SpinButton1", "InnerValue"},      {"SpinButton2", "OuterValue"},     {"SpinButton3", "ImpedanceValue"},
      {"ErSpinButton", "ErValue"},        {"HalfInner", "HalfInnerSpacing"}, {"InnerWidth", "WidthValue"},
      {"SpinButton17", "ThicknessValue"}, {"SpinButton19", "StripLineZo"},   {"SpinButton4", "PBNumEdit4"},
      {"SpinButton5", "PBNumEdit5"},      {"FractionChange", "FractionValue"}, {"SpinButton10", "Panel28"},
      {"SpinButton11", "ForwardPower"},   {"SpinButton12", "ReflectedPower"}, {"SpinButton13", "Panel34"},
      {"SpinButton6", "Panel26"},         {"SpinButton8", "Panel32"},        {"SpinButton7", "Panel41"},
      {"SpinButton9", "Panel42"},
  };
  return stepped;
}

const char* LineTypeName(LineType type) {
  switch (type) {
    case LineType::RoundCoax: return "coaxial line, round outer conductor";
    case LineType::SquareCoax: return "coaxial line, square outer conductor";
    case LineType::ParallelRound: return "parallel round conductors";
    case LineType::ParallelSquare: return "parallel square conductors";
    default: return "centred strip line";  // LineType::StripLine
  }
}

}  // namespace

ControlId CalculatorOf(const Window& w, ControlId id) {
  if (id == kNoControl) return kNoControl;
  ControlId top = id;
  while (w[top].parent != kNoControl && w[w[top].parent].parent != kNoControl) top = w[top].parent;
  if (w[top].parent == kNoControl) return kNoControl;  // the window itself
  return w[top].design->kind == Kind::Panel ? top : kNoControl;
}

AccessInfo DescribeControl(const TForm1& f, ControlId id) {
  AccessInfo info;
  const Control& c = f.window[id];
  if (InDrawing(f, id)) return info;
  const auto found = Rows().find(c.design->name);
  if (found == Rows().end()) {
    // Labels name themselves; shapes and unnamed panels are decoration.
    if (c.design->kind == Kind::Label) {
      info.label = Trimmed(c.text);
      if (!info.label.empty()) info.role = AccessRole::StaticText;
    }
    return info;
  }
  const NameRow& row = found->second;
  info.role = row.role;
  info.label = WithDecimalSeparator(row.label);  // "velocity factor 0,67"
  info.unit = row.unit;
  switch (row.unitOf) {
    case UnitOf::LengthUnit:
      info.unit = LengthUnitSymbol(f.state.LengthUnit);
      break;
    case UnitOf::DishLength:
      info.unit = f.state.MetricDish ? "m" : "ft";
      break;
    case UnitOf::Fixed:
      break;
  }

  // The geometry panel names its dimensions after the line type.
  const bool parallel = IsParallel(f.state.LineType);
  if (id == f.Panel1) {
    const LineType shown = IsRoundConductor(f.state.LineType) ? f.state.LineType : LineType::RoundCoax;
    info.label = std::string("Line geometry: ") + LineTypeName(shown);
  } else if (id == f.InnerValue || id == f.window.Id("SpinButton1") || id == f.Panel2) {
    const char* inner = !parallel                                       ? "Inner diameter"
                        : f.state.LineType == LineType::ParallelRound ? "Rod diameter"
                                                                        : "Square width";
    info.label = id == f.Panel2 ? "Compute " + LowerFirst(inner) : std::string(inner);
  } else if (id == f.OuterValue || id == f.window.Id("SpinButton2") || id == f.Panel3) {
    const char* outer = parallel ? "Spacing, centre to centre" : "Outer diameter";
    info.label = id == f.Panel3 ? "Compute " + LowerFirst(outer) : std::string(outer);
  } else if (id == f.Panel25) {
    info.label = f.state.MetricDish ? "Switch to imperial" : "Switch to metric";
  }
  if (id == f.window.Id("SpinButton14") || id == f.window.Id("SpinButton18")) {
    info.label = std::string("Line type: ") + LineTypeName(f.state.LineType);
  }
  if (info.role == AccessRole::SpinButton) {
    std::string object = LowerFirst(info.label);
    const std::size_t colon = object.find(':');
    if (colon != std::string::npos) object = object.substr(0, colon);
    info.upName = row.up ? row.up : "Increase " + object;
    info.downName = row.down ? row.down : "Decrease " + object;
    const auto stepped = Stepped().find(c.design->name);
    if (stepped != Stepped().end()) info.stepped = f.window.Id(stepped->second);
  }
  if (id == f.RadioGroup1) {
    info.items = {"Metres", "Centimetres", "Millimetres", "Feet", "Inches"};
  } else if (id == f.RadioGroup2) {
    info.items = {"64ths of an inch", "32nds of an inch", "16ths of an inch", "8ths of an inch",
                  "Quarters of an inch"};
  } else if (id == f.TabSet2) {
    for (const std::string& item : c.design->items) info.items.push_back(item);
  }
  return info;
}

std::string AccessibleName(const TForm1& form, ControlId id) {
  const AccessInfo info = DescribeControl(form, id);
  // Named apart from the field they step; the halves carry the verbs.
  if (info.role == AccessRole::SpinButton) return info.label + ", up and down buttons";
  return info.unit.empty() ? info.label : info.label + ", " + info.unit;
}

bool AccessibleChecked(const TForm1& form, ControlId id) { return form.window[id].colour == Colour::clRed; }

bool IsInteractiveRole(AccessRole role) {
  switch (role) {
    case AccessRole::EditableText:
    case AccessRole::CheckBox:
    case AccessRole::PushButton:
    case AccessRole::SpinButton:
    case AccessRole::RadioGroup:
    case AccessRole::PageTabList:
      return true;
    default:
      return false;
  }
}

std::string HelpPageFor(const TForm1& f, ControlId id) {
  const ControlId calculator = CalculatorOf(f.window, id);
  if (calculator == f.Panel1) return "line-geometry.html";
  if (calculator == f.Panel50) return "strip-line.html";
  if (calculator == f.window.Id("Panel7")) return "coax-lengths.html";
  if (calculator == f.window.Id("Panel16")) return "fractions.html";
  if (calculator == f.window.Id("TransitionPanel")) return "transition.html";
  if (calculator == f.Panel29) return "vswr.html";
  if (calculator == f.Panel20) return "dish.html";
  return "index.html";
}

}  // namespace dresk
