// The settings file that keeps the window's placement between runs: an INI
// file with the section "Position" and the keys Left, Top, Width, Height.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "core/controls.h"

namespace dresk {

extern const char* const kSettingsFileName;  // "QuorvelS.ini"

// No settings file is larger: a larger one is not ours to read or rewrite.
constexpr std::size_t kMaxSettingsFileBytes = std::size_t{4} << 20;

// A setting's integer: signed decimal, or hexadecimal after "0x", "0X" or
// "$"; anything else (or out of the 32-bit range) gives `fallback`.
int ParseSettingInteger(const std::string& text, int fallback);

// The stored placement, with 10, 10, 500, 500 for whatever is missing, and
// for a file that cannot be read, is too large or is not text we can read
// (zero bytes, UTF-16). A UTF-8 byte-order mark is read through.
Rect ReadPlacement(const std::string& path);

// Stores the placement and keeps every other section, key and comment, the
// byte-order mark, the line ends, the mode and (where allowed) the owner.
// The new file is written beside the old one (beside a symbolic link's
// target) and renamed over it, so a failure never leaves a truncated file.
// Returns false when it cannot be written, and leaves untouched a file it
// cannot read, one too large and one that is read-only (for root as well).
bool WritePlacement(const std::string& path, const Rect& bounds);

// Replaces the file with `text` the way the placement is written: a new
// file beside it (beside a symbolic link's target) with its mode and owner,
// renamed over it. False when it cannot be written or is read-only.
bool WriteFileAtomically(const std::string& path, const std::string& text);

// One key of another section, "" when missing (the first occurrence counts).
std::string ReadSetting(const std::string& path, const std::string& section, const std::string& key);
// Removes one key (every line of it in the section) and keeps every other
// line; a section left without keys or comments goes with it. True when the
// file holds no such key afterwards.
bool RemoveSetting(const std::string& path, const std::string& section, const std::string& key);
// Stores one key and keeps every other section, key and comment.
bool WriteSetting(const std::string& path, const std::string& section, const std::string& key,
                  const std::string& value);

// Every key of a section with its value (the first occurrence counts);
// empty when there is no such section or file.
std::vector<std::pair<std::string, std::string>> ReadSection(const std::string& path, const std::string& section);
// Stores several keys of a section in one rewrite, as WriteSetting does one.
bool WriteSettings(const std::string& path, const std::string& section,
                   const std::vector<std::pair<std::string, std::string>>& entries);

}  // namespace dresk
