// The command line: the program's own options, Qt's options handed on
// untouched, and everything else refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/logic/command_line.h"

namespace dresk {
namespace {

using Action = CommandLine::Action;
using Args = std::vector<std::string>;

// Takes the arguments by value, puts a fixed program path in front as argv[0] and parses the
// result, so each case lists only what follows the program name and every expected toolkitArgs
// begins with that same path.
CommandLine Parse(Args rest) {
  rest.insert(rest.begin(), "/usr/bin/Tolvani");
  return ParseCommandLine(rest);
}

// Help and version win over what surrounds them: a Qt option before --version still gives
// kShowVersion, and in the last case the unknown option after --help raises no usage error, so
// reading stops at the first help or version option. The failure message names a case by its first
// argument.
TEST(CommandLineTest, HelpAndVersionEndTheReadingWhereTheyStand) {
  struct Case {
    Args args;
    Action action;
  };
  const Case cases[] = {
      {{"--help"}, Action::kShowHelp},
      {{"-h"}, Action::kShowHelp},
      {{"--version"}, Action::kShowVersion},
      {{"-v"}, Action::kShowVersion},
      {{"-platform", "offscreen", "--version"}, Action::kShowVersion},
      {{"--user-config", "--help", "--no-such-option"}, Action::kShowHelp},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Parse(c.args).action, c.action) << c.args.front();
  }
}

// Qt's options keep their order and their values in both shapes, joined as in -style=Windows or as
// the next word as in -platform xcb and --display :3. Our --user-config, third in the input, is
// taken out without moving the rest, and styleGiven is set because a -style reached Qt.
TEST(CommandLineTest, QtsOptionsReachQtWithTheirValuesAndInTheirOrder) {
  const CommandLine line = Parse({"-platform", "xcb", "--user-config", "-style=Windows", "-reverse", "--display",
                                  ":3", "-geometry", "600x500+10+10", "-qmljsdebugger=port:1234", "-name", "x"});
  EXPECT_EQ(line.action, Action::kRun);
  EXPECT_EQ(line.toolkitArgs, (Args{"/usr/bin/Tolvani", "-platform", "xcb", "-style=Windows", "-reverse",
                                    "--display", ":3", "-geometry", "600x500+10+10", "-qmljsdebugger=port:1234",
                                    "-name", "x"}));
  EXPECT_TRUE(line.styleGiven);
  EXPECT_EQ(line.settingsPlace, SettingsPlace::kUserConfig);
}

// With no options neither window opens; each case then mixes --lines and --feed with --user-config
// in a different order, showing the flags are independent of each other and of the settings place.
TEST(CommandLineTest, LinesAndFeedOpenTheirWindowsBesideAnySettingsPlace) {
  EXPECT_FALSE(Parse({}).openLineDesigner);
  EXPECT_FALSE(Parse({}).openFeedWorkbench);
  struct Case {
    Args args;
    bool lines, feed;
  };
  const Case cases[] = {
      {{"--user-config", "--lines", "-platform", "xcb"}, true, false},
      {{"--user-config", "--feed", "-platform", "xcb"}, false, true},
      {{"--feed", "--user-config", "--lines", "-platform", "xcb"}, true, true},
  };
  for (const Case& c : cases) {
    const CommandLine line = Parse(c.args);
    EXPECT_EQ(line.action, Action::kRun);
    EXPECT_EQ(line.openLineDesigner, c.lines);
    EXPECT_EQ(line.openFeedWorkbench, c.feed);
    EXPECT_EQ(line.settingsPlace, SettingsPlace::kUserConfig);
    // They are ours: Qt never sees them.
    EXPECT_EQ(line.toolkitArgs, (Args{"/usr/bin/Tolvani", "-platform", "xcb"}));
  }
}

TEST(CommandLineTest, WithoutOptionsOnlyTheProgramNameGoesOn) {
  const CommandLine line = Parse({});
  EXPECT_EQ(line.action, Action::kRun);
  EXPECT_EQ(line.toolkitArgs, Args{"/usr/bin/Tolvani"});
  EXPECT_FALSE(line.styleGiven);
  EXPECT_EQ(line.settingsPlace, SettingsPlace::kWorkingDirectory);
  // An empty command line still names the program for Qt.
  EXPECT_EQ(ParseCommandLine({}).toolkitArgs, Args{"Tolvani"});
}

// Both --settings-dir DIR and --settings-dir=DIR set a directory, and between it and --user-config
// the later one wins: --user-config after a directory clears settingsDir to an empty string, while
// a directory after --user-config replaces it.
TEST(CommandLineTest, TheSettingsFolderIsTakenInBothFormsAndTheLastChoiceCounts) {
  struct Case {
    Args args;
    SettingsPlace place;
    std::string dir;
  };
  const Case cases[] = {
      {{"--settings-dir", "/tmp/a"}, SettingsPlace::kDirectory, "/tmp/a"},
      {{"--settings-dir=rel/b"}, SettingsPlace::kDirectory, "rel/b"},
      // A directory whose name starts with a dash is still the value.
      {{"--settings-dir", "-odd"}, SettingsPlace::kDirectory, "-odd"},
      {{"--settings-dir", "/tmp/a", "--user-config"}, SettingsPlace::kUserConfig, ""},
      {{"--user-config", "--settings-dir=/x"}, SettingsPlace::kDirectory, "/x"},
  };
  for (const Case& c : cases) {
    const CommandLine line = Parse(c.args);
    EXPECT_EQ(line.action, Action::kRun) << c.args.front();
    EXPECT_EQ(line.settingsPlace, c.place) << c.args.front();
    EXPECT_EQ(line.settingsDir, c.dir) << c.args.front();
    // A toolkitArgs of size one holds only the program path.
    EXPECT_EQ(line.toolkitArgs.size(), 1u) << "our own options stay away from Qt";
  }
}

// Each refused word ends parsing with kUsageError and an error naming it. The cases pin the rules:
// our options use two dashes except -h and -v and take no =value except --settings-dir; Qt's plain
// flags take no value; -platform takes its value only as the next word; a bare word is refused
// even after --; a missing or empty value names the option itself.
TEST(CommandLineTest, AnythingElseIsAUsageErrorNamingTheCulprit) {
  struct Case {
    Args args;
    std::string error;
  };
  const Case cases[] = {
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"-x"}, "unknown option '-x'"},
      {{"-help"}, "unknown option '-help'"},                // ours are --help and -h
      {{"--version=2"}, "unknown option '--version=2'"},    // takes no value
      {{"--user-config=/x"}, "unknown option '--user-config=/x'"},
      {{"--lines=1"}, "unknown option '--lines=1'"},
      {{"-lines"}, "unknown option '-lines'"},
      {{"--feed=1"}, "unknown option '--feed=1'"},
      {{"-reverse=1"}, "unknown option '-reverse=1'"},      // a Qt flag takes no value
      {{"-platform=xcb"}, "unknown option '-platform=xcb'"},  // Qt reads it only as two words
      {{"-"}, "unexpected argument '-'"},
      {{"file.txt"}, "unexpected argument 'file.txt'"},
      {{"--", "file.txt"}, "unexpected argument 'file.txt'"},
      {{"--settings-dir"}, "option '--settings-dir' needs a directory"},
      {{"--settings-dir="}, "option '--settings-dir' needs a directory"},
      {{"-style"}, "option '-style' needs a value"},
      {{"-platform", "xcb", "-display"}, "option '-display' needs a value"},
  };
  for (const Case& c : cases) {
    const CommandLine line = Parse(c.args);
    EXPECT_EQ(line.action, Action::kUsageError) << c.args.front();
    EXPECT_EQ(line.error, c.error);
  }
  // A lone "--" ends the options and is fine.
  EXPECT_EQ(Parse({"--"}).action, Action::kRun);
}

TEST(CommandLineTest, UsageNamesEveryOptionAndVersionTheBuildsVersion) {
  const std::string usage = UsageText("Tolvani");
  // rfind starting at position 0 can only match at the start, so this checks that the usage text
  // begins with the heading.
  EXPECT_EQ(usage.rfind("Usage: Tolvani [OPTION]...\n", 0), 0u);
  for (const char* option : {"--settings-dir DIR", "--user-config", "--lines", "--feed", "-h, --help", "-v, --version", "QuorvelS.ini",
                             "$XDG_CONFIG_HOME/dresk-transmission-line-calculator"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
  // The version comes from the DRESK_PROJECT_VERSION build definition, so this expectation follows
  // the project's version without edits.
  EXPECT_EQ(VersionText(), std::string("Tolvani (Dresk Transmission Line Calculator) ") + DRESK_PROJECT_VERSION + "\n");
}

// UserConfigDir takes both variables' values, null when unset: an absolute XDG_CONFIG_HOME wins
// with a trailing slash dropped ("/xdg/" gives "/xdg/dresk-transmission-line-calculator"); a null,
// empty or relative one falls back to HOME plus /.config; with neither usable the result is empty.
TEST(CommandLineTest, TheUserConfigFolderFollowsTheBaseDirectoryRules) {
  struct Case {
    const char* xdg;
    const char* home;
    std::string dir;
  };
  const Case cases[] = {
      {"/xdg", "/home/u", "/xdg/dresk-transmission-line-calculator"},
      {"/xdg/", "/home/u", "/xdg/dresk-transmission-line-calculator"},
      {nullptr, "/home/u", "/home/u/.config/dresk-transmission-line-calculator"},
      {"", "/home/u/", "/home/u/.config/dresk-transmission-line-calculator"},
      // A relative XDG_CONFIG_HOME is invalid and ignored.
      {"rel/xdg", "/home/u", "/home/u/.config/dresk-transmission-line-calculator"},
      {"/xdg", nullptr, "/xdg/dresk-transmission-line-calculator"},
      {nullptr, nullptr, ""},
      {"rel", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UserConfigDir(c.xdg, c.home), c.dir) << (c.xdg ? c.xdg : "(null)") << " " << (c.home ? c.home : "(null)");
  }
}

// SettingsDirFor resolves the parsed choice: the working-directory default gives an empty string;
// a relative --settings-dir is joined to the starting directory without doubling the slash ("/"
// and "conf" give "/conf"); an absolute one is kept; --user-config goes through UserConfigDir with
// the given variables.
TEST(CommandLineTest, TheSettingsFolderIsMadeAbsoluteAgainstTheStartingDirectory) {
  EXPECT_EQ(SettingsDirFor(Parse({}), "/work", "/xdg", "/home/u"), "");
  EXPECT_EQ(SettingsDirFor(Parse({"--settings-dir", "conf"}), "/work", nullptr, nullptr), "/work/conf");
  EXPECT_EQ(SettingsDirFor(Parse({"--settings-dir", "conf"}), "/", nullptr, nullptr), "/conf");
  EXPECT_EQ(SettingsDirFor(Parse({"--settings-dir", "/etc/x"}), "/work", nullptr, nullptr), "/etc/x");
  EXPECT_EQ(SettingsDirFor(Parse({"--user-config"}), "/work", nullptr, "/home/u"),
            "/home/u/.config/dresk-transmission-line-calculator");
  // Nowhere to put it: the working directory after all.
  EXPECT_EQ(SettingsDirFor(Parse({"--user-config"}), "/work", nullptr, nullptr), "");
}

}  // namespace
}  // namespace dresk
