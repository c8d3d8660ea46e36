// A room on the ship map: its picture glows while the mouse is over it, and glows on and off while
// the game highlights it as a room of the level. Its first child is the room's caption, placed by
// the script in screen coordinates; a click on the caption counts as a click on the room.
#pragma once

#include "gui/a_guistaticimage.h"

#include <string>

class RoomButton : public GUI::StaticImage {
 public:
  explicit RoomButton(const std::string& name) : GUI::StaticImage(name) {}

  const char* GetType() const override;
  bool IsA(const std::string& type) const override;
  void Initialize() override;
  void Render() override;
  void OnUpdate(float seconds) override;
  // The caption shows fully while the room does and dimmed while it is hidden.
  void OnShow(GUI::WidgetEventArgs& args) override;
  void OnHide(GUI::WidgetEventArgs& args) override;

  // On: glows for the fade-in time, then rests for the fade-out time, over and over.
  void SetHighlight(bool on);
  bool IsHighlighted() const { return m_highlight; }
  // The strength of the glow drawn over the picture now; 0 for none.
  float GetGlow() const { return m_glow; }

 private:
  bool OnCaptionClick(const GUI::EventArgs& args);

  bool m_highlight = false;
  float m_timer = 0.0f;
  float m_glow = 0.0f;
};
