// Numbers as the user reads and types them in the Line designer: the
// locale's decimal separator in both directions, and results in a unit that
// suits their size. The engine itself takes and gives SI values.
#pragma once

#include <QLocale>
#include <QString>
#include <optional>

#include "rf/units.h"

namespace dresk::designer {

// A number typed in `locale`; a '.' is taken as the decimal point too where
// the locale does not group with it, and "−" (U+2212) as the minus sign.
// Empty for text that is no finite number.
std::optional<double> ParseNumber(const QString& text, const QLocale& locale);

// A number typed in `locale` in the unit `unit` (a choice of its kind, or
// none for kinds without suffixes), as SI: the digits go to the engine's
// parse of quantities as C text, so that a window's SI value is the command
// line's for the same digits (32,3 MHz is 32300000 Hz, not 32.3 × 1e6).
std::optional<double> ParseSi(const QString& text, const QLocale& locale, rf::Unit kind, const rf::UnitChoice* unit);

// `value` in `locale` with at most `significant` digits, trailing zeros
// dropped, no grouping; "0" for zero.
QString FormatNumber(double value, const QLocale& locale, int significant);

// FormatNumber as a result reads: a negative one with "−" (U+2212), not
// the hyphen that typed and machine-read text needs.
QString ShownNumber(double value, const QLocale& locale, int significant);

// The number as the settings file keeps it: '.' and the shortest text that
// reads back to the same double.
QString SettingsNumber(double value);

// A unit suffix as shown: "um" reads "µm".
QString ShownSuffix(const char* suffix);

// The unit of a kind without choices: "Ω", "S/m", "dB/m"; empty for ratios.
QString FixedUnitText(rf::Unit unit);

// An output shown in a unit that suits its value: 0.0123 m as "12.3 mm",
// 5.1e-9 s/m as "5.1 ns/m"; a negative one with "−" (U+2212).
struct ShownQuantity {
  QString number;
  QString unit;  // empty for ratios
};
ShownQuantity ShowQuantity(rf::Unit unit, double si, const QLocale& locale, int significant = 5);

}  // namespace dresk::designer
