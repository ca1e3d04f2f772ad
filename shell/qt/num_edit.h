// The numeric entry field: a line edit whose every change of text goes
// through the calculator-like typing rules of core/field_typing.
#pragma once

#include <QClipboard>
#include <QMenu>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>

#include "core/edit_history.h"
#include "core/field_typing.h"
#include "shell/qt/control_view.h"
#include "shell/qt/fitted_line_edit.h"

namespace dresk {

class NumericField : public FittedLineEdit {
 public:
  // A paste types no further once the field's text is this long: every
  // number a field holds fits (the largest has 4,933 digits before its
  // decimals), and each character typed reads the whole text again.
  static constexpr std::size_t kMaxPastedText = 5000;

  explicit NumericField(QWidget* parent = nullptr);

  void SetDecimals(int decimals) { decimals_ = decimals; }
  int Decimals() const { return decimals_; }
  void SetSelectOnEnter(bool select) { selectOnEnter_ = select; }

  // A user edit produced `text`. Whoever owns the text (the window model)
  // takes it and writes back what the field is to show; without a receiver
  // the field keeps the text itself.
  std::function<void(const std::string& text)> onEdit;
  std::function<void(Qt::FocusReason)> onFocusIn;
  std::function<void(Qt::FocusReason)> onFocusOut;
  // Enter: the field commits its text as leaving it does, keeping the focus.
  std::function<void()> onCommit;
  // Around a paste, whose edits are one action of the user's.
  std::function<void()> onActionBegin;
  std::function<void()> onActionEnd;

  // Keys refused so far (each one beeped).
  int RefusedCount() const { return refused_; }

  void PasteFrom(QClipboard::Mode mode);
  // Shows a text written from outside; during a paste it reaches the line
  // edit once, when the paste ends.
  void ShowText(const QString& shown);
  void CutSelection();
  // Copies the selection, or the whole text when nothing is selected.
  void CopySelectionOrAll();
  // The edits typed so far, undone and redone as edits of their own.
  const EditHistory& History() const { return history_; }
  void UndoEdit();
  void RedoEdit();
  // An edit made for the user from outside the field (a cable chosen from a
  // menu): one step to undo like a typed one.
  void RecordEdit(const std::string& before, const std::string& after) { history_.Record(before, after); }
  // The field has been entered other than by a mouse click: it selects its
  // text, or shows the caret at the end when it does not select on entry.
  void ApplyEntrySelection();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  FieldState State() const;
  void Apply(const TypingResult& result);
  void TypeKey(char key);
  void Refuse();
  void Replay(const std::string& text);

  EditHistory history_;
  bool replaying_ = false;
  int decimals_ = 0;
  bool selectOnEnter_ = true;
  // While a paste runs, its text and caret: laying out a long text in the
  // line edit after every character would take seconds.
  std::optional<FieldState> pasting_;
  int refused_ = 0;
};

// A numeric field bound to its control in the window model.
class NumEditWidget : public NumericField, public ControlView {
 public:
  // How long the typing rests before the error of an unfinished text shows.
  static constexpr int kTypingPauseMs = 2000;

  NumEditWidget(ViewContext& context, ControlId id, QWidget* parent);
  QWidget* Widget() override { return this; }
  void Refresh(Property what) override;
  void FocusMirrored() override { ApplyEntrySelection(); }

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void WholeTextElided(const QString& whole) override { SetElidedText(whole); }

 private:
  void ApplyLook();

  QTimer pause_;
};

}  // namespace dresk
