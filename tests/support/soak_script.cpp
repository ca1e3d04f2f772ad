// The soak's actions as script lines, and scripts read back into actions.
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/soak.h"
#include "tools/replay/script_reader.h"

namespace dresk::soak {

const char* OpName(Op op) {
  static const char* const names[kOpCount] = {"click", "up",  "down",   "type", "edit",  "focus", "leave",
                                              "radio", "answer", "tab", "cancel", "close", "move", "settings"};
  return names[static_cast<int>(op)];
}

const char* SettingsModeName(int m) {
  return m == kSettingsMissing ? "missing" : m == kSettingsBlocked ? "blocked" : "ok";
}

std::string Format(const Action& a) {
  std::string line = OpName(a.op);
  switch (a.op) {
    case Op::Click: case Op::Up: case Op::Down: case Op::Focus: case Op::Leave:
      return line + " " + a.control;
    case Op::Type: case Op::Edit:
      line += " " + a.control;
      if (!a.text.empty()) line += " " + a.text;
      return line;
    case Op::Radio: return line + " " + a.control + " " + std::to_string(a.arg);
    case Op::Answer: return line + (a.arg ? " yes" : " no");
    case Op::Tab: return line + " " + std::to_string(a.arg);
    case Op::Cancel: case Op::Close: return line;
    case Op::Move:
      return line + " " + std::to_string(a.rect.left) + " " + std::to_string(a.rect.top) + " " +
             std::to_string(a.rect.width) + " " + std::to_string(a.rect.height);
    case Op::Settings: return line + " " + SettingsModeName(a.arg);
  }
  return line;
}

std::string FormatScript(const std::vector<Action>& actions) {
  std::string out;
  for (const Action& a : actions) out += Format(a) + "\n";
  return out;
}

bool ParseScript(const std::string& script, std::vector<Action>* out, std::string* problem) {
  out->clear();
  std::istringstream in(script);
  ScriptReader reader(in);
  std::string line;
  for (;;) {
    const ScriptReader::Result got = reader.Next(&line);
    if (got == ScriptReader::Result::End) break;
    const int number = reader.lineNumber();
    if (got != ScriptReader::Result::Line) {
      *problem = "line " + std::to_string(number) + ": " + ScriptReadProblem(got);
      return false;
    }
    std::istringstream words(line);
    std::string cmd;
    words >> cmd;
    std::vector<std::string> args;
    for (std::string w; words >> w;) args.push_back(w);
    Action a;
    int op = -1;
    for (int i = 0; i < kOpCount; ++i) {
      if (cmd == OpName(static_cast<Op>(i))) op = i;
    }
    const auto bad = [&]() {
      *problem = "line " + std::to_string(number) + ": " + line;
      return false;
    };
    if (op < 0) return bad();
    a.op = static_cast<Op>(op);
    switch (a.op) {
      case Op::Click: case Op::Up: case Op::Down: case Op::Focus: case Op::Leave:
        if (args.size() != 1) return bad();
        a.control = args[0];
        break;
      case Op::Type: case Op::Edit: {
        // The text is the rest of the line after the name and one blank.
        const std::size_t nameStart = line.find_first_not_of(" \t", cmd.size());
        if (nameStart == std::string::npos) return bad();
        const std::size_t nameEnd = line.find_first_of(" \t", nameStart);
        a.control = line.substr(nameStart, nameEnd - nameStart);
        if (nameEnd != std::string::npos) a.text = line.substr(nameEnd + 1);
        break;
      }
      case Op::Radio:
        if (args.size() != 2) return bad();
        a.control = args[0];
        a.arg = std::atoi(args[1].c_str());
        break;
      case Op::Answer:
        if (args.size() != 1 || (args[0] != "yes" && args[0] != "no")) return bad();
        a.arg = args[0] == "yes";
        break;
      case Op::Tab:
        if (args.size() != 1) return bad();
        a.arg = std::atoi(args[0].c_str());
        if (a.arg < 0 || a.arg > 2) return bad();
        break;
      case Op::Cancel: case Op::Close:
        if (!args.empty()) return bad();
        break;
      case Op::Move:
        if (args.size() != 4) return bad();
        a.rect = {std::atoi(args[0].c_str()), std::atoi(args[1].c_str()), std::atoi(args[2].c_str()),
                  std::atoi(args[3].c_str())};
        break;
      case Op::Settings:
        if (args.size() != 1) return bad();
        if (args[0] == "ok") a.arg = kSettingsOk;
        else if (args[0] == "missing") a.arg = kSettingsMissing;
        else if (args[0] == "blocked") a.arg = kSettingsBlocked;
        else return bad();
        break;
    }
    out->push_back(std::move(a));
  }
  return true;
}

}  // namespace dresk::soak
