/*
 * Builds the feed-line workbench window and keeps its inputs, results and settings in step. Every
 * edit runs Recompute: ReadInputs parses the visible fields into inputs_ and reports the first
 * faulty one in the status line. The inputs are then computed into a shared WorkbenchResult, which
 * fills the result rows, the Smith chart and the band plots. Small sweeps run on the window's
 * thread; larger ones go to a one-thread pool, and the shared generation counter latest_ drops any
 * answer asked for with older inputs. Touchstone files are read on detached threads, and
 * fileRequest_ drops stale reads. Restore fills the fields from the settings at construction, with
 * restoring_ holding off recomputes; Store writes them back on close, and unreadable stored values
 * are remembered in refused_ and refusedChoices_.
 */
#include "feedwindow/feed_workbench.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QBuffer>
#include <QComboBox>
#include <QCompleter>
#include <QFileSystemModel>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QStandardItemModel>
#include <QSvgGenerator>
#include <QTextDocumentFragment>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QWhatsThis>
#include <algorithm>
#include <cmath>
#include <thread>

#include "designer/field_widgets.h"
#include "designer/quantity_text.h"
#include "designer/window_placement.h"
#include "designer/accessible_roles.h"
#include "feedwindow/band_plots.h"
#include "feedwindow/result_texts.h"
#include "feedwindow/smith_chart.h"
#include "feedwindow/workbench_export.h"
#include "rf/units.h"

namespace dresk::feedwindow {

using designer::FormatNumber;
using designer::GiveRole;
using designer::ParseNumber;
using designer::PlaceBeside;
using designer::SettingsNumber;

namespace {

// Converts an engine or settings string, taken as UTF-8, to a QString.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Restore and Store both index this array by k, so the four stored numbers are always read and
// written in the order x, y, width, height.
const char* const kGeometryKeys[4] = {"x", "y", "width", "height"};
constexpr int kInputDigits = 10;
// The line chooser: typed figures, the Line designer's line, then the cables.
constexpr int kTypedLine = 0;
// These indices must match the order in which BuildWindow adds the chooser's items: cable i of
// cables_ sits at item i + kFirstCable.
constexpr int kDesignedLine = 1;
constexpr int kFirstCable = 2;
// The help page's worked example: 30 m of RG-213 into 75 + j40 Ω at 145 MHz.
constexpr const char* kExampleCable = "Satec RG-213 (MIL-C-17F)";

// Loss points as typed: "6.8@100, 9@200", dB per 100 m at MHz, in the
// locale's numbers (the comma of a German number is no separator here:
// points are separated by ';' or by ", " with a space).
std::optional<std::vector<LossPoint>> ParseTypedLoss(const QString& text, const QLocale& locale) {
  std::vector<LossPoint> points;
  const QString t = text.trimmed();
  // Blank text gives an empty list, which is no parse failure: the line is lossless, as the
  // field's placeholder says.
  if (t.isEmpty()) return points;
  // Where the comma is the decimal sign, only ';' or a comma followed by white space separates
  // points. So "6,8@100; 9@200" gives "6,8@100" and "9@200", while "6.8@100,9@200" in an English
  // locale splits on the bare comma.
  const bool commaIsDecimal = locale.decimalPoint() == QStringLiteral(",");
  const QStringList items = commaIsDecimal ? t.split(QRegularExpression(QStringLiteral(";|,\\s")), Qt::SkipEmptyParts)
                                           : t.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts);
  for (const QString& item : items) {
    const QStringList parts = item.split(QLatin1Char('@'));
    // An item without exactly one '@' refuses the whole text rather than skipping that point, so a
    // half-typed list never reaches the engine.
    if (parts.size() != 2) return std::nullopt;
    const auto db = ParseNumber(parts[0], locale);
    const auto mhz = ParseNumber(parts[1], locale);
    if (!db || !mhz) return std::nullopt;
    // A LossPoint holds the frequency in MHz first, then the dB per 100 m; the typed text puts
    // them the other way round.
    points.push_back({*mhz, *db});
  }
  return points;
}

// The same in SI for the engine.
std::optional<std::vector<feedline::LossTable::Point>> ParseLoss(const QString& text, const QLocale& locale) {
  const auto typed = ParseTypedLoss(text, locale);
  if (!typed) return std::nullopt;
  std::vector<feedline::LossTable::Point> points;
  // For example, 6.8@100 becomes {1e8 Hz, 0.068 dB/m}.
  for (const LossPoint& p : *typed) points.push_back({p.mhz * 1e6, p.dbPer100m / 100});
  return points;
}

// A frequency as typed in MHz, in the locale, read as the command line reads
// the same digits (145,2 and 145.2 MHz both give 145200000 Hz).
std::optional<double> HertzOf(const QString& text, const QLocale& locale) {
  // Static, so the pointer handed to ParseSi stays valid; a bare number is taken in MHz.
  static const rf::UnitChoice kMegahertz = {"MHz", 1e6};
  return designer::ParseSi(text, locale, rf::Unit::Frequency, &kMegahertz);
}

QString LossText(const std::vector<LossPoint>& points, const QLocale& locale) {
  QStringList items;
  // The separator matches what ParseTypedLoss splits on in the same locale, so the shown text
  // reads back to the same points.
  for (const LossPoint& p : points) items << FormatNumber(p.dbPer100m, locale, 5) + QLatin1Char('@') + FormatNumber(p.mhz, locale, 7);
  return items.join(locale.decimalPoint() == QStringLiteral(",") ? QStringLiteral("; ") : QStringLiteral(", "));
}

// The reverse of ParseLoss: {1e8 Hz, 0.068 dB/m} lists as 6.8@100.
QString LossText(const std::vector<feedline::LossTable::Point>& points, const QLocale& locale) {
  std::vector<LossPoint> listed;
  for (const auto& p : points) listed.push_back({p.hz / 1e6, p.dbPerMetre * 100});
  return LossText(listed, locale);
}

// A band of more points is computed off the window's thread: the engine
// takes about 1 ms of CPU for 1,001 points and 75 ms for 100,001
// (bench/feedwindow), so up to here a key stays within a frame.
constexpr std::size_t kPointsOnWindowThread = 5001;

// Runs off the window's thread. Only an ordinary file is opened: a pipe
// would wait for a writer, a device (/dev/zero) never ends, a folder is no
// file; each is named, as is a file that is not there (often a drive that
// is not mounted) or may not be read.
void ReadMeasurement(const QString& path, std::optional<feedline::OnePort>* data, QString* problem) {
  const QFileInfo info(path);
  if (!info.exists()) {
    // The folder is checked so that a missing file in an existing folder is told apart from a path
    // whose folder is gone too.
    const QFileInfo folder(info.absolutePath());
    *problem = folder.isDir() ? QObject::tr("there is no such file")
                              : QObject::tr("there is no such file, nor its folder %1 (a drive not connected or not mounted?)")
                                    .arg(QDir::toNativeSeparators(folder.filePath()));
  } else if (info.isDir()) {
    *problem = QObject::tr("it is a folder, not a file");
  } else if (!info.isFile()) {
    *problem = QObject::tr("it is no ordinary file but a device, a pipe or a socket");
  } else if (!info.isReadable()) {
    *problem = QObject::tr("there is no permission to read it");
  } else {
    // encodeName turns the path into the platform's file-name bytes for the std::string interface.
    // Every branch above sets exactly one of *data and *problem.
    feedline::TouchstoneResult read = feedline::LoadTouchstone(QFile::encodeName(path).toStdString());
    if (read.data) {
      *data = std::move(read.data);
    } else {
      *problem = Q(read.error);
    }
  }
}

}  // namespace

// The order matters. BuildWindow makes the widgets, Restore fills them with Recompute held off,
// and one Recompute then computes with every field in place.
FeedWorkbench::FeedWorkbench(std::vector<Cable> cables, designer::DesignerSettings* settings,
                             const std::string& startCable, QWidget* parent)
    : QWidget(parent, Qt::Window), cables_(std::move(cables)), settings_(settings) {
  setWindowTitle(tr("Feed-line workbench"));
  setObjectName(QStringLiteral("FeedWorkbench"));
  // Roles before any name: a screen reader's view of a widget is made once.
  GiveRole(this, QAccessible::Window, windowTitle());
  // Numbers shown and typed carry no group separators, so 1000 is shown as "1000" and can be read
  // back as typed.
  locale_.setNumberOptions(QLocale::OmitGroupSeparator);
  pool_ = new QThreadPool(this);
  // With one thread, bands are computed one after another; a queued band whose generation is
  // already old skips its Compute.
  pool_->setMaxThreadCount(1);
  BuildWindow();
  Restore(startCable);
  Recompute();
  // Any stored value that Restore could not take is named once in the status line, as key = value
  // pairs.
  if (!refused_.empty() || !refusedChoices_.empty()) {
    QStringList keys;
    for (const auto& [key, value] : refused_) keys << Q(key) + QStringLiteral(" = ") + Q(value);
    for (const auto& [key, choice] : refusedChoices_) keys << Q(key) + QStringLiteral(" = ") + Q(choice.second);
    SetStatus(tr("The settings file holds what the workbench cannot take: %1. Shown as it stands and kept there until "
                 "changed here.")
                  .arg(keys.join(QStringLiteral("; "))),
              true);
  }
}

FeedWorkbench::~FeedWorkbench() {
  // closeEvent has already stored a window closed the usual way, and a closed window is hidden, so
  // settings are written once.
  if (isVisible()) Store();
  // A band being computed ends in bounded time; its answer, posted to this
  // window, goes with it.
  ++*latest_;
  pool_->clear();
  pool_->waitForDone();
}

QLineEdit* FeedWorkbench::AddField(QGridLayout* grid, int row, const QString& label, const char* key,
                                   const QString& unit, QLabel** labelOut) {
  auto* l = new QLabel(label);
  auto* field = new QLineEdit;
  // The "field." prefix is six characters long; ReadInputs strips it with mid(6) to find the
  // settings key, so key and object name must stay in step.
  field->setObjectName(QStringLiteral("field.") + QLatin1String(key));
  l->setBuddy(field);
  QString name = label;
  // For example, "Z&0:" becomes the accessible name "Z0"; ReadInputs also uses this name in its
  // fault messages.
  field->setAccessibleName(name.remove(QLatin1Char('&')).remove(QLatin1Char(':')));
  grid->addWidget(l, row, 0);
  grid->addWidget(field, row, 1);
  // No unit (a null text): the cell is left for a chooser or nothing.
  QLabel* u = nullptr;
  // A default-constructed QString() makes no unit label. The property then holds a null object,
  // and the widget lists built from it skip null entries.
  if (!unit.isNull()) {
    u = new QLabel(unit);
    grid->addWidget(u, row, 2);
  }
  if (labelOut != nullptr) *labelOut = l;
  // textEdited fires only on the user's edits, not on setText, so filling the fields from code
  // does not recompute by itself.
  connect(field, &QLineEdit::textEdited, this, [this] { Recompute(); });
  // The unit label is kept on the field so that callers can later find it to hide it or change its
  // text.
  field->setProperty("unitLabel", QVariant::fromValue<QObject*>(u));
  return field;
}

void FeedWorkbench::BuildWindow() {
  auto* outer = new QVBoxLayout(this);
  auto* splitter = new QSplitter(Qt::Horizontal, this);
  // No pane can be dragged shut, so neither the inputs nor the chart can vanish from sight.
  splitter->setChildrenCollapsible(false);
  outer->addWidget(splitter, 1);

  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // Tab goes through it to the fields, which it scrolls into sight.
  scroll->setFocusPolicy(Qt::NoFocus);
  auto* left = new QWidget;
  GiveRole(scroll, QAccessible::Grouping, tr("Inputs and results"));
  GiveRole(scroll->viewport(), QAccessible::Grouping, tr("Inputs and results"));
  GiveRole(left, QAccessible::Grouping, tr("Inputs and results"));
  // The scroll bars' containers.
  for (QWidget* w : scroll->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (w->objectName().startsWith(QStringLiteral("qt_scrollarea_")) && w != scroll->viewport()) {
      GiveRole(w, QAccessible::Grouping, tr("Scroll bar"));
    }
  }
  auto* column = new QVBoxLayout(left);
  column->setContentsMargins(0, 0, 0, 0);

  // The line.
  auto* lineBox = new QGroupBox(tr("Line"));
  auto* lineGrid = new QGridLayout(lineBox);
  auto* lineLabel = new QLabel(tr("&Line:"));
  line_ = new QComboBox;
  line_->setObjectName(QStringLiteral("line"));
  line_->setAccessibleName(tr("Line"));
  line_->addItem(tr("Typed Z0, velocity factor and loss"));
  line_->addItem(tr("The Line designer's line"));
  // The cables follow the two fixed items in list order, which ChooseCable and ReadInputs rely on.
  for (const Cable& c : cables_) line_->addItem(Q(c.name));
  line_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  line_->setMinimumContentsLength(18);
  lineLabel->setBuddy(line_);
  lineGrid->addWidget(lineLabel, 0, 0);
  lineGrid->addWidget(line_, 0, 1, 1, 2);
  QLabel* figureLabel = nullptr;
  // figureLabel is captured by reference: AddField writes the new label into it first, so each
  // figureRow call must follow its AddField.
  const auto figureRow = [&](QLineEdit* field) {
    figureWidgets_.insert(figureWidgets_.end(),
                          {figureLabel, field, qobject_cast<QWidget*>(field->property("unitLabel").value<QObject*>())});
  };
  z0_ = AddField(lineGrid, 1, tr("Z&0:"), "z0", QStringLiteral("Ω"), &figureLabel);
  figureRow(z0_);
  vf_ = AddField(lineGrid, 2, tr("&Velocity factor:"), "vf", QStringLiteral(""), &figureLabel);
  figureRow(vf_);
  loss_ = AddField(lineGrid, 3, tr("Matched lo&ss:"), "loss", tr("dB/100 m @ MHz"), &figureLabel);
  figureRow(loss_);
  // The Line designer's line: what it is, and the way to change it there.
  designLabel_ = new QLabel(tr("Designed:"));
  design_ = new QLabel;
  design_->setObjectName(QStringLiteral("design"));
  design_->setWordWrap(true);
  design_->setTextFormat(Qt::PlainText);
  design_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  design_->setFocusPolicy(Qt::StrongFocus);
  design_->setAccessibleName(tr("The Line designer's line"));
  designLabel_->setBuddy(design_);
  openDesigner_ = new QPushButton(tr("&Change it in the Line designer…"));
  openDesigner_->setObjectName(QStringLiteral("openDesigner"));
  openDesigner_->setToolTip(tr("Change the line in the Line designer: the workbench follows every change"));
  // In the rows of the figures, which it replaces.
  lineGrid->addWidget(designLabel_, 1, 0);
  lineGrid->addWidget(design_, 1, 1, 1, 2);
  lineGrid->addWidget(openDesigner_, 2, 1, 1, 2);
  connect(openDesigner_, &QPushButton::clicked, this, [this] {
    if (openLineDesigner) openLineDesigner();
  });
  loss_->setPlaceholderText(tr("none: lossless"));
  loss_->setToolTip(tr("The matched loss at one or more frequencies: dB per 100 m @ MHz, e.g. 6.8@100; 9@200"));
  // The length has no unit label; its cell in column 2 takes the unit chooser instead.
  length_ = AddField(lineGrid, 4, tr("Len&gth:"), "length", QString());
  lengthUnit_ = new QComboBox;
  lengthUnit_->setObjectName(QStringLiteral("unit.length"));
  lengthUnit_->setAccessibleName(tr("Length unit"));
  // The item order must match LengthUnit, since ReadInputs casts the index to it directly.
  lengthUnit_->addItems({QStringLiteral("m"), QStringLiteral("ft"), tr("° (electrical)")});
  lineGrid->addWidget(lengthUnit_, 4, 2);
  column->addWidget(lineBox);

  // The load.
  auto* loadBox = new QGroupBox(tr("Load"));
  auto* loadGrid = new QGridLayout(loadBox);
  auto* formLabel = new QLabel(tr("Loa&d:"));
  loadForm_ = new QComboBox;
  loadForm_->setObjectName(QStringLiteral("loadForm"));
  loadForm_->setAccessibleName(tr("Load"));
  // The item order must match LoadForm: the index is cast directly, and Restore accepts exactly 7
  // forms.
  loadForm_->addItems({tr("R + jX"), tr("|Z| ∠ angle"), tr("Γ ∠ angle"), tr("Open"), tr("Short"), tr("Touchstone file (.s1p)"),
                       tr("SWR, phase unknown")});
  formLabel->setBuddy(loadForm_);
  loadGrid->addWidget(formLabel, 0, 0);
  loadGrid->addWidget(loadForm_, 0, 1, 1, 2);
  loadA_ = AddField(loadGrid, 1, tr("&Resistance:"), "loadA", QStringLiteral("Ω"), &loadALabel_);
  loadB_ = AddField(loadGrid, 2, tr("Reactance &X:"), "loadB", QStringLiteral("Ω"), &loadBLabel_);
  reference_ = AddField(loadGrid, 3, tr("Reference &impedance:"), "reference", QStringLiteral("Ω"), &referenceLabel_);
  // The unit labels are kept so that ShowLoadForm can relabel them for each load form.
  loadAUnit_ = qobject_cast<QLabel*>(loadA_->property("unitLabel").value<QObject*>());
  loadBUnit_ = qobject_cast<QLabel*>(loadB_->property("unitLabel").value<QObject*>());
  referenceUnit_ = qobject_cast<QLabel*>(reference_->property("unitLabel").value<QObject*>());
  fileLabel_ = new QLabel(tr("F&ile:"));
  file_ = new QLineEdit;
  file_->setObjectName(QStringLiteral("file"));
  file_->setAccessibleName(tr("Touchstone file"));
  file_->setPlaceholderText(tr("type or paste a path, or Browse"));
  file_->setToolTip(tr("The measured load: a Touchstone one-port (.s1p). Type or paste its path and press Enter, "
                       "or choose it with Browse"));
  // Paths completed as typed, from the folders on disk.
  auto* files = new QFileSystemModel(file_);
  // The model is rooted at the whole file system, so completion works from any drive or root.
  files->setRootPath(QString());
  files->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
  auto* completer = new QCompleter(files, file_);
  completer->setCompletionMode(QCompleter::PopupCompletion);
  file_->setCompleter(completer);
  // editingFinished comes on Enter or on leaving the field. Only a changed, non-empty path is
  // read, and it becomes the load at once (keep = false), so the load reads "not loaded" until the
  // file arrives.
  connect(file_, &QLineEdit::editingFinished, this, [this] {
    const QString path = QDir::fromNativeSeparators(file_->text().trimmed());
    if (path != filePath_ && !path.isEmpty()) ReadFile(path, false);
  });
  fileLabel_->setBuddy(file_);
  browse_ = new QPushButton(tr("&Browse…"));
  browse_->setObjectName(QStringLiteral("browse"));
  browse_->setAccessibleName(tr("Choose a Touchstone file"));
  loadGrid->addWidget(fileLabel_, 4, 0);
  loadGrid->addWidget(file_, 4, 1);
  loadGrid->addWidget(browse_, 4, 2);
  column->addWidget(loadBox);

  // The frequencies and the power.
  auto* fBox = new QGroupBox(tr("Frequency and power"));
  auto* fGrid = new QGridLayout(fBox);
  auto* modeLabel = new QLabel(tr("Fre&quencies:"));
  mode_ = new QComboBox;
  mode_->setObjectName(QStringLiteral("mode"));
  mode_->setAccessibleName(tr("Frequencies"));
  mode_->addItems({tr("One frequency"), tr("Band"), tr("The file's frequencies")});
  modeLabel->setBuddy(mode_);
  fGrid->addWidget(modeLabel, 0, 0);
  fGrid->addWidget(mode_, 0, 1, 1, 2);
  f_ = AddField(fGrid, 1, tr("&Frequency:"), "f", QStringLiteral("MHz"), &fLabel_);
  fUnit_ = qobject_cast<QLabel*>(f_->property("unitLabel").value<QObject*>());
  QLabel* l = nullptr;
  start_ = AddField(fGrid, 2, tr("S&tart:"), "start", QStringLiteral("MHz"), &l);
  // The points row has no unit, so its third entry is null; ShowFrequencyMode skips it.
  bandWidgets_ = {l, start_, qobject_cast<QWidget*>(start_->property("unitLabel").value<QObject*>())};
  stop_ = AddField(fGrid, 3, tr("St&op:"), "stop", QStringLiteral("MHz"), &l);
  bandWidgets_.insert(bandWidgets_.end(), {l, stop_, qobject_cast<QWidget*>(stop_->property("unitLabel").value<QObject*>())});
  points_ = AddField(fGrid, 4, tr("Poi&nts:"), "points", QString(), &l);
  bandWidgets_.insert(bandWidgets_.end(), {l, points_, qobject_cast<QWidget*>(points_->property("unitLabel").value<QObject*>())});
  power_ = AddField(fGrid, 5, tr("Transmitter &power:"), "power", QStringLiteral("W"));
  power_->setPlaceholderText(tr("none"));
  power_->setToolTip(tr("The power into the line; leave empty for the figures without power"));
  column->addWidget(fBox);

  // The results.
  auto* resultBox = new QGroupBox(tr("Results"));
  auto* resultColumn = new QVBoxLayout(resultBox);
  resultsTitle_ = new QLabel;
  resultsTitle_->setObjectName(QStringLiteral("resultsAt"));
  resultsTitle_->setWordWrap(true);
  resultColumn->addWidget(resultsTitle_);
  resultGrid_ = new QGridLayout;
  resultColumn->addLayout(resultGrid_);
  // |Z|, R and X at the input for an SWR of unknown phase, in the place of Z.
  for (const char* key : {"zIn", "gammaLoad", "gammaIn", "swrLoad", "swrIn", "zInMagnitude", "rIn", "xIn", "returnLoss",
                          "matchedLoss", "totalLoss", "electrical", "powerLoad", "powerLost", "vPeak", "iPeak", "bandSwr"}) {
    AddResult(key, ResultLabel(key));
  }
  column->addWidget(resultBox);
  column->addStretch(1);
  scroll->setWidget(left);
  scroll->setMinimumWidth(left->minimumSizeHint().width() + 24);
  splitter->addWidget(scroll);

  // The chart above the plots.
  auto* right = new QSplitter(Qt::Vertical);
  right->setChildrenCollapsible(false);
  chart_ = new SmithChart;
  chart_->setObjectName(QStringLiteral("smith"));
  plots_ = new BandPlots;
  plots_->setObjectName(QStringLiteral("plots"));
  right->addWidget(chart_);
  right->addWidget(plots_);
  right->setStretchFactor(0, 1);
  right->setStretchFactor(1, 1);
  splitter->addWidget(right);
  splitter->setStretchFactor(0, 0);
  splitter->setStretchFactor(1, 1);
  scroll->verticalScrollBar()->setAccessibleName(tr("Scroll the inputs and results"));
  scroll->horizontalScrollBar()->setAccessibleName(tr("Scroll the inputs and results sideways"));
  splitter->setAccessibleName(tr("Inputs beside the chart"));
  right->setAccessibleName(tr("Chart above the plots"));
  for (QSplitter* s : {splitter, right}) {
    for (int i = 1; i < s->count(); ++i) GiveRole(s->handle(i), QAccessible::Separator, tr("Drag to share the room"));
  }
  // Each view's cursor move is passed to the other, so the chart and the plots mark the same band
  // point.
  chart_->onCursorMoved = [this](std::optional<std::size_t> i) { plots_->SetCursor(i); };
  plots_->onCursorMoved = [this](std::optional<std::size_t> i) { chart_->SetCursor(i); };

  auto* bottom = new QHBoxLayout;
  status_ = new QLabel;
  status_->setObjectName(QStringLiteral("status"));
  status_->setWordWrap(true);
  status_->setTextFormat(Qt::PlainText);
  designer::GiveReadableText(status_, QAccessible::StatusBar, tr("Status"));
  status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  copyAll_ = new QPushButton(tr("Cop&y all"));
  copyAll_->setObjectName(QStringLiteral("copyAll"));
  copyAll_->setToolTip(tr("Copy the inputs and all results as text"));
  export_ = new QPushButton(tr("&Export"));
  export_->setObjectName(QStringLiteral("export"));
  auto* menu = new QMenu(export_);
  menu->addAction(tr("The sweep as &CSV…"), this, [this] {
    SaveWithDialog(tr("Save the sweep"), tr("CSV files (*.csv)"), QStringLiteral("csv"), &FeedWorkbench::SaveCsv);
  });
  // The action is kept so that ShowLoadForm can disable it for a load of unknown phase.
  toTouchstone_ = menu->addAction(tr("The input as &Touchstone (.s1p)…"), this, [this] {
    SaveWithDialog(tr("Save the input's reflection"), tr("Touchstone one-ports (*.s1p)"), QStringLiteral("s1p"),
                   &FeedWorkbench::SaveTouchstone);
  });
  menu->addAction(tr("The chart as &SVG…"), this, [this] {
    SaveWithDialog(tr("Save the Smith chart"), tr("SVG pictures (*.svg)"), QStringLiteral("svg"), &FeedWorkbench::SaveChartSvg);
  });
  menu->addAction(tr("The chart as &PNG…"), this, [this] {
    SaveWithDialog(tr("Save the Smith chart"), tr("PNG pictures (*.png)"), QStringLiteral("png"), &FeedWorkbench::SaveChartPng);
  });
  export_->setMenu(menu);
  help_ = new QPushButton(tr("&Help"));
  help_->setObjectName(QStringLiteral("help"));
  close_ = new QPushButton(tr("Close"));
  close_->setObjectName(QStringLiteral("close"));
  close_->setToolTip(tr("Close the workbench (Esc)"));
  bottom->addWidget(status_, 1);
  for (QPushButton* b : {copyAll_, export_, help_, close_}) bottom->addWidget(b);
  outer->addLayout(bottom);

  // Visibility is updated before Recompute because ReadInputs reads only the load and frequency
  // fields that are visible.
  connect(line_, &QComboBox::currentIndexChanged, this, [this] {
    ShowLineFigures();
    Recompute();
  });
  connect(lengthUnit_, &QComboBox::currentIndexChanged, this, [this] { Recompute(); });
  connect(loadForm_, &QComboBox::currentIndexChanged, this, [this] {
    ShowLoadForm();
    Recompute();
  });
  connect(mode_, &QComboBox::currentIndexChanged, this, [this] {
    ShowFrequencyMode();
    Recompute();
  });
  connect(browse_, &QPushButton::clicked, this, [this] {
    // The dialog opens in the current file's folder. A file chosen here is read with keep = true,
    // so the current file stays until the new one is read.
    const QString path = QFileDialog::getOpenFileName(this, tr("Open a Touchstone one-port"), QFileInfo(filePath_).path(),
                                                      tr("Touchstone one-ports (*.s1p *.S1P);;All files (*)"));
    if (!path.isEmpty()) OpenTouchstone(path);
  });
  connect(copyAll_, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(AllText()); });
  connect(help_, &QPushButton::clicked, this, [this] {
    if (onHelp) onHelp();
  });
  connect(close_, &QPushButton::clicked, this, [this] { close(); });

  const auto shortcut = [this](const QKeySequence& keys, auto action) {
    auto* s = new QShortcut(keys, this);
    // Window-wide, so the keys work whatever child has the focus.
    s->setContext(Qt::WindowShortcut);
    connect(s, &QShortcut::activated, this, action);
  };
  shortcut(QKeySequence(Qt::Key_Escape), [this] { close(); });
  shortcut(QKeySequence::HelpContents, [this] {
    if (onHelp) onHelp();
  });
  // With a What's-This text on the focused widget, it is shown just below that widget; otherwise
  // the pointer switches to What's-This mode.
  shortcut(QKeySequence::WhatsThis, [] {
    QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr && !focus->whatsThis().isEmpty()) {
      QWhatsThis::showText(focus->mapToGlobal(QPoint(0, focus->height())), focus->whatsThis(), focus);
    } else {
      QWhatsThis::enterWhatsThisMode();
    }
  });

  // Tab runs down the inputs, through the results, to the chart, the plots
  // and the buttons.
  QWidget* previous = nullptr;
  // Each widget is linked after the one before it. Hidden widgets stay in the chain, and Qt's
  // focus moves pass over them.
  const auto chain = [&previous](QWidget* w) {
    if (previous != nullptr) QWidget::setTabOrder(previous, w);
    previous = w;
  };
  for (QWidget* w : std::initializer_list<QWidget*>{line_, z0_, vf_, loss_, design_, openDesigner_, length_, lengthUnit_, loadForm_, loadA_, loadB_,
                                                    reference_, file_, browse_, mode_, f_, start_, stop_, points_, power_}) {
    chain(w);
  }
  for (const ResultRow& r : results_) chain(r.value);
  for (QWidget* w : std::initializer_list<QWidget*>{chart_, plots_, copyAll_, export_, help_, close_}) chain(w);
}

void FeedWorkbench::AddResult(const char* key, const QString& label) {
  ResultRow row;
  row.key = key;
  row.label = new QLabel(label + QLatin1Char(':'));
  row.value = new designer::ResultField;
  row.value->setObjectName(QStringLiteral("result.") + QLatin1String(key));
  row.value->setAccessibleName(label);
  row.label->setBuddy(row.value);
  designer::ResultField* field = row.value;
  // The field's text already carries its unit, so the text is the value with its unit.
  row.value->valueWithUnit = [field] { return field->text(); };
  const int r = static_cast<int>(results_.size());
  resultGrid_->addWidget(row.label, r, 0);
  resultGrid_->addWidget(row.value, r, 1);
  resultGrid_->setColumnStretch(1, 1);
  // The row's grid row equals its index in results_, taken before the push.
  results_.push_back(row);
}

void FeedWorkbench::ShowLineFigures() {
  // The designed line hides the typed or cable figures and shows its own description and button;
  // any other choice does the reverse.
  const bool designed = line_->currentIndex() == kDesignedLine;
  for (QWidget* w : figureWidgets_) {
    if (w != nullptr) w->setVisible(!designed);
  }
  for (QWidget* w : {static_cast<QWidget*>(designLabel_), static_cast<QWidget*>(design_), static_cast<QWidget*>(openDesigner_)}) {
    w->setVisible(designed);
  }
  if (designed) {
    line_->setToolTip(tr("The line the Line designer shows now (or kept when it was last closed)"));
    return;
  }
  // The typed item gives -2 and the designer's item -1, so only a real cable falls inside the
  // range.
  const int index = line_->currentIndex() - kFirstCable;
  const bool typed = index < 0 || index >= static_cast<int>(cables_.size());
  for (QLineEdit* e : {z0_, vf_, loss_}) e->setReadOnly(!typed);
  if (!typed) {
    // The cable's figures show where typed ones go, read-only.
    const Cable& c = cables_[static_cast<std::size_t>(index)];
    // The cable's Z0, velocity factor and loss are written into the fields. setText does not fire
    // textEdited, so this triggers no recompute of its own.
    z0_->setText(FormatNumber(c.impedance, locale_, kInputDigits));
    vf_->setText(FormatNumber(c.velocity, locale_, kInputDigits));
    loss_->setText(LossText(c.loss, locale_));
    // For a long list of points, the start of the list is left in sight.
    loss_->setCursorPosition(0);
    line_->setToolTip(Q(c.name) + (c.source.empty() ? QString() : QStringLiteral("\n") + tr("Source: ") + Q(c.source)));
  } else {
    line_->setToolTip(QString());
    // With no cable held, Store saves the typed figures and an empty cable name.
    if (inputs_.cable) {
      // Leaving a cable keeps its figures as a start for typing.
      inputs_.cable.reset();
    }
  }
}

void FeedWorkbench::ShowLoadForm() {
  // Relies on the item order matching LoadForm. Field A shows for the three numeric forms and the
  // SWR form, field B only for the numeric forms, and the reference for Γ and SWR. Open and Short
  // show no fields.
  const auto form = static_cast<LoadForm>(loadForm_->currentIndex());
  const bool swr = form == LoadForm::Swr;
  const bool numbers = form == LoadForm::Impedance || form == LoadForm::Polar || form == LoadForm::Reflection;
  for (QWidget* w : {static_cast<QWidget*>(loadALabel_), static_cast<QWidget*>(loadA_), static_cast<QWidget*>(loadAUnit_)}) {
    w->setVisible(numbers || swr);
  }
  for (QWidget* w : {static_cast<QWidget*>(loadBLabel_), static_cast<QWidget*>(loadB_), static_cast<QWidget*>(loadBUnit_)}) {
    w->setVisible(numbers);
  }
  const bool reflection = form == LoadForm::Reflection;
  for (QWidget* w : {static_cast<QWidget*>(referenceLabel_), static_cast<QWidget*>(reference_),
                     static_cast<QWidget*>(referenceUnit_)}) {
    w->setVisible(reflection || swr);
  }
  const bool file = form == LoadForm::File;
  for (QWidget* w : {static_cast<QWidget*>(fileLabel_), static_cast<QWidget*>(file_), static_cast<QWidget*>(browse_)}) {
    w->setVisible(file);
  }
  if (form == LoadForm::Impedance) {
    loadALabel_->setText(tr("&Resistance:"));
    loadBLabel_->setText(tr("Reactance &X:"));
    loadAUnit_->setText(QStringLiteral("Ω"));
    loadBUnit_->setText(QStringLiteral("Ω"));
  } else if (form == LoadForm::Polar) {
    loadALabel_->setText(tr("&Magnitude |Z|:"));
    loadBLabel_->setText(tr("&Angle:"));
    loadAUnit_->setText(QStringLiteral("Ω"));
    loadBUnit_->setText(QStringLiteral("°"));
  } else if (reflection) {
    loadALabel_->setText(tr("&Magnitude |Γ|:"));
    loadBLabel_->setText(tr("&Angle:"));
    loadAUnit_->setText(QString());
    loadBUnit_->setText(QStringLiteral("°"));
  } else if (swr) {
    loadALabel_->setText(tr("S&WR:"));
    loadAUnit_->setText(QString());
  }
  loadA_->setToolTip(swr ? tr("The SWR a meter shows against the reference impedance; its phase unknown, every figure "
                              "shows its best and worst case")
                         : QString());
  // A range is no reflection a Touchstone file could hold.
  toTouchstone_->setEnabled(!swr);
  toTouchstone_->setToolTip(swr ? tr("A load of unknown phase gives ranges, not one reflection") : QString());
  // The accessible names follow the new labels, because ReadInputs and AllText name the fields by
  // them; "&Magnitude |Γ|:" becomes "Magnitude |Γ|".
  QString a = loadALabel_->text(), b = loadBLabel_->text();
  loadA_->setAccessibleName(a.remove(QLatin1Char('&')).remove(QLatin1Char(':')));
  loadB_->setAccessibleName(b.remove(QLatin1Char('&')).remove(QLatin1Char(':')));
  // The file's own frequencies only with a file.
  auto* model = qobject_cast<QStandardItemModel*>(mode_->model());
  if (QStandardItem* item = model != nullptr ? model->item(2) : nullptr) item->setEnabled(file);
  // Leaving the file form while its frequencies are chosen falls back to one frequency. That index
  // change runs ShowFrequencyMode and Recompute itself.
  if (!file && mode_->currentIndex() == 2) mode_->setCurrentIndex(0);
}

void FeedWorkbench::ShowFrequencyMode() {
  // The file's frequencies show neither the frequency row nor the band rows.
  const auto mode = static_cast<FrequencyMode>(mode_->currentIndex());
  for (QWidget* w : {static_cast<QWidget*>(fLabel_), static_cast<QWidget*>(f_), static_cast<QWidget*>(fUnit_)}) {
    w->setVisible(mode == FrequencyMode::Single);
  }
  for (QWidget* w : bandWidgets_) {
    if (w != nullptr) w->setVisible(mode == FrequencyMode::Band);
  }
}

void FeedWorkbench::ReadInputs() {
  inputError_ = false;
  QString fault;
  QLineEdit* faulty = nullptr;
  // Only the first faulty field is reported, and an empty optional field is no fault. A value that
  // fails leaves the earlier one in inputs_, but inputError_ then stops the compute.
  const auto number = [&](QLineEdit* e, const QString& what, bool optional = false) -> std::optional<double> {
    const auto v = ParseNumber(e->text(), locale_);
    if (!v && !(optional && e->text().trimmed().isEmpty()) && faulty == nullptr) {
      faulty = e;
      fault = tr("%1: “%2” is not a number").arg(what, e->text());
    }
    return v;
  };
  const auto hertz = [&](QLineEdit* e, const QString& what, double* hz) {
    // A non-number first gets the plain "not a number" message. A number that ParseSi still
    // refuses is reported as beyond any frequency.
    if (!number(e, what)) return;
    if (const auto v = HertzOf(e->text(), locale_)) {
      *hz = *v;
    } else if (faulty == nullptr) {
      faulty = e;
      fault = tr("%1: “%2” is beyond any frequency").arg(what, e->text());
    }
  };
  const int index = line_->currentIndex() - kFirstCable;
  // The engine fields are cleared on every read, so a cable or typed line never carries the
  // designer's model along.
  inputs_.engineModel = nullptr;
  inputs_.engineInputs.clear();
  inputs_.engineError.clear();
  if (line_->currentIndex() == kDesignedLine) {
    inputs_.cable.reset();
    designer::DesignedLine designed;
    if (designedLine) {
      designed = designedLine();
    } else {
      designed.error = "no Line designer in this program";
    }
    inputs_.engineModel = designed.ok() ? designed.model : nullptr;
    inputs_.engineInputs = designed.inputs;
    // A line that is not ok always gets a non-empty engine error, "none" when the designer gave no
    // reason.
    inputs_.engineError = designed.ok() ? std::string() : (designed.error.empty() ? std::string("none") : designed.error);
    ShowDesign(designed);
  } else if (index >= 0 && index < static_cast<int>(cables_.size())) {
    inputs_.cable = cables_[static_cast<std::size_t>(index)];
  } else {
    inputs_.cable.reset();
    if (const auto v = number(z0_, tr("Z0"))) inputs_.z0 = *v;
    if (const auto v = number(vf_, tr("Velocity factor"))) inputs_.velocityFactor = *v;
    if (const auto loss = ParseLoss(loss_->text(), locale_)) {
      inputs_.loss = *loss;
    } else if (faulty == nullptr) {
      faulty = loss_;
      fault = tr("Matched loss: give dB per 100 m @ MHz, e.g. 6.8@100; 9@200");
    }
  }
  if (const auto v = number(length_, tr("Length"))) inputs_.length = *v;
  inputs_.lengthUnit = static_cast<LengthUnit>(lengthUnit_->currentIndex());
  inputs_.loadForm = static_cast<LoadForm>(loadForm_->currentIndex());
  inputs_.fileProblem = filePath_.isEmpty() ? std::string() : fileProblem_.toStdString();
  // isVisibleTo looks only at visibility within this window, so it also works in the constructor
  // before the window is shown. Hidden fields, even with bad text, never block a compute.
  if (loadA_->isVisibleTo(this)) {
    if (const auto v = number(loadA_, loadA_->accessibleName())) inputs_.loadA = *v;
  }
  if (loadB_->isVisibleTo(this)) {
    if (const auto v = number(loadB_, loadB_->accessibleName())) inputs_.loadB = *v;
  }
  if (reference_->isVisibleTo(this)) {
    if (const auto v = number(reference_, tr("Reference impedance"))) inputs_.referenceOhms = *v;
  }
  inputs_.mode = static_cast<FrequencyMode>(mode_->currentIndex());
  if (inputs_.mode == FrequencyMode::Single) {
    hertz(f_, tr("Frequency"), &inputs_.hz);
  } else if (inputs_.mode == FrequencyMode::Band) {
    hertz(start_, tr("Start"), &inputs_.startHz);
    hertz(stop_, tr("Stop"), &inputs_.stopHz);
    if (const auto v = number(points_, tr("Points"))) {
      // For example, 200.5 and 1 are refused, while 201 is taken.
      if (*v != std::floor(*v) || *v < 2 || *v > kMaxSweepPoints) {
        if (faulty == nullptr) faulty = points_, fault = tr("Points: a whole number from 2 to 100001");
      } else {
        inputs_.points = static_cast<int>(*v);
      }
    }
  }
  // An empty power gives nullopt without a fault, meaning figures without power. Unparsable text
  // is a fault and also leaves the power unset.
  inputs_.powerW = number(power_, tr("Transmitter power"), true);
  // A value refused from the settings file says where it came from, also
  // once a file read or another field's change has replaced the first word.
  if (faulty != nullptr) {
    // mid(6) strips "field.", so "field.length" finds the refused "length". Only text still as it
    // was read from the settings file gets the settings message.
    const auto refused = refused_.find(faulty->objectName().mid(6).toStdString());
    if (refused != refused_.end() && faulty->text() == Q(refused->second)) {
      fault = tr("The settings file's %1 = “%2” cannot be taken: shown as it stands and kept there until changed here")
                  .arg(Q(refused->first), faulty->text());
    }
  }
  if (faulty != nullptr) {
    inputError_ = true;
    SetStatus(fault, true);
  }
}

void FeedWorkbench::Recompute() {
  // Restore sets many fields and choices; one Recompute follows once it has finished.
  if (restoring_) return;
  ReadInputs();
  // Whatever is on its way was asked for with other inputs.
  const int generation = ++*latest_;
  if (inputError_) {
    // The last good result stays on show; with none yet, none is shown.
    if (!result_) {
      auto none = std::make_shared<WorkbenchResult>();
      none->error = status_->text().toStdString();
      result_ = std::move(none);
      ShowResults();
    }
    return;
  }
  // A single frequency counts as one point, and so does the file mode before its file arrives. For
  // example, 201 band points are computed here, while 10,001 go to the worker.
  std::size_t points = 1;
  if (inputs_.mode == FrequencyMode::Band) points = static_cast<std::size_t>(inputs_.points);
  if (inputs_.mode == FrequencyMode::FileFrequencies && inputs_.file) points = inputs_.file->hz.size();
  if (points <= kPointsOnWindowThread) {
    ShowComputed(std::make_shared<const WorkbenchResult>(Compute(inputs_)));
    return;
  }
  // Many points: computed on the worker while the last result stays on
  // show and the window takes keys; a result of older inputs is dropped.
  ++pending_;
  SetStatus(tr("Computing %1 points…").arg(locale_.toString(static_cast<qulonglong>(points))), false);
  // The inputs are copied into the job, so later edits cannot change them mid-compute. The shared
  // counter is captured by value and stays valid.
  pool_->start([this, inputs = inputs_, generation, latest = latest_] {
    std::shared_ptr<const WorkbenchResult> result;
    // A job whose generation is already old skips Compute but still posts back, so pending_ still
    // comes down.
    if (latest->load() == generation) result = std::make_shared<const WorkbenchResult>(Compute(inputs));
    // The window waits for this pool before it goes, so `this` is alive.
    QMetaObject::invokeMethod(
        this,
        [this, result, generation] {
          --pending_;
          // The generation is checked again here, since the inputs may have changed while the job
          // ran.
          if (result && generation == latest_->load()) ShowComputed(result);
        },
        Qt::QueuedConnection);
  });
}

void FeedWorkbench::ShowComputed(std::shared_ptr<const WorkbenchResult> result) {
  result_ = std::move(result);
  if (!result_->ok()) {
    // A file on its way is no fault.
    SetStatus(Q(result_->error), !(readingFile_ && result_->errorField == "load"));
  } else {
    // An active point (|Γ| > 1, a negative resistance) has no SWR, loss or
    // power: the status says why those read undefined.
    const auto active = static_cast<qulonglong>(std::count_if(result_->sweep.begin(), result_->sweep.end(),
                                                              [](const feedline::FeedPoint& p) { return p.activeLoad; }));
    SetStatus(active == 0 ? QString()
              : result_->sweep.size() == 1
                  ? tr("The load is active (|Γ| > 1, a negative resistance): it gives power back, so it has no SWR, loss or power.")
                  : tr("%1 of %2 points are active loads (|S11| > 1, a negative resistance): their SWR, loss and power are undefined.")
                        .arg(locale_.toString(active), locale_.toString(static_cast<qulonglong>(result_->sweep.size()))),
              active != 0);
  }
  ShowResults();
}

void FeedWorkbench::WaitForResult() {
  pool_->waitForDone();
  // Runs the queued result posts addressed to this window, so a band's answer is on show when this
  // returns.
  QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void FeedWorkbench::ShowResults() {
  const WorkbenchResult& r = *result_;
  // The views share the result object; they get the pointer, not a copy.
  chart_->SetResult(result_, locale_);
  plots_->SetResult(result_, locale_);
  const std::vector<std::string> keys = ResultKeys(r);
  for (ResultRow& row : results_) {
    // A result that is not ok hides every row; an ok result shows only the rows its ResultKeys
    // lists.
    const bool shown = r.ok() && std::find(keys.begin(), keys.end(), row.key) != keys.end();
    row.label->setVisible(shown);
    row.value->setVisible(shown);
    if (!shown) continue;
    const ResultText t = ShowResult(row.key, r, locale_);
    row.value->setText(t.value);
    row.value->setCursorPosition(0);
    row.value->setToolTip(t.tip);
    row.value->setWhatsThis(t.tip);
    // The tip is HTML, so the screen reader's description gets its plain-text form.
    row.value->setAccessibleDescription(QTextDocumentFragment::fromHtml(t.tip).toPlainText());
  }
  // The designed line's impedance where the results are read.
  if (line_->currentIndex() == kDesignedLine && r.ok()) {
    // The text is built on designText_, which ShowDesign set, so repeated results replace the Zc
    // part instead of adding to it.
    design_->setText(designText_ + QStringLiteral("; ") +
                     tr("Zc = %1 at %2").arg(ImpedanceText(r.Marked().zc, locale_, 5), FrequencyText(r.Marked().hz, locale_)));
    design_->setAccessibleDescription(design_->text());
  }
  if (r.ok()) {
    QString title = tr("At %1, %2 of line").arg(FrequencyText(r.Marked().hz, locale_), FormatNumber(r.metres, locale_, 5) + QStringLiteral(" m"));
    if (r.sweep.size() > 1) title += tr(" (the band's middle point)");
    if (r.phase) title += tr(", best to worst case over the load's unknown phase");
    resultsTitle_->setText(title + QLatin1Char(':'));
  } else {
    resultsTitle_->setText(tr("No results: %1").arg(Q(r.error)));
  }
}

void FeedWorkbench::SetStatus(const QString& text, bool error) {
  status_->setText(text);
  QPalette p = status_->palette();
  // A fixed dark red marks errors; other text takes the window's own text colour.
  p.setColor(QPalette::WindowText, error ? QColor(180, 0, 0) : palette().color(QPalette::WindowText));
  status_->setPalette(p);
}

QString FeedWorkbench::AllText() const {
  QStringList lines;
  lines << tr("Feed-line workbench");
  // Fields are given as typed, not as parsed. The frequency lines follow mode_'s item order: 0 is
  // one frequency, 1 a band, 2 the file's frequencies.
  if (line_->currentIndex() == kDesignedLine) {
    lines << tr("Line: the Line designer's, %1").arg(design_->text());
  } else {
    lines << tr("Line: %1").arg(inputs_.cable ? Q(inputs_.cable->name) : tr("typed figures"));
    lines << tr("Z0: %1 Ω").arg(z0_->text()) << tr("Velocity factor: %1").arg(vf_->text());
    lines << tr("Matched loss: %1").arg(loss_->text().isEmpty() ? tr("none (lossless)") : loss_->text() + QStringLiteral(" dB/100 m @ MHz"));
  }
  lines << tr("Length: %1 %2").arg(length_->text(), lengthUnit_->currentText());
  QString load = loadForm_->currentText();
  if (loadA_->isVisibleTo(this)) {
    load += QStringLiteral(": ") + loadA_->accessibleName() + QStringLiteral(" ") + loadA_->text();
    if (!loadAUnit_->text().isEmpty()) load += QStringLiteral(" ") + loadAUnit_->text();
  }
  if (loadB_->isVisibleTo(this)) {
    load += QStringLiteral(", ") + loadB_->accessibleName() + QStringLiteral(" ") + loadB_->text() + QStringLiteral(" ") +
            loadBUnit_->text();
  }
  if (reference_->isVisibleTo(this)) load += tr(", against %1 Ω").arg(reference_->text());
  if (file_->isVisibleTo(this)) load += QStringLiteral(": ") + file_->text();
  lines << tr("Load: %1").arg(load.trimmed());
  if (mode_->currentIndex() == 0) lines << tr("Frequency: %1 MHz").arg(f_->text());
  if (mode_->currentIndex() == 1) lines << tr("Band: %1 to %2 MHz, %3 points").arg(start_->text(), stop_->text(), points_->text());
  if (mode_->currentIndex() == 2) lines << tr("Frequencies: the file's");
  if (!power_->text().trimmed().isEmpty()) lines << tr("Transmitter power: %1 W").arg(power_->text());
  if (result_ && result_->ok()) {
    lines << resultsTitle_->text();
    if (result_->phase) lines << tr("Each figure from its best to its worst case over the load's unknown phase.");
    for (const std::string& key : ResultKeys(*result_)) {
      lines << ResultLabel(key) + QStringLiteral(": ") + ShowResult(key, *result_, locale_).value;
    }
  } else if (result_) {
    lines << resultsTitle_->text();
  }
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

bool FeedWorkbench::WriteFile(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  // QSaveFile writes to a temporary file and replaces the target only on commit. A failed open, a
  // short write or a failed commit leaves any existing file as it was.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    SetStatus(tr("Could not write %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()), true);
    return false;
  }
  SetStatus(tr("Saved %1").arg(QDir::toNativeSeparators(path)), false);
  return true;
}

bool FeedWorkbench::SaveCsv(const QString& path) {
  if (!result_ || !result_->ok()) {
    SetStatus(tr("There is no result to save."), true);
    return false;
  }
  // A load of unknown phase gives ranges, so it gets its own CSV form; the flag adds the power
  // columns only when a power was given.
  const std::string csv = result_->phase ? RangeCsv(*result_, inputs_.powerW.has_value())
                                         : SweepCsv(*result_, inputs_.powerW.has_value());
  return WriteFile(path, QByteArray::fromStdString(csv));
}

bool FeedWorkbench::SaveTouchstone(const QString& path) {
  std::string text, error;
  // With a result present, the reason for a refusal comes from InputTouchstone.
  if (!result_ || !InputTouchstone(*result_, &text, &error)) {
    SetStatus(result_ ? Q(error) : tr("There is no result to save."), true);
    return false;
  }
  return WriteFile(path, QByteArray::fromStdString(text));
}

bool FeedWorkbench::SaveChartSvg(const QString& path) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  // The picture is at least 400 by 400 and otherwise the chart's size on screen.
  const QSize size = chart_->size().expandedTo(QSize(400, 400));
  svg.setSize(size);
  svg.setViewBox(QRect(QPoint(0, 0), size));
  svg.setTitle(tr("Smith chart"));
  svg.setDescription(chart_->TextEquivalent());
  {
    QPainter painter(&svg);
    chart_->Render(painter, QRectF(QPointF(0, 0), QSizeF(size)));
  }
  return WriteFile(path, buffer.data());
}

bool FeedWorkbench::SaveChartPng(const QString& path) {
  // Twice the window's pixels, for print.
  const QSize size = chart_->size().expandedTo(QSize(400, 400));
  // With a pixel ratio of 2, the drawing uses the same logical size and gets twice the pixels: a
  // 500 × 400 chart gives a 1000 × 800 image.
  QImage image(size * 2, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(2);
  // The format carries alpha and a new image's pixels are not set, so the white fill gives the
  // picture a solid background.
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    chart_->Render(painter, QRectF(QPointF(0, 0), QSizeF(size)));
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) {
    SetStatus(tr("Could not draw the picture."), true);
    return false;
  }
  return WriteFile(path, bytes);
}

bool FeedWorkbench::OpenTouchstone(const QString& path) {
  if (path.isEmpty()) return false;
  // keep = true: the current file stays the load unless the new one reads.
  ReadFile(path, true);
  return true;
}

void FeedWorkbench::ReadFile(const QString& path, bool keep) {
  // Each read gets a new request number; FileArrived drops every answer except the latest one.
  const int request = ++fileRequest_;
  readingFile_ = true;
  const QString shown = QDir::toNativeSeparators(path);
  // A typed path takes over at once: the old data is dropped, and the load reads "reading …" as
  // its problem until the answer comes.
  if (!keep) {
    filePath_ = path;
    inputs_.file.reset();
    fileProblem_ = tr("reading %1…").arg(shown);
  }
  SetStatus(tr("Reading %1…").arg(shown), false);
  // A detached thread: a read that never ends (a pipe swapped in after the
  // check, a hung network drive) holds only itself, and the process still
  // ends. Its answer is dropped when the window is gone or a later read
  // was asked for.
  const QPointer<FeedWorkbench> self(this);
  // The thread holds a QPointer, not a raw pointer, so FileArrived runs only if the window still
  // exists.
  std::thread([self, path, request, keep] {
    std::optional<feedline::OnePort> data;
    QString problem;
    ReadMeasurement(path, &data, &problem);
    QObject* app = QCoreApplication::instance();
    if (app == nullptr) return;
    // The answer is posted to the application object, so it is delivered even once the window has
    // gone, and the QPointer check then drops it.
    QMetaObject::invokeMethod(
        app,
        [self, path, request, keep, data = std::move(data), problem] {
          if (self) self->FileArrived(request, path, keep, data, problem);
        },
        Qt::QueuedConnection);
  }).detach();
  // Shows the "reading" state at once; during Restore, the one Recompute in the constructor does
  // this.
  if (!keep && !restoring_) Recompute();
}

void FeedWorkbench::FileArrived(int request, const QString& path, bool keep,
                                const std::optional<feedline::OnePort>& data, const QString& problem) {
  if (request != fileRequest_) return;
  readingFile_ = false;
  const QString shown = QDir::toNativeSeparators(path);
  // A failed Browse read only reports; the earlier file stays the load.
  if (!data && keep) {
    SetStatus(tr("%1 is not read: %2").arg(shown, problem), true);
    return;
  }
  filePath_ = path;
  inputs_.file = data;
  fileProblem_ = data ? QString() : tr("the load's file %1 is not read: %2").arg(shown, problem);
  if (file_->text() != shown) {
    file_->setText(shown);
    // The cursor goes to the end, so a long path shows its file name.
    file_->setCursorPosition(file_->text().size());
  }
  SetStatus(QString(), false);
  // Switching to the file form runs ShowLoadForm and Recompute through the chooser's signal, so
  // exactly one of the two paths recomputes.
  if (data && loadForm_->currentIndex() != static_cast<int>(LoadForm::File)) {
    loadForm_->setCurrentIndex(static_cast<int>(LoadForm::File));
  } else {
    Recompute();
  }
}

void FeedWorkbench::SaveWithDialog(const QString& title, const QString& filter, const QString& suffix,
                                   bool (FeedWorkbench::*save)(const QString&)) {
  QFileDialog dialog(this, title, QString(), filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(suffix);
  dialog.selectFile(QStringLiteral("feed-line.") + suffix);
  // The dialog asks before it replaces a file; nothing else overwrites.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  (this->*save)(dialog.selectedFiles().front());
}

bool FeedWorkbench::ChooseCable(const std::string& name) {
  // The first cable with exactly that name is taken. Setting the index runs ShowLineFigures and,
  // unless restoring, Recompute.
  for (std::size_t i = 0; i < cables_.size(); ++i) {
    if (cables_[i].name == name) {
      line_->setCurrentIndex(static_cast<int>(i) + kFirstCable);
      return true;
    }
  }
  return false;
}

void FeedWorkbench::Restore(const std::string& startCable) {
  restoring_ = true;
  const std::map<std::string, std::string> stored = settings_ != nullptr ? settings_->Read() : std::map<std::string, std::string>{};
  refused_.clear();
  refusedChoices_.clear();
  // A value that is no finite number is shown as it stands, so that the
  // field names the fault, and is not written back over.
  const auto text = [&](const char* key, const QString& fallback) {
    const auto it = stored.find(key);
    if (it == stored.end()) return fallback;
    bool ok = false;
    const double v = QLocale::c().toDouble(Q(it->second).trimmed(), &ok);
    if (ok && std::isfinite(v)) return locale_.toString(v, 'g', QLocale::FloatingPointShortest);
    refused_[key] = it->second;
    return Q(it->second);
  };
  // An index outside 0..count-1, or no integer, gives the fallback; the fallback and the raw text
  // are recorded so that Store can tell whether the user changed it.
  const auto choice = [&](const char* key, int count, int fallback) {
    const auto it = stored.find(key);
    if (it == stored.end()) return fallback;
    bool ok = false;
    const int v = Q(it->second).toInt(&ok);
    if (ok && v >= 0 && v < count) return v;
    refusedChoices_[key] = {fallback, it->second};
    return fallback;
  };
  // The worked example of the help page, until the user gives another.
  z0_->setText(text("z0", locale_.toString(50)));
  vf_->setText(text("vf", locale_.toString(0.66)));
  // Stored points are C-locale numbers joined by ',', as Store writes them. One bad item refuses
  // the whole list, and a missing key leaves the line lossless.
  const auto loss = stored.find("loss");
  if (loss != stored.end()) {
    std::vector<feedline::LossTable::Point> points;
    bool ok = true;
    for (const QString& item : Q(loss->second).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
      const QStringList parts = item.split(QLatin1Char('@'));
      bool a = false, b = false;
      double db = 0, mhz = 0;
      if (parts.size() == 2) {
        db = QLocale::c().toDouble(parts[0].trimmed(), &a);
        mhz = QLocale::c().toDouble(parts[1].trimmed(), &b);
      }
      ok = ok && a && b && std::isfinite(db) && std::isfinite(mhz);
      points.push_back({mhz * 1e6, db / 100});
    }
    if (ok) {
      loss_->setText(LossText(points, locale_));
    } else {
      refused_["loss"] = loss->second;
      loss_->setText(Q(loss->second));
    }
  }
  length_->setText(text("length", locale_.toString(30)));
  lengthUnit_->setCurrentIndex(choice("lengthUnit", 3, 0));
  loadA_->setText(text("loadA", locale_.toString(75)));
  loadB_->setText(text("loadB", locale_.toString(40)));
  reference_->setText(text("reference", locale_.toString(50)));
  f_->setText(text("f", locale_.toString(145)));
  start_->setText(text("start", locale_.toString(144)));
  stop_->setText(text("stop", locale_.toString(146)));
  points_->setText(text("points", locale_.toString(201)));
  // An empty stored power means the field was cleared, so it stays empty; a missing key gives the
  // 100 W of the example.
  power_->setText(stored.count("power") != 0 && stored.at("power").empty() ? QString() : text("power", locale_.toString(100)));
  const auto cable = stored.find("cable");
  // A stored cable name comes first, even an empty one, which Store writes for a typed or designed
  // line. It matches no cable, so the typed line is chosen unless "line" says designer.
  const std::string wanted = cable != stored.end()  ? cable->second
                             : !startCable.empty() ? startCable
                                                   : std::string(kExampleCable);
  const auto source = stored.find("line");
  if (source != stored.end() && source->second == "designer") {
    line_->setCurrentIndex(kDesignedLine);
  } else if (!ChooseCable(wanted)) {
    line_->setCurrentIndex(kTypedLine);
  }
  ShowLineFigures();
  // A cable's figures take the place of typed ones, refused or not.
  if (line_->currentIndex() != kTypedLine) {
    // The shown figures are now the cable's, so a refused typed Z0, velocity factor or loss no
    // longer applies and is forgotten.
    for (const char* key : {"z0", "vf", "loss"}) refused_.erase(key);
  }
  const auto file = stored.find("file");
  int form = choice("loadForm", 7, 0);
  // The kept file is read once the window is up; until then, and when it
  // cannot be read, the load is "not loaded" with the reason, and the path
  // stays for the next time.
  if (file != stored.end() && !file->second.empty()) {
    const QString path = QFile::decodeName(QByteArray::fromStdString(file->second));
    file_->setText(QDir::toNativeSeparators(path));
    // ReadFile sets filePath_ at once (keep = false), so the file form below stays chosen while
    // the read is still on its way.
    ReadFile(path, false);
  }
  // The file form is kept only with a stored path; otherwise the load falls back to R + jX.
  if (form == static_cast<int>(LoadForm::File) && filePath_.isEmpty()) form = 0;
  loadForm_->setCurrentIndex(form);
  ShowLoadForm();
  // The file's frequencies (index 2) are a valid stored choice only when a file path is known.
  mode_->setCurrentIndex(choice("mode", filePath_.isEmpty() ? 2 : 3, 0));
  ShowFrequencyMode();
  int values[4];
  bool geometry = true;
  // The geometry is used only if all four numbers parse.
  for (int k = 0; k < 4; ++k) {
    const auto it = stored.find(kGeometryKeys[k]);
    bool ok = false;
    values[k] = it == stored.end() ? 0 : Q(it->second).toInt(&ok);
    geometry = geometry && ok;
  }
  if (geometry && values[2] > 0 && values[3] > 0) {
    const QRect wanted(values[0], values[1], values[2], values[3]);
    // A place whose centre is on no screen is not used, and ShowBeside then places the window.
    if (QScreen* screen = QGuiApplication::screenAt(wanted.center())) {
      const QRect area = screen->availableGeometry();
      // The window is shrunk to the screen's free area, then moved fully onto it. On a screen with
      // x from 0 to 1919, an 800-pixel-wide window stored at x 1500 moves to x 1120.
      QRect placed(wanted.topLeft(), wanted.size().boundedTo(area.size()));
      placed.moveLeft(std::clamp(placed.left(), area.left(), area.right() - placed.width() + 1));
      placed.moveTop(std::clamp(placed.top(), area.top(), area.bottom() - placed.height() + 1));
      move(placed.topLeft());
      resize(placed.size());
      // Tells ShowBeside not to move or resize the window again.
      placed_ = true;
    }
  }
  restoring_ = false;
}

void FeedWorkbench::Store() {
  if (settings_ == nullptr) return;
  designer::SettingEntries entries;
  // Only the size comes from normalGeometry when minimized; the position comes from pos().
  const QRect g = isMinimized() ? normalGeometry() : geometry();
  const int values[4] = {pos().x(), pos().y(), g.width(), g.height()};
  for (int k = 0; k < 4; ++k) entries.emplace_back(kGeometryKeys[k], std::to_string(values[k]));
  // An empty cable name stands for the typed or designed line, as Restore reads it.
  entries.emplace_back("cable", inputs_.cable ? inputs_.cable->name : std::string());
  entries.emplace_back("line", line_->currentIndex() == kDesignedLine ? "designer" : "");
  // A refused value still shown as it was read stays in the file as it is.
  const auto kept = [&](const char* key, QLineEdit* e) {
    const auto it = refused_.find(key);
    return it != refused_.end() && e->text() == Q(it->second);
  };
  // A parsable field is written as a settings number and an empty one as an empty string;
  // unparsable text gets no entry.
  const auto number = [&](const char* key, QLineEdit* e) {
    if (kept(key, e)) return;
    const auto v = ParseNumber(e->text(), locale_);
    if (v) entries.emplace_back(key, SettingsNumber(*v).toStdString());
    else if (e->text().trimmed().isEmpty()) entries.emplace_back(key, std::string());
  };
  const auto choice = [&](const char* key, QComboBox* c) {
    const auto it = refusedChoices_.find(key);
    // A choice still on the fallback that replaced a refused stored value gets no entry; any other
    // choice is written.
    if (it == refusedChoices_.end() || c->currentIndex() != it->second.first) {
      entries.emplace_back(key, std::to_string(c->currentIndex()));
    }
  };
  // Only the typed line writes its figures; a cable is stored by its name and a designed line by
  // "designer".
  if (!inputs_.cable && line_->currentIndex() == kTypedLine) {
    number("z0", z0_);
    number("vf", vf_);
    // The typed digits, not their round trip through dB per metre.
    if (const auto loss = kept("loss", loss_) ? std::nullopt : ParseTypedLoss(loss_->text(), locale_)) {
      std::string text;
      // For example, "6,8@100; 9@200" in a German locale is written as its points joined by ',',
      // the separator Restore splits on.
      for (const LossPoint& p : *loss) {
        if (!text.empty()) text += ",";
        text += SettingsNumber(p.dbPer100m).toStdString() + "@" + SettingsNumber(p.mhz).toStdString();
      }
      entries.emplace_back("loss", text);
    }
  }
  number("length", length_);
  choice("lengthUnit", lengthUnit_);
  choice("loadForm", loadForm_);
  number("loadA", loadA_);
  number("loadB", loadB_);
  number("reference", reference_);
  // The path goes in the platform's file-name encoding, which Restore turns back with decodeName.
  entries.emplace_back("file", QFile::encodeName(filePath_).toStdString());
  choice("mode", mode_);
  number("f", f_);
  number("start", start_);
  number("stop", stop_);
  number("points", points_);
  number("power", power_);
  settings_->Write(entries);
}

void FeedWorkbench::DesignChanged() {
  // Other line choices do not depend on the designer, so its changes are ignored then.
  if (line_->currentIndex() == kDesignedLine) Recompute();
}

void FeedWorkbench::ShowDesign(const designer::DesignedLine& line) {
  if (line.model == nullptr) {
    design_->setText(tr("No line: %1").arg(Q(line.error)));
    return;
  }
  QStringList parts;
  for (const rf::Parameter& p : line.model->Parameters()) {
    const auto v = line.inputs.find(p.key);
    // Only required parameters that have a value are listed, and frequency parameters are left
    // out.
    if (p.need != rf::Need::Required || v == line.inputs.end() || p.unit == rf::Unit::Frequency) continue;
    const designer::ShownQuantity q = designer::ShowQuantity(p.unit, v->second, locale_, 4);
    parts << Q(p.label) + QStringLiteral(" = ") + q.number + (q.unit.isEmpty() ? QString() : QStringLiteral(" ") + q.unit);
  }
  QString text = Q(line.model->Name());
  if (!parts.isEmpty()) text += QStringLiteral(": ") + parts.join(QStringLiteral(", "));
  if (!line.ok()) text += QStringLiteral(" — ") + Q(line.error);
  design_->setText(text);
  design_->setAccessibleDescription(text);
  // ShowResults adds the Zc at the marked frequency to this text.
  designText_ = text;
}

void FeedWorkbench::ShowBeside(const QWidget* neighbour) {
  // Only the first showing sizes and places the window, unless Restore has already placed it;
  // later calls only show and raise it.
  if (!placed_) {
    placed_ = true;
    QScreen* screen = neighbour != nullptr ? neighbour->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // Room for the inputs and results beside a chart of a good size.
    const int line = fontMetrics().height();
    // At least 72 by 50 text lines, at most 90 % of the free area. With 16-pixel lines that is at
    // least 1152 × 800.
    const QSize size = sizeHint().expandedTo(QSize(line * 72, line * 50)).boundedTo(area.size() * 9 / 10);
    resize(size);
    if (neighbour != nullptr) move(PlaceBeside(neighbour->frameGeometry(), size, area));
  }
  show();
  // Focus goes to the line chooser only if nothing in the window has it yet, so a reopened window
  // keeps the user's place.
  if (focusWidget() == nullptr) line_->setFocus(Qt::ActiveWindowFocusReason);
  raise();
  activateWindow();
}

void FeedWorkbench::closeEvent(QCloseEvent* event) {
  // Stores on every close; the destructor then finds the window hidden and does not store again.
  Store();
  event->accept();
}

void FeedWorkbench::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A locale set while the window is open is taken at the next recompute.
  if (event->type() == QEvent::LocaleChange) {
    // The new default locale is taken without group separators, as in the constructor; fields
    // already shown keep their text until they are next filled.
    locale_ = QLocale();
    locale_.setNumberOptions(QLocale::OmitGroupSeparator);
  }
}

}  // namespace dresk::feedwindow
