/*
 * Reads a one-port Touchstone text line by line through Parser, whose fields hold every rule's
 * state; each data line becomes a reflection coefficient against the reference resistance and goes
 * at once to a PointSink. ParseLines cuts text into lines and keeps an unterminated tail for the
 * next chunk. ParseTouchstone feeds it one whole string, and ReadTouchstone feeds it a file read
 * in 64 KiB chunks. The first fault is kept, every later line is refused, and End reports that
 * fault with its line number or else checks the whole file. ParseTouchstone and LoadTouchstone
 * collect the points in a Keeper and return them only when End finds no fault; LoadsOf and LoadAt
 * then read the collected OnePort.
 */
#include "feedline/touchstone.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "rf/constants.h"

namespace dresk::feedline {

namespace {

// Caps both the [Number of Frequencies] value and the count of data lines actually read.
constexpr std::size_t kMaxFrequencies = 1000000;

enum class Format { Ri, Ma, Db };
enum class Parameter { S, Y, Z };

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char keeps std::tolower defined for bytes above 0x7f.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Splits on spaces and tabs only, so a comma stays inside its token; a blank string gives no
// tokens.
std::vector<std::string_view> Tokens(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// A number as the file writes it ('.' always, whatever the user's locale;
// a leading '+' allowed); finite only.
// A reference far from any line's impedance loses the load in rounding:
// beyond 2^53 times a 50 Ω line's (or below its 2^-53rd part) the change of
// reference (Γ − ρ)/(1 − ρΓ) has ρ = ±1 exactly and gives 0/0, and a huge
// one (R 1e308) makes an ordinary reflection an impedance no double holds.
// Meters use 50 or 75 Ω; the range allowed is wide of both.
bool ReferenceInRange(double ohms) { return ohms >= 1e-6 && ohms <= 1e9; }
const char* const kReferenceRange = "the reference resistance must lie between 1e-6 and 1e9 Ω";

// std::from_chars does not take a leading '+', so it is stripped first. The text "inf" or "nan"
// parses but is refused as not finite, and an empty token or trailing text such as "1.5x" is
// refused because ptr stops short of end.
std::optional<double> Number(std::string_view token) {
  if (!token.empty() && token.front() == '+') token.remove_prefix(1);
  double value = 0;
  const char* end = token.data() + token.size();
  const auto [ptr, ec] = std::from_chars(token.data(), end, value);
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Keeps a message short: a 100-character token shows as its first 40 characters, then "...", in
// quotes.
std::string Quoted(std::string_view token) {
  std::string t(token.substr(0, 40));
  if (token.size() > 40) t += "...";
  return "\"" + t + "\"";
}

// With a cap of 32 << 20 bytes the shift gives 32, so the message reads "32 MiB".
std::string TooLarge() {
  return "the file is larger than " + std::to_string(kMaxTouchstoneBytes >> 20) +
         " MiB; a one-port file is far smaller";
}

// Reads line by line, handing each point on as it is read, so that a
// caller that streams holds one line at a time.
class Parser {
 public:
  // Only a reference to the sink is kept, so the sink must outlive the parser; both callers here
  // hold it in a local or a parameter for the whole read.
  explicit Parser(const PointSink& sink) : sink_(sink) {}

  // One line without its '\n'; false once the file is refused.
  bool Line(std::string_view line) {
    // Once a fault is set, no further line is counted or read, so the message keeps the line where
    // the fault was found.
    if (!error_.empty()) return false;
    ++lineNumber_;
    // Strips the carriage return of a CRLF line ending; a '\r' anywhere else is refused below as a
    // control character.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ReadLine(line);
    return error_.empty();
  }

  // The end of the file: its summary, or the first fault.
  TouchstoneSummary End() {
    if (error_.empty()) {
      if (lineNumber_ == 0) error_ = "the file is empty";
      else Finish();
    }
    TouchstoneSummary out;
    out.error = error_;
    out.referenceOhms = referenceOhms_;
    out.version = version_;
    out.points = count_;
    out.firstHz = firstHz_;
    out.lastHz = lastHz_;
    out.activePoints = active_;
    return out;
  }

 private:
  void Fail(const std::string& message) {
    if (error_.empty()) error_ = "line " + std::to_string(lineNumber_) + ": " + message;
  }

  // A point the caller refused to take (it stops the read).
  void Stop() {
    if (error_.empty()) error_ = "the read was stopped";
  }

  void ReadLine(std::string_view line) {
    // With no '!' the position is npos, so the ASCII rule below covers the whole line; with one,
    // bytes above 0x7f are allowed only from the '!' on.
    const std::size_t bang = line.find('!');
    for (std::size_t i = 0; i < line.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(line[i]);
      // Control bytes are refused even inside a comment, tab alone excepted.
      if ((c < 0x20 && c != '\t') || c == 0x7f) {
        Fail("a control character (byte " + std::to_string(c) + "): this is not a text file");
        return;
      }
      if (c >= 0x80 && i < bang) {
        Fail("a character outside ASCII where the file's data or keywords belong");
        return;
      }
    }
    const std::string_view content = Trim(line.substr(0, bang));
    if (content.empty()) return;
    if (ended_) return Fail("text after [End]");
    // Inside [Begin Information] only a line starting with '[' is looked at, so that [End
    // Information] can be found; anything else there is skipped.
    if (inInformation_ && content.front() != '[') return;
    if (content.front() == '[') return Keyword(content);
    if (content.front() == '#') return OptionLine(content);
    // A [Reference] keyword with no value on its own line takes the next line that is neither a
    // keyword nor an option line as its value.
    if (pendingReference_) return Reference(Tokens(content));
    Data(content);
  }

  void Keyword(std::string_view content) {
    const std::size_t close = content.find(']');
    if (close == std::string_view::npos) return Fail("a keyword without its closing ']'");
    std::string name;
    // Normalises the keyword so that case and spacing do not matter: "[Number  of\tPorts]" becomes
    // "number of ports", with runs of blanks collapsed and leading and trailing blanks dropped.
    for (char c : Lower(content.substr(1, close - 1))) {
      if (c == '\t') c = ' ';
      if (c == ' ' && (name.empty() || name.back() == ' ')) continue;
      name += c;
    }
    while (!name.empty() && name.back() == ' ') name.pop_back();
    const std::vector<std::string_view> args = Tokens(content.substr(close + 1));
    if (inInformation_) {
      if (name == "end information") inInformation_ = false;
      return;
    }
    if (name == "version") {
      if (seenAnything_) return Fail("[Version] must come before everything else");
      seenAnything_ = true;
      if (args.size() != 1) return Fail("[Version] takes one number");
      const auto v = Number(args[0]);
      // Any value from 2 up to but not including 3 is taken as version 2; 2.1, for example, is
      // read as 2.
      if (!v || *v < 2 || *v >= 3) return Fail("version " + Quoted(args[0]) + " is not one we read (1 or 2)");
      version_ = 2;
      return;
    }
    // From here on every keyword is a version 2 one, so a version 1 file, which has no [Version]
    // line, may hold no keyword at all.
    seenAnything_ = true;
    if (version_ != 2) {
      return Fail("the keyword [" + name + "] belongs to version 2 files, and this file has no [Version] 2.0 line");
    }
    if (name == "number of ports") {
      if (args.size() != 1) return Fail("[Number of Ports] takes one number");
      const auto n = Number(args[0]);
      // The floor comparison refuses a fraction such as 1.5.
      if (!n || *n != std::floor(*n) || *n < 1) return Fail("[Number of Ports] must be a whole number");
      // Cast only what a long long holds (1e308 would be undefined).
      if (*n != 1) return Fail(PortsMessage(*n <= 1e9 ? std::to_string(static_cast<long long>(*n)) : "more than 1e9"));
      portsLine_ = lineNumber_;
      return;
    }
    if (name == "two-port data order" || name == "number of noise frequencies" ||
        name == "noise data") {
      return Fail("[" + name + "] belongs to two-ports; the workbench reads one-ports (.s1p)");
    }
    if (name == "mixed-mode order") return Fail("mixed-mode data needs two ports or more");
    if (name == "number of frequencies") {
      if (args.size() != 1) return Fail("[Number of Frequencies] takes one number");
      const auto n = Number(args[0]);
      if (!n || *n != std::floor(*n) || *n < 1 || *n > kMaxFrequencies) {
        return Fail("[Number of Frequencies] must be a whole number from 1 to " +
                    std::to_string(kMaxFrequencies));
      }
      expectedFrequencies_ = static_cast<std::size_t>(*n);
      return;
    }
    if (name == "reference") {
      if (args.empty()) {
        pendingReference_ = true;
        return;
      }
      return Reference(args);
    }
    if (name == "matrix format") {
      if (args.size() != 1) return Fail("[Matrix Format] takes one word");
      const std::string f = Lower(args[0]);
      if (f != "full" && f != "lower" && f != "upper") return Fail("[Matrix Format] is Full, Lower or Upper");
      return;
    }
    if (name == "network data") {
      // [Network Data] needs the ports, the option line and the frequency count before it, and no
      // [Reference] still waiting for its value.
      if (!portsLine_) return Fail("[Network Data] before [Number of Ports]");
      if (!optionLine_) return Fail("[Network Data] before the option line");
      if (!expectedFrequencies_) return Fail("[Network Data] before [Number of Frequencies]");
      if (pendingReference_) return Fail("[Reference] without its value");
      inNetworkData_ = true;
      return;
    }
    if (name == "end") {
      if (!inNetworkData_) return Fail("[End] without [Network Data]");
      inNetworkData_ = false;
      ended_ = true;
      return;
    }
    if (name == "begin information") {
      inInformation_ = true;
      return;
    }
    Fail("unknown keyword [" + name + "]");
  }

  // Sets referenceSet_, so an option line's R, wherever it stands, never overrides a [Reference]
  // value.
  void Reference(const std::vector<std::string_view>& args) {
    pendingReference_ = false;
    if (args.size() != 1) return Fail("[Reference] of a one-port takes one impedance");
    const auto r = Number(args[0]);
    if (!r || *r <= 0) return Fail("the reference impedance must be a number above zero");
    if (!ReferenceInRange(*r)) return Fail(kReferenceRange);
    referenceOhms_ = *r;
    referenceSet_ = true;
  }

  void OptionLine(std::string_view content) {
    // optionLine_ holds the line number of the first option line, with 0 meaning none yet, so it
    // doubles as the flag.
    if (optionLine_) {
      if (version_ == 2) {
        return Fail("a second option line (the first is on line " + std::to_string(optionLine_) + ")");
      }
      return;  // version 1: only the first option line counts
    }
    seenAnything_ = true;
    optionLine_ = lineNumber_;
    // Parts may come in any order; a later part of the same kind replaces an earlier one, and any
    // part left out keeps its default (GHz, S, MA, R 50).
    const std::vector<std::string_view> tokens = Tokens(content.substr(1));
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      const std::string t = Lower(tokens[i]);
      if (t == "hz") hzPerUnit_ = 1;
      else if (t == "khz") hzPerUnit_ = 1e3;
      else if (t == "mhz") hzPerUnit_ = 1e6;
      else if (t == "ghz") hzPerUnit_ = 1e9;
      else if (t == "s") parameter_ = Parameter::S;
      else if (t == "y") parameter_ = Parameter::Y;
      else if (t == "z") parameter_ = Parameter::Z;
      else if (t == "h" || t == "g") return Fail(Lower(t) + "-parameters describe two-ports only");
      else if (t == "ri") format_ = Format::Ri;
      else if (t == "ma") format_ = Format::Ma;
      else if (t == "db") format_ = Format::Db;
      else if (t == "r") {
        if (i + 1 >= tokens.size()) return Fail("the option R without its resistance");
        const auto r = Number(tokens[++i]);
        if (!r || *r <= 0) return Fail("the reference resistance must be a number above zero");
        if (!ReferenceInRange(*r)) return Fail(kReferenceRange);
        // R only sets the reference when [Reference] has not given one.
        if (!referenceSet_) referenceOhms_ = *r;
      } else {
        return Fail("unknown option " + Quoted(tokens[i]));
      }
    }
  }

  static std::string PortsMessage(const std::string& ports) {
    return "the file describes " + ports +
           " ports; the workbench reads one-ports (.s1p)";
  }

  void Data(std::string_view content) {
    seenAnything_ = true;
    // Version 1 data may stand anywhere after the option line; version 2 data only between
    // [Network Data] and [End].
    if (version_ == 2 && !inNetworkData_) return Fail("data outside [Network Data]");
    if (!optionLine_) return Fail("data before the option line");
    const std::vector<std::string_view> tokens = Tokens(content);
    double v[3];
    for (std::size_t i = 0; i < tokens.size() && i < 3; ++i) {
      const auto n = Number(tokens[i]);
      if (!n) return Fail(Quoted(tokens[i]) + " is not a finite number");
      v[i] = *n;
    }
    // Every token count other than 3 is refused, with a hint added for 9 (a two-port line) and for
    // fewer than 3.
    if (tokens.size() != 3) {
      std::string message = std::to_string(tokens.size()) +
                            " numbers where a one-port has 3 (the frequency and one pair)";
      if (tokens.size() == 9) message += "; a two-port's line has 9";
      if (tokens.size() < 3) message += "; is the file cut short?";
      return Fail(message);
    }
    for (std::size_t i = 3; i < tokens.size(); ++i) {
      if (!Number(tokens[i])) return Fail(Quoted(tokens[i]) + " is not a finite number");
    }
    const double hz = v[0] * hzPerUnit_;
    if (!std::isfinite(hz)) return Fail("the frequency " + Quoted(tokens[0]) + " is beyond the range of numbers");
    if (hz < 0) return Fail("a negative frequency");
    // Written as a negated comparison so that a repeated frequency is refused too: each point must
    // lie strictly above the one before.
    if (count_ > 0 && !(hz > lastHz_)) {
      return Fail("the frequency " + Quoted(tokens[0]) + " is not above the one before; frequencies must rise");
    }
    if (count_ >= kMaxFrequencies) {
      return Fail("more than " + std::to_string(kMaxFrequencies) + " frequencies");
    }
    // expectedFrequencies_ is 0 in a version 1 file, which turns this check off.
    if (expectedFrequencies_ && count_ >= expectedFrequencies_) {
      return Fail("more frequencies than [Number of Frequencies] says (" +
                  std::to_string(expectedFrequencies_) + ")");
    }
    Complex value;
    const double degrees = rf::kPi / 180;
    switch (format_) {
      case Format::Ri: value = Complex(v[1], v[2]); break;
      case Format::Ma:
        if (v[1] < 0) return Fail("a negative magnitude");
        // std::fmod keeps the sign of the angle, so 450° becomes 90° and -450° becomes -90° before
        // the conversion to radians.
        value = std::polar(v[1], std::fmod(v[2], 360.0) * degrees);
        break;
      // dB is 20·log10 of the magnitude, so -6 dB gives a magnitude of about 0.501.
      case Format::Db: value = std::polar(std::pow(10.0, v[1] / 20), std::fmod(v[2], 360.0) * degrees); break;
    }
    // Z and Y in version 1 are normalised to R; in version 2 they are not.
    const double r = version_ == 2 ? referenceOhms_ : 1.0;
    // Z and Y become S against r: a normalised Z of 2 in version 1 gives (2 − 1)/(2 + 1) = 1/3, as
    // do Z = 100 Ω and Y = 0.01 S against 50 Ω in version 2. A Z of −r or a Y of −1/r divides by
    // zero, which the finiteness check below refuses.
    Complex s = value;
    if (parameter_ == Parameter::Z) s = (value - r) / (value + r);
    if (parameter_ == Parameter::Y) s = (1.0 - value * r) / (1.0 + value * r);
    if (!std::isfinite(s.real()) || !std::isfinite(s.imag())) {
      return Fail("this impedance gives no finite reflection coefficient");
    }
    // An active one-port may reflect more than it receives, but not a
    // million times more: beyond that the figures of the line into it lose
    // their range, and no meter reads it.
    if (std::abs(s) > 1e6) return Fail("|S11| above 1e6, beyond any one-port's reflection");
    // The point is counted, and its frequencies kept, before it goes to the sink, so the summary
    // includes a point that the sink then refuses.
    if (count_ == 0) firstHz_ = hz;
    lastHz_ = hz;
    ++count_;
    const Load load{s, referenceOhms_};
    // Counts the points that Load::Active marks, which the header ties to |S11| above 1.
    if (load.Active()) ++active_;
    // An empty std::function is allowed and means no sink; a sink that returns false stops the
    // read by setting the error that Line then reports.
    if (sink_ && !sink_(hz, load)) Stop();
  }

  // Faults of the whole file name its last line.
  void Finish() {
    // Each check returns on the first fault, so a file can report only one of these, in this
    // order.
    if (inInformation_) return Fail("the file ends inside [Begin Information]");
    if (pendingReference_) return Fail("the file ends after [Reference] without its value");
    if (version_ == 2) {
      if (!ended_ && inNetworkData_) {
        return Fail("the file ends without [End]; is it cut short?");
      }
      if (!ended_) return Fail("the file has no [Network Data]");
      // count_ can never exceed the expected number, since Data refuses the point past it; this
      // catches a file that holds fewer.
      if (count_ != expectedFrequencies_) {
        return Fail("the file holds " + std::to_string(count_) +
                    " frequencies where [Number of Frequencies] says " +
                    std::to_string(expectedFrequencies_) + "; is it cut short?");
      }
    }
    if (!optionLine_) return Fail("the file has no option line (# ...): is it a Touchstone file?");
    if (count_ == 0) return Fail("the file holds no data");
  }

  const PointSink& sink_;
  std::string error_;
  double referenceOhms_ = 50;
  int version_ = 1;
  std::size_t count_ = 0;
  std::size_t active_ = 0;
  double firstHz_ = 0, lastHz_ = 0;
  int lineNumber_ = 0;
  int optionLine_ = 0;
  int portsLine_ = 0;
  bool seenAnything_ = false;
  bool inNetworkData_ = false;
  bool inInformation_ = false;
  bool ended_ = false;
  bool pendingReference_ = false;
  bool referenceSet_ = false;
  std::size_t expectedFrequencies_ = 0;
  // Defaults of the option line: GHz, S parameters and magnitude/angle.
  double hzPerUnit_ = 1e9;
  Parameter parameter_ = Parameter::S;
  Format format_ = Format::Ma;
};

// Lines of `text` to the parser: "a\nb" and "a\nb\n" are both two lines.
bool ParseLines(Parser& parser, std::string_view text, std::string_view* rest, bool last) {
  // Each '\n'-terminated line is handed on without its '\n'; the unterminated tail goes to *rest
  // for the caller to carry into the next chunk, or, when last is set, is parsed as the final
  // line.
  std::size_t pos = 0;
  for (;;) {
    const std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) break;
    // A refused line ends the parse at once; the caller then ignores *rest.
    if (!parser.Line(text.substr(pos, end - pos))) return false;
    pos = end + 1;
  }
  *rest = text.substr(pos);
  if (last && !rest->empty()) {
    const bool ok = parser.Line(*rest);
    *rest = {};
    return ok;
  }
  return true;
}

OnePort Collected(const TouchstoneSummary& summary, std::vector<double> hz, std::vector<Complex> s11) {
  OnePort port;
  port.hz = std::move(hz);
  port.s11 = std::move(s11);
  port.referenceOhms = summary.referenceOhms;
  port.version = summary.version;
  return port;
}

// A sink that keeps every point.
struct Keeper {
  std::vector<double> hz;
  std::vector<Complex> s11;
  PointSink Sink() {
    return [this](double f, const Load& load) {
      hz.push_back(f);
      s11.push_back(load.gamma);
      return true;
    };
  }
};

}  // namespace

TouchstoneResult ParseTouchstone(std::string_view text) {
  TouchstoneResult result;
  // The size cap is checked before any line is read.
  if (text.size() > kMaxTouchstoneBytes) {
    result.error = TooLarge();
    return result;
  }
  Keeper keeper;
  const PointSink sink = keeper.Sink();
  Parser parser(sink);
  std::string_view rest;
  // The Keeper's sink always accepts, so the parse stops early only on a fault, and End then
  // reports that fault.
  ParseLines(parser, text, &rest, true);
  const TouchstoneSummary summary = parser.End();
  if (!summary.error.empty()) {
    result.error = summary.error;
    return result;
  }
  // Points are handed over only when the whole text is good; any points a faulty file yielded
  // before its fault are dropped with the Keeper.
  result.data = Collected(summary, std::move(keeper.hz), std::move(keeper.s11));
  return result;
}

TouchstoneSummary ReadTouchstone(const std::string& path, const PointSink& sink) {
  TouchstoneSummary fault;
  // Non-blocking: a FIFO with no writer would hold the open for ever, a
  // device or a FIFO the read; only a regular file is read at all, and
  // what is checked is what was opened.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    const int code = errno;
    // errno is copied first because building the message may change it.
    fault.error = code == ENOENT ? "there is no such file" : std::string("cannot be opened: ") + std::strerror(code);
    return fault;
  }
  // Closes the descriptor on every return path below.
  struct Closer {
    int fd;
    ~Closer() { close(fd); }
  } closer{fd};
  // fstat on the open descriptor checks the very file that was opened, not whatever the path names
  // by then.
  struct stat info {};
  if (fstat(fd, &info) != 0) {
    fault.error = std::string("cannot be read: ") + std::strerror(errno);
    return fault;
  }
  if (S_ISDIR(info.st_mode)) {
    fault.error = "this is a folder, not a file";
    return fault;
  }
  if (!S_ISREG(info.st_mode)) {
    fault.error = "this is not a regular file (a FIFO, a socket or a device); only a file on disk is read";
    return fault;
  }
  // A first refusal, before reading, on the size the file has now; the running total below also
  // covers a file that grows during the read.
  if (static_cast<unsigned long long>(info.st_size) > kMaxTouchstoneBytes) {
    fault.error = TooLarge();
    return fault;
  }
  Parser parser(sink);
  // carry holds the unterminated tail of the previous chunk, plus the new chunk, until ParseLines
  // has cut off its whole lines.
  std::string carry;  // the chunk's lines not yet parsed: at most a chunk and one line
  char chunk[65536];
  std::size_t total = 0;
  for (;;) {
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      fault.error = std::string("cannot be read: ") + std::strerror(errno);
      return fault;
    }
    // No more than the cap, whatever the file grows to meanwhile.
    total += static_cast<std::size_t>(n);
    if (total > kMaxTouchstoneBytes) {
      fault.error = TooLarge();
      return fault;
    }
    // A read of 0 bytes is the end of the file: the last pass parses what remains in carry as the
    // final line.
    const bool last = n == 0;
    carry.append(chunk, static_cast<std::size_t>(n));
    std::string_view rest;
    const bool ok = ParseLines(parser, carry, &rest, last);
    // rest views the tail of carry, so its size is read before the erase shortens carry to that
    // tail.
    carry.erase(0, carry.size() - rest.size());
    if (!ok || last) break;
  }
  return parser.End();
}

TouchstoneResult LoadTouchstone(const std::string& path) {
  TouchstoneResult result;
  Keeper keeper;
  // The sink from keeper.Sink() is a temporary bound to the const reference parameter, and it
  // lives until ReadTouchstone returns.
  const TouchstoneSummary summary = ReadTouchstone(path, keeper.Sink());
  if (!summary.error.empty()) {
    result.error = summary.error;
    return result;
  }
  result.data = Collected(summary, std::move(keeper.hz), std::move(keeper.s11));
  return result;
}

std::vector<Load> LoadsOf(const OnePort& port) {
  std::vector<Load> loads;
  loads.reserve(port.s11.size());
  // Every load shares the file's single reference resistance.
  for (const Complex& s : port.s11) loads.push_back(Load{s, port.referenceOhms});
  return loads;
}

std::optional<Load> LoadAt(const OnePort& port, double hz) {
  const std::vector<double>& f = port.hz;
  // The comparisons are negated so that a NaN frequency is refused too, like one outside the first
  // and last points.
  if (f.empty() || !(hz >= f.front()) || !(hz <= f.back())) return std::nullopt;
  // lower_bound finds the first point at or above hz; since hz lies within range, that point
  // exists, and when it is not an exact match, hz lies strictly above the first point, so i is at
  // least 1.
  const auto upper = std::lower_bound(f.begin(), f.end(), hz);
  const std::size_t i = static_cast<std::size_t>(upper - f.begin());
  if (f[i] == hz) return Load{port.s11[i], port.referenceOhms};
  // For points at 1 MHz and 2 MHz with S11 of 0.2 and 0.4, 1.5 MHz gives t = 0.5 and S11 = 0.3.
  const double t = (hz - f[i - 1]) / (f[i] - f[i - 1]);
  return Load{port.s11[i - 1] + t * (port.s11[i] - port.s11[i - 1]), port.referenceOhms};
}

}  // namespace dresk::feedline
