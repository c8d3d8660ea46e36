// A horizontal or vertical track with a thumb the player drags, reporting a position from 0 to 1.
// The thumb is a widget of its own named "<name>_auto_thumb" that Initialize finds anywhere in the
// tree, adopts and listens to. The game's option screens use sliders for the volumes.
#pragma once

#include "gui/a_guiwidget.h"

#include <cstdint>
#include <string>

namespace GUI {

class Slider : public Widget {
 public:
  explicit Slider(const std::string& name);
  ~Slider() override;

  void EndFillProperties() override;
  const char* GetType() const override;
  bool IsA(const std::string& type) const override;
  void Initialize() override;

  // The thumb's mouse events; each answers true.
  virtual bool OnThumbMouseDown(const MouseEventArgs& args);
  virtual bool OnThumbMouseUp(const MouseEventArgs& args);
  // While tracking, moves the thumb with the pointer along the axis, but only once the pointer is on
  // the side of the grab point it moves towards, and never past either end.
  virtual bool OnThumbMouseMove(const MouseEventArgs& args);
  virtual void OnThumbTrackStarted(WidgetEventArgs& args);
  virtual void OnThumbTrackFinished(WidgetEventArgs& args);
  // A thumb dragged meanwhile stops, its track finished.
  void CancelPress() override;
  virtual void OnPositionChanged(WidgetEventArgs& args);

  using Widget::SetPosition;
  // Clamped to 0..1; the thumb follows. The current value launches PositionChanged again without
  // moving the thumb. Without a thumb, or with a thumb that fills the slider, the thumb stays where it
  // is.
  void SetPosition(float position);
  float GetPosition() const { return m_position; }
  bool IsVertical() const { return m_vertical; }
  bool IsTracking() const { return m_tracking; }
  Widget* GetThumb() const { return m_thumb; }
  // Pixels the thumb can travel: the slider's length minus the thumb's along the axis; 0 or less
  // when the thumb is as long as the slider or longer.
  int GetFreeRange() const;

 protected:
  // A child once found; the tree owns it.
  Widget* m_thumb = nullptr;
  // Where along the axis the thumb was pressed, relative to the thumb.
  int32_t m_grab = 0;
  bool m_tracking = false;
  bool m_vertical = false;
  float m_position = 0.0f;

 private:
  bool ThumbMouseDown(const EventArgs& args);
  bool ThumbMouseUp(const EventArgs& args);
  bool ThumbMouseMove(const EventArgs& args);
  // The thumb's coordinate along the axis, inside the slider.
  int ThumbOffset() const;
  void MoveThumb(int offset);

  Property m_verticalProperty;
};

}  // namespace GUI
