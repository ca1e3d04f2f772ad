// The user's own cables by the thousand: loading the lists and grouping a
// kind for its menu should grow in proportion to the count (compare the
// 1,000 and 20,000 runs: a ratio near 20 is linear, near 400 quadratic).
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/form.h"
#include "shell/logic/data_choices.h"
#include "tools/replay/headless_platform.h"
#include "shell/logic/menu_groups.h"

namespace dresk {
namespace {

const std::string kShipped = std::string(DRESK_SOURCE_DIR) + "/data/cables.ini";

// A user cable file of `count` measured cables, as the measure dialog
// writes them, in a temporary folder removed when it goes.
class UserFile {
 public:
  explicit UserFile(int count) {
    char pattern[] = "/tmp/dresk-bench-XXXXXX";
    dir_ = mkdtemp(pattern);
    path_ = dir_ + "/cables.ini";
    std::string text;
    for (int i = 0; i < count; ++i) {
      // Names in no order, as a user adds them.
      const int n = (i * 7919) % count;
      text += "[Cable " + std::to_string(n) + " from the shack]\nkind = My cables\nimpedance = 50\n"
              "velocity = 0.66\nsource = measured: Open stub, first resonance (¼ wave), 1.4 m resonant at "
              "35.33 MHz\nchecked = measured by you\n\n";
    }
    std::FILE* f = std::fopen(path_.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  ~UserFile() {
    unlink(path_.c_str());
    rmdir(dir_.c_str());
  }
  const std::string& path() const { return path_; }

 private:
  std::string dir_, path_;
};

void BM_LoadCableLists(benchmark::State& state) {
  const UserFile file(static_cast<int>(state.range(0)));
  HeadlessPlatform platform;
  TForm1 form(platform);
  DataChoices data(form);
  for (auto _ : state) {
    data.Load({kShipped}, file.path());
    benchmark::DoNotOptimize(data.Cables().size());
  }
  if (data.Cables().size() < static_cast<std::size_t>(state.range(0))) state.SkipWithError("cables were lost");
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadCableLists)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();

// What opening "My cables" costs: its grouping into menus of 40.
void BM_GroupMyCablesForTheMenu(benchmark::State& state) {
  const UserFile file(static_cast<int>(state.range(0)));
  HeadlessPlatform platform;
  TForm1 form(platform);
  DataChoices data(form);
  data.Load({kShipped}, file.path());
  for (auto _ : state) {
    std::vector<std::string> names;
    names.reserve(data.Cables().size());
    for (const Cable& c : data.Cables()) names.push_back(c.name);
    const MenuGroup top = GroupForMenu(names, data.OfKind(kMyCablesKind), 40);
    benchmark::DoNotOptimize(top.groups.size());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GroupMyCablesForTheMenu)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
}  // namespace dresk
