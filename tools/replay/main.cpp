#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>

#include "tools/replay/replay.h"

int main(int argc, char** argv) {
  if (argc > 2) {
    std::cerr << "usage: dresk-replay [SCRIPT]\n";
    return 2;
  }
  if (argc == 2) {
    struct stat info {};
    if (stat(argv[1], &info) != 0) {
      std::cerr << "dresk-replay: cannot open " << argv[1] << ": " << std::strerror(errno) << "\n";
      return 2;
    }
    if (S_ISDIR(info.st_mode)) {
      std::cerr << "dresk-replay: " << argv[1] << " is a directory, not a script\n";
      return 2;
    }
    std::ifstream script(argv[1], std::ios::binary);
    if (!script) {
      std::cerr << "dresk-replay: cannot open " << argv[1] << ": " << std::strerror(errno) << "\n";
      return 2;
    }
    return dresk::RunReplay(script, std::cout, std::cerr);
  }
  return dresk::RunReplay(std::cin, std::cout, std::cerr);
}
