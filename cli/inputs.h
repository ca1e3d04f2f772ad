// Reading a command's words into its inputs, with one-line refusals that
// name the option at fault.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/report.h"

namespace dresk::cli {

// Splits the words; refuses unknown or repeated options and more than
// `maxPositionals` plain arguments. False when refused (the line printed).
bool SplitOrRefuse(const std::string& command, const Args& args, const OptionNames& names, size_t maxPositionals,
                   ParsedArgs* parsed, std::ostream& err);

// Which values an option may take.
enum class Range {
  Positive,     // > 0: a dimension, a frequency, a power
  NonNegative,  // >= 0
  Any,
};

// Reads option `name` into *value. A missing option is refused when
// `required`, else *value keeps its default. False when refused (the line
// printed): missing, not a number (or an unknown unit), out of range.
bool ReadOption(const std::string& command, const ParsedArgs& parsed, const std::string& name,
                const std::vector<Suffix>& suffixes, Range range, bool required, Ext* value, std::ostream& err);

// Suffixes for a plain number.
const std::vector<Suffix>& NoSuffixes();

}  // namespace dresk::cli
