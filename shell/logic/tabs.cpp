// The Help, About and Exit tabs.
#include "core/form.h"
#include "shell/logic/version_info.h"

namespace dresk {

namespace {
constexpr int kHelpTab = 0;
constexpr int kAboutTab = 1;
constexpr int kExitTab = 2;
}  // namespace

void TForm1::TabSet2Click() {
  // A working directory deleted meanwhile has no name: the last one known stays.
  if (const std::string dir = platform_.CurrentDir(); !dir.empty()) state.CurrentDir = dir;
  switch (window.ItemIndex(TabSet2)) {
    case kHelpTab:
      platform_.ShowHelpContents(state.CurrentDir + "/" + kHelpFileName);
      break;
    case kAboutTab: {
      LoadVersionInfo(kExecutableName);
      const std::string date = state.ExeFileAge == -1 ? std::string() : platform_.ShortDate(state.ExeFileAge);
      platform_.ShowInformation("Information", AboutText(state.VersionInfo, date));
      break;
    }
    case kExitTab:
      ConfirmExit();
      break;
    default:
      break;
  }
  // A tab acts as a button: none stays selected. Clearing the selection
  // raises this handler once more, which then finds nothing to do.
  window.SetItemIndex(TabSet2, -1);
}

void TForm1::ConfirmExit() {
  if (platform_.Confirm("Confirm", "Do you wish to exit now ?")) platform_.Terminate();
}

}  // namespace dresk
