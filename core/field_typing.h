// Calculator-like typing in a numeric field, as pure functions of the text,
// the caret and the selection. The Qt field only forwards keys to these and
// hands the resulting text to the window model.
#pragma once

#include <string>

namespace dresk {

// What the field shows and where the caret stands. Positions count bytes;
// field texts are plain ASCII.
struct FieldState {
  std::string text;
  int caret = 0;
  int selectionStart = 0;   // selected range, empty when selectionLength is 0
  int selectionLength = 0;
};

struct TypingResult {
  std::string text;
  int caret = 0;
  bool refused = false;  // the key was refused: beep, text and caret unchanged
};

// The largest exponent that may be typed behind the E.
constexpr int kMaxTypedExponent = 4932;

// One typed character: a digit, the minus key, the decimal separator or the
// exponent letter (E or e). Everything else is refused. `decimals` is the
// field's setting (-1: free decimals, at most 14). A selected part of the
// text is replaced: the key acts on the text without it.
TypingResult TypeCharacter(const FieldState& field, char key, int decimals, char separator);

// Where the caret goes when the program rewrites the field being typed in
// (typed "5", caret 1, shown "5.0"): it keeps its place relative to the
// decimal separator (or to the end of the whole digits), so that the next
// digit continues the number.
int CaretAfterRewrite(const std::string& typed, int caret, const std::string& shown, char separator);

// Backspace (backward) or Delete (forward), also the deleting half of a cut:
// removes the selection, or else one character beside the caret. An emptied
// field shows zero in its own format, with the caret behind the zero.
TypingResult EraseText(const FieldState& field, bool backward, int decimals);

// A paste, typed character by character; characters that would be refused
// are skipped. `refusedCount` tells how many were skipped.
TypingResult PasteText(const FieldState& field, const std::string& pasted, int decimals, char separator,
                       int* refusedCount = nullptr);

}  // namespace dresk
