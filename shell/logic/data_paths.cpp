#include "shell/logic/data_paths.h"

#include <cerrno>
#include <cstdlib>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

#ifndef DRESK_DATA_INSTALL_DIR
#define DRESK_DATA_INSTALL_DIR "share/dresk-transmission-line-calculator"
#endif

namespace dresk {

const char* const kCableFileName = "cables.ini";

const char* const kProgramFolderName = "dresk-transmission-line-calculator";

std::string ProgramFile() {
  char buffer[4096];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return std::string();
  return std::string(buffer, static_cast<std::size_t>(n));
}

std::string ProgramDirectory() {
  const std::string path = ProgramFile();
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string WorkingDirectory() {
  std::vector<char> buffer(4096);
  for (;;) {
    if (getcwd(buffer.data(), buffer.size()) != nullptr) return std::string(buffer.data());
    if (errno != ERANGE || buffer.size() > (1u << 20)) return std::string();
    buffer.resize(buffer.size() * 2);
  }
}

std::vector<std::string> ShippedCableFiles(const std::string& programDir) {
  if (programDir.empty()) return {};
  return {programDir + "/" + kCableFileName,
          programDir + "/../" + DRESK_DATA_INSTALL_DIR + "/" + kCableFileName};
}

std::string UserDirectory(const char* xdgValue, const char* home, const char* homeRelative) {
  std::string base;
  if (xdgValue != nullptr && xdgValue[0] == '/') {
    base = xdgValue;
  } else if (home != nullptr && home[0] != '\0') {
    base = std::string(home);
    if (base.back() != '/') base += '/';
    base += homeRelative;
  } else {
    return std::string();
  }
  if (base.back() != '/') base += '/';
  return base + kProgramFolderName;
}

std::string UserDataDirectory() {
  return UserDirectory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), ".local/share");
}

bool MakeDirectories(const std::string& dir, unsigned mode) {
  if (dir.empty()) return false;
  for (std::size_t i = 1; i <= dir.size(); ++i) {
    if (i < dir.size() && dir[i] != '/') continue;
    const std::string part = dir.substr(0, i);
    if (mkdir(part.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST) return false;
  }
  struct stat info {};
  return stat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace dresk
