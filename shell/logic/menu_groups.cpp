#include "shell/logic/menu_groups.h"

#include <algorithm>
#include <cctype>

namespace dresk {

namespace {
// The first character, as the user reads it: a whole UTF-8 sequence, ASCII
// letters in upper case.
std::string FirstLetter(const std::string& name) {
  if (name.empty()) return std::string();
  const unsigned char lead = static_cast<unsigned char>(name[0]);
  std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  length = std::min(length, name.size());
  if (length == 1) return std::string(1, static_cast<char>(std::toupper(lead)));
  return name.substr(0, length);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The order people expect of names: letters without regard to case, and a
// run of digits by its number ("Coax 2" before "Coax 10").
bool NaturalLess(const std::string& a, const std::string& b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      std::size_t ei = i, ej = j;
      while (ei < a.size() && IsDigit(a[ei])) ++ei;
      while (ej < b.size() && IsDigit(b[ej])) ++ej;
      std::size_t si = i, sj = j;  // leading zeros do not count
      while (si + 1 < ei && a[si] == '0') ++si;
      while (sj + 1 < ej && b[sj] == '0') ++sj;
      if (ei - si != ej - sj) return ei - si < ej - sj;
      const int c = a.compare(si, ei - si, b, sj, ej - sj);
      if (c != 0) return c < 0;
      i = ei;
      j = ej;
      continue;
    }
    const int x = std::tolower(static_cast<unsigned char>(a[i]));
    const int y = std::tolower(static_cast<unsigned char>(b[j]));
    if (x != y) return x < y;
    ++i;
    ++j;
  }
  return a.size() - i < b.size() - j;
}

// Sorted entries into ranges of at most `max` items per menu, nested.
MenuGroup ByRange(const std::vector<std::string>& names, const std::vector<std::size_t>& sorted,
                  std::size_t begin, std::size_t end, std::size_t max, std::string title) {
  MenuGroup group;
  group.title = std::move(title);
  const std::size_t count = end - begin;
  if (count <= max) {
    group.entries.assign(sorted.begin() + static_cast<std::ptrdiff_t>(begin),
                         sorted.begin() + static_cast<std::ptrdiff_t>(end));
    return group;
  }
  // The smallest chunk, a power of `max`, that leaves at most `max` chunks.
  std::size_t chunk = max;
  while ((count + chunk - 1) / chunk > max) chunk *= max;
  for (std::size_t at = begin; at < end; at += chunk) {
    const std::size_t stop = std::min(end, at + chunk);
    group.groups.push_back(
        ByRange(names, sorted, at, stop, max, names[sorted[at]] + " … " + names[sorted[stop - 1]]));
  }
  return group;
}
}  // namespace

MenuGroup GroupForMenu(const std::vector<std::string>& names, const std::vector<std::size_t>& which,
                       std::size_t maxPerMenu) {
  const std::size_t max = std::max<std::size_t>(maxPerMenu, 2);
  MenuGroup top;
  if (which.size() <= max) {
    top.entries = which;
    return top;
  }
  std::vector<std::size_t> sorted = which;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [&names](std::size_t a, std::size_t b) { return NaturalLess(names[a], names[b]); });
  // By first letter, when that gives a menu of a few letters.
  std::vector<std::pair<std::string, std::size_t>> letters;  // letter, first position
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    const std::string letter = FirstLetter(names[sorted[i]]);
    if (letters.empty() || letters.back().first != letter) letters.emplace_back(letter, i);
  }
  if (letters.size() < 2 || letters.size() > max) return ByRange(names, sorted, 0, sorted.size(), max, "");
  for (std::size_t l = 0; l < letters.size(); ++l) {
    const std::size_t end = l + 1 < letters.size() ? letters[l + 1].second : sorted.size();
    top.groups.push_back(ByRange(names, sorted, letters[l].second, end, max, letters[l].first));
  }
  return top;
}

}  // namespace dresk
