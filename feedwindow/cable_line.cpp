#include "feedwindow/cable_line.h"

namespace dresk::feedwindow {

feedline::Line LineOfCable(const Cable& cable) {
  feedline::LossFunction loss;
  if (cable.loss.size() >= 2) {
    loss = [cable](double hz) {
      Attenuation a;
      return AttenuationAt(cable, hz / 1e6, &a) ? a.dbPer100m / 100 : 0.0;
    };
  } else if (cable.loss.size() == 1) {
    const auto table =
        feedline::LossTable::Make({{cable.loss[0].mhz * 1e6, cable.loss[0].dbPer100m / 100}}, nullptr);
    if (table) loss = *table;
  }
  // The list refuses a Z0 or velocity factor out of range at load, so the
  // engine takes every listed cable.
  std::string error;
  auto line = feedline::Line::FromFigures(cable.impedance, cable.velocity, loss,
                                          feedline::ImpedanceModel::Nominal, &error);
  if (line) return *line;
  return *feedline::Line::FromFigures(50, 1, {}, feedline::ImpedanceModel::Nominal, nullptr);
}

}  // namespace dresk::feedwindow
