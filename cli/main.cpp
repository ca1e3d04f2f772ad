// The `dresk` program: the user's number format, then the commands.
#include <csignal>
#include <clocale>
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/output.h"
#include "core/number_text.h"

int main(int argc, char** argv) {
  // Tables show the user's decimal separator; the words of the command line
  // are read with '.', so the C library stays in the C locale.
  if (std::setlocale(LC_NUMERIC, "") != nullptr) {
    const std::lconv* conv = std::localeconv();
    dresk::CurrentNumberFormat() = dresk::LocaleNumberFormat(conv->decimal_point, conv->thousands_sep);
    std::setlocale(LC_NUMERIC, "C");
  }
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  // A closed pipe is a failed write like a full disk: said, with its status.
  std::signal(SIGPIPE, SIG_IGN);
  return dresk::cli::RunWithOutput(args, 1, std::cerr);
}
