// libFuzzer target: calculator-like typing in a numeric field.
#include <cstdio>
#include <cstdlib>

#include "tests/support/fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string problem = dresk::fuzz::CheckFieldTyping(data, size);
  if (!problem.empty()) {
    std::fprintf(stderr, "field typing: %s\n", dresk::fuzz::Printable(problem).c_str());
    std::abort();
  }
  return 0;
}
