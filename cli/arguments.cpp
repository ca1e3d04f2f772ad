#include "cli/arguments.h"

namespace dresk::cli {

namespace {
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

bool Fail(ArgumentError* error, const std::string& option, const std::string& message, bool unknown = false) {
  error->option = option;
  error->message = message;
  error->unknown = unknown;
  return false;
}
}  // namespace

bool SplitArguments(const Args& args, const OptionNames& names, ParsedArgs* out, ArgumentError* error) {
  *out = ParsedArgs();
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (!StartsWith(word, "--") || word == "--") {
      out->positionals.push_back(word);
      continue;
    }
    std::string name = word.substr(2);
    std::string value;
    bool hasValue = false;
    if (const size_t eq = name.find('='); eq != std::string::npos) {
      value = name.substr(eq + 1);
      name.resize(eq);
      hasValue = true;
    }
    if (names.flags.count(name) != 0) {
      if (hasValue) return Fail(error, name, "--" + name + " takes no value");
      if (!out->flags.insert(name).second) return Fail(error, name, "--" + name + " is given twice");
      continue;
    }
    if (names.options.count(name) == 0) return Fail(error, name, "unknown option --" + name, true);
    if (!hasValue) {
      if (i + 1 == args.size() || StartsWith(args[i + 1], "--")) {
        return Fail(error, name, "--" + name + " needs a value");
      }
      value = args[++i];
    }
    if (out->options.count(name) != 0) return Fail(error, name, "--" + name + " is given twice");
    out->options[name] = value;
  }
  return true;
}

}  // namespace dresk::cli
