// Start-up, first activation, placement and the size-reset button.
#include <filesystem>
#include <system_error>

#include "core/form.h"
#include "shell/logic/settings_file.h"
#include "shell/logic/version_info.h"

namespace dresk {

namespace {
constexpr int kResetWidth = 560;
constexpr int kResetHeight = 470;

// Makes the missing folders of `dir`, readable by the user alone, as is the
// custom for configuration folders. Failures show when the file is written.
void MakeSettingsDir(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (dir.empty() || fs::is_directory(dir, ec)) return;
  MakeSettingsDir(dir.parent_path() == dir ? fs::path() : dir.parent_path());
  if (fs::create_directory(dir, ec)) fs::permissions(dir, fs::perms::owner_all, ec);
}
}  // namespace

// The working directory is fetched again before every access to the file.
std::string TForm1::SettingsPath() {
  S.CurrentDir = platform_.CurrentDir();
  return (settingsDir_.empty() ? S.CurrentDir : settingsDir_) + "/" + kSettingsFileName;
}

void TForm1::LoadVersionInfo(const std::string& fileName) {
  S.VersionInfo = platform_.LoadVersionInfo(fileName);
}

void TForm1::FormShow() {
  platform_.SetWindowBounds(ReadPlacement(SettingsPath()));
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
  const std::string path = SettingsPath();
  if (!settingsDir_.empty()) MakeSettingsDir(settingsDir_);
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
