#include "shell/qt/measure_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/cables.h"
#include "core/explain.h"
#include "core/stub_measure.h"
#include "shell/logic/data_choices.h"

namespace dresk {

namespace {
const StubKind kKinds[3] = {StubKind::QuarterWaveOpen, StubKind::HalfWaveOpen, StubKind::HalfWaveShorted};
const char* const kKindTexts[3] = {"Open stub, first resonance (¼ wave)", "Open stub, half-wave resonance",
                                   "Shorted stub, first resonance (½ wave)"};
}  // namespace

MeasureDialog::MeasureDialog(DataChoices& data, QWidget* parent) : QDialog(parent), data_(data) {
  setWindowTitle(tr("Measure velocity factor"));
  setObjectName(QStringLiteral("MeasureDialog"));
  auto* layout = new QVBoxLayout(this);
  auto* intro = new QLabel(tr("Cut a stub, measure its length from the connector's reference plane to the "
                              "open or shorted end, and find its resonance with an antenna analyser."));
  intro->setWordWrap(true);
  layout->addWidget(intro);

  auto* form = new QFormLayout;
  kind_ = new QComboBox;
  for (const char* t : kKindTexts) kind_->addItem(tr(t));
  form->addRow(tr("&Stub:"), kind_);
  length_ = new QDoubleSpinBox;
  length_->setObjectName(QStringLiteral("StubLength"));
  length_->setRange(0.001, 100000);
  length_->setDecimals(4);
  length_->setSuffix(QStringLiteral(" m"));
  length_->setValue(1.0);
  form->addRow(tr("Physical &length:"), length_);
  frequency_ = new QDoubleSpinBox;
  frequency_->setObjectName(QStringLiteral("StubFrequency"));
  frequency_->setRange(0.001, 1000000);
  frequency_->setDecimals(4);
  frequency_->setSuffix(QStringLiteral(" MHz"));
  frequency_->setValue(50.0);
  form->addRow(tr("&Resonance:"), frequency_);
  result_ = new QLabel;
  result_->setObjectName(QStringLiteral("StubResult"));
  result_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  form->addRow(tr("Velocity factor:"), result_);
  name_ = new QLineEdit;
  name_->setObjectName(QStringLiteral("CableName"));
  name_->setPlaceholderText(tr("e.g. RG-58 from the junk box"));
  form->addRow(tr("Cable &name:"), name_);
  impedance_ = new QDoubleSpinBox;
  impedance_->setRange(1, 2000);
  impedance_->setDecimals(1);
  impedance_->setSuffix(QStringLiteral(" Ω"));
  impedance_->setValue(50);
  form->addRow(tr("&Impedance:"), impedance_);
  layout->addLayout(form);
  status_ = new QLabel;
  status_->setWordWrap(true);
  layout->addWidget(status_);

  auto* buttons = new QDialogButtonBox;
  use_ = buttons->addButton(tr("&Use"), QDialogButtonBox::AcceptRole);
  save_ = buttons->addButton(tr("Sa&ve as my cable"), QDialogButtonBox::ActionRole);
  save_->setObjectName(QStringLiteral("SaveCable"));
  // Alt+C closes, as it closes the dish calculator in the main window.
  QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
  close->setText(tr("&Close"));
  close->setObjectName(QStringLiteral("CloseMeasure"));
  layout->addWidget(buttons);
  connect(use_, &QPushButton::clicked, this, [this] { Use(); });
  connect(save_, &QPushButton::clicked, this, [this] { Save(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(kind_, &QComboBox::currentIndexChanged, this, [this] { Recompute(); });
  connect(length_, &QDoubleSpinBox::valueChanged, this, [this] { Recompute(); });
  connect(frequency_, &QDoubleSpinBox::valueChanged, this, [this] { Recompute(); });
  connect(name_, &QLineEdit::textChanged, this, [this] { Recompute(); });
  Recompute();
}

bool MeasureDialog::Result(double* vf) const {
  return VelocityFromStub(kKinds[kind_->currentIndex()], length_->value(), frequency_->value(), vf) &&
         *vf > kMinVelocityFactor && *vf <= 1;
}

void MeasureDialog::Recompute() {
  double vf = 0;
  const bool ok = VelocityFromStub(kKinds[kind_->currentIndex()], length_->value(), frequency_->value(), &vf);
  // No cable is faster than light nor slower than a tenth of it: outside
  // that the length, the resonance or the kind of stub is wrong.
  if (!ok) {
    result_->setText(tr("—"));
  } else if (vf > 1) {
    result_->setText(tr("%1: above 1, check the length, the resonance and the kind of stub")
                         .arg(QString::fromStdString(ExplainNumber(vf))));
  } else if (vf <= kMinVelocityFactor) {
    result_->setText(tr("%1: not above %2, check the length, the resonance and the kind of stub")
                         .arg(QString::fromStdString(ExplainNumber(vf)))
                         .arg(QString::fromStdString(ExplainNumber(kMinVelocityFactor))));
  } else {
    result_->setText(QString::fromStdString(ExplainNumber(vf)));
  }
  const bool usable = ok && vf > kMinVelocityFactor && vf <= 1;
  use_->setEnabled(usable);
  save_->setEnabled(usable && !name_->text().trimmed().isEmpty());
}

std::string MeasureDialog::SourceText() const {
  return "measured: " + kind_->currentText().toStdString() + ", " + ExplainNumber(length_->value()) +
         " m resonant at " + ExplainNumber(frequency_->value()) + " MHz";
}

void MeasureDialog::Use() {
  double vf = 0;
  if (!Result(&vf)) return;
  data_.UseMeasured(static_cast<Ext>(vf), SourceText());
  accept();
}

void MeasureDialog::Save() {
  double vf = 0;
  if (!Result(&vf)) return;
  std::string problem;
  const std::string name = name_->text().trimmed().toStdString();
  if (data_.SaveMyCable(name, vf, impedance_->value(), SourceText(), &problem)) {
    status_->setText(tr("Saved under My cables as \"%1\".").arg(QString::fromStdString(name)));
  } else {
    status_->setText(QString::fromStdString(problem));
  }
}

}  // namespace dresk
