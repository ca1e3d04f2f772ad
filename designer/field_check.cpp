#include "designer/field_check.h"

#include <QDateTime>

#include "fieldsolver/builders.h"

namespace dresk::designer {

namespace {

FieldOutcome Run(const FieldJob& job, const std::atomic<bool>* cancel, const fieldsolver::Progress& progress) {
  FieldOutcome outcome;
  fieldsolver::SolveFailure failure;
  if (!job.refineKey.empty()) {
    fieldsolver::Refinement refined;
    outcome.ok = fieldsolver::RefineDimension(job.type, job.inputs, job.refineKey, job.wanted, fieldsolver::SolveOptions{},
                                              &refined, &failure, cancel, progress);
    outcome.solution = refined.solution;
    outcome.refinedValue = refined.value;
    outcome.solves = refined.solves;
  } else {
    fieldsolver::CrossSection section;
    std::string error;
    if (!fieldsolver::BuildLine(job.type, job.inputs, &section, &error)) {
      failure.message = error;
    } else {
      outcome.ok = fieldsolver::Solve(section, fieldsolver::SolveOptions{}, &outcome.solution, &failure, cancel, progress);
      outcome.solves = 1;
    }
  }
  if (!outcome.ok) outcome.message = failure.message;
  return outcome;
}

}  // namespace

FieldCheck::FieldCheck(QObject* parent) : QObject(parent) {
  // One solve at a time: a cancelled one ends within a row of its matrix.
  pool_.setMaxThreadCount(1);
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
  // The worker sees the flag at its next row; nothing it reports reaches
  // this object once it is gone.
  pool_.waitForDone();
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
  const int generation = ++generation_;
  cancel_ = std::make_shared<std::atomic<bool>>(false);
  fraction_ = std::make_shared<std::atomic<double>>(0.0);
  running_ = true;
  startedAt_ = QDateTime::currentMSecsSinceEpoch();
  progress_.start();
  if (onStarted) onStarted(job_);
  const FieldJob job = job_;
  const std::shared_ptr<std::atomic<bool>> cancel = cancel_;
  const std::shared_ptr<std::atomic<double>> fraction = fraction_;
  pool_.start([this, job, cancel, fraction, generation] {
    const FieldOutcome outcome = Run(job, cancel.get(), [fraction](double f) { fraction->store(f); });
    if (cancel->load()) return;
    // Back on the window's thread; dropped if this object is gone by then.
    QMetaObject::invokeMethod(this, [this, generation, outcome] { Finished(generation, outcome); }, Qt::QueuedConnection);
  });
}

void FieldCheck::Finished(int generation, const FieldOutcome& outcome) {
  if (generation != generation_) return;  // a later change replaced it
  running_ = false;
  progress_.stop();
  cancel_.reset();
  if (onDone) onDone(job_, outcome);
}

}  // namespace dresk::designer
