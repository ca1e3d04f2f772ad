// The program's main window: the design table and the shell's handlers of
// the window's own events, handed to the form.
#include "core/form.h"
#include "shell/logic/control_table.h"

namespace dresk {

namespace {
FormDesign MainWindowDesign() {
  FormDesign design;
  design.controls = &ControlTable();
  design.onShow = &TForm1::FormShow;
  design.onActivate = &TForm1::FormActivate;
  design.onClose = &TForm1::FormClose;
  design.onDestroy = &TForm1::FormDestroy;
  return design;
}
}  // namespace

TForm1::TForm1(Platform& platform) : TForm1(platform, MainWindowDesign()) {}

}  // namespace dresk
