// A started calculator driven as a user would, for the behaviour tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/form.h"
#include "tools/replay/headless_platform.h"

namespace dresk {

// Gives each test its own HeadlessPlatform and a TForm1 built on it. The form is already shown and
// activated, and controls are addressed by their design names.
class FormTest : public ::testing::Test {
 protected:
  // platform is declared before form, so it is constructed first and is ready when it is handed to
  // form's constructor.
  FormTest() : form(platform) {
    form.UserShow();
    form.UserActivate();
  }

  ControlId Id(const std::string& name) {
    const ControlId id = form.window.Id(name);
    // An unknown name records a failure that names the control, but lets the test go on.
    EXPECT_NE(id, kNoControl) << name;
    return id;
  }
  const std::string& Text(const std::string& name) { return form.window[Id(name)].text; }
  Colour ColourOf(const std::string& name) { return form.window[Id(name)].colour; }
  bool Visible(const std::string& name) { return form.window[Id(name)].visible; }
  std::string Focused() {
    const ControlId f = form.window.Focused();
    // Returns an empty string when no control has the focus.
    return f == kNoControl ? std::string() : form.window[f].design->name;
  }

  // Each action resolves the name through Id and goes through the form's User entry points, the
  // same path a user's input takes.
  void Click(const std::string& name) { form.UserClick(Id(name)); }
  void Up(const std::string& name) { form.UserSpinUp(Id(name)); }
  void Down(const std::string& name) { form.UserSpinDown(Id(name)); }
  void Type(const std::string& name, const std::string& text) { form.UserType(Id(name), text); }
  void Focus(const std::string& name) { form.UserFocus(Id(name)); }
  void Radio(const std::string& name, int index) { form.UserSelectRadio(Id(name), index); }

  std::vector<std::string> Errors() const { return platform.Errors(); }
  // Forgets the boxes shown so far.
  void ClearBoxes() { platform.boxes.clear(); }

  // Every control's text, to check what a failure left alone.
  std::vector<std::string> AllTexts() {
    std::vector<std::string> texts;
    // Walks indices 0 to Count()-1, so the result follows the window's control order.
    for (int i = 0; i < form.window.Count(); ++i) texts.push_back(form.window[i].text);
    return texts;
  }

  HeadlessPlatform platform;
  TForm1 form;
  // Bound to form's state, which is valid because form is declared, and so constructed, before
  // this reference.
  CalcState& state = form.state;
};

}  // namespace dresk
