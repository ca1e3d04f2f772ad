/*
 * Turns a line type's name and its keyed inputs into a CrossSection that CheckCrossSection
 * accepts, or into a one-line message. BuildLine reads each input through Inputs, which records
 * only the first input error in a local string. It then lays out the conductors, ground planes and
 * dielectric blocks of the chosen type and hands the whole drawing to CheckCrossSection before
 * copying it to the caller. Conductors are still placed after an input has failed, because Size
 * gives zero for each later read, but that drawing is discarded before the check. LineTypes lists
 * the types and keys that are offered, and its ids are the ones BuildLine dispatches on.
 */
#include "fieldsolver/builders.h"

#include <algorithm>
#include <cmath>

namespace dresk::fieldsolver {

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. Every id here has a matching branch in BuildLine.
const std::vector<LineType>& LineTypes() {
  static const std::vector<LineType> types = {
      {"coax", {"inner", "outer", "er"}, "round inner conductor in a round outer conductor"},
      {"eccentric-coax", {"inner", "outer", "offset", "er"}, "coax whose inner conductor lies off centre by offset (centre to centre)"},
      {"square-coax", {"inner", "outer", "er"}, "round inner conductor (diameter inner) in a square outer conductor (inside width outer)"},
      {"square-in-square", {"inner", "outer", "er"}, "square inner conductor (width inner) in a square outer conductor (inside width outer)"},
      {"twin", {"diameter", "spacing", "er"}, "two round wires, spacing centre to centre"},
      {"square-twin", {"w", "spacing", "er"}, "two square bars of width w, spacing centre to centre"},
      {"stripline", {"w", "b", "t", "er"}, "strip centred between two ground planes b apart"},
      {"offset-stripline", {"w", "b", "t", "offset", "er"}, "strip between two ground planes, its centre offset from the middle"},
      {"microstrip", {"w", "h", "t", "er"}, "strip on a substrate of height h over a ground plane"},
      {"cpw", {"w", "s", "h", "t", "er"}, "coplanar waveguide: strip between two side grounds, gap s, on a substrate"},
      {"gcpw", {"w", "s", "h", "t", "er"}, "coplanar waveguide with a ground plane under the substrate"},
      {"coupled-microstrip", {"w", "s", "h", "t", "er"}, "two microstrips of width w, gap s"},
      {"coupled-stripline", {"w", "s", "b", "t", "er"}, "two strips of width w, gap s, centred between ground planes b apart"},
  };
  return types;
}

namespace {

// Turns an input key into the phrase the messages use; a key not listed here comes back as it
// stands.
std::string Describe(const std::string& key) {
  if (key == "w") return "the strip width w";
  if (key == "h") return "the substrate height h";
  if (key == "t") return "the strip thickness t";
  if (key == "s") return "the gap s";
  if (key == "b") return "the ground-plane spacing b";
  if (key == "inner") return "the inner dimension inner";
  if (key == "outer") return "the outer dimension outer";
  if (key == "diameter") return "the wire diameter";
  if (key == "spacing") return "the spacing";
  if (key == "offset") return "the offset";  // of an offset stripline's strip, of an eccentric coax's inner
  if (key == "er") return "the relative permittivity er";
  return key;
}

// Reads from the caller's map and writes errors into the caller's string, both held by reference,
// so both must outlive the object. Only the first error is kept, so the message names the earliest
// bad input in the order BuildLine reads them.
class Inputs {
 public:
  Inputs(const LineInputs& in, std::string* error) : in_(in), error_(error) {}
  bool ok() const { return error_->empty(); }

  // A size that must be greater than zero (or, with `zeroAllowed`, zero).
  double Size(const std::string& key, bool zeroAllowed = false, double fallback = -1) {
    // Once any error is recorded this returns zero, so the geometry that follows needs no guard of
    // its own.
    const double v = Get(key, fallback);
    if (!ok()) return 0;
    // With zeroAllowed only a negative value fails, so t = 0 passes and StripAt then draws a thin
    // strip.
    if (zeroAllowed ? v < 0 : !(v > 0))
      Fail(Describe(key) + (zeroAllowed ? " must not be negative" : " must be greater than zero"));
    return v;
  }
  double Permittivity() {
    // A missing er defaults to 1. The value is returned even after an error, but the drawing that
    // holds it is then discarded.
    const double v = Get("er", 1);
    if (ok() && !(v >= 1)) Fail("the relative permittivity er must be at least 1");
    return v;
  }
  // No sign check: an offset stripline's offset may be negative, which moves the strip toward the
  // lower plane.
  double Signed(const std::string& key, double fallback) { return Get(key, fallback); }
  void Fail(const std::string& message) {
    if (ok()) *error_ = message;
  }

 private:
  double Get(const std::string& key, double fallback) {
    const auto it = in_.find(key);
    if (it == in_.end()) {
      // A missing key is an error only when the fallback is negative (the default of -1 means no
      // fallback). A missing "offset" is never reported and simply yields its fallback.
      if (fallback < 0 && key != "offset") Fail("missing " + Describe(key));
      return fallback;
    }
    // A non-finite value is reported but still returned; Size then sees the error and returns zero
    // instead.
    if (!std::isfinite(it->second)) Fail(Describe(key) + " is not a finite number");
    return it->second;
  }
  const LineInputs& in_;
  std::string* error_;
};

// With a thickness, the strip becomes a rectangle whose bottom lies at y, so a microstrip placed
// at y = h sits on top of its substrate. With t = 0 it is a zero-height strip at y.
Conductor StripAt(std::string name, Role role, double x0, double x1, double y, double t) {
  return t > 0 ? Conductor::Rectangle(std::move(name), role, x0, y, x1, y + t)
               : Conductor::ThinStrip(std::move(name), role, x0, x1, y);
}

// A strip whose middle is at height yc (t = 0: a thin strip there).
Conductor StripCentredAt(std::string name, Role role, double x0, double x1, double yc, double t) {
  // Lowering the bottom by t/2 centres the thickness on yc. For example, yc = 1 and t = 0.2 give a
  // strip from y = 0.9 to y = 1.1.
  return StripAt(std::move(name), role, x0, x1, yc - t / 2, t);
}

}  // namespace

bool BuildLine(const std::string& type, const LineInputs& inputs,
               CrossSection* out, std::string* error) {
  // Uses the default substrate and side-ground reaches of OpenExtents.
  return BuildLine(type, inputs, OpenExtents{}, out, error);
}

bool BuildLine(const std::string& type, const LineInputs& inputs,
               const OpenExtents& extents, CrossSection* out, std::string* error) {
  // fault collects the first input error and is copied to *error only after the branch has read
  // all its inputs; *out is left untouched on every failure.
  std::string fault;
  Inputs in(inputs, &fault);
  CrossSection s;
  if (type == "coax" || type == "square-coax" || type == "square-in-square") {
    const double d = in.Size("inner"), D = in.Size("outer");
    s.backgroundEr = in.Permittivity();
    // Compared only when the sizes were valid, so a missing input is reported instead of this test
    // on zeros. The outer conductor is centred on the origin with radius or half-width D/2.
    if (in.ok() && !(d < D)) in.Fail("the inner dimension must be smaller than the outer dimension");
    if (type == "coax") s.conductors.push_back(Conductor::EnclosingRound("outer conductor", 0, 0, D / 2));
    else s.conductors.push_back(Conductor::EnclosingRectangle("outer conductor", -D / 2, -D / 2, D / 2, D / 2));
    if (type == "square-in-square")
      s.conductors.push_back(Conductor::Rectangle("inner conductor", Role::Signal, -d / 2, -d / 2, d / 2, d / 2));
    else
      s.conductors.push_back(Conductor::Round("inner conductor", Role::Signal, 0, 0, d / 2));
  } else if (type == "eccentric-coax") {
    // The inner displaced downward: the drawing stays mirror-symmetric
    // about its vertical axis, solved as two halves.
    const double d = in.Size("inner"), D = in.Size("outer"), e = in.Size("offset", true, 0);
    s.backgroundEr = in.Permittivity();
    // Keeps the inner conductor's lowest point inside the outer wall. For example, D = 10 and d =
    // 4 allow an offset of 2.9 (2.9 + 2 = 4.9 < 5) but not 3. A missing offset means zero, which
    // gives a concentric coax.
    if (in.ok() && !(e + d / 2 < D / 2))
      in.Fail("the inner conductor (its offset and diameter) must lie inside the outer conductor");
    s.conductors.push_back(Conductor::EnclosingRound("outer conductor", 0, 0, D / 2));
    s.conductors.push_back(Conductor::Round("inner conductor", Role::Signal, 0, -e, d / 2));
  } else if (type == "twin" || type == "square-twin") {
    const bool square = type == "square-twin";
    // Square bars read w and round wires read diameter. Both read spacing centre to centre, so the
    // clear gap is a - d.
    const double d = in.Size(square ? "w" : "diameter"), a = in.Size("spacing");
    s.backgroundEr = in.Permittivity();
    if (in.ok() && !(a > d)) in.Fail("the spacing must be greater than the conductors' " + std::string(square ? "width" : "diameter") + " (they touch)");
    if (square) {
      // Centres lie at ±a/2: a = 3 and d = 1 put the bars on -2..-1 and 1..2, a gap of 1. The left
      // bar is the signal, the right bar its ground, and no planes are set.
      s.conductors.push_back(Conductor::Rectangle("left conductor", Role::Signal, -a / 2 - d / 2, -d / 2, -a / 2 + d / 2, d / 2));
      s.conductors.push_back(Conductor::Rectangle("right conductor", Role::Ground, a / 2 - d / 2, -d / 2, a / 2 + d / 2, d / 2));
    } else {
      s.conductors.push_back(Conductor::Round("left conductor", Role::Signal, -a / 2, 0, d / 2));
      s.conductors.push_back(Conductor::Round("right conductor", Role::Ground, a / 2, 0, d / 2));
    }
    // Offered to CheckResolvable as one more candidate for the smallest dimension.
    s.featureSize = d;
  } else if (type == "stripline" || type == "offset-stripline" || type == "coupled-stripline") {
    const double w = in.Size("w"), b = in.Size("b"), t = in.Size("t", true, 0);
    // Only the coupled line reads s and only the offset stripline reads offset. For the other
    // types both stay zero, and any such key in the map is ignored.
    const double gap = type == "coupled-stripline" ? in.Size("s") : 0;
    const double offset = type == "offset-stripline" ? in.Signed("offset", 0) : 0;
    s.backgroundEr = in.Permittivity();
    // The strip's half-thickness plus its offset must stay short of the half spacing. The message
    // names t alone when there is no offset.
    if (in.ok() && !(std::abs(offset) + t / 2 < b / 2))
      in.Fail(offset == 0 ? "the strip thickness t must be less than the ground-plane spacing b"
                          : "the strip (offset and thickness t) must lie between the ground planes");
    s.planes = GroundPlanes::BelowAndAbove;
    s.planeSpacing = b;
    // The planes lie at y = 0 and y = b, so the strip's centre sits offset above the middle.
    const double yc = b / 2 + offset;
    if (type == "coupled-stripline") {
      // The two strips sit gap/2 either side of x = 0. The right one takes the Partner role, which
      // CrossSection::Coupled looks for.
      s.conductors.push_back(StripCentredAt("left strip", Role::Signal, -gap / 2 - w, -gap / 2, yc, t));
      s.conductors.push_back(StripCentredAt("right strip", Role::Partner, gap / 2, gap / 2 + w, yc, t));
    } else {
      s.conductors.push_back(StripCentredAt("strip", Role::Signal, -w / 2, w / 2, yc, t));
    }
    // Takes the smallest of the width, the clearance to the nearer plane and, for the coupled
    // line, the gap. For example, b = 2, t = 0.2 and offset = 0.3 give (2 - 0.2)/2 - 0.3 = 0.6,
    // the distance from the strip's top at 1.4 to the plane at 2.
    s.featureSize = std::min({w, (b - t) / 2 - std::abs(offset), gap > 0 ? gap : w});
  } else if (type == "microstrip" || type == "coupled-microstrip") {
    const double w = in.Size("w"), h = in.Size("h"), t = in.Size("t", true, 0);
    const double gap = type == "coupled-microstrip" ? in.Size("s") : 0;
    // er goes into the substrate block rather than into backgroundEr, so the space above the strip
    // keeps the cross-section's own background.
    const double er = in.Permittivity();
    s.planes = GroundPlanes::Below;
    const double width = type == "coupled-microstrip" ? 2 * w + gap : w;
    // The substrate runs extents.substrate times (width + h) past each outer strip edge. For
    // example, w = 1, h = 0.5 and the default 8 give x = 0.5 + 8 × 1.5 = 12.5 on either side.
    const double x = width / 2 + extents.substrate * (width + h);
    s.dielectrics.push_back({-x, 0, x, h, er});
    if (type == "coupled-microstrip") {
      s.conductors.push_back(StripAt("left strip", Role::Signal, -gap / 2 - w, -gap / 2, h, t));
      s.conductors.push_back(StripAt("right strip", Role::Partner, gap / 2, gap / 2 + w, h, t));
    } else {
      s.conductors.push_back(StripAt("strip", Role::Signal, -w / 2, w / 2, h, t));
    }
    s.featureSize = std::min({w, h, gap > 0 ? gap : w});
  } else if (type == "cpw" || type == "gcpw") {
    const double w = in.Size("w"), gap = in.Size("s"), h = in.Size("h"), t = in.Size("t", true, 0);
    const double er = in.Permittivity();
    // Each side ground is extents.sideGround times (w + 2s) wide. For example, w = 1, s = 0.5 and
    // the default 16 give g = 32 and x = 33, so each ground runs from 1 to 33, flush with the end
    // of the substrate.
    const double g = extents.sideGround * (w + 2 * gap);
    const double x = w / 2 + gap + g;
    // Without the lower plane, the two side grounds are the only grounds, and CheckCrossSection's
    // ground count still accepts that.
    s.planes = type == "gcpw" ? GroundPlanes::Below : GroundPlanes::None;
    s.dielectrics.push_back({-x, 0, x, h, er});
    s.conductors.push_back(StripAt("strip", Role::Signal, -w / 2, w / 2, h, t));
    s.conductors.push_back(StripAt("left ground", Role::Ground, -x, -w / 2 - gap, h, t));
    s.conductors.push_back(StripAt("right ground", Role::Ground, w / 2 + gap, x, h, t));
    s.featureSize = std::min({w, gap, h});
  } else {
    *error = "unknown line type \"" + type + "\"";
    return false;
  }
  if (!in.ok()) {
    *error = fault;
    return false;
  }
  // The drawing is checked as a whole (touching conductors, planes, dielectrics, resolvability)
  // before it is copied out.
  if (std::string geometry = CheckCrossSection(s); !geometry.empty()) {
    *error = geometry;
    return false;
  }
  *out = s;
  return true;
}

}  // namespace dresk::fieldsolver
