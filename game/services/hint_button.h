// The game panel's hint button: it recharges for a second after each accepted click and pulses its
// highlight while the current room can give a hint and hints are left. Its first child shows how
// many hints are left.
#pragma once

#include "gui/a_guiimagebutton.h"

#include <string>

class HintButton : public GUI::ImageButton {
 public:
  explicit HintButton(const std::string& name) : GUI::ImageButton(name) {}

  const char* GetType() const override;
  bool IsA(const std::string& type) const override;
  void OnUpdate(float seconds) override;
  // Where no hint can be given it shows a tip instead; otherwise at most one click a second goes
  // through, and only while hints are left.
  void OnClick(GUI::MouseEventArgs& args) override;

 private:
  float m_recharge = 0.0f;
  // Where the pulse heads: towards the highlight (true) or away from it.
  bool m_pulseUp = false;
};
