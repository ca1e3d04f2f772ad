#include "designer/line_designer.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <QWhatsThis>
#include <algorithm>
#include <cmath>

#include "designer/accessible_roles.h"
#include "designer/cross_section.h"
#include "designer/field_check.h"
#include "designer/field_widgets.h"
#include "designer/material_lists.h"
#include "designer/quantity_text.h"
#include "designer/window_placement.h"
#include "fieldsolver/builders.h"
#include "rf/line_delay.h"

namespace dresk::designer {

namespace {

// Digits of a value the window writes into an input (a solved dimension, a
// value converted to another unit): enough that converting back and forth
// keeps the physical value.
constexpr int kInputDigits = 8;
constexpr int kResultDigits = 5;
// How long after showing the window the window manager's placement is
// corrected onto the screen.
constexpr qint64 kSettleMs = 1500;

const char* const kTypeKey = "Type";
const char* const kGeometryKeys[4] = {"Left", "Top", "Width", "Height"};

QString Q(const std::string& s) { return QString::fromStdString(s); }

// `text` with an '&' before its first letter not taken yet, word starts
// first; the letter is then taken.
QString WithMnemonic(const QString& text, QString* taken) {
  const auto free = [taken](QChar c) { return c.isLetter() && !taken->contains(c.toLower()); };
  int at = -1;
  for (int i = 0; i < text.size() && at < 0; ++i) {
    if ((i == 0 || text[i - 1] == QLatin1Char(' ')) && free(text[i])) at = i;
  }
  for (int i = 0; i < text.size() && at < 0; ++i) {
    if (free(text[i])) at = i;
  }
  if (at < 0) return text;
  taken->append(text[at].toLower());
  return text.left(at) + QLatin1Char('&') + text.mid(at);
}

QString LowerFirst(QString s) {
  // "Strip width" reads "strip width" inside a sentence; "Z0" stays.
  if (s.size() > 1 && s[0].isUpper() && s[1].isLower()) s[0] = s[0].toLower();
  return s;
}

// The unit a default value is shown in: the usual one, or a larger one
// where the usual one would need thousands.
const rf::UnitChoice* StartingUnit(rf::Unit unit, double si) {
  const rf::UnitChoice* usual = rf::DefaultUnit(unit);
  if (usual == nullptr || std::fabs(si) < 1000 * usual->toSi) return usual;
  const rf::UnitChoice* best = usual;
  for (const rf::UnitChoice& c : rf::UnitChoices(unit)) {
    if (std::fabs(si) >= c.toSi && c.toSi > best->toSi) best = &c;
  }
  return best;
}

rf::NumberStyle StyleOf(const QLocale& locale) {
  rf::NumberStyle style;
  const QString point = locale.decimalPoint();
  if (point.size() == 1 && point[0].unicode() < 128) style.decimal = static_cast<char>(point[0].unicode());
  return style;
}

QString Escaped(const std::string& s) { return Q(s).toHtmlEscaped(); }

// An engine message in the window's words: the engine names inputs by the
// command line's keys ("er", "tand"), the window by their symbols.
QString WindowWords(const std::string& message) {
  static const QRegularExpression er(QStringLiteral("\\ber\\b")), tand(QStringLiteral("\\btand\\b"));
  QString text = Q(message);
  text.replace(er, QStringLiteral("εr"));
  text.replace(tand, QStringLiteral("tan δ"));
  return text;
}

// Whether the field solver builds the cross-section of line `id`.
bool SolverCovers(const std::string& id) {
  for (const fieldsolver::LineType& t : fieldsolver::LineTypes()) {
    if (t.id == id) return true;
  }
  return false;
}

// The results the field solver gives, of a single line or a coupled pair.
bool SolverGives(const std::string& key, bool coupled) {
  static const char* const single[] = {"z0", "er_eff"};
  static const char* const pair[] = {"z_even", "z_odd", "z_diff", "z_common", "er_eff_even", "er_eff_odd"};
  if (coupled) return std::find(std::begin(pair), std::end(pair), key) != std::end(pair);
  return std::find(std::begin(single), std::end(single), key) != std::end(single);
}

// The field solution's value for result `key` and its relative error
// estimate; false for a result it does not give.
bool SolverValue(const fieldsolver::FieldSolution& s, const std::string& key, double* value, double* error) {
  if (!SolverGives(key, s.coupled)) return false;
  const fieldsolver::ModeResult& even = s.line;
  const fieldsolver::ModeResult& odd = s.odd;
  const std::map<std::string, std::pair<double, double>> values = {
      {"z0", {s.z0, even.z0Error}},
      {"er_eff", {s.erEff, even.erEffError}},
      {"z_even", {s.zEven, even.z0Error}},
      {"z_odd", {s.zOdd, odd.z0Error}},
      {"z_diff", {s.zDiff, odd.z0Error}},
      {"z_common", {s.zCommon, even.z0Error}},
      {"er_eff_even", {s.erEffEven, even.erEffError}},
      {"er_eff_odd", {s.erEffOdd, odd.erEffError}},
  };
  const auto [v, e] = values.at(key);
  if (!std::isfinite(v) || !(v > 0) || !std::isfinite(e)) return false;
  *value = v;
  *error = e;
  return true;
}

// A relative difference in percent with its sign: "+0.41 %", "−2.3 %". Two
// digits, none finer than 0.01 %: the solver's estimates are of that order,
// and a difference of rounding (1e-14 %) is none.
QString SignedPercent(double relative, const QLocale& locale) {
  const double percent = std::round(1e4 * relative) / 100;
  QString text = FormatNumber(std::fabs(percent), locale, 2);
  if (text != QLatin1String("0")) text.prepend(percent < 0 ? QStringLiteral("−") : QStringLiteral("+"));
  return text + QStringLiteral(" %");
}

}  // namespace

LineDesigner::LineDesigner(DesignerSettings* settings, QWidget* parent)
    : QWidget(parent, Qt::Window), settings_(settings) {
  setWindowTitle(tr("Line designer"));
  setObjectName(QStringLiteral("LineDesigner"));
  check_ = new FieldCheck(this);
  check_->onDone = [this](const FieldJob&, const FieldOutcome& outcome) { ShowSolver(outcome); };
  check_->onProgress = [this](const FieldJob&, double fraction) { ShowSolverProgress(fraction); };
  refinement_ = new FieldCheck(this);
  refinement_->onDone = [this](const FieldJob& job, const FieldOutcome& outcome) { ShowRefinement(job, outcome); };
  refinement_->onProgress = [this](const FieldJob&, double fraction) { ShowSolverProgress(fraction); };
  for (const MaterialList& list : MaterialLists()) materialLists_.push_back(&list);
  BuildFrame();
  for (const rf::LineModel* m : rf::LineModels()) FillDefaults(*m);
  Restore();
  BuildInputs();
  Recompute();
}

LineDesigner::~LineDesigner() {
  if (isVisible()) Store();
}

void LineDesigner::BuildFrame() {
  auto* outer = new QVBoxLayout(this);
  scroll_ = new QScrollArea(this);
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  content_ = new QWidget;
  content_->installEventFilter(this);
  GiveRole(this, QAccessible::Window, windowTitle());
  GiveRole(scroll_, QAccessible::Grouping, tr("Line type, inputs and results"));
  GiveRole(scroll_->viewport(), QAccessible::Grouping, tr("Line type, inputs and results"));
  GiveRole(content_, QAccessible::Grouping, tr("Line type, inputs and results"));
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 0);

  auto* typeRow = new QHBoxLayout;
  auto* typeLabel = new QLabel(tr("Line &type:"), content_);
  type_ = new QComboBox(content_);
  type_->setObjectName(QStringLiteral("type"));
  type_->setAccessibleName(tr("Line type"));
  for (const rf::LineModel* m : rf::LineModels()) type_->addItem(Q(m->Name()), Q(m->Id()));
  typeLabel->setBuddy(type_);
  typeRow->addWidget(typeLabel);
  typeRow->addWidget(type_);
  typeRow->addStretch(1);
  column->addLayout(typeRow);

  auto* panes = new QHBoxLayout;
  auto* inputs = new QGroupBox(tr("Inputs"), content_);
  inputBox_ = inputs;
  new QVBoxLayout(inputs);
  panes->addWidget(inputs, 1);
  auto* right = new QVBoxLayout;
  auto* drawingBox = new QGroupBox(tr("Cross-section"), content_);
  auto* drawingLayout = new QVBoxLayout(drawingBox);
  drawing_ = new CrossSection(drawingBox);
  drawing_->setObjectName(QStringLiteral("drawing"));
  drawingLayout->addWidget(drawing_);
  right->addWidget(drawingBox, 1);
  auto* results = new QGroupBox(tr("Results"), content_);
  resultBox_ = results;
  resultGrid_ = new QGridLayout(results);
  right->addWidget(results);
  right->addStretch(0);
  panes->addLayout(right, 1);
  column->addLayout(panes, 1);

  scroll_->setWidget(content_);
  // On a screen too small for the window its scroll bars show: named, and
  // their holders not nameless fillers.
  scroll_->horizontalScrollBar()->setAccessibleName(tr("Scroll the inputs and results sideways"));
  scroll_->verticalScrollBar()->setAccessibleName(tr("Scroll the inputs and results up and down"));
  for (QScrollBar* bar : {scroll_->horizontalScrollBar(), scroll_->verticalScrollBar()}) {
    if (bar->parentWidget() != nullptr && bar->parentWidget() != scroll_) {
      GiveRole(bar->parentWidget(), QAccessible::Grouping, bar->accessibleName());
    }
  }
  outer->addWidget(scroll_, 1);
  // The model's warnings below the scrolled part: in sight whatever the
  // window's height.
  warnings_ = new QLabel(this);
  warnings_->setObjectName(QStringLiteral("warnings"));
  warnings_->setWordWrap(true);
  warnings_->setTextFormat(Qt::PlainText);
  GiveReadableText(warnings_, QAccessible::StaticText, tr("Warnings"));
  warnings_->hide();
  outer->addWidget(warnings_);
  // The field solver's note (a line it does not solve, its failure, a
  // refinement's answer) and its progress when a solve takes a while,
  // below the scrolled part: always in sight.
  solverNote_ = new QLabel(this);
  solverNote_->setObjectName(QStringLiteral("solverNote"));
  solverNote_->setWordWrap(true);
  solverNote_->setTextFormat(Qt::PlainText);
  solverNote_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  GiveReadableText(solverNote_, QAccessible::StaticText, tr("Field solver"));
  solverNote_->hide();
  outer->addWidget(solverNote_);
  solverProgress_ = new QProgressBar(this);
  solverProgress_->setObjectName(QStringLiteral("solverProgress"));
  solverProgress_->setRange(0, 100);
  solverProgress_->setFormat(tr("Field solver: %p %"));
  solverProgress_->setAccessibleName(tr("Field solver progress"));
  // Always laid out, only hidden from sight: a solve that starts or ends
  // does not move the rows around it.
  QSizePolicy keep = solverProgress_->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  solverProgress_->setSizePolicy(keep);
  solverProgress_->hide();

  auto* bottom = new QHBoxLayout;
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("status"));
  status_->setWordWrap(true);
  status_->setTextFormat(Qt::PlainText);
  GiveReadableText(status_, QAccessible::StatusBar, tr("Status"));
  status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  copyAll_ = new QPushButton(tr("Copy &all"), this);
  copyAll_->setObjectName(QStringLiteral("copyAll"));
  copyAll_->setAccessibleName(tr("Copy the line type, the inputs and all results"));
  copyAll_->setToolTip(copyAll_->accessibleName());
  close_ = new QPushButton(tr("&Close"), this);
  close_->setObjectName(QStringLiteral("close"));
  bottom->addWidget(status_, 1);
  bottom->addWidget(solverProgress_);
  bottom->addWidget(copyAll_);
  bottom->addWidget(close_);
  outer->addLayout(bottom);

  connect(type_, &QComboBox::currentIndexChanged, this, [this](int index) { ModelChosen(index); });
  connect(copyAll_, &QPushButton::clicked, this, [this] { CopyText(AllText()); });
  connect(close_, &QPushButton::clicked, this, [this] { close(); });

  const auto shortcut = [this](const QKeySequence& keys, auto action) {
    auto* s = new QShortcut(keys, this);
    s->setContext(Qt::WindowShortcut);
    connect(s, &QShortcut::activated, this, action);
  };
  shortcut(QKeySequence(Qt::Key_Escape), [this] { close(); });
  shortcut(QKeySequence::HelpContents, [this] {
    if (onHelp) onHelp(HelpPage());
  });
  shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F), [this] {
    if (onOpenWorkbench) onOpenWorkbench();
  });
  shortcut(QKeySequence::Undo, [this] { Undo(); });
  shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [this] { Redo(); });
  // Shift+F1 explains the focused value, or lets the user click one.
  shortcut(QKeySequence::WhatsThis, [] {
    QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr && !focus->whatsThis().isEmpty()) {
      QWhatsThis::showText(focus->mapToGlobal(QPoint(0, focus->height())), focus->whatsThis(), focus);
    } else {
      QWhatsThis::enterWhatsThisMode();
    }
  });
}

LineDesigner::FieldState LineDesigner::DefaultField(const rf::Parameter& p) const {
  FieldState f;
  const rf::UnitChoice* unit = StartingUnit(p.unit, p.defaultSi);
  if (unit != nullptr) f.unit = unit->suffix;
  if (p.need != rf::Need::Optional || p.defaultSi != 0) {
    f.text = FormatNumber(p.defaultSi / (unit != nullptr ? unit->toSi : 1), locale_, kInputDigits);
  }
  return f;
}

void LineDesigner::FillDefaults(const rf::LineModel& model) {
  ModelState& state = snapshot_.models[model.Id()];
  for (const rf::Parameter& p : model.Parameters()) {
    if (!state.fields.count(p.key)) state.fields[p.key] = DefaultField(p);
  }
  if (state.wanted.isEmpty()) state.wanted = locale_.toString(model.Coupled() ? 100 : 50);
}

void LineDesigner::BuildInputs() {
  typing_.clear();
  drawing_->SetModel(model_->Id(), Q(model_->Name()));
  {
    const QSignalBlocker block(type_);
    type_->setCurrentIndex(type_->findData(Q(model_->Id())));
  }
  // A fresh holder for the new rows; the old one goes with its widgets.
  QLayout* box = inputBox_->layout();
  while (QLayoutItem* item = box->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  rows_.clear();
  materialRows_.clear();
  auto* holder = new QWidget(inputBox_);
  GiveRole(holder, QAccessible::Grouping, tr("Inputs"));
  box->addWidget(holder);
  inputGrid_ = new QGridLayout(holder);
  inputGrid_->setContentsMargins(0, 0, 0, 0);
  inputGrid_->setColumnStretch(2, 1);

  // Letters the window's own controls take.
  QString taken = QStringLiteral("tacwf");
  const std::vector<rf::Parameter> parameters = model_->Parameters();
  int line = 0;
  const auto addMaterialRow = [&](const MaterialList* list) {
    MaterialRow row;
    row.list = list;
    row.label = new QLabel(WithMnemonic(list->label + QLatin1Char(':'), &taken), holder);
    row.combo = new QComboBox(holder);
    row.combo->setObjectName(Q("material." + list->id));
    row.combo->setAccessibleName(list->label);
    row.combo->addItem(tr("(as typed)"));
    for (const MaterialChoice& c : list->choices) {
      row.combo->addItem(c.shown, Q(c.name));
      row.combo->setItemData(row.combo->count() - 1, c.note, Qt::ToolTipRole);
    }
    row.label->setBuddy(row.combo);
    inputGrid_->addWidget(row.label, line, 1);
    inputGrid_->addWidget(row.combo, line, 2, 1, 2);
    ++line;
    const std::size_t index = materialRows_.size();
    materialRows_.push_back(row);
    connect(row.combo, &QComboBox::activated, this, [this, index](int i) { MaterialChosen(materialRows_[index], i); });
  };

  for (const rf::Parameter& p : parameters) {
    for (const MaterialList* list : materialLists_) {
      if (list->keys.empty() || list->keys.front() != p.key) continue;
      // Only where the model has every input the list fills.
      const bool all = std::all_of(list->keys.begin(), list->keys.end(), [&parameters](const std::string& k) {
        return std::any_of(parameters.begin(), parameters.end(), [&k](const rf::Parameter& q) { return q.key == k; });
      });
      if (all) addMaterialRow(list);
    }
    InputRow row;
    row.parameter = p;
    const QString symbol = DimensionSymbol(model_->Id(), p.key);
    const QString name = Q(p.label);
    // The drawing's letter beside the label, unless the label ends with it.
    const bool named = symbol.isEmpty() || name.endsWith(QLatin1Char(' ') + symbol);
    const QString shownName = named ? name : name + QStringLiteral(" (") + symbol + QLatin1Char(')');
    if (p.solvable) {
      row.solve = new SolveSquare(holder);
      row.solve->setObjectName(Q("solve." + p.key));
      row.solve->setAccessibleName(tr("Solve for %1").arg(LowerFirst(shownName)));
      row.solve->setToolTip(tr("Red: %1 is computed for the wanted impedance").arg(LowerFirst(name)));
      inputGrid_->addWidget(row.solve, line, 0);
      const std::string key = p.key;
      connect(row.solve, &QCheckBox::toggled, this, [this, key](bool on) { SolveToggled(key, on); });
    }
    row.label = new QLabel(WithMnemonic(shownName + QLatin1Char(':'), &taken), holder);
    row.field = new InputField(holder);
    row.field->setObjectName(Q("field." + p.key));
    if (!p.help.empty()) row.field->setToolTip(Q(p.help));
    row.label->setBuddy(row.field);
    inputGrid_->addWidget(row.label, line, 1);
    inputGrid_->addWidget(row.field, line, 2);
    const std::vector<rf::UnitChoice>& choices = rf::UnitChoices(p.unit);
    if (choices.size() > 1) {
      row.unit = new QComboBox(holder);
      row.unit->setObjectName(Q("unit." + p.key));
      row.unit->setAccessibleName(tr("Unit of %1").arg(LowerFirst(name)));
      for (const rf::UnitChoice& c : choices) row.unit->addItem(ShownSuffix(c.suffix), QString::fromUtf8(c.suffix));
      inputGrid_->addWidget(row.unit, line, 3);
      const std::string key = p.key;
      connect(row.unit, &QComboBox::activated, this, [this, key](int i) { UnitChosen(key, i); });
    } else {
      row.fixedUnit = new QLabel(FixedUnitText(p.unit), holder);
      row.fixedUnit->setVisible(!row.fixedUnit->text().isEmpty());
      inputGrid_->addWidget(row.fixedUnit, line, 3);
    }
    const std::string key = p.key;
    connect(row.field, &QLineEdit::textEdited, this, [this, key](const QString& text) { FieldEdited(key, text); });
    row.field->onUndo = [this] { Undo(); };
    row.field->onRedo = [this] { Redo(); };
    row.field->canUndo = [this] { return !undo_.empty(); };
    row.field->canRedo = [this] { return !redo_.empty(); };
    row.field->onFocusLeft = [this] { typing_.clear(); };
    row.field->addToMenu = [this](QMenu& menu) { menu.addAction(tr("Copy &all"), [this] { CopyText(AllText()); }); };
    rows_.push_back(row);
    ++line;
  }

  // The wanted impedance, an input while a dimension is solved for.
  const bool solvable = std::any_of(parameters.begin(), parameters.end(), [](const rf::Parameter& p) { return p.solvable; });
  wantedLabel_ = new QLabel(model_->Coupled() ? tr("&Wanted Zdiff:") : tr("&Wanted Z0:"), holder);
  wanted_ = new InputField(holder);
  wanted_->setObjectName(QStringLiteral("wanted"));
  wanted_->setAccessibleName(model_->Coupled() ? tr("Wanted differential impedance, Ω")
                                               : tr("Wanted characteristic impedance, Ω"));
  wanted_->setToolTip(tr("Mark the dimension to solve for with its square; it is then computed for this impedance"));
  wanted_->onUndo = [this] { Undo(); };
  wanted_->onRedo = [this] { Redo(); };
  wanted_->canUndo = [this] { return !undo_.empty(); };
  wanted_->canRedo = [this] { return !redo_.empty(); };
  wanted_->onFocusLeft = [this] { typing_.clear(); };
  wantedLabel_->setBuddy(wanted_);
  wantedUnit_ = new QLabel(QStringLiteral("Ω"), holder);
  connect(wanted_, &QLineEdit::textEdited, this, [this](const QString& text) { WantedEdited(text); });
  // A gap sets the wanted impedance apart.
  inputGrid_->setRowMinimumHeight(line++, fontMetrics().height() / 2);
  inputGrid_->addWidget(wantedLabel_, line, 1);
  inputGrid_->addWidget(wanted_, line, 2);
  inputGrid_->addWidget(wantedUnit_, line, 3);
  ++line;
  // The solved dimension again, by field solution instead of the formula.
  refine_ = new QPushButton(tr("Refine by &field solver"), holder);
  refine_->setObjectName(QStringLiteral("refine"));
  refine_->setAccessibleName(tr("Refine the solved dimension by field solver"));
  refine_->setToolTip(tr("Finds the dimension marked red that gives the wanted impedance by a field solution of the "
                         "cross-section, starting from the formula's answer (a few solves)"));
  connect(refine_, &QPushButton::clicked, this, [this] { RefineBySolver(); });
  inputGrid_->addWidget(refine_, line, 2, 1, 2, Qt::AlignLeft);
  refine_->setVisible(solvable && SolverCovers(model_->Id()));
  ++line;
  for (QWidget* w : {static_cast<QWidget*>(wantedLabel_), static_cast<QWidget*>(wanted_),
                     static_cast<QWidget*>(wantedUnit_)}) {
    w->setVisible(solvable);
  }
  inputGrid_->setRowStretch(line, 1);

  // The results follow the inputs' recomputation.
  for (ResultRow& r : results_) {
    delete r.label;
    delete r.value;
    delete r.unitLabel;
    delete r.solver;
  }
  results_.clear();

  // The fields show the state of this line type.
  applying_ = true;
  const ModelState& state = State();
  for (InputRow& row : rows_) {
    const FieldState& f = state.fields.at(row.parameter.key);
    row.field->setText(f.text);
    if (row.unit != nullptr) {
      const int index = row.unit->findData(Q(f.unit));
      row.unit->setCurrentIndex(index < 0 ? 0 : index);
    }
  }
  for (MaterialRow& row : materialRows_) {
    const auto chosen = state.materials.find(row.list->id);
    const int index = chosen == state.materials.end() ? 0 : row.combo->findData(Q(chosen->second));
    row.combo->setCurrentIndex(std::max(0, index));
  }
  wanted_->setText(state.wanted);
  applying_ = false;
  ApplySolveMarks();
  UpdateTabOrder();
}

void LineDesigner::ApplySolveMarks() {
  const std::string& solve = State().solve;
  const bool was = applying_;
  applying_ = true;
  for (InputRow& row : rows_) {
    const bool solved = row.parameter.key == solve;
    if (row.solve != nullptr) row.solve->setChecked(solved);
    row.field->setReadOnly(solved);
    // A solved value is shown, not typed: the window's colour behind it.
    row.field->setBackgroundRole(solved ? QPalette::Window : QPalette::Base);
    QPalette p = row.field->palette();
    p.setColor(QPalette::Base, solved ? palette().color(QPalette::Window) : palette().color(QPalette::Base));
    row.field->setPalette(p);
    QString name = Q(row.parameter.label);
    QString unit = row.unit != nullptr ? row.unit->currentText() : row.fixedUnit->text();
    row.field->setAccessibleName(name + (unit.isEmpty() ? QString() : QStringLiteral(", ") + unit) +
                                 (solved ? tr(", solved for") : QString()));
  }
  wanted_->setEnabled(!solve.empty());
  if (refine_ != nullptr) {
    refine_->setEnabled(!solve.empty());
    refine_->setFocusPolicy(solve.empty() ? Qt::NoFocus : Qt::StrongFocus);
  }
  // Out of the Tab order while it takes nothing.
  wanted_->setFocusPolicy(solve.empty() ? Qt::NoFocus : Qt::StrongFocus);
  wantedLabel_->setEnabled(!solve.empty());
  applying_ = was;
}

void LineDesigner::UpdateTabOrder() {
  std::vector<QWidget*> chain{type_};
  // Grid order: row by row, left to right.
  for (int r = 0; r < inputGrid_->rowCount(); ++r) {
    for (int c = 0; c < inputGrid_->columnCount(); ++c) {
      QLayoutItem* item = inputGrid_->itemAtPosition(r, c);
      if (item == nullptr || item->widget() == nullptr) continue;
      QWidget* w = item->widget();
      if ((w->focusPolicy() & Qt::TabFocus) && (chain.empty() || chain.back() != w)) chain.push_back(w);
    }
  }
  for (const ResultRow& r : results_) chain.push_back(r.value);
  chain.push_back(copyAll_);
  chain.push_back(close_);
  for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

const LineDesigner::InputRow* LineDesigner::Row(const std::string& key) const {
  for (const InputRow& row : rows_) {
    if (row.parameter.key == key) return &row;
  }
  return nullptr;
}

const rf::UnitChoice* LineDesigner::UnitOf(const InputRow& row) const {
  if (row.unit == nullptr) return nullptr;
  const std::vector<rf::UnitChoice>& choices = rf::UnitChoices(row.parameter.unit);
  const int index = row.unit->currentIndex();
  return index >= 0 && index < static_cast<int>(choices.size()) ? &choices[static_cast<std::size_t>(index)] : nullptr;
}

double LineDesigner::UnitFactor(const InputRow& row) const {
  const rf::UnitChoice* unit = UnitOf(row);
  return unit != nullptr ? unit->toSi : 1;
}

void LineDesigner::Record(const std::string& typingIn) {
  // Typing on in the same field extends the step; anything else starts one.
  if (typingIn.empty() || typingIn != typing_ || undo_.empty()) undo_.push_back(snapshot_);
  redo_.clear();
  typing_ = typingIn;
}

void LineDesigner::FieldEdited(const std::string& key, const QString& text) {
  if (applying_) return;
  Record(key);
  ModelState& state = State();
  state.fields[key].text = text;
  // A value typed over a chosen material makes it a typed one.
  for (MaterialRow& row : materialRows_) {
    if (std::find(row.list->keys.begin(), row.list->keys.end(), key) == row.list->keys.end()) continue;
    state.materials.erase(row.list->id);
    const QSignalBlocker block(row.combo);
    row.combo->setCurrentIndex(0);
  }
  Recompute();
}

void LineDesigner::WantedEdited(const QString& text) {
  if (applying_) return;
  Record("wanted");
  State().wanted = text;
  Recompute();
}

void LineDesigner::UnitChosen(const std::string& key, int index) {
  if (applying_) return;
  const InputRow* row = Row(key);
  FieldState& f = State().fields[key];
  const std::vector<rf::UnitChoice>& choices = rf::UnitChoices(row->parameter.unit);
  if (index < 0 || index >= static_cast<int>(choices.size()) || f.unit == choices[static_cast<std::size_t>(index)].suffix) {
    return;
  }
  double before = 1;
  for (const rf::UnitChoice& c : choices) {
    if (f.unit == c.suffix) before = c.toSi;
  }
  const rf::UnitChoice& now = choices[static_cast<std::size_t>(index)];
  Record("");
  FieldState& field = State().fields[key];
  // The same length in the new unit.
  if (const std::optional<double> value = ParseNumber(field.text, locale_)) {
    field.text = FormatNumber(*value * before / now.toSi, locale_, kInputDigits);
    row->field->setText(field.text);
  }
  field.unit = now.suffix;
  ApplySolveMarks();
  Recompute();
}

void LineDesigner::SolveToggled(const std::string& key, bool on) {
  if (applying_) return;
  Record("");
  std::string& solve = State().solve;
  if (on) {
    solve = key;
  } else if (solve == key) {
    solve.clear();
  }
  ApplySolveMarks();
  Recompute();
}

void LineDesigner::MaterialChosen(const MaterialRow& row, int index) {
  if (applying_) return;
  const std::string listId = row.list->id;
  if (index <= 0) {
    Record("");
    State().materials.erase(listId);
    return;
  }
  const MaterialChoice& choice = row.list->choices[static_cast<std::size_t>(index - 1)];
  Record("");
  ModelState& state = State();
  state.materials[listId] = choice.name;
  applying_ = true;
  for (const auto& [key, si] : choice.fills) {
    const InputRow* input = Row(key);
    if (input == nullptr) continue;
    FieldState& f = state.fields[key];
    f.text = FormatNumber(si / UnitFactor(*input), locale_, kInputDigits);
    input->field->setText(f.text);
  }
  applying_ = false;
  Recompute();
}

void LineDesigner::ModelChosen(int index) {
  if (applying_ || index < 0) return;
  const rf::LineModel* model = rf::FindLineModel(type_->itemData(index).toString().toStdString());
  if (model == nullptr || model == model_) return;
  Record("");
  model_ = model;
  snapshot_.model = model->Id();
  BuildInputs();
  Recompute();
}

void LineDesigner::Undo() {
  if (undo_.empty()) return;
  redo_.push_back(snapshot_);
  const Snapshot target = undo_.back();
  undo_.pop_back();
  Apply(target, typing_);
}

void LineDesigner::Redo() {
  if (redo_.empty()) return;
  undo_.push_back(snapshot_);
  const Snapshot target = redo_.back();
  redo_.pop_back();
  Apply(target, std::string());
}

void LineDesigner::Apply(const Snapshot& snapshot, const std::string&) {
  typing_.clear();
  // The control that changes gets the focus, so that the user sees what
  // was undone: the field whose text or unit differs, else the type.
  const bool sameModel = snapshot.model == snapshot_.model;
  std::string changed;
  if (sameModel) {
    const ModelState& now = State();
    const ModelState& then = snapshot.models.at(snapshot.model);
    for (const auto& [key, field] : then.fields) {
      const auto it = now.fields.find(key);
      if (it == now.fields.end() || it->second.text != field.text || it->second.unit != field.unit) {
        changed = key;
        break;
      }
    }
    if (changed.empty() && then.wanted != now.wanted) changed = "wanted";
  }
  snapshot_ = snapshot;
  model_ = rf::FindLineModel(snapshot.model);
  BuildInputs();
  Recompute();
  QWidget* focus = type_;
  if (changed == "wanted") focus = wanted_;
  if (const InputRow* row = Row(changed)) focus = row->field;
  focus->setFocus(Qt::OtherFocusReason);
}

void LineDesigner::SetDesigned(DesignedLine line) {
  designed_ = std::move(line);
  if (onDesignChanged) onDesignChanged();
}

void LineDesigner::Fail(const std::string& parameter, const QString& message) {
  QString text = message;
  if (!text.isEmpty()) text[0] = text[0].toUpper();
  SetDesigned({model_, {}, text.toStdString()});
  SetReadableText(status_, text);
  if (const InputRow* row = Row(parameter)) {
    row->field->setAccessibleDescription(text);
    QPalette p = row->field->palette();
    p.setColor(QPalette::Base, QColor(255, 220, 220));
    row->field->setPalette(p);
  } else if (parameter == "wanted") {
    wanted_->setAccessibleDescription(text);
  }
  StopSolver();
  ShowSolverNote(QString());
  // No numbers that belong to other inputs.
  for (ResultRow& r : results_) {
    r.solver->clear();
    r.solver->hide();
    r.value->setText(QStringLiteral("—"));
    r.value->setToolTip(QString());
    r.value->setWhatsThis(QString());
    r.value->setAccessibleDescription(tr("no result: %1").arg(text));
  }
  warnings_->hide();
}

void LineDesigner::Recompute() {
  SetReadableText(status_, QString());
  wanted_->setAccessibleDescription(QString());
  ApplySolveMarks();
  ModelState& state = State();
  rf::Values in;
  for (const InputRow& row : rows_) {
    row.field->setAccessibleDescription(QString());
    const rf::Parameter& p = row.parameter;
    const QString text = row.field->text().trimmed();
    if (p.key == state.solve) {
      // The solved value is the root finder's start only.
      const std::optional<double> v = ParseSi(text, locale_, p.unit, UnitOf(row));
      in[p.key] = v && *v > 0 ? *v : p.defaultSi;
      continue;
    }
    if (text.isEmpty()) {
      if (p.need == rf::Need::Required) return Fail(p.key, tr("%1: enter a value").arg(Q(p.label)));
      if (p.need == rf::Need::Optional) continue;
      in[p.key] = p.defaultSi;
      continue;
    }
    const std::optional<double> v = ParseSi(text, locale_, p.unit, UnitOf(row));
    if (!v) return Fail(p.key, tr("%1: “%2” is not a number").arg(Q(p.label), text));
    in[p.key] = *v;
  }
  rf::Failure failure;
  if (!rf::CompleteInputs(*model_, &in, &failure)) return Fail(failure.parameter, WindowWords(failure.message));
  rf::Solution s;
  if (!state.solve.empty()) {
    const std::optional<double> wanted = ParseNumber(wanted_->text(), locale_);
    if (!wanted || *wanted <= 0) {
      return Fail("wanted", tr("Wanted impedance: enter a number of ohms above zero"));
    }
    rf::Synthesis synthesis;
    const std::string target = model_->SynthesisTarget();
    if (!rf::Synthesise(*model_, in, state.solve, target, *wanted, &synthesis, &failure)) {
      return Fail(failure.parameter.empty() ? state.solve : failure.parameter, WindowWords(failure.message));
    }
    in[state.solve] = synthesis.value;
    s = synthesis.solution;
    if (const InputRow* row = Row(state.solve)) {
      const QString shown = FormatNumber(synthesis.value / UnitFactor(*row), locale_, kInputDigits);
      state.fields[state.solve].text = shown;
      row->field->setText(shown);
      row->field->setCursorPosition(0);
    }
  } else if (!model_->Compute(in, &s, &failure)) {
    return Fail(failure.parameter, WindowWords(failure.message));
  }
  ShowResults(in, s);
}

void LineDesigner::BuildResults(const std::vector<rf::Output>& outputs) {
  for (ResultRow& r : results_) {
    delete r.label;
    delete r.value;
    delete r.unitLabel;
    delete r.solver;
  }
  results_.clear();
  resultGrid_->setColumnMinimumWidth(3, 0);
  int line = 0;
  for (const rf::Output& o : outputs) {
    ResultRow row;
    row.key = o.key;
    row.unit = o.unit;
    row.label = new QLabel(Q(o.label) + QLatin1Char(':'), resultBox_);
    row.value = new ResultField(resultBox_);
    row.value->setObjectName(Q("result." + o.key));
    row.unitLabel = new QLabel(resultBox_);
    row.unitLabel->setObjectName(Q("unit-of.result." + o.key));
    row.label->setBuddy(row.value);
    row.solver = new QLabel(resultBox_);
    row.solver->setObjectName(Q("solver." + o.key));
    row.solver->setTextFormat(Qt::PlainText);
    row.solver->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row.solver->hide();
    resultGrid_->addWidget(row.label, line, 0);
    resultGrid_->addWidget(row.value, line, 1);
    resultGrid_->addWidget(row.unitLabel, line, 2);
    resultGrid_->addWidget(row.solver, line, 3);
    const std::size_t index = results_.size();
    row.value->valueWithUnit = [this, index] {
      const ResultRow& r = results_[index];
      return (r.value->text() + QLatin1Char(' ') + r.unitLabel->text()).trimmed();
    };
    row.value->fillMenu = [this, index](QMenu& menu) {
      const ResultRow& r = results_[index];
      menu.addAction(tr("&Copy value"), [this, index] { CopyText(results_[index].value->valueWithUnit()); });
      menu.addAction(tr("Copy with &label and unit"), [this, index] { CopyText(ResultLine(results_[index])); });
      menu.addAction(tr("Copy &all"), [this] { CopyText(AllText()); });
      (void)r;
    };
    results_.push_back(row);
    ++line;
  }
  resultGrid_->setColumnStretch(1, 1);
  // The solver's column has its room from the start: the window does not
  // grow once the first solution comes in.
  if (SolverCovers(model_->Id()) && !results_.empty()) {
    const QString widest = tr("Field solver: %1 ± %2 %, formula %3")
                               .arg(QStringLiteral("888.88 Ω"), QStringLiteral("0.008"), QStringLiteral("−0.88 %"));
    const int width = results_.front().solver->fontMetrics().horizontalAdvance(widest) +
                      2 * results_.front().solver->margin() + 2;
    resultGrid_->setColumnMinimumWidth(3, width);
  }
  UpdateTabOrder();
}

void LineDesigner::ShowResults(const rf::Values& in, const rf::Solution& s) {
  SetDesigned({model_, in, {}});
  std::vector<rf::Output> outputs = rf::OutputsOf(*model_, in, s);
  // The field solution is quasi-static: it is compared with the formulas at
  // zero frequency, and the dispersion shown apart.
  std::map<std::string, double> statics;
  if (SolverCovers(model_->Id())) {
    rf::Solution st;
    rf::Failure ignored;
    if (rf::StaticSolution(*model_, in, &st, &ignored)) {
      rf::Values staticIn = in;
      staticIn["f"] = rf::kStaticFrequencyHz;
      for (const rf::Output& o : rf::OutputsOf(*model_, staticIn, st)) statics[o.key] = o.value;
    }
  }
  frequency_ = in.count("f") ? in.at("f") : 0.0;
  // Whatever the engine hands over, only finite numbers are shown.
  outputs.erase(std::remove_if(outputs.begin(), outputs.end(), [](const rf::Output& o) { return !std::isfinite(o.value); }),
                outputs.end());
  bool same = outputs.size() == results_.size();
  for (std::size_t i = 0; same && i < outputs.size(); ++i) same = outputs[i].key == results_[i].key;
  if (!same) BuildResults(outputs);

  std::map<std::string, rf::Explanation> explained;
  const rf::NumberStyle style = StyleOf(locale_);
  for (rf::Explanation& e : rf::ExplainOutputs(*model_, in, s, style)) {
    explained.emplace(e.key, std::move(e));
  }
  QStringList warnings;
  for (const std::string& w : s.warnings) warnings << Q(w);
  const QString outside = tr("outside the range where the model is accurate");
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    const rf::Output& o = outputs[i];
    ResultRow& row = results_[i];
    const ShownQuantity shown = ShowQuantity(o.unit, o.value, locale_, kResultDigits);
    row.value->setText(shown.number);
    row.value->setCursorPosition(0);
    row.unitLabel->setText(s.valid ? shown.unit : shown.unit + QStringLiteral(" ⚠"));
    row.unitLabel->setVisible(!row.unitLabel->text().isEmpty());
    QPalette p = row.value->palette();
    p.setColor(QPalette::Text, s.valid ? palette().color(QPalette::Text) : QColor(170, 60, 0));
    row.value->setPalette(p);
    row.value->setAccessibleName(Q(o.label) + (shown.unit.isEmpty() ? QString() : QStringLiteral(", ") + shown.unit));

    QString tip = QStringLiteral("<qt><b>") + Escaped(o.label) + QStringLiteral("</b>");
    QString plain;
    const auto found = explained.find(o.key);
    if (found != explained.end()) {
      const rf::Explanation& e = found->second;
      tip += QStringLiteral("<br>") + Escaped(e.formula);
      tip += QStringLiteral("<br><i>") + tr("Source:") + QStringLiteral("</i> ") + Escaped(e.source);
      tip += QStringLiteral("<br><i>") + tr("Valid:") + QStringLiteral("</i> ") + Escaped(e.validity);
      plain = Q(e.formula) + QStringLiteral(". ") + tr("Source:") + QLatin1Char(' ') + Q(e.source) +
              QStringLiteral(". ") + tr("Valid:") + QLatin1Char(' ') + Q(e.validity);
    }
    if (!s.valid) {
      tip += QStringLiteral("<br><b>⚠ ") + outside.toHtmlEscaped();
      if (!warnings.isEmpty()) tip += QStringLiteral(": ") + warnings.join(QStringLiteral("; ")).toHtmlEscaped();
      tip += QStringLiteral("</b>");
      plain = outside + QStringLiteral(". ") + plain;
    }
    row.formula = o.value;
    const auto st = statics.find(o.key);
    row.staticFormula = st != statics.end() ? st->second : rf::kNoValue;
    row.tip = tip;
    row.plain = plain;
    const bool solverGives = SolverCovers(model_->Id()) && SolverGives(o.key, model_->Coupled());
    SetSolverText(row, solverGives ? tr("Field solver: …") : QString());
  }
  if (warnings.isEmpty() && s.valid) {
    warnings_->hide();
  } else {
    QString text = QStringLiteral("⚠ ");
    if (!s.valid) text += outside[0].toUpper() + outside.mid(1) + (warnings.isEmpty() ? QString() : QStringLiteral(": "));
    text += warnings.join(QStringLiteral("; "));
    SetReadableText(warnings_, text);
    warnings_->show();
  }
  UpdateMinimumSize();
  if (!State().solve.empty()) {
    const InputRow* row = Row(State().solve);
    SetReadableText(status_, tr("%1 solved for %2 Ω").arg(row != nullptr ? Q(row->parameter.label) : Q(State().solve),
                                                  wanted_->text().trimmed()));
  }
  ScheduleSolver(in);
}

void LineDesigner::ShowSolverNote(const QString& text) {
  SetReadableText(solverNote_, text);
  solverNote_->setVisible(!text.isEmpty());
  UpdateMinimumSize();
}

void LineDesigner::SetSolverText(ResultRow& row, const QString& text) {
  row.solver->setText(text);
  row.solver->setVisible(!text.isEmpty());
  // Read with the result it belongs to: "Characteristic impedance Z0, Field solver: …".
  row.solver->setAccessibleName(row.label->text().chopped(1) + QStringLiteral(", ") + text);
  // The column keeps the widest text it had, so that the results do not
  // move while the solver's values come and go.
  if (!text.isEmpty()) {
    const int width = row.solver->sizeHint().width();
    if (width > resultGrid_->columnMinimumWidth(3)) resultGrid_->setColumnMinimumWidth(3, width);
  }
  const QString tip = row.tip + (text.isEmpty() ? QString() : QStringLiteral("<br>") + text.toHtmlEscaped()) +
                      QStringLiteral("</qt>");
  row.value->setToolTip(tip);
  row.value->setWhatsThis(tip);
  row.value->setAccessibleDescription(text.isEmpty() ? row.plain : row.plain + QStringLiteral(". ") + text);
}

bool LineDesigner::SolverBusy() const { return check_->Busy() || refinement_->Busy(); }

void LineDesigner::StopSolver() {
  check_->Cancel();
  refinement_->Cancel();
  solverProgress_->hide();
}

void LineDesigner::ScheduleSolver(const rf::Values& in) {
  StopSolver();
  solvedInputs_ = in;
  if (!SolverCovers(model_->Id())) {
    ShowSolverNote(tr("Field solver: not a TEM line, no cross-section to solve"));
    return;
  }
  ShowSolverNote(QString());
  FieldJob job;
  job.type = model_->Id();
  job.inputs = in;
  check_->Schedule(job);
}

void LineDesigner::ShowSolverProgress(double fraction) {
  solverProgress_->setValue(static_cast<int>(std::lround(100 * std::clamp(fraction, 0.0, 1.0))));
  solverProgress_->show();
}

void LineDesigner::ShowSolver(const FieldOutcome& outcome) {
  if (!refinement_->Busy()) solverProgress_->hide();
  if (!outcome.ok) {
    ShowSolverNote(tr("Field solver: %1").arg(WindowWords(outcome.message)));
    return;
  }
  for (ResultRow& row : results_) {
    double value = 0, error = 0;
    if (!SolverValue(outcome.solution, row.key, &value, &error)) continue;
    const ShownQuantity shown = ShowQuantity(row.unit, value, locale_, kResultDigits);
    const QString number = shown.number + (shown.unit.isEmpty() ? QString() : QLatin1Char(' ') + shown.unit);
    // How far the static formula is from the field solution, (formula − solver)/solver:
    // like with like, both at zero frequency; the dispersion to the chosen
    // frequency apart.
    const double formula = std::isfinite(row.staticFormula) ? row.staticFormula : row.formula;
    QString text = tr("Field solver: %1 ± %2 %, formula %3")
                       .arg(number, FormatNumber(100 * error, locale_, 1), SignedPercent((formula - value) / value, locale_));
    // A second line, kept narrow, for what only some solutions have.
    QStringList more;
    if (!outcome.solution.converged) more << tr("not converged");
    const double dispersion = (row.formula - formula) / formula;
    if (std::isfinite(dispersion) && std::fabs(dispersion) >= 5e-5) {
      const ShownQuantity f = ShowQuantity(rf::Unit::Frequency, frequency_, locale_, kResultDigits);
      more << tr("dispersion to %1 %2: %3").arg(f.number, f.unit, SignedPercent(dispersion, locale_));
    }
    if (!more.isEmpty()) text += QLatin1Char('\n') + more.join(QStringLiteral("; "));
    SetSolverText(row, text);
  }
  if (!outcome.solution.converged) {
    ShowSolverNote(tr("Field solver: not converged: the error estimate %1 % is above the %2 % aimed at; the finest mesh "
                      "allowed (%3 unknowns) was reached")
                       .arg(FormatNumber(100 * outcome.solution.errorEstimate, locale_, 2),
                            FormatNumber(100 * check_->options.tolerance, locale_, 2))
                       .arg(outcome.solution.unknowns));
  }
}

void LineDesigner::RefineBySolver() {
  const std::string key = State().solve;
  if (key.empty() || !SolverCovers(model_->Id()) || results_.empty()) return;
  const std::optional<double> wanted = ParseNumber(wanted_->text(), locale_);
  if (!wanted || *wanted <= 0) return;
  FieldJob job;
  job.type = model_->Id();
  job.inputs = solvedInputs_;
  job.refineKey = key;
  job.wanted = *wanted;
  // The field solution is quasi-static: its start, and the formula it is
  // set against, is the static formula's answer.
  rf::Values staticIn = solvedInputs_;
  staticIn["f"] = rf::kStaticFrequencyHz;
  rf::Synthesis synthesis;
  rf::Failure ignored;
  if (rf::Synthesise(*model_, staticIn, key, model_->SynthesisTarget(), *wanted, &synthesis, &ignored)) {
    job.inputs[key] = synthesis.value;
  }
  ShowSolverNote(tr("Field solver: refining %1…").arg(LowerFirst(Row(key) != nullptr ? Q(Row(key)->parameter.label) : Q(key))));
  refinement_->StartNow(job);
}

void LineDesigner::ShowRefinement(const FieldJob& job, const FieldOutcome& outcome) {
  if (!check_->Busy()) solverProgress_->hide();
  const InputRow* row = Row(job.refineKey);
  const QString name = row != nullptr ? Q(row->parameter.label) : Q(job.refineKey);
  if (!outcome.ok) {
    ShowSolverNote(tr("Field solver: no refined %1: %2").arg(LowerFirst(name), WindowWords(outcome.message)));
    return;
  }
  const double factor = row != nullptr ? UnitFactor(*row) : 1;
  const QString unit = row != nullptr && row->unit != nullptr ? row->unit->currentText() : QString();
  const double formula = job.inputs.at(job.refineKey);
  const double z = outcome.solution.coupled ? outcome.solution.zDiff : outcome.solution.z0;
  const QString converged = outcome.solution.converged ? QString() : tr(" (not converged)");
  ShowSolverNote(tr("Field solver: %1 %2 %3 gives %4 Ω ± %5 %%9 (%6); the static formula's %7 %3 is %8 off")
                     .arg(name, FormatNumber(outcome.refinedValue / factor, locale_, kResultDigits), unit,
                          FormatNumber(z, locale_, kResultDigits),
                          FormatNumber(100 * outcome.solution.errorEstimate, locale_, 1))
                     .arg(outcome.solves == 1 ? tr("1 solve") : tr("%1 solves").arg(outcome.solves))
                     .arg(FormatNumber(formula / factor, locale_, kResultDigits),
                          SignedPercent((formula - outcome.refinedValue) / outcome.refinedValue, locale_))
                     .arg(converged));
}

std::string LineDesigner::HelpPage() const { return "line-" + model_->Id() + ".html"; }

std::optional<double> LineDesigner::ResultValue(const std::string& key) const {
  for (const ResultRow& row : results_) {
    if (row.key == key && row.value->text() != QStringLiteral("—")) return row.formula;
  }
  return std::nullopt;
}

QString LineDesigner::ResultLine(const ResultRow& row) const {
  return row.label->text() + QLatin1Char(' ') + row.value->valueWithUnit();
}

QString LineDesigner::AllText() const {
  QStringList lines;
  lines << tr("Line type: %1").arg(Q(model_->Name()));
  const ModelState& state = State();
  for (const MaterialRow& row : materialRows_) {
    if (row.combo->currentIndex() > 0) lines << row.list->label + QStringLiteral(": ") + row.combo->currentText();
  }
  for (const InputRow& row : rows_) {
    const QString text = row.field->text().trimmed();
    if (text.isEmpty()) continue;
    QString label = row.label->text().remove(QLatin1Char('&'));
    const QString unit = row.unit != nullptr ? row.unit->currentText() : row.fixedUnit->text();
    QString line = label + QLatin1Char(' ') + text + (unit.isEmpty() ? QString() : QLatin1Char(' ') + unit);
    if (row.parameter.key == state.solve) line += tr(" (solved for)");
    lines << line;
  }
  if (!state.solve.empty()) lines << wantedLabel_->text().remove(QLatin1Char('&')) + QLatin1Char(' ') + wanted_->text().trimmed() + QStringLiteral(" Ω");
  for (const ResultRow& row : results_) {
    lines << ResultLine(row);
    if (!row.solver->text().isEmpty()) {
      lines << QStringLiteral("  ") + QString(row.solver->text()).replace(QLatin1Char('\n'), QStringLiteral("; "));
    }
  }
  if (!solverNote_->isHidden() && !solverNote_->text().isEmpty()) lines << solverNote_->text();
  if (warnings_->isVisible() || !warnings_->isHidden()) {
    if (!warnings_->text().isEmpty() && !warnings_->isHidden()) lines << warnings_->text();
  }
  if (!status_->text().isEmpty() && results_.empty()) lines << status_->text();
  return lines.join(QLatin1Char('\n'));
}

void LineDesigner::CopyText(const QString& text) const { QApplication::clipboard()->setText(text); }

void LineDesigner::Restore() {
  const std::map<std::string, std::string> stored = settings_ != nullptr ? settings_->Read() : std::map<std::string, std::string>{};
  const auto get = [&stored](const std::string& key) -> const std::string* {
    const auto it = stored.find(key);
    return it == stored.end() ? nullptr : &it->second;
  };
  for (const rf::LineModel* m : rf::LineModels()) {
    ModelState& state = snapshot_.models[m->Id()];
    const std::string prefix = m->Id() + ".";
    for (const rf::Parameter& p : m->Parameters()) {
      const std::string* value = get(prefix + p.key);
      if (value == nullptr) continue;
      // "1.6 mm": the number as the file keeps it, then the unit.
      const QString text = Q(*value).trimmed();
      const int space = text.indexOf(QLatin1Char(' '));
      const QString number = space < 0 ? text : text.left(space);
      const QString suffix = space < 0 ? QString() : text.mid(space + 1).trimmed();
      FieldState f = state.fields[p.key];
      if (!suffix.isEmpty()) {
        bool known = false;
        for (const rf::UnitChoice& c : rf::UnitChoices(p.unit)) known = known || suffix == QString::fromUtf8(c.suffix);
        if (!known) continue;
        f.unit = suffix.toStdString();
      }
      if (number.isEmpty()) {
        f.text.clear();
      } else {
        bool ok = false;
        const double v = QLocale::c().toDouble(number, &ok);
        if (!ok || !std::isfinite(v)) continue;
        f.text = FormatNumber(v, locale_, kInputDigits);
      }
      state.fields[p.key] = f;
    }
    if (const std::string* solve = get(prefix + "solve")) {
      for (const rf::Parameter& p : m->Parameters()) {
        if (p.solvable && p.key == *solve) state.solve = *solve;
      }
    }
    if (const std::string* wanted = get(prefix + "wanted")) {
      bool ok = false;
      const double v = QLocale::c().toDouble(Q(*wanted), &ok);
      if (ok && std::isfinite(v)) state.wanted = FormatNumber(v, locale_, kInputDigits);
    }
    for (const MaterialList* list : materialLists_) {
      const std::string* name = get(prefix + list->id);
      if (name == nullptr) continue;
      for (const MaterialChoice& c : list->choices) {
        if (c.name == *name) state.materials[list->id] = c.name;
      }
    }
  }
  const std::string* type = get(kTypeKey);
  model_ = type != nullptr ? rf::FindLineModel(*type) : nullptr;
  if (model_ == nullptr) model_ = rf::LineModels().front();
  snapshot_.model = model_->Id();
  RestoreGeometry(stored);
}

void LineDesigner::RestoreGeometry(const std::map<std::string, std::string>& stored) {
  int values[4];
  for (int k = 0; k < 4; ++k) {
    const auto it = stored.find(kGeometryKeys[k]);
    bool ok = false;
    values[k] = it == stored.end() ? 0 : Q(it->second).toInt(&ok);
    if (!ok) return;
  }
  const QRect wanted(values[0], values[1], values[2], values[3]);
  if (wanted.width() <= 0 || wanted.height() <= 0) return;
  QScreen* screen = QGuiApplication::screenAt(wanted.center());
  if (screen == nullptr) return;  // the screen it was on is gone
  const QRect area = screen->availableGeometry();
  QRect placed(wanted.topLeft(), wanted.size().boundedTo(area.size()));
  placed.moveLeft(std::clamp(placed.left(), area.left(), area.right() - placed.width() + 1));
  placed.moveTop(std::clamp(placed.top(), area.top(), area.bottom() - placed.height() + 1));
  move(placed.topLeft());
  resize(placed.size());
  placed_ = true;
}

void LineDesigner::Store() {
  if (settings_ == nullptr) return;
  SettingEntries entries;
  entries.emplace_back(kTypeKey, model_->Id());
  // The frame's corner, as move() takes it, and the inner size.
  const QRect g = isMinimized() ? normalGeometry() : geometry();
  const int values[4] = {pos().x(), pos().y(), g.width(), g.height()};
  for (int k = 0; k < 4; ++k) entries.emplace_back(kGeometryKeys[k], std::to_string(values[k]));
  for (const rf::LineModel* m : rf::LineModels()) {
    const auto found = snapshot_.models.find(m->Id());
    if (found == snapshot_.models.end()) continue;
    const ModelState& state = found->second;
    const std::string prefix = m->Id() + ".";
    for (const rf::Parameter& p : m->Parameters()) {
      const auto f = state.fields.find(p.key);
      if (f == state.fields.end()) continue;
      const std::optional<double> v = ParseNumber(f->second.text, locale_);
      // A text that is no number is not kept; an empty one is.
      if (!v && !f->second.text.trimmed().isEmpty()) continue;
      std::string value = v ? SettingsNumber(*v).toStdString() : std::string();
      if (!f->second.unit.empty()) value += " " + f->second.unit;
      entries.emplace_back(prefix + p.key, value);
    }
    entries.emplace_back(prefix + "solve", state.solve);
    if (const std::optional<double> w = ParseNumber(state.wanted, locale_)) {
      entries.emplace_back(prefix + "wanted", SettingsNumber(*w).toStdString());
    }
    for (const MaterialList* list : materialLists_) {
      const auto chosen = state.materials.find(list->id);
      entries.emplace_back(prefix + list->id, chosen == state.materials.end() ? std::string() : chosen->second);
    }
  }
  settings_->Write(entries);
}

void LineDesigner::ShowBeside(const QWidget* neighbour) {
  if (!placed_) {
    placed_ = true;
    QScreen* screen = neighbour != nullptr ? neighbour->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // Placed at its final size: the layout settled, the results and the
    // solver's column in, the window manager's frame (taken as the
    // neighbour's) around it.
    // Before the first show the layouts keep the sizes their items had when
    // they were added: every one is asked afresh.
    ensurePolished();
    for (QWidget* w : findChildren<QWidget*>()) w->updateGeometry();
    for (QLayout* l : findChildren<QLayout*>()) l->invalidate();
    layout()->activate();
    UpdateMinimumSize();
    const QMargins frame = neighbour != nullptr ? FrameMargins(*neighbour) : QMargins();
    const QSize room = area.size().shrunkBy(frame);
    const QSize size = sizeHint().expandedTo(minimumSize()).boundedTo(room);
    resize(size);
    if (neighbour != nullptr) {
      const QSize outer = size.grownBy(frame);
      move(PlaceBeside(neighbour->frameGeometry(), outer, area));
    } else {
      move(KeptInside(QRect(pos(), size.grownBy(frame)), area).topLeft());
    }
  }
  show();
  // The window manager frames and places the window in the moments after
  // it shows: all of the frame is kept on the screen until then. Later
  // moves are the user's.
  settleUntil_ = QDateTime::currentMSecsSinceEpoch() + kSettleMs;
  QTimer::singleShot(0, this, [this] { KeepOnScreen(*this); });
  // The keyboard starts at the line type.
  if (focusWidget() == nullptr) type_->setFocus(Qt::ActiveWindowFocusReason);
  raise();
  activateWindow();
}

void LineDesigner::UpdateMinimumSize() {
  // The content is never squeezed below its own minimum: the window stops
  // there, and only a screen too small for it gets the scroll bars.
  const QSize content = content_->minimumSizeHint();
  const QMargins m = contentsMargins() + layout()->contentsMargins();
  const QSize bottom(0, std::max({status_->minimumSizeHint().height(), copyAll_->minimumSizeHint().height(),
                                  close_->minimumSizeHint().height()}) + layout()->spacing());
  // Room for the vertical scroll bar, which shows whenever the screen is
  // lower than the content: the width never needs the horizontal one.
  const int bar = scroll_->verticalScrollBar()->sizeHint().width();
  QSize wanted(content.width() + bar + m.left() + m.right(), content.height() + m.top() + m.bottom() + bottom.height());
  if (!solverNote_->isHidden()) wanted.rheight() += solverNote_->heightForWidth(wanted.width()) + layout()->spacing();
  const int buttons = copyAll_->minimumSizeHint().width() + close_->minimumSizeHint().width() + 3 * layout()->spacing() +
                      m.left() + m.right();
  wanted.setWidth(std::max(wanted.width(), buttons));
  if (!warnings_->isHidden()) wanted.rheight() += warnings_->heightForWidth(wanted.width()) + layout()->spacing();
  if (QScreen* s = screen()) wanted = wanted.boundedTo(s->availableGeometry().size() * 9 / 10);
  if (wanted == minimumSize()) return;
  setMinimumSize(wanted);
  // A larger minimum may have pushed the window over the screen's edge.
  if (isVisible()) KeepOnScreen(*this);
}

void LineDesigner::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (QDateTime::currentMSecsSinceEpoch() < settleUntil_) {
    QMetaObject::invokeMethod(this, [this] { KeepOnScreen(*this); }, Qt::QueuedConnection);
  }
}

void LineDesigner::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (QDateTime::currentMSecsSinceEpoch() < settleUntil_) {
    QMetaObject::invokeMethod(this, [this] { KeepOnScreen(*this); }, Qt::QueuedConnection);
  }
}

bool LineDesigner::eventFilter(QObject* watched, QEvent* event) {
  if (watched == content_ && event->type() == QEvent::LayoutRequest) {
    // After the layout has taken the change.
    QMetaObject::invokeMethod(this, [this] { UpdateMinimumSize(); }, Qt::QueuedConnection);
  }
  return QWidget::eventFilter(watched, event);
}

void LineDesigner::closeEvent(QCloseEvent* event) {
  StopSolver();
  Store();
  event->accept();
}

}  // namespace dresk::designer
