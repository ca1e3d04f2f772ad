// The workbench's results as the window shows them: each value in the
// user's locale with its unit, and its explanation (the formula with
// today's numbers and its source) for the tooltip and What's This.
#pragma once

#include <QLocale>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "feedwindow/workbench_model.h"

namespace dresk::feedwindow {

struct ResultText {
  QString value;  // with its unit; "infinite" and the like where there is no number
  QString tip;    // rich text: formula, numbers, source
};

// The result keys in the order shown; the power rows only with a power,
// the band row only for a band.
std::vector<std::string> ResultKeys(const WorkbenchResult& result);
QString ResultLabel(const std::string& key);
ResultText ShowResult(const std::string& key, const WorkbenchResult& result, const QLocale& locale);

}  // namespace dresk::feedwindow
