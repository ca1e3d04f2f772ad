// A small program for the cross-check scripts: the outputs of one line as
// JSON, every number in SI units.
//   rf_eval MODEL key=value...         (values in SI units)
// Prints {"valid": ..., "z0": ..., ...} or {"error": "..."} (status 2).
//   rf_eval --explain MODEL key=value...
// prints the explanation of each output instead, one per line:
// key<TAB>formula<TAB>source<TAB>validity (for the help pages' tables).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "rf/line_model.h"

int main(int argc, char** argv) {
  using namespace dresk::rf;
  bool explain = argc > 1 && std::string(argv[1]) == "--explain";
  if (explain) {
    --argc;
    ++argv;
  }
  if (argc < 2) {
    std::fprintf(stderr, "usage: rf_eval MODEL key=value...\n");
    return 2;
  }
  const LineModel* model = FindLineModel(argv[1]);
  if (!model) {
    std::printf("{\"error\": \"unknown model\"}\n");
    return 2;
  }
  Values in;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto eq = arg.find('=');
    if (eq == std::string::npos) {
      std::printf("{\"error\": \"not key=value: %s\"}\n", arg.c_str());
      return 2;
    }
    in[arg.substr(0, eq)] = std::strtod(arg.c_str() + eq + 1, nullptr);
  }
  Failure failure;
  Solution s;
  if (!CompleteInputs(*model, &in, &failure) || !model->Compute(in, &s, &failure)) {
    std::printf("{\"error\": \"%s\"}\n", failure.message.c_str());
    return 2;
  }
  if (explain) {
    for (const Explanation& e : ExplainOutputs(*model, in, s, NumberStyle{})) {
      std::printf("%s\t%s\t%s\t%s\n", e.key.c_str(), e.formula.c_str(), e.source.c_str(), e.validity.c_str());
    }
    return 0;
  }
  std::printf("{\"valid\": %s", s.valid ? "true" : "false");
  for (const Output& o : OutputsOf(*model, in, s)) std::printf(", \"%s\": %.17g", o.key.c_str(), o.value);
  std::printf("}\n");
  return 0;
}
