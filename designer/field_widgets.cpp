#include "designer/field_widgets.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>

namespace dresk::designer {

namespace {
bool IsUndo(const QKeyEvent* e) { return e->matches(QKeySequence::Undo); }
bool IsRedo(const QKeyEvent* e) {
  return e->matches(QKeySequence::Redo) ||
         e->keyCombination() == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
}
// The size that shows the whole text (at least `fillerDigits` digits):
// Qt's own hint is for 17 'x', and what it adds around them stays.
QSize FittingSize(const QLineEdit& edit, const QSize& qtHint, int fillerDigits) {
  const QFontMetrics fm = edit.fontMetrics();
  const int chrome = qtHint.width() - fm.horizontalAdvance(QLatin1Char('x')) * 17;
  const int text = std::max(fm.horizontalAdvance(edit.text()), fm.horizontalAdvance(QString(fillerDigits, QLatin1Char('8'))));
  return QSize(std::max(chrome, 4) + text + 2, qtHint.height());
}
}  // namespace

InputField::InputField(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textChanged, this, [this] { updateGeometry(); });
}

QSize InputField::sizeHint() const { return FittingSize(*this, QLineEdit::sizeHint(), 9); }

QSize InputField::minimumSizeHint() const { return FittingSize(*this, QLineEdit::sizeHint(), 6); }

bool InputField::event(QEvent* event) {
  // Undo and redo are this widget's keys even where a shortcut of the
  // window has them too.
  if (event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (IsUndo(key) || IsRedo(key)) {
      event->accept();
      return true;
    }
  }
  return QLineEdit::event(event);
}

void InputField::keyPressEvent(QKeyEvent* event) {
  if (IsRedo(event)) {
    if (onRedo) onRedo();
    return;
  }
  if (IsUndo(event)) {
    if (onUndo) onUndo();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void InputField::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (onFocusLeft) onFocusLeft();
}

void InputField::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  const auto add = [&menu](const QString& text, const QKeySequence& keys, auto action, bool enabled) {
    QAction* a = menu.addAction(text, action);
    a->setShortcut(keys);
    a->setEnabled(enabled);
  };
  add(tr("&Undo"), QKeySequence::Undo, [this] { if (onUndo) onUndo(); }, canUndo && canUndo());
  add(tr("&Redo"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [this] { if (onRedo) onRedo(); },
      canRedo && canRedo());
  menu.addSeparator();
  const bool editable = !isReadOnly();
  add(tr("Cu&t"), QKeySequence::Cut, [this] { cut(); }, editable && hasSelectedText());
  add(tr("&Copy"), QKeySequence::Copy, [this] { copy(); }, hasSelectedText());
  add(tr("&Paste"), QKeySequence::Paste, [this] { paste(); }, editable);
  add(tr("Select &All"), QKeySequence::SelectAll, [this] { selectAll(); }, !text().isEmpty());
  if (addToMenu) {
    menu.addSeparator();
    addToMenu(menu);
  }
  menu.exec(event->globalPos());
}

ResultField::ResultField(QWidget* parent) : QLineEdit(parent) {
  setReadOnly(true);
  setFrame(false);
  setFocusPolicy(Qt::StrongFocus);
  // A value, not a place to type: the window's colour behind it.
  setBackgroundRole(QPalette::Window);
  QPalette p = palette();
  p.setColor(QPalette::Base, p.color(QPalette::Window));
  setPalette(p);
  connect(this, &QLineEdit::textChanged, this, [this] { updateGeometry(); });
}

QSize ResultField::sizeHint() const { return FittingSize(*this, QLineEdit::sizeHint(), 7); }

QSize ResultField::minimumSizeHint() const { return sizeHint(); }

void ResultField::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy) && !hasSelectedText() && valueWithUnit) {
    QApplication::clipboard()->setText(valueWithUnit());
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void ResultField::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  if (fillMenu) fillMenu(menu);
  menu.exec(event->globalPos());
}

SolveSquare::SolveSquare(QWidget* parent) : QCheckBox(parent) { setCursor(Qt::PointingHandCursor); }

QSize SolveSquare::sizeHint() const {
  const int side = fontMetrics().height() + 4;
  return QSize(side, side);
}

QSize SolveSquare::minimumSizeHint() const { return sizeHint(); }

bool SolveSquare::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void SolveSquare::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int side = std::min(width(), height()) - 4;
  QRect square(0, 0, side, side);
  square.moveCenter(rect().center());
  p.fillRect(square, isChecked() ? QColor(Qt::red) : palette().color(QPalette::Button));
  p.setPen(palette().color(QPalette::Dark));
  p.drawRect(square.adjusted(0, 0, -1, -1));
  if (hasFocus()) {
    // A black and white ring, seen on any colour.
    const QRect ring = square.adjusted(-2, -2, 1, 1);
    p.setPen(QPen(Qt::white, 1));
    p.drawRect(ring);
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.drawRect(ring);
  }
}

}  // namespace dresk::designer
