// A platform without a display, for the replay tool and the tests: boxes are
// recorded (and printed by whoever asks), questions get a preset answer.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/platform.h"

namespace dresk {

class HeadlessPlatform : public Platform {
 public:
  struct Box {
    std::string kind;  // "error", "information" or "confirm"
    std::string title;
    std::string text;
  };

  // Called for every box as it is shown.
  std::function<void(const Box&)> onBox;
  bool answerYes = false;
  bool terminated = false;
  std::vector<Box> boxes;
  std::vector<std::string> helpRequests;
  Rect bounds{10, 10, 500, 500};
  Rect available{};  // empty: no screen
  std::string currentDir;  // empty: the process's working directory (empty when it is gone)

  void ShowError(const std::string& message) override;
  void ShowInformation(const std::string& title, const std::string& text) override;
  bool Confirm(const std::string& title, const std::string& text) override;
  void ShowHelpContents(const std::string& helpFile) override;
  void Terminate() override { terminated = true; }
  std::string CurrentDir() override;
  std::int32_t FileAge(const std::string& path) override;
  std::string ShortDate(std::int32_t fileAge) override;
  TFileVersionInfo LoadVersionInfo(const std::string& fileName) override;
  Rect WindowBounds() override { return bounds; }
  void SetWindowBounds(const Rect& b) override { bounds = b; }
  Rect AvailableArea(const Rect&) override { return available; }

  // Errors shown so far.
  std::vector<std::string> Errors() const;

 private:
  void Record(Box box);
};

}  // namespace dresk
