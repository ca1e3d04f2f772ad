// Choosing cables and materials as the menus do, the tooltips that name the
// choice, the user's own cables and the choice kept in the settings file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "form_fixture.h"
#include "core/number_text.h"
#include "shell/logic/data_choices.h"
#include "shell/logic/data_paths.h"
#include "shell/logic/settings_file.h"
#include "tests/support/files.h"

namespace dresk {
namespace {

namespace fs = std::filesystem;

const std::string kShipped = std::string(DRESK_SOURCE_DIR) + "/data/cables.ini";

using support::ReadFile;

class DataChoicesTest : public FormTest {
 protected:
  DataChoicesTest() {
    data.Load({(dir / "missing.ini").string(), kShipped}, (dir / "share" / "app" / "cables.ini").string());
  }

  support::TempDir temp{"dresk-data"};
  const fs::path dir = temp.path();
  DataChoices data{form};
};

TEST_F(DataChoicesTest, LoadsTheFirstListThatCanBeRead) {
  EXPECT_TRUE(data.LoadProblems().empty());
  EXPECT_GE(data.Cables().size(), 25u);
  const auto kinds = data.Kinds();
  ASSERT_FALSE(kinds.empty());
  EXPECT_EQ(kinds.front(), "50 Ω coaxial");
}

TEST_F(DataChoicesTest, ChoosingACableFillsTheFieldAsTypingWould) {
  const std::string before = Text("Panel12");
  ASSERT_TRUE(data.ChooseCable("Times Microwave LMR-400"));
  EXPECT_EQ(Text("PBNumEdit4"), "0.85");
  EXPECT_EQ(state.VelocityFactor, 0.85L);
  EXPECT_NE(Text("Panel12"), before);  // the lengths were recalculated
  EXPECT_EQ(Focused(), "PBNumEdit4");
  EXPECT_TRUE(Errors().empty());
  EXPECT_NE(data.ToolTip(Id("PBNumEdit4")).find("Cable: Times Microwave LMR-400"), std::string::npos);
  EXPECT_NE(data.ToolTip(Id("Panel10")).find("Loss on Times Microwave LMR-400"), std::string::npos);
  EXPECT_FALSE(data.ChooseCable("No such cable"));
  EXPECT_EQ(data.ChosenCable()->name, "Times Microwave LMR-400");
}

TEST_F(DataChoicesTest, AValueChangedByHandEndsTheChoice) {
  ASSERT_TRUE(data.ChooseCable("SSB Aircell 7"));
  EXPECT_NE(data.ChosenCable(), nullptr);
  Type("PBNumEdit4", "0.7");
  EXPECT_EQ(data.ChosenCable(), nullptr);
  EXPECT_EQ(data.ToolTip(Id("PBNumEdit4")), "");
  EXPECT_EQ(data.ToolTip(Id("Panel10")).find("Loss on"), std::string::npos);

  ASSERT_TRUE(data.ChooseCable("SSB Aircell 7"));
  Up("SpinButton4");  // a step is a change by hand too
  EXPECT_EQ(data.ChosenCable(), nullptr);

  // A measured value filled in ends the choice too.
  ASSERT_TRUE(data.ChooseCable("SSB Aircell 7"));
  data.Fill(Id("PBNumEdit4"), 0.79L);
  EXPECT_EQ(Text("PBNumEdit4"), "0.79");
  EXPECT_EQ(data.ChosenCable(), nullptr);

  // Typing into another field leaves the choice.
  ASSERT_TRUE(data.ChooseCable("SSB Aircell 7"));
  Type("PBNumEdit5", "50");
  EXPECT_NE(data.ChosenCable(), nullptr);
}

TEST_F(DataChoicesTest, ChoosingAMaterialFillsThePermittivity) {
  Up("SpinButton14");
  for (int i = 0; i < 5 && state.LineType != 5; ++i) Up("SpinButton14");
  ASSERT_EQ(state.LineType, 5);
  ASSERT_TRUE(data.ChooseMaterial("FR-4"));
  EXPECT_EQ(Text("ErValue"), "4.5");
  EXPECT_EQ(state.Er, 4.5L);
  EXPECT_NE(data.ToolTip(Id("ErValue")).find("Material: FR-4"), std::string::npos);
  ASSERT_TRUE(data.ChooseMaterial("Rogers RO4003C (design εr)"));
  EXPECT_NE(data.ToolTip(Id("ErValue")).find("design εr"), std::string::npos);
  EXPECT_EQ(Text("ErValue"), "3.6");
  // The field rounds the figure to its one decimal: the tooltip says which
  // value the calculation uses. FR-4's 4.5 needs no such word.
  EXPECT_NE(data.ToolTip(Id("ErValue")).find("the field holds 3.6, which the calculation uses"), std::string::npos);
  ASSERT_TRUE(data.ChooseMaterial("FR-4"));
  EXPECT_EQ(data.ToolTip(Id("ErValue")).find("the field holds"), std::string::npos);
  EXPECT_FALSE(data.ChooseMaterial("Cardboard"));
}

TEST_F(DataChoicesTest, TheChoiceIsKeptBesideThePlacement) {
  const std::string path = (dir / kSettingsFileName).string();
  {
    std::ofstream out(path, std::ios::binary);
    out << "; the user's comment\n[Position]\nLeft=40\nTop=50\nWidth=600\nHeight=480\n\n[Other]\nKey=1\n";
  }
  // Without a choice the file stays as it is.
  const std::string untouched = ReadFile(path);
  ASSERT_TRUE(data.Remember(path));
  EXPECT_EQ(ReadFile(path), untouched);
  ASSERT_TRUE(data.ChooseCable("Belden 9913"));
  ASSERT_TRUE(data.Remember(path));
  EXPECT_EQ(ReadFile(path),
            "; the user's comment\n[Position]\nLeft=40\nTop=50\nWidth=600\nHeight=480\n\n[Other]\nKey=1\n"
            "[Cable]\nName=Belden 9913\n");
  // The placement writer keeps the new section.
  ASSERT_TRUE(WritePlacement(path, {1, 2, 3, 4}));
  EXPECT_EQ(ReadSetting(path, kCableSection, "Name"), "Belden 9913");

  // The next run chooses it again, without moving the focus.
  HeadlessPlatform p2;
  TForm1 next(p2);
  next.UserShow();
  next.UserActivate();
  DataChoices again(next);
  again.Load({kShipped}, "");
  const ControlId focus = next.window.Focused();
  again.Restore(path);
  EXPECT_EQ(next.window[next.PBNumEdit4].text, "0.84");
  EXPECT_EQ(next.state.VelocityFactor, 0.84L);
  EXPECT_EQ(next.window.Focused(), focus);
  ASSERT_NE(again.ChosenCable(), nullptr);
  EXPECT_EQ(again.ChosenCable()->name, "Belden 9913");

  // A choice ended by hand is stored as none.
  Type("PBNumEdit4", "0.5");
  ASSERT_TRUE(data.Remember(path));
  EXPECT_EQ(ReadSetting(path, kCableSection, "Name"), "");
  DataChoices third(next);
  third.Load({kShipped}, "");
  third.Restore(path);
  EXPECT_EQ(third.ChosenCable(), nullptr);
}

TEST_F(DataChoicesTest, MyCablesAreKeptInTheUsersFile) {
  std::string problem;
  ASSERT_TRUE(data.SaveMyCable("Junk-box RG-58", 0.655, 50, "measured: quarter-wave open stub", &problem))
      << problem;
  const std::string file = data.UserFile();
  ASSERT_TRUE(fs::exists(file));
  EXPECT_EQ(data.Kinds().back(), kMyCablesKind);
  ASSERT_TRUE(data.ChooseCable("Junk-box RG-58"));
  EXPECT_EQ(Text("PBNumEdit4"), "0.66");  // the field's two decimals
  // Saving under the same name replaces; a listed name is refused.
  ASSERT_TRUE(data.SaveMyCable("Junk-box RG-58", 0.66, 50, "measured again", &problem));
  EXPECT_FALSE(data.SaveMyCable("Belden 9913", 0.8, 50, "x", &problem));
  EXPECT_NE(problem.find("listed cable"), std::string::npos);
  EXPECT_FALSE(data.SaveMyCable("[bad]", 0.8, 50, "x", &problem));
  EXPECT_FALSE(data.SaveMyCable("Too fast", 1.2, 50, "x", &problem));

  DataChoices reread(form);
  reread.Load({kShipped}, file);
  EXPECT_TRUE(reread.LoadProblems().empty());
  const Cable* mine = FindCable(reread.Cables(), "Junk-box RG-58");
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(mine->kind, kMyCablesKind);
  EXPECT_EQ(mine->velocity, 0.66);
  EXPECT_EQ(mine->source, "measured again");
  int files = 0;
  for (const auto& e : fs::directory_iterator(fs::path(file).parent_path())) {
    (void)e;
    ++files;
  }
  EXPECT_EQ(files, 1) << "no temporary file is left behind";
}

TEST(DataPaths, UserDirectoryFollowsXdgDataHome) {
  const char* savedXdg = std::getenv("XDG_DATA_HOME");
  const std::string keep = savedXdg ? savedXdg : "";
  setenv("XDG_DATA_HOME", "/tmp/x", 1);
  EXPECT_EQ(UserDataDirectory(), "/tmp/x/dresk-transmission-line-calculator");
  setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored
  setenv("HOME", getenv("HOME") ? getenv("HOME") : "/home/u", 1);
  EXPECT_EQ(UserDataDirectory(), std::string(getenv("HOME")) + "/.local/share/dresk-transmission-line-calculator");
  if (savedXdg) setenv("XDG_DATA_HOME", keep.c_str(), 1); else unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace dresk
