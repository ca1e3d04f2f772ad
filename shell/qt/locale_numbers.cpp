#include "shell/qt/locale_numbers.h"

namespace dresk {

NumberFormat NumberFormatOf(const QLocale& locale) {
  // A locale that does not group digits still names a grouping mark; the
  // fields never show one, they only drop it when reading.
  return LocaleNumberFormat(locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString());
}

void UseLocaleNumberFormat(const QLocale& locale) { CurrentNumberFormat() = NumberFormatOf(locale); }

}  // namespace dresk
