#include "feedline/line.h"

#include <cmath>
#include <utility>

#include "rf/constants.h"

namespace dresk::feedline {

namespace {

// The value at hz on the segment through a and b: log-log when both ends
// carry loss, linear in f otherwise. Clamped at zero (a steep segment
// carried on below its first point must not give a gain).
double OnSegment(const LossTable::Point& a, const LossTable::Point& b, double hz) {
  if (a.dbPerMetre > 0 && b.dbPerMetre > 0) {
    const double slope = std::log(b.dbPerMetre / a.dbPerMetre) / std::log(b.hz / a.hz);
    return a.dbPerMetre * std::pow(hz / a.hz, slope);
  }
  const double t = (hz - a.hz) / (b.hz - a.hz);
  return std::max(0.0, a.dbPerMetre + t * (b.dbPerMetre - a.dbPerMetre));
}

}  // namespace

std::optional<LossTable> LossTable::Make(std::vector<Point> points, std::string* error) {
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Point& p = points[i];
    if (!std::isfinite(p.hz) || p.hz <= 0) {
      if (error) *error = "a loss point's frequency must be greater than zero";
      return std::nullopt;
    }
    if (!std::isfinite(p.dbPerMetre) || p.dbPerMetre < 0) {
      if (error) *error = "a loss point's loss must be zero or more";
      return std::nullopt;
    }
    if (i > 0 && p.hz <= points[i - 1].hz) {
      if (error) *error = "loss points must be at rising frequencies";
      return std::nullopt;
    }
  }
  LossTable table;
  table.points_ = std::move(points);
  return table;
}

double LossTable::operator()(double hz) const {
  if (points_.empty() || !(hz > 0)) return 0;
  if (points_.size() == 1) return points_[0].dbPerMetre * std::sqrt(hz / points_[0].hz);
  std::size_t i = 1;
  while (i + 1 < points_.size() && points_[i].hz < hz) ++i;
  return OnSegment(points_[i - 1], points_[i], hz);
}

std::optional<Line> Line::FromFigures(double z0, double velocityFactor, LossFunction loss,
                                      ImpedanceModel model, std::string* error) {
  if (!std::isfinite(z0) || z0 <= 0) {
    if (error) *error = "the line's impedance must be greater than zero";
    return std::nullopt;
  }
  if (!std::isfinite(velocityFactor) || velocityFactor <= 0 || velocityFactor > 1) {
    if (error) *error = "the velocity factor must lie above 0 and at most 1";
    return std::nullopt;
  }
  Line line;
  line.kind_ = Kind::Figures;
  line.z0_ = z0;
  line.velocity_ = velocityFactor * rf::kSpeedOfLight;
  line.loss_ = std::move(loss);
  line.model_ = model;
  return line;
}

Line Line::FromAnalysis(std::function<LineAnalysis(double hz)> analysis) {
  return FromRlgc([analysis = std::move(analysis)](double hz) {
    const LineAnalysis a = analysis(hz);
    const double v = rf::kSpeedOfLight / std::sqrt(a.erEff);
    Rlgc rlgc;
    rlgc.r = 2 * a.z0 * a.alphaConductor;
    rlgc.l = a.z0 / v;
    rlgc.g = 2 * a.alphaDielectric / a.z0;
    rlgc.c = 1 / (a.z0 * v);
    return rlgc;
  });
}

Line Line::FromRlgc(std::function<Rlgc(double hz)> rlgc) {
  Line line;
  line.kind_ = Kind::Rlgc;
  line.rlgc_ = std::move(rlgc);
  return line;
}

Propagation PropagationFromRlgc(const Rlgc& rlgc, double omega) {
  const Complex series(rlgc.r, omega * rlgc.l);
  const Complex shunt(rlgc.g, omega * rlgc.c);
  Propagation p;
  p.gamma = std::sqrt(series * shunt);
  p.zc = std::sqrt(series / shunt);
  return p;
}

Propagation Line::At(double hz) const {
  const double omega = 2 * rf::kPi * hz;
  if (kind_ == Kind::Rlgc) return PropagationFromRlgc(rlgc_(hz), omega);
  const double alpha = loss_ ? loss_(hz) / rf::kNeperToDb : 0.0;
  if (model_ == ImpedanceModel::ConductorLoss && alpha > 0) {
    Rlgc rlgc;
    rlgc.r = 2 * z0_ * alpha;
    rlgc.l = z0_ / velocity_;
    rlgc.c = 1 / (z0_ * velocity_);
    return PropagationFromRlgc(rlgc, omega);
  }
  Propagation p;
  p.gamma = Complex(alpha, omega / velocity_);
  p.zc = z0_;
  return p;
}

double Line::VelocityFactorAt(double hz) const {
  const double omega = 2 * rf::kPi * hz;
  const double vf = omega / (At(hz).gamma.imag() * rf::kSpeedOfLight);
  // A line at the speed of light gives back 1 only up to rounding; a hair
  // above it would read as faster than light.
  return vf > 1 && vf < 1 + 1e-12 ? 1.0 : vf;
}

double MetresFromFeet(double feet) { return feet * kMetresPerFoot; }

double MetresFromDegrees(const Line& line, double degrees, double hz) {
  return degrees * rf::kPi / 180 / line.At(hz).gamma.imag();
}

double DegreesOfLength(const Line& line, double metres, double hz) {
  return metres * line.At(hz).gamma.imag() * 180 / rf::kPi;
}

}  // namespace dresk::feedline
