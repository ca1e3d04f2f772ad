// Reading a small file of ours whole, safely: only a regular file, never
// more than a limit, and never waiting on a FIFO or a device the path may
// name instead.
#pragma once

#include <cstddef>
#include <string>

namespace dresk {

enum class SmallFileRead {
  kRead,     // the bytes are in
  kMissing,  // no such file
  kRefused,  // there, but not a regular file, too large or unreadable
};

// Opens without blocking, then checks what was opened (no window between
// the check and the open); `problem` says why a file was refused, in words
// ("is not a regular file", "is larger than 8 MB", "cannot be read:
// Permission denied").
SmallFileRead ReadSmallFile(const std::string& path, std::size_t maxBytes, std::string* bytes,
                            std::string* problem);

}  // namespace dresk
