// The real window over a real form, started as the program starts it, with
// message boxes recorded instead of shown.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/form.h"
#include "shell/logic/version_info.h"
#include "shell/qt/main_window.h"
#include "shell/qt/qt_platform.h"
#include "tests/gui/recording_platform.h"

namespace dresk {

// Each test runs in a working directory of its own.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    previousDir_ = QDir::currentPath();
    QDir::setCurrent(dir_.path());
  }

  void TearDown() override {
    window.reset();
    form.reset();
    QDir::setCurrent(previousDir_);
  }

  QString Path(const QString& name) const { return dir_.filePath(name); }

  // Opens the window the way the program does and waits for the first
  // activation to fill the calculators.
  void Start() {
    form = std::make_unique<TForm1>(platform);
    window = std::make_unique<MainWindow>(*form);
    platform.SetWindow(window.get());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->Activated(); }));
  }

  ControlId Id(const std::string& name) const {
    const ControlId id = form->window.Id(name);
    EXPECT_NE(id, kNoControl) << name;
    return id;
  }
  template <class W = QWidget>
  W* Widget(const std::string& name) const {
    auto* w = dynamic_cast<W*>(window->WidgetOf(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  const std::string& ModelText(const std::string& name) const { return form->window[Id(name)].text; }
  bool ModelVisible(const std::string& name) const { return form->window[Id(name)].visible; }

  RecordingPlatform platform;
  std::unique_ptr<TForm1> form;
  std::unique_ptr<MainWindow> window;

 private:
  QTemporaryDir dir_;
  QString previousDir_;
};

}  // namespace dresk
