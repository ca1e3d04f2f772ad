#include "shell/logic/settings_file.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <climits>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace dresk {

const char* const kSettingsFileName = "QuorvelS.ini";

namespace {
const char* const kSection = "Position";
const char* const kKeys[4] = {"Left", "Top", "Width", "Height"};
constexpr int kDefaults[4] = {10, 10, 500, 500};

std::string Trim(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

bool EqualNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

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

// Lines keep a trailing carriage return, so a file written elsewhere keeps
// its line ends; Trim treats it as a blank.
// A missing file reads as empty; one that exists but cannot be read in full
// gives false, so that writing never drops what it could not see.
bool ReadLines(const std::string& path, std::vector<std::string>* lines) {
  lines->clear();
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return errno == ENOENT;
  if (!S_ISREG(info.st_mode)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) lines->push_back(line);
  return !in.bad();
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

bool WriteFileAtomically(const std::string& path, const std::string& text) {
  // The temporary file is this writer's alone (O_EXCL): with a shared name a
  // second writer (another thread, or a process with the same id on another
  // machine) could truncate it under the first and lose the other sections.
  static std::atomic<unsigned> serial{0};
  std::string temp;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temp = path + ".tmp" + std::to_string(static_cast<long>(getpid())) + "-" + std::to_string(serial++);
    fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  FILE* out = fdopen(fd, "wb");
  if (out == nullptr) {
    close(fd);
    std::remove(temp.c_str());
    return false;
  }
  const bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0 &&
                  fsync(fileno(out)) == 0;
  const bool closed = std::fclose(out) == 0;
  if (!ok || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

Rect ReadPlacement(const std::string& path) {
  int values[4] = {kDefaults[0], kDefaults[1], kDefaults[2], kDefaults[3]};
  bool found[4] = {false, false, false, false};
  bool inSection = false;
  std::string name, key, value;
  std::vector<std::string> lines;
  ReadLines(path, &lines);
  for (const std::string& line : lines) {
    if (SectionName(line, &name)) {
      inSection = EqualNoCase(name, kSection);
      continue;
    }
    if (!inSection || !KeyValue(line, &key, &value)) continue;
    for (int k = 0; k < 4; ++k) {
      if (!found[k] && EqualNoCase(key, kKeys[k])) {
        found[k] = true;  // the first occurrence counts
        values[k] = ParseSettingInteger(value, kDefaults[k]);
      }
    }
  }
  return {values[0], values[1], values[2], values[3]};
}

bool WritePlacement(const std::string& path, const Rect& bounds) {
  const int values[4] = {bounds.left, bounds.top, bounds.width, bounds.height};
  std::vector<std::string> lines;
  if (!ReadLines(path, &lines)) return false;
  // A file the user made read-only stays as it is, although the rename
  // below could replace it.
  if (access(path.c_str(), F_OK) == 0 && access(path.c_str(), W_OK) != 0) return false;

  // Replace the keys in the first Position section, or add what is missing
  // at its end; add the section when there is none.
  std::size_t sectionStart = lines.size(), sectionEnd = lines.size();
  std::string name, key, value;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!SectionName(lines[i], &name)) continue;
    if (sectionStart == lines.size()) {
      if (EqualNoCase(name, kSection)) sectionStart = i;
    } else {
      sectionEnd = i;
      break;
    }
  }
  bool written[4] = {false, false, false, false};
  if (sectionStart < lines.size()) {
    for (std::size_t i = sectionStart + 1; i < sectionEnd; ++i) {
      if (!KeyValue(lines[i], &key, &value)) continue;
      for (int k = 0; k < 4; ++k) {
        if (!written[k] && EqualNoCase(key, kKeys[k])) {
          lines[i] = std::string(kKeys[k]) + "=" + std::to_string(values[k]);
          written[k] = true;
        }
      }
    }
    std::size_t insertAt = sectionEnd;
    while (insertAt > sectionStart + 1 && Trim(lines[insertAt - 1]).empty()) --insertAt;
    for (int k = 0; k < 4; ++k) {
      if (written[k]) continue;
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt++),
                   std::string(kKeys[k]) + "=" + std::to_string(values[k]));
    }
  } else {
    lines.push_back(std::string("[") + kSection + "]");
    for (int k = 0; k < 4; ++k) lines.push_back(std::string(kKeys[k]) + "=" + std::to_string(values[k]));
  }

  std::ostringstream content;
  for (const std::string& line : lines) content << line << '\n';
  const std::string text = content.str();

  return WriteFileAtomically(path, text);
}

std::string ReadSetting(const std::string& path, const std::string& section, const std::string& key) {
  std::vector<std::string> lines;
  ReadLines(path, &lines);
  bool inSection = false;
  std::string name, k, value;
  for (const std::string& line : lines) {
    if (SectionName(line, &name)) {
      inSection = EqualNoCase(name, section);
    } else if (inSection && KeyValue(line, &k, &value) && EqualNoCase(k, key)) {
      return value;
    }
  }
  return std::string();
}

bool WriteSetting(const std::string& path, const std::string& section, const std::string& key,
                  const std::string& value) {
  std::vector<std::string> lines;
  if (!ReadLines(path, &lines)) return false;
  if (access(path.c_str(), F_OK) == 0 && access(path.c_str(), W_OK) != 0) return false;
  // The key in the first such section is replaced, or added at its end; the
  // section is added at the end of the file when there is none.
  std::size_t start = lines.size(), end = lines.size();
  std::string name, k, v;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!SectionName(lines[i], &name)) continue;
    if (start == lines.size()) {
      if (EqualNoCase(name, section)) start = i;
    } else {
      end = i;
      break;
    }
  }
  const std::string entry = key + "=" + value;
  if (start == lines.size()) {
    lines.push_back("[" + section + "]");
    lines.push_back(entry);
  } else {
    bool done = false;
    for (std::size_t i = start + 1; i < end && !done; ++i) {
      if (KeyValue(lines[i], &k, &v) && EqualNoCase(k, key)) {
        lines[i] = entry;
        done = true;
      }
    }
    if (!done) {
      std::size_t at = end;
      while (at > start + 1 && Trim(lines[at - 1]).empty()) --at;
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), entry);
    }
  }
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return WriteFileAtomically(path, text);
}

}  // namespace dresk
