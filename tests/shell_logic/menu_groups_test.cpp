// A long cable list split into menus a user can find things in: no menu
// holds more than the limit, every cable is in exactly one place, and the
// places are in alphabetical order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell/logic/menu_groups.h"

namespace dresk {
namespace {

// Every entry under `g` in menu order; fails on a menu holding too many.
void Walk(const MenuGroup& g, std::size_t max, std::vector<std::size_t>* order, int depth = 0) {
  EXPECT_LE(g.entries.size() + g.groups.size(), max) << g.title;
  EXPECT_LT(depth, 6);
  order->insert(order->end(), g.entries.begin(), g.entries.end());
  for (const MenuGroup& sub : g.groups) {
    EXPECT_FALSE(sub.title.empty());
    Walk(sub, max, order, depth + 1);
  }
}

std::vector<std::size_t> All(std::size_t n) {
  std::vector<std::size_t> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = i;
  return v;
}

TEST(MenuGroups, AShortListStaysAsItIs) {
  const std::vector<std::string> names = {"Zeta", "alpha", "Mu"};
  const MenuGroup top = GroupForMenu(names, {2, 0}, 40);
  EXPECT_EQ(top.entries, (std::vector<std::size_t>{2, 0}));
  EXPECT_TRUE(top.groups.empty());
}

TEST(MenuGroups, ThousandsAreSplitByLetterAndRange) {
  const struct {
    const char* what;
    std::vector<std::string> names;
  } cases[] = {
      // One first letter for all: ranges, nested.
      {"one letter", [] {
         std::vector<std::string> n;
         for (int i = 0; i < 20000; ++i) n.push_back("Cable " + std::to_string((i * 7919) % 20000));
         return n;
       }()},
      // Many letters, mixed case and a letter beyond ASCII.
      {"many letters", [] {
         std::vector<std::string> n;
         for (int i = 0; i < 3000; ++i) {
           const char letter = static_cast<char>((i % 2 ? 'a' : 'A') + i % 26);
           n.push_back(std::string(1, letter) + "-" + std::to_string(i));
         }
         n.push_back("Ölflex 10");
         n.push_back("Ölflex 2");
         return n;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const MenuGroup top = GroupForMenu(c.names, All(c.names.size()), 40);
    std::vector<std::size_t> order;
    Walk(top, 40, &order);
    ASSERT_EQ(order.size(), c.names.size());
    std::vector<std::size_t> seen = order;
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, All(c.names.size()));  // each once
    // Names in the order people expect: letters without regard to case,
    // numbers by value ("Cable 2" before "Cable 10").
    const auto key = [&](std::size_t index) {
      const std::string& n = c.names[index];
      const std::size_t digits = n.find_first_of("0123456789");
      return std::make_pair(static_cast<char>(std::tolower(static_cast<unsigned char>(n[0]))) + n.substr(1, digits - 1),
                            std::stol(n.substr(digits)));
    };
    for (std::size_t i = 1; i < order.size(); ++i) ASSERT_LT(key(order[i - 1]), key(order[i])) << i;
  }
  // The letters are the top menu when they are few.
  const MenuGroup letters = GroupForMenu(cases[1].names, All(cases[1].names.size()), 40);
  ASSERT_EQ(letters.groups.size(), 27u);
  EXPECT_EQ(letters.groups.front().title, "A");
  EXPECT_EQ(letters.groups.back().title, "Ö");
  EXPECT_EQ(letters.groups.back().entries.size(), 2u);
  // Ranges say where they run.
  const MenuGroup ranges = GroupForMenu(cases[0].names, All(cases[0].names.size()), 40);
  EXPECT_EQ(ranges.groups.front().title, "Cable 0 … Cable 1599");
}

}  // namespace
}  // namespace dresk
