// The Qt application the widget tests and the widget benchmark run in: Qt's
// offscreen platform unless QT_QPA_PLATFORM names another, a private runtime
// directory when none is set, the window's style, and no quitting when a
// window closes (tests and benchmarks close windows one after another and
// go on).
#pragma once

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

namespace dresk {

class OffscreenApp {
 public:
  OffscreenApp(int& argc, char** argv) : app_(PrepareEnvironment(runtime_, argc), argv) {
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setQuitOnLastWindowClosed(false);
  }

 private:
  static int& PrepareEnvironment(QTemporaryDir& runtime, int& argc) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid()) {
      QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
      qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    }
    return argc;
  }

  QTemporaryDir runtime_;
  QApplication app_;
};

}  // namespace dresk
