#include "core/copy_text.h"

#include <algorithm>
#include <cctype>

#include "core/accessible_names.h"
#include "core/ascii_text.h"
#include "core/form.h"

namespace dresk {

namespace {
// Read-outs pad their texts with spaces, and only with spaces.
std::string TrimSpaces(const std::string& s) { return Trim(s, " "); }

// Top left first; controls whose tops lie within a few pixels of each other
// share a line and are read left to right.
void SortReadingOrder(const Window& w, std::vector<ControlId>* ids) {
  std::sort(ids->begin(), ids->end(), [&w](ControlId a, ControlId b) { return w[a].bounds.top < w[b].bounds.top; });
  constexpr int kSameLine = 8;
  std::size_t start = 0;
  while (start < ids->size()) {
    std::size_t end = start + 1;
    const int top = w[(*ids)[start]].bounds.top;
    while (end < ids->size() && w[(*ids)[end]].bounds.top - top < kSameLine) ++end;
    std::stable_sort(ids->begin() + static_cast<std::ptrdiff_t>(start), ids->begin() + static_cast<std::ptrdiff_t>(end),
                     [&w](ControlId a, ControlId b) { return w[a].bounds.left < w[b].bounds.left; });
    start = end;
  }
}

void CollectValues(const TForm1& f, ControlId parent, std::vector<ControlId>* out) {
  for (const ControlId child : f.window.Children(parent)) {
    if (!f.window[child].visible) continue;
    const AccessRole role = DescribeControl(f, child).role;
    if (role == AccessRole::EditableText || role == AccessRole::ReadOut || role == AccessRole::RadioGroup) {
      out->push_back(child);
    }
  }
}

}  // namespace

bool HasCopyValue(const TForm1& f, ControlId id) {
  switch (DescribeControl(f, id).role) {
    case AccessRole::EditableText:
    case AccessRole::ReadOut:
    case AccessRole::RadioGroup:
    case AccessRole::CheckBox:
      return true;
    default:
      return false;
  }
}

std::string CopyValue(const TForm1& f, ControlId id) {
  const AccessInfo info = DescribeControl(f, id);
  const Control& c = f.window[id];
  if (info.role == AccessRole::RadioGroup) {
    return c.itemIndex >= 0 && c.itemIndex < static_cast<int>(info.items.size()) ? info.items[c.itemIndex] : "none";
  }
  if (info.role == AccessRole::CheckBox) return AccessibleChecked(f, id) ? "on" : "off";
  std::string text = c.text;
  // "Reflection coefficient = 0.123": the caption is the label already.
  const std::size_t equals = text.rfind("= ");
  if (equals != std::string::npos) text = text.substr(equals + 2);
  text = TrimSpaces(text);
  if (info.unit == "in" && !text.empty() && text.back() == '"') {
    text.pop_back();
  } else if (EndsWithNoCase(text, info.unit)) {
    text.erase(text.size() - info.unit.size());
  }
  // Inner runs of spaces ("1 : 1.02  (2.3 dB)") read as one.
  std::string out;
  for (const char ch : TrimSpaces(text)) {
    if (ch == ' ' && !out.empty() && out.back() == ' ') continue;
    out += ch;
  }
  return out;
}

std::string CopyLabelled(const TForm1& f, ControlId id) {
  const AccessInfo info = DescribeControl(f, id);
  std::string line = info.label + ": " + CopyValue(f, id);
  // A percentage reads "96.0 %", like every other unit.
  if (!info.unit.empty() && info.role != AccessRole::RadioGroup && info.role != AccessRole::CheckBox) {
    line += " " + info.unit;
  }
  return line;
}

std::vector<ControlId> Calculators(const TForm1& f) {
  const ControlId geometry = f.state.LineType == LineType::StripLine ? f.Panel50 : f.Panel1;
  return {geometry, f.window.Id("Panel7"), f.window.Id("Panel16"), f.window.Id("TransitionPanel"), f.Panel29, f.Panel20};
}

std::vector<std::string> CalculatorLines(const TForm1& f, ControlId id, const std::string& cable) {
  const ControlId calculator = CalculatorOf(f.window, id);
  if (calculator == kNoControl) return {};
  std::vector<std::string> lines = {AccessibleName(f, calculator)};
  if (!cable.empty() && calculator == CalculatorOf(f.window, f.PBNumEdit4)) lines.push_back("Cable: " + cable);
  std::vector<ControlId> values;
  CollectValues(f, calculator, &values);
  SortReadingOrder(f.window, &values);
  for (const ControlId v : values) lines.push_back(CopyLabelled(f, v));
  // Which quantity is the computed one belongs to the inputs.
  for (const ControlId child : f.window.Children(calculator)) {
    const AccessInfo info = DescribeControl(f, child);
    const std::string compute = "Compute ";
    if (info.role == AccessRole::CheckBox && info.label.compare(0, compute.size(), compute) == 0 &&
        AccessibleChecked(f, child)) {
      std::string what = info.label.substr(compute.size());
      what[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(what[0])));
      lines.push_back("Computed value: " + what);
    }
  }
  return lines;
}

std::vector<std::vector<std::string>> AllCalculatorLines(const TForm1& f, const std::string& cable) {
  std::vector<std::vector<std::string>> blocks;
  for (const ControlId calculator : Calculators(f)) blocks.push_back(CalculatorLines(f, calculator, cable));
  return blocks;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

std::string JoinLines(const std::vector<std::string>& lines, const std::string& separator) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += separator;
    text += lines[i];
  }
  return text;
}

std::string JoinBlocks(const std::vector<std::vector<std::string>>& blocks) {
  std::string text;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (i > 0) text += "\n";
    text += JoinLines(blocks[i]);
  }
  return text;
}

}  // namespace dresk
