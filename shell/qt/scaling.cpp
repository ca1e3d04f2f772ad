#include "shell/qt/scaling.h"

#include <cmath>

namespace dresk {

ScaleFactors FactorsFor(int clientWidth, int clientHeight) {
  return {static_cast<double>(clientWidth) / kDesignClientWidth,
          static_cast<double>(clientHeight) / kDesignClientHeight};
}

int ScaleCoordinate(int design, double factor) {
  const long scaled = std::lround(design * factor);
  if (scaled == 0 && design != 0) return 1;
  return static_cast<int>(scaled);
}

Rect ScaleRect(const Rect& design, const ScaleFactors& f) {
  return {ScaleCoordinate(design.left, f.horizontal), ScaleCoordinate(design.top, f.vertical),
          ScaleCoordinate(design.width, f.horizontal), ScaleCoordinate(design.height, f.vertical)};
}

int ScaleFontSize(int designPixels, const ScaleFactors& f) {
  // A hair of slack so that 11 x (22/11) stays 22 despite binary fractions.
  const int size = static_cast<int>(std::floor(designPixels * f.Smaller() + 1e-9));
  return size < 1 ? 1 : size;
}

Rect KeepInside(const Rect& outer, const Rect& available) {
  Rect r = outer;
  const int right = available.left + available.width;
  const int bottom = available.top + available.height;
  if (r.left + r.width > right) r.left = right - r.width;
  if (r.top + r.height > bottom) r.top = bottom - r.height;
  if (r.left < 0) r.left = 0;
  if (r.top < 0) r.top = 0;
  return r;
}

}  // namespace dresk
