#include "cli/inputs.h"

namespace dresk::cli {

bool SplitOrRefuse(const std::string& command, const Args& args, const OptionNames& names, size_t maxPositionals,
                   ParsedArgs* parsed, std::ostream& err) {
  ArgumentError error;
  if (!SplitArguments(args, names, parsed, &error)) {
    Refuse(err, command, error.message);
    return false;
  }
  if (parsed->positionals.size() > maxPositionals) {
    Refuse(err, command, "unexpected argument " + Quoted(parsed->positionals[maxPositionals]));
    return false;
  }
  return true;
}

bool ReadOption(const std::string& command, const ParsedArgs& parsed, const std::string& name,
                const std::vector<Suffix>& suffixes, Range range, bool required, Ext* value, std::ostream& err) {
  const auto found = parsed.options.find(name);
  if (found == parsed.options.end()) {
    if (required) Refuse(err, command, "--" + name + " is missing");
    return !required;
  }
  Ext v = 0;
  if (!ReadQuantity(found->second, suffixes, &v)) {
    std::string units;
    for (const Suffix& s : suffixes) {
      if (*s.text != '\0') units += std::string(units.empty() ? "" : ", ") + s.text;
    }
    const std::string comma = DecimalCommaProblem(found->second);
    Refuse(err, command,
           "--" + name + ": " +
               (!comma.empty() ? comma
                               : Quoted(found->second) + " is not a number" +
                                     (units.empty() ? std::string() : " (units: " + units + ")")));
    return false;
  }
  if (range == Range::Positive && !(v > 0)) {
    Refuse(err, command, "--" + name + " must be greater than zero");
    return false;
  }
  if (range == Range::NonNegative && !(v >= 0)) {
    Refuse(err, command, "--" + name + " must not be negative");
    return false;
  }
  *value = v;
  return true;
}

const std::vector<Suffix>& NoSuffixes() {
  static const std::vector<Suffix> none = {{"", 1.0L}};
  return none;
}

}  // namespace dresk::cli
