// The desktop program: the command line, the calculator's form, its Qt
// window and the message loop.
#include <QApplication>
#include <QDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <fontconfig/fontconfig.h>

#include "core/form.h"
#include "shell/logic/command_line.h"
#include "shell/logic/data_paths.h"
#include "shell/logic/version_info.h"
#include "shell/qt/app_icon.h"
#include "shell/qt/ending_signals.h"
#include "shell/qt/locale_numbers.h"
#include "shell/qt/main_window.h"
#include "shell/qt/qt_platform.h"

int main(int argc, char** argv) {
  // Read before the toolkit starts: --version and --help need no display.
  const dresk::CommandLine line = dresk::ParseCommandLine(std::vector<std::string>(argv, argv + argc));
  switch (line.action) {
    case dresk::CommandLine::Action::kShowVersion:
      std::fputs(dresk::VersionText().c_str(), stdout);
      return 0;
    case dresk::CommandLine::Action::kShowHelp:
      std::fputs(dresk::UsageText(dresk::kExecutableName).c_str(), stdout);
      return 0;
    case dresk::CommandLine::Action::kUsageError:
      std::fprintf(stderr, "%s: %s\n%s", dresk::kExecutableName, line.error.c_str(),
                   dresk::UsageText(dresk::kExecutableName).c_str());
      return 2;
    case dresk::CommandLine::Action::kRun:
      break;
  }
  const std::string settingsDir = dresk::SettingsDirFor(line, dresk::WorkingDirectory(),
                                                        std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
  if (line.settingsPlace == dresk::SettingsPlace::kUserConfig && settingsDir.empty()) {
    std::fprintf(stderr, "%s: neither XDG_CONFIG_HOME nor HOME is set; the settings file stays in the working directory\n",
                 dresk::kExecutableName);
  }
  // Qt sees its own options only; it keeps pointers into these.
  std::vector<std::string> toolkitArgs = line.toolkitArgs;
  std::vector<char*> toolkitArgv;
  for (std::string& arg : toolkitArgs) toolkitArgv.push_back(arg.data());
  toolkitArgv.push_back(nullptr);
  int toolkitArgc = static_cast<int>(toolkitArgs.size());

  // Reading the font configuration is the longest step between the toolkit
  // and the first text; it runs on another core while the toolkit starts.
  std::thread fonts([] { FcInit(); });
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
  QApplication app(toolkitArgc, toolkitArgv.data());
  if (!line.styleGiven) QApplication::setStyle(QStringLiteral("Fusion"));
  QApplication::setApplicationName(QString::fromUtf8(dresk::kExecutableName));
  // No display name: the platform would append it to every window title,
  // and the boxes are titled exactly "Information" and "Confirm". The
  // window's own title is the application's title.
  QApplication::setDesktopFileName(QStringLiteral("tolvani"));

  fonts.join();
  dresk::UseLocaleNumberFormat(QLocale::system());

  dresk::QtPlatform platform;
  int status = 0;
  {
    dresk::TForm1 form(platform);
    form.SetSettingsDir(settingsDir);
    // Destroyed before the form: its destruction stores the placement.
    dresk::MainWindow window(form);
    platform.SetWindow(&window);
    dresk::CloseOnEndingSignals(&window);
    window.show();
    if (line.openLineDesigner) window.ShowLineDesigner();
    if (line.openFeedWorkbench) window.ShowFeedWorkbench();
    // The icon only decorates the frame and the task bar, and drawing it and
    // handing all its sizes to the window system costs more than the rest of
    // the window: it follows once the window is up.
    QTimer::singleShot(0, [] { QApplication::setWindowIcon(dresk::AppIcon()); });
    status = QApplication::exec();
  }
  return status;
}
