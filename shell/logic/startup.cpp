// Start-up, first activation, placement and the size-reset button.
#include "core/form.h"
#include "shell/logic/settings_file.h"
#include "shell/logic/version_info.h"

namespace dresk {

namespace {
constexpr int kResetWidth = 560;
constexpr int kResetHeight = 470;

std::string SettingsPath(const std::string& dir) { return dir + "/" + kSettingsFileName; }
}  // namespace

void TForm1::LoadVersionInfo(const std::string& fileName) {
  S.VersionInfo = platform_.LoadVersionInfo(fileName);
}

void TForm1::FormShow() {
  S.CurrentDir = platform_.CurrentDir();
  platform_.SetWindowBounds(ReadPlacement(SettingsPath(S.CurrentDir)));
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
  S.CurrentDir = platform_.CurrentDir();
  const std::string path = SettingsPath(S.CurrentDir);
  if (!WritePlacement(path, platform_.WindowBounds()) && !placementErrorReported_) {
    placementErrorReported_ = true;
    ReportError("Unable to write to " + path);
  }
}

void TForm1::FormClose() { SavePlacement(); }

void TForm1::FormDestroy() { SavePlacement(); }

void TForm1::ColorButton4Click() {
  const Rect b = platform_.WindowBounds();
  platform_.SetWindowBounds({b.left, b.top, kResetWidth, kResetHeight});
}

}  // namespace dresk
