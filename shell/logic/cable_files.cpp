#include "shell/logic/cable_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "shell/logic/data_paths.h"
#include "shell/logic/settings_file.h"

namespace dresk {

namespace {
// An advisory lock on a file of its own beside the cable file: the cable
// file itself is replaced by a rename, which a lock on it would not survive.
class FileLock {
 public:
  static constexpr int kLockAttempts = 1000;                  // 10 s in all
  static constexpr unsigned kLockPauseMicroseconds = 10000;
  explicit FileLock(const std::string& path) {
    fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW, 0600);
    if (fd_ < 0) {
      error_ = errno;
      return;
    }
    // A save holds the lock for milliseconds; one held for long is a copy
    // of the program that hangs, and the save gives up instead of hanging too.
    for (int attempt = 0; flock(fd_, LOCK_EX | LOCK_NB) != 0; ++attempt) {
      if (errno == EINTR) continue;
      if (errno != EWOULDBLOCK || attempt >= kLockAttempts) {
        error_ = errno;
        close(fd_);
        fd_ = -1;
        return;
      }
      usleep(kLockPauseMicroseconds);
    }
  }
  ~FileLock() {
    if (fd_ >= 0) close(fd_);  // closing releases the lock
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool Held() const { return fd_ >= 0; }
  int Error() const { return error_; }

 private:
  int fd_ = -1;
  int error_ = 0;
};
}  // namespace

CableFileResult LoadCableFile(const std::string& path, SmallFileRead* state) {
  SmallFileRead ignored;
  if (state == nullptr) state = &ignored;
  CableFileResult result;
  std::string bytes, problem;
  *state = ReadSmallFile(path, kMaxCableFileBytes, &bytes, &problem);
  if (*state == SmallFileRead::kRefused) result.errors.push_back("the file " + problem);
  if (*state != SmallFileRead::kRead) return result;
  problem = CableTextProblem(bytes);
  if (!problem.empty()) {
    *state = SmallFileRead::kRefused;
    result.errors.push_back("not read: " + problem);
    return result;
  }
  return ParseCables(bytes);
}

bool SaveUserCable(const std::string& path, const Cable& cable, CableFileResult* nowInFile, std::string* problem) {
  const std::size_t slash = path.rfind('/');
  if (slash != std::string::npos && slash > 0 && !MakeDirectories(path.substr(0, slash))) {
    *problem = "Unable to create the folder " + path.substr(0, slash) + ": " + std::strerror(errno) + ".";
    return false;
  }
  const FileLock lock(path + ".lock");
  if (!lock.Held()) {
    const std::string why = lock.Error() == EWOULDBLOCK ? std::string("another running copy holds it")
                                                        : std::string(std::strerror(lock.Error()));
    *problem = "Unable to lock " + path + ".lock (" + why + "); " + path + " was left as it is.";
    return false;
  }
  // Read inside the lock: what another copy saved a moment ago is kept.
  std::string text, why;
  switch (ReadSmallFile(path, kMaxCableFileBytes, &text, &why)) {
    case SmallFileRead::kMissing:
      text = "# Your own cables, kept by the calculator (the format of its shipped list).\n";
      break;
    case SmallFileRead::kRefused:
      *problem = "Not saved: " + path + " " + why + "; it was left as it is.";
      return false;
    case SmallFileRead::kRead:
      break;
  }
  if (!PutCableEntry(&text, cable, &why)) {
    *problem = "Not saved: " + path + " was left as it is, since " + why + ".";
    return false;
  }
  if (text.size() > kMaxCableFileBytes) {
    *problem = "Not saved: " + path + " would grow beyond " + std::to_string(kMaxCableFileBytes >> 20) + " MB.";
    return false;
  }
  if (!WriteFileAtomically(path, text)) {
    *problem = "Unable to write to " + path + "; it was left as it is.";
    return false;
  }
  if (nowInFile != nullptr) *nowInFile = ParseCables(text);
  return true;
}

}  // namespace dresk
