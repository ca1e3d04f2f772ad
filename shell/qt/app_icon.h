// The program's icon, drawn as vectors so that every size is sharp.
#pragma once

#include <QIcon>
#include <QImage>

namespace dresk {

// A cross-section of a coaxial line on the window's money green.
QImage PaintAppIcon(int size);
QIcon AppIcon();

}  // namespace dresk
