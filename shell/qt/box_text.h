// Texts of message boxes. A box wraps its text at spaces, so a word wider
// than any box (a failed paste quotes thousands of digits) would be cut at
// the box's edge without a mark.
#pragma once

#include <QFont>
#include <QString>

namespace dresk {

// `text` with every word wider than `width` in `font` shortened in the
// middle with "…" to fit; words are separated by spaces and line feeds.
QString ElideLongWords(const QString& text, const QFont& font, int width);

}  // namespace dresk
