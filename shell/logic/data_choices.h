// The cable and material choices of the window: the cable list (shipped and
// the user's own), choosing a cable for the velocity-factor field or a
// material for the strip line's permittivity the way typing fills a field,
// the tooltip texts that name the choice and explain computed values, the
// user's own cables and the choice kept in the settings file.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/cables.h"
#include "core/form.h"
#include "core/materials.h"
#include "core/stub_measure.h"

namespace dresk {

// What a cable file held that could not be listed, with the reasons.
struct RefusedCables {
  std::string file;
  std::vector<std::string> reasons;  // "line N: ..." or what is wrong with the whole file
};

class DataChoices : public WindowListener {
 public:
  explicit DataChoices(TForm1& form);
  ~DataChoices() override;
  DataChoices(const DataChoices&) = delete;
  DataChoices& operator=(const DataChoices&) = delete;

  // Reads the shipped list from the first of `shippedCandidates` that can
  // be read, then the user's own list from `userFile` (may be missing).
  // Time grows in proportion to the number of cables.
  void Load(const std::vector<std::string>& shippedCandidates, const std::string& userFile);
  // Problems met while loading (a missing shipped list, entries refused),
  // one "file: reason" each.
  std::vector<std::string> LoadProblems() const;
  // The entries refused, by file, for the user to read once.
  std::vector<RefusedCables> Refused() const;
  bool ShippedListFound() const { return shippedFound_; }

  TForm1& Form() const { return form_; }
  const std::vector<Cable>& Cables() const { return cables_; }
  // The cable of that name, or null.
  const Cable* Find(const std::string& name) const;
  // The menu groups in list order, "My cables" last when there are any.
  std::vector<std::string> Kinds() const;
  // The positions in Cables() of one group's cables, in list order.
  std::vector<std::size_t> OfKind(const std::string& kind) const;

  // Chooses a cable as the menu does: its velocity factor goes into the
  // field as typing would (focus, then one text change). False when unknown.
  bool ChooseCable(const std::string& name);
  // The chosen cable until the field's value is changed otherwise; null.
  const Cable* ChosenCable() const;

  bool ChooseMaterial(const std::string& name);
  const Material* ChosenMaterial() const;

  // Puts a measured velocity factor into its field (as Fill does); the
  // field's tooltip then says how it was measured (`how`, "measured: a
  // quarter-wave ...") and, where the
  // field rounds it, which value the calculation uses.
  void UseMeasured(Ext velocity, const std::string& how);

  // Puts `value` into a numeric field as the user would type it; the field's
  // earlier choice ends. A velocity factor put in this way is neither the
  // solid nor the air preset: both squares go grey.
  void Fill(ControlId field, Ext value);
  // Told of every fill with the field's text before and after it, so that
  // the window can make it one step of the field's undo.
  std::function<void(ControlId field, const std::string& before, const std::string& after)> onFilled;

  // The tooltip text of a control ("" when it has none of its own): the
  // chosen cable or material on their fields, the explanation (with the
  // cable's loss on the lengths) on computed values.
  std::string ToolTip(ControlId id) const;

  // Keeps a measured cable in the user's file (replacing the entry of the
  // same name, keeping the rest of the file and what another running copy
  // saved) and lists what the file now holds. False with a reason that
  // names the file when it cannot.
  bool SaveMyCable(const std::string& name, double velocity, double impedance, const std::string& source,
                   std::string* problem);
  const std::string& UserFile() const { return userFile_; }

  // The chosen cable in the settings file's section of its own, and back.
  // Restoring fills the field without moving the focus. A choice ended in
  // this run removes the stored name; a stored name this run does not list
  // (the user's file unreadable for now) is kept.
  bool Remember(const std::string& settingsPath) const;
  void Restore(const std::string& settingsPath);

  // WindowListener: a changed field text ends its choice.
  void ControlChanged(ControlId id, Property what) override;
  void FocusChanged(ControlId, ControlId) override {}

 private:
  void Index();
  // Replaces the user's cables (and their problems) by what `mine` lists.
  void TakeUserCables(CableFileResult mine);
  void ClearVelocityPresets();

  TForm1& form_;
  std::vector<Cable> cables_;
  std::unordered_map<std::string, std::size_t> index_;  // name to position in cables_
  std::vector<RefusedCables> shippedRefused_;
  RefusedCables userRefused_;
  bool shippedFound_ = false;
  std::string userFile_;
  std::string cable_;     // chosen cable's name
  std::string cableText_;  // the text its choice left in the field
  std::string material_;
  std::string materialText_;
  // The last measured velocity factor put in, while the field shows it.
  std::string measuredHow_;
  Ext measured_ = 0;
  std::string measuredText_;
};

extern const char* const kCableSection;  // "Cable"

}  // namespace dresk
