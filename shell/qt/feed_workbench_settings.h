// The feed-line workbench's section of the settings file, [FeedWorkbench],
// read and written through the settings file's own reader and writer, which
// keep every other byte of the file.
#pragma once

#include <functional>
#include <string>

#include "designer/designer_settings.h"

namespace dresk {

extern const char* const kFeedWorkbenchSection;  // "FeedWorkbench"

class FeedWorkbenchSettings : public designer::DesignerSettings {
 public:
  // `path` gives the settings file's path at the moment of each access.
  explicit FeedWorkbenchSettings(std::function<std::string()> path) : path_(std::move(path)) {}

  std::map<std::string, std::string> Read() override;
  bool Write(const designer::SettingEntries& entries) override;

 private:
  std::function<std::string()> path_;
};

}  // namespace dresk
