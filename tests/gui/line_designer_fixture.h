// A Line designer without a settings file, opened on the offscreen platform,
// and the ways its tests reach its fields, choices and solver lines.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <memory>
#include <string>

#include "designer/line_designer.h"

namespace dresk {

inline constexpr int kSolveWaitMs = 20000;  // a generous bound for a loaded machine

class LineDesignerFixture : public ::testing::Test {
 protected:
  void TearDown() override {
    designer_.reset();
    QLocale::setDefault(QLocale::c());
  }
  designer::LineDesigner& Open() {
    designer_ = std::make_unique<designer::LineDesigner>(nullptr);
    designer_->ShowBeside(nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(designer_.get()));
    return *designer_;
  }
  template <class W>
  W* Find(const std::string& name) const {
    auto* w = designer_->findChild<W*>(QString::fromStdString(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QLineEdit* Field(const std::string& key) const { return Find<QLineEdit>("field." + key); }
  QLabel* Solver(const std::string& key) const { return Find<QLabel>("solver." + key); }
  void ChooseType(const std::string& id) {
    auto* type = Find<QComboBox>("type");
    const int target = type->findData(QString::fromStdString(id));
    ASSERT_GE(target, 0) << id;
    type->setCurrentIndex(target);
    QApplication::processEvents();
  }
  static void Type(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
  }
  // A solver line that shows its value beside the formula's.
  static bool Solved(const QLabel* label) {
    return label->isVisible() && label->text().contains(QStringLiteral("formula"));
  }

  std::unique_ptr<designer::LineDesigner> designer_;
};

}  // namespace dresk
