#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "core/number_text.h"
#include "tools/replay/replay.h"

namespace {
int Usage() {
  std::cerr << "usage: dresk-replay [--separators DT] [SCRIPT]\n"
               "  --separators DT  decimal separator D and thousands separator T (default: .,)\n";
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  // Scripts read the same everywhere: '.' and ',' whatever the locale,
  // unless the script's separators are named.
  int arg = 1;
  if (arg < argc && std::string(argv[arg]) == "--separators") {
    if (arg + 1 >= argc) return Usage();
    const std::string marks = argv[arg + 1];
    if (marks.size() != 2 || marks[0] == marks[1]) return Usage();
    dresk::CurrentNumberFormat() = dresk::LocaleNumberFormat(marks.substr(0, 1), marks.substr(1, 1));
    if (dresk::CurrentNumberFormat().decimalSeparator != marks[0] ||
        dresk::CurrentNumberFormat().thousandsSeparator != marks[1]) {
      return Usage();
    }
    arg += 2;
  }
  if (argc - arg > 1) return Usage();
  if (arg < argc) {
    struct stat info {};
    if (stat(argv[arg], &info) != 0) {
      std::cerr << "dresk-replay: cannot open " << argv[arg] << ": " << std::strerror(errno) << "\n";
      return 2;
    }
    if (S_ISDIR(info.st_mode)) {
      std::cerr << "dresk-replay: " << argv[arg] << " is a directory, not a script\n";
      return 2;
    }
    std::ifstream script(argv[arg], std::ios::binary);
    if (!script) {
      std::cerr << "dresk-replay: cannot open " << argv[arg] << ": " << std::strerror(errno) << "\n";
      return 2;
    }
    return dresk::RunReplay(script, std::cout, std::cerr);
  }
  return dresk::RunReplay(std::cin, std::cout, std::cerr);
}
