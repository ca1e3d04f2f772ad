#include "shell/qt/scaling.h"

#include <algorithm>
#include <cmath>

namespace dresk {

ScaleFactors FactorsFor(int clientWidth, int clientHeight) {
  return {static_cast<double>(clientWidth) / kDesignClientWidth,
          static_cast<double>(clientHeight) / kDesignClientHeight};
}

namespace {
// Widget coordinates stay far inside int, so that Qt's own sums of position
// and size cannot overflow whatever size the window was given.
constexpr double kCoordinateLimit = 1 << 24;
}  // namespace

int ScaleCoordinate(int design, double factor) {
  const double scaled = std::round(std::clamp(design * factor, -kCoordinateLimit, kCoordinateLimit));
  if (scaled == 0 && design != 0) return 1;
  return static_cast<int>(scaled);
}

Rect ScaleRect(const Rect& design, const ScaleFactors& f) {
  return {ScaleCoordinate(design.left, f.horizontal), ScaleCoordinate(design.top, f.vertical),
          ScaleCoordinate(design.width, f.horizontal), ScaleCoordinate(design.height, f.vertical)};
}

int ScaleFontSize(int designPixels, const ScaleFactors& f) {
  // A hair of slack so that 11 x (22/11) stays 22 despite binary fractions.
  const double size = std::floor(designPixels * f.Smaller() + 1e-9);
  return size < 1 ? 1 : static_cast<int>(std::min(size, kCoordinateLimit));
}

}  // namespace dresk
