#include "shell/qt/box_text.h"

#include <QFontMetrics>

#include "shell/qt/text_fit.h"

namespace dresk {

QString ElideLongWords(const QString& text, const QFont& font, int width) {
  const QFontMetrics fm(font);
  QString out;
  QString word;
  const auto flush = [&] {
    out += TextWidth(word, font) <= width ? word : fm.elidedText(word, Qt::ElideMiddle, width);
    word.clear();
  };
  for (const QChar c : text) {
    if (c == QLatin1Char(' ') || c == QLatin1Char('\n')) {
      flush();
      out += c;
    } else {
      word += c;
    }
  }
  flush();
  return out;
}

}  // namespace dresk
