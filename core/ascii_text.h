// Text helpers for what the calculator reads (the settings file, the cable
// list, read-out texts): ASCII rules only, so that a file reads the same
// under every locale.
#pragma once

#include <string>
#include <string_view>

namespace dresk {

// The characters isspace() takes in the C locale.
constexpr std::string_view kAsciiWhitespace = " \t\n\v\f\r";

// `text` without the leading and trailing characters of `blanks`.
inline std::string Trim(std::string_view text, std::string_view blanks = kAsciiWhitespace) {
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return std::string();
  return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

inline char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Equal but for the case of ASCII letters.
inline bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

// `text` ends with a non-empty `tail`, but for the case of ASCII letters.
inline bool EndsWithNoCase(std::string_view text, std::string_view tail) {
  return !tail.empty() && text.size() >= tail.size() && EqualNoCase(text.substr(text.size() - tail.size()), tail);
}

}  // namespace dresk
