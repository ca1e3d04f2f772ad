// The Line designer on the offscreen platform: what the user types and
// chooses reaches the engine and comes back in the fields, the units, the
// marks, the settings file and to screen readers. The numbers themselves
// are the engine's tests' business; here the exact coaxial line (Z0 =
// η0/(2π√εr)·ln(D/d), worked by hand) shows that the right numbers travel.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>
#include <string>

#include "designer/line_designer.h"
#include "rf/line_model.h"
#include "shell/logic/settings_file.h"
#include "shell/qt/line_designer_settings.h"

// Failures print the text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace dresk {
namespace {

class LineDesignerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    settingsPath_ = dir_.filePath(QStringLiteral("QuorvelS.ini")).toStdString();
    settings_ = std::make_unique<LineDesignerSettings>([this] { return settingsPath_; });
  }
  void TearDown() override {
    designer_.reset();
    QLocale::setDefault(QLocale::c());
  }

  designer::LineDesigner& Open() {
    designer_ = std::make_unique<designer::LineDesigner>(settings_.get());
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
  QLineEdit* Result(const std::string& key) const { return Find<QLineEdit>("result." + key); }

  // Chooses a line type as a keyboard user does, with the arrow keys.
  void ChooseType(const QString& name) {
    auto* type = Find<QComboBox>("type");
    const int target = type->findText(name);
    ASSERT_GE(target, 0) << name.toStdString();
    type->setFocus();
    while (type->currentIndex() != target) {
      QTest::keyClick(type, type->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    }
    // New rows show once the event loop has run.
    QApplication::processEvents();
  }
  // Chooses a unit with the arrow keys, each step as the user makes it.
  void ChooseUnit(const std::string& key, const QString& unit) {
    auto* combo = Find<QComboBox>("unit." + key);
    const int target = combo->findText(unit);
    ASSERT_GE(target, 0) << unit.toStdString();
    combo->setFocus();
    while (combo->currentIndex() != target) {
      const int before = combo->currentIndex();
      QTest::keyClick(combo, combo->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
      ASSERT_NE(combo->currentIndex(), before);
    }
  }
  // Replaces a field's text key by key, as typing does.
  static void Type(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
  }
  double Shown(QLineEdit* field) const {
    bool ok = false;
    const double v = QLocale().toDouble(field->text(), &ok);
    EXPECT_TRUE(ok) << field->objectName().toStdString() << " shows " << field->text().toStdString();
    return v;
  }
  // An air-filled coax of the given diameters in mm.
  void AirCoax(const QString& inner, const QString& outer) {
    ChooseType(QString::fromStdString(rf::FindLineModel("coax")->Name()));
    Type(Field("er"), QStringLiteral("1"));
    Type(Field("inner"), inner);
    Type(Field("outer"), outer);
  }

  QTemporaryDir dir_;
  std::string settingsPath_;
  std::unique_ptr<LineDesignerSettings> settings_;
  std::unique_ptr<designer::LineDesigner> designer_;
};

constexpr double kEta0Over2Pi = 59.95849163282242;  // 376.730313668 Ω / 2π

TEST_F(LineDesignerTest, EveryKeystrokeRecomputes) {
  Open();
  AirCoax(QStringLiteral("1"), QStringLiteral("3"));
  EXPECT_NEAR(Shown(Result("z0")), kEta0Over2Pi * std::log(3.0), 0.005);
  QTest::keyClicks(Field("outer"), QStringLiteral(".5"));
  EXPECT_NEAR(Shown(Result("z0")), kEta0Over2Pi * std::log(3.5), 0.005);
  EXPECT_TRUE(Find<QLabel>("status")->text().isEmpty());
}

TEST_F(LineDesignerTest, BadInputIsReportedInTheStatusLineAndNoNumberIsShown) {
  Open();
  AirCoax(QStringLiteral("1"), QStringLiteral("3"));
  struct Case {
    const char* field;
    const char* text;
  };
  for (const Case& c : {Case{"outer", "abc"}, Case{"outer", ""}, Case{"outer", "0.5"}, Case{"inner", "-1"},
                        Case{"outer", "1e999"}, Case{"f", "0"}}) {
    SCOPED_TRACE(std::string(c.field) + " = " + c.text);
    AirCoax(QStringLiteral("1"), QStringLiteral("3"));
    Type(Field(c.field), QString::fromUtf8(c.text));
    EXPECT_FALSE(Find<QLabel>("status")->text().isEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    for (QLineEdit* result : designer_->findChildren<QLineEdit*>()) {
      if (!result->objectName().startsWith(QStringLiteral("result."))) continue;
      EXPECT_EQ(result->text(), QStringLiteral("—")) << result->objectName().toStdString();
    }
  }
}

TEST_F(LineDesignerTest, ChangingTheUnitKeepsTheLength) {
  Open();
  AirCoax(QStringLiteral("1"), QStringLiteral("3.5"));
  const QString z0 = Result("z0")->text();
  // Through every unit between mm and mil, and back.
  ChooseUnit("inner", QStringLiteral("mil"));
  EXPECT_NEAR(Shown(Field("inner")), 1 / 0.0254, 1e-5);
  EXPECT_EQ(Result("z0")->text(), z0);
  EXPECT_TRUE(Find<QLineEdit>("field.inner")->accessibleName().endsWith(QStringLiteral("mil")));
  ChooseUnit("inner", QStringLiteral("m"));
  EXPECT_EQ(Field("inner")->text(), QStringLiteral("0.001"));
  ChooseUnit("inner", QStringLiteral("mm"));
  EXPECT_EQ(Field("inner")->text(), QStringLiteral("1"));
  EXPECT_EQ(Result("z0")->text(), z0);
}

TEST_F(LineDesignerTest, TheMarkedDimensionIsSolvedForTheWantedImpedance) {
  Open();
  AirCoax(QStringLiteral("1"), QStringLiteral("7"));
  auto* wanted = Find<QLineEdit>("wanted");
  EXPECT_FALSE(wanted->isEnabled());
  auto* inner = Find<QCheckBox>("solve.inner");
  auto* outer = Find<QCheckBox>("solve.outer");
  inner->setFocus();
  QTest::keyClick(inner, Qt::Key_Space);
  ASSERT_TRUE(inner->isChecked());
  ASSERT_TRUE(wanted->isEnabled());
  EXPECT_TRUE(Field("inner")->isReadOnly());
  Type(wanted, QStringLiteral("50"));
  // D/d = exp(Z0/(η0/2π)) for air.
  EXPECT_NEAR(Shown(Field("inner")), 7 / std::exp(50 / kEta0Over2Pi), 1e-5);
  EXPECT_NEAR(Shown(Result("z0")), 50, 0.001);
  // One dimension at a time: marking the other releases the first.
  QTest::mouseClick(outer, Qt::LeftButton);
  EXPECT_TRUE(outer->isChecked());
  EXPECT_FALSE(inner->isChecked());
  EXPECT_FALSE(Field("inner")->isReadOnly());
  // Clicking the red square again releases it: the analysis again.
  QTest::mouseClick(outer, Qt::LeftButton);
  EXPECT_FALSE(outer->isChecked());
  EXPECT_FALSE(wanted->isEnabled());
}

TEST_F(LineDesignerTest, UndoAndRedoSpanFieldsAndUnits) {
  Open();
  AirCoax(QStringLiteral("1"), QStringLiteral("3"));
  const QString at3 = Result("z0")->text();
  // Back in the field after leaving it: a step of its own.
  Field("inner")->setFocus();
  Type(Field("outer"), QStringLiteral("3.5"));
  const QString at35 = Result("z0")->text();
  ChooseUnit("inner", QStringLiteral("µm"));
  ASSERT_EQ(Field("inner")->text(), QStringLiteral("1000"));

  QTest::keyClick(Find<QComboBox>("unit.inner"), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Find<QComboBox>("unit.inner")->currentText(), QStringLiteral("mm"));
  EXPECT_EQ(Field("inner")->text(), QStringLiteral("1"));
  // The typing in one field is one step, and the focus goes to the field.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Field("outer")->text(), QStringLiteral("3"));
  EXPECT_EQ(Result("z0")->text(), at3);
  EXPECT_EQ(QApplication::focusWidget(), Field("outer"));
  QTest::keyClick(Field("outer"), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Field("outer")->text(), QStringLiteral("3.5"));
  EXPECT_EQ(Result("z0")->text(), at35);
}

TEST_F(LineDesignerTest, InputsAndPlacementComeBackFromTheSettingsFile) {
  ASSERT_TRUE(WriteFileAtomically(settingsPath_, "; mine\r\n[Position]\r\nLeft=5\r\n"));
  Open();
  ASSERT_GE(rf::LineModels().size(), 2u);
  // The second line type, a unit changed, a dimension solved for.
  const rf::LineModel& model = *rf::LineModels()[1];
  ChooseType(QString::fromStdString(model.Name()));
  std::string solvable, length;
  for (const rf::Parameter& p : model.Parameters()) {
    if (p.solvable && solvable.empty()) solvable = p.key;
    if (p.unit == rf::Unit::Length && p.key != solvable && length.empty()) length = p.key;
  }
  ASSERT_FALSE(solvable.empty());
  ASSERT_FALSE(length.empty());
  ChooseUnit(length, QStringLiteral("mil"));
  Type(Field(length), QStringLiteral("61.5"));
  QTest::mouseClick(Find<QCheckBox>("solve." + solvable), Qt::LeftButton);
  Type(Find<QLineEdit>("wanted"), QStringLiteral("300"));
  designer_->resize(designer_->width() + 37, designer_->height() + 23);
  const QString before = designer_->AllText();
  const QSize size = designer_->size();
  designer_->close();

  const std::string file = [this] {
    QFile f(QString::fromStdString(settingsPath_));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll().toStdString();
  }();
  EXPECT_EQ(file.rfind("; mine\r\n[Position]\r\nLeft=5\r\n", 0), 0u) << file;
  EXPECT_NE(file.find("[LineDesigner]\r\nType=" + model.Id() + "\r\n"), std::string::npos) << file;
  EXPECT_NE(file.find(model.Id() + "." + length + "=61.5 mil\r\n"), std::string::npos) << file;

  designer_.reset();
  Open();
  EXPECT_EQ(designer_->Model().Id(), model.Id());
  EXPECT_EQ(designer_->AllText(), before);
  EXPECT_TRUE(Find<QCheckBox>("solve." + solvable)->isChecked());
  EXPECT_EQ(designer_->size(), size);
}

TEST_F(LineDesignerTest, EveryControlHasANameAndEveryQuantityItsUnit) {
  Open();
  for (const rf::LineModel* model : rf::LineModels()) {
    SCOPED_TRACE(model->Id());
    ChooseType(QString::fromStdString(model->Name()));
    int named = 0;
    for (QWidget* w : designer_->findChildren<QWidget*>()) {
      if (!w->isVisibleTo(designer_.get())) continue;
      const bool control = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                           qobject_cast<QAbstractButton*>(w);
      if (!control) continue;
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
      ASSERT_NE(a, nullptr);
      const QString name = a->text(QAccessible::Name);
      EXPECT_FALSE(name.isEmpty()) << w->objectName().toStdString();
      ++named;
      const QString id = w->objectName();
      // A quantity with a unit names it: the chooser's, or the result's.
      if (id.startsWith(QStringLiteral("field."))) {
        const std::string key = id.mid(6).toStdString();
        auto* unit = designer_->findChild<QComboBox*>(QStringLiteral("unit.") + id.mid(6));
        if (unit != nullptr) {
          EXPECT_TRUE(name.contains(unit->currentText())) << key << ": " << name.toStdString();
        }
      }
      if (id.startsWith(QStringLiteral("result."))) {
        auto* unit = designer_->findChild<QLabel*>(QStringLiteral("unit-of.") + id);
        ASSERT_NE(unit, nullptr) << id.toStdString();
        const QString shown = unit->text().remove(QStringLiteral(" ⚠"));
        if (!shown.isEmpty()) {
          EXPECT_TRUE(name.endsWith(QStringLiteral(", ") + shown)) << name.toStdString();
        }
        EXPECT_FALSE(a->text(QAccessible::Value).isEmpty()) << id.toStdString();
      }
    }
    EXPECT_GT(named, 8);
  }
}

TEST_F(LineDesignerTest, NumbersUseTheUsersDecimalSeparator) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  Open();
  AirCoax(QStringLiteral("1"), QStringLiteral("3,5"));
  EXPECT_TRUE(Result("z0")->text().contains(QLatin1Char(','))) << Result("z0")->text().toStdString();
  EXPECT_NEAR(Shown(Result("z0")), kEta0Over2Pi * std::log(3.5), 0.005);
  ChooseUnit("inner", QStringLiteral("mil"));
  EXPECT_EQ(Field("inner")->text(), QStringLiteral("39,370079"));
  // What the file keeps reads back in any locale.
  designer_->close();
  EXPECT_NE(ReadSetting(settingsPath_, "LineDesigner", "coax.outer"), "");
  EXPECT_EQ(ReadSetting(settingsPath_, "LineDesigner", "coax.outer"), "3.5 mm");
}

// Every shown widget gets at least the size it asks for, at the window's
// smallest and with a font twice as large, and every label's text fits.
TEST_F(LineDesignerTest, NothingIsCutAtTheSmallestSizeOrWithADoubleFont) {
  Open();
  for (const int scale : {1, 2}) {
    QFont font = QApplication::font();
    font.setPointSizeF(font.pointSizeF() * scale);
    designer_->setFont(font);
    for (const rf::LineModel* model : rf::LineModels()) {
      SCOPED_TRACE(model->Id() + " at font ×" + std::to_string(scale));
      ChooseType(QString::fromStdString(model->Name()));
      QApplication::processEvents();
      QApplication::processEvents();
      designer_->resize(designer_->minimumSize());
      QApplication::processEvents();
      for (QWidget* w : designer_->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow()) continue;
        const bool control = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                             qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w);
        if (!control || w->objectName() == QStringLiteral("status") || w->objectName() == QStringLiteral("warnings")) {
          continue;
        }
        const QSize need = w->minimumSizeHint();
        EXPECT_GE(w->width(), need.width()) << w->metaObject()->className() << " " << w->objectName().toStdString();
        EXPECT_GE(w->height(), need.height()) << w->metaObject()->className() << " " << w->objectName().toStdString();
        if (auto* label = qobject_cast<QLabel*>(w); label != nullptr && !label->wordWrap()) {
          const QString text = QString(label->text()).remove(QLatin1Char('&'));
          EXPECT_LE(label->fontMetrics().horizontalAdvance(text), label->contentsRect().width()) << text.toStdString();
        }
      }
    }
  }
}

}  // namespace
}  // namespace dresk
