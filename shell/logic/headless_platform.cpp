#include "shell/logic/headless_platform.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

#include "shell/logic/version_info.h"

namespace dresk {

void HeadlessPlatform::Record(Box box) {
  boxes.push_back(box);
  if (onBox) onBox(boxes.back());
}

void HeadlessPlatform::ShowError(const std::string& message) {
  Record({"error", kApplicationTitle, message});
}

void HeadlessPlatform::ShowInformation(const std::string& title, const std::string& text) {
  Record({"information", title, text});
}

bool HeadlessPlatform::Confirm(const std::string& title, const std::string& text) {
  Record({"confirm", title, text});
  return answerYes;
}

void HeadlessPlatform::ShowHelpContents(const std::string& helpFile) { helpRequests.push_back(helpFile); }

std::string HeadlessPlatform::CurrentDir() {
  if (!currentDir.empty()) return currentDir;
  char buffer[4096];
  return getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string();
}

std::int32_t HeadlessPlatform::FileAge(const std::string& path) {
  const std::string dir = CurrentDir();
  if (!path.empty() && path[0] != '/' && !dir.empty()) return PackedFileAge(dir + "/" + path);
  return PackedFileAge(path);
}

std::string HeadlessPlatform::ShortDate(std::int32_t fileAge) { return PackedDateText(fileAge); }

TFileVersionInfo HeadlessPlatform::LoadVersionInfo(const std::string& fileName) {
  // The program's own file is found first, whatever the working directory.
  if (fileName.empty() || fileName == kExecutableName) return BuiltInVersionInfo();
  return TFileVersionInfo{};
}

std::vector<std::string> HeadlessPlatform::Errors() const {
  std::vector<std::string> out;
  for (const Box& b : boxes) {
    if (b.kind == "error") out.push_back(b.text);
  }
  return out;
}

std::int32_t PackFileDate(int year, int month, int day, int hour, int minute, int second) {
  const auto date = static_cast<std::uint32_t>(((year - 1980) << 9) | (month << 5) | day);
  const auto time = static_cast<std::uint32_t>((hour << 11) | (minute << 5) | (second / 2));
  return static_cast<std::int32_t>((date << 16) | time);
}

std::string PackedDateText(std::int32_t packed) {
  const auto date = static_cast<std::uint32_t>(packed) >> 16;
  char text[32];
  std::snprintf(text, sizeof text, "%04u-%02u-%02u", (date >> 9) + 1980, (date >> 5) & 15u, date & 31u);
  return text;
}

std::int32_t PackedFileAge(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return -1;
  std::tm local{};
  const std::time_t when = info.st_mtime;
  if (localtime_r(&when, &local) == nullptr || local.tm_year + 1900 < 1980 || local.tm_year + 1900 > 2107) return -1;
  return PackFileDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                      local.tm_sec);
}

}  // namespace dresk
