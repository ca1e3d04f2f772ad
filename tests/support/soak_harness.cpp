// The soak's harness: a user's actions on the window model and the
// invariants it holds to after each.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "shell/logic/placement.h"
#include "shell/logic/settings_file.h"
#include "tests/support/nan_inf.h"
#include "tests/support/soak.h"

namespace dresk::soak {

namespace {

// Maps the text of an error box to its MessageKind, or to -1 for an unknown text, which Check
// reports as "error-text".
int Classify(const std::string& text) {
  static const std::string notValid = "' is not a valid floating point value.";
  // The quoted text may be empty: the pass converts an emptied field without the field's rules.
  if (text.size() > notValid.size() && text.front() == '\'' &&
      text.compare(text.size() - notValid.size(), notValid.size(), notValid) == 0) {
    return kNotValid;
  }
  if (text == "Floating point division by zero.") return kDivision;
  if (text == "Invalid floating point operation.") return kInvalid;
  if (text == "Floating point overflow.") return kOverflow;
  // rfind at position 0 checks for the prefix only; the path that follows is compared in Check.
  if (text.rfind("Unable to write to ", 0) == 0) return kUnableToWrite;
  return -1;
}

// Control id as an index into userText_, which holds one entry per control.
std::size_t Slot(ControlId id) { return static_cast<std::size_t>(id); }

}  // namespace

// Indexed by MessageKind, so `k` must lie in 0 to kMessageKinds - 1.
const char* MessageKindName(int k) {
  static const char* const names[kMessageKinds] = {"'...' is not a valid floating point value.",
                                                   "Floating point division by zero.",
                                                   "Invalid floating point operation.",
                                                   "Floating point overflow.", "Unable to write to ..."};
  return names[k];
}

Harness::Harness(ExtraCheck extra) : extra_(std::move(extra)) {
  // Puts a directory where the settings file of the blocked directory would be, so a run in that
  // mode cannot write it.
  std::filesystem::create_directories(root_.Sub("blocked/") + kSettingsFileName);
  // Resets the number format to its defaults, so a previous test's separator does not leak into
  // this harness.
  CurrentNumberFormat() = NumberFormat{};
  StartRun();
}

// Drops the form while the platform it was built on still exists.
Harness::~Harness() { form_.reset(); }

bool Harness::Shown(ControlId id) const {
  const Window& w = form_->window;
  // Walks up the parent chain and stops at id 0, whose own visibility is not looked at.
  for (ControlId c = id; c > 0; c = w[c].parent) {
    if (!w[c].visible) return false;
  }
  return true;
}

bool Harness::Hittable(ControlId id) const {
  if (!Shown(id)) return false;
  const Window& w = form_->window;
  // The centre in the parent's coordinates; each ancestor's offset is added, e.g. left 10 and
  // width 20 inside a panel at left 100 give x = 120.
  int x = w[id].bounds.left + w[id].bounds.width / 2;
  int y = w[id].bounds.top + w[id].bounds.height / 2;
  for (ControlId c = w[id].parent; c > 0; c = w[c].parent) {
    x += w[c].bounds.left;
    y += w[c].bounds.top;
  }
  return HitAt(0, x, y) == id;
}

bool Harness::Reachable(const Action& a) const {
  // Actions without a control are always possible for the six commands that take none; one that
  // needs a control but has no name is not.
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
      // Edit and Leave need the control to hold focus, not only to be shown.
      return kind == Kind::NumEdit && w.Focused() == id;
    case Op::Focus:
      return Focusable(id) && Shown(id);
    case Op::Leave:
      return w.Focused() == id;
    case Op::Radio:
      return kind == Kind::RadioGroup && Shown(id) && a.arg >= 0 &&
             a.arg < static_cast<int>(w[id].design->items.size());
    // Commands that take no control but come with a name are refused here.
    default:
      return false;
  }
}

bool Harness::FocusableKind(Kind k) {
  return k == Kind::NumEdit || k == Kind::SpinButton || k == Kind::RadioGroup || k == Kind::BitBtn ||
         k == Kind::ColorButton;
}

bool Harness::Focusable(ControlId id) const {
  // A negative tab order keeps an otherwise focusable kind out of focus moves.
  return FocusableKind(form_->window[id].design->kind) && form_->window[id].design->tabOrder >= 0;
}

bool Harness::Execute(const Action& a) {
  // Every action counts, skipped ones too, so `actions` minus `skipped` is what ran.
  ++stats_.actions;
  if (!Reachable(a)) {
    ++stats_.skipped;
    return false;
  }
  ++stats_.ops[static_cast<int>(a.op)];
  const ControlId id = a.control.empty() ? kNoControl : Id(a.control);
  const auto count = [&](std::uint32_t* table) {
    // Only ids inside the statistics tables are counted, and kNoControl never is.
    if (id >= 0 && id < kMaxControls) ++table[id];
  };
  // Boxes and help requests are cleared and the nesting counters noted, so Check judges only what
  // this action did.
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
      // The text is kept so that Check allows "nan" or "inf" while the field still shows exactly
      // what the user typed.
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
      // An answer only readies the platform for the next question; answerYes_ keeps it for the
      // runs StartRun creates.
      answerYes_ = a.arg != 0;
      platform_->answerYes = answerYes_;
      break;
    case Op::Tab:
      ++stats_.tabs[a.arg][answerYes_ ? 1 : 0];
      f.UserPressTab(a.arg);
      // A confirmed exit terminates the platform; the form is destroyed and a new run starts as
      // after close, without a close event.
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
      // StartRun reads the mode again through Dir, so later runs keep it until the next settings
      // action.
      settingsMode_ = a.arg;
      platform_->currentDir = Dir();
      break;
  }
  return true;
}

Failure Harness::Check(const Action& a) {
  TForm1& f = *form_;
  // Boxes shown during the action (those of an ended run included).
  int unable = 0;
  // Boxes of an ended run live in endedBoxes_, because StartRun replaced the platform that showed
  // them.
  for (const auto* boxes : {&endedBoxes_, &platform_->boxes}) {
    for (const HeadlessPlatform::Box& box : *boxes) {
      if (box.kind == "error") {
        const int k = Classify(box.text);
        if (k < 0) return {"error-text", "unexpected error box: " + box.text};
        ++stats_.errors[k];
        if (k == kUnableToWrite) {
          ++unable;
          const std::string expected = "Unable to write to " + endedPath_ + ".";
          // An "Unable to write" box is allowed only after a run ended in a directory that is
          // missing or blocked, and it must name that run's settings file.
          if (!unableExpected_ || box.text != expected) {
            return {"unable-to-write", "unexpected box: " + box.text};
          }
        }
      } else if (box.kind == "information") {
        // Information boxes belong to tab 1 and the exit question to tab 2, with exactly that
        // wording.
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
  // A run that ended where nothing can be written must show exactly one such box, not zero or two.
  if (unableExpected_ && unable != 1) {
    return {"unable-to-write", "placement save failed in " + endedPath_ + " with " + std::to_string(unable) +
                                   " error boxes instead of one"};
  }
  // Cleared here, so the next action's Check does not count the same boxes again.
  endedBoxes_.clear();
  // EndRun flags a wrong placement after a restart; it is reported once and the flag reset.
  if (placementMismatch_) {
    placementMismatch_ = false;
    return {"placement", placementMessage_};
  }
  // Any control showing "nan" or "inf" fails, except a number field that still holds the user's
  // own text.
  for (int i = 0; i < f.window.Count(); ++i) {
    const std::string& text = f.window[i].text;
    if (!support::HasNanOrInf(text)) continue;
    // The user's own text stays until something reformats it.
    if (f.window[i].design->kind == Kind::NumEdit && text == userText_[Slot(i)]) continue;
    return {"nan-text " + f.window[i].design->name, f.window[i].design->name + " shows '" + text + "'"};
  }
// Each listed CalcState value must be finite; a non-finite one is printed as a long double with
// %Lg and named in the failure kind.
#define DRESK_SOAK_FINITE(field)                                                 \
  if (!std::isfinite(f.state.field)) {                                           \
    char value[64];                                                              \
    std::snprintf(value, sizeof value, "%Lg", f.state.field);                    \
    return {"state " #field, "CalcState." #field " is " + std::string(value)};   \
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
  // Within a run the counters only grow; StartRun sets both notes to 0 because the new window
  // counts from 0.
  if (depth < depthBefore_ || f.window.SuppressedChanges() < suppressedBefore_) {
    return {"counters", "the window's nesting counters went back"};
  }
  // More suppressed changes mean the window's limit stopped events in this action, and the depth
  // must then be exactly that limit.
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
  // The test's own invariant, if given, runs last, and its kind becomes the failure kind.
  if (extra_) {
    const std::string kind = extra_(f);
    if (!kind.empty()) return {kind, "extra check: " + kind};
  }
  return {};
}

// Writable mode uses the root itself; the other two modes use the subdirectories "missing" and
// "blocked".
std::string Harness::Dir() const {
  switch (settingsMode_) {
    case kSettingsMissing: return root_.Sub("missing");
    case kSettingsBlocked: return root_.Sub("blocked");
    default: return root_.path();
  }
}

// The program ends: its boxes are kept for Check, and the next run starts
// in the same directory and must find the placement just stored.
void Harness::EndRun() {
  // The bounds and the path are taken before StartRun replaces the platform; a failed write is
  // expected unless the directory was writable.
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

// The old form is dropped before its platform is replaced; the new platform gets the current
// mode's directory and the last answer, then the form is shown and activated.
void Harness::StartRun() {
  form_.reset();
  platform_ = std::make_unique<HeadlessPlatform>();
  platform_->currentDir = Dir();
  platform_->answerYes = answerYes_;
  form_ = std::make_unique<TForm1>(*platform_);
  // One empty user text per control of the new window.
  userText_.assign(static_cast<std::size_t>(form_->window.Count()), std::string());
  depthBefore_ = 0;
  suppressedBefore_ = 0;
  form_->UserShow();
  form_->UserActivate();
}

// Among the visible children whose bounds hold the point, right and bottom edges excluded, the one
// with the highest order wins, and the search goes on inside it in its own coordinates; when no
// child holds the point the parent itself is the result.
ControlId Harness::HitAt(ControlId parent, int x, int y) const {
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

// Built on first use from every control's parent and kept in a mutable cache, so a const caller
// can fill it; later calls only look up.
const std::vector<ControlId>& Harness::ChildrenOf(ControlId parent) const {
  if (children_.empty()) {
    const Window& w = form_->window;
    children_.resize(static_cast<std::size_t>(w.Count()));
    for (int i = 1; i < w.Count(); ++i) children_[static_cast<std::size_t>(w[i].parent)].push_back(i);
  }
  return children_[static_cast<std::size_t>(parent)];
}

}  // namespace dresk::soak
