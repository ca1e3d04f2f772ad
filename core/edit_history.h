// Undo and redo of the edits typed into one numeric field. Each step holds
// the text before and after one edit; undoing puts the earlier text back as
// an edit of its own, which runs the field's change as typing does.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

namespace dresk {

class EditHistory {
 public:
  static constexpr std::size_t kMaxSteps = 100;

  // A user edit changed the text from `before` to `after`; what could be
  // redone is forgotten.
  void Record(const std::string& before, const std::string& after);

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  // The text to put back, moving the step to the other side. Call only when
  // the matching Can* is true.
  std::string Undo();
  std::string Redo();

 private:
  struct Step {
    std::string before, after;
  };
  std::deque<Step> undo_, redo_;
};

}  // namespace dresk
