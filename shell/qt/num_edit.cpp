#include "shell/qt/num_edit.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "core/number_text.h"
#include "shell/qt/context_menu.h"
#include "shell/qt/look.h"

namespace dresk {

namespace {
// Keys with which a plain line edit would change its text behind the rules.
bool IsOtherEdit(QKeyEvent* e) {
  return e->matches(QKeySequence::DeleteEndOfLine) || e->matches(QKeySequence::DeleteCompleteLine) ||
         e->matches(QKeySequence::DeleteStartOfWord) || e->matches(QKeySequence::DeleteEndOfWord);
}
}  // namespace

NumericField::NumericField(QWidget* parent) : FittedLineEdit(parent) {
  setFrame(false);
  SetPadding(3);
  setAcceptDrops(false);
  setDragEnabled(false);
  setAttribute(Qt::WA_InputMethodEnabled, false);
  setFocusPolicy(Qt::StrongFocus);
}

FieldState NumericField::State() const {
  if (pasting_) return *pasting_;
  FieldState s;
  s.text = text().toStdString();
  s.caret = cursorPosition();
  if (hasSelectedText()) {
    s.selectionStart = selectionStart();
    s.selectionLength = static_cast<int>(selectedText().size());
  }
  return s;
}

void NumericField::Refuse() {
  ++refused_;
  QApplication::beep();
}

void NumericField::Apply(const TypingResult& result) {
  if (result.refused) {
    Refuse();
    return;
  }
  if (pasting_) {
    if (result.text != pasting_->text) {
      if (onEdit) {
        onEdit(result.text);
      } else {
        pasting_->text = result.text;
      }
    }
    pasting_->selectionLength = 0;
    pasting_->caret = pasting_->text == result.text
                          ? result.caret
                          : CaretAfterRewrite(result.text, result.caret, pasting_->text,
                                              CurrentNumberFormat().decimalSeparator);
    return;
  }
  const QString wanted = QString::fromStdString(result.text);
  if (wanted != text()) {
    const std::string before = text().toStdString();
    if (onEdit) {
      onEdit(result.text);
    } else {
      setText(wanted);
    }
    if (!replaying_) history_.Record(before, text().toStdString());
  }
  // The receiver may have written something else (the pass formats the
  // field it computes): the caret keeps its place against the separator,
  // so that the next digit continues the number.
  if (text() == wanted) {
    setCursorPosition(result.caret);
  } else {
    setCursorPosition(CaretAfterRewrite(result.text, result.caret, text().toStdString(),
                                        CurrentNumberFormat().decimalSeparator));
  }
}

void NumericField::ShowText(const QString& shown) {
  if (!pasting_) {
    if (shown != text()) setText(shown);
    return;
  }
  // As setText would: the caret at the end, nothing selected.
  pasting_->text = shown.toStdString();
  pasting_->caret = static_cast<int>(shown.size());
  pasting_->selectionLength = 0;
}

void NumericField::TypeKey(char key) {
  Apply(TypeCharacter(State(), key, decimals_, CurrentNumberFormat().decimalSeparator));
}

void NumericField::PasteFrom(QClipboard::Mode mode) {
  const std::string pasted = QApplication::clipboard()->text(mode).toStdString();
  // Typed character by character: each accepted one is an edit of its own,
  // and the whole paste one action, with one box at most.
  if (onActionBegin) onActionBegin();
  struct EndAction {
    const std::function<void()>& end;
    ~EndAction() {
      if (end) end();
    }
  } endAction{onActionEnd};
  pasting_ = State();
  const std::string before = pasting_->text;
  bool refused = false;
  const char separator = CurrentNumberFormat().decimalSeparator;
  for (char key : pasted) {
    if (pasting_->text.size() >= kMaxPastedText) {
      refused = true;
      break;
    }
    const TypingResult r = TypeCharacter(State(), key, decimals_, separator);
    if (r.refused) {
      refused = true;
      continue;
    }
    Apply(r);
  }
  const FieldState result = *pasting_;
  pasting_.reset();
  ShowText(QString::fromStdString(result.text));
  setCursorPosition(result.caret);
  // The whole paste is one step to undo.
  if (!replaying_ && result.text != before) history_.Record(before, result.text);
  if (refused) Refuse();
}

void NumericField::CutSelection() {
  if (!hasSelectedText()) return;
  copy();
  Apply(EraseText(State(), true, decimals_));
}

void NumericField::CopySelectionOrAll() {
  if (hasSelectedText()) {
    copy();
  } else {
    QApplication::clipboard()->setText(text());
  }
}

void NumericField::Replay(const std::string& wanted) {
  // The earlier text goes in as one edit, through the same receiver as
  // typing, so the calculator follows it.
  replaying_ = true;
  Apply({wanted, static_cast<int>(wanted.size()), false});
  replaying_ = false;
}

void NumericField::UndoEdit() {
  if (history_.CanUndo()) Replay(history_.Undo());
}

void NumericField::RedoEdit() {
  if (history_.CanRedo()) Replay(history_.Redo());
}

void NumericField::keyPressEvent(QKeyEvent* e) {
  if (e->matches(QKeySequence::Undo)) {
    UndoEdit();
    return;
  }
  if (e->matches(QKeySequence::Redo) || e->keyCombination() == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z)) {
    RedoEdit();
    return;
  }
  if (e->matches(QKeySequence::Copy)) {
    CopySelectionOrAll();
    return;
  }
  if (e->matches(QKeySequence::Paste)) {
    PasteFrom(QClipboard::Clipboard);
    return;
  }
  if (e->matches(QKeySequence::Cut)) {
    CutSelection();
    return;
  }
  if (IsOtherEdit(e)) return;
  switch (e->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
      Apply(EraseText(State(), e->key() == Qt::Key_Backspace, decimals_));
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (onCommit) {
        onCommit();
        return;
      }
      e->ignore();
      return;
    case Qt::Key_Escape:
      e->ignore();
      return;
    case Qt::Key_F10:
      // Shift+F10 opens the context menu, as the menu key does.
      if (e->modifiers() == Qt::ShiftModifier) {
        QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, cursorRect().center(),
                                    mapToGlobal(cursorRect().center()));
        contextMenuEvent(&menuEvent);
        return;
      }
      break;
    default:
      break;
  }
  const QString typed = e->text();
  const bool command = e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
  if (!typed.isEmpty() && typed.at(0).isPrint() && !command) {
    for (const QChar ch : typed) {
      char key = ch.unicode() < 128 ? static_cast<char>(ch.unicode()) : '\0';
      // The keypad's decimal key stands for the locale's separator.
      if ((e->modifiers() & Qt::KeypadModifier) && (key == '.' || key == ',')) {
        key = CurrentNumberFormat().decimalSeparator;
      }
      TypeKey(key);
    }
    return;
  }
  // Moving the caret, selecting, copying: the line edit's own business. Any
  // change of text it might still make is taken back.
  const QString before = text();
  QLineEdit::keyPressEvent(e);
  if (text() != before) setText(before);
}

void NumericField::focusInEvent(QFocusEvent* event) {
  FittedLineEdit::focusInEvent(event);
  if (onFocusIn) onFocusIn(event->reason());
  const Qt::FocusReason reason = event->reason();
  if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
  if (reason != Qt::MouseFocusReason) {
    ApplyEntrySelection();
  } else if (!selectOnEnter_) {
    deselect();
  }
}

void NumericField::ApplyEntrySelection() {
  if (selectOnEnter_) {
    selectAll();
  } else {
    deselect();
    end(false);
  }
}

void NumericField::focusOutEvent(QFocusEvent* event) {
  FittedLineEdit::focusOutEvent(event);
  if (onFocusOut) onFocusOut(event->reason());
}

void NumericField::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  menu.addAction(tr("Cu&t"), this, [this] { CutSelection(); })->setEnabled(hasSelectedText());
  menu.addAction(tr("&Copy"), this, [this] { CopySelectionOrAll(); });
  menu.addAction(tr("&Paste"), this, [this] { PasteFrom(QClipboard::Clipboard); });
  menu.addSeparator();
  menu.addAction(tr("Select &All"), this, [this] { selectAll(); });
  menu.exec(event->globalPos());
}

void NumericField::mouseReleaseEvent(QMouseEvent* event) {
  // The middle button pastes the X selection; it is typed like any paste.
  if (event->button() == Qt::MiddleButton) {
    if (QApplication::clipboard()->supportsSelection()) PasteFrom(QClipboard::Selection);
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

void NumericField::inputMethodEvent(QInputMethodEvent* event) { event->ignore(); }

void NumericField::paintEvent(QPaintEvent* event) {
  FittedLineEdit::paintEvent(event);
  // The sunken two-pixel border of an entry field.
  QPainter p(this);
  QRect r = DrawBevel(p, rect(), Bevel::Lowered);
  p.setPen(QColor(64, 64, 64));
  p.drawLine(r.topLeft(), r.topRight());
  p.drawLine(r.topLeft(), r.bottomLeft());
  p.setPen(ToQColor(Colour::clBtnFace));
  p.drawLine(r.bottomLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomRight());
}

// ---------------------------------------------------------------- bound to the model

NumEditWidget::NumEditWidget(ViewContext& context, ControlId id, QWidget* parent)
    : NumericField(parent), ControlView(context, id) {
  SetDecimals(Design().decimals);
  SetSelectOnEnter(Design().selectOnEnter);
  setText(QString::fromStdString(Model().text));
  ApplyLook();
  // Each key is an edit of its own; an error of an unfinished text waits
  // for a pause in the typing (or Enter, or leaving).
  pause_.setSingleShot(true);
  pause_.setInterval(kTypingPauseMs);
  QObject::connect(&pause_, &QTimer::timeout, [this] { Form().ShowPendingError(); });
  onEdit = [this](const std::string& text) {
    Form().UserKeyEdit(id_, text);
    if (Form().HasPendingError()) {
      pause_.start();
    } else {
      pause_.stop();
    }
  };
  onFocusIn = [this](Qt::FocusReason reason) { FocusEntered(reason); };
  onCommit = [this] { Form().UserCommit(id_); };
  onActionBegin = [this] { Form().BeginAction(); };
  onActionEnd = [this] { Form().EndAction(); };
  onFocusOut = [this](Qt::FocusReason reason) {
    // Another window or a popup taking the focus does not leave the field.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
        reason == Qt::MenuBarFocusReason) {
      return;
    }
    if (context_.MirroringFocus() || Form().window.Focused() != id_) return;
    // A failed leave keeps the model's focus here: so does the window's.
    context_.HoldFocus();
    Form().UserLeave(id_);
    if (Form().window.Focused() == id_) {
      context_.FollowModelFocus();
    } else {
      context_.ReleaseHold();
    }
  };
}

void NumEditWidget::ApplyLook() {
  const Control& c = Model();
  QPalette pal = palette();
  pal.setColor(QPalette::Base, ToQColor(c.colour));
  pal.setColor(QPalette::Text, ToQColor(c.fontColour));
  setPalette(pal);
  setAlignment(ToQtAlignment(c.alignment, true));
}

void NumEditWidget::Refresh(Property what) {
  switch (what) {
    case Property::Text:
      ShowText(QString::fromStdString(Model().text));
      break;
    case Property::Colour:
    case Property::Alignment:
      ApplyLook();
      break;
    default:
      update();
  }
}

}  // namespace dresk

namespace dresk {

void NumEditWidget::contextMenuEvent(QContextMenuEvent* event) {
  ExecControlMenu(this, Form(), id_, this, event->globalPos());
}

}  // namespace dresk
