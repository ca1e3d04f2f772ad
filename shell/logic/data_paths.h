// Where the shipped data files and the user's own files lie.
#pragma once

#include <string>
#include <vector>

namespace dresk {

extern const char* const kCableFileName;  // "cables.ini"

// The directory of the running program; empty when it cannot be told.
// Paths here are the bytes the system gives, whatever their encoding: a
// folder named in bytes that are no UTF-8 is still found.
std::string ProgramDirectory();
// The running program's file.
std::string ProgramFile();

// The process's working directory; empty when it has no name (deleted).
std::string WorkingDirectory();

// Where the shipped cable list may lie, in the order to try: beside the
// program (the build tree) and in the installed data directory.
std::vector<std::string> ShippedCableFiles(const std::string& programDir);

// The program's own folder under the user's directories.
extern const char* const kProgramFolderName;  // "dresk-transmission-line-calculator"

// The XDG base directory rule: `xdgValue` when it is an absolute path, else
// $HOME/`homeRelative`, and the program's folder in it. Either value may be
// null; empty when neither gives a place.
std::string UserDirectory(const char* xdgValue, const char* home, const char* homeRelative);

// The user's data directory for this program: $XDG_DATA_HOME (or
// ~/.local/share) and a folder of its own. Empty when neither is known.
std::string UserDataDirectory();

// Creates `dir` and its parents as needed, the new ones with `mode` (less
// the umask); true when it exists afterwards.
bool MakeDirectories(const std::string& dir, unsigned mode = 0777);

}  // namespace dresk
