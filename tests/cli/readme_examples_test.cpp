// The README's worked examples: each indented "$ dresk ..." block prints, run
// now, exactly the output written under it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/cli/cli_test_support.h"

namespace dresk::cli {
namespace {

// Words as a shell splits them, with "double quotes" kept together.
Args ShellWords(const std::string& line) {
  Args words;
  std::string word;
  bool quoted = false, any = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (c == ' ' && !quoted) {
      if (any) words.push_back(word);
      word.clear();
      any = false;
    } else {
      word += c;
      any = true;
    }
  }
  if (any) words.push_back(word);
  return words;
}

struct Example {
  std::string command;
  std::string output;
};

// The indented block under each "    $ dresk ...": its indented and blank
// lines up to the next unindented one, the trailing blank lines dropped.
std::vector<Example> Examples(const std::string& readme) {
  std::vector<Example> examples;
  std::istringstream lines(readme);
  std::string line;
  Example* open = nullptr;
  while (std::getline(lines, line)) {
    if (line.rfind("    $ dresk ", 0) == 0) {
      examples.push_back({line.substr(6), ""});
      open = &examples.back();
      continue;
    }
    if (!open) continue;
    if (line.empty()) {
      open->output += "\n";
    } else if (line.rfind("    ", 0) == 0) {
      open->output += line.substr(4) + "\n";
    } else {
      open = nullptr;
    }
  }
  for (Example& e : examples) {
    while (e.output.size() >= 2 && e.output.compare(e.output.size() - 2, 2, "\n\n") == 0) e.output.pop_back();
  }
  return examples;
}

TEST(ReadmeExamples, PrintWhatTheReadmeShows) {
  std::ifstream file(std::string(DRESK_SOURCE_DIR) + "/README.md");
  std::ostringstream text;
  text << file.rdbuf();
  const std::vector<Example> examples = Examples(text.str());
  ASSERT_GE(examples.size(), 3u);
  for (const Example& e : examples) {
    SCOPED_TRACE(e.command);
    Args args = ShellWords(e.command);
    ASSERT_EQ(args.front(), "dresk");
    args.erase(args.begin());
    const Ran o = RunDresk(args);
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, e.output);
  }
}

}  // namespace
}  // namespace dresk::cli
