// Random-use soak of the window model. The short run belongs to the normal
// suite; a long one is asked for through the environment:
//   DRESK_SOAK_ACTIONS  actions in all (default 100000)
//   DRESK_SOAK_SEEDS    how many seeds share them (default 4)
//   DRESK_SOAK_SEED     the first seed (default 20240501)
//   DRESK_SOAK_HANG_MS  no finished action in this much CPU time counts as a hang (default 30000)
#include "tests/support/soak.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace dresk::soak {
namespace {

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
  const char* v = std::getenv(name);
  if (v == nullptr || *v == '\0') return fallback;
  return std::strtoull(v, nullptr, 10);
}

void Add(Stats* total, const Stats& s) {
  total->actions += s.actions;
  total->skipped += s.skipped;
  total->runs += s.runs;
  total->maxDepth = std::max(total->maxDepth, s.maxDepth);
  total->guardStops += s.guardStops;
  for (int d = 0; d <= Window::kMaxChangeDepth; ++d) total->settledAt[d] += s.settledAt[d];
  total->maxSettledDepth = std::max(total->maxSettledDepth, s.maxSettledDepth);
  for (int k = 0; k < kMessageKinds; ++k) total->errors[k] += s.errors[k];
  for (int k = 0; k < kOpCount; ++k) total->ops[k] += s.ops[k];
  for (int c = 0; c < kMaxControls; ++c) {
    total->clicks[c] += s.clicks[c];
    total->ups[c] += s.ups[c];
    total->downs[c] += s.downs[c];
    total->types[c] += s.types[c];
    total->edits[c] += s.edits[c];
    for (int i = 0; i < 8; ++i) total->radio[c][i] += s.radio[c][i];
  }
  for (int t = 0; t < 3; ++t) {
    for (int y = 0; y < 2; ++y) total->tabs[t][y] += s.tabs[t][y];
    total->settings[t] += s.settings[t];
  }
}

TEST(Soak, RandomUseKeepsEveryInvariant) {
  const std::uint64_t total = EnvNumber("DRESK_SOAK_ACTIONS", 100000);
  const std::uint64_t seeds = std::max<std::uint64_t>(1, EnvNumber("DRESK_SOAK_SEEDS", 4));
  const std::uint64_t firstSeed = EnvNumber("DRESK_SOAK_SEED", 20240501);
  Options options;
  options.hangMillis = static_cast<int>(EnvNumber("DRESK_SOAK_HANG_MS", 30000));

  Stats sum;
  sum.runs = 0;
  double seconds = 0;
  for (std::uint64_t i = 0; i < seeds; ++i) {
    const std::uint64_t seed = firstSeed + i;
    const std::uint64_t count = total / seeds + (i < total % seeds ? 1 : 0);
    std::cout << "soak seed " << seed << ": " << count << " actions" << std::endl;
    const Report r = Soak(seed, count, options);
    seconds += r.seconds;
    Add(&sum, r.outcome.stats);
    if (r.outcome.status != Outcome::kPassed) ADD_FAILURE() << r.Text();
  }

  std::cout << "soak: " << sum.actions << " actions from seeds " << firstSeed << ".." << firstSeed + seeds - 1
            << " in " << seconds << " s, " << sum.runs << " program runs, " << sum.skipped
            << " skipped, deepest nesting of settling passes " << sum.maxSettledDepth << " (bound " << kDepthBound
            << "), deepest of all " << sum.maxDepth << ", "
            << sum.guardStops << " actions stopped by the nesting limit\n";
  std::cout << "  actions taking their run's deepest settling nesting to d (d:actions, d > 8):";
  for (int d = 9; d <= Window::kMaxChangeDepth; ++d) {
    if (sum.settledAt[d] != 0) std::cout << " " << d << ":" << sum.settledAt[d];
  }
  std::cout << "\n";
  for (int k = 0; k < kMessageKinds; ++k) {
    std::cout << "  " << sum.errors[k] << " x " << MessageKindName(k) << "\n";
  }
  for (int k = 0; k < kOpCount; ++k) std::cout << "  " << sum.ops[k] << " x " << OpName(static_cast<Op>(k)) << "\n";
  std::cout.flush();
  if (HasFailure()) return;

  // The run must have used the whole window, or its passing says little.
  HeadlessPlatform platform;
  TForm1 form(platform);
  const Window& w = form.window;
  // A control that lies wholly beneath a sibling (the Close button under the
  // feed-gain read-out) is for the keyboard only.
  const auto buried = [&w](ControlId id) {
    const Rect& b = w[id].bounds;
    for (const ControlId s : w.Children(w[id].parent)) {
      const Rect& o = w[s].bounds;
      if (w[s].order > w[id].order && o.left <= b.left && o.top <= b.top &&
          o.left + o.width >= b.left + b.width && o.top + o.height >= b.top + b.height) {
        return true;
      }
    }
    return false;
  };
  for (int id = 1; id < w.Count(); ++id) {
    const ControlDesign& design = *w[id].design;
    if (design.kind != Kind::RadioGroup && design.kind != Kind::TabSet && w.HasHandler(id, Event::Click) &&
        !buried(id)) {
      EXPECT_GT(sum.clicks[id], 0u) << "never clicked: " << design.name;
    }
    if (design.kind == Kind::SpinButton) {
      EXPECT_GT(sum.ups[id], 0u) << "never stepped up: " << design.name;
      EXPECT_GT(sum.downs[id], 0u) << "never stepped down: " << design.name;
    }
    if (design.kind == Kind::NumEdit) {
      EXPECT_GT(sum.types[id], 0u) << "never typed into: " << design.name;
      EXPECT_GT(sum.edits[id], 0u) << "never edited: " << design.name;
    }
    if (design.kind == Kind::RadioGroup) {
      for (std::size_t i = 0; i < design.items.size(); ++i) {
        EXPECT_GT(sum.radio[id][i], 0u) << "never selected: " << design.name << " item " << i;
      }
    }
  }
  for (int t = 0; t < 3; ++t) {
    EXPECT_GT(sum.tabs[t][0], 0u) << "tab " << t << " never pressed with No as the answer";
    EXPECT_GT(sum.tabs[t][1], 0u) << "tab " << t << " never pressed with Yes as the answer";
    EXPECT_GT(sum.settings[t], 0u) << "settings directory never " << SettingsModeName(t);
  }
  for (Op op : {Op::Focus, Op::Leave, Op::Cancel, Op::Close, Op::Move}) {
    EXPECT_GT(sum.ops[static_cast<int>(op)], 0u) << OpName(op);
  }
  EXPECT_GT(sum.runs, seeds * 10) << "too few restarts to test the placement";
  EXPECT_GT(sum.errors[kNotValid], 0u);
  EXPECT_GT(sum.errors[kUnableToWrite], 0u);
  EXPECT_GT(sum.errors[kDivision] + sum.errors[kInvalid] + sum.errors[kOverflow], 0u)
      << "no arithmetic error reached: the texts are too tame";
}

// A generated list survives its script form, replays to the very same
// window, and holds only actions the user could take when their turn came.
TEST(Soak, GeneratedListsReplayExactlyFromTheirScript) {
  for (std::uint64_t seed : {1u, 77u, 4242u}) {
    const std::vector<Action> actions = Regenerate(seed, 3000, nullptr);
    const std::string script = FormatScript(actions);
    std::vector<Action> parsed;
    std::string problem;
    ASSERT_TRUE(ParseScript(script, &parsed, &problem)) << problem;
    EXPECT_EQ(FormatScript(parsed), script);

    const auto finalTexts = [](const std::vector<Action>& list, std::vector<bool>* executed) {
      Harness h;
      std::vector<std::string> texts;
      executed->assign(list.size(), false);
      for (std::size_t i = 0; i < list.size(); ++i) (*executed)[i] = h.Execute(list[i]);
      for (int c = 0; c < h.form().window.Count(); ++c) texts.push_back(h.form().window[c].text);
      char state[128];
      std::snprintf(state, sizeof state, "%.21Lg %.21Lg %d", h.form().state.Impedance, h.form().state.Wavelength,
                    Code(h.form().state.LineType));
      texts.push_back(state);
      return texts;
    };
    std::vector<bool> executedA, executedB;
    const auto a = finalTexts(actions, &executedA);
    const auto b = finalTexts(parsed, &executedB);
    EXPECT_EQ(a, b) << "seed " << seed;
    EXPECT_EQ(std::count(executedA.begin(), executedA.end(), false), 0) << "seed " << seed;
  }
}

TEST(Soak, ScriptsReadTheReplayToolsCommands) {
  std::vector<Action> actions;
  std::string problem;
  ASSERT_TRUE(ParseScript("# comment\n\nclick Panel3\ntype ImpedanceValue  1e4000\ntype InnerValue\n"
                          "answer yes\ntab 2\nmove -5 -6 7 8\nsettings blocked\nedit OuterValue -.\r\n",
                          &actions, &problem))
      << problem;
  ASSERT_EQ(actions.size(), 8u);
  EXPECT_EQ(actions[1].text, " 1e4000");  // everything after the name's blank
  EXPECT_EQ(actions[2].text, "");
  EXPECT_EQ(actions[3].arg, 1);
  EXPECT_EQ(actions[5].rect, (Rect{-5, -6, 7, 8}));
  EXPECT_EQ(actions[6].arg, kSettingsBlocked);
  EXPECT_EQ(actions[7].text, "-.");
  for (const char* bad : {"jump Panel3", "tab 3", "answer maybe", "radio RadioGroup1", "move 1 2 3",
                          "settings sometimes", "close now"}) {
    EXPECT_FALSE(ParseScript(bad, &actions, &problem)) << bad;
  }
}

// The checks themselves: a text the program writes with "nan" or "inf" in it,
// a box with a message of its own, a non-finite value in the state.
TEST(Soak, InvariantsCatchWhatTheyAreFor) {
  struct Case {
    const char* what;
    std::function<void(TForm1&)> spoil;
    const char* kind;
  };
  const std::vector<Case> cases = {
      {"nan in a read-out", [](TForm1& f) { f.window.SetText(f.Panel30, "NaN"); }, "nan-text Panel30"},
      {"inf in a field", [](TForm1& f) { f.window.SetText(f.OuterValue, "-inf"); }, "nan-text OuterValue"},
      {"state overflow", [](TForm1& f) { f.state.Wavelength = HUGE_VALL; }, "state Wavelength"},
      {"state nan", [](TForm1& f) { f.state.DishFd = std::nanl(""); }, "state DishFd"},
      {"foreign error text", [](TForm1& f) { f.ReportError("Stack overflow"); }, "error-text"},
      {"write error outside closing", [](TForm1& f) { f.ReportError("Unable to write to /x"); },
       "unable-to-write"},
  };
  for (const Case& c : cases) {
    Harness h;
    const Action click{Op::Click, "Panel3", 0, {}, {}};
    ASSERT_TRUE(h.Execute(click));
    EXPECT_FALSE(h.Check(click).failed()) << c.what;
    ASSERT_TRUE(h.Execute(click));
    c.spoil(h.form());
    EXPECT_EQ(h.Check(click).kind, c.kind) << c.what;
  }
  // Found by the long soak: with a parallel line the pass converts an emptied
  // field as it stands, and the box quotes the empty text.
  {
    std::vector<Action> actions;
    std::string problem;
    ASSERT_TRUE(ParseScript("down SpinButton14\ndown SpinButton14\nclick Panel3\ntype ImpedanceValue\n", &actions,
                            &problem));
    Harness h;
    for (const Action& a : actions) {
      ASSERT_TRUE(h.Execute(a));
      EXPECT_EQ(h.Check(a).message, "") << Format(a);
    }
    EXPECT_EQ(h.stats().errors[kNotValid], 1u);
  }
  // A field's own typed text is the user's, not the program's.
  EXPECT_EQ(ReplayScript("type ImpedanceValue inf\n"), "");
  EXPECT_EQ(ReplayScript("type ImpedanceValue nan\nclick Panel25\n"), "");
}

TEST(Soak, PlacementCarriesOverRunsOnlyWhereItCanBeWritten) {
  EXPECT_EQ(ReplayScript("move 3000 -40 900 700\nclose\n"), "");
  EXPECT_EQ(ReplayScript("move -2147483648 2147483647 1 0\nanswer yes\ntab 2\n"), "");
  // Nothing can be stored: the next run opens with the defaults, after
  // exactly one error box for the run that could not save.
  EXPECT_EQ(ReplayScript("settings missing\nmove 300 40 900 700\nclose\nsettings blocked\nanswer yes\ntab 2\n"),
            "");
}

// Found by the soak: with two strip-line quantities computed at once (the
// thickness chosen, then Z required handed over, which also computes the
// width) and a thickness far beyond any real line, width and thickness are
// solved from each other and drift by a rounding step in every nested pass;
// the passes never settle and the window's nesting limit stops them. The
// program must come out of it whole.
TEST(Soak, PassesThatNeverSettleAreStoppedWhole) {
  const std::string script =
      "down SpinButton14\n"
      "type ZoutValue 0.000000000000000000000000000000000000000000000000000095331\n"
      "click Panel55\n"
      "type ThicknessValue -43079097807.E100008\n"
      "edit ThicknessValue 43079097807.0008\n"
      "click Panel43\n"
      "click Panel14\n";
  EXPECT_EQ(ReplayScript(script), "");
  std::vector<Action> actions;
  std::string problem;
  ASSERT_TRUE(ParseScript(script, &actions, &problem));
  Harness h;
  for (const Action& a : actions) {
    ASSERT_TRUE(h.Execute(a)) << Format(a);
    EXPECT_FALSE(h.Check(a).failed()) << Format(a);
  }
  EXPECT_GT(h.stats().guardStops, 0u) << "settles now: the limit is no longer needed here";
}

// Found by the long soak: impedance and outer diameter both computed (a
// preset, then a hand-over) and a diameter near 1E4717: each pass rounds the
// outer diameter a digit further in its fifteenth place until it stands,
// the deepest settling nesting seen.
TEST(Soak, DeepButSettlingPassesStayWithinTheBound) {
  std::vector<Action> actions;
  std::string problem;
  ASSERT_TRUE(ParseScript("click Panel6\nclick MakeOuter\ntype OuterValue 96454934375E4707\n", &actions, &problem));
  Harness h;
  for (const Action& a : actions) {
    ASSERT_TRUE(h.Execute(a)) << Format(a);
    EXPECT_EQ(h.Check(a).message, "") << Format(a);
  }
  EXPECT_EQ(h.stats().guardStops, 0u);
  EXPECT_GT(h.stats().maxSettledDepth, 16);
  EXPECT_LE(h.stats().maxSettledDepth, kDepthBound);
}

// The shrinker on a failure planted for the purpose: line type 3 is two or
// three spin clicks away from the start-up type.
TEST(Soak, FailuresShrinkToAListWhereEveryActionMatters) {
  Options o;
  o.extra = [](TForm1& f) { return f.state.LineType == LineType::ParallelRound ? std::string("line type 3") : std::string(); };
  const Report r = Soak(5, 20000, o);
  std::cout << r.Text();
  ASSERT_EQ(r.outcome.status, Outcome::kFailed);
  EXPECT_EQ(r.outcome.kind, "line type 3");
  const std::string text = r.Text();
  EXPECT_NE(text.find("soak seed 5 failed at action " + std::to_string(r.outcome.index)), std::string::npos);
  EXPECT_NE(text.find(FormatScript(r.minimal)), std::string::npos);

  ASSERT_FALSE(r.minimal.empty());
  EXPECT_LE(r.minimal.size(), 3u) << FormatScript(r.minimal);
  EXPECT_EQ(ReplayScript(FormatScript(r.minimal), o.extra), "line type 3: extra check: line type 3");
  for (std::size_t i = 0; i < r.minimal.size(); ++i) {
    std::vector<Action> without = r.minimal;
    without.erase(without.begin() + static_cast<std::ptrdiff_t>(i));
    EXPECT_EQ(ReplayScript(FormatScript(without), o.extra), "") << "not needed: " << Format(r.minimal[i]);
  }
}

// A crash takes only the child down; the seed and the list still come out.
TEST(Soak, CrashesAreCaughtAndShrunk) {
  Options o;
  o.extra = [](TForm1& f) {
    if (f.window[f.Panel20].visible && !f.state.MetricDish) std::abort();
    return std::string();
  };
  const Report r = Soak(11, 20000, o);
  ASSERT_EQ(r.outcome.status, Outcome::kCrashed) << r.outcome.message;
  EXPECT_EQ(r.outcome.kind, "signal " + std::to_string(SIGABRT));
  const std::string script = FormatScript(r.minimal);
  EXPECT_NE(script.find("click Panel44\n"), std::string::npos) << script;
  EXPECT_NE(script.find("click Panel25\n"), std::string::npos) << script;
  EXPECT_LE(r.minimal.size(), 3u) << script;
}

TEST(Soak, HangsAreCaughtAndShrunk) {
  Options o;
  o.hangMillis = 200;
  o.extra = [](TForm1& f) {
    if (f.state.LineType == LineType::ParallelSquare) {
      for (volatile unsigned long spin = 0;; spin = spin + 1) {
      }
    }
    return std::string();
  };
  const Report r = Soak(3, 20000, o);
  ASSERT_EQ(r.outcome.status, Outcome::kHung) << r.outcome.message;
  EXPECT_LE(r.minimal.size(), 3u) << FormatScript(r.minimal);
  for (const Action& a : r.minimal) EXPECT_TRUE(a.op == Op::Up || a.op == Op::Down) << Format(a);
}

// Children that pass, fail, crash or hang leave nothing in the temporary
// directory: they end with _exit or are killed, so the parent cleans up.
TEST(Soak, RunsLeaveNothingBehind) {
  support::TempDir base("dresk-soak-run");
  const char* before = std::getenv("TMPDIR");
  const std::string saved = before ? before : "";
  setenv("TMPDIR", base.path().c_str(), 1);
  Options o;
  o.hangMillis = 200;
  EXPECT_EQ(RunGenerated(1, 200, o).status, Outcome::kPassed);
  o.extra = [](TForm1& f) { return f.state.LineType == LineType::ParallelSquare ? std::string("line type 4") : std::string(); };
  EXPECT_EQ(RunGenerated(3, 20000, o).status, Outcome::kFailed);
  o.extra = [](TForm1& f) {
    if (f.state.LineType == LineType::ParallelSquare) std::abort();
    return std::string();
  };
  EXPECT_EQ(RunGenerated(3, 20000, o).status, Outcome::kCrashed);
  if (before) {
    setenv("TMPDIR", saved.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
  EXPECT_TRUE(std::filesystem::is_empty(base.path()));
}

}  // namespace
}  // namespace dresk::soak
