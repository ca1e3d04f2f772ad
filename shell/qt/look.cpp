#include "shell/qt/look.h"

#include <QPainter>

namespace dresk {

namespace {
const QColor kHighlight(255, 255, 255);
const QColor kDarkShadow(64, 64, 64);
}  // namespace

QColor ToQColor(Colour c) { return QColor::fromRgb(static_cast<QRgb>(ColourRgb(c))); }

QString MapFontFamily(const std::string& family) {
  if (family == "Arial" || family == "MS Sans Serif" || family == "Small Fonts") {
    return QStringLiteral("Liberation Sans");
  }
  return QString::fromStdString(family);
}

QFont DesignFont(const std::string& family, int pixelSize) {
  QFont f(MapFontFamily(family));
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(pixelSize < 1 ? 1 : pixelSize);
  return f;
}

QRect DrawBevel(QPainter& p, const QRect& r, Bevel kind) {
  if (kind == Bevel::None || r.width() < 2 || r.height() < 2) return r;
  const QColor shadow = ToQColor(Colour::clBtnShadow);
  const QColor topLeft = kind == Bevel::Raised ? kHighlight : shadow;
  const QColor bottomRight = kind == Bevel::Raised ? shadow : kHighlight;
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
  p.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
  p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
  p.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
  p.restore();
  return r.adjusted(1, 1, -1, -1);
}

QRect DrawButtonFrame(QPainter& p, const QRect& r, bool pressed) {
  if (pressed) {
    p.save();
    p.setPen(ToQColor(Colour::clBtnShadow));
    p.setBrush(ToQColor(Colour::clBtnFace));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.restore();
    return r.adjusted(1, 1, -1, -1).translated(1, 1);
  }
  QRect inner = r;
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  // outer: highlight over dark shadow, inner: light over shadow
  const QColor pairs[2][2] = {{kHighlight, kDarkShadow}, {ToQColor(Colour::clBtnFace), ToQColor(Colour::clBtnShadow)}};
  for (const auto& pair : pairs) {
    if (inner.width() < 2 || inner.height() < 2) break;
    p.fillRect(QRect(inner.left(), inner.top(), inner.width(), 1), pair[0]);
    p.fillRect(QRect(inner.left(), inner.top(), 1, inner.height()), pair[0]);
    p.fillRect(QRect(inner.left(), inner.bottom(), inner.width(), 1), pair[1]);
    p.fillRect(QRect(inner.right(), inner.top(), 1, inner.height()), pair[1]);
    inner.adjust(1, 1, -1, -1);
  }
  p.restore();
  return inner;
}

Qt::Alignment ToQtAlignment(Align a, bool verticalCentre) {
  Qt::Alignment h = Qt::AlignLeft;
  if (a == Align::Right) h = Qt::AlignRight;
  if (a == Align::Center) h = Qt::AlignHCenter;
  return h | (verticalCentre ? Qt::AlignVCenter : Qt::AlignTop);
}

}  // namespace dresk
