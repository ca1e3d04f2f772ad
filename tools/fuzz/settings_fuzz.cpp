// libFuzzer target: the settings file holding the fuzz bytes.
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/fuzz_checks.h"

namespace {
// One directory per process, in memory where possible: every input is
// written, stored over and synced.
const std::string& Directory() {
  // Never destroyed: the exit handler below still needs it.
  static const std::string* const dir = [] {
    std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    if (const char* t = std::getenv("DRESK_FUZZ_TMP")) base = t;
    std::string pattern = base + "/dresk-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(Directory(), ignored);
    });
    return new std::string(pattern);
  }();
  return *dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string problem = dresk::fuzz::CheckSettingsFile(data, size, Directory());
  if (!problem.empty()) {
    std::fprintf(stderr, "settings file: %s\n", dresk::fuzz::Printable(problem).c_str());
    std::abort();
  }
  return 0;
}
