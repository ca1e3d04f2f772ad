#include "core/form.h"

#include <stdexcept>


namespace dresk {

TForm1::TForm1(Platform& platform, const FormDesign& design)
    : window(*design.controls), design_(design), platform_(platform) {
#define DRESK_RESOLVE_CONTROL(name) \
  name = window.Id(#name);          \
  if (name == kNoControl) throw std::logic_error("missing control " #name);
  DRESK_CONTROLS(DRESK_RESOLVE_CONTROL)
#undef DRESK_RESOLVE_CONTROL
  window.SetDispatcher([this](Handler handler, ControlId) { (this->*handler)(); });
}

void TForm1::RunWindowEvent(Handler handler) {
  if (handler != nullptr) (this->*handler)();
}

namespace {
std::string ErrorText(const std::string& message) {
  std::string text = message;
  if (text.empty() || text.back() != '.') text += '.';
  return text;
}
}  // namespace

void TForm1::ReportError(const std::string& message) {
  const std::string text = ErrorText(message);
  ++reportedErrors_;
  if (actionDepth_ > 0) {
    if (actionError_.empty()) actionError_ = text;
    return;
  }
  platform_.ShowError(text);
}

void TForm1::SelectRequired(bool* const flags[], const ControlId ids[], int count, int clicked) {
  const bool wasSet = *flags[clicked];
  for (int i = 0; i < count; ++i) {
    const bool on = !wasSet && i == clicked;
    *flags[i] = on;
    Paint(ids[i], on ? Colour::clRed : Colour::clBtnFace);
  }
  RecalculateAll();
}

void TForm1::BeginAction() { ++actionDepth_; }

void TForm1::EndAction() {
  if (actionDepth_ == 0 || --actionDepth_ > 0) return;
  // The paste is whole now: its text's own error, or the first other one.
  std::string text;
  text.swap(actionError_);
  if (text.empty()) text.swap(pendingError_);
  pendingError_.clear();
  if (!text.empty()) platform_.ShowError(text);
}

void TForm1::UserKeyEdit(ControlId id, const std::string& text) {
  try {
    window.EditText(id, text);
    pendingError_.clear();
  } catch (const CalcError& e) {
    pendingError_ = ErrorText(e.what());
  }
}

void TForm1::ShowPendingError() {
  if (pendingError_.empty()) return;
  std::string text;
  text.swap(pendingError_);
  ReportError(text);
}

void TForm1::UserClick(ControlId id) {
  Guard([&] {
    if (window[id].design->kind == Kind::RadioGroup || window[id].design->kind == Kind::TabSet) return;
    window.Raise(id, Event::Click);
  });
}

void TForm1::UserSpinUp(ControlId id) {
  Guard([&] { window.Raise(id, Event::Up); });
}

void TForm1::UserSpinDown(ControlId id) {
  Guard([&] { window.Raise(id, Event::Down); });
}

void TForm1::UserType(ControlId id, const std::string& text) {
  Guard([&] {
    window.SetFocus(id);
    window.EditText(id, text);
  });
}

void TForm1::UserEdit(ControlId id, const std::string& text) {
  Guard([&] { window.EditText(id, text); });
}

void TForm1::UserFocus(ControlId id) {
  Guard([&] { window.SetFocus(id); });
}

void TForm1::UserLeave(ControlId id) {
  Guard([&] {
    if (window.Focused() == id) {
      window.SetFocus(kNoControl);
    } else if (window[id].design->kind == Kind::NumEdit) {
      window.SetValue(id, window.ReadValue(id));
    }
  });
}

void TForm1::UserCommit(ControlId id) {
  Guard([&] {
    if (window[id].design->kind == Kind::NumEdit) window.SetValue(id, window.ReadValue(id));
  });
}

void TForm1::UserSelectRadio(ControlId id, int index) {
  Guard([&] {
    // A click on a radio item takes the focus before it selects.
    window.SetFocus(id);
    window.SetItemIndex(id, index);
  });
}

void TForm1::UserPressTab(int index) {
  Guard([&] { window.SetItemIndex(TabSet2, index); });
}

void TForm1::UserCancelKey() {
  Guard([&] {
    if (window[Panel20].visible && window[BitBtn2].visible) window.Raise(BitBtn2, Event::Click);
  });
}

void TForm1::UserActivate() {
  if (activated_) return;
  activated_ = true;
  Guard([&] { RunWindowEvent(design_.onActivate); });
}

void TForm1::UserShow() {
  if (shown_) return;
  shown_ = true;
  Guard([&] { RunWindowEvent(design_.onShow); });
}

void TForm1::UserClose() {
  Guard([&] { RunWindowEvent(design_.onClose); });
}

void TForm1::UserDestroy() {
  Guard([&] { RunWindowEvent(design_.onDestroy); });
}

}  // namespace dresk
