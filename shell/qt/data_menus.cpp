#include "shell/qt/data_menus.h"

#include <QMenu>
#include <QWidget>

#include "core/controls.h"
#include "core/explain.h"
#include "shell/logic/data_choices.h"
#include "shell/qt/context_menu.h"
#include "shell/qt/control_view.h"
#include "shell/qt/measure_dialog.h"
#include "shell/qt/qt_text.h"

namespace dresk {

namespace {

// Menu texts name things as they are: an ampersand in a name is not an
// accelerator.
QString MenuText(const std::string& s) { return ToQString(s).replace(QLatin1Char('&'), QStringLiteral("&&")); }

void AddCableMenu(QMenu& menu, DataChoices& data) {
  QMenu* cables = menu.addMenu(QObject::tr("Ca&ble"));
  cables->setObjectName(QStringLiteral("CableMenu"));
  const Cable* chosen = data.ChosenCable();
  for (const std::string& kind : data.Kinds()) {
    QMenu* group = cables->addMenu(MenuText(kind));
    for (const Cable& c : data.Cables()) {
      if (c.kind != kind) continue;
      const std::string name = c.name;
      QAction* a = group->addAction(MenuText(c.name) + QStringLiteral("\t") + ToQString(ExplainNumber(c.velocity)),
                                    [&data, name] { data.ChooseCable(name); });
      a->setCheckable(true);
      a->setChecked(chosen != nullptr && chosen->name == c.name);
      a->setToolTip(ToQString(c.source));
    }
    group->setToolTipsVisible(true);
  }
  if (data.Cables().empty()) cables->addAction(QObject::tr("(no cable list found)"))->setEnabled(false);
}

void AddMaterialMenu(QMenu& menu, DataChoices& data) {
  QMenu* materials = menu.addMenu(QObject::tr("&Material"));
  materials->setObjectName(QStringLiteral("MaterialMenu"));
  const Material* chosen = data.ChosenMaterial();
  for (const Material& m : Materials()) {
    const std::string name = m.name;
    QAction* a = materials->addAction(MenuText(m.name) + QStringLiteral("\t") + ToQString(ExplainNumber(m.er)),
                                      [&data, name] { data.ChooseMaterial(name); });
    a->setCheckable(true);
    a->setChecked(chosen != nullptr && name == chosen->name);
    a->setToolTip(ToQString(std::string(m.note) + ". Source: " + m.source));
  }
  materials->setToolTipsVisible(true);
}
}  // namespace

void AddDataMenus(QMenu& menu, ControlId field, DataChoices& data, QWidget* parent) {
  const TForm1& form = data.Form();
  if (field == form.PBNumEdit4) {
    menu.addSeparator();
    AddCableMenu(menu, data);
    menu.addAction(QObject::tr("Measure &velocity factor…"), [&data, parent] {
      MeasureDialog dialog(data, parent);
      dialog.exec();
    });
  } else if (field == form.ErValue) {
    menu.addSeparator();
    AddMaterialMenu(menu, data);
  }
}

QString ControlToolTip(const ControlDesign& design, ControlId id, const DataChoices& data, const QString& elidedWhole) {
  QStringList parts;
  if (!elidedWhole.isEmpty()) parts << elidedWhole.toHtmlEscaped();
  if (design.hintShown && !design.hint.empty()) parts << ToQString(design.hint).toHtmlEscaped();
  const std::string ours = data.ToolTip(id);
  if (!ours.empty()) parts << ToQString(ours).toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
  if (parts.isEmpty()) return QString();
  // Rich text, so that long lines wrap.
  return QStringLiteral("<qt>") + parts.join(QStringLiteral("<hr>")) + QStringLiteral("</qt>");
}

void RegisterDataMenus() {
  static const bool registered = [] {
    AddMenuContributor([](QMenu& menu, TForm1&, ControlId id) {
      QWidget* window = menu.parentWidget() != nullptr ? menu.parentWidget()->window() : nullptr;
      auto* context = dynamic_cast<ViewContext*>(window);
      if (context != nullptr && context->Data() != nullptr) AddDataMenus(menu, id, *context->Data(), window);
    });
    return true;
  }();
  (void)registered;
}

}  // namespace dresk
