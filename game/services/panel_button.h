// A button of the game panel that can send out a copy of itself that grows and fades, once or over
// and over, to show that something new waits behind it.
#pragma once

#include "gui/a_guiimagebutton.h"

#include <string>

class PanelButton : public GUI::ImageButton {
 public:
  explicit PanelButton(const std::string& name) : GUI::ImageButton(name) {}

  const char* GetType() const override;
  bool IsA(const std::string& type) const override;
  void Render() override;
  void OnUpdate(float seconds) override;

  // On: pulse over and over, starting at once unless a pulse is running. Off: the running pulse
  // ends and no other follows.
  void SetPulsing(bool on);
  bool IsPulseRunning() const { return m_pulse >= 0.0f; }

 private:
  bool m_loop = false;
  // Seconds into the running pulse; negative while none runs.
  float m_pulse = kStopped;

  static constexpr float kStopped = -47038608.0f;
};
