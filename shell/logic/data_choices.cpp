/*
 * Keeps the window's cable list: the first readable shipped file, then the user's own cables, with
 * an index from name to position that is rebuilt whenever the list changes. Choosing a cable or
 * material, or putting in a measured velocity factor, fills a field as typing would and records
 * the choice with the text it left. ControlChanged drops that record once the field's text
 * differs. Tooltips, the settings file and saving the user's cables all read that record. The
 * object listens to the window from construction to destruction, and Load must run before Find,
 * Kinds or a choice can find any cable.
 */
#include "shell/logic/data_choices.h"

#include <algorithm>

#include "core/copy_text.h"
#include "core/explain.h"
#include "core/number_text.h"
#include "shell/logic/cable_files.h"
#include "shell/logic/data_paths.h"
#include "shell/logic/settings_file.h"

namespace dresk {

// Settings-file section that holds only the single key below: the chosen cable's name.
const char* const kCableSection = "Cable";

namespace {
const char* const kCableKey = "Name";

// Consecutive reasons for the same file share one entry; a new entry starts only when the file
// differs from the last one added.
void AddRefused(std::vector<RefusedCables>* refused, const std::string& file, const std::string& reason) {
  if (refused->empty() || refused->back().file != file) refused->push_back({file, {}});
  refused->back().reasons.push_back(reason);
}

// A field keeps its decimals, so a finer figure put into it is used
// rounded: the line that says so ("\n3.55; the field holds 3.6, which the
// calculation uses"), or "" when the field holds the figure itself.
// The figures are doubles, as their lists give them.
std::string RoundedLine(const std::string& figure, double exact, const std::string& held) {
  // When the held text reads back as exactly `exact`, no line is needed; held text that cannot be
  // read gives no line either, instead of throwing.
  try {
    if (static_cast<double>(ReadFieldValue(held)) == exact) return std::string();
  } catch (const CalcError&) {
    return std::string();
  }
  return "\n" + figure + "; the field holds " + held + ", which the calculation uses";
}
}  // namespace

DataChoices::DataChoices(TForm1& form) : form_(form) { form_.window.AddListener(this); }

DataChoices::~DataChoices() { form_.window.RemoveListener(this); }

// Everything is reset first, so a second Load replaces the earlier state instead of adding to it.
void DataChoices::Load(const std::vector<std::string>& shippedCandidates, const std::string& userFile) {
  cables_.clear();
  shippedRefused_.clear();
  userRefused_ = RefusedCables();
  shippedFound_ = false;
  userFile_ = userFile;
  for (const std::string& path : shippedCandidates) {
    SmallFileRead state = SmallFileRead::kMissing;
    CableFileResult r = LoadCableFile(path, &state);
    // Errors are kept from every candidate tried, including those that gave way to a later one.
    for (const std::string& e : r.errors) AddRefused(&shippedRefused_, path, e);
    // One that is there but refused (a FIFO, a device) gives way to the next.
    if (state != SmallFileRead::kRead) continue;
    // The winning file's cables are taken even when it also reported refused lines.
    cables_ = std::move(r.cables);
    shippedFound_ = true;
    break;
  }
  // This index covers the case without a user file; TakeUserCables rebuilds it for its own check.
  Index();
  // With an empty userFile there are no user cables, and SaveMyCable later refuses to save.
  if (!userFile.empty()) TakeUserCables(LoadCableFile(userFile));
}

void DataChoices::TakeUserCables(CableFileResult mine) {
  // Earlier user cables are dropped, so calling this again after a save replaces them rather than
  // doubling them.
  cables_.erase(std::remove_if(cables_.begin(), cables_.end(), [](const Cable& c) { return c.kind == kMyCablesKind; }),
                cables_.end());
  userRefused_ = {userFile_, std::move(mine.errors)};
  // After this the index holds only the shipped names, so the check below catches both shipped
  // names and names repeated earlier in the same user file.
  Index();
  for (Cable& c : mine.cables) {
    c.kind = kMyCablesKind;
    if (index_.count(c.name) != 0) {
      userRefused_.reasons.push_back("'" + c.name + "' is also a listed cable; left out");
      continue;
    }
    // The position is the size before push_back, so the index stays in step with cables_.
    index_.emplace(c.name, cables_.size());
    cables_.push_back(std::move(c));
  }
}

void DataChoices::Index() {
  index_.clear();
  for (std::size_t i = 0; i < cables_.size(); ++i) index_.emplace(cables_[i].name, i);
}

std::vector<RefusedCables> DataChoices::Refused() const {
  std::vector<RefusedCables> all = shippedRefused_;
  // A user file with no reasons is left out, so a clean file does not appear as refused.
  if (!userRefused_.reasons.empty()) all.push_back(userRefused_);
  return all;
}

std::vector<std::string> DataChoices::LoadProblems() const {
  std::vector<std::string> out;
  if (!shippedFound_) out.push_back("no cable list found");
  for (const RefusedCables& r : Refused()) {
    for (const std::string& why : r.reasons) out.push_back(r.file + ": " + why);
  }
  return out;
}

const Cable* DataChoices::Find(const std::string& name) const {
  const auto at = index_.find(name);
  // The pointer stays valid only until cables_ changes again (Load or a successful SaveMyCable),
  // because erase and push_back move elements.
  return at == index_.end() ? nullptr : &cables_[at->second];
}

// Groups appear in first-seen order, with the user's kind always last. For example, kinds A, B, A,
// mine, B give A, B, then the user's kind.
std::vector<std::string> DataChoices::Kinds() const {
  std::vector<std::string> kinds;
  bool mine = false;
  for (const Cable& c : cables_) {
    if (c.kind == kMyCablesKind) {
      mine = true;
      continue;
    }
    if (std::find(kinds.begin(), kinds.end(), c.kind) == kinds.end()) kinds.push_back(c.kind);
  }
  if (mine) kinds.push_back(kMyCablesKind);
  return kinds;
}

std::vector<std::size_t> DataChoices::OfKind(const std::string& kind) const {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < cables_.size(); ++i) {
    if (cables_[i].kind == kind) out.push_back(i);
  }
  return out;
}

void DataChoices::ClearVelocityPresets() {
  // Both preset squares go back to the button-face colour, so neither the solid nor the air preset
  // appears chosen.
  form_.window.SetColour(form_.Panel8, Colour::clBtnFace);
  form_.window.SetColour(form_.Panel9, Colour::clBtnFace);
}

// A value put in by hand (or by the measure dialog) is no cable's or
// material's; a choice sets its own after the fill.
void DataChoices::Fill(ControlId field, Ext value) {
  // A fill of the velocity field ends the cable choice, the measured record and the presets; the
  // choosing methods set their own record only after Fill returns.
  if (field == form_.PBNumEdit4) {
    cable_.clear();
    measuredHow_.clear();
    ClearVelocityPresets();
  }
  if (field == form_.ErValue) material_.clear();
  // The text is captured first so that onFilled is told only of a real change; a fill that leaves
  // the same text adds no undo step.
  const std::string before = form_.window[field].text;
  form_.UserType(field, FieldText(value, form_.window.Decimals(field)));
  if (onFilled && form_.window[field].text != before) onFilled(field, before, form_.window[field].text);
}

bool DataChoices::ChooseCable(const std::string& name) {
  const Cable* c = Find(name);
  if (c == nullptr) return false;
  Fill(form_.PBNumEdit4, static_cast<Ext>(c->velocity));
  // This is set after Fill, because Fill and the text change it causes clear cable_. cableText_ is
  // the rounded text that ChosenCable compares against.
  cable_ = name;
  cableText_ = form_.window[form_.PBNumEdit4].text;
  return true;
}

const Cable* DataChoices::ChosenCable() const {
  // The choice ends once the text differs; it also gives null if the name is no longer listed.
  if (cable_.empty() || form_.window[form_.PBNumEdit4].text != cableText_) return nullptr;
  return Find(cable_);
}

bool DataChoices::ChooseMaterial(const std::string& name) {
  const Material* m = FindMaterial(name);
  if (m == nullptr) return false;
  Fill(form_.ErValue, static_cast<Ext>(m->er));
  material_ = name;
  materialText_ = form_.window[form_.ErValue].text;
  return true;
}

void DataChoices::UseMeasured(Ext velocity, const std::string& how) {
  Fill(form_.PBNumEdit4, velocity);
  measuredHow_ = how;
  // The full-precision value is kept for the tooltip, while the field may show it rounded.
  measured_ = velocity;
  measuredText_ = form_.window[form_.PBNumEdit4].text;
}

const Material* DataChoices::ChosenMaterial() const {
  if (material_.empty() || form_.window[form_.ErValue].text != materialText_) return nullptr;
  return FindMaterial(material_);
}

void DataChoices::ControlChanged(ControlId id, Property what) {
  if (what != Property::Text) return;
  // Each record is cleared only when the text differs from what its own choice left, so a change
  // that restores the same text keeps it.
  if (id == form_.PBNumEdit4 && !cable_.empty() && form_.window[id].text != cableText_) cable_.clear();
  if (id == form_.PBNumEdit4 && !measuredHow_.empty() && form_.window[id].text != measuredText_) measuredHow_.clear();
  if (id == form_.ErValue && !material_.empty() && form_.window[id].text != materialText_) material_.clear();
}

std::string DataChoices::ToolTip(ControlId id) const {
  if (id == form_.PBNumEdit4) {
    const std::string& held = form_.window[id].text;
    const Cable* c = ChosenCable();
    if (c == nullptr) {
      // A measured tooltip is shown only while the field still shows the measured text.
      if (measuredHow_.empty() || held != measuredText_) return std::string();
      const std::string vf = "VF " + ExplainNumber(measured_);
      return vf + " (" + measuredHow_ + ")" + RoundedLine(vf, static_cast<double>(measured_), held);
    }
    const std::string size = CableSizeText(*c);
    const std::string vf = "VF " + ExplainNumber(c->velocity);
    // The source cites its documents as they are; the rest is the
    // program's own words and figures.
    return "Cable: " + c->name + " (" + ExplainNumber(c->impedance) + " Ω, " + vf +
           (size.empty() ? std::string() : ", " + size) + ")" + RoundedLine(vf, c->velocity, held) +
           "\nSource: " + c->source +
           (c->checked.empty() ? std::string() : "\nChecked: " + WithDecimalSeparator(c->checked));
  }
  if (id == form_.ErValue) {
    const Material* m = ChosenMaterial();
    if (m == nullptr) return std::string();
    return std::string("Material: ") + m->name + " (εr " + ExplainNumber(m->er) + ": " + WithDecimalSeparator(m->note) +
           ")" + RoundedLine(ExplainNumber(m->er), m->er, form_.window[id].text) +
           "\nSource: " + m->source;
  }
  // Any other control gets the explanation, given the chosen cable so that computed lengths can
  // include its loss.
  return JoinLines(Explain(form_, id, ChosenCable()), "\n");
}

bool DataChoices::SaveMyCable(const std::string& name, double velocity, double impedance,
                              const std::string& source, std::string* problem) {
  // Checks run in this order, and the first failure sets `problem`: the name, the velocity, a
  // clash with a listed cable, then the user file.
  if (!UsableCableName(name)) {
    *problem = "A cable name must not be empty, start with # or ; nor hold [ ], line breaks or other control "
               "characters.";
    return false;
  }
  // The range is open below and closed above: 1 is accepted, while kMinVelocityFactor itself and
  // anything above 1 are refused.
  if (!(velocity > kMinVelocityFactor && velocity <= 1)) {
    *problem = "The velocity factor must lie above " + ExplainNumber(kMinVelocityFactor) + " and at most 1.";
    return false;
  }
  const Cable* existing = Find(name);
  if (existing != nullptr && existing->kind != kMyCablesKind) {
    *problem = "'" + name + "' is a listed cable; choose another name.";
    return false;
  }
  if (userFile_.empty()) {
    *problem = "There is no data directory to keep your cables in.";
    return false;
  }
  Cable c;
  c.name = name;
  c.kind = kMyCablesKind;
  // An impedance outside (0, kMaxImpedanceOhms] is stored as 50; for example, 0 or a negative
  // value becomes 50.
  c.impedance = impedance > 0 && impedance <= kMaxImpedanceOhms ? impedance : 50;
  c.velocity = velocity;
  c.source = source;
  c.checked = "measured by you";
  CableFileResult now;
  if (!SaveUserCable(userFile_, c, &now, problem)) return false;
  // The list follows the file, with what other copies of the program saved.
  TakeUserCables(std::move(now));
  return true;
}

bool DataChoices::Remember(const std::string& settingsPath) const {
  // True means nothing needed writing, or the write or removal succeeded.
  const Cable* c = ChosenCable();
  const std::string stored = ReadSetting(settingsPath, kCableSection, kCableKey);
  if (c == nullptr) {
    // No empty name is written; a name this run could not list stays for
    // the next run that can.
    if (stored.empty() || Find(stored) == nullptr) return true;
    return RemoveSetting(settingsPath, kCableSection, kCableKey);
  }
  // A file that already says so is left untouched; a name the settings
  // file could not hold (a control character ends its line) is never put there.
  if (stored == c->name || !UsableCableName(c->name)) return true;
  return WriteSetting(settingsPath, kCableSection, kCableKey, c->name);
}

void DataChoices::Restore(const std::string& settingsPath) {
  const std::string name = ReadSetting(settingsPath, kCableSection, kCableKey);
  const Cable* c = Find(name);
  if (c == nullptr) return;
  // Unlike Fill, this makes no onFilled call and does not move the focus. cable_ is set after the
  // edit, so the text change does not clear the restored choice.
  form_.Guard([&] {
    form_.window.EditText(form_.PBNumEdit4,
                          FieldText(static_cast<Ext>(c->velocity), form_.window.Decimals(form_.PBNumEdit4)));
  });
  ClearVelocityPresets();
  cable_ = name;
  cableText_ = form_.window[form_.PBNumEdit4].text;
}

}  // namespace dresk
