#include "core/edit_history.h"

namespace dresk {

void EditHistory::Record(const std::string& before, const std::string& after) {
  if (before == after) return;
  undo_.push_back({before, after});
  if (undo_.size() > kMaxSteps) undo_.pop_front();
  redo_.clear();
}

std::string EditHistory::Undo() {
  const Step step = undo_.back();
  undo_.pop_back();
  redo_.push_back(step);
  return step.before;
}

std::string EditHistory::Redo() {
  const Step step = redo_.back();
  redo_.pop_back();
  undo_.push_back(step);
  return step.after;
}

}  // namespace dresk
