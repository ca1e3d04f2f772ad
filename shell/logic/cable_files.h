// The cable files on disk: the shipped list and the user's own, read with
// the care a file anyone can put there needs, and the user's file changed
// one entry at a time under a lock, so that two running copies keep each
// other's cables and nothing the program does not understand is lost.
#pragma once

#include <cstddef>
#include <string>

#include "core/cables.h"
#include "shell/logic/small_file.h"

namespace dresk {

// No cable file is larger: 20,000 cables of the user's own fit.
constexpr std::size_t kMaxCableFileBytes = std::size_t{8} << 20;

// The file's cables. A missing file gives none and no error; one that is no
// regular file, too large, unreadable or UTF-16 gives none and one error.
// `state` (may be null) tells which it was.
CableFileResult LoadCableFile(const std::string& path, SmallFileRead* state = nullptr);

// Adds `cable` to the user's cable file at `path`, or replaces the entry of
// that name, and keeps every other byte of the file. Runs under an advisory
// lock on "<path>.lock" and reads the file inside it, so that a save of
// another process in between is kept. A file that cannot be read or is not
// a UTF-8 cable file is left as it is. On success `nowInFile` (may be null)
// holds what the file now lists; on failure `problem` names the file and
// what went wrong.
bool SaveUserCable(const std::string& path, const Cable& cable, CableFileResult* nowInFile, std::string* problem);

}  // namespace dresk
