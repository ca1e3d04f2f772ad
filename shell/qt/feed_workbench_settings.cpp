#include "shell/qt/feed_workbench_settings.h"

#include <sys/stat.h>

#include "shell/logic/data_paths.h"
#include "shell/logic/settings_file.h"

namespace dresk {

const char* const kFeedWorkbenchSection = "FeedWorkbench";

std::map<std::string, std::string> FeedWorkbenchSettings::Read() {
  std::map<std::string, std::string> keys;
  for (auto& [key, value] : ReadSection(path_(), kFeedWorkbenchSection)) keys.emplace(key, value);
  return keys;
}

bool FeedWorkbenchSettings::Write(const designer::SettingEntries& entries) {
  const std::string path = path_();
  // A configuration folder not made yet is made as the placement's writer
  // makes it: the user's alone.
  const std::size_t slash = path.rfind('/');
  struct stat info {};
  if (slash != std::string::npos && slash > 0 && stat(path.substr(0, slash).c_str(), &info) != 0) {
    MakeDirectories(path.substr(0, slash), 0700);
  }
  return WriteSettings(path, kFeedWorkbenchSection, entries);
}

}  // namespace dresk
