// Number texts: the fixed and general forms shown in read-outs, the format of
// the numeric entry fields and the reading of field texts back into values.
//
// Digits come from the exact binary value of the long double: rounding is
// done on its exact decimal expansion, ties away from zero.
#pragma once

#include <string>

#include "core/extended.h"

namespace dresk {

// The user's number format. Only the separators vary; the default is '.'
// for decimals and ',' for thousands.
struct NumberFormat {
  char decimalSeparator = '.';
  char thousandsSeparator = ',';
};

// Process-wide number format (the locale of the user). Tests may change it.
NumberFormat& CurrentNumberFormat();

// The number format of a locale, from its decimal and grouping marks as
// UTF-8 texts. Field texts are ASCII: a decimal mark that is not an ASCII
// punctuation character keeps '.', a space-like grouping mark becomes ' '
// and an apostrophe-like one '\''; any other grouping mark that cannot
// stand (none, or the decimal mark itself) becomes the one of '.' and ','
// that is not the decimal mark.
NumberFormat LocaleNumberFormat(const std::string& decimalMark, const std::string& groupMark);

// Fixed-point text: rounded to at most `precision` significant digits, then to
// `decimals` places (ties away from zero at each step), shown with exactly
// `decimals` places. When the rounded value has more integer digits than
// `precision`, the scientific form is used instead: "d.dddE[-]xx" with the
// exponent zero-padded to `decimals` digits (no padding when decimals > 4).
std::string FixedText(Ext value, int precision, int decimals);

// General text with 15 significant digits: shortest form, no trailing zeros
// and no trailing separator; scientific (exponent without padding) below
// 0.0001 in magnitude or with more than 15 integer digits.
std::string GeneralText(Ext value);

// The text a numeric field shows for `value` with `decimals` places:
// d > 0 exactly d places, d == 0 none, d == -1 up to 14 places with trailing
// zeros and separator dropped; never more than 15 significant digits.
std::string FieldText(Ext value, int decimals);

// Reads a field's text the way the field converts it: thousands separators
// removed, "" reads 0, "-" reads -0, anything else that is not a number
// throws CalcError("'<text>' is not a valid floating point value").
Ext ReadFieldValue(const std::string& text);

// The plain text-to-number conversion: like ReadFieldValue but the empty
// text and a lone minus sign are errors too.
Ext ConvertText(const std::string& text);

// The message of a failed conversion.
std::string NotAValidFloat(const std::string& text);

// A fixed English text with figures written in it ("velocity factor 0.67",
// "η0 ≈ 376.7 Ω") in the user's number format: every point that stands
// between two digits becomes the user's decimal separator.
std::string WithDecimalSeparator(std::string text);

}  // namespace dresk
