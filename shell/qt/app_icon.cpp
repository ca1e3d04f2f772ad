#include "shell/qt/app_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

#include "shell/qt/look.h"

namespace dresk {

void DrawAppIcon(QPainter& p, double s) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(ToQColor(Colour::clGray), s / 32));
  p.setBrush(ToQColor(Colour::clMoneyGreen));
  p.drawRoundedRect(QRectF(s * 0.03, s * 0.03, s * 0.94, s * 0.94), s * 0.18, s * 0.18);
  const QPointF c(s / 2, s / 2);
  auto disc = [&](double radius, const QColor& fill) {
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(c, radius * s, radius * s);
  };
  disc(0.38, ToQColor(Colour::clBlue));     // jacket
  disc(0.32, QColor(176, 176, 176));        // braid
  disc(0.27, ToQColor(Colour::clWhite));    // dielectric
  disc(0.10, QColor(205, 127, 50));         // copper centre conductor
}

QImage PaintAppIcon(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  DrawAppIcon(p, size);
  return image;
}

namespace {

// Draws each size when it is asked for and keeps none: the window system
// takes every size once per window, and holding them all would cost the
// program a good part of its memory.
class AppIconEngine : public QIconEngine {
 public:
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int side = std::min(size.width(), size.height());
    return QSize(side, side);
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    const int side = std::min(size.width(), size.height());
    if (side <= 0) return QPixmap();
    const QPixmap plain = QPixmap::fromImage(PaintAppIcon(side));
    if (mode == QIcon::Normal) return plain;
    // Disabled and selected looks as the style makes them for any icon.
    return QIcon(plain).pixmap(QSize(side, side), mode, state);
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const int side = std::min(rect.width(), rect.height());
    const QRect square(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2, side, side);
    painter->drawPixmap(square, pixmap(square.size(), mode, state));
  }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (const int size : kAppIconSizes) sizes.append(QSize(size, size));
    return sizes;
  }

  QIconEngine* clone() const override { return new AppIconEngine; }
  QString key() const override { return QStringLiteral("dresk-app-icon"); }
};

}  // namespace

QIcon AppIcon() { return QIcon(new AppIconEngine); }

}  // namespace dresk
