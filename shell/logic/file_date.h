// File dates in the packed form the About box and the state keep: the date
// in the upper 16 bits (years since 1980, month, day), the time in the lower
// (hour, minute, seconds / 2), local time.
#pragma once

#include <cstdint>
#include <string>

namespace dresk {

struct CalendarDate {
  int year = 0;
  int month = 0;  // 1-12 when valid
  int day = 0;    // 1-31 when valid
};

std::int32_t PackFileDate(int year, int month, int day, int hour, int minute, int second);
// The date part of a packed value, unchecked: -1 gives 2107-15-31.
CalendarDate UnpackFileDate(std::int32_t packed);
// YYYY-MM-DD of a packed value.
std::string PackedDateText(std::int32_t packed);
// The packed last-write time of a file; -1 when it does not exist or its
// date lies outside 1980-2107, which the packed form cannot hold.
std::int32_t PackedFileAge(const std::string& path);

}  // namespace dresk
