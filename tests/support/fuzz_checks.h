// Properties the fuzz targets hold the field reader, the settings file and
// the typing rules to. Each check returns "" or what went wrong, so that the
// fuzz targets can abort on it and the regression tests can report it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/controls.h"
#include "core/extended.h"

namespace dresk::fuzz {

// The field reader on the bytes as a text, with both pairs of separators: a
// finite value or the one conversion error, ConvertText agreeing wherever it
// reads at all, and the number texts of the value read reading back. Ten
// bytes or more also make a long double whose texts must read back.
std::string CheckFieldReader(const std::uint8_t* data, std::size_t size);

// The settings file holding the bytes: reading it, storing a placement
// (which must succeed, keep every other line and read back), storing it
// again (which changes nothing) and the integer reader. The file is written
// in `dir`.
std::string CheckSettingsFile(const std::uint8_t* data, std::size_t size, const std::string& dir);

// A field's typing from a start text through a key sequence: the caret stays
// in the text, a refused key changes nothing, a paste is its characters typed
// one by one, and a field that started from its own format keeps a text the
// typing rules can make, with no separator where there are no decimals and
// no exponent above the limit; its value reads finitely or not at all.
std::string CheckFieldTyping(const std::uint8_t* data, std::size_t size);

// A problem report with the bytes of odd inputs escaped.
std::string Printable(const std::string& s);

// The parts the checks are made of, for tests of the checks themselves.

// A text the program wrote is read back within the rounding it did
// (`places` decimals, `precision` significant digits) and, formatted again,
// gives the same text, so nested passes settle.
std::string CheckFormatted(Ext v, const std::string& what, int precision, int places,
                           const std::function<std::string(Ext)>& format);

// The new file is the old one with placement key lines replaced and the
// placement's own lines inserted, nothing else changed, dropped or moved.
std::string CheckOtherLinesKept(const std::vector<std::string>& before, const std::vector<std::string>& after,
                                const Rect& b);

struct TextShape {
  bool separator = false;  // one in the mantissa
  int exponent = -1;       // the typed exponent's value, -1 without E
};

// Whether a text is what calculator-like typing can make: digits, a sign in
// front of the mantissa and of the exponent, one separator before the E,
// one E; false with a reason otherwise.
bool ShapeOf(const std::string& t, char separator, TextShape* shape, std::string* why);

}  // namespace dresk::fuzz
