#include "shell/logic/small_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace dresk {

namespace {
std::string SizeText(std::size_t bytes) {
  if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0) {
    return std::to_string(bytes >> 20) + " MB";
  }
  return std::to_string(bytes) + " bytes";
}
}  // namespace

SmallFileRead ReadSmallFile(const std::string& path, std::size_t maxBytes, std::string* bytes,
                            std::string* problem) {
  bytes->clear();
  problem->clear();
  // O_NONBLOCK: opening a FIFO with no writer would wait for one forever.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) return SmallFileRead::kMissing;
    *problem = std::string("cannot be read: ") + std::strerror(errno);
    return SmallFileRead::kRefused;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    *problem = "is not a regular file";
    return SmallFileRead::kRefused;
  }
  if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
    close(fd);
    *problem = "is larger than " + SizeText(maxBytes);
    return SmallFileRead::kRefused;
  }
  bytes->reserve(static_cast<std::size_t>(info.st_size));
  char chunk[65536];
  for (;;) {
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *problem = std::string("cannot be read: ") + std::strerror(errno);
      break;
    }
    if (n == 0) break;
    bytes->append(chunk, static_cast<std::size_t>(n));
    // No more than the limit, whatever the file grows to meanwhile.
    if (bytes->size() > maxBytes) {
      *problem = "is larger than " + SizeText(maxBytes);
      break;
    }
  }
  close(fd);
  if (!problem->empty()) {
    bytes->clear();
    return SmallFileRead::kRefused;
  }
  return SmallFileRead::kRead;
}

}  // namespace dresk
