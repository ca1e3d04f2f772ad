// The manual page says what the help says: every command, every option of
// every command's help, and every line type the engine has.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "rf/line_model.h"
#include "tests/cli/cli_test_support.h"

namespace dresk::cli {
namespace {

std::string ManualPage() {
  std::ifstream file(std::string(DRESK_SOURCE_DIR) + "/packaging/dresk.1.in");
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// A word as groff source writes it: each hyphen escaped.
std::string Groff(const std::string& word) {
  std::string out;
  for (const char c : word) out += c == '-' ? std::string("\\-") : std::string(1, c);
  return out;
}

TEST(ManualPage, NamesEveryCommandAndOptionOfTheHelp) {
  const std::string page = ManualPage();
  ASSERT_FALSE(page.empty());
  const std::regex option("--[a-z][a-z0-9-]*");
  for (const Command& c : Commands()) {
    EXPECT_NE(page.find("\n.BI \"" + std::string(c.name) + " "), std::string::npos) << c.name;
    const std::string usage = c.usage;
    for (auto it = std::sregex_iterator(usage.begin(), usage.end(), option); it != std::sregex_iterator(); ++it) {
      EXPECT_NE(page.find(Groff(it->str())), std::string::npos) << c.name << " " << it->str();
    }
  }
  for (const char* general : {"--help", "--version", "--json"}) {
    EXPECT_NE(GeneralHelp().find(general), std::string::npos);
    EXPECT_NE(page.find(Groff(general)), std::string::npos) << general;
  }
  for (const rf::LineModel* model : rf::LineModels()) {
    EXPECT_NE(page.find(Groff(model->Id())), std::string::npos) << model->Id();
    EXPECT_NE(std::string(kLineUsage).find(model->Id()), std::string::npos) << model->Id();
    for (const rf::Parameter& p : model->Parameters()) {
      EXPECT_NE(page.find(Groff("--" + p.key)), std::string::npos) << model->Id() << " --" << p.key;
    }
  }
}

}  // namespace
}  // namespace dresk::cli
