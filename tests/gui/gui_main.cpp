// Runs the widget tests inside one offscreen application, in a scratch
// working directory (the window writes its settings file there).
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "offscreen_app.h"

int main(int argc, char** argv) {
  const dresk::OffscreenApp app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  QTemporaryDir work;
  const QString before = QDir::currentPath();
  QDir::setCurrent(work.path());
  const int status = RUN_ALL_TESTS();
  QDir::setCurrent(before);
  return status;
}
