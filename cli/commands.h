// The commands of the `dresk` program. Each is a function of its words and
// two output streams that returns the exit status, so that tests call it
// without a process. A new command is one file and one entry in Commands().
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli/arguments.h"

namespace dresk::cli {

constexpr int kExitOk = 0;
constexpr int kExitUsage = 2;  // bad input of any kind: one line on the error stream
constexpr int kExitOutput = 3;  // the output could not be written (a full disk, a closed pipe): one line

// `args`: the words after the command's name.
using CommandFunction = int (*)(const Args& args, std::ostream& out, std::ostream& err);

struct Command {
  const char* name;     // "line"
  const char* summary;  // one line for the general help
  const char* usage;    // the command's whole help, ending in a newline
  CommandFunction run;
  bool ownHelp = false;  // the command answers --help itself (e.g. per line type)
};

// Every command, in the order the help lists them.
const std::vector<Command>& Commands();

// The program: `args` are the words after the program's name.
int Run(const Args& args, std::ostream& out, std::ostream& err);

std::string GeneralHelp();
// Whether the words ask for help (--help or -h anywhere).
bool AsksForHelp(const Args& args);
std::string VersionText();

int LineCommand(const Args& args, std::ostream& out, std::ostream& err);
int LengthsCommand(const Args& args, std::ostream& out, std::ostream& err);
int VswrCommand(const Args& args, std::ostream& out, std::ostream& err);
int DishCommand(const Args& args, std::ostream& out, std::ostream& err);
int TransitionCommand(const Args& args, std::ostream& out, std::ostream& err);
int FractionCommand(const Args& args, std::ostream& out, std::ostream& err);
int GeometryCommand(const Args& args, std::ostream& out, std::ostream& err);
int FeedCommand(const Args& args, std::ostream& out, std::ostream& err);
int MatchCommand(const Args& args, std::ostream& out, std::ostream& err);
int SolveCommand(const Args& args, std::ostream& out, std::ostream& err);

// The usage texts, shared by the help and the manual page's check.
extern const char* const kLineUsage;
extern const char* const kLengthsUsage;
extern const char* const kVswrUsage;
extern const char* const kDishUsage;
extern const char* const kTransitionUsage;
extern const char* const kFractionUsage;
extern const char* const kGeometryUsage;
extern const char* const kFeedUsage;
extern const char* const kMatchUsage;
extern const char* const kSolveUsage;

}  // namespace dresk::cli
