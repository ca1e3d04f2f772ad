#include "designer/field_check.h"

#include <QDateTime>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "fieldsolver/builders.h"

namespace dresk::designer {

// What the window's object and its workers share: the object to report to
// (null once it is gone) and how many workers are alive.
struct FieldCheck::Shared {
  std::mutex mutex;
  std::condition_variable ended;
  FieldCheck* owner = nullptr;
  int workers = 0;
};

namespace {

// Workers of one FieldCheck at once: the current solve and one cancelled
// solve still ending. A further one waits for one of them, so that a solve
// that does not see its cancel flag soon costs one solve's memory, not one
// per keystroke.
constexpr int kMaxWorkers = 2;
constexpr int kRetryMs = 50;

}  // namespace

FieldOutcome RunFieldJob(const FieldJob& job, const fieldsolver::SolveOptions& options, const std::atomic<bool>* cancel,
                         const fieldsolver::Progress& progress) {
  FieldOutcome outcome;
  fieldsolver::SolveFailure failure;
  if (!job.refineKey.empty()) {
    fieldsolver::Refinement refined;
    outcome.ok = fieldsolver::RefineDimension(job.type, job.inputs, job.refineKey, job.wanted, options, &refined,
                                              &failure, cancel, progress);
    outcome.solution = refined.solution;
    outcome.refinedValue = refined.value;
    outcome.solves = refined.solves;
  } else {
    fieldsolver::CrossSection section;
    std::string error;
    if (!fieldsolver::BuildLine(job.type, job.inputs, &section, &error)) {
      failure.message = error;
    } else {
      outcome.ok = fieldsolver::Solve(section, options, &outcome.solution, &failure, cancel, progress);
      outcome.solves = 1;
    }
  }
  if (!outcome.ok) outcome.message = failure.message;
  return outcome;
}

FieldCheck::FieldCheck(QObject* parent) : QObject(parent), shared_(std::make_shared<Shared>()) {
  shared_->owner = this;
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, [this] { Start(); });
  progress_.setInterval(100);
  connect(&progress_, &QTimer::timeout, this, [this] {
    if (!running_ || !fraction_) return;
    if (QDateTime::currentMSecsSinceEpoch() - startedAt_ < progressAfterMs) return;
    if (onProgress) onProgress(job_, fraction_->load());
  });
}

FieldCheck::~FieldCheck() {
  Cancel();
  std::unique_lock<std::mutex> lock(shared_->mutex);
  // Nothing a worker reports reaches this object from now on.
  shared_->owner = nullptr;
  // A cancelled solve ends within a row of its matrix: wait for that, not
  // for a solve that does not look at its flag.
  shared_->ended.wait_for(lock, std::chrono::milliseconds(exitWaitMs), [this] { return shared_->workers == 0; });
}

int FieldCheck::Workers() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return shared_->workers;
}

void FieldCheck::Schedule(const FieldJob& job) {
  Cancel();
  job_ = job;
  timer_.start(settleMs);
}

void FieldCheck::StartNow(const FieldJob& job) {
  Cancel();
  job_ = job;
  Start();
}

void FieldCheck::Cancel() {
  ++generation_;
  timer_.stop();
  progress_.stop();
  if (cancel_) cancel_->store(true);
  cancel_.reset();
  running_ = false;
}

void FieldCheck::Start() {
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    if (shared_->workers >= kMaxWorkers) {
      timer_.start(kRetryMs);
      return;
    }
    ++shared_->workers;
  }
  const int generation = ++generation_;
  cancel_ = std::make_shared<std::atomic<bool>>(false);
  fraction_ = std::make_shared<std::atomic<double>>(0.0);
  running_ = true;
  startedAt_ = QDateTime::currentMSecsSinceEpoch();
  progress_.start();
  if (onStarted) onStarted(job_);
  // Without a delay the progress shows from the start, not at the first poll.
  if (progressAfterMs <= 0 && onProgress) onProgress(job_, 0.0);
  // Each solve on a thread of its own: one that is slow to see its cancel
  // flag holds up no later one.
  std::thread([shared = shared_, run = runner, options = options, job = job_, cancel = cancel_, fraction = fraction_,
               generation] {
    const FieldOutcome outcome = run(job, options, cancel.get(), [fraction](double f) { fraction->store(f); });
    std::lock_guard<std::mutex> lock(shared->mutex);
    --shared->workers;
    shared->ended.notify_all();
    if (cancel->load() || shared->owner == nullptr) return;
    // Back on the window's thread; the lock keeps the object alive until posted.
    FieldCheck* owner = shared->owner;
    QMetaObject::invokeMethod(owner, [owner, generation, outcome] { owner->Finished(generation, outcome); },
                              Qt::QueuedConnection);
  }).detach();
}

void FieldCheck::Finished(int generation, const FieldOutcome& outcome) {
  if (generation != generation_) return;  // a later change replaced it
  running_ = false;
  progress_.stop();
  cancel_.reset();
  if (onDone) onDone(job_, outcome);
}

}  // namespace dresk::designer
