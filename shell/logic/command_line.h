// The program's command line: its own few options, read before the toolkit
// starts (so that --version and --help need no display), and Qt's options,
// handed on to Qt unchanged.
#pragma once

#include <string>
#include <vector>

namespace dresk {

// Where the settings file is kept.
enum class SettingsPlace {
  kWorkingDirectory,  // the default: the working directory of the moment
  kDirectory,         // --settings-dir DIR
  kUserConfig,        // --user-config: the user's configuration folder
};

struct CommandLine {
  enum class Action { kRun, kShowVersion, kShowHelp, kUsageError };
  Action action = Action::kRun;
  std::string error;  // for kUsageError: what was wrong, one line
  SettingsPlace settingsPlace = SettingsPlace::kWorkingDirectory;
  std::string settingsDir;  // for kDirectory, as given
  bool styleGiven = false;  // Qt's -style was among the options
  bool openLineDesigner = false;  // --lines: the Line designer opens at start too
  bool openFeedWorkbench = false;  // --feed: the feed-line workbench opens at start too
  // The program name and Qt's options (with their values), in their order:
  // what the toolkit is to see.
  std::vector<std::string> toolkitArgs;
};

// `args` is the whole command line, the program name first.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The text of --help.
std::string UsageText(const std::string& programName);

// The text of --version: the program, its title and the build's version.
std::string VersionText();

// The folder of our own under the user's configuration directory:
// $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config, and the
// program's folder. Either variable may be null. Empty when neither gives a
// place.
std::string UserConfigDir(const char* xdgConfigHome, const char* home);

// The settings folder the command line asks for, absolute; empty for the
// working directory. A relative --settings-dir is taken from `workingDir`;
// --user-config without a place for it falls back to the working directory.
std::string SettingsDirFor(const CommandLine& line, const std::string& workingDir, const char* xdgConfigHome,
                           const char* home);

}  // namespace dresk
