#include "shell/logic/file_date.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>

namespace dresk {

std::int32_t PackFileDate(int year, int month, int day, int hour, int minute, int second) {
  const auto date = static_cast<std::uint32_t>(((year - 1980) << 9) | (month << 5) | day);
  const auto time = static_cast<std::uint32_t>((hour << 11) | (minute << 5) | (second / 2));
  return static_cast<std::int32_t>((date << 16) | time);
}

CalendarDate UnpackFileDate(std::int32_t packed) {
  const auto date = static_cast<std::uint32_t>(packed) >> 16;
  return {static_cast<int>((date >> 9) + 1980), static_cast<int>((date >> 5) & 15u), static_cast<int>(date & 31u)};
}

std::string PackedDateText(std::int32_t packed) {
  const CalendarDate d = UnpackFileDate(packed);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
  return text;
}

std::int32_t PackedFileAge(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return -1;
  std::tm local{};
  const std::time_t when = info.st_mtime;
  if (localtime_r(&when, &local) == nullptr || local.tm_year + 1900 < 1980 || local.tm_year + 1900 > 2107) return -1;
  return PackFileDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

}  // namespace dresk
