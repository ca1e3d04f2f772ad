// Ratios of complete elliptic integrals of the first kind, K(k)/K(k'), as
// the conformal maps of the stripline and coplanar families give them.
#pragma once

#include <cmath>

namespace dresk::rf {

// K(k) = π/(2·AGM(1, k')), the complement k' = √(1 − k²) given.
// Source: Abramowitz & Stegun, eq. 17.6.1 (Gauss). Exact to rounding.
double EllipticK(double kPrime);

// K(k)/K(k') from the modulus and its complement, both given so that
// neither has to be recovered as √(1 − k²) near 1: by the arithmetic-
// geometric mean, K(k) = π/(2·AGM(1, k')), so the ratio is
// AGM(1, k)/AGM(1, k'). Source: Abramowitz & Stegun, eq. 17.6.1 (Gauss).
// Exact to rounding for 0 < k < 1; 0 for k = 0, infinite for k' = 0. A few
// square roots: several times faster than two Carlson integrals.
double EllipticRatio(double k, double kPrime);

// A modulus with its complement and both logarithms: on thin substrates k
// or k' underflows while its logarithm is still exact, and the ratio then
// takes the first term of its asymptote, K(k)/K(k') → (2/π)·ln(4/k') for
// k' → 0 (Abramowitz & Stegun eq. 17.3.26), whose error is of the order k'².
struct Modulus {
  double k = 0, kPrime = 1;
  double logK = -INFINITY, logKPrime = 0;
};
double EllipticRatio(const Modulus& m);

}  // namespace dresk::rf
