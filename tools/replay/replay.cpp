#include "tools/replay/replay.h"

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "core/copy_text.h"
#include "core/explain.h"
#include "core/form.h"
#include "core/key_typing.h"
#include "core/number_text.h"
#include "shell/logic/data_choices.h"
#include "shell/logic/data_paths.h"
#include "tools/replay/headless_platform.h"
#include "tools/replay/script_reader.h"

namespace dresk {

namespace {

std::string NumberText(Ext v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.21Lg", v);
  return buffer;
}

// A CalcState field by name, as text.
bool StateField(const CalcState& s, const std::string& name, std::string* out) {
#define DRESK_EXT(f) \
  if (name == #f) { *out = NumberText(s.f); return true; }
#define DRESK_INT(f) \
  if (name == #f) { *out = std::to_string(s.f); return true; }
#define DRESK_CODE(f) \
  if (name == #f) { *out = std::to_string(Code(s.f)); return true; }
#define DRESK_BOOL(f) \
  if (name == #f) { *out = s.f ? "true" : "false"; return true; }
  DRESK_EXT(InnerDiameter) DRESK_EXT(OuterDiameter) DRESK_EXT(Impedance) DRESK_EXT(VelocityFactor)
  DRESK_EXT(FrequencyMHz) DRESK_EXT(Wavelength) DRESK_EXT(ZinPort) DRESK_EXT(ZoutCombiner)
  DRESK_EXT(ZRequired) DRESK_EXT(FractionDecimal) DRESK_EXT(FeedGain) DRESK_EXT(FocalLength)
  DRESK_EXT(DishGainDbi) DRESK_EXT(DishGainDbd) DRESK_EXT(DishFd) DRESK_EXT(DishEfficiency)
  DRESK_EXT(DishDiameter) DRESK_EXT(ForwardPower) DRESK_EXT(ReflectedPower) DRESK_EXT(CouplerDirectivity)
  DRESK_EXT(Er) DRESK_EXT(InnerSpacing) DRESK_EXT(StripThickness) DRESK_EXT(StripWidth)
  DRESK_EXT(StripTermA) DRESK_EXT(StripTermB) DRESK_EXT(StripTermC) DRESK_EXT(SavedImpedance)
  DRESK_INT(BandIndex) DRESK_INT(LengthUnit) DRESK_INT(FractionNumerator) DRESK_INT(PortCount)
  DRESK_CODE(LineType) DRESK_INT(ExeFileAge)
  DRESK_BOOL(RequireInner) DRESK_BOOL(RequireOuter) DRESK_BOOL(RequireImpedance) DRESK_BOOL(MetricDish)
  DRESK_BOOL(RequireThickness)
#undef DRESK_EXT
#undef DRESK_INT
#undef DRESK_CODE
#undef DRESK_BOOL
  if (name == "CurrentDir") { *out = s.CurrentDir; return true; }
  return false;
}

bool ParseIndex(const std::string& text, int* out) {
  if (text.empty() || text.size() > 9) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  *out = std::stoi(text);
  return true;
}

class Replay {
 public:
  Replay(std::ostream& out, std::ostream& err) : out_(out), err_(err), form_(platform_), data_(form_) {
    platform_.onBox = [this](const HeadlessPlatform::Box& box) {
      if (box.kind == "error") {
        out_ << "error\t" << box.text << "\n";
      } else {
        out_ << "box\t" << box.title << "\t" << box.text << "\n";
      }
    };
    form_.UserShow();
    form_.UserActivate();
    const std::string mine = UserDataDirectory();
    data_.Load(ShippedCableFiles(ProgramDirectory()), mine.empty() ? mine : mine + "/" + kCableFileName);
  }

  int Run(std::istream& script) {
    ScriptReader reader(script);
    std::string line;
    for (;;) {
      const ScriptReader::Result got = reader.Next(&line);
      if (got == ScriptReader::Result::End) return 0;
      std::string problem;
      if (got != ScriptReader::Result::Line) {
        problem = ScriptReadProblem(got);
      } else if (Execute(line, &problem)) {
        continue;
      }
      err_ << "line " << reader.lineNumber() << ": " << problem << "\n";
      return 2;
    }
  }

 private:
  bool Control(const std::string& name, ControlId* id, std::string* problem) {
    *id = form_.window.Id(name);
    if (*id == kNoControl) {
      *problem = "unknown control '" + name + "'";
      return false;
    }
    return true;
  }

  // The rest of the line after the command word, trimmed.
  static std::string RestOfLine(const std::string& line, const std::string& command) {
    const std::size_t b = line.find_first_not_of(" \t", command.size());
    if (b == std::string::npos) return std::string();
    return line.substr(b, line.find_last_not_of(" \t") - b + 1);
  }

  bool Execute(const std::string& line, std::string* problem) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "save-cable") return SaveCable(line, problem);
    if (command == "cable" || command == "material") {
      const std::string name = RestOfLine(line, command);
      const bool known = command == "cable" ? data_.ChooseCable(name) : data_.ChooseMaterial(name);
      if (!known) *problem = "unknown " + command + " '" + name + "'";
      return known;
    }
    std::vector<std::string> args;
    for (std::string w; words >> w;) args.push_back(w);
    ControlId id = kNoControl;
    const auto one = [&]() {
      if (args.size() != 1) {
        *problem = command + " takes one name";
        return false;
      }
      return Control(args[0], &id, problem);
    };

    if (command == "click") {
      if (!one()) return false;
      form_.UserClick(id);
    } else if (command == "up" || command == "down") {
      if (!one()) return false;
      if (command == "up") form_.UserSpinUp(id); else form_.UserSpinDown(id);
    } else if (command == "type" || command == "keys") {
      // The text is the rest of the line after the name, possibly empty.
      const std::size_t nameStart = line.find_first_not_of(" \t", command.size());
      if (nameStart == std::string::npos) {
        *problem = command + " takes a name and a text";
        return false;
      }
      const std::size_t nameEnd = line.find_first_of(" \t", nameStart);
      const std::string name = line.substr(nameStart, nameEnd - nameStart);
      std::string text = nameEnd == std::string::npos ? std::string() : line.substr(nameEnd + 1);
      if (!Control(name, &id, problem)) return false;
      if (form_.window[id].design->kind != Kind::NumEdit) {
        *problem = name + " is not a numeric field";
        return false;
      }
      if (command == "type") {
        form_.UserType(id, text);
      } else {
        for (const char key : TypeKeys(form_, id, text, CurrentNumberFormat().decimalSeparator)) {
          out_ << "beep\t" << name << "\t" << key << "\n";
        }
      }
    } else if (command == "focus") {
      if (!one()) return false;
      form_.UserFocus(id);
    } else if (command == "leave") {
      if (!one()) return false;
      form_.UserLeave(id);
    } else if (command == "radio") {
      int index = 0;
      if (args.size() != 2 || !ParseIndex(args[1], &index)) {
        *problem = "radio takes a name and an index";
        return false;
      }
      if (!Control(args[0], &id, problem)) return false;
      if (form_.window[id].design->kind != Kind::RadioGroup ||
          index >= static_cast<int>(form_.window[id].design->items.size())) {
        *problem = "no radio item " + args[1] + " in " + args[0];
        return false;
      }
      form_.UserSelectRadio(id, index);
    } else if (command == "tab") {
      int index = 0;
      if (args.size() != 1 || !ParseIndex(args[0], &index) || index > 2) {
        *problem = "tab takes an index 0, 1 or 2";
        return false;
      }
      form_.UserPressTab(index);
    } else if (command == "answer") {
      if (args.size() != 1 || (args[0] != "yes" && args[0] != "no")) {
        *problem = "answer takes yes or no";
        return false;
      }
      platform_.answerYes = args[0] == "yes";
    } else if (command == "print") {
      if (args.empty()) {
        *problem = "print takes names";
        return false;
      }
      for (const std::string& name : args) {
        if (!Control(name, &id, problem)) return false;
        out_ << name << "\t" << form_.window[id].text << "\n";
      }
    } else if (command == "colour") {
      if (!one()) return false;
      out_ << args[0] << "\t" << ColourName(form_.window[id].colour) << "\n";
    } else if (command == "visible") {
      if (!one()) return false;
      out_ << args[0] << "\t" << (form_.window[id].visible ? "true" : "false") << "\n";
    } else if (command == "focused") {
      if (!args.empty()) {
        *problem = "focused takes no arguments";
        return false;
      }
      const ControlId f = form_.window.Focused();
      out_ << (f == kNoControl ? std::string() : form_.window[f].design->name) << "\n";
    } else if (command == "state") {
      std::string value;
      if (args.size() != 1 || !StateField(form_.state, args[0], &value)) {
        *problem = "unknown state field";
        return false;
      }
      out_ << args[0] << "\t" << value << "\n";
    } else if (command == "copy") {
      if (!one()) return false;
      if (!HasCopyValue(form_, id)) {
        *problem = args[0] + " has no value to copy";
        return false;
      }
      out_ << "copy\t" << CopyLabelled(form_, id) << "\n";
    } else if (command == "copy-all") {
      if (!args.empty()) {
        *problem = "copy-all takes no arguments";
        return false;
      }
      const Cable* chosen = data_.ChosenCable();
      for (const std::vector<std::string>& block : AllCalculatorLines(form_, chosen ? chosen->name : std::string())) {
        out_ << "copy-all\t" << JoinLines(block, " | ") << "\n";
      }
    } else if (command == "cables" || command == "materials") {
      if (!args.empty()) {
        *problem = command + " takes no arguments";
        return false;
      }
      if (command == "cables") {
        for (const Cable& c : data_.Cables()) out_ << "cable\t" << c.name << "\t" << ExplainNumber(c.velocity) << "\n";
        for (const std::string& p : data_.LoadProblems()) out_ << "refused\t" << p << "\n";
      } else {
        for (const Material& m : Materials()) out_ << "material\t" << m.name << "\t" << ExplainNumber(m.er) << "\n";
      }
    } else if (command == "explain") {
      if (!one()) return false;
      std::string text = data_.ToolTip(id);
      for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) {
        text.replace(at, 1, " | ");
      }
      out_ << args[0] << "\t" << text << "\n";
    } else if (command == "dump") {
      for (int i = 0; i < form_.window.Count(); ++i) {
        const dresk::Control& c = form_.window[i];
        out_ << c.design->name << "\t" << c.text << "\t" << ColourName(c.colour) << "\t"
             << (c.visible ? "true" : "false") << "\n";
      }
    } else {
      *problem = "unknown command '" + command + "'";
      return false;
    }
    return true;
  }

  // save-cable VELOCITY NAME: the name is the rest of the line. Saved as
  // "Save as my cable" saves it; what the dialog would say is printed.
  bool SaveCable(const std::string& line, std::string* problem) {
    const std::string rest = RestOfLine(line, "save-cable");
    const std::size_t gap = rest.find_first_of(" \t");
    if (gap == std::string::npos) {
      *problem = "save-cable takes a velocity factor and a name";
      return false;
    }
    const std::string name = RestOfLine(rest, rest.substr(0, gap));
    Ext velocity = 0;
    try {
      velocity = ConvertText(rest.substr(0, gap));
    } catch (const CalcError&) {
      *problem = "save-cable: '" + rest.substr(0, gap) + "' is not a velocity factor";
      return false;
    }
    std::string why;
    if (data_.SaveMyCable(name, static_cast<double>(velocity), 50, "saved by the replay tool", &why)) {
      out_ << "save-cable\tsaved\t" << name << "\n";
    } else {
      out_ << "save-cable\tnot saved\t" << why << "\n";
    }
    return true;
  }

  std::ostream& out_;
  std::ostream& err_;
  HeadlessPlatform platform_;
  TForm1 form_;
  DataChoices data_;
};

}  // namespace

int RunReplay(std::istream& script, std::ostream& out, std::ostream& err) {
  Replay replay(out, err);
  return replay.Run(script);
}

}  // namespace dresk
