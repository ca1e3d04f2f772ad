// The help's pages of the line models: one for every model the engine has,
// in the help file's contents and file list, linked from the Line designer's
// page; and the command-line examples on them print what dresk prints today.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "rf/line_model.h"
#include "tests/cli/cli_test_support.h"

namespace dresk::cli {
namespace {

const std::string kHelp = std::string(DRESK_SOURCE_DIR) + "/docs/help/";

std::string Read(const std::string& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string Unescaped(std::string text) {
  for (const auto& [entity, c] : {std::pair<std::string, std::string>{"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}}) {
    for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1)) {
      text.replace(at, entity.size(), c);
    }
  }
  return text;
}

TEST(HelpPages, EveryLineModelHasItsPageListedAndLinked) {
  const std::string project = Read(kHelp + "Tolvani.qhp");
  const std::string designer = Read(kHelp + "html/line-designer.html");
  ASSERT_FALSE(project.empty());
  ASSERT_FALSE(designer.empty());
  for (const rf::LineModel* model : rf::LineModels()) {
    const std::string name = "line-" + model->Id() + ".html";
    SCOPED_TRACE(name);
    const std::string page = Read(kHelp + "html/" + name);
    ASSERT_FALSE(page.empty()) << "no help page";
    EXPECT_NE(project.find("<file>html/" + name + "</file>"), std::string::npos);
    EXPECT_NE(project.find("ref=\"html/" + name + "\""), std::string::npos) << "not in the contents";
    EXPECT_NE(designer.find("href=\"" + name + "\""), std::string::npos) << "not linked from the Line designer";
    for (const char* section : {"equations", "validity", "measured", "results", "command-line"}) {
      EXPECT_NE(page.find("<a name=\"" + std::string(section) + "\">"), std::string::npos) << section;
    }
    EXPECT_NE(page.find("Source: "), std::string::npos);
  }
}

TEST(HelpPages, EveryPageIsInTheHelpFile) {
  const std::string project = Read(kHelp + "Tolvani.qhp");
  int pages = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kHelp + "html")) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".html") continue;
    ++pages;
    EXPECT_NE(project.find("<file>html/" + name + "</file>"), std::string::npos) << name;
  }
  EXPECT_GT(pages, 0);
}

// "$ dresk line ..." followed by its output, in a <pre> block of a model's
// page: the same command run now prints the same.
TEST(HelpPages, CommandLineExamplesPrintWhatTheyShow) {
  const std::regex block("<pre>\\$ dresk ([^\\n]*)\\n([^<]*)</pre>");
  int examples = 0;
  for (const rf::LineModel* model : rf::LineModels()) {
    const std::string page = Read(kHelp + "html/line-" + model->Id() + ".html");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), block); it != std::sregex_iterator(); ++it) {
      std::istringstream words(Unescaped((*it)[1].str()));
      Args args;
      for (std::string word; words >> word;) args.push_back(word);
      SCOPED_TRACE("dresk " + (*it)[1].str());
      const Ran o = RunDresk(args);
      ASSERT_EQ(o.status, 0) << o.err;
      EXPECT_EQ(o.out, Unescaped((*it)[2].str()) + "\n");
      ++examples;
    }
  }
  EXPECT_GE(examples, static_cast<int>(rf::LineModels().size()));
}

}  // namespace
}  // namespace dresk::cli
