#include "shell/logic/data_choices.h"

#include <fstream>

#include "core/copy_text.h"
#include "core/explain.h"
#include "core/number_text.h"
#include "shell/logic/data_paths.h"
#include "shell/logic/settings_file.h"

namespace dresk {

const char* const kCableSection = "Cable";

namespace {
const char* const kCableKey = "Name";

bool Readable(const std::string& path) {
  std::ifstream in(path);
  return static_cast<bool>(in);
}
}  // namespace

DataChoices::DataChoices(TForm1& form) : form_(form) { form_.window.AddListener(this); }

DataChoices::~DataChoices() { form_.window.RemoveListener(this); }

void DataChoices::Load(const std::vector<std::string>& shippedCandidates, const std::string& userFile) {
  cables_.clear();
  problems_.clear();
  userFile_ = userFile;
  bool found = false;
  for (const std::string& path : shippedCandidates) {
    if (!Readable(path)) continue;
    CableFileResult r = LoadCableFile(path);
    cables_ = std::move(r.cables);
    for (const std::string& e : r.errors) problems_.push_back(path + ": " + e);
    found = true;
    break;
  }
  if (!found) problems_.push_back("no cable list found");
  if (userFile.empty() || !Readable(userFile)) return;
  CableFileResult mine = LoadCableFile(userFile);
  for (const std::string& e : mine.errors) problems_.push_back(userFile + ": " + e);
  for (Cable& c : mine.cables) {
    c.kind = kMyCablesKind;
    if (FindCable(cables_, c.name) != nullptr) {
      problems_.push_back(userFile + ": '" + c.name + "' is also a listed cable; left out");
      continue;
    }
    cables_.push_back(std::move(c));
  }
}

std::vector<std::string> DataChoices::Kinds() const {
  std::vector<std::string> kinds;
  bool mine = false;
  for (const Cable& c : cables_) {
    if (c.kind == kMyCablesKind) {
      mine = true;
      continue;
    }
    bool seen = false;
    for (const std::string& k : kinds) seen = seen || k == c.kind;
    if (!seen) kinds.push_back(c.kind);
  }
  if (mine) kinds.push_back(kMyCablesKind);
  return kinds;
}

// A value put in by hand (or by the measure dialog) is no cable's or
// material's; a choice sets its own after the fill.
void DataChoices::Fill(ControlId field, Ext value) {
  if (field == form_.PBNumEdit4) cable_.clear();
  if (field == form_.ErValue) material_.clear();
  const std::string before = form_.window[field].text;
  form_.UserType(field, FieldText(value, form_.window.Decimals(field)));
  if (onFilled && form_.window[field].text != before) onFilled(field, before, form_.window[field].text);
}

bool DataChoices::ChooseCable(const std::string& name) {
  const Cable* c = FindCable(cables_, name);
  if (c == nullptr) return false;
  Fill(form_.PBNumEdit4, static_cast<Ext>(c->velocity));
  cable_ = name;
  cableText_ = form_.window[form_.PBNumEdit4].text;
  return true;
}

const Cable* DataChoices::ChosenCable() const {
  if (cable_.empty() || form_.window[form_.PBNumEdit4].text != cableText_) return nullptr;
  return FindCable(cables_, cable_);
}

bool DataChoices::ChooseMaterial(const std::string& name) {
  const Material* m = FindMaterial(name);
  if (m == nullptr) return false;
  Fill(form_.ErValue, static_cast<Ext>(m->er));
  material_ = name;
  materialText_ = form_.window[form_.ErValue].text;
  return true;
}

const Material* DataChoices::ChosenMaterial() const {
  if (material_.empty() || form_.window[form_.ErValue].text != materialText_) return nullptr;
  return FindMaterial(material_);
}

void DataChoices::ControlChanged(ControlId id, Property what) {
  if (what != Property::Text) return;
  if (id == form_.PBNumEdit4 && !cable_.empty() && form_.window[id].text != cableText_) cable_.clear();
  if (id == form_.ErValue && !material_.empty() && form_.window[id].text != materialText_) material_.clear();
}

std::string DataChoices::ToolTip(ControlId id) const {
  if (id == form_.PBNumEdit4) {
    const Cable* c = ChosenCable();
    if (c == nullptr) return std::string();
    return "Cable: " + c->name + " (" + ExplainNumber(c->impedance) + " Ω, VF " + ExplainNumber(c->velocity) +
           ")\nSource: " + c->source + (c->checked.empty() ? std::string() : "\nChecked: " + c->checked);
  }
  if (id == form_.ErValue) {
    const Material* m = ChosenMaterial();
    if (m == nullptr) return std::string();
    std::string tip = std::string("Material: ") + m->name + " (εr " + ExplainNumber(m->er) + ": " + m->note + ")";
    // The field keeps its decimals: a finer figure is used rounded.
    const std::string& held = form_.window[id].text;
    bool rounded = false;
    try {
      rounded = ReadFieldValue(held) != static_cast<Ext>(m->er);
    } catch (const CalcError&) {
    }
    if (rounded) tip += "\n" + ExplainNumber(m->er) + "; the field holds " + held + ", which the calculation uses";
    return tip + "\nSource: " + m->source;
  }
  return JoinLines(Explain(form_, id, ChosenCable()), "\n");
}

bool DataChoices::SaveMyCable(const std::string& name, double velocity, double impedance,
                              const std::string& source, std::string* problem) {
  if (name.empty() || name.find_first_of("[]\r\n") != std::string::npos || name.front() == '#' ||
      name.front() == ';') {
    *problem = "A cable name must not be empty, start with # or ; nor hold [ ] or line breaks.";
    return false;
  }
  if (!(velocity > 0 && velocity <= 1)) {
    *problem = "The velocity factor must lie above 0 and at most 1.";
    return false;
  }
  const Cable* existing = FindCable(cables_, name);
  if (existing != nullptr && existing->kind != kMyCablesKind) {
    *problem = "'" + name + "' is a listed cable; choose another name.";
    return false;
  }
  if (userFile_.empty()) {
    *problem = "There is no data directory to keep your cables in.";
    return false;
  }
  std::vector<Cable> mine;
  for (const Cable& c : cables_) {
    if (c.kind == kMyCablesKind && c.name != name) mine.push_back(c);
  }
  Cable c;
  c.name = name;
  c.kind = kMyCablesKind;
  c.impedance = impedance > 0 ? impedance : 50;
  c.velocity = velocity;
  c.source = source;
  c.checked = "measured by you";
  mine.push_back(c);
  const std::size_t slash = userFile_.rfind('/');
  if (slash != std::string::npos && !MakeDirectories(userFile_.substr(0, slash))) {
    *problem = "Unable to create " + userFile_.substr(0, slash);
    return false;
  }
  if (!WriteFileAtomically(userFile_, FormatCables(mine))) {
    *problem = "Unable to write to " + userFile_;
    return false;
  }
  // The list in memory follows the file: listed cables first, then mine.
  std::vector<Cable> all;
  for (const Cable& x : cables_) {
    if (x.kind != kMyCablesKind) all.push_back(x);
  }
  all.insert(all.end(), mine.begin(), mine.end());
  cables_ = std::move(all);
  return true;
}

bool DataChoices::Remember(const std::string& settingsPath) const {
  const Cable* c = ChosenCable();
  const std::string name = c == nullptr ? std::string() : c->name;
  // A file that already says so is left untouched (and none is made for
  // a run that never chose a cable).
  if (ReadSetting(settingsPath, kCableSection, kCableKey) == name) return true;
  return WriteSetting(settingsPath, kCableSection, kCableKey, name);
}

void DataChoices::Restore(const std::string& settingsPath) {
  const std::string name = ReadSetting(settingsPath, kCableSection, kCableKey);
  const Cable* c = FindCable(cables_, name);
  if (c == nullptr) return;
  form_.Guard([&] {
    form_.window.EditText(form_.PBNumEdit4,
                          FieldText(static_cast<Ext>(c->velocity), form_.window.Decimals(form_.PBNumEdit4)));
  });
  cable_ = name;
  cableText_ = form_.window[form_.PBNumEdit4].text;
}

}  // namespace dresk
