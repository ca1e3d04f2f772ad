// What the calculator needs from the desktop it runs on: message boxes, the
// help viewer, the application's end, files and the window's frame. The Qt
// shell implements it; tests and the replay tool use headless versions.
#pragma once

#include <cstdint>
#include <string>

#include "core/calc_state.h"
#include "core/controls.h"

namespace dresk {

class Platform {
 public:
  virtual ~Platform() = default;

  // Modal boxes. ShowError gets the final text (full stop included).
  virtual void ShowError(const std::string& message) = 0;
  virtual void ShowInformation(const std::string& title, const std::string& text) = 0;
  // A Yes/No question; true for Yes.
  virtual bool Confirm(const std::string& title, const std::string& text) = 0;

  virtual void ShowHelpContents(const std::string& helpFile) = 0;
  // The help at one of its pages (F1); a platform without pages shows the
  // contents.
  virtual void ShowHelpPage(const std::string& helpFile, const std::string& page) {
    (void)page;
    ShowHelpContents(helpFile);
  }
  // Ends the message loop after the current event.
  virtual void Terminate() = 0;

  virtual std::string CurrentDir() = 0;
  // Last-write date-time of a file as a packed value (date in the upper 16
  // bits, time in the lower), -1 when the file does not exist.
  virtual std::int32_t FileAge(const std::string& path) = 0;
  // The date part of a packed file date in the user's short date format.
  virtual std::string ShortDate(std::int32_t fileAge) = 0;
  // The version strings of a file; empty strings when it has none.
  virtual TFileVersionInfo LoadVersionInfo(const std::string& fileName) = 0;

  // The window's outer bounds on the screen.
  virtual Rect WindowBounds() = 0;
  virtual void SetWindowBounds(const Rect& bounds) = 0;
  // The screen area the task bar leaves free on the screen that shows
  // `near`, or the main screen; empty when no screen is known.
  virtual Rect AvailableArea(const Rect& near) {
    (void)near;
    return Rect{};
  }
};

}  // namespace dresk
