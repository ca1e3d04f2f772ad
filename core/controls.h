// The controls of the main window as data: kinds, colours and one design row
// per control. The rows, bound to their handlers, live in the shell's logic
// (shell/logic/control_table.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dresk {

class TForm1;
// An event handler of the main window: one of the form's methods, bound to a
// control's event by the design row, so that a misspelt handler does not compile.
using Handler = void (TForm1::*)();

enum class Kind : std::uint8_t {
  Form,         // the main window itself
  Panel,        // container with bevels
  Label,        // static text
  NumEdit,      // numeric entry field
  SpinButton,   // up and down halves
  Indicator,    // small clickable square
  ReadOut,      // white text panel, lowered bevels
  FlatText,     // text panel without bevel
  RadioGroup,   // radio items in columns, no caption
  Shape,        // drawn figure
  BitBtn,       // push button with picture and caption
  TabSet,       // tab strip
  ColorButton,  // owner-drawn push button
};

// Toolkit colour names; RGB values in ColourRgb.
enum class Colour : std::uint8_t {
  clMoneyGreen,
  clSkyBlue,
  clWhite,
  clBlack,
  clRed,
  clGreen,
  clLime,
  clBlue,
  clGray,
  clBtnFace,
  clBtnText,
  clBtnShadow,
  clWindow,
  clWindowText,
  clWindowFrame,
};

const char* ColourName(Colour c);
// RGB as 0xRRGGBB; the system colours get the usual light-theme values.
std::uint32_t ColourRgb(Colour c);

enum class Align : std::uint8_t { Left, Right, Center };
enum class ShapeKind : std::uint8_t { None, Circle, Rectangle, RoundSquare };
// Panel bevels: inner and outer, each none, raised or lowered.
enum class Bevel : std::uint8_t { None, Raised, Lowered };

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const Rect& o) const {
    return left == o.left && top == o.top && width == o.width && height == o.height;
  }
  bool operator!=(const Rect& o) const { return !(*this == o); }
};

// One control as designed. Built with the chained setters below so that a
// row reads like its line in the layout tables.
struct ControlDesign {
  std::string name;
  Kind kind = Kind::Panel;
  std::string parent;  // empty: top level of the window
  Rect bounds;
  std::string text;  // text or caption
  std::string hint;
  bool hintShown = false;
  Colour colour = Colour::clMoneyGreen;  // background or face
  Colour fontColour = Colour::clWindowText;
  std::string fontFamily = "Arial";
  int fontSize = 11;  // pixels
  Align alignment = Align::Left;
  bool verticalCentre = false;
  bool wordWrap = false;
  bool visible = true;
  int tabOrder = -1;  // -1: not a tab stop
  int decimals = 0;   // numeric fields; -1 free decimals
  std::vector<std::string> items;  // radio groups and tab strips
  int itemIndex = -1;
  int columns = 1;
  ShapeKind shape = ShapeKind::None;
  Colour penColour = Colour::clBlack;  // shapes
  int penWidth = 1;
  Bevel bevelInner = Bevel::None;
  Bevel bevelOuter = Bevel::None;
  bool selectOnEnter = true;  // a field selects its text when entered
  // The handlers bound to the control's events; null when unbound.
  Handler onClick = nullptr, onChange = nullptr, onEnter = nullptr, onUp = nullptr, onDown = nullptr;

  ControlDesign& In(std::string p) { parent = std::move(p); return *this; }
  ControlDesign& At(int l, int t, int w, int h) { bounds = {l, t, w, h}; return *this; }
  ControlDesign& Text(std::string t) { text = std::move(t); return *this; }
  ControlDesign& Hint(std::string h, bool shown) { hint = std::move(h); hintShown = shown; return *this; }
  ControlDesign& Back(Colour c) { colour = c; return *this; }
  ControlDesign& Font(Colour c) { fontColour = c; return *this; }
  ControlDesign& FontSize(int px) { fontSize = px; return *this; }
  ControlDesign& FontFamily(std::string f) { fontFamily = std::move(f); return *this; }
  ControlDesign& AlignTo(Align a) { alignment = a; return *this; }
  ControlDesign& VCentre() { verticalCentre = true; return *this; }
  ControlDesign& Wrap() { wordWrap = true; return *this; }
  ControlDesign& Hidden() { visible = false; return *this; }
  ControlDesign& Tab(int order) { tabOrder = order; return *this; }
  ControlDesign& Decimals(int d) { decimals = d; return *this; }
  ControlDesign& Items(std::vector<std::string> i, int selected, int cols) {
    items = std::move(i); itemIndex = selected; columns = cols; return *this;
  }
  ControlDesign& Figure(ShapeKind k, Colour pen, int width) {
    shape = k; penColour = pen; penWidth = width; return *this;
  }
  ControlDesign& Bevels(Bevel inner, Bevel outer) { bevelInner = inner; bevelOuter = outer; return *this; }
  ControlDesign& NoSelectOnEnter() { selectOnEnter = false; return *this; }
  ControlDesign& Click(Handler h) { onClick = h; return *this; }
  ControlDesign& Change(Handler h) { onChange = h; return *this; }
  ControlDesign& Enter(Handler h) { onEnter = h; return *this; }
  ControlDesign& Spin(Handler up, Handler down) { onUp = up; onDown = down; return *this; }
};

// A row with the defaults of its kind (fonts, colours, bevels, alignment).
ControlDesign Row(std::string name, Kind kind);

// Design client size of the window.
constexpr int kDesignClientWidth = 552;
constexpr int kDesignClientHeight = 436;

}  // namespace dresk
