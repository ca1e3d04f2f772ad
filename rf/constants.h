// Physical constants of the line engine, SI units (CODATA 2018; c0 and the
// 2019 SI's μ0 from the fine-structure constant).
#pragma once

namespace dresk::rf {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegreesPerRadian = 180.0 / kPi;
constexpr double kSpeedOfLight = 299792458.0;          // m/s, exact
constexpr double kMu0 = 1.25663706212e-6;              // H/m
constexpr double kEpsilon0 = 8.8541878128e-12;         // F/m
constexpr double kEta0 = 376.730313668;                // Ω, free-space wave impedance μ0·c0
constexpr double kNeperToDb = 8.68588963806503655302;  // 20 / ln 10
constexpr double kCopperConductivity = 5.8e7;          // S/m, annealed copper (IACS 100 %)

}  // namespace dresk::rf
