// Files for the tests: whole files read and written as bytes, and a
// temporary directory of a test's own.
#pragma once

#include <string>

namespace dresk::support {

// The file's bytes; false when it cannot be opened.
bool ReadFile(const std::string& path, std::string* content);

// The file's bytes; empty when it cannot be opened.
std::string ReadFile(const std::string& path);

// Makes `content` the whole file; false when it cannot be written.
bool WriteFile(const std::string& path, const std::string& content);

// A directory of its own under TMPDIR (or /tmp), named `prefix`-XXXXXX and
// removed with everything in it when it goes, whatever a test made
// unwritable in it.
class TempDir {
 public:
  explicit TempDir(const std::string& prefix);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // A name inside the directory.
  std::string Sub(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace dresk::support
