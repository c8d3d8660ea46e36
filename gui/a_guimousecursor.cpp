/*
 * Builds an animated cursor that scripts configure. The constructor registers six properties, and
 * EndFillProperties turns their changed texts into the animation's frames, its timing and the hot
 * spot. SetActive hands the animation, or nothing, to the input server. The animation, the hot
 * spot and m_active are shared by these steps, and SetHotSpot uses m_active to decide whether to
 * hand the cursor over again. Without an application singleton, SetActive only records the flag.
 */
#include "gui/a_guimousecursor.h"

#include "engine/input/a_inputserver.h"
#include "engine/kernel/a_application.h"
#include "engine/util/a_convert.h"
#include "gui/a_guidrawing.h"
#include "gui/a_guiscriptwords.h"
#include "gui/a_guiserver.h"

namespace GUI {

namespace {

// Null when no application singleton exists; SetActive checks it before any call.
aInputServer* inputServer() { return aApplication::lpSingleton ? aApplication::lpSingleton->getInputServer() : nullptr; }

}  // namespace

MouseCursor::MouseCursor() {
  const struct {
    PropertyId id;
    const char* name;
  } kNames[] = {
      {kNumFrames, "NumFrames"}, {kFrameSize, Words::FrameSize}, {kFps, Words::Fps},
      {kImage, Words::Image},    {kImageRect, "ImageRect"},      {kHotSpot, "HotSpot"},
  };
  // Keeps the name table and the enum in step: a PropertyId added without a name raises
  // kPropertyCount past the table's length and stops the build.
  static_assert(sizeof(kNames) / sizeof(kNames[0]) == kPropertyCount, "every cursor property has a name");
  for (const auto& entry : kNames) AddProperty(entry.name, &m_props[entry.id]);
}

MouseCursor::~MouseCursor() = default;

void MouseCursor::EndFillProperties() {
  PropertySet::EndFillProperties();
  // Unset properties fall back to one frame, the default rate and a 1 by 1 grid; the grid's values
  // are truncated to whole columns and rows when the frames are cut.
  const int32_t frames = m_props[kNumFrames].changed ? strToInt(m_props[kNumFrames].text) : 1;
  const float fps = m_props[kFps].changed ? strToFloat(m_props[kFps].text) : Words::DefaultFps;
  const aFloatPair grid = m_props[kFrameSize].changed ? strToPoint(m_props[kFrameSize].text) : aFloatPair{1.0f, 1.0f};

  // Frames and timing are redone only when this fill set the image; a fill that changes only FPS
  // or the grid leaves the old frames and timing.
  if (m_props[kImage].changed) {
    Server* server = Server::getSingleton();
    // A missing server gives a null image, which is passed to createFromGrid as it is.
    const aImage* image = server ? server->GetImage(m_props[kImage].text) : nullptr;
    const aRect origin = RectFromText(m_props[kImageRect].text);
    // The rectangle is passed only when the script gave ImageRect; otherwise the pointer is null.
    m_anim.createFromGrid(image, m_props[kImageRect].changed ? &origin : nullptr, static_cast<int32_t>(grid.x),
                          static_cast<int32_t>(grid.y), frames);
    // A rate of 0 or below is logged by the animation; the previous timing stays.
    const float previous = m_anim.m_frameTime;
    // Example: FPS 20 gives 0.05 seconds per frame, while FPS 0 or below gives 0, which the next
    // lines undo.
    const float seconds = fps > 0.0f ? 1.0f / fps : 0.0f;
    m_anim.setFrameTime(seconds);
    if (!(seconds > 0.0f)) m_anim.m_frameTime = previous;
  }

  if (m_props[kHotSpot].changed) {
    // Coordinates are truncated toward zero, so a point of 3.7 and 2 gives a hot spot of 3 and 2.
    const aFloatPair spot = strToPoint(m_props[kHotSpot].text);
    SetHotSpot(static_cast<int32_t>(spot.x), static_cast<int32_t>(spot.y));
  }
}

void MouseCursor::SetHotSpot(int32_t x, int32_t y) {
  m_hotSpotX = x;
  m_hotSpotY = y;
  // An inactive cursor only stores the spot, which is used at its next activation.
  if (m_active) {
    // Handing the same animation over again would read as its removal: take it away first.
    SetActive(false);
    SetActive(true);
  }
}

void MouseCursor::SetActive(bool active) {
  m_active = active;
  aInputServer* input = inputServer();
  if (!input) return;
  if (!active) {
    input->setCursorImage(nullptr, 0, 0);
  } else if (m_anim.getFrameCount() > 0) {
    // The hot spot is narrowed to 16-bit values for the input server.
    input->setCursorImage(&m_anim, static_cast<int16_t>(m_hotSpotX), static_cast<int16_t>(m_hotSpotY));
  } else {
    // A cursor with no frames, such as one whose image was never set, shows the system arrow
    // instead of a custom cursor.
    input->setSystemCursor(kArrowCursorId);
  }
}

}  // namespace GUI
