#include "core/field_typing.h"

#include <algorithm>
#include <cctype>

#include "core/number_text.h"

namespace dresk {

namespace {
constexpr std::size_t kNone = std::string::npos;
constexpr int kFreeDecimalsLimit = 14;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Where the parts of a field text begin: sign, separator and exponent letter.
struct Layout {
  std::size_t intStart = 0;    // behind a leading minus sign
  std::size_t separator = kNone;
  std::size_t exponent = kNone;
  std::size_t mantissaEnd = 0;  // the exponent letter, or the end
};

Layout Analyse(const std::string& t, char separator) {
  Layout l;
  l.intStart = !t.empty() && t[0] == '-' ? 1 : 0;
  l.exponent = t.find_first_of("Ee");
  l.mantissaEnd = l.exponent == kNone ? t.size() : l.exponent;
  const std::size_t sep = t.find(separator);
  if (sep < l.mantissaEnd) l.separator = sep;
  return l;
}

std::size_t Clamp(int pos, const std::string& t) {
  return static_cast<std::size_t>(std::clamp(pos, 0, static_cast<int>(t.size())));
}

TypingResult Refuse(const FieldState& f) { return {f.text, f.caret, true}; }

// Erasing an exponent letter would leave its sign inside the mantissa, where
// no key can reach it and the text no longer reads; it goes with the letter.
void DropStrandedMinus(std::string* t, std::size_t erasedAt) {
  if (erasedAt > 0 && erasedAt < t->size() && (*t)[erasedAt] == '-' && (*t)[erasedAt - 1] != 'E' &&
      (*t)[erasedAt - 1] != 'e') {
    t->erase(erasedAt, 1);
  }
}

TypingResult Accept(std::string text, std::size_t caret) {
  return {std::move(text), static_cast<int>(caret), false};
}

// The exponent behind the letter, without its sign; false when it is out of
// the typed range.
bool ExponentInRange(const std::string& digits) {
  long value = 0;
  for (char c : digits) {
    if (!IsDigit(c)) return false;
    value = value * 10 + (c - '0');
    if (value > kMaxTypedExponent) return false;
  }
  return true;
}

int FractionLimit(int decimals) { return decimals < 0 ? kFreeDecimalsLimit : decimals; }

TypingResult ToggleSign(const FieldState& f, char separator) {
  std::string t = f.text;
  std::size_t c = Clamp(f.caret, t);
  const Layout l = Analyse(t, separator);
  if (l.exponent != kNone && c > l.exponent) {
    const std::size_t at = l.exponent + 1;
    if (at < t.size() && t[at] == '-') {
      t.erase(at, 1);
      if (c > at) --c;
    } else {
      t.insert(at, 1, '-');
      ++c;
    }
  } else if (l.intStart == 1) {
    t.erase(0, 1);
    if (c > 0) --c;
  } else {
    t.insert(0, 1, '-');
    ++c;
  }
  return Accept(std::move(t), c);
}

TypingResult InsertDigit(const FieldState& f, std::string t, std::size_t c, char digit, int decimals,
                         char separator) {
  const Layout l = Analyse(t, separator);
  if (l.exponent != kNone && c > l.exponent) {
    if (c == l.exponent + 1 && c < t.size() && t[c] == '-') ++c;
    t.insert(c, 1, digit);
    std::size_t digitsFrom = l.exponent + 1;
    if (digitsFrom < t.size() && t[digitsFrom] == '-') ++digitsFrom;
    if (!ExponentInRange(t.substr(digitsFrom))) return Refuse(f);
    return Accept(std::move(t), c + 1);
  }
  if (l.separator != kNone && c > l.separator) {
    const std::size_t fractionEnd = l.mantissaEnd;
    const int fractionLength = static_cast<int>(fractionEnd - l.separator - 1);
    if (decimals > 0 && c < fractionEnd) {
      // Decimal places are overwritten, so a fixed field keeps its width.
      t[c] = digit;
      return Accept(std::move(t), c + 1);
    }
    if (fractionLength >= FractionLimit(decimals)) return Refuse(f);
    t.insert(c, 1, digit);
    return Accept(std::move(t), c + 1);
  }
  if (c < l.intStart) c = l.intStart;
  const std::size_t intEnd = l.separator != kNone ? l.separator : l.mantissaEnd;
  if (intEnd == l.intStart + 1 && t[l.intStart] == '0' && (c == l.intStart || c == intEnd)) {
    // A lone zero is a placeholder, as on a calculator.
    t[l.intStart] = digit;
    return Accept(std::move(t), l.intStart + 1);
  }
  t.insert(c, 1, digit);
  return Accept(std::move(t), c + 1);
}

TypingResult InsertSeparator(const FieldState& f, std::string t, std::size_t c, int decimals, char separator) {
  const Layout l = Analyse(t, separator);
  if (l.exponent != kNone && c > l.exponent) return Refuse(f);
  if (c < l.intStart) c = l.intStart;
  const int moved = static_cast<int>(l.mantissaEnd - c);  // digits that become decimals
  if (moved > FractionLimit(decimals)) return Refuse(f);
  if (c == l.intStart) {
    t.insert(c, std::string(1, '0') + separator);
    return Accept(std::move(t), c + 2);
  }
  t.insert(c, 1, separator);
  return Accept(std::move(t), c + 1);
}

TypingResult InsertExponent(const FieldState& f, std::string t, std::size_t c, char separator) {
  const Layout l = Analyse(t, separator);
  if (l.exponent != kNone) return Refuse(f);
  if (!std::any_of(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(c), IsDigit)) return Refuse(f);
  // What stands behind the caret becomes the exponent.
  if (!ExponentInRange(t.substr(c))) return Refuse(f);
  t.insert(c, 1, 'E');
  return Accept(std::move(t), c + 1);
}
}  // namespace

TypingResult TypeCharacter(const FieldState& field, char key, int decimals, char separator) {
  const bool digit = IsDigit(key);
  const bool minus = key == '-';
  const bool point = key == separator;
  const bool exponent = key == 'E' || key == 'e';
  if (!digit && !minus && !point && !exponent) return Refuse(field);
  if (point && decimals == 0) return Refuse(field);

  // A selection is replaced by what is typed, as in any text field: the key
  // then acts on what is left, with the caret where the selection began.
  FieldState f = field;
  if (field.selectionLength > 0) {
    const std::size_t from = Clamp(field.selectionStart, field.text);
    f.text.erase(from, static_cast<std::size_t>(field.selectionLength));
    DropStrandedMinus(&f.text, from);
    f.caret = static_cast<int>(from);
    f.selectionLength = 0;
  }
  TypingResult r;
  if (minus) {
    r = ToggleSign(f, separator);
  } else if (point && Analyse(f.text, separator).separator != kNone) {
    r = Accept(f.text, Analyse(f.text, separator).separator + 1);
  } else if (digit) {
    r = InsertDigit(f, f.text, Clamp(f.caret, f.text), key, decimals, separator);
  } else if (point) {
    r = InsertSeparator(f, f.text, Clamp(f.caret, f.text), decimals, separator);
  } else {
    r = InsertExponent(f, f.text, Clamp(f.caret, f.text), separator);
  }
  // A refused key leaves the field, selection and all, as it was.
  return r.refused ? Refuse(field) : r;
}

int CaretAfterRewrite(const std::string& typed, int caret, const std::string& shown, char separator) {
  // The anchor is the separator, or the end of the whole digits without one.
  const auto anchor = [separator](const std::string& t) {
    const Layout l = Analyse(t, separator);
    return static_cast<int>(l.separator != kNone ? l.separator : l.mantissaEnd);
  };
  const int wanted = anchor(shown) + (caret - anchor(typed));
  return std::clamp(wanted, 0, static_cast<int>(shown.size()));
}

TypingResult EraseText(const FieldState& field, bool backward, int decimals) {
  std::string t = field.text;
  std::size_t c = Clamp(field.caret, t);
  if (field.selectionLength > 0) {
    const std::size_t from = Clamp(field.selectionStart, t);
    t.erase(from, static_cast<std::size_t>(field.selectionLength));
    c = from;
  } else if (backward) {
    if (c == 0) return Accept(std::move(t), c);
    t.erase(--c, 1);
  } else {
    if (c >= t.size()) return Accept(std::move(t), c);
    t.erase(c, 1);
  }
  DropStrandedMinus(&t, c);
  if (t.empty()) return Accept(FieldText(0, decimals), 1);
  return Accept(std::move(t), c);
}

TypingResult PasteText(const FieldState& field, const std::string& pasted, int decimals, char separator,
                       int* refusedCount) {
  FieldState state = field;
  int refused = 0;
  for (char key : pasted) {
    const TypingResult r = TypeCharacter(state, key, decimals, separator);
    if (r.refused) {
      ++refused;
      continue;
    }
    state = {r.text, r.caret, 0, 0};
  }
  if (refusedCount != nullptr) *refusedCount = refused;
  return {state.text, state.caret, refused == static_cast<int>(pasted.size()) && !pasted.empty()};
}

}  // namespace dresk
