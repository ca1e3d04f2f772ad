// Writes the program's icon for the desktop's icon theme: a PNG file for
// each SIZE, and tolvani.svg for the size "svg".
// dresk-icon DIRECTORY SIZE...
#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QPainter>
#include <QSvgGenerator>
#include <cstdio>

#include "shell/qt/app_icon.h"

namespace {

// The scalable icon, drawn by the same code on a 256 unit square.
bool WriteSvg(const QString& file) {
  constexpr int kSide = 256;
  QSvgGenerator svg;
  svg.setFileName(file);
  svg.setSize(QSize(kSide, kSide));
  svg.setViewBox(QRect(0, 0, kSide, kSide));
  svg.setTitle(QStringLiteral("Dresk Transmission Line Calculator"));
  svg.setDescription(QStringLiteral("A cross-section of a coaxial line"));
  QPainter p;
  if (!p.begin(&svg)) return false;
  // The icon has no text, but the file states a font all the same: one
  // with a size, so that readers find no invalid one.
  QFont font(QStringLiteral("sans-serif"));
  font.setPixelSize(16);
  p.setFont(font);
  dresk::DrawAppIcon(p, kSide);
  return p.end();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s DIRECTORY SIZE...\n", argv[0]);
    return 2;
  }
  const QDir dir(QString::fromLocal8Bit(argv[1]));
  for (int i = 2; i < argc; ++i) {
    const QString size = QString::fromLocal8Bit(argv[i]);
    QString file;
    bool written = false;
    if (size == QLatin1String("svg")) {
      file = dir.filePath(QStringLiteral("tolvani.svg"));
      written = WriteSvg(file);
    } else {
      const int side = size.toInt();
      if (side <= 0) return 2;
      file = dir.filePath(QStringLiteral("tolvani-%1.png").arg(side));
      written = dresk::PaintAppIcon(side).save(file, "PNG");
    }
    if (!written) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
      return 1;
    }
  }
  return 0;
}
