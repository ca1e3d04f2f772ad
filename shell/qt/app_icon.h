// The program's icon, drawn as vectors so that every size is sharp.
#pragma once

#include <QIcon>
#include <QImage>

class QPainter;

namespace dresk {

// A cross-section of a coaxial line on the window's money green, drawn into
// the square from (0, 0) to (side, side).
void DrawAppIcon(QPainter& p, double side);

// The icon as a picture of `size` pixels square.
QImage PaintAppIcon(int size);

// The sizes the icon offers the window system.
constexpr int kAppIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// Each size is drawn when asked for.
QIcon AppIcon();

}  // namespace dresk
