// The desktop program: the calculator's form, its Qt window and the message
// loop. There are no command-line options.
#include <QApplication>

#include "core/form.h"
#include "shell/logic/version_info.h"
#include "shell/qt/app_icon.h"
#include "shell/qt/main_window.h"
#include "shell/qt/qt_platform.h"

int main(int argc, char** argv) {
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
  QApplication app(argc, argv);
  QApplication::setStyle(QStringLiteral("Fusion"));
  QApplication::setApplicationName(QString::fromUtf8(dresk::kExecutableName));
  QApplication::setApplicationDisplayName(QString::fromUtf8(dresk::kApplicationTitle));
  QApplication::setDesktopFileName(QStringLiteral("tolvani"));
  QApplication::setWindowIcon(dresk::AppIcon());

  dresk::QtPlatform platform;
  int status = 0;
  {
    dresk::TForm1 form(platform);
    // Destroyed before the form: its destruction stores the placement.
    dresk::MainWindow window(form);
    platform.SetWindow(&window);
    window.show();
    status = QApplication::exec();
  }
  return status;
}
