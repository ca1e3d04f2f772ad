// Choosing cables and materials as the menus do, the tooltips that name the
// choice, the user's own cables and the choice kept in the settings file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <fstream>
#include <string>

#include "tests/support/form_fixture.h"
#include "core/copy_text.h"
#include "core/number_text.h"
#include "shell/logic/data_choices.h"
#include "shell/logic/data_paths.h"
#include "shell/logic/settings_file.h"
#include "tests/support/files.h"

namespace dresk {
namespace {

namespace fs = std::filesystem;

// The shipped cable list in the source tree, found through the DRESK_SOURCE_DIR build definition.
const std::string kShipped = std::string(DRESK_SOURCE_DIR) + "/data/cables.ini";

using support::ReadFile;

// Each test gets a fresh form from FormTest, whose helpers (Text, Type, Up, Click, Id and the
// rest) the tests call unqualified, plus a DataChoices bound to that form. The constructor lists a
// first candidate that does not exist, so the loader moves on to the shipped list, and names a
// user file under the temporary directory that does not exist yet.
class DataChoicesTest : public FormTest {
 protected:
  DataChoicesTest() {
    data.Load({(dir / "missing.ini").string(), kShipped}, (dir / "share" / "app" / "cables.ini").string());
  }

  // Members are initialized in declaration order, temp then dir from it then data, so dir is set
  // before the constructor body uses it.
  support::TempDir temp{"dresk-data"};
  const fs::path dir = temp.path();
  DataChoices data{form};
};

TEST_F(DataChoicesTest, LoadsTheFirstListThatCanBeRead) {
  // The missing first candidate is not counted as a problem.
  EXPECT_TRUE(data.LoadProblems().empty());
  EXPECT_GE(data.Cables().size(), 25u);
  const auto kinds = data.Kinds();
  ASSERT_FALSE(kinds.empty());
  EXPECT_EQ(kinds.front(), "50 Ω coaxial");
}

// Choosing a cable acts like typing its velocity factor: the field shows 0.85, the state holds it,
// the lengths in Panel12 change, focus moves to the field and tooltips on the field and on Panel10
// name the cable. An unknown name returns false and keeps the earlier choice.
TEST_F(DataChoicesTest, ChoosingACableFillsTheFieldAsTypingWould) {
  const std::string before = Text("Panel12");
  ASSERT_TRUE(data.ChooseCable("Times Microwave LMR-400"));
  EXPECT_EQ(Text("PBNumEdit4"), "0.85");
  EXPECT_EQ(state.VelocityFactor, 0.85L);
  EXPECT_NE(Text("Panel12"), before);  // the lengths were recalculated
  EXPECT_EQ(Focused(), "PBNumEdit4");
  EXPECT_TRUE(Errors().empty());
  EXPECT_NE(data.ToolTip(Id("PBNumEdit4")).find("Cable: Times Microwave LMR-400 (50 Ω, VF 0.85, outer diameter 10.29 mm)"),
            std::string::npos);
  EXPECT_NE(data.ToolTip(Id("Panel10")).find("Loss on Times Microwave LMR-400"), std::string::npos);
  EXPECT_FALSE(data.ChooseCable("No such cable"));
  EXPECT_EQ(data.ChosenCable()->name, "Times Microwave LMR-400");
}

// The choice ends on any change to the velocity-factor field, typed, stepped with its spin button
// or filled with a measured value, and its tooltips go with it; a change to another field leaves
// it.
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
  // Materials are asserted only once the line type is strip line; the line type is stepped at most
  // six times, so the search ends even if strip line is never reached.
  Up("SpinButton14");
  for (int i = 0; i < 5 && state.LineType != LineType::StripLine; ++i) Up("SpinButton14");
  ASSERT_EQ(state.LineType, LineType::StripLine);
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

// Remember appends a [Cable] section after the existing text, leaving the rest byte for byte, and
// with no choice writes nothing; WritePlacement rewrites the placement and keeps that section.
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

// SaveMyCable takes name, velocity factor, impedance and source. The first save creates the user
// file and adds the user's own kind last in the list; 0.655 shows as 0.66 in the field.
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
  // Names with brackets, an embedded NUL or a tab are refused; the NUL one is built with an
  // explicit length so the string does not stop at it.
  for (const std::string& bad : {std::string("[bad]"), std::string("nul\0inside", 11), std::string("tab\tname")}) {
    EXPECT_FALSE(data.SaveMyCable(bad, 0.8, 50, "x", &problem));
  }
  // Velocity factors of 1.2 and 0.1 are refused as well.
  EXPECT_FALSE(data.SaveMyCable("Too fast", 1.2, 50, "x", &problem));
  EXPECT_FALSE(data.SaveMyCable("Too slow", 0.1, 50, "x", &problem));

  // A fresh reader of the saved file finds the replaced entry, with 0.66 and the second source,
  // under the user's kind.
  DataChoices reread(form);
  reread.Load({kShipped}, file);
  EXPECT_TRUE(reread.LoadProblems().empty());
  const Cable* mine = FindCable(reread.Cables(), "Junk-box RG-58");
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(mine->kind, kMyCablesKind);
  EXPECT_EQ(mine->velocity, 0.66);
  EXPECT_EQ(mine->source, "measured again");
  std::set<std::string> files;
  for (const auto& e : fs::directory_iterator(fs::path(file).parent_path())) files.insert(e.path().filename());
  EXPECT_EQ(files, (std::set<std::string>{"cables.ini", "cables.ini.lock"})) << "no temporary file is left behind";
}

// Each save takes the file as it now is on disk, so an entry another writer appended between two
// saves survives the second save and becomes findable in this copy too.
TEST_F(DataChoicesTest, ASaveKeepsWhatAnotherCopySavedAndListsIt) {
  std::string problem;
  ASSERT_TRUE(data.SaveMyCable("Alpha", 0.7, 50, "a", &problem)) << problem;
  // Another running copy adds Beta behind this one's back.
  const std::string file = data.UserFile();
  ASSERT_TRUE(support::WriteFile(file, ReadFile(file) + "\n[Beta]\nkind = x\nimpedance = 50\nvelocity = 0.6\nsource = b\n"));
  ASSERT_TRUE(data.SaveMyCable("Gamma", 0.8, 50, "g", &problem)) << problem;
  for (const char* name : {"Alpha", "Beta", "Gamma"}) {
    EXPECT_NE(data.Find(name), nullptr) << name;
    EXPECT_NE(ReadFile(file).find(std::string("[") + name + "]"), std::string::npos) << name;
  }
}

// A file the reader refuses, whose problem names UTF-16, is listed once under Refused; a save into
// it fails with a problem naming the file and the encoding, leaves its bytes untouched and adds
// nothing in memory.
TEST_F(DataChoicesTest, AFileThatCannotBeRewrittenFailsTheSaveAndIsKept) {
  const std::string file = data.UserFile();
  fs::create_directories(fs::path(file).parent_path());
  // The explicit length keeps the embedded zero bytes.
  const std::string utf16("\xFF\xFE[\0M\0]\0", 8);
  ASSERT_TRUE(support::WriteFile(file, utf16));
  DataChoices again(form);
  again.Load({kShipped}, file);
  ASSERT_EQ(again.Refused().size(), 1u);
  EXPECT_EQ(again.Refused()[0].file, file);
  std::string problem;
  EXPECT_FALSE(again.SaveMyCable("Mine", 0.7, 50, "m", &problem));
  EXPECT_NE(problem.find(file), std::string::npos) << problem;
  EXPECT_NE(problem.find("UTF-16"), std::string::npos) << problem;
  EXPECT_EQ(ReadFile(file), utf16);
  EXPECT_EQ(again.Find("Mine"), nullptr);
}

// Of the four entries only ok is taken: the one with a NUL in its name (kept by the explicit
// length), the one reusing a shipped name and the one with out-of-range loss figures give three
// reasons under one Refused item for the file, and the shipped Belden 9913 keeps its own kind.
TEST_F(DataChoicesTest, RefusedEntriesAreListedByFile) {
  const std::string file = data.UserFile();
  fs::create_directories(fs::path(file).parent_path());
  ASSERT_TRUE(support::WriteFile(file, std::string("[ok]\nkind = x\nimpedance = 50\nvelocity = 0.7\nsource = s\n"
                                                   "[nul\0name]\nkind = x\nimpedance = 50\nvelocity = 0.7\nsource = s\n"
                                                   "[Belden 9913]\nkind = x\nimpedance = 50\nvelocity = 0.7\nsource = s\n"
                                                   "[absurd]\nkind = x\nimpedance = 50\nvelocity = 0.7\nsource = s\n"
                                                   "loss = 1:1e200, 2:1e300\n",
                                                   263)));
  DataChoices again(form);
  again.Load({kShipped}, file);
  ASSERT_EQ(again.Refused().size(), 1u);
  EXPECT_EQ(again.Refused()[0].file, file);
  EXPECT_EQ(again.Refused()[0].reasons.size(), 3u);
  EXPECT_NE(again.Find("ok"), nullptr);
  EXPECT_EQ(again.Find("absurd"), nullptr);
  EXPECT_EQ(again.Find("Belden 9913")->kind, "50 Ω coaxial");
}

// Neither a FIFO nor a symlink to /dev/zero counts as a regular file, so both candidates are
// refused and the shipped list after them is loaded; the FIFO given again as the user file makes
// the third refusal.
TEST_F(DataChoicesTest, AShippedListThatIsNoRegularFileGivesWayToTheNext) {
  const std::string fifo = (dir / "fifo.ini").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string zero = (dir / "zero.ini").string();
  ASSERT_EQ(symlink("/dev/zero", zero.c_str()), 0);
  DataChoices again(form);
  again.Load({fifo, zero, kShipped}, fifo);
  EXPECT_TRUE(again.ShippedListFound());
  EXPECT_GE(again.Cables().size(), 25u);
  ASSERT_EQ(again.Refused().size(), 3u);  // both candidates, and the user file
  for (const RefusedCables& r : again.Refused()) EXPECT_EQ(r.reasons, std::vector<std::string>{"the file is not a regular file"});
}

// Each square is clicked red first; a cable choice then returns both Panel8 and Panel9 to
// clBtnFace whichever one was red.
TEST_F(DataChoicesTest, ACableChoiceClearsBothDielectricSquares) {
  // The start-up shows the air square red.
  for (const char* square : {"Panel8", "Panel9"}) {
    Click(square);
    ASSERT_EQ(ColourOf(square), Colour::clRed);
    ASSERT_TRUE(data.ChooseCable("Times Microwave LMR-400"));
    EXPECT_EQ(ColourOf("Panel8"), Colour::clBtnFace) << square;
    EXPECT_EQ(ColourOf("Panel9"), Colour::clBtnFace) << square;
  }
  // A restored choice too.
  const std::string path = (dir / kSettingsFileName).string();
  // The chosen cable is stored so Restore below has a choice to apply once Panel9 is red again.
  ASSERT_TRUE(data.Remember(path));
  Click("Panel9");
  data.Restore(path);
  EXPECT_EQ(ColourOf("Panel9"), Colour::clBtnFace);
}

// The second line of the coaxial lengths block names the cable; among all blocks, only one equal
// to that block contains the cable line.
TEST_F(DataChoicesTest, TheCoaxialLengthsCopyNamesTheCable) {
  ASSERT_TRUE(data.ChooseCable("Belden 9913"));
  const std::vector<std::string> lines = CalculatorLines(form, Id("PBNumEdit4"), data.ChosenCable()->name);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[1], "Cable: Belden 9913");
  // Only the coaxial lengths name it.
  for (const std::vector<std::string>& block : AllCalculatorLines(form, "Belden 9913")) {
    const bool named = std::find(block.begin(), block.end(), "Cable: Belden 9913") != block.end();
    EXPECT_EQ(named, block == lines) << block[0];
  }
}

// A stored name that this run never chose stays as written; once a choice is made and then ended
// by hand, Remember removes the [Cable] section altogether, so no empty Name is left.
TEST_F(DataChoicesTest, NoEmptyCableNameIsWritten) {
  const std::string path = (dir / kSettingsFileName).string();
  const std::string placement = "[Position]\nLeft=40\nTop=50\nWidth=600\nHeight=480\n";
  // A name this run does not list (the user's file unreadable for now) is
  // kept for a later run.
  ASSERT_TRUE(support::WriteFile(path, placement + "[Cable]\nName=Gone for now\n"));
  ASSERT_TRUE(data.Remember(path));
  EXPECT_EQ(ReadFile(path), placement + "[Cable]\nName=Gone for now\n");
  // A choice ended in this run takes its name and section away.
  ASSERT_TRUE(data.ChooseCable("Belden 9913"));
  ASSERT_TRUE(data.Remember(path));
  EXPECT_EQ(ReadSetting(path, kCableSection, "Name"), "Belden 9913");
  Type("PBNumEdit4", "0.5");
  ASSERT_TRUE(data.Remember(path));
  EXPECT_EQ(ReadFile(path), placement);
}

// The velocity-factor field has two decimals: a finer figure, of a cable or
// measured, is used rounded, and the tooltip says which value is used.
TEST_F(DataChoicesTest, ATooltipSaysWhichRoundedValueIsUsed) {
  // 0.661257 fills the field as 0.66 and the tooltip quotes the full figure with a line saying the
  // rounded one is used; a figure that fits the field, like 0.85, gets no such line.
  std::string problem;
  ASSERT_TRUE(data.SaveMyCable("Junk-box RG-58", 0.661257, 50, "measured: quarter-wave open stub", &problem))
      << problem;
  ASSERT_TRUE(data.ChooseCable("Junk-box RG-58"));
  EXPECT_EQ(Text("PBNumEdit4"), "0.66");
  EXPECT_NE(data.ToolTip(Id("PBNumEdit4")).find("\nVF 0.661257; the field holds 0.66, which the calculation uses\n"),
            std::string::npos)
      << data.ToolTip(Id("PBNumEdit4"));
  ASSERT_TRUE(data.ChooseCable("Times Microwave LMR-400"));  // 0.85 fits the field
  EXPECT_EQ(data.ToolTip(Id("PBNumEdit4")).find("the field holds"), std::string::npos);

  // A measurement put in without a name says how it was measured.
  data.UseMeasured(0.661257L, "measured: quarter-wave open stub, 1.3 m resonant at 37.8 MHz");
  EXPECT_EQ(data.ChosenCable(), nullptr);
  EXPECT_EQ(Text("PBNumEdit4"), "0.66");
  EXPECT_EQ(data.ToolTip(Id("PBNumEdit4")),
            "VF 0.661257 (measured: quarter-wave open stub, 1.3 m resonant at 37.8 MHz)\n"
            "VF 0.661257; the field holds 0.66, which the calculation uses");
  Type("PBNumEdit4", "0.7");  // a value typed by hand is no measurement
  EXPECT_EQ(data.ToolTip(Id("PBNumEdit4")), "");
}

// Every figure of the program's own words follows the user's number
// format; the sources are cited as they are.
TEST_F(DataChoicesTest, TooltipsWriteFiguresInTheUsersFormat) {
  // CurrentNumberFormat gives a reference to the format in use, so assigning to it changes every
  // later figure; it is saved here and put back at the end. With this format 0.85 reads 0,85 and
  // 3.38 reads 3,38.
  const NumberFormat saved = CurrentNumberFormat();
  CurrentNumberFormat() = {',', '.'};
  ASSERT_TRUE(data.ChooseCable("Times Microwave LMR-400"));
  const std::string cable = data.ToolTip(Id("PBNumEdit4"));
  EXPECT_NE(cable.find("(50 Ω, VF 0,85, outer diameter 10,29 mm"), std::string::npos) << cable;
  EXPECT_NE(data.ToolTip(Id("Panel12")).find(" = 299,793 / "), std::string::npos);
  for (int i = 0; i < 5 && state.LineType != LineType::StripLine; ++i) Up("SpinButton14");
  ASSERT_TRUE(data.ChooseMaterial("Rogers RO4003C (process εr)"));
  const std::string material = data.ToolTip(Id("ErValue"));
  EXPECT_NE(material.find("process εr 3,38 ± 0,05"), std::string::npos) << material;
  EXPECT_NE(material.find("\n3,38; the field holds 3,4, which the calculation uses"), std::string::npos) << material;
  CurrentNumberFormat() = saved;
}

// The steepest cable the reader accepts, at frequencies the field takes:
// no tooltip shows a figure that is not finite or overflowed.
TEST_F(DataChoicesTest, NoTooltipShowsAFigureThatIsNoNumber) {
  const std::string file = data.UserFile();
  fs::create_directories(fs::path(file).parent_path());
  ASSERT_TRUE(support::WriteFile(file, "[Steep]\nkind = x\nimpedance = 50\nvelocity = 0.7\nloss = 1:999, 2:1000\nsource = s\n"));
  DataChoices again(form);
  again.Load({kShipped}, file);
  ASSERT_TRUE(again.ChooseCable("Steep"));
  // Each frequency, from 1E-300 up to 1E4000, is typed in turn, and the tooltip of every result
  // field is searched for each listed text.
  for (const char* mhz : {"1E300", "1E-300", "1E4000", "1000000", "0.001"}) {
    Type("PBNumEdit5", mhz);
    for (const char* id : {"Panel10", "Panel11", "Panel13", "Panel12", "PBNumEdit4"}) {
      const std::string tip = again.ToolTip(Id(id));
      SCOPED_TRACE(std::string(mhz) + " " + id + ": " + tip);
      for (const char* bad : {"inf", "nan", "INF", "NAN", "18446744"}) EXPECT_EQ(tip.find(bad), std::string::npos) << bad;
    }
  }
}

// UserDataDirectory uses XDG_DATA_HOME when it is absolute and otherwise HOME plus /.local/share;
// HOME is set beforehand so the fallback has a value to compare with.
TEST(DataPaths, UserDirectoryFollowsXdgDataHome) {
  const char* savedXdg = std::getenv("XDG_DATA_HOME");
  // The value is copied because later setenv calls may overwrite the string getenv returned.
  const std::string keep = savedXdg ? savedXdg : "";
  setenv("XDG_DATA_HOME", "/tmp/x", 1);
  EXPECT_EQ(UserDataDirectory(), "/tmp/x/dresk-transmission-line-calculator");
  setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored
  setenv("HOME", getenv("HOME") ? getenv("HOME") : "/home/u", 1);
  EXPECT_EQ(UserDataDirectory(), std::string(getenv("HOME")) + "/.local/share/dresk-transmission-line-calculator");
  // XDG_DATA_HOME is put back, or removed if it was unset, so later tests see it as before.
  if (savedXdg) setenv("XDG_DATA_HOME", keep.c_str(), 1); else unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace dresk
