// The desktop the calculator runs on, in Qt: message boxes, the help
// viewer, the end of the message loop, files and the window's frame.
#pragma once

#include <QPointer>
#include <QSize>
#include <memory>

#include "core/platform.h"

class QWidget;

namespace dresk {

class HelpViewer;
class MainWindow;

class QtPlatform : public Platform {
 public:
  QtPlatform();
  ~QtPlatform() override;

  void SetWindow(MainWindow* window);

  void ShowError(const std::string& message) override;
  void ShowInformation(const std::string& title, const std::string& text) override;
  bool Confirm(const std::string& title, const std::string& text) override;
  void ShowHelpContents(const std::string& helpFile) override;
  // F1: the help at the page of one calculator.
  void ShowHelpPage(const std::string& helpFile, const std::string& page) override;
  void Terminate() override;
  std::string CurrentDir() override;
  std::int32_t FileAge(const std::string& path) override;
  std::string ShortDate(std::int32_t fileAge) override;
  TFileVersionInfo LoadVersionInfo(const std::string& fileName) override;
  Rect WindowBounds() override;
  void SetWindowBounds(const Rect& bounds) override;
  Rect AvailableArea(const Rect& near) override;

  // The help viewer, once Help has been asked for.
  HelpViewer* Help() const { return help_.get(); }

 private:
  QWidget* BoxParent() const;
  void ShowHelp(const std::string& helpFile, const std::string& page);
  // The help window beside the calculator where it stands now.
  void PlaceHelpBesideWindow();
  // Places the help again when its frame turned out other than counted.
  void CheckHelpFrame();

  QPointer<MainWindow> window_;
  Rect lastBounds_{10, 10, 500, 500};
  std::unique_ptr<HelpViewer> help_;
  int helpWidth_ = 0;    // the width the help wants
  int placedWidth_ = 0;  // the width the last placement gave it
  QSize helpFrame_;      // the frame the last placement counted
};

}  // namespace dresk
