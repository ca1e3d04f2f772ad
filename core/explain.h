// "Explain this number": for every computed value of the window, the formula
// with today's numbers put in, where the formula comes from, and where it
// stops being accurate. Numbers are written in the user's number format.
#pragma once

#include <string>
#include <vector>

#include "core/form.h"

namespace dresk {

struct Cable;

// The explanation of the value `id` shows, one line each: the formula with
// the numbers, "Source: ...", "Accurate: ..." (and, for the coaxial lengths
// with a cable chosen, its loss). Empty when `id` shows no computed value
// (or belongs to the geometry panel that is not shown).
std::vector<std::string> Explain(const TForm1& f, ControlId id, const Cable* cable = nullptr);

// The controls that can have an explanation, in window order.
std::vector<ControlId> ExplainedControls(const TForm1& f);

// The matched loss of the wavelength fraction `id` shows (Panel10, 11, 13,
// 12) on `cable` at the frequency, as one line; empty for other controls.
std::string LengthLossLine(const TForm1& f, ControlId id, const Cable& cable);

// A number as the explanations write it: six significant digits, no
// trailing zeros, the user's decimal separator.
std::string ExplainNumber(long double v);

}  // namespace dresk
