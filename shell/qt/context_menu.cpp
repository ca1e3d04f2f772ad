#include "shell/qt/context_menu.h"

#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QMenu>
#include <functional>
#include <string>
#include <vector>

#include "core/accessible_names.h"
#include "core/copy_text.h"
#include "core/form.h"
#include "shell/logic/data_choices.h"
#include "shell/qt/control_view.h"
#include "shell/qt/num_edit.h"
#include "shell/qt/qt_text.h"

namespace dresk {

namespace {
std::vector<MenuContributor>& Contributors() {
  static std::vector<MenuContributor> contributors;
  return contributors;
}

// The cable chosen in the window the menu opens in, for the copies of the
// coaxial lengths; read when a copy is chosen.
std::function<std::string()> ChosenCableOf(const QMenu& menu) {
  QWidget* window = menu.parentWidget() != nullptr ? menu.parentWidget()->window() : nullptr;
  auto* context = dynamic_cast<ViewContext*>(window);
  DataChoices* data = context != nullptr ? context->Data() : nullptr;
  return [data] {
    const Cable* c = data != nullptr ? data->ChosenCable() : nullptr;
    return c != nullptr ? c->name : std::string();
  };
}
}  // namespace

void AddMenuContributor(MenuContributor contributor) { Contributors().push_back(std::move(contributor)); }

void CopyToClipboard(const std::string& text) { QApplication::clipboard()->setText(ToQString(text)); }

void BuildControlMenu(QMenu& menu, TForm1& form, ControlId id, NumericField* field) {
  if (field != nullptr) {
    // The keys are shown beside the entries; the field itself handles them.
    const auto add = [&menu, field](const QString& text, const QKeySequence& keys, auto action, bool enabled) {
      QAction* a = menu.addAction(text, field, action);
      a->setShortcut(keys);
      a->setEnabled(enabled);
    };
    add(QObject::tr("&Undo"), QKeySequence::Undo, [field] { field->UndoEdit(); }, field->History().CanUndo());
    add(QObject::tr("&Redo"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [field] { field->RedoEdit(); },
        field->History().CanRedo());
    menu.addSeparator();
    add(QObject::tr("Cu&t"), QKeySequence::Cut, [field] { field->CutSelection(); }, field->hasSelectedText());
    add(QObject::tr("&Copy"), QKeySequence::Copy, [field] { field->CopySelectionOrAll(); }, true);
    add(QObject::tr("&Paste"), QKeySequence::Paste, [field] { field->PasteFrom(QClipboard::Clipboard); }, true);
    add(QObject::tr("Select &All"), QKeySequence::SelectAll, [field] { field->selectAll(); }, true);
    menu.addSeparator();
  }
  // The copies read the model when chosen, so a menu left open long copies
  // what shows then.
  TForm1* f = &form;
  menu.addAction(QObject::tr("Copy &value"), [f, id] { CopyToClipboard(CopyValue(*f, id)); });
  menu.addAction(QObject::tr("Copy with &label and unit"), [f, id] { CopyToClipboard(CopyLabelled(*f, id)); });
  const ControlId calculator = CalculatorOf(form.window, id);
  const std::function<std::string()> cable = ChosenCableOf(menu);
  if (calculator != kNoControl) {
    const std::string name = AccessibleName(form, calculator);
    menu.addAction(QObject::tr("Copy %1: &inputs and results").arg(ToQString(name)),
                   [f, id, cable] { CopyToClipboard(JoinLines(CalculatorLines(*f, id, cable()))); });
  }
  menu.addAction(QObject::tr("Copy all calc&ulators"),
                 [f, cable] { CopyToClipboard(JoinBlocks(AllCalculatorLines(*f, cable()))); });
  for (const MenuContributor& contribute : Contributors()) contribute(menu, form, id);
}

void ExecControlMenu(QWidget* widget, TForm1& form, ControlId id, NumericField* field, const QPoint& globalPos) {
  QMenu menu(widget);
  BuildControlMenu(menu, form, id, field);
  menu.exec(globalPos);
}

}  // namespace dresk
