// The field solver's line in the explanation of the line geometry's
// impedance: the solution of the geometry shown, computed on a worker
// thread the first time it is asked for and kept by geometry, so that a
// hover never waits for a solve.
#pragma once

#include <QObject>
#include <QThreadPool>
#include <atomic>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "core/explain.h"

namespace dresk {

class SolverTips : public QObject {
 public:
  explicit SolverTips(QObject* parent = nullptr);
  ~SolverTips() override;

  // The line to add to the explanation of control `id`: the comparison for
  // a geometry solved before, "Field solver: solving…" while it is being
  // solved (`ready` then runs on the window's thread once it is done), a
  // geometry the solver refuses with its reason; empty for controls without
  // a line geometry.
  std::string LineFor(const TForm1& f, ControlId id, const std::function<void()>& ready);

  // Whether a solve is under way.
  bool Busy() const { return !pending_.empty(); }

 private:
  QThreadPool pool_;
  std::atomic<bool> stop_{false};
  std::map<std::string, std::string> lines_;  // by geometry
  std::set<std::string> pending_;
};

// `tip` (rich text in <qt>…</qt>) with `line` added as its last line.
QString WithLine(const QString& tip, const std::string& line);

}  // namespace dresk
