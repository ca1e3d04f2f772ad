// The user's decimal and thousands separators, taken once at start-up from
// the numeric locale, for every number text the window shows, takes and
// reads. The settings file is no locale text and keeps its own.
#pragma once

#include <QLocale>

#include "core/number_text.h"

namespace dresk {

NumberFormat NumberFormatOf(const QLocale& locale);

// Makes `locale`'s separators the process-wide number format.
void UseLocaleNumberFormat(const QLocale& locale);

}  // namespace dresk
