// Prints the field solver's values for a shielded line, as JSON, for the
// cross-check against the finite-difference program atlc
// (atlc_crosscheck.py draws the same line as bitmaps).
//
//   fieldsolver_eval TYPE key=value...
//   TYPE: microstrip, cpw, coupled-microstrip
//   keys: W H (the inside of the shield, its bottom the ground), h (the
//   substrate, filling the shield's width), w, t (the strips, on the
//   substrate, centred), s (gap), g (CPW side-ground width), er.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "fieldsolver/solver.h"

using namespace dresk::fieldsolver;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: fieldsolver_eval TYPE key=value...\n");
    return 2;
  }
  const std::string type = argv[1];
  std::map<std::string, double> v = {{"t", 0}, {"s", 0}, {"g", 0}, {"er", 1}};
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    const size_t eq = arg.find('=');
    if (eq == std::string::npos) {
      std::fprintf(stderr, "not key=value: %s\n", argv[i]);
      return 2;
    }
    v[arg.substr(0, eq)] = std::atof(arg.substr(eq + 1).c_str());
  }
  const double W = v["W"], H = v["H"], h = v["h"], w = v["w"], t = v["t"], s = v["s"], g = v["g"];
  CrossSection x;
  x.conductors.push_back(Conductor::EnclosingRectangle("shield", 0, 0, W, H));
  x.dielectrics.push_back({0, 0, W, h, v["er"]});
  auto strip = [&](const char* name, Role role, double from, double to) {
    x.conductors.push_back(Conductor::Rectangle(name, role, from, h, to, h + t));
  };
  const double c = W / 2;
  if (type == "microstrip") {
    strip("strip", Role::Signal, c - w / 2, c + w / 2);
  } else if (type == "cpw") {
    strip("strip", Role::Signal, c - w / 2, c + w / 2);
    strip("left ground", Role::Ground, c - w / 2 - s - g, c - w / 2 - s);
    strip("right ground", Role::Ground, c + w / 2 + s, c + w / 2 + s + g);
  } else if (type == "coupled-microstrip") {
    strip("left strip", Role::Signal, c - s / 2 - w, c - s / 2);
    strip("right strip", Role::Partner, c + s / 2, c + s / 2 + w);
  } else {
    std::fprintf(stderr, "unknown type %s\n", type.c_str());
    return 2;
  }
  FieldSolution r;
  SolveFailure failure;
  if (!Solve(x, SolveOptions{}, &r, &failure)) {
    std::fprintf(stderr, "%s\n", failure.message.c_str());
    return 2;
  }
  if (r.coupled)
    std::printf("{\"z_even\": %.6f, \"z_odd\": %.6f, \"er_eff_even\": %.6f, \"er_eff_odd\": %.6f, \"error_estimate\": %.3g, \"unknowns\": %d}\n",
                r.zEven, r.zOdd, r.erEffEven, r.erEffOdd, r.errorEstimate, r.unknowns);
  else
    std::printf("{\"z0\": %.6f, \"er_eff\": %.6f, \"error_estimate\": %.3g, \"unknowns\": %d}\n", r.z0, r.erEff,
                r.errorEstimate, r.unknowns);
  return 0;
}
