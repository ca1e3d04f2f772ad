// The desktop platform with its message boxes recorded instead of shown, for
// the widget tests and the widget benchmark: a modal box would stop a test
// or a timed loop. Questions get a preset answer; ending the message loop
// is counted instead.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "shell/logic/version_info.h"
#include "shell/qt/qt_platform.h"

namespace dresk {

class RecordingPlatform : public QtPlatform {
 public:
  struct Box {
    std::string kind, title, text;
  };
  std::vector<Box> boxes;
  std::function<void(const Box&)> onBox;
  bool answerYes = false;
  int terminations = 0;
  bool realErrorBoxes = false;  // error boxes are also shown, modal, as the program shows them

  void ShowError(const std::string& message) override {
    Record({"error", kApplicationTitle, message});
    if (realErrorBoxes) QtPlatform::ShowError(message);
  }
  void ShowInformation(const std::string& title, const std::string& text) override {
    Record({"information", title, text});
  }
  bool Confirm(const std::string& title, const std::string& text) override {
    Record({"confirm", title, text});
    return answerYes;
  }
  void Terminate() override { ++terminations; }

  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const Box& b : boxes) {
      if (b.kind == "error") out.push_back(b.text);
    }
    return out;
  }

 private:
  void Record(const Box& box) {
    boxes.push_back(box);
    if (onBox) onBox(box);
  }
};

}  // namespace dresk
