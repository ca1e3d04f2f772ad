// Random user actions: what a user clicks, types and drags, with texts and
// window bounds of every size, the odd and the hostile included.
#include "tests/support/soak_generator.h"

#include <climits>
#include <string>
#include <vector>

#include "core/field_typing.h"
#include "core/number_text.h"

namespace dresk::soak {

namespace {

// Returns `count` random decimal digits, an empty string for a count of 0; with `leadingNonZero`
// the first digit is drawn from 1 to 9, so "0" never leads.
std::string Digits(Rng& r, int count, bool leadingNonZero) {
  std::string s;
  for (int i = 0; i < count; ++i) {
    s.push_back(static_cast<char>('0' + (i == 0 && leadingNonZero ? 1 + r.Below(9) : r.Below(10))));
  }
  return s;
}

// A text a user might put into a field: numbers of every size and sign,
// exponents at and beyond the range, empty texts, lone signs and separators,
// thousands separators, words and garbage.
std::string RandomFieldText(Rng& r) {
  // Fixed awkward texts, drawn uniformly when the roll lands in 60 to 69, a tenth of all draws.
  static const std::vector<std::string> edges = {
      "", "-", ".", "-.", "+", "+.", "e", "E", "-e", "1e", "1e-", "1e+", ".e1", "0", "-0", "-0.0", "0.", ".5",
      "-.5", "00000", ",", ",,", "1,000.5", "1,0,0", " 7", "7 ", " ", "  -  ", "--1", "1-", "1..2", "1e2e3",
      "nan", "NaN", "inf", "-Infinity", "INF", "0x1A", "$10", "1/2", "\xd9\xa1\xd9\xa2", "5\xc2\xa0", "1e0",
      "-0e-0", "0e99999", "0.0000", "9999999999999999", "99999999999999999999"};
  // Values at and past the limits of double and long double and of 32- and 64-bit integers, drawn
  // for rolls 70 to 79.
  static const std::vector<std::string> extremes = {
      "1e4000", "-1e4000", "1e-4000", "-1e-4000", "1e-4951", "3.6e-4951", "1e-4960", "1.18973149535723176e4932",
      "1.2e4932", "-1.2e4932", "1e4931", "1e4932", "1e4933", "1e309", "1e-309", "1e-320", "1e300", "-1e300",
      "1e18", "1e19", "2147483648", "-2147483649", "9223372036854775808", "1e-15", "5e-5", "0.00005"};
  // The roll splits the draws: 0-34 everyday numbers, 35-59 built numbers with optional exponent,
  // 60-69 edges, 70-79 extremes, 80-91 characters from a pool, 92-99 long digit strings.
  const int c = r.Below(100);
  if (c < 35) {
    // Everyday values.
    std::string s = r.Chance(12) ? "-" : "";
    // Seven times in ten the integer part is below 200, otherwise below 100000, then six times in
    // ten 1 to 4 decimals follow, e.g. "-143.07".
    s += std::to_string(r.Below(r.Chance(70) ? 200 : 100000));
    if (r.Chance(60)) s += "." + Digits(r, 1 + r.Below(4), false);
    return s;
  }
  if (c < 60) {
    std::string s;
    // Draws 0 and 1 give a minus sign (20%), 2 a plus sign (10%), the rest no sign.
    const int sign = r.Below(10);
    if (sign < 2) s = "-";
    else if (sign == 2) s = "+";
    // One draw per statement: argument order differs between compilers.
    const int intDigits = r.Below(21);
    s += Digits(r, intDigits, r.Chance(80));
    if (r.Chance(60)) s += "." + Digits(r, r.Below(21), false);
    // With no integer digits and no fraction part the text may be only a sign or empty; the "1"
    // gives it a mantissa.
    if (s.empty() || s == "-" || s == "+") s += "1";
    if (r.Chance(50)) {
      s += r.Chance(50) ? "e" : "E";
      if (r.Chance(45)) s += "-";
      else if (r.Chance(10)) s += "+";
      // Each exponent range is picked with chance one in five and the value is drawn inclusively,
      // e.g. {4900, 4970} gives 4900 + Below(71), 4900 to 4970.
      static const int ranges[][2] = {{0, 30}, {0, 400}, {4900, 4970}, {4000, 6000}, {99990, 100010}};
      const auto& range = ranges[r.Below(5)];
      s += std::to_string(range[0] + r.Below(range[1] - range[0] + 1));
      // Three times in a hundred twelve more digits are appended, so the exponent no longer fits
      // any integer type.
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
    // sizeof pool counts the terminating NUL, so one is subtracted to keep it out of the drawn
    // characters.
    for (int i = 0; i < n; ++i) s.push_back(pool[r.Below(static_cast<int>(sizeof pool) - 1)]);
    return s;
  }
  // Long digit strings.
  std::string s = r.Chance(30) ? "-" : "";
  // Between 20 and 399 digits.
  const int length = 20 + r.Below(380);
  s += Digits(r, length, r.Chance(70));
  if (r.Chance(50)) s.insert(s.size() / 2, ".");
  // This replaces the whole text, sign included, with "0." followed by up to 399 zeros and five
  // digits that start non-zero.
  if (r.Chance(30)) {
    s = "0." + std::string(static_cast<std::size_t>(r.Below(400)), '0');
    s += Digits(r, 5, true);
  }
  return s;
}

// Seven times in ten a rectangle near a desktop: left -200 to 1999, top -200 to 1199, width 100 to
// 1999, height 100 to 1499. Twice in ten it lies a million to about a billion pixels away with
// size 1 to 100000, and once in ten each of the four numbers is an integer extreme.
Rect RandomBounds(Rng& r) {
  const int c = r.Below(10);
  if (c < 7) return {r.Below(2200) - 200, r.Below(1400) - 200, 100 + r.Below(1900), 100 + r.Below(1400)};
  if (c < 9) {
    const auto far = [&]() { return (r.Chance(50) ? -1 : 1) * (1000000 + r.Below(1000000000)); };
    return {far(), far(), 1 + r.Below(100000), 1 + r.Below(100000)};
  }
  static const std::vector<int> edge = {INT_MIN, INT_MIN + 1, -1, 0, 1, INT_MAX - 1, INT_MAX};
  return {r.Pick(edge), r.Pick(edge), r.Pick(edge), r.Pick(edge)};
}

}  // namespace

// Draws again whenever a proposal is empty or the harness finds it unreachable; every draw
// advances the generator, so a seed fixes the sequence only as long as the window goes through the
// same states.
Action Generator::Next(Harness& h) {
  for (;;) {
    Action a;
    if (Propose(h, &a) && h.Reachable(a)) return a;
  }
}

// Offers every control from id 1 up that passes `ok`, so id 0 is never picked; with no candidates
// the result is kNoControl. The vector is reused between calls.
ControlId Generator::PickWhere(Harness& h, const std::function<bool(ControlId)>& ok) {
  const Window& w = h.form().window;
  candidates_.clear();
  for (int i = 1; i < w.Count(); ++i) {
    if (ok(i)) candidates_.push_back(i);
  }
  return candidates_.empty() ? kNoControl : rng_.Pick(candidates_);
}

bool Generator::Propose(Harness& h, Action* a) {
  const Window& w = h.form().window;
  const auto name = [&](ControlId id) { return w[id].design->name; };
  // Out of 1000: click 190, spin 200, whole text 170, keystroke 160, focus 70, leave 60, radio 70,
  // tab 30, answer 12, Esc 20, move 10, settings 4, close 6, and the last 2 propose nothing.
  const int roll = rng_.Below(1000);
  if (roll < 190) {  // click
    // Radio groups and tab sets are chosen through their own commands, and a control without a
    // click handler gives nothing to click.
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
    // Only the focused control can be left, so nothing is proposed without focus.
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
bool Generator::Keystroke(Harness& h, Action* a) {
  const Window& w = h.form().window;
  const ControlId id = w.Focused();
  // Without a focused number field the keystroke becomes a Focus on a random field, so later
  // keystrokes have a field to work in.
  if (id == kNoControl || w[id].design->kind != Kind::NumEdit) {
    const ControlId field = PickWhere(h, [&](ControlId i) { return w[i].design->kind == Kind::NumEdit; });
    *a = {Op::Focus, w[field].design->name, 0, {}, {}};
    return true;
  }
  FieldState f;
  f.text = w[id].text;
  const int size = static_cast<int>(f.text.size());
  // The caret goes anywhere from 0 to the text length; a selection starts there too and is at most
  // as long as the rest, e.g. length 5, start 3, length 0 to 2.
  f.caret = rng_.Below(size + 1);
  if (rng_.Chance(20)) {
    f.selectionStart = rng_.Below(size + 1);
    f.selectionLength = rng_.Below(size - f.selectionStart + 1);
  }
  // The field's own decimals and the current separator are handed to the typing rules, as in the
  // desktop field.
  const int decimals = w.Decimals(id);
  const char separator = CurrentNumberFormat().decimalSeparator;
  TypingResult r;
  // Out of 100: digit 50, minus 12, separator 10, E or e 6, a stray character 3, erase 14 (with
  // the flag true seven times in ten), paste of a random field text 5.
  const int k = rng_.Below(100);
  if (k < 50) r = TypeCharacter(f, static_cast<char>('0' + rng_.Below(10)), decimals, separator);
  else if (k < 62) r = TypeCharacter(f, '-', decimals, separator);
  else if (k < 72) r = TypeCharacter(f, separator, decimals, separator);
  else if (k < 78) r = TypeCharacter(f, rng_.Chance(50) ? 'E' : 'e', decimals, separator);
  else if (k < 81) r = TypeCharacter(f, "x+, a/"[rng_.Below(6)], decimals, separator);
  else if (k < 95) r = EraseText(f, rng_.Chance(70), decimals);
  else r = PasteText(f, RandomFieldText(rng_), decimals, separator);
  // A refused key or one that leaves the text as it was proposes nothing; otherwise the Edit
  // carries the whole resulting text.
  if (r.refused || r.text == f.text) return false;
  *a = {Op::Edit, w[id].design->name, 0, r.text, {}};
  return true;
}

}  // namespace dresk::soak
