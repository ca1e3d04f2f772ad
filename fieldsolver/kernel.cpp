#include "fieldsolver/kernel.h"

#include <cmath>
#include <complex>

#include "fieldsolver/plane_geometry.h"

namespace dresk::fieldsolver {

namespace {

using Complex = std::complex<double>;
const Complex kIPi(0, kPi);

// ∫ ½·ln(a² + v²) da, the antiderivative in the panel's own coordinates.
double LogAntiderivative(double a, double v) {
  const double r2 = a * a + v * v;
  const double logTerm = r2 > 0 ? a * std::log(r2) : 0;
  const double av = std::abs(v);
  return 0.5 * logTerm - a + av * std::atan2(a, av);
}

// ln|sinh y|, also where sinh overflows.
double LogAbsSinh(Complex y) {
  if (std::abs(y.real()) > 20) {
    const double sign = y.real() > 0 ? 1 : -1;
    return std::abs(y.real()) - std::log(2.0) + std::log(std::abs(1.0 - std::exp(-2.0 * sign * y)));
  }
  return std::log(std::abs(std::sinh(y)));
}

// ln|sinh(y)/y|, smooth through y = 0.
double LogSinhc(Complex y) {
  if (std::abs(y) < 1e-2) return std::log(std::abs(1.0 + y * y / 6.0 + y * y * y * y / 120.0));
  return LogAbsSinh(y) - std::log(std::abs(y));
}

// coth y − 1/y, smooth through y = 0.
Complex CothMinusInverse(Complex y) {
  if (std::abs(y) < 1e-2) return y / 3.0 - y * y * y / 45.0;
  return 1.0 / std::tanh(y) - 1.0 / y;
}

// Between planes at y = 0 and y = b, a unit line charge at s gives
// φ = (1/2π)·ln|sinh(π(z − s̄)/2b) / sinh(π(z − s)/2b)| (the strip mapped
// onto a half-plane by w = exp(πz/b)). Less the charge itself and its two
// nearest images (integrated exactly), what remains is smooth over the
// strip: this function gives that remainder and its field.
Influence PlanesRemainder(Point p, Point s, double b) {
  const Complex z(p.x, p.y), src(s.x, s.y);
  const double k = kPi / (2 * b);
  const Complex y0 = k * (z - src), y1 = k * (z - std::conj(src));
  double s1;
  Complex t1;
  if (std::abs(y1) < 0.5) {
    s1 = LogSinhc(y1) - std::log(std::abs(y1 - kIPi));
    t1 = CothMinusInverse(y1) - 1.0 / (y1 - kIPi);
  } else if (std::abs(y1 - kIPi) < 0.5) {
    s1 = LogSinhc(y1 - kIPi) - std::log(std::abs(y1));
    t1 = CothMinusInverse(y1 - kIPi) - 1.0 / y1;
  } else {
    s1 = LogAbsSinh(y1) - std::log(std::abs(y1)) - std::log(std::abs(y1 - kIPi));
    t1 = 1.0 / std::tanh(y1) - 1.0 / y1 - 1.0 / (y1 - kIPi);
  }
  Influence r;
  r.potential = (s1 - LogSinhc(y0) - std::log(2 * b / kPi)) / (2 * kPi);
  const Complex derivative = k * (t1 - CothMinusInverse(y0)) / (2 * kPi);
  r.field = {-derivative.real(), derivative.imag()};
  return r;
}

void Subtract(Influence* to, const Influence& image) {
  to->potential -= image.potential;
  to->field = to->field - image.field;
}

}  // namespace

Influence SegmentInfluence(Point p, Point a, Point b, double length, bool self, int wanted) {
  const Point m = 0.5 * (a + b);
  const Point d0 = p - m;
  Influence r;
  if (!self && Dot(d0, d0) > 36 * length * length) {
    // Six panel lengths away: 2-point Gauss–Legendre (relative error below
    // 1e-6), far cheaper than the exact integral's logarithms and angles.
    const Point half = (0.5 / std::sqrt(3.0)) * (b - a);
    const Point r1 = d0 - half, r2 = d0 + half;
    const double q1 = Dot(r1, r1), q2 = Dot(r2, r2);
    if (wanted & kPotential) r.potential = -length * std::log(q1 * q2) / (8 * kPi);
    if (wanted & kField) r.field = (length / (4 * kPi)) * ((1 / q1) * r1 + (1 / q2) * r2);
    return r;
  }
  const Point t = (1 / length) * (b - a);
  const Point n = {t.y, -t.x};
  const double u = self ? 0 : Dot(d0, t), v = self ? 0 : Dot(d0, n);
  const double h = length / 2;
  if (wanted & kPotential)
    r.potential = -(LogAntiderivative(u + h, v) - LogAntiderivative(u - h, v)) / (2 * kPi);
  if (!self && (wanted & kField)) {
    const double r1 = (u + h) * (u + h) + v * v, r2 = (u - h) * (u - h) + v * v;
    const double along = 0.5 * std::log(r1 / r2);
    double angle = std::atan2(v, u - h) - std::atan2(v, u + h);
    if (angle > kPi) angle -= 2 * kPi;
    if (angle < -kPi) angle += 2 * kPi;
    r.field = (1 / (2 * kPi)) * (along * t + angle * n);
  }
  return r;
}

Influence Kernel::At(Point p, const Panel& source, bool self, int wanted) const {
  const double length = source.length;
  const Point d0 = p - source.mid;
  if (!self && planes_ != GroundPlanes::BelowAndAbove && Dot(d0, d0) > 36 * length * length) {
    // Six panel lengths away, as in SegmentInfluence, inline: most pairs of
    // panels are this far apart, and the call and its second logarithm
    // were most of the time spent filling the matrix. The image under a
    // plane below is farther still (both points lie above the plane), so
    // its two Gauss points join the same logarithm.
    const Point half = (0.5 / std::sqrt(3.0) * length) * source.tangent;
    const Point r1 = d0 - half, r2 = d0 + half;
    const double q1 = Dot(r1, r1), q2 = Dot(r2, r2);
    double ratio = q1 * q2;
    Point field = (1 / q1) * r1 + (1 / q2) * r2;
    if (planes_ == GroundPlanes::Below) {
      const Point e0 = {d0.x, p.y + source.mid.y}, eh = {half.x, -half.y};
      const Point i1 = e0 - eh, i2 = e0 + eh;
      const double s1 = Dot(i1, i1), s2 = Dot(i2, i2);
      ratio /= s1 * s2;
      field = field - ((1 / s1) * i1 + (1 / s2) * i2);
    }
    Influence r;
    if (wanted & kPotential) r.potential = -length * std::log(ratio) / (8 * kPi);
    if (wanted & kField) r.field = (length / (4 * kPi)) * field;
    return r;
  }
  Influence r = SegmentInfluence(p, source.a, source.b, length, self, wanted);
  if (planes_ == GroundPlanes::None) return r;
  auto mirror = [](Point q, double plane) { return Point{q.x, 2 * plane - q.y}; };
  Subtract(&r, SegmentInfluence(p, mirror(source.a, 0), mirror(source.b, 0), length, false, wanted));
  if (planes_ == GroundPlanes::Below) return r;
  Subtract(&r, SegmentInfluence(p, mirror(source.a, spacing_), mirror(source.b, spacing_), length, false, wanted));
  // The smooth rest of the two planes' images, by 4-point Gauss–Legendre.
  static const double node[] = {-0.8611363115940526, -0.3399810435848563, 0.3399810435848563, 0.8611363115940526};
  static const double weight[] = {0.3478548451374538, 0.6521451548625461, 0.6521451548625461, 0.3478548451374538};
  for (int g = 0; g < 4; ++g) {
    const Point s = source.mid + (0.5 * source.length * node[g]) * source.tangent;
    const Influence rest = PlanesRemainder(p, s, spacing_);
    const double w = 0.5 * source.length * weight[g];
    r.potential += w * rest.potential;
    r.field = r.field + w * rest.field;
  }
  return r;
}

}  // namespace dresk::fieldsolver
