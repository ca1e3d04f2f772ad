// Typing into a field of the form key by key, as a user does at the window:
// each key goes through the calculator-like typing rules and is an edit of
// its own, recalculated at once; the caret follows the model's rewrites.
// The window's field does the same with its own caret and selection; the
// replay tool and the tests type through this.
#pragma once

#include <string>
#include <vector>

#include "core/form.h"

namespace dresk {

// Moves the focus into field `id` (it selects its text, or puts the caret at
// the end, as the field does when entered), types `keys`, and then rests:
// an error held back from the typing is shown. Returns the refused keys
// (each one a beep at the window).
std::vector<char> TypeKeys(TForm1& form, ControlId id, const std::string& keys, char separator);

}  // namespace dresk
