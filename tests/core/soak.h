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

#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/field_typing.h"
#include "core/form.h"
#include "core/number_text.h"
#include "shell/logic/headless_platform.h"
#include "shell/logic/placement.h"
#include "shell/logic/settings_file.h"

namespace dresk::soak {

// Passes that settle do so within this many nested change events: 6 with
// everyday values, 22 at most over 9 million actions (a diameter near 1E4717
// with impedance and outer diameter both computed, whose field roundings creep
// a digit per pass). Passes that never settle are stopped by the window's own
// limit of 64, which the soak checks separately.
constexpr int kDepthBound = 32;

enum class Op : std::uint8_t {
  Click, Up, Down, Type, Edit, Focus, Leave, Radio, Answer, Tab, Cancel, Close, Move, Settings
};
constexpr int kOpCount = 14;
inline const char* OpName(Op op) {
  static const char* const names[kOpCount] = {"click", "up",  "down",   "type", "edit",  "focus", "leave",
                                              "radio", "answer", "tab", "cancel", "close", "move", "settings"};
  return names[static_cast<int>(op)];
}

enum SettingsMode { kSettingsOk = 0, kSettingsMissing = 1, kSettingsBlocked = 2 };
inline const char* SettingsModeName(int m) {
  return m == kSettingsMissing ? "missing" : m == kSettingsBlocked ? "blocked" : "ok";
}

struct Action {
  Op op = Op::Click;
  std::string control;  // control name, empty when the command takes none
  int arg = 0;          // radio item, tab, answer (1 yes), settings mode
  std::string text;     // typed text
  Rect rect;            // move
};

inline std::string Format(const Action& a) {
  std::string line = OpName(a.op);
  switch (a.op) {
    case Op::Click: case Op::Up: case Op::Down: case Op::Focus: case Op::Leave:
      return line + " " + a.control;
    case Op::Type: case Op::Edit:
      line += " " + a.control;
      if (!a.text.empty()) line += " " + a.text;
      return line;
    case Op::Radio: return line + " " + a.control + " " + std::to_string(a.arg);
    case Op::Answer: return line + (a.arg ? " yes" : " no");
    case Op::Tab: return line + " " + std::to_string(a.arg);
    case Op::Cancel: case Op::Close: return line;
    case Op::Move:
      return line + " " + std::to_string(a.rect.left) + " " + std::to_string(a.rect.top) + " " +
             std::to_string(a.rect.width) + " " + std::to_string(a.rect.height);
    case Op::Settings: return line + " " + SettingsModeName(a.arg);
  }
  return line;
}

inline std::string FormatScript(const std::vector<Action>& actions) {
  std::string out;
  for (const Action& a : actions) out += Format(a) + "\n";
  return out;
}

// Reads a script; false with the line number in `problem` on a malformed line.
inline bool ParseScript(const std::string& script, std::vector<Action>* out, std::string* problem) {
  out->clear();
  std::istringstream in(script);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    line = line.substr(first);
    std::istringstream words(line);
    std::string cmd;
    words >> cmd;
    std::vector<std::string> args;
    for (std::string w; words >> w;) args.push_back(w);
    Action a;
    int op = -1;
    for (int i = 0; i < kOpCount; ++i) {
      if (cmd == OpName(static_cast<Op>(i))) op = i;
    }
    const auto bad = [&]() {
      *problem = "line " + std::to_string(number) + ": " + line;
      return false;
    };
    if (op < 0) return bad();
    a.op = static_cast<Op>(op);
    switch (a.op) {
      case Op::Click: case Op::Up: case Op::Down: case Op::Focus: case Op::Leave:
        if (args.size() != 1) return bad();
        a.control = args[0];
        break;
      case Op::Type: case Op::Edit: {
        // The text is the rest of the line after the name and one blank.
        const std::size_t nameStart = line.find_first_not_of(" \t", cmd.size());
        if (nameStart == std::string::npos) return bad();
        const std::size_t nameEnd = line.find_first_of(" \t", nameStart);
        a.control = line.substr(nameStart, nameEnd - nameStart);
        if (nameEnd != std::string::npos) a.text = line.substr(nameEnd + 1);
        break;
      }
      case Op::Radio:
        if (args.size() != 2) return bad();
        a.control = args[0];
        a.arg = std::atoi(args[1].c_str());
        break;
      case Op::Answer:
        if (args.size() != 1 || (args[0] != "yes" && args[0] != "no")) return bad();
        a.arg = args[0] == "yes";
        break;
      case Op::Tab:
        if (args.size() != 1) return bad();
        a.arg = std::atoi(args[0].c_str());
        if (a.arg < 0 || a.arg > 2) return bad();
        break;
      case Op::Cancel: case Op::Close:
        if (!args.empty()) return bad();
        break;
      case Op::Move:
        if (args.size() != 4) return bad();
        a.rect = {std::atoi(args[0].c_str()), std::atoi(args[1].c_str()), std::atoi(args[2].c_str()),
                  std::atoi(args[3].c_str())};
        break;
      case Op::Settings:
        if (args.size() != 1) return bad();
        if (args[0] == "ok") a.arg = kSettingsOk;
        else if (args[0] == "missing") a.arg = kSettingsMissing;
        else if (args[0] == "blocked") a.arg = kSettingsBlocked;
        else return bad();
        break;
    }
    out->push_back(std::move(a));
  }
  return true;
}

// ---------------------------------------------------------------- statistics

enum MessageKind { kNotValid, kDivision, kInvalid, kOverflow, kUnableToWrite, kMessageKinds };
inline const char* MessageKindName(int k) {
  static const char* const names[kMessageKinds] = {"'...' is not a valid floating point value.",
                                                   "Floating point division by zero.",
                                                   "Invalid floating point operation.",
                                                   "Floating point overflow.", "Unable to write to ..."};
  return names[k];
}

constexpr int kMaxControls = 256;

// Plain data, so that a forked run can hand it back through shared memory.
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

struct Failure {
  std::string kind;  // what a shrunk list must still show, e.g. "nan-text Panel30"
  std::string message;
  bool failed() const { return !kind.empty(); }
};

// An extra invariant for tests of the soak itself: returns a failure kind or "".
using ExtraCheck = std::function<std::string(TForm1&)>;

inline bool HasNanOrInf(const std::string& text) {
  const auto low = [&](std::size_t i) { return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i]))); };
  for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
    const char a = low(i);
    if (a == 'n' && low(i + 1) == 'a' && low(i + 2) == 'n') return true;
    if (a == 'i' && low(i + 1) == 'n' && low(i + 2) == 'f') return true;
  }
  return false;
}

// One user's machine: a working directory of its own and the program run
// after run in it.
class Harness {
 public:
  explicit Harness(ExtraCheck extra = nullptr) : extra_(std::move(extra)) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/dresk-soak-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    root_ = buffer.data();
    std::filesystem::create_directories(root_ + "/blocked/" + kSettingsFileName);
    CurrentNumberFormat() = NumberFormat{};
    StartRun();
  }
  ~Harness() {
    form_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  TForm1& form() { return *form_; }
  HeadlessPlatform& platform() { return *platform_; }
  const Stats& stats() const { return stats_; }
  Stats& stats() { return stats_; }

  ControlId Id(const std::string& name) const { return form_->window.Id(name); }

  // Whether a control is shown: itself and every parent visible.
  bool Shown(ControlId id) const {
    const Window& w = form_->window;
    for (ControlId c = id; c > 0; c = w[c].parent) {
      if (!w[c].visible) return false;
    }
    return true;
  }

  // Whether the mouse can reach a control: a click at its centre lands on it
  // and not on something stacked above.
  bool Hittable(ControlId id) const {
    if (!Shown(id)) return false;
    const Window& w = form_->window;
    int x = w[id].bounds.left + w[id].bounds.width / 2;
    int y = w[id].bounds.top + w[id].bounds.height / 2;
    for (ControlId c = w[id].parent; c > 0; c = w[c].parent) {
      x += w[c].bounds.left;
      y += w[c].bounds.top;
    }
    return HitAt(0, x, y) == id;
  }

  bool Reachable(const Action& a) const {
    if (a.control.empty()) {
      return a.op == Op::Answer || a.op == Op::Tab || a.op == Op::Cancel || a.op == Op::Close ||
             a.op == Op::Move || a.op == Op::Settings;
    }
    const ControlId id = Id(a.control);
    if (id == kNoControl) return false;
    const Window& w = form_->window;
    const Kind kind = w[id].design->kind;
    switch (a.op) {
      case Op::Click:
        return kind != Kind::RadioGroup && kind != Kind::TabSet && Hittable(id);
      case Op::Up: case Op::Down:
        return kind == Kind::SpinButton && Shown(id);
      case Op::Type:
        return kind == Kind::NumEdit && Shown(id);
      case Op::Edit:
        return kind == Kind::NumEdit && w.Focused() == id;
      case Op::Focus:
        return Focusable(id) && Shown(id);
      case Op::Leave:
        return w.Focused() == id;
      case Op::Radio:
        return kind == Kind::RadioGroup && Shown(id) && a.arg >= 0 &&
               a.arg < static_cast<int>(w[id].design->items.size());
      default:
        return false;
    }
  }

  static bool FocusableKind(Kind k) {
    return k == Kind::NumEdit || k == Kind::SpinButton || k == Kind::RadioGroup || k == Kind::BitBtn ||
           k == Kind::ColorButton;
  }
  bool Focusable(ControlId id) const {
    return FocusableKind(form_->window[id].design->kind) && form_->window[id].design->tabOrder >= 0;
  }

  // Runs one action when the user could do it now; false when skipped.
  bool Execute(const Action& a) {
    ++stats_.actions;
    if (!Reachable(a)) {
      ++stats_.skipped;
      return false;
    }
    ++stats_.ops[static_cast<int>(a.op)];
    const ControlId id = a.control.empty() ? kNoControl : Id(a.control);
    const auto count = [&](std::uint32_t* table) {
      if (id >= 0 && id < kMaxControls) ++table[id];
    };
    platform_->boxes.clear();
    platform_->helpRequests.clear();
    unableExpected_ = false;
    depthBefore_ = form_->window.MaxChangeDepth();
    suppressedBefore_ = form_->window.SuppressedChanges();
    TForm1& f = *form_;
    switch (a.op) {
      case Op::Click: count(stats_.clicks); f.UserClick(id); break;
      case Op::Up: count(stats_.ups); f.UserSpinUp(id); break;
      case Op::Down: count(stats_.downs); f.UserSpinDown(id); break;
      case Op::Type:
        count(stats_.types);
        userText_[Slot(id)] = a.text;
        f.UserType(id, a.text);
        break;
      case Op::Edit:
        count(stats_.edits);
        userText_[Slot(id)] = a.text;
        f.UserEdit(id, a.text);
        break;
      case Op::Focus: f.UserFocus(id); break;
      case Op::Leave: f.UserLeave(id); break;
      case Op::Radio:
        if (id < kMaxControls && a.arg < 8) ++stats_.radio[id][a.arg];
        f.UserSelectRadio(id, a.arg);
        break;
      case Op::Answer:
        answerYes_ = a.arg != 0;
        platform_->answerYes = answerYes_;
        break;
      case Op::Tab:
        ++stats_.tabs[a.arg][answerYes_ ? 1 : 0];
        f.UserPressTab(a.arg);
        if (platform_->terminated) {
          f.UserDestroy();
          EndRun();
        }
        break;
      case Op::Cancel: f.UserCancelKey(); break;
      case Op::Close:
        f.UserClose();
        f.UserDestroy();
        EndRun();
        break;
      case Op::Move: platform_->SetWindowBounds(a.rect); break;
      case Op::Settings:
        ++stats_.settings[a.arg];
        settingsMode_ = a.arg;
        platform_->currentDir = Dir();
        break;
    }
    return true;
  }

  // The invariants after an executed action.
  Failure Check(const Action& a) {
    TForm1& f = *form_;
    // Boxes shown during the action (those of an ended run included).
    int unable = 0;
    for (const auto* boxes : {&endedBoxes_, &platform_->boxes}) {
      for (const HeadlessPlatform::Box& box : *boxes) {
        if (box.kind == "error") {
          const int k = Classify(box.text);
          if (k < 0) return {"error-text", "unexpected error box: " + box.text};
          ++stats_.errors[k];
          if (k == kUnableToWrite) {
            ++unable;
            const std::string expected = "Unable to write to " + endedPath_ + ".";
            if (!unableExpected_ || box.text != expected) {
              return {"unable-to-write", "unexpected box: " + box.text};
            }
          }
        } else if (box.kind == "information") {
          if (!(a.op == Op::Tab && a.arg == 1)) return {"information-box", "information box outside About"};
        } else if (box.kind == "confirm") {
          if (!(a.op == Op::Tab && a.arg == 2) || box.text != "Do you wish to exit now ?") {
            return {"confirm-box", "unexpected question: " + box.text};
          }
        } else {
          return {"box-kind", "unknown box kind " + box.kind};
        }
      }
    }
    if (unableExpected_ && unable != 1) {
      return {"unable-to-write", "placement save failed in " + endedPath_ + " with " + std::to_string(unable) +
                                     " error boxes instead of one"};
    }
    endedBoxes_.clear();
    if (placementMismatch_) {
      placementMismatch_ = false;
      return {"placement", placementMessage_};
    }
    for (int i = 0; i < f.window.Count(); ++i) {
      const std::string& text = f.window[i].text;
      if (!HasNanOrInf(text)) continue;
      // The user's own text stays until something reformats it.
      if (f.window[i].design->kind == Kind::NumEdit && text == userText_[Slot(i)]) continue;
      return {"nan-text " + f.window[i].design->name, f.window[i].design->name + " shows '" + text + "'"};
    }
#define DRESK_SOAK_FINITE(field)                                                            \
  if (!std::isfinite(f.state.field)) {                                                          \
    char value[64];                                                                         \
    std::snprintf(value, sizeof value, "%Lg", f.state.field);                                   \
    return {"state " #field, "CalcState." #field " is " + std::string(value)};              \
  }
    DRESK_SOAK_FINITE(InnerDiameter) DRESK_SOAK_FINITE(OuterDiameter) DRESK_SOAK_FINITE(Impedance)
    DRESK_SOAK_FINITE(VelocityFactor) DRESK_SOAK_FINITE(FrequencyMHz) DRESK_SOAK_FINITE(Wavelength)
    DRESK_SOAK_FINITE(ZinPort) DRESK_SOAK_FINITE(ZoutCombiner) DRESK_SOAK_FINITE(ZRequired)
    DRESK_SOAK_FINITE(FractionDecimal) DRESK_SOAK_FINITE(FeedGain) DRESK_SOAK_FINITE(FocalLength)
    DRESK_SOAK_FINITE(DishGainDbi) DRESK_SOAK_FINITE(DishGainDbd) DRESK_SOAK_FINITE(DishFd)
    DRESK_SOAK_FINITE(DishEfficiency) DRESK_SOAK_FINITE(DishDiameter) DRESK_SOAK_FINITE(ForwardPower)
    DRESK_SOAK_FINITE(ReflectedPower) DRESK_SOAK_FINITE(CouplerDirectivity) DRESK_SOAK_FINITE(Er)
    DRESK_SOAK_FINITE(InnerSpacing) DRESK_SOAK_FINITE(StripThickness) DRESK_SOAK_FINITE(StripWidth)
    DRESK_SOAK_FINITE(StripTermA) DRESK_SOAK_FINITE(StripTermB) DRESK_SOAK_FINITE(StripTermC)
    DRESK_SOAK_FINITE(SavedImpedance)
#undef DRESK_SOAK_FINITE
    // Passes either settle within the bound or never settle, and then the
    // window's limit must stop them (the depth seen after that is the
    // limit's, so later actions of the run are not judged by it).
    const int depth = f.window.MaxChangeDepth();
    stats_.maxDepth = std::max(stats_.maxDepth, depth);
    if (depth < depthBefore_ || f.window.SuppressedChanges() < suppressedBefore_) {
      return {"counters", "the window's nesting counters went back"};
    }
    if (f.window.SuppressedChanges() > suppressedBefore_) {
      ++stats_.guardStops;
      if (depth != Window::kMaxChangeDepth) {
        return {"limit", "change events stopped at depth " + std::to_string(depth)};
      }
    } else if (depthBefore_ <= kDepthBound) {
      stats_.maxSettledDepth = std::max(stats_.maxSettledDepth, depth);
      if (depth > depthBefore_) ++stats_.settledAt[depth];
      if (depth > kDepthBound) {
        return {"depth", "change events nested " + std::to_string(depth) + " deep and settled"};
      }
    }
    if (extra_) {
      const std::string kind = extra_(f);
      if (!kind.empty()) return {kind, "extra check: " + kind};
    }
    return {};
  }

  int settingsMode() const { return settingsMode_; }

 private:
  static int Classify(const std::string& text) {
    static const std::string notValid = "' is not a valid floating point value.";
    // The quoted text may be empty: the pass converts an emptied field without the field's rules.
    if (text.size() > notValid.size() && text.front() == '\'' &&
        text.compare(text.size() - notValid.size(), notValid.size(), notValid) == 0) {
      return kNotValid;
    }
    if (text == "Floating point division by zero.") return kDivision;
    if (text == "Invalid floating point operation.") return kInvalid;
    if (text == "Floating point overflow.") return kOverflow;
    if (text.rfind("Unable to write to ", 0) == 0) return kUnableToWrite;
    return -1;
  }

  static std::size_t Slot(ControlId id) { return static_cast<std::size_t>(id); }

  std::string Dir() const {
    switch (settingsMode_) {
      case kSettingsMissing: return root_ + "/missing";
      case kSettingsBlocked: return root_ + "/blocked";
      default: return root_;
    }
  }

  // The program ends: its boxes are kept for Check, and the next run starts
  // in the same directory and must find the placement just stored.
  void EndRun() {
    const Rect stored = platform_->WindowBounds();
    endedBoxes_ = platform_->boxes;
    endedPath_ = Dir() + "/" + kSettingsFileName;
    unableExpected_ = settingsMode_ != kSettingsOk;
    StartRun();
    ++stats_.runs;
    // No screen is known here: a stored size too small to use opens at the design size.
    const Rect expected = FitPlacement(settingsMode_ == kSettingsOk ? stored : Rect{10, 10, 500, 500}, Rect{});
    if (platform_->WindowBounds() != expected) {
      placementMismatch_ = true;
      const Rect got = platform_->WindowBounds();
      placementMessage_ = "placement after restart " + std::to_string(got.left) + "," + std::to_string(got.top) +
                          "," + std::to_string(got.width) + "," + std::to_string(got.height) +
                          " instead of " + std::to_string(expected.left) + "," + std::to_string(expected.top) +
                          "," + std::to_string(expected.width) + "," + std::to_string(expected.height);
    }
  }

  void StartRun() {
    form_.reset();
    platform_ = std::make_unique<HeadlessPlatform>();
    platform_->currentDir = Dir();
    platform_->answerYes = answerYes_;
    form_ = std::make_unique<TForm1>(*platform_);
    userText_.assign(static_cast<std::size_t>(form_->window.Count()), std::string());
    depthBefore_ = 0;
    suppressedBefore_ = 0;
    form_->UserShow();
    form_->UserActivate();
  }

  ExtraCheck extra_;
  std::string root_;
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

  ControlId HitAt(ControlId parent, int x, int y) const {
    const Window& w = form_->window;
    ControlId best = kNoControl;
    for (ControlId c : ChildrenOf(parent)) {
      const Control& k = w[c];
      if (!k.visible) continue;
      const Rect& b = k.bounds;
      if (x < b.left || y < b.top || x >= b.left + b.width || y >= b.top + b.height) continue;
      if (best == kNoControl || k.order > w[best].order) best = c;
    }
    if (best == kNoControl) return parent;
    return HitAt(best, x - w[best].bounds.left, y - w[best].bounds.top);
  }

  const std::vector<ControlId>& ChildrenOf(ControlId parent) const {
    if (children_.empty()) {
      const Window& w = form_->window;
      children_.resize(static_cast<std::size_t>(w.Count()));
      for (int i = 1; i < w.Count(); ++i) children_[static_cast<std::size_t>(w[i].parent)].push_back(i);
    }
    return children_[static_cast<std::size_t>(parent)];
  }
  mutable std::vector<std::vector<ControlId>> children_;
};

// ----------------------------------------------------------------- generator

// splitmix64: small, fast and the same everywhere.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
  bool Chance(int percent) { return Below(100) < percent; }
  template <class T>
  const T& Pick(const std::vector<T>& v) { return v[static_cast<std::size_t>(Below(static_cast<int>(v.size())))]; }

 private:
  std::uint64_t state_;
};

inline std::string Digits(Rng& r, int count, bool leadingNonZero) {
  std::string s;
  for (int i = 0; i < count; ++i) {
    s.push_back(static_cast<char>('0' + (i == 0 && leadingNonZero ? 1 + r.Below(9) : r.Below(10))));
  }
  return s;
}

// A text a user might put into a field: numbers of every size and sign,
// exponents at and beyond the range, empty texts, lone signs and separators,
// thousands separators, words and garbage.
inline std::string RandomFieldText(Rng& r) {
  static const std::vector<std::string> edges = {
      "", "-", ".", "-.", "+", "+.", "e", "E", "-e", "1e", "1e-", "1e+", ".e1", "0", "-0", "-0.0", "0.", ".5",
      "-.5", "00000", ",", ",,", "1,000.5", "1,0,0", " 7", "7 ", " ", "  -  ", "--1", "1-", "1..2", "1e2e3",
      "nan", "NaN", "inf", "-Infinity", "INF", "0x1A", "$10", "1/2", "\xd9\xa1\xd9\xa2", "5\xc2\xa0", "1e0",
      "-0e-0", "0e99999", "0.0000", "9999999999999999", "99999999999999999999"};
  static const std::vector<std::string> extremes = {
      "1e4000", "-1e4000", "1e-4000", "-1e-4000", "1e-4951", "3.6e-4951", "1e-4960", "1.18973149535723176e4932",
      "1.2e4932", "-1.2e4932", "1e4931", "1e4932", "1e4933", "1e309", "1e-309", "1e-320", "1e300", "-1e300",
      "1e18", "1e19", "2147483648", "-2147483649", "9223372036854775808", "1e-15", "5e-5", "0.00005"};
  const int c = r.Below(100);
  if (c < 35) {
    // Everyday values.
    std::string s = r.Chance(12) ? "-" : "";
    s += std::to_string(r.Below(r.Chance(70) ? 200 : 100000));
    if (r.Chance(60)) s += "." + Digits(r, 1 + r.Below(4), false);
    return s;
  }
  if (c < 60) {
    std::string s;
    const int sign = r.Below(10);
    if (sign < 2) s = "-";
    else if (sign == 2) s = "+";
    // One draw per statement: argument order differs between compilers.
    const int intDigits = r.Below(21);
    s += Digits(r, intDigits, r.Chance(80));
    if (r.Chance(60)) s += "." + Digits(r, r.Below(21), false);
    if (s.empty() || s == "-" || s == "+") s += "1";
    if (r.Chance(50)) {
      s += r.Chance(50) ? "e" : "E";
      if (r.Chance(45)) s += "-";
      else if (r.Chance(10)) s += "+";
      static const int ranges[][2] = {{0, 30}, {0, 400}, {4900, 4970}, {4000, 6000}, {99990, 100010}};
      const auto& range = ranges[r.Below(5)];
      s += std::to_string(range[0] + r.Below(range[1] - range[0] + 1));
      if (r.Chance(3)) s += "123456789012";
    }
    return s;
  }
  if (c < 70) return r.Pick(edges);
  if (c < 80) return r.Pick(extremes);
  if (c < 92) {
    std::string s;
    const int n = 1 + r.Below(12);
    static const char pool[] = "0123456789-+.,eE xX$abcdfINnA/*()#';:_=~!?";
    for (int i = 0; i < n; ++i) s.push_back(pool[r.Below(static_cast<int>(sizeof pool) - 1)]);
    return s;
  }
  // Long digit strings.
  std::string s = r.Chance(30) ? "-" : "";
  const int length = 20 + r.Below(380);
  s += Digits(r, length, r.Chance(70));
  if (r.Chance(50)) s.insert(s.size() / 2, ".");
  if (r.Chance(30)) {
    s = "0." + std::string(static_cast<std::size_t>(r.Below(400)), '0');
    s += Digits(r, 5, true);
  }
  return s;
}

inline Rect RandomBounds(Rng& r) {
  const int c = r.Below(10);
  if (c < 7) return {r.Below(2200) - 200, r.Below(1400) - 200, 100 + r.Below(1900), 100 + r.Below(1400)};
  if (c < 9) {
    const auto far = [&]() { return (r.Chance(50) ? -1 : 1) * (1000000 + r.Below(1000000000)); };
    return {far(), far(), 1 + r.Below(100000), 1 + r.Below(100000)};
  }
  static const std::vector<int> edge = {INT_MIN, INT_MIN + 1, -1, 0, 1, INT_MAX - 1, INT_MAX};
  return {r.Pick(edge), r.Pick(edge), r.Pick(edge), r.Pick(edge)};
}

// Chooses the next action from what the window offers now.
class Generator {
 public:
  explicit Generator(std::uint64_t seed) : rng_(seed) {}

  Action Next(Harness& h) {
    for (;;) {
      Action a;
      if (Propose(h, &a) && h.Reachable(a)) return a;
    }
  }

 private:
  ControlId PickWhere(Harness& h, const std::function<bool(ControlId)>& ok) {
    const Window& w = h.form().window;
    candidates_.clear();
    for (int i = 1; i < w.Count(); ++i) {
      if (ok(i)) candidates_.push_back(i);
    }
    return candidates_.empty() ? kNoControl : rng_.Pick(candidates_);
  }

  bool Propose(Harness& h, Action* a) {
    const Window& w = h.form().window;
    const auto name = [&](ControlId id) { return w[id].design->name; };
    const int roll = rng_.Below(1000);
    if (roll < 190) {  // click
      const ControlId id = PickWhere(h, [&](ControlId i) {
        const Kind k = w[i].design->kind;
        return k != Kind::RadioGroup && k != Kind::TabSet && w.HasHandler(i, Event::Click);
      });
      if (id == kNoControl) return false;
      *a = {Op::Click, name(id), 0, {}, {}};
      return true;
    }
    if (roll < 390) {  // spin halves
      const ControlId id = PickWhere(h, [&](ControlId i) { return w[i].design->kind == Kind::SpinButton; });
      *a = {rng_.Chance(50) ? Op::Up : Op::Down, name(id), 0, {}, {}};
      return true;
    }
    if (roll < 560) {  // a whole text put into a field
      const ControlId id = PickWhere(h, [&](ControlId i) { return w[i].design->kind == Kind::NumEdit; });
      *a = {Op::Type, name(id), 0, RandomFieldText(rng_), {}};
      return true;
    }
    if (roll < 720) return Keystroke(h, a);
    if (roll < 790) {  // focus moves
      const ControlId id = PickWhere(h, [&](ControlId i) { return h.Focusable(i); });
      *a = {Op::Focus, name(id), 0, {}, {}};
      return true;
    }
    if (roll < 850) {
      if (w.Focused() == kNoControl) return false;
      *a = {Op::Leave, name(w.Focused()), 0, {}, {}};
      return true;
    }
    if (roll < 920) {  // radio items
      const ControlId id = PickWhere(h, [&](ControlId i) { return w[i].design->kind == Kind::RadioGroup; });
      *a = {Op::Radio, name(id), rng_.Below(static_cast<int>(w[id].design->items.size())), {}, {}};
      return true;
    }
    if (roll < 950) {  // tabs; Exit is asked with the answer chosen last
      *a = {Op::Tab, {}, rng_.Below(3), {}, {}};
      return true;
    }
    if (roll < 962) {
      *a = {Op::Answer, {}, rng_.Chance(35) ? 1 : 0, {}, {}};
      return true;
    }
    if (roll < 982) {
      *a = {Op::Cancel, {}, 0, {}, {}};
      return true;
    }
    if (roll < 992) {
      *a = {Op::Move, {}, 0, {}, RandomBounds(rng_)};
      return true;
    }
    if (roll < 996) {
      const int m = rng_.Below(10);
      *a = {Op::Settings, {}, m < 6 ? kSettingsOk : m < 8 ? kSettingsMissing : kSettingsBlocked, {}, {}};
      return true;
    }
    if (roll < 998) {
      *a = {Op::Close, {}, 0, {}, {}};
      return true;
    }
    return false;
  }

  // A key typed, erased or pasted in the focused field through the typing
  // rules, as the desktop field does.
  bool Keystroke(Harness& h, Action* a) {
    const Window& w = h.form().window;
    const ControlId id = w.Focused();
    if (id == kNoControl || w[id].design->kind != Kind::NumEdit) {
      const ControlId field = PickWhere(h, [&](ControlId i) { return w[i].design->kind == Kind::NumEdit; });
      *a = {Op::Focus, w[field].design->name, 0, {}, {}};
      return true;
    }
    FieldState f;
    f.text = w[id].text;
    const int size = static_cast<int>(f.text.size());
    f.caret = rng_.Below(size + 1);
    if (rng_.Chance(20)) {
      f.selectionStart = rng_.Below(size + 1);
      f.selectionLength = rng_.Below(size - f.selectionStart + 1);
    }
    const int decimals = w.Decimals(id);
    const char separator = CurrentNumberFormat().decimalSeparator;
    TypingResult r;
    const int k = rng_.Below(100);
    if (k < 50) r = TypeCharacter(f, static_cast<char>('0' + rng_.Below(10)), decimals, separator);
    else if (k < 62) r = TypeCharacter(f, '-', decimals, separator);
    else if (k < 72) r = TypeCharacter(f, separator, decimals, separator);
    else if (k < 78) r = TypeCharacter(f, rng_.Chance(50) ? 'E' : 'e', decimals, separator);
    else if (k < 81) r = TypeCharacter(f, "x+, a/"[rng_.Below(6)], decimals, separator);
    else if (k < 95) r = EraseText(f, rng_.Chance(70), decimals);
    else r = PasteText(f, RandomFieldText(rng_), decimals, separator);
    if (r.refused || r.text == f.text) return false;
    *a = {Op::Edit, w[id].design->name, 0, r.text, {}};
    return true;
  }

  Rng rng_;
  std::vector<ControlId> candidates_;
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

struct Shared {
  std::atomic<std::uint64_t> progress;  // actions finished
  std::atomic<int> ready;               // set once the child's program has started
  std::uint64_t failedAt;
  char kind[256];
  char message[2048];
  Stats stats;
};

inline void CopyText(char* to, std::size_t size, const std::string& from) {
  const std::size_t n = std::min(size - 1, from.size());
  std::memcpy(to, from.data(), n);
  to[n] = '\0';
}

// CPU time a process has used, in milliseconds; -1 when it cannot be read.
inline long CpuMillis(pid_t pid) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
  std::FILE* f = std::fopen(path, "r");
  if (f == nullptr) return -1;
  char line[1024];
  const bool got = std::fgets(line, sizeof line, f) != nullptr;
  std::fclose(f);
  const char* fields = got ? std::strrchr(line, ')') : nullptr;  // the name may hold blanks
  unsigned long user = 0, system = 0;
  if (fields == nullptr || std::sscanf(fields + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu",
                                       &user, &system) != 2) {
    return -1;
  }
  return static_cast<long>((user + system) * 1000 / static_cast<unsigned long>(sysconf(_SC_CLK_TCK)));
}

// A directory of its own under TMPDIR (or /tmp), removed with everything in
// it when it goes.
class ScratchDir {
 public:
  ScratchDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/dresk-soak-run-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Runs `body` in a forked child. The child counts its finished actions in
// shared memory. One that finishes nothing while it burns `hangMillis` of
// CPU time, or while ten times that (at least 10 s) passes, is killed and
// reported as hung at the action it was on. CPU time, not the clock, so that
// a busy machine does not make slow actions look like hangs.
inline Outcome RunInChild(const std::function<void(Shared&)>& body, int hangMillis, bool quiet) {
  void* memory = mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) throw std::runtime_error("mmap failed");
  Shared* shared = new (memory) Shared();
  shared->progress = 0;
  shared->ready = 0;
  // The child ends with _exit (or is killed), so no destructor of its own
  // cleans up: it keeps its files in a scratch directory the parent removes.
  const ScratchDir scratch;
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    setenv("TMPDIR", scratch.path().c_str(), 1);
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    if (quiet) {
      std::FILE* null = std::freopen("/dev/null", "w", stderr);
      (void)null;
    }
    body(*shared);
    std::fflush(stdout);
    _exit(0);
  }
  Outcome out;
  int status = 0;
  const auto wallLimit = std::chrono::milliseconds(std::max(10000, 10 * hangMillis));
  std::uint64_t seen = 0;
  int wasReady = 0;
  auto lastWall = std::chrono::steady_clock::now();
  long lastCpu = 0;
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    const std::uint64_t now = shared->progress.load();
    const int ready = shared->ready.load();
    const long cpu = CpuMillis(pid);
    if (now != seen || ready != wasReady) {
      seen = now;
      wasReady = ready;
      lastWall = std::chrono::steady_clock::now();
      lastCpu = cpu;
    } else if ((ready && cpu >= 0 && cpu - lastCpu > hangMillis) ||
               std::chrono::steady_clock::now() - lastWall > wallLimit) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      out.status = Outcome::kHung;
      out.index = shared->progress.load();
      out.kind = "hang";
      out.message = "no action finished in " + std::to_string(cpu - lastCpu) + " ms of CPU time";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  out.stats = shared->stats;
  if (out.status != Outcome::kHung) {
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      out.status = Outcome::kPassed;
    } else if (WIFEXITED(status) && WEXITSTATUS(status) == 3) {
      out.status = Outcome::kFailed;
      out.index = shared->failedAt;
      out.kind = shared->kind;
      out.message = shared->message;
    } else {
      out.status = Outcome::kCrashed;
      out.index = shared->progress.load();
      out.kind = WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                     : "exit status " + std::to_string(WEXITSTATUS(status));
      out.message = "the program died (" + out.kind + ")";
    }
  }
  shared->~Shared();
  munmap(memory, sizeof(Shared));
  return out;
}

[[noreturn]] inline void ReportFailure(Shared& shared, std::uint64_t index, const Failure& f, const Stats& stats) {
  shared.failedAt = index;
  CopyText(shared.kind, sizeof shared.kind, f.kind);
  CopyText(shared.message, sizeof shared.message, f.message);
  shared.stats = stats;
  std::fflush(stdout);
  _exit(3);
}

struct Options {
  int hangMillis = 30000;
  ExtraCheck extra;
  int shrinkBudget = 4000;   // candidate runs at most
  bool quietCandidates = true;
};

// A generated run of `count` actions from `seed`, in a child process.
inline Outcome RunGenerated(std::uint64_t seed, std::uint64_t count, const Options& o) {
  return RunInChild(
      [&](Shared& shared) {
        Harness h(o.extra);
        Generator g(seed);
        shared.ready.store(1);
        for (std::uint64_t i = 0; i < count; ++i) {
          const Action a = g.Next(h);
          h.Execute(a);
          const Failure f = h.Check(a);
          if (f.failed()) ReportFailure(shared, i, f, h.stats());
          shared.progress.store(i + 1, std::memory_order_relaxed);
          if ((i & 1023) == 0) shared.stats = h.stats();
        }
        shared.stats = h.stats();
      },
      o.hangMillis, false);
}

// The first `count` actions `seed` generates; those before the last are
// executed to get there, so they must be known to run.
inline std::vector<Action> Regenerate(std::uint64_t seed, std::uint64_t count, const ExtraCheck& extra) {
  std::vector<Action> out;
  if (count == 0) return out;
  Harness h(extra);
  Generator g(seed);
  out.reserve(count);
  for (std::uint64_t i = 0; i < count; ++i) {
    out.push_back(g.Next(h));
    if (i + 1 < count) h.Execute(out.back());
  }
  return out;
}

// Replays a list in a fresh harness in this process; returns the first
// failure, and in `executed` which actions were reachable.
inline Failure ReplayHere(const std::vector<Action>& actions, const ExtraCheck& extra,
                          std::vector<bool>* executed = nullptr, Shared* shared = nullptr) {
  Harness h(extra);
  if (shared) shared->ready.store(1);
  if (executed) executed->assign(actions.size(), false);
  for (std::size_t i = 0; i < actions.size(); ++i) {
    if (h.Execute(actions[i])) {
      if (executed) (*executed)[i] = true;
      const Failure f = h.Check(actions[i]);
      if (f.failed()) {
        if (shared) ReportFailure(*shared, i, f, h.stats());
        return f;
      }
    }
    if (shared) shared->progress.store(i + 1, std::memory_order_relaxed);
  }
  return {};
}

inline Outcome ReplayInChild(const std::vector<Action>& actions, const Options& o, bool quiet) {
  return RunInChild([&](Shared& shared) { ReplayHere(actions, o.extra, nullptr, &shared); }, o.hangMillis, quiet);
}

// Delta debugging: the smallest list found that fails the same way.
inline std::vector<Action> Shrink(std::vector<Action> list, const Outcome& target, const Options& o,
                                  int* candidatesRun) {
  int runs = 0;
  const auto fails = [&](const std::vector<Action>& c) {
    if (runs >= o.shrinkBudget) return false;
    ++runs;
    return ReplayInChild(c, o, o.quietCandidates).SameAs(target);
  };
  const auto slice = [](const std::vector<Action>& v, std::size_t from, std::size_t to) {
    return std::vector<Action>(v.begin() + static_cast<std::ptrdiff_t>(from), v.begin() + static_cast<std::ptrdiff_t>(to));
  };
  // Most failures depend on the last few actions: try growing tails first.
  for (std::size_t tail = 1; tail < list.size(); tail *= 4) {
    auto candidate = slice(list, list.size() - tail, list.size());
    if (fails(candidate)) {
      list = std::move(candidate);
      break;
    }
  }
  std::size_t n = 2;
  while (list.size() >= 2 && runs < o.shrinkBudget) {
    const std::size_t chunk = (list.size() + n - 1) / n;
    bool reduced = false;
    for (std::size_t start = 0; start < list.size() && !reduced; start += chunk) {
      const std::size_t end = std::min(list.size(), start + chunk);
      auto part = slice(list, start, end);
      if (n > 2 && fails(part)) {
        list = std::move(part);
        n = 2;
        reduced = true;
        break;
      }
      std::vector<Action> rest = slice(list, 0, start);
      rest.insert(rest.end(), list.begin() + static_cast<std::ptrdiff_t>(end), list.end());
      if (!rest.empty() && fails(rest)) {
        list = std::move(rest);
        n = std::max<std::size_t>(n - 1, 2);
        reduced = true;
      }
    }
    if (!reduced) {
      if (n >= list.size()) break;
      n = std::min(list.size(), n * 2);
    }
  }
  // Actions that were not reachable in the final list change nothing.
  if (target.status == Outcome::kFailed) {
    std::vector<bool> executed;
    ReplayHere(list, o.extra, &executed);
    std::vector<Action> kept;
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (executed[i]) kept.push_back(list[i]);
    }
    if (kept.size() < list.size() && fails(kept)) list = std::move(kept);
  }
  if (candidatesRun) *candidatesRun = runs;
  return list;
}

struct Report {
  Outcome outcome;
  std::uint64_t seed = 0;
  std::vector<Action> minimal;
  int candidatesRun = 0;
  double seconds = 0;
  std::string Text() const {
    std::ostringstream s;
    s << "soak seed " << seed << " failed at action " << outcome.index << ": " << outcome.message << "\n"
      << "shortest list found (" << minimal.size() << " actions, " << candidatesRun
      << " replays), to paste into soak::ReplayScript or dresk-replay:\n"
      << "# soak seed " << seed << ": " << outcome.kind << "\n"
      << FormatScript(minimal);
    return s.str();
  }
};

// Runs a seed; on failure finds the shortest reproducing list.
inline Report Soak(std::uint64_t seed, std::uint64_t count, const Options& o) {
  Report r;
  r.seed = seed;
  const auto start = std::chrono::steady_clock::now();
  r.outcome = RunGenerated(seed, count, o);
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (r.outcome.status == Outcome::kPassed) return r;
  std::vector<Action> actions = Regenerate(seed, r.outcome.index + 1, o.extra);
  r.minimal = Shrink(std::move(actions), r.outcome, o, &r.candidatesRun);
  if (r.outcome.status == Outcome::kCrashed) {
    // Once more with its own report (a sanitizer's, say) visible.
    ReplayInChild(r.minimal, o, false);
  }
  return r;
}

// For regression tests: runs a script in this process and returns "" or
// the first failure.
inline std::string ReplayScript(const std::string& script, const ExtraCheck& extra = nullptr) {
  std::vector<Action> actions;
  std::string problem;
  if (!ParseScript(script, &actions, &problem)) return "malformed script: " + problem;
  const Failure f = ReplayHere(actions, extra);
  return f.failed() ? f.kind + ": " + f.message : std::string();
}

}  // namespace dresk::soak
