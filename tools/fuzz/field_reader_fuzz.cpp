// libFuzzer target: the numeric field reader and the number texts of the
// values it reads.
#include <cstdio>
#include <cstdlib>

#include "tests/support/fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string problem = dresk::fuzz::CheckFieldReader(data, size);
  if (!problem.empty()) {
    std::fprintf(stderr, "field reader: %s\n", dresk::fuzz::Printable(problem).c_str());
    std::abort();
  }
  return 0;
}
