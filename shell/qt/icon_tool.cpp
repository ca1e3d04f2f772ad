// Writes the program's icon as PNG files for the desktop's icon theme:
// dresk-icon DIRECTORY SIZE...
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "shell/qt/app_icon.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s DIRECTORY SIZE...\n", argv[0]);
    return 2;
  }
  const QDir dir(QString::fromLocal8Bit(argv[1]));
  for (int i = 2; i < argc; ++i) {
    const int size = QString::fromLocal8Bit(argv[i]).toInt();
    if (size <= 0) return 2;
    const QString file = dir.filePath(QStringLiteral("tolvani-%1.png").arg(size));
    if (!dresk::PaintAppIcon(size).save(file, "PNG")) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
      return 1;
    }
  }
  return 0;
}
