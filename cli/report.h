// What the commands share for reading numbers and writing results: the
// one-line refusal, the table in the user's number format and the JSON
// object.
#pragma once

#include <nlohmann/json.hpp>

#include <ostream>
#include <string>
#include <vector>

#include "core/extended.h"

namespace dresk::cli {

// Prints "dresk COMMAND: MESSAGE" as one line on `err`; returns kExitUsage.
int Refuse(std::ostream& err, const std::string& command, const std::string& message);

// User text for a message: quoted, control characters (C0, DEL, C1) and
// bytes that are not UTF-8 shown as '?', cut with "..." beyond 40
// characters (never inside one), so that a message stays one short line
// and nothing typed reaches the terminal as an escape sequence.
std::string Quoted(const std::string& text);

// A path for a message, as Quoted shows text, kept to its first 20 and its
// last 40 characters (the file's name) with "..." between.
std::string QuotedPath(const std::string& path);

// The command line reads numbers with '.' in every locale (scripts run
// alike everywhere; the general help says so). For text with a comma
// between digits ("3,5mm"), the message that says so and shows the text
// with '.'; empty for any other text.
std::string DecimalCommaProblem(const std::string& text);

// A number as typed on the command line: decimal digits with '.', an
// optional sign and exponent; no hexadecimal, infinity or NaN. Read into
// 80 bits, correctly rounded, as the window reads its fields. False for
// anything else and for values beyond the 80-bit range.
bool ReadNumber(const std::string& text, Ext* value);

// A number with an optional unit suffix: `suffixes` are the suffixes and how
// a value in them becomes the unit the formulas take (an empty suffix: the
// unit without a suffix). Exact factors only, so that a value typed in the
// formulas' own unit reaches them unchanged.
struct Suffix {
  const char* text;
  Ext factor;
  bool divides = false;  // value / factor (Hz to MHz: / 1e6), else value · factor
};
bool ReadQuantity(const std::string& text, const std::vector<Suffix>& suffixes, Ext* value);

// The frequency suffixes for formulas in MHz: Hz, kHz, MHz (default), GHz.
const std::vector<Suffix>& MegahertzSuffixes();

// A readable table: a label column and a value column, the values already in
// the user's number format with their units.
struct Row {
  std::string label;
  std::string value;
};
void PrintTable(std::ostream& out, const std::vector<Row>& rows);

// x with `significant` digits in the user's decimal separator ("12.346",
// "1.2346e-05"); for finite x only.
std::string NumberText(double x, int significant = 5);

// The object with every number that is not finite as null: for the
// commands whose JSON promises null where a figure is infinite or
// undefined.
nlohmann::ordered_json FiniteOrNull(nlohmann::ordered_json j);

// Prints the object, two spaces of indent. False (nothing printed) when a
// number in it is not finite in double precision; JSON has no such numbers.
bool PrintJson(std::ostream& out, const nlohmann::ordered_json& object);

// A calculator value for JSON; false when it is beyond double precision.
bool Finite(Ext value);

}  // namespace dresk::cli
