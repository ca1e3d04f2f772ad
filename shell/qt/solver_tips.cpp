#include "shell/qt/solver_tips.h"

#include <cstdio>

#include "fieldsolver/builders.h"
#include "fieldsolver/solver.h"

namespace dresk {

namespace {

constexpr std::size_t kKeptGeometries = 256;

// The geometry as a key: its type and every input to the last bit.
std::string KeyOf(const SolverLine& line) {
  std::string key = line.type;
  for (const auto& [name, value] : line.inputs) {
    char number[40];
    std::snprintf(number, sizeof number, "%a", value);
    key += " " + name + "=" + number;
  }
  return key;
}

}  // namespace

SolverTips::SolverTips(QObject* parent) : QObject(parent) { pool_.setMaxThreadCount(1); }

SolverTips::~SolverTips() {
  // A solve under way stops at its next row; its result is not wanted.
  stop_ = true;
  pool_.waitForDone();
}

std::string SolverTips::LineFor(const TForm1& f, ControlId id, const std::function<void()>& ready) {
  SolverLine line;
  if (!SolverLineOf(f, id, &line)) return std::string();
  const std::string key = KeyOf(line);
  if (const auto known = lines_.find(key); known != lines_.end()) return known->second;
  if (pending_.insert(key).second) {
    pool_.start([this, key, line, ready] {
      std::string text;
      fieldsolver::CrossSection section;
      std::string error;
      fieldsolver::FieldSolution solution;
      fieldsolver::SolveFailure failure;
      if (!fieldsolver::BuildLine(line.type, line.inputs, &section, &error)) {
        text = "Field solver: no solution for this geometry (" + error + ").";
      } else if (!fieldsolver::Solve(section, fieldsolver::SolveOptions{}, &solution, &failure, &stop_)) {
        if (failure.cancelled) return;
        text = "Field solver: no solution (" + failure.message + ").";
      } else {
        text = SolverComparison(solution.z0, solution.errorEstimate, line.formulaOhms);
      }
      if (stop_) return;
      QMetaObject::invokeMethod(this, [this, key, text, ready] {
        pending_.erase(key);
        if (lines_.size() >= kKeptGeometries) lines_.clear();
        lines_[key] = text;
        if (ready) ready();
      }, Qt::QueuedConnection);
    });
  }
  return "Field solver: solving…";
}

QString WithLine(const QString& tip, const std::string& line) {
  if (line.empty() || tip.isEmpty()) return tip;
  const QString added = QStringLiteral("<br>") + QString::fromStdString(line).toHtmlEscaped();
  const QString end = QStringLiteral("</qt>");
  if (tip.endsWith(end)) return tip.left(tip.size() - end.size()) + added + end;
  return tip + added;
}

}  // namespace dresk
