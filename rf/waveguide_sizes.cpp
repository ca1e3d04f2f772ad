#include "rf/waveguide_sizes.h"

#include <cctype>

namespace dresk::rf {

namespace {

constexpr double kInch = 25.4e-3;

// "wr90", "WR-90" and "WR 90" alike.
std::string Canonical(const std::string& name) {
  std::string out;
  for (char c : name) {
    if (std::isalnum(static_cast<unsigned char>(c))) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return out;
}

}  // namespace

const std::vector<WaveguideSize>& WaveguideSizes() {
  // Inside dimensions in inches (the standard's unit).
  static const std::vector<WaveguideSize> sizes = {
      {"WR-2300", 23.000 * kInch, 11.500 * kInch}, {"WR-2100", 21.000 * kInch, 10.500 * kInch},
      {"WR-1800", 18.000 * kInch, 9.000 * kInch},  {"WR-1500", 15.000 * kInch, 7.500 * kInch},
      {"WR-1150", 11.500 * kInch, 5.750 * kInch},  {"WR-975", 9.750 * kInch, 4.875 * kInch},
      {"WR-770", 7.700 * kInch, 3.850 * kInch},    {"WR-650", 6.500 * kInch, 3.250 * kInch},
      {"WR-510", 5.100 * kInch, 2.550 * kInch},    {"WR-430", 4.300 * kInch, 2.150 * kInch},
      {"WR-340", 3.400 * kInch, 1.700 * kInch},    {"WR-284", 2.840 * kInch, 1.340 * kInch},
      {"WR-229", 2.290 * kInch, 1.145 * kInch},    {"WR-187", 1.872 * kInch, 0.872 * kInch},
      {"WR-159", 1.590 * kInch, 0.795 * kInch},    {"WR-137", 1.372 * kInch, 0.622 * kInch},
      {"WR-112", 1.122 * kInch, 0.497 * kInch},    {"WR-102", 1.020 * kInch, 0.510 * kInch},
      {"WR-90", 0.900 * kInch, 0.400 * kInch},     {"WR-75", 0.750 * kInch, 0.375 * kInch},
      {"WR-62", 0.622 * kInch, 0.311 * kInch},     {"WR-51", 0.510 * kInch, 0.255 * kInch},
      {"WR-42", 0.420 * kInch, 0.170 * kInch},     {"WR-34", 0.340 * kInch, 0.170 * kInch},
      {"WR-28", 0.280 * kInch, 0.140 * kInch},     {"WR-22", 0.224 * kInch, 0.112 * kInch},
      {"WR-19", 0.188 * kInch, 0.094 * kInch},     {"WR-15", 0.148 * kInch, 0.074 * kInch},
      {"WR-12", 0.122 * kInch, 0.061 * kInch},     {"WR-10", 0.100 * kInch, 0.050 * kInch},
  };
  return sizes;
}

const WaveguideSize* FindWaveguideSize(const std::string& name) {
  const std::string wanted = Canonical(name);
  for (const WaveguideSize& s : WaveguideSizes()) {
    if (Canonical(s.name) == wanted) return &s;
  }
  return nullptr;
}

}  // namespace dresk::rf
