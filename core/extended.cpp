#include "core/extended.h"

#include <cmath>
#include <cstdint>

namespace dresk {

const char* const kDivisionByZero = "Floating point division by zero";
const char* const kInvalidOperation = "Invalid floating point operation";
const char* const kOverflow = "Floating point overflow";

void ThrowDivisionByZero() { throw CalcError(kDivisionByZero); }
void ThrowInvalidOperation() { throw CalcError(kInvalidOperation); }
void ThrowOverflow() { throw CalcError(kOverflow); }

namespace {
inline X Checked(Ext r) {
  if (std::isinf(r)) ThrowOverflow();
  if (std::isnan(r)) ThrowInvalidOperation();
  return X(r);
}
}  // namespace

X operator+(X a, X b) { return Checked(a.v + b.v); }
X operator-(X a, X b) { return Checked(a.v - b.v); }
X operator*(X a, X b) { return Checked(a.v * b.v); }
X operator-(X a) { return X(-a.v); }

X operator/(X a, X b) {
  if (b.v == 0.0L) {
    if (a.v == 0.0L) ThrowInvalidOperation();
    ThrowDivisionByZero();
  }
  return Checked(a.v / b.v);
}

X Log10(X x) {
  if (x.v == 0.0L) ThrowDivisionByZero();
  if (x.v < 0.0L) ThrowInvalidOperation();
  return Checked(std::log10(x.v));
}

X Ln(X x) {
  if (x.v == 0.0L) ThrowDivisionByZero();
  if (x.v < 0.0L) ThrowInvalidOperation();
  return Checked(std::log(x.v));
}

X Sqrt(X x) {
  if (x.v < 0.0L) ThrowInvalidOperation();
  return Checked(std::sqrt(x.v));
}

X Exp(X x) { return Checked(std::exp(x.v)); }

X Pow10(X x) { return Checked(std::pow(10.0L, x.v)); }

X Abs(X x) { return X(std::fabs(x.v)); }

int TruncToInt32(X x) {
  // 2^63 bounds what the x87 unit can store as a 64-bit integer.
  const Ext limit = 9223372036854775808.0L;
  if (!(x.v > -limit && x.v < limit)) ThrowInvalidOperation();
  const auto wide = static_cast<std::int64_t>(std::trunc(x.v));
  return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(wide)));
}

int WrapAdd(int a, int b) {
  return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace dresk
