#include "core/key_typing.h"

#include "core/field_typing.h"

namespace dresk {

std::vector<char> TypeKeys(TForm1& form, ControlId id, const std::string& keys, char separator) {
  std::vector<char> refused;
  form.UserFocus(id);
  const Control& field = form.window[id];
  FieldState state{field.text, static_cast<int>(field.text.size()), 0, 0};
  if (field.design->selectOnEnter) state.selectionLength = static_cast<int>(field.text.size());
  for (const char key : keys) {
    const TypingResult r = TypeCharacter(state, key, field.design->decimals, separator);
    if (r.refused) {
      refused.push_back(key);
      continue;
    }
    if (r.text != field.text) form.UserKeyEdit(id, r.text);
    state.text = field.text;
    state.caret = field.text == r.text ? r.caret : CaretAfterRewrite(r.text, r.caret, field.text, separator);
    state.selectionLength = 0;
  }
  form.ShowPendingError();
  return refused;
}

}  // namespace dresk
