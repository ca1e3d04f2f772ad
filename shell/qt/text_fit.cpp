#include "shell/qt/text_fit.h"

#include <QFontMetrics>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace dresk {

int TextWidth(const QString& text, const QFont& font) {
  // Laid out, a text may reach a little beyond the sum of its hinted
  // advances; painters and line edits lay it out.
  QTextLayout layout(text, font);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  const int natural = line.isValid() ? static_cast<int>(std::ceil(line.naturalTextWidth())) : 0;
  return std::max(natural, QFontMetrics(font).horizontalAdvance(text));
}

namespace {
QFont Sized(const QFont& font, int pixels) {
  QFont f = font;
  f.setPixelSize(pixels);
  return f;
}

bool Fits(const QString& text, const QFont& font, const RoomFor& room) {
  const QFontMetrics fm(font);
  return TextWidth(text, font) <= room(fm);
}
}  // namespace

FittedText FitText(const QString& text, const QFont& font, const RoomFor& room) {
  if (text.isEmpty() || Fits(text, font, room)) return {font, text, false};
  const int design = font.pixelSize();
  const int floor = std::min(design, kLegibleFloorPixels);
  if (design > floor) {
    // Advances grow about in proportion to the size; hinting makes the
    // estimate a pixel off either way, so it is tried from one above.
    const QFontMetrics fm(font);
    const double ratio = static_cast<double>(std::max(0, room(fm))) / std::max(1, TextWidth(text, font));
    const int estimate = static_cast<int>(design * ratio) + 1;
    for (int size = std::clamp(estimate, floor, design - 1); size >= floor; --size) {
      const QFont candidate = Sized(font, size);
      if (Fits(text, candidate, room)) return {candidate, text, false};
    }
  }
  const QFont smallest = Sized(font, floor);
  const QFontMetrics fm(smallest);
  // Elided by the metrics' measure, the text must also fit laid out, and it
  // always shows its mark.
  const int available = room(fm);
  QString shown;
  for (int width = available; width >= 0; --width) {
    shown = fm.elidedText(text, Qt::ElideMiddle, width);
    if (shown != text && TextWidth(shown, smallest) <= available) break;
  }
  return {smallest, shown, true};
}

const FittedText& TextFitter::Fit(const QString& text, const QFont& font, int width, const RoomFor& room) {
  if (width != width_ || text != text_ || font != font_) {
    text_ = text;
    font_ = font;
    width_ = width;
    fitted_ = FitText(text, font, room);
  }
  return fitted_;
}

}  // namespace dresk
