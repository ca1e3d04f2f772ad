#include "shell/qt/fitted_line_edit.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

namespace dresk {

namespace {
// The line edit keeps this much free inside its contents on either side.
constexpr int kLineEditInnerMargin = 2;
}  // namespace

FittedLineEdit::FittedLineEdit(QWidget* parent) : QLineEdit(parent), given_(font()) {
  connect(this, &QLineEdit::textChanged, this, [this] { Refit(); });
}

void FittedLineEdit::SetPadding(int pixels) {
  padding_ = pixels;
  setTextMargins(pixels, 0, pixels, 0);
  Refit();
}

QRect FittedLineEdit::AreaWith(int padding) const {
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
  return r.adjusted(kLineEditInnerMargin + padding, 0, -kLineEditInnerMargin - padding, 0);
}

QRect FittedLineEdit::TextArea() const { return AreaWith(textMargins().left()); }

FittedText FittedLineEdit::FitWith(int padding) const {
  const int width = AreaWith(padding).width();
  // Beside the text the line edit wants room for the caret and for glyphs
  // that reach out of their cells; with less it scrolls the text.
  return FitText(text(), given_, [width](const QFontMetrics& fm) {
    return width - 1 - std::max(0, -fm.minLeftBearing()) - std::max(0, -fm.minRightBearing());
  });
}

QRect FittedLineEdit::CaretRect(int position) {
  const int caret = cursorPosition();
  const int start = selectionStart();
  const int length = static_cast<int>(selectedText().size());
  setCursorPosition(position);
  const QRect r = cursorRect();
  if (length > 0) {
    setSelection(caret == start ? start + length : start, caret == start ? -length : length);
  } else {
    setCursorPosition(caret);
  }
  return r;
}

void FittedLineEdit::Refit() {
  // Measured once the field has its place; a hidden field is fitted when
  // it shows.
  if (!isVisible() || fitting_) return;
  int padding = padding_;
  FittedText fit = FitWith(padding);
  if (padding > 0 && (fit.elided || fit.font.pixelSize() < given_.pixelSize())) {
    // The padding goes before the digits shrink.
    FittedText bare = FitWith(0);
    if (fit.elided || bare.font.pixelSize() > fit.font.pixelSize()) {
      fit = bare;
      padding = 0;
    }
  }
  fitting_ = true;
  if (textMargins().left() != padding) setTextMargins(padding, 0, padding, 0);
  if (fit.font != font()) setFont(fit.font);
  fitting_ = false;
  const bool wasElided = shown_.elided;
  shown_ = fit;
  if (shown_.elided || wasElided) {
    WholeTextElided(shown_.elided ? text() : QString());
    update();
  }
}

void FittedLineEdit::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  if (event->type() == QEvent::FontChange && !fitting_) {
    given_ = font();
    Refit();
  }
}

void FittedLineEdit::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  Refit();
}

void FittedLineEdit::showEvent(QShowEvent* event) {
  QLineEdit::showEvent(event);
  Refit();
}

void FittedLineEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  if (elided_) update();
}

void FittedLineEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (elided_) update();
}

void FittedLineEdit::paintEvent(QPaintEvent* event) {
  // Being edited, the field shows the text around the caret as a line edit
  // does; otherwise an elided text is painted with its mark.
  if (!elided_ || hasFocus()) {
    QLineEdit::paintEvent(event);
    return;
  }
  QPainter p(this);
  p.fillRect(rect(), palette().brush(QPalette::Base));
  p.setPen(palette().color(QPalette::Text));
  p.setFont(font());
  const Qt::Alignment horizontal = QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignHorizontal_Mask;
  p.drawText(TextArea(), static_cast<int>(horizontal | Qt::AlignVCenter) | Qt::TextSingleLine, Shown().text);
}

}  // namespace dresk
