// The program's front door: the command table, the general help, the
// version, and the words that reach no command.
#include <algorithm>

#include "cli/commands.h"
#include "cli/report.h"
#include "shell/logic/version_info.h"

namespace dresk::cli {

const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {"line", "impedance, loss and synthesis of any line of the line engine", kLineUsage, LineCommand, true},
      {"solve", "field solution of a line's cross-section, beside the formula's value", kSolveUsage, SolveCommand},
      {"geometry", "impedance of the calculator's line geometries, or a dimension for an impedance", kGeometryUsage,
       GeometryCommand},
      {"lengths", "quarter, half, three-quarter and whole wavelength on a cable", kLengthsUsage, LengthsCommand},
      {"fraction", "an inch fraction in decimal inches and millimetres", kFractionUsage, FractionCommand},
      {"transition", "the quarter-wave transition line of an N-port combiner", kTransitionUsage, TransitionCommand},
      {"vswr", "VSWR, return loss and efficiency from forward and reflected power", kVswrUsage, VswrCommand},
      {"dish", "parabolic dish gain, focal length and vertex reflection", kDishUsage, DishCommand},
      {"feed", "a feed line into a load: input impedance, SWR, losses, power, peak voltage", kFeedUsage,
       FeedCommand},
      {"match", "a stub, quarter-wave transformer or L-network matching a load to a line", kMatchUsage,
       MatchCommand},
  };
  return commands;
}

namespace {
const Command* FindCommand(const std::string& name) {
  for (const Command& c : Commands()) {
    if (name == c.name) return &c;
  }
  return nullptr;
}
}  // namespace

bool AsksForHelp(const Args& args) {
  return std::any_of(args.begin(), args.end(), [](const std::string& a) { return a == "--help" || a == "-h"; });
}

std::string GeneralHelp() {
  std::string text =
      "Usage: dresk COMMAND [OPTION]...\n"
      "       dresk COMMAND --help\n"
      "       dresk --help | --version\n"
      "\n"
      "Transmission-line calculations on the command line, through the same\n"
      "functions as the Tolvani window.\n"
      "\n"
      "Commands:\n";
  size_t width = 0;
  for (const Command& c : Commands()) width = std::max(width, std::string(c.name).size());
  for (const Command& c : Commands()) {
    text += "  " + std::string(c.name) + std::string(width + 2 - std::string(c.name).size(), ' ') + c.summary + "\n";
  }
  text +=
      "\n"
      "Every command takes:\n"
      "  --json   print one JSON object, every number in SI units\n"
      "  --help   show the command's options and exit\n"
      "\n"
      "Numbers are typed with '.' for decimals. Tables use the decimal separator\n"
      "of the user's locale (LC_NUMERIC).\n"
      "\n"
      "Exit status: 0 when done, 2 for bad input, 3 when the output cannot be\n"
      "written (a full disk, a closed pipe); one line on standard error.\n";
  return text;
}

std::string VersionText() {
  return "dresk (" + std::string(kApplicationTitle) + ") " + BuiltInVersionInfo().FileVersion + "\n";
}

int Run(const Args& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    err << "dresk: no command given (dresk --help lists them)\n";
    return kExitUsage;
  }
  const std::string& first = args.front();
  if (first == "--help" || first == "-h" || first == "help") {
    if (args.size() == 1) {
      out << GeneralHelp();
      return kExitOk;
    }
    if (const Command* c = FindCommand(args[1]); c != nullptr && args.size() == 2) {
      out << c->usage;
      return kExitOk;
    }
    err << "dresk: no help for " << Quoted(args[1]) << " (dresk --help lists the commands)\n";
    return kExitUsage;
  }
  if (first == "--version" || first == "-v") {
    if (args.size() != 1) {
      err << "dresk: --version takes nothing more\n";
      return kExitUsage;
    }
    out << VersionText();
    return kExitOk;
  }
  const Command* command = FindCommand(first);
  if (command == nullptr) {
    err << "dresk: unknown command " << Quoted(first) << " (dresk --help lists the commands)\n";
    return kExitUsage;
  }
  const Args rest(args.begin() + 1, args.end());
  if (!command->ownHelp && AsksForHelp(rest)) {
    out << command->usage;
    return kExitOk;
  }
  return command->run(rest, out, err);
}

}  // namespace dresk::cli
