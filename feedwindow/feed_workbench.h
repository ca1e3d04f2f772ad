// The feed-line workbench: a cable, or typed line figures, of a given length
// into a load, at one frequency or over a band. Inputs on the left; on the
// right the Smith chart and the plots over the band. Every change
// recomputes through the feed-line engine; every result explains itself in
// its tooltip. The sweep, the input's reflection and the chart can be saved.
#pragma once

#include <QLocale>
#include <QWidget>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/cables.h"
#include "designer/designed_line.h"
#include "designer/designer_settings.h"
#include "feedwindow/workbench_model.h"

class QAction;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QThreadPool;

namespace dresk::designer {
class ResultField;
}

namespace dresk::feedwindow {

class BandPlots;
class SmithChart;

class FeedWorkbench : public QWidget {
 public:
  // `cables`: the cable list and the user's own cables, in menu order.
  // `settings` may be null (nothing is kept); it must outlive the window.
  // `startCable` is the line when the settings keep none (the calculator's
  // chosen cable); empty: the worked example's RG-213.
  FeedWorkbench(std::vector<Cable> cables, designer::DesignerSettings* settings, const std::string& startCable = {},
                QWidget* parent = nullptr);
  ~FeedWorkbench() override;

  // Shows and raises the window: where it was last time, else beside
  // `neighbour` (may be null) where the screen has room.
  void ShowBeside(const QWidget* neighbour);
  // Chooses a cable by name (the calculator's choice); false if unlisted.
  bool ChooseCable(const std::string& name);

  const WorkbenchInputs& Inputs() const { return inputs_; }
  const WorkbenchResult& Result() const { return *result_; }
  SmithChart* Chart() const { return chart_; }
  BandPlots* Plots() const { return plots_; }

  // The inputs and every result, a labelled line each.
  QString AllText() const;
  void Store();

  // The exports, to a path chosen already (the window's buttons ask for
  // it with the save dialog). False with a message in the status line.
  bool SaveCsv(const QString& path);
  bool SaveTouchstone(const QString& path);
  bool SaveChartSvg(const QString& path);
  bool SaveChartPng(const QString& path);
  // Reads a Touchstone one-port as the load, off the window's thread (a
  // drive that hangs or a pipe no one writes never holds the window); a
  // faulty file changes nothing but the status line. False for no path.
  bool OpenTouchstone(const QString& path);
  // A measurement file is being read; its result comes by the event loop.
  bool ReadingFile() const { return readingFile_; }
  // The load's file as the settings keep it, read or not.
  const QString& FilePath() const { return filePath_; }

  // A band of many points is computed off the window's thread, the last
  // result staying on show; the new one comes by the event loop. True
  // while one is on its way.
  bool Busy() const { return pending_ > 0; }
  // Waits for the result on its way and shows it (tests, benchmarks).
  void WaitForResult();

  // F1: the program's help at the window's page.
  std::function<void()> onHelp;

  // The Line designer's line as a feed line: the program hands over the
  // open designer's line (or the one its settings keep) and opens it.
  std::function<designer::DesignedLine()> designedLine;
  std::function<void()> openLineDesigner;
  // The designer's line has changed: recomputed when it is the line here.
  void DesignChanged();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  struct ResultRow {
    std::string key;
    QLabel* label = nullptr;
    designer::ResultField* value = nullptr;
  };

  void BuildWindow();
  QLineEdit* AddField(QGridLayout* grid, int row, const QString& label, const char* key, const QString& unit,
                      QLabel** labelOut = nullptr);
  void AddResult(const char* key, const QString& label);
  void ShowLineFigures();
  void ShowDesign(const designer::DesignedLine& line);
  void ShowLoadForm();
  void ShowFrequencyMode();
  void ReadInputs();
  void Recompute();
  void ShowResults();
  void ShowComputed(std::shared_ptr<const WorkbenchResult> result);
  void SetStatus(const QString& text, bool error);
  void Restore(const std::string& startCable);
  void SaveWithDialog(const QString& title, const QString& filter, const QString& suffix,
                      bool (FeedWorkbench::*save)(const QString&));
  bool WriteFile(const QString& path, const QByteArray& bytes);
  // `keep`: a fault leaves the load as it was (Browse); else the path
  // becomes the load's, unread with the reason (the settings, the typed path).
  void ReadFile(const QString& path, bool keep);
  void FileArrived(int request, const QString& path, bool keep, const std::optional<feedline::OnePort>& data,
                   const QString& problem);

  std::vector<Cable> cables_;
  designer::DesignerSettings* settings_;
  QLocale locale_;
  WorkbenchInputs inputs_;
  std::shared_ptr<const WorkbenchResult> result_;
  QString filePath_;     // the load's file, kept even when it cannot be read
  QString fileProblem_;  // why filePath_ gives no load; empty when it does
  int fileRequest_ = 0;  // the latest read; earlier ones arriving late are dropped
  bool readingFile_ = false;
  int pending_ = 0;  // results being computed off the window's thread
  QThreadPool* pool_ = nullptr;  // one worker, for bands of many points
  // The latest inputs' number; a result computed for others is dropped.
  std::shared_ptr<std::atomic<int>> latest_ = std::make_shared<std::atomic<int>>(0);
  bool placed_ = false;
  bool restoring_ = false;
  // Keys of the settings file refused as they stand ("nan", a choice out of
  // range): named in the status line and written back only once changed.
  std::map<std::string, std::string> refused_;
  std::map<std::string, std::pair<int, std::string>> refusedChoices_;  // the choice shown instead, the text
  bool inputError_ = false;

  QComboBox* line_ = nullptr;
  QLabel* designLabel_ = nullptr;
  QLabel* design_ = nullptr;
  QString designText_;  // the designed line without its Zc
  QPushButton* openDesigner_ = nullptr;
  std::vector<QWidget*> figureWidgets_;  // the rows of typed or listed figures
  QLineEdit* z0_ = nullptr;
  QLineEdit* vf_ = nullptr;
  QLineEdit* loss_ = nullptr;
  QLineEdit* length_ = nullptr;
  QComboBox* lengthUnit_ = nullptr;
  QComboBox* loadForm_ = nullptr;
  QLabel* loadALabel_ = nullptr;
  QLabel* loadBLabel_ = nullptr;
  QLabel* loadAUnit_ = nullptr;
  QLabel* loadBUnit_ = nullptr;
  QLabel* referenceLabel_ = nullptr;
  QLabel* referenceUnit_ = nullptr;
  QLineEdit* loadA_ = nullptr;
  QLineEdit* loadB_ = nullptr;
  QLineEdit* reference_ = nullptr;
  QLabel* fileLabel_ = nullptr;
  QLineEdit* file_ = nullptr;
  QPushButton* browse_ = nullptr;
  QComboBox* mode_ = nullptr;
  QLabel* fLabel_ = nullptr;
  QLabel* fUnit_ = nullptr;
  QLineEdit* f_ = nullptr;
  std::vector<QWidget*> bandWidgets_;
  QLineEdit* start_ = nullptr;
  QLineEdit* stop_ = nullptr;
  QLineEdit* points_ = nullptr;
  QLineEdit* power_ = nullptr;
  QLabel* resultsTitle_ = nullptr;
  QGridLayout* resultGrid_ = nullptr;
  std::vector<ResultRow> results_;
  QLabel* status_ = nullptr;
  QPushButton* copyAll_ = nullptr;
  QPushButton* export_ = nullptr;
  QAction* toTouchstone_ = nullptr;
  QPushButton* help_ = nullptr;
  QPushButton* close_ = nullptr;
  SmithChart* chart_ = nullptr;
  BandPlots* plots_ = nullptr;
};

}  // namespace dresk::feedwindow
