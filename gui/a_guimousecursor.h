// An animated mouse cursor with a hot spot, made by "cursor" sections of GUI scripts and owned by
// the GUI server by name. Widgets name one in their Cursor property; the server activates it, which
// hands the animation to the input server as the custom cursor (the input server draws a copy).
#pragma once

#include "engine/gfx/a_anim.h"
#include "gui/a_guiproperty.h"
#include "gui/a_guipropertyset.h"

#include <cstdint>

namespace GUI {

class MouseCursor : public PropertySet {
 public:
  // The system's arrow, shown for a cursor without frames.
  static constexpr uint32_t kArrowCursorId = 0x7F00;

  MouseCursor();
  ~MouseCursor() override;

  // Cuts the frames when the image changed in this fill, sets their timing, and takes the hot spot.
  void EndFillProperties() override;

  // An active cursor is handed over again, so the new hot spot shows at once.
  void SetHotSpot(int32_t x, int32_t y);
  // Activating shows this cursor (the system arrow when it has no frames); deactivating removes the
  // custom cursor.
  void SetActive(bool active);

  bool IsActive() const { return m_active; }
  const aAnim& GetAnimation() const { return m_anim; }
  int32_t GetHotSpotX() const { return m_hotSpotX; }
  int32_t GetHotSpotY() const { return m_hotSpotY; }

 private:
  enum PropertyId { kNumFrames, kFrameSize, kFps, kImage, kImageRect, kHotSpot, kPropertyCount };

  bool m_active = false;
  aAnim m_anim;
  int32_t m_hotSpotX = 0;
  int32_t m_hotSpotY = 0;
  Property m_props[kPropertyCount];
};

}  // namespace GUI
