// Running a dresk command as a function and reading what it printed.
#pragma once

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"

namespace dresk::cli {

struct Ran {
  int status = -1;
  std::string out, err;
};

inline Ran RunDresk(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  Ran r;
  r.status = Run(args, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

// The value column of the table row labelled `label`; empty when none.
inline std::string Cell(const std::string& table, const std::string& label) {
  std::istringstream lines(table);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind(label + "  ", 0) != 0) continue;
    const size_t start = line.find_first_not_of(' ', label.size());
    return start == std::string::npos ? std::string() : line.substr(start);
  }
  return std::string();
}

// The first word of a text ("1.50" of "1.50 dB").
inline std::string FirstWord(const std::string& text) { return text.substr(0, text.find(' ')); }

inline nlohmann::json Json(const Ran& r) { return nlohmann::json::parse(r.out); }

}  // namespace dresk::cli
