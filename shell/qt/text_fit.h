// One line of text in a room that may be too narrow for it: the font
// shrinks, as a calculator display's digits do, down to a legible floor;
// only below that floor is the text elided with "…", and the control's
// tooltip then gives the whole text. A text is never cut without a mark.
#pragma once

#include <QFont>
#include <QString>
#include <functional>

class QFontMetrics;

namespace dresk {

// The smallest pixel size a text is shrunk to: digits smaller than this
// read as smudges (at three quarters of the design size the window's
// 11-pixel font is already 8). A font already smaller is not shrunk at all.
inline constexpr int kLegibleFloorPixels = 7;

struct FittedText {
  QFont font;
  QString text;  // what is painted: the whole text, or elided
  bool elided = false;
};

// The room a text has in a font: its width, less whatever the painter keeps
// free in that font.
using RoomFor = std::function<int(const QFontMetrics&)>;

// The width `text` takes when painted in `font`.
int TextWidth(const QString& text, const QFont& font);

// `text` in `font`, or shrunk until it fits its room; only below the legible
// floor is it elided in the middle.
FittedText FitText(const QString& text, const QFont& font, const RoomFor& room);

// The same fit again, worked out only when the text, the font or the room
// changed.
class TextFitter {
 public:
  const FittedText& Fit(const QString& text, const QFont& font, int width, const RoomFor& room);

 private:
  QString text_;
  QFont font_;
  int width_ = -1;
  FittedText fitted_;
};

}  // namespace dresk
