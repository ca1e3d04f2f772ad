#include "shell/logic/command_line.h"

#include <cstring>

#include "shell/logic/data_paths.h"
#include "shell/logic/settings_file.h"
#include "shell/logic/version_info.h"

namespace dresk {

namespace {

// Qt's own options, written with one dash; Qt takes them with two as well.
// Those that take a value take it as the next argument; "style" and
// "stylesheet" take it after "=" too, the "=" ones take it only that way.
const char* const kQtValueOptions[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon",
    "qwindowtitle", "session", "display", "geometry", "title", "icon", "name", "style", "stylesheet"};
const char* const kQtFlagOptions[] = {"reverse", "widgetcount", "sync", "nograb", "dograb", "testability"};
const char* const kQtEqualsOptions[] = {"style", "stylesheet", "qmljsdebugger", "dialogs", "fontengine"};

template <size_t N>
bool Listed(const char* const (&list)[N], const std::string& name) {
  for (const char* entry : list) {
    if (name == entry) return true;
  }
  return false;
}

// "-name", "--name" and their "=value" forms: the name alone, without
// dashes; empty when `arg` is no option.
std::string OptionName(const std::string& arg, std::string* value, bool* hasValue) {
  size_t start = 0;
  if (arg.size() > 1 && arg[0] == '-') start = arg[1] == '-' ? 2 : 1;
  if (start == 0 || start == arg.size()) return std::string();
  const size_t equals = arg.find('=', start);
  *hasValue = equals != std::string::npos;
  *value = *hasValue ? arg.substr(equals + 1) : std::string();
  return arg.substr(start, (*hasValue ? equals : arg.size()) - start);
}

CommandLine UsageError(std::string error) {
  CommandLine line;
  line.action = CommandLine::Action::kUsageError;
  line.error = std::move(error);
  return line;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  line.toolkitArgs.push_back(args.empty() ? std::string(kExecutableName) : args[0]);
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") {
      if (i + 1 < args.size()) return UsageError("unexpected argument '" + args[i + 1] + "'");
      break;
    }
    std::string value;
    bool hasValue = false;
    const std::string name = OptionName(arg, &value, &hasValue);
    if (name.empty()) return UsageError("unexpected argument '" + arg + "'");
    const bool ownLong = arg.compare(0, 2, "--") == 0;

    if (arg == "-h" || (ownLong && name == "help" && !hasValue)) {
      line.action = CommandLine::Action::kShowHelp;
      return line;
    }
    if (arg == "-v" || (ownLong && name == "version" && !hasValue)) {
      line.action = CommandLine::Action::kShowVersion;
      return line;
    }
    if (ownLong && name == "settings-dir") {
      if (!hasValue) {
        if (i + 1 == args.size()) return UsageError("option '--settings-dir' needs a directory");
        value = args[++i];
      }
      if (value.empty()) return UsageError("option '--settings-dir' needs a directory");
      line.settingsPlace = SettingsPlace::kDirectory;
      line.settingsDir = value;
      continue;
    }
    if (ownLong && name == "lines" && !hasValue) {
      line.openLineDesigner = true;
      continue;
    }
    if (ownLong && name == "feed" && !hasValue) {
      line.openFeedWorkbench = true;
      continue;
    }
    if (ownLong && name == "user-config" && !hasValue) {
      line.settingsPlace = SettingsPlace::kUserConfig;
      line.settingsDir.clear();
      continue;
    }

    // Qt's options go on as they came, with their value.
    if (hasValue ? Listed(kQtEqualsOptions, name) : Listed(kQtFlagOptions, name)) {
      line.toolkitArgs.push_back(arg);
    } else if (!hasValue && Listed(kQtValueOptions, name)) {
      if (i + 1 == args.size()) return UsageError("option '" + arg + "' needs a value");
      line.toolkitArgs.push_back(arg);
      line.toolkitArgs.push_back(args[++i]);
    } else {
      return UsageError("unknown option '" + arg + "'");
    }
    if (name == "style") line.styleGiven = true;
  }
  return line;
}

std::string UsageText(const std::string& programName) {
  return "Usage: " + programName + " [OPTION]...\n" + kApplicationTitle +
         ": line impedance, cable lengths, VSWR and dish calculators.\n"
         "\n"
         "  --settings-dir DIR  keep the settings file " +
         kSettingsFileName +
         " in DIR (made when\n"
         "                      first written)\n"
         "  --user-config       keep it in the user's configuration folder:\n"
         "                      $XDG_CONFIG_HOME/" +
         kProgramFolderName +
         ",\n"
         "                      else ~/.config/" +
         kProgramFolderName +
         "\n"
         "  --lines             open the Line designer beside the calculator\n"
         "  --feed              open the feed-line workbench beside the calculator\n"
         "  -h, --help          show this help and exit\n"
         "  -v, --version       show the version and exit\n"
         "\n"
         "Without a settings option the settings file is kept in the working directory.\n"
         "Qt's options (-platform, -style, -display, -geometry, ...) are passed to Qt.\n";
}

std::string VersionText() {
  return std::string(kExecutableName) + " (" + kApplicationTitle + ") " + BuiltInVersionInfo().FileVersion + "\n";
}

std::string UserConfigDir(const char* xdgConfigHome, const char* home) {
  return UserDirectory(xdgConfigHome, home, ".config");
}

std::string SettingsDirFor(const CommandLine& line, const std::string& workingDir, const char* xdgConfigHome,
                           const char* home) {
  switch (line.settingsPlace) {
    case SettingsPlace::kWorkingDirectory:
      return std::string();
    case SettingsPlace::kDirectory:
      if (line.settingsDir[0] == '/' || workingDir.empty()) return line.settingsDir;
      return workingDir + (workingDir.back() == '/' ? "" : "/") + line.settingsDir;
    case SettingsPlace::kUserConfig:
      return UserConfigDir(xdgConfigHome, home);
  }
  return std::string();
}

}  // namespace dresk
