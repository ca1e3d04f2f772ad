#include "shell/qt/app_icon.h"

#include <QPainter>
#include <QPixmap>

#include "shell/qt/look.h"

namespace dresk {

QImage PaintAppIcon(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const double s = size;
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
  return image;
}

QIcon AppIcon() {
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(QPixmap::fromImage(PaintAppIcon(size)));
  return icon;
}

}  // namespace dresk
