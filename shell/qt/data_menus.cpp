#include "shell/qt/data_menus.h"

#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QWidget>
#include <memory>

#include "core/controls.h"
#include "core/explain.h"
#include "shell/logic/data_choices.h"
#include "shell/logic/menu_groups.h"
#include "shell/qt/context_menu.h"
#include "shell/qt/control_view.h"
#include "shell/qt/measure_dialog.h"
#include "shell/qt/qt_text.h"

namespace dresk {

namespace {

// Menu texts name things as they are: an ampersand in a name is not an
// accelerator.
QString MenuText(const std::string& s) { return ToQString(s).replace(QLatin1Char('&'), QStringLiteral("&&")); }

// No menu of cables holds more entries than this; a long group is split
// by first letter and into ranges.
constexpr std::size_t kMaxMenuEntries = 40;

// A group's entries and sub-menus are made when it is first opened: a list
// of thousands costs only what the user opens.
void FillWhenShown(QMenu* menu, DataChoices& data, std::shared_ptr<const MenuGroup> tree, const MenuGroup* group) {
  QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, &data, tree, group] {
    if (!menu->actions().isEmpty()) return;
    const Cable* chosen = data.ChosenCable();
    for (const std::size_t i : group->entries) {
      const Cable& c = data.Cables()[i];
      const std::string name = c.name;
      QAction* a = menu->addAction(MenuText(c.name) + QStringLiteral("\t") + ToQString(ExplainNumber(c.velocity)),
                                   [&data, name] { data.ChooseCable(name); });
      a->setCheckable(true);
      a->setChecked(chosen != nullptr && chosen->name == c.name);
      a->setToolTip(ToQString(c.source));
    }
    for (const MenuGroup& sub : group->groups) {
      QMenu* child = menu->addMenu(MenuText(sub.title));
      child->setToolTipsVisible(true);
      FillWhenShown(child, data, tree, &sub);
    }
  });
}

// "3 entries of cables.ini could not be read…": the reasons, once asked for.
void AddRefusedEntries(QMenu* cables, const DataChoices& data, QWidget* parent) {
  for (const RefusedCables& r : data.Refused()) {
    const QString file = QFile::decodeName(QByteArray::fromStdString(r.file));
    const QString shortName = QFileInfo(file).fileName();
    const QString text = r.reasons.size() == 1 ? QObject::tr("1 entry of %1 could not be read…").arg(shortName)
                                               : QObject::tr("%1 entries of %2 could not be read…")
                                                     .arg(r.reasons.size())
                                                     .arg(shortName);
    QStringList reasons;
    for (const std::string& why : r.reasons) reasons << ToQString(why);
    QAction* a = cables->addAction(MenuText(text.toStdString()), [parent, file, reasons] {
      QMessageBox box(QMessageBox::Information, QObject::tr("Cable list"),
                      QObject::tr("These entries of %1 could not be read and are not listed:").arg(file),
                      QMessageBox::Ok, parent);
      constexpr int kShown = 12;
      box.setInformativeText(QStringList(reasons.mid(0, kShown)).join(QLatin1Char('\n')) +
                             (reasons.size() > kShown ? QObject::tr("\n… and %1 more").arg(reasons.size() - kShown)
                                                      : QString()));
      if (reasons.size() > kShown) box.setDetailedText(reasons.join(QLatin1Char('\n')));
      box.exec();
    });
    a->setObjectName(QStringLiteral("RefusedCables"));
  }
}

void AddCableMenu(QMenu& menu, DataChoices& data, QWidget* parent) {
  QMenu* cables = menu.addMenu(QObject::tr("Ca&ble"));
  cables->setObjectName(QStringLiteral("CableMenu"));
  std::vector<std::string> names;
  names.reserve(data.Cables().size());
  for (const Cable& c : data.Cables()) names.push_back(c.name);
  for (const std::string& kind : data.Kinds()) {
    auto tree = std::make_shared<const MenuGroup>(GroupForMenu(names, data.OfKind(kind), kMaxMenuEntries));
    QMenu* group = cables->addMenu(MenuText(kind));
    group->setToolTipsVisible(true);
    FillWhenShown(group, data, tree, tree.get());
  }
  if (!data.ShippedListFound()) cables->addAction(QObject::tr("(no cable list found)"))->setEnabled(false);
  if (!data.Refused().empty()) {
    cables->addSeparator();
    AddRefusedEntries(cables, data, parent);
  }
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
    AddCableMenu(menu, data, parent);
    menu.addAction(QObject::tr("&Measure velocity factor…"), [&data, parent] {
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
