// "Explain this number": for every computed value of the window, the formula
// with today's numbers put in, where the formula comes from, and where it
// stops being accurate. Numbers are written in the user's number format.
#pragma once

#include <functional>
#include <map>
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

// The line geometry whose impedance control `id` shows, as a field solver's
// line: its type ("coax", "square-coax", "twin", "square-twin",
// "stripline"), its inputs by the solver's keys (the window's lengths, whose
// unit does not matter, and er), and the formula's impedance for them.
// False for any other control, a geometry panel not shown, or a geometry
// the formula gives no impedance for.
struct SolverLine {
  std::string type;
  std::map<std::string, double, std::less<>> inputs;
  double formulaOhms = 0;
};
bool SolverLineOf(const TForm1& f, ControlId id, SolverLine* out);

// The explanation's line for a field solution of that geometry: the
// solver's impedance with its relative error estimate, and how far the
// formula is from it, in the user's number format.
std::string SolverComparison(double solverOhms, double relativeError, double formulaOhms);

// A number as the explanations write it: six significant digits, no
// trailing zeros, the user's decimal separator.
std::string ExplainNumber(long double v);

}  // namespace dresk
