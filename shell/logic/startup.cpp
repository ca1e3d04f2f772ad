// Start-up, first activation, placement and the size-reset button.
#include "core/form.h"
#include "shell/logic/placement.h"
#include "shell/logic/settings_file.h"
#include "shell/logic/version_info.h"

namespace dresk {

namespace {
constexpr int kResetWidth = kDesignOuterWidth;
constexpr int kResetHeight = kDesignOuterHeight;

std::string SettingsPath(const std::string& dir) { return dir + "/" + kSettingsFileName; }

// The settings file in the working directory. A directory deleted while the
// program runs has no name any more: the file is then named relative to it,
// so that nothing is written anywhere else, and the last name known stands
// in the messages.
struct SettingsLocation {
  std::string path;
  std::string shown;
};
SettingsLocation LocateSettings(Platform& platform, std::string* currentDir) {
  const std::string dir = platform.CurrentDir();
  if (!dir.empty()) {
    *currentDir = dir;
    return {SettingsPath(dir), SettingsPath(dir)};
  }
  return {kSettingsFileName, currentDir->empty() ? std::string(kSettingsFileName) : SettingsPath(*currentDir)};
}
}  // namespace

void TForm1::LoadVersionInfo(const std::string& fileName) {
  S.VersionInfo = platform_.LoadVersionInfo(fileName);
}

void TForm1::FormShow() {
  const Rect stored = ReadPlacement(LocateSettings(platform_, &S.CurrentDir).path);
  platform_.SetWindowBounds(FitPlacement(stored, platform_.AvailableArea(stored)));
}

void TForm1::FormActivate() {
  LoadVersionInfo(kExecutableName);
  W.SetText(Label39, VersionLabel(S.VersionInfo.FileVersion));
  S.ExeFileAge = platform_.FileAge(kExecutableName);
  ResetDefaults();
}

// Closing and destruction both store the placement. A failure is reported
// once per run, and the window closes all the same.
void TForm1::SavePlacement() {
  const SettingsLocation settings = LocateSettings(platform_, &S.CurrentDir);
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
