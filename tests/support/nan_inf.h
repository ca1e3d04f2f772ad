// Whether a text the program shows spells out a value that is no number.
#pragma once

#include <string>

namespace dresk::support {

// "nan" or "inf" anywhere in the text, in any case.
bool HasNanOrInf(const std::string& text);

}  // namespace dresk::support
