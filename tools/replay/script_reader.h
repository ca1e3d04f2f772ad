// The lines of a script of user actions, as the replay tool and the soak read
// them: one command a line, blank lines and # comments skipped.
#pragma once

#include <cstddef>
#include <istream>
#include <string>

namespace dresk {

// A line beyond any sane length (say from /dev/zero) is no script line.
constexpr std::size_t kMaxScriptLineLength = 1 << 20;

class ScriptReader {
 public:
  enum class Result { Line, End, TooLong, Nul, Error };

  explicit ScriptReader(std::istream& in) : in_(in) {}

  // The next line with a command in it, without its line end (a carriage
  // return before it too) and its leading blanks. A line too long or with a
  // NUL byte is refused, and a read error is told apart from the end.
  Result Next(std::string* line);

  // The number of the line read last, refused ones included, counted from 1.
  int lineNumber() const { return number_; }

 private:
  std::istream& in_;
  int number_ = 0;
};

// Why a line was refused (TooLong, Nul, Error), as the messages say it.
std::string ScriptReadProblem(ScriptReader::Result result);

}  // namespace dresk
