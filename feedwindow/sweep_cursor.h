// The keyboard's cursor over a sweep's points, shared by the Smith chart and
// the band plots: arrows step one point, Page Up/Down a twentieth of the
// band, Home and End go to its ends.
#pragma once

#include <cstddef>
#include <optional>

namespace dresk::feedwindow {

// The point key `key` (a Qt::Key) moves the cursor to, or nothing when the
// key is not one of the cursor's. The first arrow shows the cursor where it
// is (at `marked` when it was hidden) rather than stepping past it.
// `verticalArrows`: Up and Down step as Right and Left do.
std::optional<std::size_t> SweepCursorStep(int key, std::optional<std::size_t> cursor, std::size_t marked,
                                           std::size_t count, bool verticalArrows);

}  // namespace dresk::feedwindow
