/*
 * Scans the text for the letters n-a-n or i-n-f in a row, lowering each byte first, so "NaN" and
 * "-Infinity" match; texts under three bytes never do.
 */
#include "tests/support/nan_inf.h"

#include <cctype>

namespace dresk::support {

bool HasNanOrInf(const std::string& text) {
  const auto low = [&](std::size_t i) { return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i]))); };
  for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
    const char a = low(i);
    if (a == 'n' && low(i + 1) == 'a' && low(i + 2) == 'n') return true;
    if (a == 'i' && low(i + 1) == 'n' && low(i + 2) == 'f') return true;
  }
  return false;
}

}  // namespace dresk::support
