// The program's standard output as a stream that remembers why a write
// failed (a full disk, a closed pipe), so that the program can say so in one
// line and end with its own status instead of a silent 1.
#pragma once

#include <ostream>
#include <streambuf>
#include <string>

#include "cli/arguments.h"

namespace dresk::cli {

// A buffered stream over a file descriptor. After the first failed write
// it writes nothing more (the stream goes bad, so a long output stops at
// once) and keeps that write's errno.
class DescriptorBuffer : public std::streambuf {
 public:
  explicit DescriptorBuffer(int fd);
  ~DescriptorBuffer() override;
  DescriptorBuffer(const DescriptorBuffer&) = delete;
  DescriptorBuffer& operator=(const DescriptorBuffer&) = delete;

  int error() const { return error_; }  // 0 while every write succeeded

 protected:
  int_type overflow(int_type c) override;
  int sync() override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;

 private:
  bool Drain();
  int fd_;
  int error_ = 0;
  char buffer_[1 << 16];
};

// Runs the program with its output on `outFd`, flushed at the end. When
// the output cannot be written, one line on `err` and kExitOutput,
// whatever the command returned. A closed pipe is reported as well: the
// caller ignores SIGPIPE, or the signal ends the process first.
int RunWithOutput(const Args& args, int outFd, std::ostream& err);

}  // namespace dresk::cli
