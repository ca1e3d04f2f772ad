// The texts the copy commands put on the clipboard: a control's value, the
// value with its label and unit, and the inputs and results of one or all
// calculators as plain text, one labelled line each.
#pragma once

#include <string>
#include <vector>

#include "core/window.h"

namespace dresk {

class TForm1;

// The value shown, without its unit or caption ("9.5 m" gives "9.5").
std::string CopyValue(const TForm1& form, ControlId id);

// True for the controls that have a value to copy: numeric fields,
// read-outs, radio groups and the red/grey squares.
bool HasCopyValue(const TForm1& form, ControlId id);

// "Dish diameter: 9.5 m".
std::string CopyLabelled(const TForm1& form, ControlId id);

// The calculator that holds `id`: its name, then one labelled line for every
// value it shows, in reading order. Empty outside every calculator. The
// coaxial lengths name the cable chosen for them (`cable`, may be empty).
std::vector<std::string> CalculatorLines(const TForm1& form, ControlId id, const std::string& cable = std::string());

// The calculators the window offers, in the order they are copied: the
// geometry panel of the current line type first.
std::vector<ControlId> Calculators(const TForm1& form);

// Every calculator, one block of lines each.
std::vector<std::vector<std::string>> AllCalculatorLines(const TForm1& form, const std::string& cable = std::string());

// Lines as clipboard text: one a line, a blank line between blocks.
std::string JoinLines(const std::vector<std::string>& lines);
// Lines with `separator` between them (none after the last).
std::string JoinLines(const std::vector<std::string>& lines, const std::string& separator);
std::string JoinBlocks(const std::vector<std::vector<std::string>>& blocks);

}  // namespace dresk
