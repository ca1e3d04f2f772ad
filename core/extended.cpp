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
inline Checked CheckResult(Ext r) {
  if (std::isinf(r)) ThrowOverflow();
  if (std::isnan(r)) ThrowInvalidOperation();
  return Checked(r);
}
}  // namespace

Checked operator+(Checked a, Checked b) { return CheckResult(a.value + b.value); }
Checked operator-(Checked a, Checked b) { return CheckResult(a.value - b.value); }
Checked operator*(Checked a, Checked b) { return CheckResult(a.value * b.value); }
Checked operator-(Checked a) { return Checked(-a.value); }

Checked operator/(Checked a, Checked b) {
  if (b.value == 0.0L) {
    if (a.value == 0.0L) ThrowInvalidOperation();
    ThrowDivisionByZero();
  }
  return CheckResult(a.value / b.value);
}

Checked Log10(Checked x) {
  if (x.value == 0.0L) ThrowDivisionByZero();
  if (x.value < 0.0L) ThrowInvalidOperation();
  return CheckResult(std::log10(x.value));
}

Checked Ln(Checked x) {
  if (x.value == 0.0L) ThrowDivisionByZero();
  if (x.value < 0.0L) ThrowInvalidOperation();
  return CheckResult(std::log(x.value));
}

Checked Sqrt(Checked x) {
  if (x.value < 0.0L) ThrowInvalidOperation();
  return CheckResult(std::sqrt(x.value));
}

Checked Exp(Checked x) { return CheckResult(std::exp(x.value)); }

Checked Pow10(Checked x) { return CheckResult(std::pow(10.0L, x.value)); }

Checked Abs(Checked x) { return Checked(std::fabs(x.value)); }

int TruncToInt32(Checked x) {
  // 2^63 bounds what the x87 unit can store as a 64-bit integer.
  const Ext limit = 9223372036854775808.0L;
  if (!(x.value > -limit && x.value < limit)) ThrowInvalidOperation();
  const auto wide = static_cast<std::int64_t>(std::trunc(x.value));
  return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(wide)));
}

int WrapAdd(int a, int b) {
  return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace dresk
