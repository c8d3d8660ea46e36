// An image button that keeps a checked state, toggled by each left click, and shows it through a
// companion check widget named after it ("<name>_auto_check") that the script may place anywhere in
// the tree: Initialize finds it from the root and adopts it. Radio buttons derive from it. The game
// uses check boxes on its option and profile screens and for the tips' "dont_show" box.
#pragma once

#include "gui/a_guiimagebutton.h"

#include <string>

namespace GUI {

class Checkbox : public ImageButton {
 public:
  explicit Checkbox(const std::string& name);
  ~Checkbox() override;

  void EndFillProperties() override;
  const char* GetType() const override;
  bool IsA(const std::string& type) const override;
  void Initialize() override;
  // Each toggles on the left button: every press of a fast double click toggles once.
  void OnClick(MouseEventArgs& args) override;
  void OnDoubleClick(MouseEventArgs& args) override;

  // Shows or hides the check widget whatever the state was; launches CheckChanged on a change only.
  virtual void SetChecked(bool checked);
  virtual void OnCheckChanged(WidgetEventArgs& args);

  bool IsChecked() const { return m_checked; }
  Widget* GetCheckWidget() const { return m_check; }

 protected:
  // A child once found; the tree owns it.
  Widget* m_check = nullptr;
  bool m_checked = false;

 private:
  Property m_checkedProperty;
};

}  // namespace GUI
