#include "shell/qt/control_widgets.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "core/copy_text.h"
#include "shell/qt/context_menu.h"
#include "shell/qt/focus_ring.h"
#include "shell/qt/look.h"
#include "shell/qt/qt_text.h"

namespace dresk {

namespace {

// Design pixels in the current scale, at least one.
int Scaled(double designPixels, double factor) {
  return std::max(1, static_cast<int>(std::lround(designPixels * factor)));
}
}  // namespace

void ControlView::Refresh(Property) { Widget()->update(); }

void ControlView::FocusEntered(Qt::FocusReason reason) {
  if (context_.MirroringFocus()) return;
  const ControlId modelFocus = Form().window.Focused();
  if (modelFocus == id_) {
    context_.ReleaseHold();
    return;
  }
  // A re-activation is not the user moving the focus, nor is where Qt puts
  // it while the model holds its own.
  const bool reactivated = reason == Qt::ActiveWindowFocusReason && modelFocus != kNoControl;
  if (reactivated || context_.HoldingFocus()) {
    context_.FollowModelFocus();
    return;
  }
  Form().UserFocus(id_);
  if (Form().window.Focused() != id_) context_.FollowModelFocus();
}

QString ControlView::TipText() const {
  const QString hint = Design().hintShown ? ToQString(Design().hint) : QString();
  if (elidedWhole_.isEmpty()) return hint;
  if (hint.isEmpty()) return elidedWhole_;
  return elidedWhole_ + QLatin1Char('\n') + hint;
}

void ControlView::SetElidedText(const QString& whole) {
  if (whole == elidedWhole_) return;
  elidedWhole_ = whole;
  Widget()->setToolTip(TipText());
}

// ---------------------------------------------------------------- panels

PanelWidget::PanelWidget(ViewContext& context, ControlId id, QWidget* parent)
    : QWidget(parent), ControlView(context, id) {
  // Squares are reached by Tab only: a click on one leaves the focus where
  // it was, as it always did.
  setFocusPolicy(Design().kind == Kind::Indicator ? Qt::TabFocus : Qt::NoFocus);
}

void PanelWidget::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (Design().kind == Kind::Indicator) {
        Form().UserClick(id_);
        return;
      }
      break;
    default:
      break;
  }
  QWidget::keyPressEvent(event);
}

void PanelWidget::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  FocusEntered(event->reason());
  FocusRing::Show(this);
}

void PanelWidget::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  FocusRing::Hide(this);
}

void PanelWidget::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (hasFocus()) FocusRing::Show(this);
}

void PanelWidget::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  FocusRing::Hide(this);
}

void PanelWidget::contextMenuEvent(QContextMenuEvent* event) {
  if (!HasCopyValue(Form(), id_) || Design().kind == Kind::Indicator) {
    QWidget::contextMenuEvent(event);
    return;
  }
  ExecControlMenu(this, Form(), id_, nullptr, event->globalPos());
}

bool PanelWidget::ShowsText() const {
  const Kind kind = Design().kind;
  return kind == Kind::ReadOut || kind == Kind::FlatText;
}

QRect PanelWidget::TextArea() const {
  // Inside the bevels, as DrawBevel leaves it.
  QRect r = rect();
  for (const Bevel b : {Design().bevelOuter, Design().bevelInner}) {
    if (b != Bevel::None && r.width() >= 2 && r.height() >= 2) r.adjust(1, 1, -1, -1);
  }
  return r;
}

QRect PanelWidget::TextRoom() const {
  // A pixel off the bevels, where there are bevels: a glyph's ink that
  // reaches out of its cell then still shows rather than being cut at the
  // bevel (an 8 cut there reads as a 3).
  const QRect area = TextArea();
  return area == rect() ? area : area.adjusted(1, 0, -1, 0);
}

const FittedText& PanelWidget::Shown() {
  const QString text = ToQString(Model().text);
  const int width = TextRoom().width();
  const FittedText& fit = fitter_.Fit(text, font(), width, [width, &text](const QFontMetrics& fm) {
    // Ink that reaches out of the text's advance needs room too.
    const QRect ink = fm.boundingRect(text);
    return width - std::max(0, -ink.left()) - std::max(0, ink.right() + 1 - fm.horizontalAdvance(text));
  });
  SetElidedText(fit.elided ? ToQString(Model().text) : QString());
  return fit;
}

void PanelWidget::Refresh(Property what) {
  // The tooltip follows the text even while nothing is painted.
  if (what == Property::Text && ShowsText() && isVisible()) Shown();
  update();
}

void PanelWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (hasFocus()) FocusRing::Show(this);
  if (ShowsText()) Shown();
}

void PanelWidget::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange && ShowsText() && isVisible()) Shown();
}

void PanelWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const Control& c = Model();
  const ControlDesign& s = Design();
  QRect r = rect();
  p.fillRect(r, ToQColor(c.colour));
  r = DrawBevel(p, r, s.bevelOuter);
  r = DrawBevel(p, r, s.bevelInner);
  if (ShowsText() && !c.text.empty()) {
    const FittedText& fit = Shown();
    p.setPen(ToQColor(c.fontColour));
    p.setFont(fit.font);
    // Laid out in its room, clipped only at the bevels.
    p.setClipRect(TextArea());
    p.drawText(TextRoom(), static_cast<int>(ToQtAlignment(c.alignment, true)) | Qt::TextSingleLine | Qt::TextDontClip,
               fit.text);
  }
}

void PanelWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) click_.Press(event->position().toPoint(), rect());
}

void PanelWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && click_.Release(event->position().toPoint(), rect())) {
    Form().UserClick(id_);
  }
}

// ---------------------------------------------------------------- labels

LabelWidget::LabelWidget(ViewContext& context, ControlId id, QWidget* parent)
    : QWidget(parent), ControlView(context, id) {
  setFocusPolicy(Qt::NoFocus);
}

void LabelWidget::Refresh(Property what) {
  if (what == Property::Text || what == Property::Alignment) Place(placed_);
  update();
}

void LabelWidget::Place(const QRect& scaled) {
  placed_ = scaled;
  QRect r = scaled;
  const Control& c = Model();
  if (!Design().wordWrap && !c.text.empty()) {
    const int needed = TextWidth() + 1;
    if (needed > r.width()) {
      const int extra = needed - r.width();
      if (c.alignment == Align::Right) r.setLeft(r.left() - extra);
      else if (c.alignment == Align::Center) r.adjust(-extra / 2, 0, extra - extra / 2, 0);
      else r.setWidth(needed);
    }
  }
  setGeometry(r);
}

int LabelWidget::TextWidth() {
  // A label is placed on its font change and again at its new bounds, and
  // on every step of a resize; its text is shaped once per text and font.
  const std::string& text = Model().text;
  if (measuredWidth_ < 0 || text != measuredText_ || font() != measuredFont_) {
    measuredText_ = text;
    measuredFont_ = font();
    measuredWidth_ = QFontMetrics(measuredFont_).horizontalAdvance(ToQString(text));
  }
  return measuredWidth_;
}

void LabelWidget::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange && placed_.isValid()) Place(placed_);
  QWidget::changeEvent(event);
}

void LabelWidget::paintEvent(QPaintEvent*) {
  const Control& c = Model();
  if (c.text.empty()) return;
  QPainter p(this);
  p.setPen(ToQColor(c.fontColour));
  p.setFont(font());
  const int flags = static_cast<int>(ToQtAlignment(c.alignment, Design().verticalCentre)) |
                    (Design().wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine);
  p.drawText(rect(), flags, ToQString(c.text));
}

void LabelWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) click_.Press(event->position().toPoint(), rect());
}

void LabelWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && click_.Release(event->position().toPoint(), rect())) {
    Form().UserClick(id_);
  }
}

// ---------------------------------------------------------------- shapes

ShapeWidget::ShapeWidget(ViewContext& context, ControlId id, QWidget* parent)
    : QWidget(parent), ControlView(context, id) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeWidget::paintEvent(QPaintEvent*) {
  const Control& c = Model();
  const ControlDesign& s = Design();
  if (c.shape == ShapeKind::None) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const double pen = Scaled(s.penWidth, context_.Factors().Smaller());
  p.setPen(QPen(ToQColor(s.penColour), pen));
  p.setBrush(ToQColor(c.colour));
  const QRectF area = QRectF(rect()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
  const double side = std::min(area.width(), area.height());
  const QRectF square(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
  switch (c.shape) {
    case ShapeKind::Circle:
      p.drawEllipse(square);
      break;
    case ShapeKind::Rectangle:
      p.drawRect(area);
      break;
    case ShapeKind::RoundSquare:
      p.drawRoundedRect(square, side / 4, side / 4);
      break;
    case ShapeKind::None:
      break;
  }
}

// ---------------------------------------------------------------- radio groups

RadioGroupWidget::RadioGroupWidget(ViewContext& context, ControlId id, QWidget* parent)
    : QWidget(parent), ControlView(context, id) {
  setFocusPolicy(Qt::StrongFocus);
}

QRect RadioGroupWidget::ItemRect(int index) const {
  const ControlDesign& s = Design();
  const int count = static_cast<int>(s.items.size());
  const int columns = std::max(1, s.columns);
  const int rows = (count + columns - 1) / columns;
  const QFontMetrics fm(font());
  const int margin = Scaled(8, context_.Factors().horizontal);
  const int top = fm.height();
  const int bottom = height() - 4;
  const int rowHeight = rows > 0 ? std::max(1, (bottom - top) / rows) : 1;
  const int columnWidth = std::max(1, (width() - 2 * margin) / columns);
  // Items fill each column from the top before the next column starts.
  const int column = index / std::max(1, rows);
  const int row = index % std::max(1, rows);
  return QRect(margin + column * columnWidth, top + row * rowHeight, columnWidth, rowHeight);
}

int RadioGroupWidget::ItemAt(const QPoint& at) const {
  for (int i = 0; i < static_cast<int>(Design().items.size()); ++i) {
    if (ItemRect(i).contains(at)) return i;
  }
  return -1;
}

void RadioGroupWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const Control& c = Model();
  p.fillRect(rect(), ToQColor(c.colour));
  const QFontMetrics fm(font());
  // Etched frame; the caption line stays empty.
  const QRect frame(0, fm.height() / 2, width() - 1, height() - fm.height() / 2 - 1);
  p.setPen(ToQColor(Colour::clBtnShadow));
  p.drawRect(frame.adjusted(0, 0, -1, -1));
  p.setPen(Qt::white);
  p.drawRect(frame.adjusted(1, 1, 0, 0));

  p.setRenderHint(QPainter::Antialiasing);
  p.setFont(font());
  const double diameter = std::max(5.0, std::round(font().pixelSize() * 1.1));
  for (int i = 0; i < static_cast<int>(Design().items.size()); ++i) {
    const QRect item = ItemRect(i);
    const QRectF circle(item.left() + 0.5, item.center().y() - diameter / 2 + 0.5, diameter - 1, diameter - 1);
    p.setPen(QPen(ToQColor(Colour::clBtnShadow), 1));
    p.setBrush(ToQColor(Colour::clWindow));
    p.drawEllipse(circle);
    if (i == c.itemIndex) {
      const double dot = diameter * 0.4;
      p.setPen(Qt::NoPen);
      p.setBrush(ToQColor(Colour::clWindowText));
      p.drawEllipse(QRectF(circle.center().x() - dot / 2, circle.center().y() - dot / 2, dot, dot));
    }
    const QRect text(item.left() + static_cast<int>(diameter) + 4, item.top(),
                     item.width() - static_cast<int>(diameter) - 4, item.height());
    p.setPen(ToQColor(c.fontColour));
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, ToQString(Design().items[i]));
    if (hasFocus() && i == std::max(0, c.itemIndex)) {
      QRect focus = fm.boundingRect(text, Qt::AlignLeft | Qt::AlignVCenter, ToQString(Design().items[i]));
      p.setRenderHint(QPainter::Antialiasing, false);
      p.setPen(QPen(ToQColor(Colour::clWindowText), 1, Qt::DotLine));
      p.setBrush(Qt::NoBrush);
      p.drawRect(focus.adjusted(-1, 0, 1, 0));
      p.setRenderHint(QPainter::Antialiasing);
    }
  }
}

void RadioGroupWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressedItem_ = ItemAt(event->position().toPoint());
}

void RadioGroupWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const int item = ItemAt(event->position().toPoint());
  if (item >= 0 && item == pressedItem_) Form().UserSelectRadio(id_, item);
  pressedItem_ = -1;
}

void RadioGroupWidget::keyPressEvent(QKeyEvent* event) {
  const int count = static_cast<int>(Design().items.size());
  int step = 0;
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
      step = -1;
      break;
    case Qt::Key_Right:
    case Qt::Key_Down:
      step = 1;
      break;
    default:
      QWidget::keyPressEvent(event);
      return;
  }
  if (count == 0) return;
  const int current = Model().itemIndex < 0 ? 0 : Model().itemIndex;
  Form().UserSelectRadio(id_, (current + step + count) % count);
}

void RadioGroupWidget::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  FocusEntered(event->reason());
  update();
}

// ---------------------------------------------------------------- buttons

ButtonWidget::ButtonWidget(ViewContext& context, ControlId id, QWidget* parent)
    : QWidget(parent), ControlView(context, id) {
  setFocusPolicy(Qt::StrongFocus);
}

QColor ButtonWidget::FaceColour() const {
  // The colour button shows lime while the mouse is over it.
  if (Design().kind == Kind::ColorButton && hovered_) return ToQColor(Colour::clLime);
  return ToQColor(Model().colour);
}

void ButtonWidget::PaintGlyph(QPainter& p, const QRect& area) {
  // A red cross: the picture of a button that closes something.
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const double inset = area.width() * 0.2;
  const QRectF box = QRectF(area).adjusted(inset, inset, -inset, -inset);
  p.setPen(QPen(isEnabled() ? QColor(192, 0, 0) : ToQColor(Colour::clBtnShadow),
                std::max(1.0, area.width() / 6.0), Qt::SolidLine, Qt::RoundCap));
  p.drawLine(box.topLeft(), box.bottomRight());
  p.drawLine(box.topRight(), box.bottomLeft());
  p.restore();
}

void ButtonWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QRect r = rect();
  const bool focused = hasFocus();
  if (focused) {
    p.setPen(ToQColor(Colour::clWindowFrame));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    r.adjust(1, 1, -1, -1);
  }
  r = DrawButtonFrame(p, r, down_ && inside_);
  p.fillRect(r, FaceColour());

  const Control& c = Model();
  if (Design().kind == Kind::BitBtn) {
    const QString caption = ToQString(c.text);
    // The button is lower than its font; the caption shrinks to its face.
    QFont captionFont = font();
    captionFont.setPixelSize(std::max(1, std::min(font().pixelSize(), r.height() + 2)));
    p.setFont(captionFont);
    const QFontMetrics fm(captionFont);
    const int glyph = std::min(r.height(), Scaled(18, context_.Factors().Smaller()));
    const int textWidth = fm.horizontalAdvance(QString(caption).remove('&'));
    const int total = glyph + 2 + textWidth;
    const int left = r.center().x() - total / 2;
    PaintGlyph(p, QRect(left, r.center().y() - glyph / 2, glyph, glyph));
    p.setPen(ToQColor(c.fontColour));
    p.drawText(QRect(left + glyph + 2, r.top(), textWidth + 2, r.height()),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, caption);
  } else if (!c.text.empty()) {
    p.setPen(ToQColor(c.fontColour));
    p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, ToQString(c.text));
  }
  if (focused && width() > 8 && height() > 8) {
    p.setPen(QPen(ToQColor(Colour::clWindowText), 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(4, 4, -5, -5));
  }
}

void ButtonWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  down_ = true;
  inside_ = true;
  click_.Press(event->position().toPoint(), rect());
  update();
}

void ButtonWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!down_) return;
  inside_ = rect().contains(event->position().toPoint());
  update();
}

void ButtonWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  down_ = false;
  update();
  if (click_.Release(event->position().toPoint(), rect())) Form().UserClick(id_);
}

void ButtonWidget::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      Form().UserClick(id_);
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

void ButtonWidget::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QWidget::enterEvent(event);
}

void ButtonWidget::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QWidget::leaveEvent(event);
}

void ButtonWidget::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  FocusEntered(event->reason());
  update();
}

void ButtonWidget::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

}  // namespace dresk
