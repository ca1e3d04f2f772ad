// Extended-precision arithmetic with the calculator's error semantics.
//
// Every calculator value is an 80-bit long double. An operation that divides
// by zero, overflows or is invalid (logarithm or root of a negative number,
// 0/0) throws CalcError at the failing operation, so nothing computed after it
// is stored. Underflow and inexact results pass silently. Because every
// operation checks its result, no infinity or NaN ever reaches the state.
#pragma once

#include <stdexcept>
#include <string>

namespace dresk {

using Ext = long double;

// The one error type of the calculator: a floating-point failure or a text
// that is not a number. The message is the text shown in the error box.
class CalcError : public std::runtime_error {
 public:
  explicit CalcError(const std::string& message) : std::runtime_error(message) {}
};

extern const char* const kDivisionByZero;  // "Floating point division by zero"
extern const char* const kInvalidOperation;  // "Invalid floating point operation"
extern const char* const kOverflow;  // "Floating point overflow"

[[noreturn]] void ThrowDivisionByZero();
[[noreturn]] void ThrowInvalidOperation();
[[noreturn]] void ThrowOverflow();

// An extended value whose arithmetic is checked: an operation raises
// CalcError where the x87 unit with unmasked exceptions would trap. Formulas
// wrap their first operand, e.g. (Checked(D) / d).value.
struct Checked {
  Ext value = 0.0L;
  constexpr Checked() = default;
  constexpr Checked(Ext x) : value(x) {}  // NOLINT: implicit by design
};

Checked operator+(Checked a, Checked b);
Checked operator-(Checked a, Checked b);
Checked operator*(Checked a, Checked b);
Checked operator/(Checked a, Checked b);
Checked operator-(Checked a);
inline bool operator<(Checked a, Checked b) { return a.value < b.value; }
inline bool operator>(Checked a, Checked b) { return a.value > b.value; }
inline bool operator<=(Checked a, Checked b) { return a.value <= b.value; }
inline bool operator>=(Checked a, Checked b) { return a.value >= b.value; }
inline bool operator==(Checked a, Checked b) { return a.value == b.value; }
inline bool operator!=(Checked a, Checked b) { return a.value != b.value; }

Checked Log10(Checked x);  // x == 0: division by zero; x < 0: invalid
Checked Ln(Checked x);     // likewise
Checked Sqrt(Checked x);   // x < 0: invalid
Checked Exp(Checked x);    // overflow when the result leaves the range
Checked Pow10(Checked x);  // 10 raised to x; overflow when out of range
Checked Abs(Checked x);

// Truncation toward zero into a 32-bit integer the way the platform stores it:
// values beyond the 64-bit range are invalid, others wrap to 32 bits.
int TruncToInt32(Checked x);

// 32-bit signed arithmetic that wraps instead of overflowing.
int WrapAdd(int a, int b);

}  // namespace dresk
