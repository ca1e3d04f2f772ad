// Where the Line designer keeps its inputs and its placement between runs:
// the keys of a section of its own in the program's settings file. The
// window reads and writes through this interface; the program hands it the
// settings file's reader and writer.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace dresk::designer {

using SettingEntries = std::vector<std::pair<std::string, std::string>>;

class DesignerSettings {
 public:
  virtual ~DesignerSettings() = default;
  // Every key of the section; empty when there is none or no file.
  virtual std::map<std::string, std::string> Read() = 0;
  // Stores the keys, keeping every other key, section and comment.
  virtual bool Write(const SettingEntries& entries) = 0;
};

}  // namespace dresk::designer
