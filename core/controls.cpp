#include "core/controls.h"

#include <array>
#include <utility>

namespace dresk {

namespace {
struct ColourInfo {
  Colour colour;
  const char* name;
  std::uint32_t rgb;
};

constexpr std::array<ColourInfo, 15> kColours = {{
    {Colour::clMoneyGreen, "clMoneyGreen", 0xC0DCC0},
    {Colour::clSkyBlue, "clSkyBlue", 0xA6CAF0},
    {Colour::clWhite, "clWhite", 0xFFFFFF},
    {Colour::clBlack, "clBlack", 0x000000},
    {Colour::clRed, "clRed", 0xFF0000},
    {Colour::clGreen, "clGreen", 0x008000},
    {Colour::clLime, "clLime", 0x00FF00},
    {Colour::clBlue, "clBlue", 0x0000FF},
    {Colour::clGray, "clGray", 0x808080},
    {Colour::clBtnFace, "clBtnFace", 0xF0F0F0},
    {Colour::clBtnText, "clBtnText", 0x000000},
    {Colour::clBtnShadow, "clBtnShadow", 0xA0A0A0},
    {Colour::clWindow, "clWindow", 0xFFFFFF},
    {Colour::clWindowText, "clWindowText", 0x000000},
    {Colour::clWindowFrame, "clWindowFrame", 0x646464},
}};
}  // namespace

const char* ColourName(Colour c) { return kColours[static_cast<std::size_t>(c)].name; }

std::uint32_t ColourRgb(Colour c) { return kColours[static_cast<std::size_t>(c)].rgb; }

ControlDesign Row(std::string name, Kind kind) {
  ControlDesign s;
  s.name = std::move(name);
  s.kind = kind;
  switch (kind) {
    case Kind::Form:
      s.fontFamily = "MS Sans Serif";
      break;
    case Kind::Panel:
      s.bevelOuter = Bevel::Raised;
      break;
    case Kind::Label:
      s.colour = Colour::clMoneyGreen;
      break;
    case Kind::NumEdit:
      s.colour = Colour::clWindow;
      s.alignment = Align::Right;
      break;
    case Kind::SpinButton:
      s.colour = Colour::clBtnFace;
      break;
    case Kind::Indicator:
      s.colour = Colour::clBtnFace;
      s.bevelOuter = Bevel::Raised;
      break;
    case Kind::ReadOut:
      s.colour = Colour::clWhite;
      s.alignment = Align::Center;
      s.verticalCentre = true;
      s.bevelInner = Bevel::Lowered;
      s.bevelOuter = Bevel::Lowered;
      break;
    case Kind::FlatText:
      s.colour = Colour::clMoneyGreen;
      s.alignment = Align::Center;
      s.verticalCentre = true;
      break;
    case Kind::RadioGroup:
      s.colour = Colour::clMoneyGreen;
      break;
    case Kind::Shape:
      s.colour = Colour::clMoneyGreen;
      break;
    case Kind::BitBtn:
      s.colour = Colour::clBtnFace;
      s.fontColour = Colour::clBtnText;
      break;
    case Kind::TabSet:
      s.colour = Colour::clBtnFace;
      break;
    case Kind::ColorButton:
      s.colour = Colour::clBtnFace;
      s.fontColour = Colour::clBtnText;
      break;
  }
  return s;
}

}  // namespace dresk
