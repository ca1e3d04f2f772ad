// Random-use soak of the window model: seeded sequences of what a user can
// do, invariants checked after every action, and on failure the shortest
// action list that still fails, as a script.
//
// Script lines (blank lines and # comments skipped) use the commands of
// dresk-replay where one exists:
//   click NAME | up NAME | down NAME | type NAME TEXT | focus NAME | leave NAME
//   radio NAME INDEX | answer yes|no | tab INDEX
// and a few of the soak's own:
//   edit NAME TEXT  (an edit inside the focused field; skipped when NAME is not focused)
//   cancel          (Esc)
//   close           (close box: close, destroy, then a new run of the program)
//   move L T W H    (the user drags the window)
//   settings ok|missing|blocked  (working directory: writable, missing, settings file is a directory)
// A tab 2 answered yes ends the run the same way as close, without the close event.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/controls.h"
#include "core/form.h"
#include "tools/replay/headless_platform.h"
#include "tests/support/files.h"

namespace dresk::soak {

// Passes that settle do so within this many nested change events: 6 with
// everyday values, 22 at most over 9 million actions (a diameter near 1E4717
// with impedance and outer diameter both computed, whose field roundings creep
// a digit per pass). Passes that never settle are stopped by the window's own
// limit of 64, which the soak checks separately.
constexpr int kDepthBound = 32;

// ------------------------------------------------------------------- actions

// What a user can do, one command of the script each.
enum class Op : std::uint8_t {
  Click, Up, Down, Type, Edit, Focus, Leave, Radio, Answer, Tab, Cancel, Close, Move, Settings
};
constexpr int kOpCount = 14;
// The command word of an Op.
const char* OpName(Op op);

// The working directory a run of the program finds (the settings command).
enum SettingsMode { kSettingsOk = 0, kSettingsMissing = 1, kSettingsBlocked = 2 };
const char* SettingsModeName(int m);

// One user action.
struct Action {
  Op op = Op::Click;
  std::string control;  // control name, empty when the command takes none
  int arg = 0;          // radio item, tab, answer (1 yes), settings mode
  std::string text;     // typed text
  Rect rect;            // move
};

// An action as a script line, and a list as a script.
std::string Format(const Action& a);
std::string FormatScript(const std::vector<Action>& actions);

// Reads a script; false with the line number in `problem` on a malformed line.
bool ParseScript(const std::string& script, std::vector<Action>* out, std::string* problem);

// ---------------------------------------------------------------- statistics

// The error boxes the calculator may show, by kind.
enum MessageKind { kNotValid, kDivision, kInvalid, kOverflow, kUnableToWrite, kMessageKinds };
// The message of a kind, with "..." for what varies.
const char* MessageKindName(int k);

constexpr int kMaxControls = 256;

// What a soak did. Plain data, so that a forked run can hand it back through
// shared memory.
struct Stats {
  std::uint64_t actions = 0;   // generated or replayed
  std::uint64_t skipped = 0;   // not reachable when their turn came
  std::uint64_t runs = 1;      // program runs (a close or exit starts the next)
  int maxDepth = 0;
  int maxSettledDepth = 0;        // deepest nesting of passes that settled by themselves
  // Actions whose settling passes took their run's deepest nesting to d.
  std::uint64_t settledAt[Window::kMaxChangeDepth + 1] = {};
  std::uint64_t guardStops = 0;  // actions in which the window's nesting limit stopped change events
  std::uint64_t errors[kMessageKinds] = {};
  std::uint64_t ops[kOpCount] = {};
  std::uint32_t clicks[kMaxControls] = {};
  std::uint32_t ups[kMaxControls] = {};
  std::uint32_t downs[kMaxControls] = {};
  std::uint32_t types[kMaxControls] = {};
  std::uint32_t edits[kMaxControls] = {};
  std::uint32_t radio[kMaxControls][8] = {};
  std::uint32_t tabs[3][2] = {};  // by tab and answer
  std::uint32_t settings[3] = {};
};

// ------------------------------------------------------------------- harness

// A broken invariant, or none.
struct Failure {
  std::string kind;  // what a shrunk list must still show, e.g. "nan-text Panel30"
  std::string message;
  bool failed() const { return !kind.empty(); }
};

// An extra invariant for tests of the soak itself: returns a failure kind or "".
using ExtraCheck = std::function<std::string(TForm1&)>;

// One user's machine: a working directory of its own and the program run
// after run in it. Execute does what a user does; Check holds the window to
// the invariants after it.
class Harness {
 public:
  explicit Harness(ExtraCheck extra = nullptr);
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  TForm1& form() { return *form_; }
  HeadlessPlatform& platform() { return *platform_; }
  const Stats& stats() const { return stats_; }
  Stats& stats() { return stats_; }

  ControlId Id(const std::string& name) const { return form_->window.Id(name); }

  // Whether a control is shown: itself and every parent visible.
  bool Shown(ControlId id) const;

  // Whether the mouse can reach a control: a click at its centre lands on it
  // and not on something stacked above.
  bool Hittable(ControlId id) const;

  // Whether the user could do the action now.
  bool Reachable(const Action& a) const;

  static bool FocusableKind(Kind k);
  bool Focusable(ControlId id) const;

  // Runs one action when the user could do it now; false when skipped.
  bool Execute(const Action& a);

  // The invariants after an executed action.
  Failure Check(const Action& a);

  int settingsMode() const { return settingsMode_; }

 private:
  std::string Dir() const;
  void EndRun();
  void StartRun();
  ControlId HitAt(ControlId parent, int x, int y) const;
  const std::vector<ControlId>& ChildrenOf(ControlId parent) const;

  ExtraCheck extra_;
  support::TempDir root_{"dresk-soak"};
  std::unique_ptr<HeadlessPlatform> platform_;
  std::unique_ptr<TForm1> form_;
  std::vector<std::string> userText_;
  Stats stats_;
  int settingsMode_ = kSettingsOk;
  bool answerYes_ = false;
  std::vector<HeadlessPlatform::Box> endedBoxes_;
  std::string endedPath_;
  bool unableExpected_ = false;
  bool placementMismatch_ = false;
  int depthBefore_ = 0;
  int suppressedBefore_ = 0;
  std::string placementMessage_;
  mutable std::vector<std::vector<ControlId>> children_;
};

// ------------------------------------------------------ runs in a child process

// What a run in a child process came to.
struct Outcome {
  enum Status { kPassed, kFailed, kCrashed, kHung } status = kPassed;
  std::uint64_t index = 0;  // the failing action (kFailed, kCrashed, kHung)
  std::string kind;         // kFailed: the failure's kind; kCrashed: how it died
  std::string message;
  Stats stats;
  bool SameAs(const Outcome& o) const { return status == o.status && kind == o.kind; }
};

struct Options {
  // A child that finishes no action in this much CPU time (or ten times it,
  // at least 10 s, on the clock) is killed and reported as hung.
  int hangMillis = 30000;
  ExtraCheck extra;
  int shrinkBudget = 4000;   // candidate runs at most
  bool quietCandidates = true;
};

// A generated run of `count` actions from `seed`, in a child process.
Outcome RunGenerated(std::uint64_t seed, std::uint64_t count, const Options& o);

// The first `count` actions `seed` generates; those before the last are
// executed to get there, so they must be known to run.
std::vector<Action> Regenerate(std::uint64_t seed, std::uint64_t count, const ExtraCheck& extra);

// A soak's result: on failure the shortest list found that fails the same way.
struct Report {
  Outcome outcome;
  std::uint64_t seed = 0;
  std::vector<Action> minimal;
  int candidatesRun = 0;
  double seconds = 0;
  // The failure and its list as a script, ready to paste into a test.
  std::string Text() const;
};

// Runs a seed; on failure finds the shortest reproducing list.
Report Soak(std::uint64_t seed, std::uint64_t count, const Options& o);

// For regression tests: runs a script in this process and returns "" or
// the first failure.
std::string ReplayScript(const std::string& script, const ExtraCheck& extra = nullptr);

}  // namespace dresk::soak
