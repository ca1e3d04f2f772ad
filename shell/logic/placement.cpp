#include "shell/logic/placement.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace dresk {

namespace {
int ToInt(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX)); }
}  // namespace

Rect KeepInside(const Rect& outer, const Rect& available) {
  Rect r = outer;
  const std::int64_t right = std::int64_t{available.left} + available.width;
  const std::int64_t bottom = std::int64_t{available.top} + available.height;
  if (std::int64_t{r.left} + r.width > right) r.left = ToInt(right - r.width);
  if (std::int64_t{r.top} + r.height > bottom) r.top = ToInt(bottom - r.height);
  if (r.left < 0) r.left = 0;
  if (r.top < 0) r.top = 0;
  return r;
}

Rect FitPlacement(const Rect& stored, const Rect& available) {
  Rect r = stored;
  if (r.width < kMinUsableWidth) r.width = kDesignOuterWidth;
  if (r.height < kMinUsableHeight) r.height = kDesignOuterHeight;
  if (available.width <= 0 || available.height <= 0) return r;
  r.width = std::min(r.width, available.width);
  r.height = std::min(r.height, available.height);
  return KeepInside(r, available);
}

}  // namespace dresk
