// A button whose highlight rises and falls without end, whatever the mouse does; the game uses it
// to draw the eye to a button.
#pragma once

#include "gui/a_guiimagebutton.h"

#include <string>

class BlinkingButton : public GUI::ImageButton {
 public:
  explicit BlinkingButton(const std::string& name) : GUI::ImageButton(name) {}

  const char* GetType() const override;
  bool IsA(const std::string& type) const override;
  void OnUpdate(float seconds) override;

 private:
  bool m_rising = false;
};
