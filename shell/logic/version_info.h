// The program's version strings, compiled in from the build.
#pragma once

#include <string>

#include "core/calc_state.h"

namespace dresk {

// The executable's name: the version lookup and the file date use it.
extern const char* const kExecutableName;  // "Tolvani"
extern const char* const kHelpFileName;    // "Tolvani.qch"
extern const char* const kApplicationTitle;

// The ten strings the build gives the program's own executable.
TFileVersionInfo BuiltInVersionInfo();

// The version strings of a file: the program's own, compiled in so that they
// are found from any working directory (its name or an empty name); other
// files carry none.
TFileVersionInfo VersionInfoOf(const std::string& fileName);

// "Dresk Ver " and the 8th to 11th characters of the file version.
std::string VersionLabel(const std::string& fileVersion);

// The seven lines of the About box, separated by line feeds.
std::string AboutText(const TFileVersionInfo& info, const std::string& dateText);

}  // namespace dresk
