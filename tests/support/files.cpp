/*
 * Reads and writes whole files as raw bytes, and gives each test a fresh directory under TMPDIR or
 * /tmp. The destructor removes that directory. Before removing it, the destructor grants the owner
 * full rights on every entry, so entries a test made unwritable do not block the removal.
 */
#include "tests/support/files.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace dresk::support {

bool ReadFile(const std::string& path, std::string* content) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // The stream is opened in binary mode, so every byte is copied as it is, line ends included.
  content->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

std::string ReadFile(const std::string& path) {
  std::string content;
  // The success flag is dropped, so an unopenable file and an empty file both give an empty
  // string.
  ReadFile(path, &content);
  return content;
}

bool WriteFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  return out.good();
}

TempDir::TempDir(const std::string& prefix) {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/" + prefix + "-XXXXXX";
  // mkdtemp replaces the trailing XXXXXX inside pattern's own buffer, so afterwards pattern holds
  // the name of the directory it created.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + pattern);
  path_ = pattern;
}

TempDir::~TempDir() {
  namespace fs = std::filesystem;
  std::error_code walk, ignored;
  // A failure while walking the tree ends the loop but still lets remove_all below try the
  // removal.
  for (fs::recursive_directory_iterator it(path_, walk), end; !walk && it != end; it.increment(walk)) {
    // Adds owner read, write and search rights, so remove_all can enter and delete what a test
    // locked.
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::remove_all(path_, ignored);
}

}  // namespace dresk::support
