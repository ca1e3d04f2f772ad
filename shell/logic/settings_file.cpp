#include "shell/logic/settings_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/ascii_text.h"
#include "shell/logic/small_file.h"

namespace dresk {

const char* const kSettingsFileName = "QuorvelS.ini";

namespace {
const char* const kSection = "Position";
const char* const kKeys[4] = {"Left", "Top", "Width", "Height"};
constexpr int kDefaults[4] = {10, 10, 500, 500};

// "[Name]" gives Name; other lines give false.
bool SectionName(const std::string& line, std::string* name) {
  const std::string t = Trim(line);
  if (t.size() < 2 || t.front() != '[' || t.back() != ']') return false;
  *name = Trim(t.substr(1, t.size() - 2));
  return true;
}

// "key=value" gives key and value; comments and other lines give false.
bool KeyValue(const std::string& line, std::string* key, std::string* value) {
  const std::string t = Trim(line);
  if (t.empty() || t[0] == ';' || t[0] == '#') return false;
  const std::size_t eq = t.find('=');
  if (eq == std::string::npos) return false;
  *key = Trim(t.substr(0, eq));
  *value = Trim(t.substr(eq + 1));
  return true;
}

// The file's text as lines. Lines keep a trailing carriage return, so a
// file written elsewhere keeps its line ends; Trim treats it as a blank.
struct SettingsText {
  std::string bom;  // a UTF-8 byte-order mark, given back as it was
  std::vector<std::string> lines;
  bool crlf = false;  // the file's own line end, by its first line
};

const char kUtf8Bom[] = "\xEF\xBB\xBF";

// A missing file reads as empty. One that exists but cannot be read in
// full, is larger than any settings file, or is not text we can read (zero
// bytes, UTF-16) gives false, so that writing never drops what it could not
// see.
bool ReadText(const std::string& path, SettingsText* text) {
  *text = SettingsText{};
  std::string bytes, problem;
  switch (ReadSmallFile(path, kMaxSettingsFileBytes, &bytes, &problem)) {
    case SmallFileRead::kMissing:
      return true;
    case SmallFileRead::kRefused:
      return false;
    case SmallFileRead::kRead:
      break;
  }
  if (bytes.find('\0') != std::string::npos) return false;
  if (bytes.compare(0, 2, "\xFF\xFE") == 0 || bytes.compare(0, 2, "\xFE\xFF") == 0) return false;
  std::size_t begin = 0;
  if (bytes.compare(0, 3, kUtf8Bom) == 0) {
    text->bom = kUtf8Bom;
    begin = 3;
  }
  const std::size_t firstEnd = bytes.find('\n', begin);
  text->crlf = firstEnd != std::string::npos && firstEnd > begin && bytes[firstEnd - 1] == '\r';
  while (begin < bytes.size()) {
    std::size_t end = bytes.find('\n', begin);
    if (end == std::string::npos) {
      // A last line without its line end gets the file's own.
      text->lines.push_back(bytes.substr(begin));
      if (text->crlf && text->lines.back().back() != '\r') text->lines.back() += '\r';
      break;
    }
    text->lines.push_back(bytes.substr(begin, end - begin));
    begin = end + 1;
  }
  return true;
}

// The file a path names, through any symbolic links: a link is written
// through to its target, and the target is replaced beside itself.
bool FollowLinks(const std::string& path, std::string* target) {
  std::string at = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info {};
    if (lstat(at.c_str(), &info) != 0) {
      *target = at;
      return errno == ENOENT;
    }
    if (!S_ISLNK(info.st_mode)) {
      *target = at;
      return true;
    }
    std::vector<char> buffer(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 2);
    const ssize_t n = readlink(at.c_str(), buffer.data(), buffer.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= buffer.size()) return false;
    const std::string link(buffer.data(), static_cast<std::size_t>(n));
    const std::size_t slash = at.rfind('/');
    at = link[0] == '/' || slash == std::string::npos ? link : at.substr(0, slash + 1) + link;
  }
  return false;  // a loop of links
}

// Our temporary files are named "<file>.tmp<process id>-<serial>". One left
// by a process that no longer runs (killed while it wrote), or older than an
// hour (from another machine), is removed; a live writer's stays.
void RemoveStaleTemporaries(const std::string& target) {
  const std::size_t slash = target.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  const std::string prefix = (slash == std::string::npos ? target : target.substr(slash + 1)) + ".tmp";
  DIR* listing = opendir(dir.c_str());
  if (listing == nullptr) return;
  const time_t now = time(nullptr);
  while (const dirent* entry = readdir(listing)) {
    const std::string name = entry->d_name;
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string rest = name.substr(prefix.size());
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos || dash + 1 == rest.size() || dash > 9 ||
        rest.find_first_not_of("0123456789-") != std::string::npos || rest.find('-', dash + 1) != std::string::npos) {
      continue;
    }
    const pid_t pid = static_cast<pid_t>(std::stol(rest.substr(0, dash)));
    const std::string full = (slash == std::string::npos ? std::string() : dir) + name;
    struct stat info {};
    if (lstat(full.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    const bool dead = pid != getpid() && kill(pid, 0) != 0 && errno == ESRCH;
    if (dead || now - info.st_mtime > 3600) unlink(full.c_str());
  }
  closedir(listing);
}

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}
}  // namespace

int ParseSettingInteger(const std::string& raw, int fallback) {
  const std::string text = Trim(raw);
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  int base = 10;
  if (text.compare(i, 2, "0x") == 0 || text.compare(i, 2, "0X") == 0) {
    base = 16;
    i += 2;
  } else if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  }
  if (i >= text.size()) return fallback;
  long long value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (base == 16 && std::isxdigit(static_cast<unsigned char>(c))) {
      digit = std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
    } else {
      return fallback;
    }
    value = value * base + digit;
    // Hexadecimal may spell the full 32-bit pattern, as "$FFFFFFFF" for -1.
    const long long limit = base == 16 ? 0xFFFFFFFFLL : 2147483648LL;
    if (value > limit) return fallback;
  }
  if (base == 16 && value > INT_MAX) value -= 0x100000000LL;
  if (negative) value = -value;
  if (value < INT_MIN || value > INT_MAX) return fallback;
  return static_cast<int>(value);
}

namespace {
// The file that writing `path` replaces (a symbolic link's target), unless
// the user made it read-only or it is no regular file: read-only holds for
// root as well, although the rename that replaces it would succeed.
bool WritableTarget(const std::string& path, std::string* target, struct stat* info, bool* exists) {
  if (!FollowLinks(path, target)) return false;
  *exists = stat(target->c_str(), info) == 0;
  return !*exists ||
         (S_ISREG(info->st_mode) && (info->st_mode & 0222) != 0 && access(target->c_str(), W_OK) == 0);
}

// The text of a file about to be rewritten; false for one that cannot be
// written, cannot be read or is too large.
bool ReadWritableText(const std::string& path, SettingsText* text) {
  std::string target;
  struct stat info {};
  bool exists = false;
  return WritableTarget(path, &target, &info, &exists) && ReadText(target, text);
}

// The lines with their own line ends, behind the byte-order mark.
std::string JoinText(const SettingsText& text) {
  std::string content = text.bom;
  for (const std::string& line : text.lines) {
    content += line;
    content += '\n';
  }
  return content;
}
}  // namespace

bool WriteFileAtomically(const std::string& path, const std::string& content) {
  std::string target;
  struct stat info {};
  bool exists = false;
  if (!WritableTarget(path, &target, &info, &exists)) return false;
  RemoveStaleTemporaries(target);
  // The temporary file is this writer's alone (O_EXCL): with a shared name a
  // second writer (another thread, or a process with the same id on another
  // machine) could truncate it under the first and lose the other sections.
  static std::atomic<unsigned> serial{0};
  std::string temp;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temp = target + ".tmp" + std::to_string(static_cast<long>(getpid())) + "-" + std::to_string(serial++);
    fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  if (exists) {
    // The replacement keeps the owner (where we may give it) and the mode;
    // the owner first, since a change of owner clears set-id bits.
    if (fchown(fd, info.st_uid, info.st_gid) != 0 && fchown(fd, static_cast<uid_t>(-1), info.st_gid) != 0) {
      // Someone else's file in a directory of ours: it becomes ours.
    }
  }
  const bool ok = (!exists || fchmod(fd, info.st_mode & 07777) == 0) && WriteAll(fd, content) && fsync(fd) == 0;
  const bool closed = close(fd) == 0;
  if (!ok || !closed || std::rename(temp.c_str(), target.c_str()) != 0) {
    unlink(temp.c_str());
    return false;
  }
  return true;
}

namespace {
using Entry = std::pair<std::string, std::string>;

// Calls `visit(key, value)` for each key line of every [section] of `text`,
// in file order.
template <typename Visit>
void ForEachKeyOf(const SettingsText& text, const std::string& section, Visit visit) {
  bool inSection = false;
  std::string name, key, value;
  for (const std::string& line : text.lines) {
    if (SectionName(line, &name)) {
      inSection = EqualNoCase(name, section);
      continue;
    }
    if (inSection && KeyValue(line, &key, &value)) visit(key, value);
  }
}

// The value of each of `keys` in the [section]s of `text`, the first
// occurrence counting; empty when a key is missing (`found` tells).
std::vector<std::string> ReadKeys(const SettingsText& text, const std::string& section,
                                  const std::vector<std::string>& keys, std::vector<bool>* found) {
  std::vector<std::string> values(keys.size());
  found->assign(keys.size(), false);
  ForEachKeyOf(text, section, [&](const std::string& key, const std::string& value) {
    for (std::size_t k = 0; k < keys.size(); ++k) {
      if (!(*found)[k] && EqualNoCase(key, keys[k])) {
        (*found)[k] = true;
        values[k] = value;
      }
    }
  });
  return values;
}

// Sets `entries` in the first [section] of `text`: each key's first line
// there is replaced, keeping its own line end; the missing ones are added in
// order after the section's last line that is not blank. Without such a
// section, the section is added at the end of the file.
void WriteKeys(SettingsText* text, const std::string& section, const std::vector<Entry>& entries) {
  std::vector<std::string>& lines = text->lines;
  const std::string cr = text->crlf ? "\r" : "";
  std::size_t start = lines.size(), end = lines.size();
  std::string name, key, value;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!SectionName(lines[i], &name)) continue;
    if (start == lines.size()) {
      if (EqualNoCase(name, section)) start = i;
    } else {
      end = i;
      break;
    }
  }
  if (start == lines.size()) {
    lines.push_back("[" + section + "]" + cr);
    for (const Entry& e : entries) lines.push_back(e.first + "=" + e.second + cr);
    return;
  }
  std::vector<bool> written(entries.size(), false);
  for (std::size_t i = start + 1; i < end; ++i) {
    if (!KeyValue(lines[i], &key, &value)) continue;
    for (std::size_t k = 0; k < entries.size(); ++k) {
      if (!written[k] && EqualNoCase(key, entries[k].first)) {
        const bool ownCr = !lines[i].empty() && lines[i].back() == '\r';
        lines[i] = entries[k].first + "=" + entries[k].second + (ownCr ? "\r" : "");
        written[k] = true;
      }
    }
  }
  std::size_t at = end;
  while (at > start + 1 && Trim(lines[at - 1]).empty()) --at;
  for (std::size_t k = 0; k < entries.size(); ++k) {
    if (written[k]) continue;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at++), entries[k].first + "=" + entries[k].second + cr);
  }
}
}  // namespace

Rect ReadPlacement(const std::string& path) {
  SettingsText text;
  ReadText(path, &text);
  std::vector<bool> found;
  const std::vector<std::string> raw =
      ReadKeys(text, kSection, std::vector<std::string>(std::begin(kKeys), std::end(kKeys)), &found);
  int values[4];
  for (int k = 0; k < 4; ++k) values[k] = found[k] ? ParseSettingInteger(raw[k], kDefaults[k]) : kDefaults[k];
  return {values[0], values[1], values[2], values[3]};
}

bool WritePlacement(const std::string& path, const Rect& bounds) {
  SettingsText text;
  if (!ReadWritableText(path, &text)) return false;
  const int values[4] = {bounds.left, bounds.top, bounds.width, bounds.height};
  std::vector<Entry> entries;
  for (int k = 0; k < 4; ++k) entries.emplace_back(kKeys[k], std::to_string(values[k]));
  WriteKeys(&text, kSection, entries);
  return WriteFileAtomically(path, JoinText(text));
}

std::string ReadSetting(const std::string& path, const std::string& section, const std::string& key) {
  SettingsText text;
  ReadText(path, &text);
  std::vector<bool> found;
  return ReadKeys(text, section, {key}, &found)[0];
}

bool RemoveSetting(const std::string& path, const std::string& section, const std::string& key) {
  SettingsText text;
  if (!ReadText(path, &text)) return false;
  std::vector<std::string>& lines = text.lines;
  bool removed = false;
  std::string name, k, v;
  for (std::size_t i = 0; i < lines.size();) {
    if (!SectionName(lines[i], &name) || !EqualNoCase(name, section)) {
      ++i;
      continue;
    }
    std::size_t end = i + 1;
    while (end < lines.size() && !SectionName(lines[end], &name)) ++end;
    bool othersLeft = false;
    for (std::size_t j = end; j-- > i + 1;) {
      if (KeyValue(lines[j], &k, &v) && EqualNoCase(k, key)) {
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(j));
        --end;
        removed = true;
      } else if (!Trim(lines[j]).empty()) {
        othersLeft = true;
      }
    }
    if (!othersLeft && removed) {
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i), lines.begin() + static_cast<std::ptrdiff_t>(end));
      end = i;
    }
    i = end;
  }
  if (!removed) return true;
  return WriteFileAtomically(path, JoinText(text));
}

bool WriteSetting(const std::string& path, const std::string& section, const std::string& key,
                  const std::string& value) {
  SettingsText text;
  if (!ReadWritableText(path, &text)) return false;
  WriteKeys(&text, section, {{key, value}});
  return WriteFileAtomically(path, JoinText(text));
}

std::vector<std::pair<std::string, std::string>> ReadSection(const std::string& path, const std::string& section) {
  SettingsText text;
  ReadText(path, &text);
  std::vector<std::pair<std::string, std::string>> entries;
  ForEachKeyOf(text, section, [&entries](const std::string& key, const std::string& value) {
    const bool seen = std::any_of(entries.begin(), entries.end(),
                                  [&key](const Entry& e) { return EqualNoCase(e.first, key); });
    if (!seen) entries.emplace_back(key, value);
  });
  return entries;
}

bool WriteSettings(const std::string& path, const std::string& section, const std::vector<Entry>& entries) {
  SettingsText text;
  if (!ReadWritableText(path, &text)) return false;
  WriteKeys(&text, section, entries);
  return WriteFileAtomically(path, JoinText(text));
}

}  // namespace dresk
