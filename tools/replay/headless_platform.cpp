#include "tools/replay/headless_platform.h"

#include <unistd.h>

#include "shell/logic/data_paths.h"
#include "shell/logic/file_date.h"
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
  return WorkingDirectory();
}

std::int32_t HeadlessPlatform::FileAge(const std::string& path) {
  const std::string dir = CurrentDir();
  if (!path.empty() && path[0] != '/' && !dir.empty()) return PackedFileAge(dir + "/" + path);
  return PackedFileAge(path);
}

std::string HeadlessPlatform::ShortDate(std::int32_t fileAge) { return PackedDateText(fileAge); }

TFileVersionInfo HeadlessPlatform::LoadVersionInfo(const std::string& fileName) { return VersionInfoOf(fileName); }

std::vector<std::string> HeadlessPlatform::Errors() const {
  std::vector<std::string> out;
  for (const Box& b : boxes) {
    if (b.kind == "error") out.push_back(b.text);
  }
  return out;
}

}  // namespace dresk
