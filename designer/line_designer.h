// The Line designer: one window over the line engine (rf/). It lists every
// line model of the registry, takes each model's inputs with a unit chooser
// per field, draws the chosen line end-on, and recomputes at every change:
// the analysis, or the synthesis of the dimension marked as the one to
// solve for. Every result explains itself in its tooltip. It knows no model
// by name except in the drawings.
#pragma once

#include <QLocale>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "designer/designed_line.h"
#include "designer/designer_settings.h"
#include "fieldsolver/solver.h"
#include "rf/line_model.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QScrollArea;

namespace dresk::designer {

class CrossSection;
class FieldCheck;
struct FieldJob;
struct FieldOutcome;
class InputField;
class ResultField;
class SolveSquare;
struct MaterialList;

class LineDesigner : public QWidget {
 public:
  // `settings` may be null (nothing is kept); it must outlive the window.
  // Numbers are read and shown in the default QLocale of the moment.
  explicit LineDesigner(DesignerSettings* settings, QWidget* parent = nullptr);
  ~LineDesigner() override;

  // Shows and raises the window: where it was last time, else beside
  // `neighbour` (may be null) where the screen has room.
  void ShowBeside(const QWidget* neighbour);

  const rf::LineModel& Model() const { return *model_; }

  void Undo();
  void Redo();
  // The unrounded value (SI) of the result `key` shown now; empty when
  // there is none.
  std::optional<double> ResultValue(const std::string& key) const;
  // The line type, its inputs and every result, a labelled line each.
  QString AllText() const;
  // Keeps the inputs and the placement in the settings now.
  void Store();

  // The field solver beside the formulas: its runners (their settling time
  // and progress delay can be set), and whether a solve is waiting or under
  // way. Asks for the dimension solved for by field solution.
  FieldCheck& SolverCheck() { return *check_; }
  FieldCheck& SolverRefinement() { return *refinement_; }
  bool SolverBusy() const;
  void RefineBySolver();

  // The line on show now, or why there is none (for the feed-line
  // workbench, which may take it as its feed line).
  const DesignedLine& Designed() const { return designed_; }
  // After every recompute.
  std::function<void()> onDesignChanged;

  // F1: the program's help at `page`, the shown line type's own page.
  std::function<void(const std::string& page)> onHelp;
  std::string HelpPage() const;
  // Ctrl+Shift+F: the feed-line workbench, as from the calculator.
  std::function<void()> onOpenWorkbench;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // What the user gave, per line type: it survives switching types.
  struct FieldState {
    QString text;      // as typed, in the user's locale
    std::string unit;  // the chosen suffix; empty for quantities without choices
  };
  struct ModelState {
    std::map<std::string, FieldState> fields;
    std::string solve;  // the parameter solved for; empty for the analysis
    QString wanted;     // the wanted impedance, as typed
    std::map<std::string, std::string> materials;  // list id → name chosen; missing while typed
  };
  struct Snapshot {
    std::string model;
    std::map<std::string, ModelState> models;
  };
  struct InputRow {
    rf::Parameter parameter;
    SolveSquare* solve = nullptr;
    QLabel* label = nullptr;
    InputField* field = nullptr;
    QComboBox* unit = nullptr;       // for lengths and frequencies
    QLabel* fixedUnit = nullptr;     // for the others
  };
  struct MaterialRow {
    const MaterialList* list = nullptr;
    QLabel* label = nullptr;
    QComboBox* combo = nullptr;
  };
  struct ResultRow {
    std::string key;
    rf::Unit unit = rf::Unit::Ratio;
    QLabel* label = nullptr;
    ResultField* value = nullptr;
    QLabel* unitLabel = nullptr;
    QLabel* solver = nullptr;  // the field solver's value beside the formula's
    double formula = 0;        // the formula's value, SI
    double staticFormula = 0;  // the formula's value at zero frequency (NaN: none), what the solver computes
    QString tip, plain;        // the formula's explanation, before the solver's line
  };

  void BuildFrame();
  void BuildInputs();
  void BuildResults(const std::vector<rf::Output>& outputs);
  void UpdateTabOrder();
  void UpdateMinimumSize();
  void ApplySolveMarks();

  ModelState& State() { return snapshot_.models[model_->Id()]; }
  const ModelState& State() const { return snapshot_.models.at(model_->Id()); }
  FieldState DefaultField(const rf::Parameter& p) const;
  void FillDefaults(const rf::LineModel& model);
  const InputRow* Row(const std::string& key) const;
  const rf::UnitChoice* UnitOf(const InputRow& row) const;  // the chosen unit; none for fixed ones
  double UnitFactor(const InputRow& row) const;

  // The edits: each one first records the state it changes.
  void FieldEdited(const std::string& key, const QString& text);
  void UnitChosen(const std::string& key, int index);
  void SolveToggled(const std::string& key, bool on);
  void WantedEdited(const QString& text);
  void MaterialChosen(const MaterialRow& row, int index);
  void ModelChosen(int index);
  void Record(const std::string& typingIn);
  void Apply(const Snapshot& snapshot, const std::string& focusKey);

  void Recompute();
  void SetDesigned(DesignedLine line);
  void Fail(const std::string& parameter, const QString& message);
  void ShowResults(const rf::Values& in, const rf::Solution& s);
  QString ResultLine(const ResultRow& row) const;
  void ScheduleSolver(const rf::Values& in);
  void StopSolver();
  void ShowSolver(const FieldOutcome& outcome);
  void ShowRefinement(const FieldJob& job, const FieldOutcome& outcome);
  void ShowSolverProgress(double fraction);
  void SetSolverText(ResultRow& row, const QString& text);
  void ShowSolverNote(const QString& text);
  void CopyText(const QString& text) const;

  void Restore();
  void RestoreGeometry(const std::map<std::string, std::string>& stored);

  DesignerSettings* settings_;
  QLocale locale_;
  const rf::LineModel* model_ = nullptr;
  DesignedLine designed_;
  Snapshot snapshot_;
  std::vector<Snapshot> undo_, redo_;
  std::string typing_;  // the field whose typing extends the last undo step
  bool applying_ = false;
  bool placed_ = false;
  qint64 settleUntil_ = 0;  // until then the window is kept on the screen

  QScrollArea* scroll_ = nullptr;
  QWidget* content_ = nullptr;
  QComboBox* type_ = nullptr;
  CrossSection* drawing_ = nullptr;
  QWidget* inputBox_ = nullptr;
  QGridLayout* inputGrid_ = nullptr;
  QWidget* resultBox_ = nullptr;
  QGridLayout* resultGrid_ = nullptr;
  QLabel* wantedLabel_ = nullptr;
  InputField* wanted_ = nullptr;
  QLabel* wantedUnit_ = nullptr;
  QLabel* warnings_ = nullptr;
  QLabel* status_ = nullptr;
  QPushButton* copyAll_ = nullptr;
  QPushButton* close_ = nullptr;
  QLabel* solverNote_ = nullptr;       // not a TEM line, the solver's failure, a refinement's answer
  QProgressBar* solverProgress_ = nullptr;
  QPushButton* refine_ = nullptr;
  FieldCheck* check_ = nullptr;
  FieldCheck* refinement_ = nullptr;
  rf::Values solvedInputs_;  // the inputs of the results shown
  double frequency_ = 0;     // of the results shown, Hz
  std::vector<InputRow> rows_;
  std::vector<MaterialRow> materialRows_;
  std::vector<ResultRow> results_;
  std::vector<const MaterialList*> materialLists_;
};

}  // namespace dresk::designer
