// The data submenus reach the fields' one context menu: Cable on the velocity
// factor, Material on the strip line's permittivity, nothing on other fields.
#include <QAction>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <unistd.h>

#include <cstdlib>
#include <set>
#include <optional>
#include <QMessageBox>
#include <QTimer>
#include <QApplication>

#include "core/materials.h"
#include "gui_fixture.h"
#include "shell/logic/data_choices.h"
#include "shell/qt/context_menu.h"
#include "shell/qt/measure_dialog.h"
#include "tests/support/files.h"
#include "shell/qt/num_edit.h"

namespace dresk {
namespace {

class DataMenusTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    Start();
  }
  // The control menu of field `name`, as its right click opens it.
  void BuildMenu(QMenu& menu, const std::string& name) {
    BuildControlMenu(menu, *form, Id(name), Widget<NumericField>(name));
  }
  static QMenu* Submenu(QMenu& menu, const QString& objectName) {
    for (QAction* a : menu.actions()) {
      if (a->menu() != nullptr && a->menu()->objectName() == objectName) return a->menu();
    }
    return nullptr;
  }
};

TEST_F(DataMenusTest, EachFieldGetsItsOwnSubmenu) {
  const struct {
    const char* field;
    bool cable, material;
  } cases[] = {{"PBNumEdit4", true, false}, {"ErValue", false, true}, {"ImpedanceValue", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    auto* widget = Widget<NumericField>(c.field);
    QMenu menu(widget);
    BuildMenu(menu, c.field);
    EXPECT_EQ(Submenu(menu, "CableMenu") != nullptr, c.cable);
    EXPECT_EQ(Submenu(menu, "MaterialMenu") != nullptr, c.material);
  }
}

TEST_F(DataMenusTest, ChoosingAMaterialFillsThePermittivityAsTyping) {
  auto* er = Widget<NumericField>("ErValue");
  const std::string before = ModelText("ErValue");
  const long double erBefore = form->state.Er;
  ASSERT_NE(before, "2.1");
  QMenu menu(er);
  BuildMenu(menu, "ErValue");
  QMenu* materials = Submenu(menu, "MaterialMenu");
  ASSERT_NE(materials, nullptr);
  const Material* ptfe = nullptr;
  for (const Material& m : Materials()) {
    if (std::string(m.name).find("PTFE") != std::string::npos) ptfe = &m;
  }
  ASSERT_NE(ptfe, nullptr);
  for (QAction* a : materials->actions()) {
    if (a->text().startsWith(QString::fromUtf8(ptfe->name).replace('&', "&&"))) a->trigger();
  }
  EXPECT_EQ(ModelText("ErValue"), "2.1");
  EXPECT_EQ(form->state.Er, 2.1L);
  EXPECT_TRUE(platform.Errors().empty());
  // The choice is one step of the field's undo, recalculating as typing does.
  ASSERT_TRUE(er->History().CanUndo());
  er->UndoEdit();
  EXPECT_EQ(ModelText("ErValue"), before);
  EXPECT_EQ(form->state.Er, erBefore);
  er->RedoEdit();
  EXPECT_EQ(ModelText("ErValue"), "2.1");
}

// A user file of thousands of cables, two entries refused: every menu
// stays short, and the refused entries are named once, with the reasons.
class ManyCablesTest : public DataMenusTest {
 protected:
  void SetUp() override {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    saved_ = xdg != nullptr ? std::optional<std::string>(xdg) : std::nullopt;
    setenv("XDG_DATA_HOME", data_.path().c_str(), 1);
    const std::string folder = data_.Sub("dresk-transmission-line-calculator");
    mkdir(folder.c_str(), 0700);
    std::string text = "[no velocity]\nkind = x\nimpedance = 50\nsource = s\n"
                       "[bad\x01name]\nkind = x\nimpedance = 50\nvelocity = 0.7\nsource = s\n";
    for (int i = 0; i < 5000; ++i) {
      text += "[Coax " + std::to_string(i) + "]\nkind = x\nimpedance = 50\nvelocity = 0.66\nsource = s\n";
    }
    ASSERT_TRUE(support::WriteFile(folder + "/cables.ini", text));
    DataMenusTest::SetUp();
  }
  void TearDown() override {
    DataMenusTest::TearDown();
    if (saved_) setenv("XDG_DATA_HOME", saved_->c_str(), 1); else unsetenv("XDG_DATA_HOME");
  }
  // Opens every sub-menu below `menu` as the user would, counting entries.
  static void OpenAll(QMenu* menu, int* cables, int* longest) {
    emit menu->aboutToShow();
    *longest = std::max(*longest, static_cast<int>(menu->actions().size()));
    for (QAction* a : menu->actions()) {
      if (a->menu() != nullptr) OpenAll(a->menu(), cables, longest);
      else if (a->isCheckable()) ++*cables;
    }
  }

  support::TempDir data_{"dresk-xdg"};
  std::optional<std::string> saved_;
};

TEST_F(ManyCablesTest, EveryMenuStaysShortAndRefusedEntriesAreNamedOnce) {
  auto* vf = Widget<NumericField>("PBNumEdit4");
  QMenu menu(vf);
  BuildMenu(menu, "PBNumEdit4");
  QMenu* cables = Submenu(menu, "CableMenu");
  ASSERT_NE(cables, nullptr);
  QMenu* mine = nullptr;
  std::vector<QAction*> refused;
  for (QAction* a : cables->actions()) {
    if (a->menu() != nullptr && a->text() == "My cables") mine = a->menu();
    if (a->objectName() == "RefusedCables") refused.push_back(a);
  }
  ASSERT_NE(mine, nullptr);
  EXPECT_TRUE(mine->actions().isEmpty()) << "made only when opened";
  int count = 0, longest = 0;
  OpenAll(mine, &count, &longest);
  EXPECT_EQ(count, 5000);
  EXPECT_LE(longest, 40);
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0]->text().toStdString(), "2 entries of cables.ini could not be read…");
  // The reasons, in a box of their own.
  QString shown;
  QTimer::singleShot(0, [&shown] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shown = box->informativeText();
      box->accept();
    }
  });
  refused[0]->trigger();
  EXPECT_TRUE(shown.contains("line 1: no velocity")) << shown.toStdString();
  EXPECT_TRUE(shown.contains("line 5: the name holds a control character")) << shown.toStdString();
}

TEST_F(DataMenusTest, TheMeasureDialogRefusesAnImplausibleVelocityFactor) {
  MeasureDialog dialog(*window->Data(), window.get());
  auto* length = dialog.findChild<QDoubleSpinBox*>("StubLength");
  auto* frequency = dialog.findChild<QDoubleSpinBox*>("StubFrequency");
  auto* result = dialog.findChild<QLabel*>("StubResult");
  ASSERT_TRUE(length && frequency && result);
  QPushButton* use = nullptr;
  for (QPushButton* b : dialog.findChildren<QPushButton*>()) {
    if (b->text() == "&Use") use = b;
  }
  ASSERT_NE(use, nullptr);
  // A 1 mm stub at 0.001 MHz: a velocity factor of about 1.3e-14.
  length->setValue(0.001);
  frequency->setValue(0.001);
  double vf = 0;
  EXPECT_FALSE(dialog.Result(&vf));
  EXPECT_FALSE(use->isEnabled());
  EXPECT_TRUE(result->text().contains("not above 0.1")) << result->text().toStdString();
  // 1.4 m, quarter wave at 35.33 MHz: 0.66.
  length->setValue(1.4);
  frequency->setValue(35.33);
  EXPECT_TRUE(dialog.Result(&vf));
  EXPECT_TRUE(use->isEnabled());
}

// Alt+C closes, in the dialog as in the main window; no two of the dialog's
// controls share a mnemonic.
TEST_F(DataMenusTest, TheMeasureDialogsMnemonicsAreUniqueAndAltCCloses) {
  MeasureDialog dialog(*window->Data(), window.get());
  std::set<QChar> keys;
  QString closeKey;
  const QRegularExpression mnemonic(QStringLiteral("&([^&])"));
  QStringList texts;
  for (QPushButton* b : dialog.findChildren<QPushButton*>()) texts << b->text();
  for (QLabel* l : dialog.findChildren<QLabel*>()) texts << l->text();
  for (const QString& text : texts) {
    const QRegularExpressionMatch m = mnemonic.match(text);
    if (!m.hasMatch()) continue;
    const QChar key = m.captured(1).at(0).toLower();
    EXPECT_TRUE(keys.insert(key).second) << "Alt+" << QString(key).toStdString() << " twice, in " << text.toStdString();
    if (QString(text).remove('&') == "Close") closeKey = key;
  }
  EXPECT_EQ(closeKey, "c");
}

}  // namespace
}  // namespace dresk
