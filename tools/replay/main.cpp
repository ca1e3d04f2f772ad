#include <fstream>
#include <iostream>

#include "tools/replay/replay.h"

int main(int argc, char** argv) {
  if (argc > 2) {
    std::cerr << "usage: dresk-replay [SCRIPT]\n";
    return 2;
  }
  if (argc == 2) {
    std::ifstream script(argv[1]);
    if (!script) {
      std::cerr << "dresk-replay: cannot open " << argv[1] << "\n";
      return 2;
    }
    return dresk::RunReplay(script, std::cout, std::cerr);
  }
  return dresk::RunReplay(std::cin, std::cout, std::cerr);
}
