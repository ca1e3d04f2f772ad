// The field solver behind the Line designer's formulas: solves the shown
// line's cross-section on a worker thread once the inputs have settled, so
// that typing never waits for it. A change of the inputs cancels the solve
// under way (through the solver's cancel flag) and starts the wait afresh;
// a solve that takes longer than a moment reports its progress.
#pragma once

#include <QObject>
#include <QTimer>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "fieldsolver/refine.h"
#include "fieldsolver/solver.h"

namespace dresk::designer {

// What the worker is asked: the line's cross-section by its builder's name
// and inputs (SI), solved as is, or, for a refinement, the dimension `key`
// that gives `wanted` ohms (Z0, or Zdiff of a coupled pair), starting from
// the formula's answer.
struct FieldJob {
  std::string type;
  fieldsolver::LineInputs inputs;
  std::string refineKey;  // empty: solve the line as given
  double wanted = 0;
};

struct FieldOutcome {
  bool ok = false;
  fieldsolver::FieldSolution solution;
  double refinedValue = 0;  // the dimension found, for a refinement
  int solves = 0;
  std::string message;  // why there is no solution
};

// The work of one job on the worker thread: the field solver's, unless
// replaced (a test's stand-in for a solve that ignores its cancel flag).
using FieldRunner = std::function<FieldOutcome(const FieldJob&, const fieldsolver::SolveOptions&,
                                               const std::atomic<bool>* cancel, const fieldsolver::Progress&)>;
FieldOutcome RunFieldJob(const FieldJob& job, const fieldsolver::SolveOptions& options, const std::atomic<bool>* cancel,
                         const fieldsolver::Progress& progress);

class FieldCheck : public QObject {
 public:
  explicit FieldCheck(QObject* parent = nullptr);
  // Cancels what runs and waits a moment for it; a worker still busy after
  // that is left to end on its own, reporting nothing: the window, and the
  // program, never wait for a solve.
  ~FieldCheck() override;

  // Solves `job` once nothing has changed for the settling time; cancels
  // whatever was waiting or running.
  void Schedule(const FieldJob& job);
  // Starts `job` now (a refinement the user asked for).
  void StartNow(const FieldJob& job);
  // Drops the waiting and running jobs; nothing is reported for them.
  void Cancel();
  bool Busy() const { return running_ || timer_.isActive(); }
  // Workers alive, the cancelled ones still ending included.
  int Workers() const;

  int settleMs = 300;        // the inputs count as settled after this pause
  int progressAfterMs = 200;  // a solve reports its progress after this time
  int exitWaitMs = 1000;      // how long the destructor waits for a cancelled worker
  fieldsolver::SolveOptions options;
  FieldRunner runner = RunFieldJob;

  std::function<void(const FieldJob&, const FieldOutcome&)> onDone;
  std::function<void(const FieldJob&, double fraction)> onProgress;  // only after progressAfterMs
  std::function<void(const FieldJob&)> onStarted;

  struct Shared;

 private:
  void Start();
  void Finished(int generation, const FieldOutcome& outcome);

  std::shared_ptr<Shared> shared_;  // with the workers, which outlive this object if need be
  QTimer timer_;     // the settling wait, or the wait for a free worker
  QTimer progress_;  // polls the running job's progress
  FieldJob job_;
  int generation_ = 0;
  bool running_ = false;
  qint64 startedAt_ = 0;
  std::shared_ptr<std::atomic<bool>> cancel_;
  std::shared_ptr<std::atomic<double>> fraction_;
};

}  // namespace dresk::designer
