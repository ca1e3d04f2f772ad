#include "tools/replay/script_reader.h"

namespace dresk {

namespace {

// One raw line, without its '\n'.
ScriptReader::Result ReadRawLine(std::istream& in, std::string* line) {
  using Result = ScriptReader::Result;
  line->clear();
  std::streambuf* buffer = in.rdbuf();
  if (buffer == nullptr || in.bad()) return Result::Error;
  try {
    for (;;) {
      const int c = buffer->sbumpc();
      if (c == std::char_traits<char>::eof()) return line->empty() ? Result::End : Result::Line;
      if (c == '\n') return Result::Line;
      if (c == '\0') return Result::Nul;
      if (line->size() >= kMaxScriptLineLength) return Result::TooLong;
      line->push_back(static_cast<char>(c));
    }
  } catch (...) {
    // The file's buffer throws on a read error (a directory, a failing disk).
    return Result::Error;
  }
}

}  // namespace

ScriptReader::Result ScriptReader::Next(std::string* line) {
  for (;;) {
    const Result got = ReadRawLine(in_, line);
    if (got == Result::End) return got;
    ++number_;
    if (got != Result::Line) return got;
    if (!line->empty() && line->back() == '\r') line->pop_back();
    const std::size_t first = line->find_first_not_of(" \t");
    if (first == std::string::npos || (*line)[first] == '#') continue;
    line->erase(0, first);
    return Result::Line;
  }
}

std::string ScriptReadProblem(ScriptReader::Result result) {
  switch (result) {
    case ScriptReader::Result::TooLong:
      return "longer than " + std::to_string(kMaxScriptLineLength) + " characters";
    case ScriptReader::Result::Nul: return "a NUL byte; a script is text";
    default: return "the script cannot be read";
  }
}

}  // namespace dresk
