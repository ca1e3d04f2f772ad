// The data submenus reach the fields' one context menu: Cable on the velocity
// factor, Material on the strip line's permittivity, nothing on other fields.
#include <QAction>
#include <QMenu>

#include "core/materials.h"
#include "gui_fixture.h"
#include "shell/qt/context_menu.h"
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

}  // namespace
}  // namespace dresk
