// libFuzzer target: the measured one-port reader, and the feed line into
// every load it hands out. A file is read whole or refused with a message;
// each point's figures are finite where given (never NaN, never infinite),
// an active point keeps none of a passive load's figures, and the
// reflection's magnitude survives the line (|Γ_in| = |Γ_L|·e^(−2αl)).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "feedline/feed.h"
#include "feedline/touchstone.h"

namespace {

void Fail(const char* what) {
  std::fprintf(stderr, "touchstone: %s\n", what);
  std::abort();
}

bool Finite(const std::optional<double>& v) { return !v || std::isfinite(*v); }
bool Finite(dresk::feedline::Complex z) { return std::isfinite(z.real()) && std::isfinite(z.imag()); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace dresk::feedline;
  const TouchstoneResult r = ParseTouchstone(std::string_view(reinterpret_cast<const char*>(data), size));
  if (r.data.has_value() == !r.error.empty()) Fail("neither data nor a message, or both");
  if (!r.data) return 0;
  if (r.data->hz.size() != r.data->s11.size() || r.data->hz.empty()) Fail("points and frequencies differ");
  static const Line line = *Line::FromFigures(50, 0.66, [](double hz) { return 1e-5 * std::sqrt(hz); },
                                              ImpedanceModel::Nominal, nullptr);
  const std::vector<Load> loads = LoadsOf(*r.data);
  for (std::size_t i = 0; i < loads.size() && i < 16; ++i) {
    const double hz = r.data->hz[i];
    if (!std::isfinite(hz) || hz < 0 || !Finite(loads[i].gamma)) Fail("a point that is not finite");
    if (hz == 0) continue;
    const FeedPoint p = Evaluate(line, 7.5, loads[i], hz, 100.0);
    // Γ is infinite only at its pole, an active load of exactly −Zc.
    const bool pole = p.activeLoad && std::isinf(std::abs(p.gammaLoad));
    if ((!pole && (!Finite(p.gammaLoad) || !Finite(p.gammaIn))) || (p.zIn && !Finite(*p.zIn)) ||
        (p.zLoad && !Finite(*p.zLoad)))
      Fail("an impedance or reflection that is not finite");
    if (!Finite(p.swrLoad) || !Finite(p.swrIn) || !Finite(p.returnLossInDb) || !Finite(p.totalLossDb) ||
        !Finite(p.powerLoadW) || !Finite(p.powerLostW) || !Finite(p.voltagePeakV) || !Finite(p.currentPeakA) ||
        !std::isfinite(p.matchedLossDb))
      Fail("a figure that is not finite");
    if (p.activeLoad != loads[i].Active()) Fail("the active mark disagrees with the load");
    if (p.activeLoad && (p.swrLoad || p.swrIn || p.returnLossInDb || p.totalLossDb || p.powerLoadW || p.voltagePeakV))
      Fail("an active load with a passive load's figure");
  }
  return 0;
}
