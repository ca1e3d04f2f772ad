// Colours, fonts and bevels of the window's controls on Qt.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <string>

#include "core/controls.h"

class QPainter;

namespace dresk {

QColor ToQColor(Colour c);

// The design font families mapped to fonts a Debian desktop has: "Arial" to
// its metric twin, the old bitmap sans fonts to the same face.
QString MapFontFamily(const std::string& family);
QFont DesignFont(const std::string& family, int pixelSize);

// A 1-pixel bevel along the inside of `r`; returns the rectangle inside it.
QRect DrawBevel(QPainter& p, const QRect& r, Bevel kind);

// The usual two-pixel push-button frame; returns the face inside it.
QRect DrawButtonFrame(QPainter& p, const QRect& r, bool pressed);

Qt::Alignment ToQtAlignment(Align a, bool verticalCentre);

}  // namespace dresk
