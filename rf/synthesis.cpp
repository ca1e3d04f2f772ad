// Synthesis: one dimension for a wanted impedance. The impedance of a line
// is a smooth function of each dimension but not always monotonic, and
// geometries may be impossible past some value (an inner conductor as wide
// as the outer): the solver walks outward from a guess on a log scale in
// both directions, homes in on the edge of the possible geometries, takes
// the first sign change as the bracket and refines it with TOMS 748
// (Alefeld, Potra and Shi 1995, from Boost.Math: bracketed, superlinear,
// never leaves the bracket).
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

#include <boost/math/tools/roots.hpp>

#include "rf/line_model.h"
#include "rf/model_support.h"

namespace dresk::rf {

namespace {

double TargetOf(const Solution& s, const std::string& target) {
  if (target == "z0") return s.z0;
  if (target == "z_diff") return 2.0 * s.zOdd;
  if (target == "z_common") return s.zEven / 2.0;
  if (target == "z_even") return s.zEven;
  if (target == "z_odd") return s.zOdd;
  return kNoValue;
}

bool KnownTarget(const std::string& target) {
  return target == "z0" || target == "z_diff" || target == "z_common" || target == "z_even" || target == "z_odd";
}

std::string LowerFirst(std::string s) {
  if (!s.empty()) s[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[0])));
  return s;
}

// The target impedance as a function of the logarithm of the parameter,
// minus the wanted value; NaN where the geometry is impossible.
class Objective {
 public:
  Objective(const LineModel& model, Values inputs, std::string parameter, std::string target, double wanted)
      : model_(model), inputs_(std::move(inputs)), parameter_(std::move(parameter)),
        target_(std::move(target)), wanted_(wanted) {}

  double operator()(double logValue) {
    inputs_[parameter_] = std::exp(logValue);
    Solution s;
    Failure f;
    if (!model_.Compute(inputs_, &s, &f)) return kNoValue;
    const double z = TargetOf(s, target_);
    if (!std::isfinite(z)) return kNoValue;
    low_ = std::min(low_, z);
    high_ = std::max(high_, z);
    return z - wanted_;
  }
  double low() const { return low_; }
  double high() const { return high_; }

 private:
  const LineModel& model_;
  Values inputs_;
  std::string parameter_;
  std::string target_;
  double wanted_;
  double low_ = INFINITY;
  double high_ = -INFINITY;
};

constexpr double kStep = 0.69314718055994531;  // ln 2: the walk doubles or halves
constexpr int kSteps = 20;                     // ±2^20 around the guess
constexpr int kEdgeBisections = 44;            // the edge of the possible geometries to 2^−44
constexpr double kEdgeMargin = 1e-3;           // a result closer than this to that edge is refused
constexpr double kSmallestShare = 1e-3;        // nor one this small against the other dimensions

struct Point {
  double u = 0;  // log of the parameter
  double g = 0;  // impedance − wanted
};

bool SignChange(double a, double b) { return (a < 0) != (b < 0); }

// One direction of the walk from the guess.
class Walk {
 public:
  Walk(Point start, double direction) : last_(start), direction_(direction) {}
  bool done() const { return done_; }
  // One step; true with the bracket set when the sign changed.
  bool Step(Objective& g, Point* a, Point* b) {
    if (done_) return false;
    if (++steps_ > kSteps) {
      done_ = true;
      return false;
    }
    Point next{last_.u + direction_ * kStep, 0};
    next.g = g(next.u);
    if (std::isfinite(next.g)) return Accept(next, a, b);
    // Past the possible geometries: home in on their edge, where the
    // impedance takes its extreme values.
    double impossible = next.u;
    for (int i = 0; i < kEdgeBisections; ++i) {
      Point mid{0.5 * (last_.u + impossible), 0};
      mid.g = g(mid.u);
      if (std::isfinite(mid.g)) {
        if (Accept(mid, a, b)) return true;
      } else {
        impossible = mid.u;
      }
    }
    done_ = true;
    return false;
  }

 private:
  bool Accept(Point next, Point* a, Point* b) {
    if (SignChange(last_.g, next.g)) {
      *a = last_;
      *b = next;
      return true;
    }
    last_ = next;
    return false;
  }

  Point last_;
  double direction_;
  int steps_ = 0;
  bool done_ = false;
};

}  // namespace

bool Synthesise(const LineModel& model, const Values& in, const std::string& parameter, const std::string& target,
                double wanted, Synthesis* out, Failure* failure) {
  const Parameter* solved = nullptr;
  const std::vector<Parameter> parameters = model.Parameters();
  for (const Parameter& p : parameters) {
    if (p.key == parameter) solved = &p;
  }
  if (!solved || !solved->solvable) {
    *failure = {parameter, "the " + model.Name() + " line cannot be solved for " + parameter};
    return false;
  }
  if (!KnownTarget(target)) {
    *failure = {target, "unknown impedance to solve for: " + target};
    return false;
  }
  if (!(wanted > 0) || !std::isfinite(wanted)) {
    *failure = {target, "the wanted impedance must be greater than zero"};
    return false;
  }
  // The guess: the value given, else the model's starting value.
  Values inputs = in;
  auto given = inputs.find(parameter);
  const double guess =
      (given != inputs.end() && given->second > 0 && std::isfinite(given->second)) ? given->second : solved->defaultSi;
  inputs[parameter] = guess;
  if (!CompleteInputs(model, &inputs, failure)) return false;

  NumberStyle style;
  const std::string name = LowerFirst(solved->label) + " (" + parameter + ")";
  Objective g(model, inputs, parameter, target, wanted);
  Point start{std::log(guess), 0};
  start.g = g(start.u);
  // A guess that is no possible geometry: the nearest one that is.
  for (int k = 1; !std::isfinite(start.g) && k <= kSteps; ++k) {
    for (double direction : {-1.0, 1.0}) {
      Point p{std::log(guess) + direction * k * kStep, 0};
      p.g = g(p.u);
      if (std::isfinite(p.g) && !std::isfinite(start.g)) start = p;
    }
  }
  if (!std::isfinite(start.g)) {
    Solution s;
    Failure why;
    model.Compute(inputs, &s, &why);
    *failure = {parameter, "no " + name + " gives a possible " + model.Name() + " line with the other inputs as given" +
                               (why.message.empty() ? "" : " (" + why.message + ")")};
    return false;
  }

  Point a = start, b = start;
  bool bracketed = start.g == 0;
  Walk down(start, -1.0), up(start, 1.0);
  while (!bracketed && !(down.done() && up.done())) {
    bracketed = down.Step(g, &a, &b) || up.Step(g, &a, &b);
  }
  if (!bracketed) {
    *failure = {parameter, "no " + name + " gives " + style.Format(wanted, 4) + " Ω: with the other inputs as given " +
                               "the " + target + " reaches " + style.Format(g.low(), 4) + " Ω to " +
                               style.Format(g.high(), 4) + " Ω"};
    return false;
  }

  double root = a.u;
  if (a.g != 0 && b.g != 0) {
    const double lo = std::min(a.u, b.u), hi = std::max(a.u, b.u);
    const double glo = a.u < b.u ? a.g : b.g, ghi = a.u < b.u ? b.g : a.g;
    std::uintmax_t iterations = 100;
    try {
      auto objective = [&g](double u) {
        const double v = g(u);
        // The bracket's ends are possible geometries; a hole between them
        // cannot be solved across.
        if (!std::isfinite(v)) throw std::domain_error("impossible geometry inside the bracket");
        return v;
      };
      auto range = boost::math::tools::toms748_solve(objective, lo, hi, glo, ghi,
                                                     boost::math::tools::eps_tolerance<double>(48), iterations);
      root = 0.5 * (range.first + range.second);
    } catch (const std::exception&) {
      *failure = {parameter, "the " + name + " for " + style.Format(wanted, 4) + " Ω could not be found"};
      return false;
    }
  } else if (b.g == 0) {
    root = b.u;
  }

  inputs[parameter] = std::exp(root);
  Synthesis result;
  result.value = inputs[parameter];
  Failure why;
  if (!model.Compute(inputs, &result.solution, &why)) {
    *failure = why;
    return false;
  }
  const double reached = TargetOf(result.solution, target);
  if (!(std::fabs(reached - wanted) <= 1e-6 * wanted)) {
    *failure = {parameter, "the " + name + " for " + style.Format(wanted, 4) + " Ω could not be found"};
    return false;
  }
  // A dimension a thousand times smaller than the line's others (a gap
  // of a nanometre beside millimetre strips) is no line of any model here
  // and outside every one's range, whatever the formula gives for it.
  double largest = 0;
  for (const Parameter& p : parameters) {
    if (p.solvable && p.key != parameter && inputs.count(p.key)) largest = std::max(largest, inputs.at(p.key));
  }
  if (result.value < kSmallestShare * largest) {
    *failure = {parameter, "the " + name + " for " + style.Format(wanted, 4) + " Ω would be " + Mm(result.value, style) +
                               ", less than 1/" + style.Format(1 / kSmallestShare) + " of the line's " +
                               Mm(largest, style) + ": outside the range of the " + model.Name() + " model"};
    return false;
  }
  // A root at the edge of the possible geometries is conductors touching
  // (a coax's inner as wide as its outer for a micro-ohm): a number no one
  // can build. A step of kEdgeMargin either way must still be a geometry.
  for (const double step : {1.0 - kEdgeMargin, 1.0 + kEdgeMargin}) {
    Values near = inputs;
    near[parameter] = result.value * step;
    Solution s;
    Failure edge;
    if (!model.Compute(near, &s, &edge)) {
      *failure = {parameter, "the " + name + " for " + style.Format(wanted, 4) + " Ω would be " +
                                 Mm(result.value, style) + ", within " +
                                 style.Format(100 * kEdgeMargin, 2) + " % of an impossible geometry (" +
                                 edge.message + "): the conductors all but touch"};
      return false;
    }
  }
  *out = std::move(result);
  return true;
}

}  // namespace dresk::rf
