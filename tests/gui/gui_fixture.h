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

namespace dresk {

class RecordingPlatform : public QtPlatform {
 public:
  struct Box {
    std::string kind, title, text;
  };
  std::vector<Box> boxes;
  std::function<void(const Box&)> onBox;
  bool answerYes = false;
  int terminations = 0;
  bool realErrorBoxes = false;  // error boxes are also shown, modal, as the program shows them

  void ShowError(const std::string& message) override {
    Record({"error", kApplicationTitle, message});
    if (realErrorBoxes) QtPlatform::ShowError(message);
  }
  void ShowInformation(const std::string& title, const std::string& text) override {
    Record({"information", title, text});
  }
  bool Confirm(const std::string& title, const std::string& text) override {
    Record({"confirm", title, text});
    return answerYes;
  }
  void Terminate() override { ++terminations; }

  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const Box& b : boxes) {
      if (b.kind == "error") out.push_back(b.text);
    }
    return out;
  }

 private:
  void Record(const Box& box) {
    boxes.push_back(box);
    if (onBox) onBox(box);
  }
};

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
    const ControlId id = form->W.Id(name);
    EXPECT_NE(id, kNoControl) << name;
    return id;
  }
  template <class W = QWidget>
  W* Widget(const std::string& name) const {
    auto* w = dynamic_cast<W*>(window->WidgetOf(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  const std::string& ModelText(const std::string& name) const { return form->W[Id(name)].text; }
  bool ModelVisible(const std::string& name) const { return form->W[Id(name)].visible; }

  RecordingPlatform platform;
  std::unique_ptr<TForm1> form;
  std::unique_ptr<MainWindow> window;

 private:
  QTemporaryDir dir_;
  QString previousDir_;
};

}  // namespace dresk
