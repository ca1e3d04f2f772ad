// The main window's logic: the calculator state, the window model and every
// event handler as a method. Handlers are defined in panels/ (one unit per
// panel), the pass and result operations in core/, the start-up, placement
// and tab strip in shell/logic/. Nothing of core/ calls up into them: the
// design table binds the handlers to the controls' events and the window's
// own events, and the shell's logic hands it to the form (FormDesign).
//
// User actions enter through the User* methods: each runs its handlers and
// catches a calculation or conversion error once, at the top, handing the
// message to the platform's error box. Nothing else catches.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "core/calc_state.h"
#include "core/handlers.h"
#include "core/platform.h"
#include "core/window.h"

namespace dresk {

// What a form is built from: the controls, their events bound to handlers,
// and the handlers of the window's own events.
struct FormDesign {
  const std::vector<ControlDesign>* controls = nullptr;
  Handler onShow = nullptr, onActivate = nullptr, onClose = nullptr, onDestroy = nullptr;
};

class TForm1 {
 public:
  // The program's main window, as the shell's logic assembles it from the
  // design table (defined in shell/logic/main_form.cpp).
  explicit TForm1(Platform& platform);
  TForm1(Platform& platform, const FormDesign& design);
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  CalcState state;
  Window window;

  // Control ids, under the controls' names (their roles in core/handlers.h).
#define DRESK_DECLARE_CONTROL(name) ControlId name = kNoControl;
  DRESK_CONTROLS(DRESK_DECLARE_CONTROL)
#undef DRESK_DECLARE_CONTROL

  // ---- user actions (the entry points of views, tests and the replay tool)
  void UserClick(ControlId id);
  void UserSpinUp(ControlId id);
  void UserSpinDown(ControlId id);
  // The user puts `text` into a numeric field: the focus moves into it first,
  // then the text changes once.
  void UserType(ControlId id, const std::string& text);
  // A text edit inside the focused field (typing, deleting, pasting).
  void UserEdit(ControlId id, const std::string& text);
  // One key typed into a field (or one character of a paste typed in): an
  // error that this intermediate text raises is held back while the user
  // goes on typing, and a later key that makes the text valid drops it.
  // It is shown at Enter, on leaving, by the next other action, at the end
  // of a paste, or by ShowPendingError after a pause in the typing.
  void UserKeyEdit(ControlId id, const std::string& text);
  void ShowPendingError();
  bool HasPendingError() const { return !pendingError_.empty(); }
  void UserFocus(ControlId id);
  // The focus leaves a field, which re-formats it.
  void UserLeave(ControlId id);
  // Enter in a field: it re-formats as on leaving, and keeps the focus.
  void UserCommit(ControlId id);
  void UserSelectRadio(ControlId id, int index);
  void UserPressTab(int index);
  // Esc anywhere, or Alt+C: clicks the cancel button while it shows.
  void UserCancelKey();
  // Window events.
  void UserActivate();
  void UserShow();
  void UserClose();
  void UserDestroy();

  // Edits the user makes as one action (a paste, typed character by
  // character): each error still ends its own edit, but only the first one
  // is shown, once, when the action ends. Nested pairs count as one.
  void BeginAction();
  void EndAction();

  // Runs `action` and reports a calculation or conversion error. An error
  // held back from typing is shown after it, unless the action raised one.
  template <class F>
  void Guard(F&& action) {
    const int reported = reportedErrors_;
    std::string failure;
    try {
      action();
    } catch (const CalcError& e) {
      failure = e.what();
    }
    // The held-back error is taken before any box opens: a pause in the
    // typing that ends while the box is open finds nothing left to show.
    std::string held;
    held.swap(pendingError_);
    if (!failure.empty()) {
      ReportError(failure);
    } else if (!held.empty() && reportedErrors_ == reported) {
      ReportError(held);
    }
  }
  void ReportError(const std::string& message);

  // ---- handlers, bound to the controls' events in the design table
  // Round-conductor panel and line-type selector (panels/round_conductor_panel.cpp)
  void InnerValueChange(); void OuterValueChange(); void ImpedanceValueChange();
  void SpinButton1UpClick(); void SpinButton1DownClick(); void SpinButton2UpClick();
  void SpinButton2DownClick(); void SpinButton3UpClick(); void SpinButton3DownClick();
  void Panel2Click(); void Panel3Click(); void Panel4Click(); void Panel5Click(); void Panel6Click();
  void SpinButton14UpClick(); void SpinButton14DownClick();
  // Strip-line panel (panels/strip_line_panel.cpp)
  void HalfInnerSpacingChange(); void HalfInnerSpacingEnter(); void WidthValueChange();
  void WidthValueEnter(); void ThicknessValueChange(); void ThicknessValueEnter();
  void StripLineZoChange(); void StripLineZoEnter(); void ErValueChange(); void ErValueEnter();
  void HalfInnerUpClick(); void HalfInnerDownClick(); void InnerWidthUpClick();
  void InnerWidthDownClick(); void SpinButton17UpClick(); void SpinButton17DownClick();
  void SpinButton19UpClick(); void SpinButton19DownClick(); void ErSpinButtonUpClick();
  void ErSpinButtonDownClick(); void Panel51Click(); void Panel52Click(); void Panel43Click();
  void Panel53Click();
  // Coaxial lengths (panels/coax_lengths_panel.cpp)
  void SpinButton4UpClick(); void SpinButton4DownClick(); void Panel8Click(); void Panel9Click();
  void SpinButton5UpClick(); void SpinButton5DownClick(); void PBNumEdit4Change();
  void PBNumEdit5Change(); void RadioGroup1Click();
  // Fraction converter (panels/fraction_panel.cpp)
  void ConvertClick(); void FractionChangeUpClick(); void FractionChangeDownClick();
  void MakeInnerClick(); void MakeOuterClick();
  // Quarter-wave transition (panels/transition_panel.cpp)
  void ZinValueChange(); void ZoutValueChange(); void SpinButton10UpClick();
  void SpinButton10DownClick(); void Panel14Click();
  // VSWR calculator (panels/vswr_panel.cpp)
  void ForwardPowerChange(); void ReflectedPowerChange(); void SpinButton11UpClick();
  void SpinButton11DownClick(); void SpinButton12UpClick(); void SpinButton12DownClick();
  void SpinButton113UpClick(); void SpinButton113DownClick();
  // Dish (panels/dish_panel.cpp)
  void SpinButton6UpClick(); void SpinButton6DownClick(); void SpinButton8UpClick();
  void SpinButton8DownClick(); void SpinButton7UpClick(); void SpinButton7DownClick();
  void SpinButton9UpClick(); void SpinButton9DownClick(); void Panel25Click(); void Panel44Click();
  void Label48Click(); void BitBtn2Click();
  // The window's size reset and its tab strip (shell/logic/startup.cpp, tabs.cpp)
  void ColorButton4Click(); void TabSet2Click();

  // Window events of the shell.
  void FormShow();
  void FormActivate();
  void FormClose();
  void FormDestroy();
  void ConfirmExit();

  // ---- operations
  void ResetDefaults();
  void SelectBand();
  void RecalculateAll();
  void ApplyLengthUnit();
  void UpdateDishGain();
  void UpdateDishReflection();
  void UpdateVswr();
  void ApplyLineType();
  void LoadVersionInfo(const std::string& fileName);

  Platform& platform() { return platform_; }
  // Where the settings file is kept: empty for the working directory (asked
  // for again before every access), else this folder, made when the file is
  // first written there.
  void SetSettingsDir(std::string dir) { settingsDir_ = std::move(dir); }
  // The settings file's path now, for the sections of other features.
  std::string SettingsPath();
  bool Activated() const { return activated_; }

 private:
  void RunWindowEvent(Handler handler);
  // Shared steps of handlers.
  void SetValue(ControlId id, Ext v) { window.SetValue(id, v); }
  Ext Value(ControlId id) const { return window.ReadValue(id); }
  void Paint(ControlId id, Colour c) { window.SetColour(id, c); }
  void ClearImpedancePresetsIfOutside();
  void ShowWavelength();

  // A click on one of a geometry panel's required-value indicators: it
  // becomes the computed quantity and shows red; a click on the one already
  // selected clears them all. Then the pass runs.
  void SelectRequired(bool* const flags[], const ControlId ids[], int count, int clicked);
  // Steps that a panel's handlers share, defined in the panel's file.
  // Round conductors: a spin step of a field (the value steps unless it is
  // the computed one), and one of the three required-value indicators.
  void RoundStep(ControlId field, Ext* value, bool stepped, Ext step, Ext floor);
  void SelectRoundRequired(int clicked);
  // The 50 and 75 ohm presets of both geometry panels: the indicators of the
  // chosen preset on each panel, and of the other one.
  struct PresetIndicators {
    ControlId chosen1, chosen2, other1, other2;
  };
  void ApplyPreset(Ext impedance, const PresetIndicators& ids);
  // Strip line: a guarded spin step, and one of the four indicators.
  void StripStep(bool guard, ControlId field, Ext* value, Ext step, Ext floor);
  void SelectStripRequired(int clicked);
  // Fractions: the decimal value handed to a geometry dimension.
  void HandOver(Ext* dimension, ControlId field, Ext* stripValue, ControlId stripField);
  // Quarter-wave transition: the required impedance.
  void ShowZRequired();
  void SavePlacement();
  struct SettingsLocation {
    std::string path;   // the file to read and write
    std::string shown;  // its name in messages
  };
  SettingsLocation LocateSettings();

  // The three inputs a result text was last computed from in full (the dish
  // reflection's frequency, feed gain and focal length; the VSWR's forward
  // power, reflected power and directivity): a pass with the same inputs
  // leaves the shown text as it is.
  struct ShownInputs {
    std::array<Ext, 3> values{};
    bool valid = false;
    ShownInputs() = default;
    ShownInputs(Ext first, Ext second, Ext third) : values{first, second, third}, valid(true) {}
    bool operator==(const ShownInputs& o) const { return valid && o.valid && values == o.values; }
    void reset() { valid = false; }
  };
  ShownInputs dishReflectionShown_;
  ShownInputs vswrShown_;

  FormDesign design_;
  Platform& platform_;
  bool activated_ = false;
  bool shown_ = false;
  bool placementErrorReported_ = false;
  int actionDepth_ = 0;
  std::string actionError_;  // the first error of the running action
  std::string pendingError_;  // held back from the typing, already ended by '.'
  int reportedErrors_ = 0;
  std::string settingsDir_;
};

}  // namespace dresk
