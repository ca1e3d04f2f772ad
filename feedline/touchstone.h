// A measured one-port (.s1p) from a Touchstone file, version 1 or 2. A file
// with any fault is refused whole, with a message naming the line; nothing
// of it is used.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "feedline/line.h"
#include "feedline/load.h"

namespace dresk::feedline {

struct OnePort {
  std::vector<double> hz;      // rising, >= 0
  std::vector<Complex> s11;    // against referenceOhms
  double referenceOhms = 50;
  int version = 1;
};

struct TouchstoneResult {
  std::optional<OnePort> data;
  std::string error;  // "line 12: ..." or a whole-file fault
};

// Larger files are refused unread: a one-port of a million points is a
// few tens of megabytes at most, and nothing we read is that large.
constexpr std::size_t kMaxTouchstoneBytes = 32u << 20;

// The text of a file. The rules (the Touchstone file format, version 2.0,
// IBIS Open Forum 2009, which also states version 1):
//  - case-insensitive; '!' starts a comment to the end of the line;
//  - the option line "# <Hz|kHz|MHz|GHz> <S|Y|Z> <DB|MA|RI> R <ohms>", each
//    part optional with the defaults GHz, S, MA, R 50; in version 1 a later
//    option line is ignored, in version 2 it is an error;
//  - version 2: [Version] 2.0 first, [Number of Ports] 1,
//    [Number of Frequencies], optional [Reference], [Network Data] ... [End],
//    [Begin Information] ... [End Information] skipped;
//  - one data line per frequency: the frequency and one pair of numbers
//    (real/imaginary; magnitude/angle in degrees; dB = 20·log10|S| /angle);
//    frequencies rising;
//  - Z and Y data: normalised to R in version 1, in ohms and siemens in
//    version 2; both become S against R.
// Refused: a file over the size cap, bytes that are no text, numbers that
// are not finite, a frequency beyond the range of numbers, |S11| above 1e6
// (an active point below it is read, see Load::Active), a port count other
// than one, H or G parameters, and any
// line the rules above do not allow.
TouchstoneResult ParseTouchstone(std::string_view text);

// Reads and parses a file as the cable list is read: opened without
// blocking (a FIFO with no writer never holds it), a regular file only (a
// folder, a FIFO, a device or a socket is refused, saying which), never more
// than the size cap. The message names the fault, not the path (the caller
// shows the path as it shows paths); an empty file is "the file is empty".
// Call it off a window's thread: a file on a slow disk takes its time.
TouchstoneResult LoadTouchstone(const std::string& path);

// A point as it is read: its frequency and its load. False stops the read.
using PointSink = std::function<bool(double hz, const Load& load)>;

// What a whole read found, when the caller keeps no points.
struct TouchstoneSummary {
  std::string error;  // as TouchstoneResult's; empty: the file is good
  double referenceOhms = 50;
  int version = 1;
  std::size_t points = 0;
  double firstHz = 0, lastHz = 0;
  std::size_t activePoints = 0;  // points with |S11| > 1 (Load::Active)
};

// LoadTouchstone point by point, in memory of one chunk of the file and
// one line: each point goes to `sink` (which may be empty) as it is read,
// so a file with a fault further on has handed on its points before it; a
// caller that must not use part of a file reads it twice, once with no
// sink to check it whole.
TouchstoneSummary ReadTouchstone(const std::string& path, const PointSink& sink);

// The loads of a one-port, one per frequency.
std::vector<Load> LoadsOf(const OnePort& port);

// The load at a frequency between the file's points: S11 interpolated
// linearly in real and imaginary parts (the measured points are close
// enough for that to follow the curve); none outside the file's range.
std::optional<Load> LoadAt(const OnePort& port, double hz);

}  // namespace dresk::feedline
