// The desktop program: the calculator's form, its Qt window and the message
// loop. There are no command-line options.
#include <QApplication>
#include <QTimer>
#include <thread>

#include <fontconfig/fontconfig.h>

#include "core/form.h"
#include "shell/logic/version_info.h"
#include "shell/qt/app_icon.h"
#include "shell/qt/locale_numbers.h"
#include "shell/qt/main_window.h"
#include "shell/qt/qt_platform.h"

int main(int argc, char** argv) {
  // Reading the font configuration is the longest step between the toolkit
  // and the first text; it runs on another core while the toolkit starts.
  std::thread fonts([] { FcInit(); });
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
  QApplication app(argc, argv);
  QApplication::setStyle(QStringLiteral("Fusion"));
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
    // Destroyed before the form: its destruction stores the placement.
    dresk::MainWindow window(form);
    platform.SetWindow(&window);
    window.show();
    // The icon only decorates the frame and the task bar, and drawing it and
    // handing all its sizes to the window system costs more than the rest of
    // the window: it follows once the window is up.
    QTimer::singleShot(0, [] { QApplication::setWindowIcon(dresk::AppIcon()); });
    status = QApplication::exec();
  }
  return status;
}
