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

// A checked extended value. Arithmetic on X raises CalcError where the x87
// unit with unmasked exceptions would trap.
struct X {
  Ext v = 0.0L;
  constexpr X() = default;
  constexpr X(Ext value) : v(value) {}  // NOLINT: implicit by design
};

X operator+(X a, X b);
X operator-(X a, X b);
X operator*(X a, X b);
X operator/(X a, X b);
X operator-(X a);
inline bool operator<(X a, X b) { return a.v < b.v; }
inline bool operator>(X a, X b) { return a.v > b.v; }
inline bool operator<=(X a, X b) { return a.v <= b.v; }
inline bool operator>=(X a, X b) { return a.v >= b.v; }
inline bool operator==(X a, X b) { return a.v == b.v; }
inline bool operator!=(X a, X b) { return a.v != b.v; }

X Log10(X x);  // x == 0: division by zero; x < 0: invalid
X Ln(X x);     // likewise
X Sqrt(X x);   // x < 0: invalid
X Exp(X x);    // overflow when the result leaves the range
X Pow10(X x);  // 10 raised to x; overflow when out of range
X Abs(X x);

// Truncation toward zero into a 32-bit integer the way the platform stores it:
// values beyond the 64-bit range are invalid, others wrap to 32 bits.
int TruncToInt32(X x);

// 32-bit signed arithmetic that wraps instead of overflowing.
int WrapAdd(int a, int b);

}  // namespace dresk
