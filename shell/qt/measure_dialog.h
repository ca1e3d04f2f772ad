// "Measure velocity factor…": a stub's physical length and its measured
// resonance give the velocity factor, which can fill the field or be kept
// as one of the user's own cables.
#pragma once

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dresk {

class DataChoices;

class MeasureDialog : public QDialog {
 public:
  MeasureDialog(DataChoices& data, QWidget* parent);

  // The velocity factor of the current inputs; false when there is none.
  bool Result(double* vf) const;

 private:
  void Recompute();
  void Use();
  void Save();
  std::string SourceText() const;

  DataChoices& data_;
  QComboBox* kind_;
  QDoubleSpinBox* length_;
  QDoubleSpinBox* frequency_;
  QLabel* result_;
  QLineEdit* name_;
  QDoubleSpinBox* impedance_;
  QLabel* status_;
  QPushButton* use_;
  QPushButton* save_;
};

}  // namespace dresk
