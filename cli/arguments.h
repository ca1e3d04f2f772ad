// The words of one command's command line: options (`--name VALUE` or
// `--name=VALUE`), flags (`--json`) and plain arguments. Which names a
// command knows is its own business; this only splits the words and refuses
// what no command could mean (a value missing, an option given twice).
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace dresk::cli {

using Args = std::vector<std::string>;

struct ParsedArgs {
  std::map<std::string, std::string> options;  // name without the dashes → value text
  std::set<std::string> flags;                  // given flags, without the dashes
  std::vector<std::string> positionals;         // plain arguments, in order

  bool Has(const std::string& name) const { return options.count(name) != 0; }
  bool Flag(const std::string& name) const { return flags.count(name) != 0; }
};

// The names a command knows, without the dashes.
struct OptionNames {
  std::set<std::string> options;  // take a value
  std::set<std::string> flags;    // take none
};

// Why the words could not be split: the option concerned (empty when none)
// and one line saying what is wrong.
struct ArgumentError {
  std::string option;
  std::string message;
  bool unknown = false;  // `option` is not one of the command's names
};

// Splits `args` (the words after the command's name). An option's value is
// the next word, which may start with a single dash (a negative number) but
// not with two. False with *error when a name is unknown, a value is
// missing, a flag is given a value, or a name is given twice.
bool SplitArguments(const Args& args, const OptionNames& names, ParsedArgs* out, ArgumentError* error);

}  // namespace dresk::cli
