// A long list split into menus a user can still find things in: no menu
// holds more than a given number of entries. Short lists stay as they are;
// a long one is sorted (letters without regard to case, digits by their
// number) and split by first letter, and a letter (or the
// whole list) with too many entries into ranges "first … last", nested as
// deep as needed.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace dresk {

struct MenuGroup {
  std::string title;                 // empty for the top
  std::vector<std::size_t> entries;  // indices into the names, in menu order
  std::vector<MenuGroup> groups;     // sub-menus, after the entries
};

// Groups `which` (indices into `names`) so that no menu holds more than
// `maxPerMenu` (at least 2) entries and sub-menus together. Time grows with
// n log n.
MenuGroup GroupForMenu(const std::vector<std::string>& names, const std::vector<std::size_t>& which,
                       std::size_t maxPerMenu);

}  // namespace dresk
