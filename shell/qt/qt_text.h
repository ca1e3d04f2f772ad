// Text handed from the calculator (UTF-8 std::string) to Qt.
#pragma once

#include <QString>

#include <string>

namespace dresk {

inline QString ToQString(const std::string& text) { return QString::fromStdString(text); }

}  // namespace dresk
