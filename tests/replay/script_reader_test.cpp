// The script reader the replay tool and the soak share: which lines carry a
// command, what is left of them, the numbers their messages give, and what
// is no script at all.
#include "tools/replay/script_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace dresk {
namespace {

using Result = ScriptReader::Result;
using namespace std::string_literals;

struct Read {
  std::vector<std::pair<int, std::string>> lines;  // number and text of each command line
  Result last;                                      // what ended the reading
  int lastNumber;
};

Read ReadScript(std::istream& in) {
  ScriptReader reader(in);
  Read r;
  std::string line;
  while ((r.last = reader.Next(&line)) == Result::Line) r.lines.emplace_back(reader.lineNumber(), line);
  r.lastNumber = reader.lineNumber();
  return r;
}

TEST(ScriptReader, KeepsCommandLinesWithTheirNumbers) {
  const std::string longest(kMaxScriptLineLength, 'x');
  struct Case {
    const char* what;
    std::string script;
    std::vector<std::pair<int, std::string>> lines;
    Result last;
    int lastNumber;
  };
  const Case cases[] = {
      {"comments, blank lines and line ends",
       "# a comment\r\n\n \t\r\n  \t# an indented comment\n  click Panel3\r\ntype  A  b \nx",
       {{5, "click Panel3"}, {6, "type  A  b "}, {7, "x"}}, Result::End, 7},
      {"only a carriage return at the line's end goes", "a\rb\r\r\n", {{1, "a\rb\r"}}, Result::End, 1},
      {"nothing", "", {}, Result::End, 0},
      {"a NUL byte", "click A\n# c\nty\0pe A\nclick B\n"s, {{1, "click A"}}, Result::Nul, 3},
      {"the longest line", "# c\n" + longest + "\n", {{2, longest}}, Result::End, 2},
      {"a line too long", "click A\n" + longest + "y\nclick B\n", {{1, "click A"}}, Result::TooLong, 2},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.script);
    const Read r = ReadScript(in);
    EXPECT_EQ(r.lines, c.lines) << c.what;
    EXPECT_EQ(r.last, c.last) << c.what;
    EXPECT_EQ(r.lastNumber, c.lastNumber) << c.what;
  }
}

TEST(ScriptReader, TellsAReadErrorFromTheEnd) {
  std::istringstream broken("click A\n");
  broken.setstate(std::ios::badbit);
  EXPECT_EQ(ReadScript(broken).last, Result::Error);
  std::ifstream directory("/", std::ios::binary);  // opens, but every read fails
  ASSERT_TRUE(directory.is_open());
  const Read r = ReadScript(directory);
  EXPECT_EQ(r.last, Result::Error);
  EXPECT_EQ(r.lastNumber, 1);
}

}  // namespace
}  // namespace dresk
