// Start-up, first activation, placement and the size-reset button.
#include "core/form.h"
#include "shell/logic/data_paths.h"
#include "shell/logic/placement.h"
#include "shell/logic/settings_file.h"
#include "shell/logic/version_info.h"

namespace dresk {

namespace {
constexpr int kResetWidth = kDesignOuterWidth;
constexpr int kResetHeight = kDesignOuterHeight;

std::string SettingsFile(const std::string& dir) { return dir + "/" + kSettingsFileName; }
}  // namespace

// The settings file: in the folder chosen at start, else in the working
// directory, fetched again before every access. A working directory deleted
// while the program runs has no name any more: the file is then named
// relative to it, so that nothing is written anywhere else, and the last
// name known stands in the messages.
TForm1::SettingsLocation TForm1::LocateSettings() {
  const std::string dir = platform_.CurrentDir();
  if (!dir.empty()) state.CurrentDir = dir;
  if (!settingsDir_.empty()) return {SettingsFile(settingsDir_), SettingsFile(settingsDir_)};
  if (!dir.empty()) return {SettingsFile(dir), SettingsFile(dir)};
  return {kSettingsFileName,
          state.CurrentDir.empty() ? std::string(kSettingsFileName) : SettingsFile(state.CurrentDir)};
}

std::string TForm1::SettingsPath() { return LocateSettings().path; }

void TForm1::LoadVersionInfo(const std::string& fileName) { state.VersionInfo = platform_.LoadVersionInfo(fileName); }

void TForm1::FormShow() {
  const Rect stored = ReadPlacement(LocateSettings().path);
  platform_.SetWindowBounds(FitPlacement(stored, platform_.AvailableArea(stored)));
}

void TForm1::FormActivate() {
  LoadVersionInfo(kExecutableName);
  window.SetText(Label39, VersionLabel(state.VersionInfo.FileVersion));
  state.ExeFileAge = platform_.FileAge(kExecutableName);
  ResetDefaults();
}

// Closing and destruction both store the placement. A failure is reported
// once per run, and the window closes all the same.
void TForm1::SavePlacement() {
  const SettingsLocation settings = LocateSettings();
  // Configuration folders are the user's alone; a failure shows when the
  // file is written.
  if (!settingsDir_.empty()) MakeDirectories(settingsDir_, 0700);
  if (!WritePlacement(settings.path, platform_.WindowBounds()) && !placementErrorReported_) {
    placementErrorReported_ = true;
    ReportError("Unable to write to " + settings.shown);
  }
}

void TForm1::FormClose() { SavePlacement(); }

void TForm1::FormDestroy() { SavePlacement(); }

void TForm1::ColorButton4Click() {
  const Rect b = platform_.WindowBounds();
  platform_.SetWindowBounds({b.left, b.top, kResetWidth, kResetHeight});
}

}  // namespace dresk
