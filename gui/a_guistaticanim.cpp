/*
 * Plays a frame animation cut from a grid on one image over the widget's area, with a second
 * animation for the disabled state. EndFillProperties gathers the fill's play words, rate, frame
 * count, frame size and start frame into a Cut. It rebuilds each animation whose image the fill
 * gives. OnUpdate advances both unless paused. Render draws the disabled animation while the
 * widget is disabled and that animation has frames, else the normal one, scaled to the area.
 */
#include "gui/a_guistaticanim.h"

#include "engine/util/a_convert.h"
#include "gui/a_guidrawing.h"
#include "gui/a_guiscriptwords.h"
#include "platform/crt.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace GUI {

StaticAnim::StaticAnim(const std::string& name) : Widget(name) {
  const struct {
    PropertyId id;
    const char* name;
  } kNames[] = {
      {kAnimType, "AnimType"},           {kNumFrames, "NumFrames"},       {kFrameSize, Words::FrameSize},
      {kFps, Words::Fps},                {kStartFrame, "StartFrame"},     {kNormalImage, "NormalImage"},
      {kNormalRect, "NormalRect"},       {kDisabledImage, "DisabledImage"}, {kDisabledRect, "DisabledRect"},
      {kColor, "Color"},                 {kRotAngle, "RotAngle"},
  };
  static_assert(sizeof(kNames) / sizeof(kNames[0]) == kPropertyCount, "every property has a name");
  for (const auto& entry : kNames) AddProperty(entry.name, &m_props[entry.id]);
}

StaticAnim::~StaticAnim() = default;

void StaticAnim::EndFillProperties() {
  Widget::EndFillProperties();
  auto changed = [this](PropertyId id) { return m_props[id].changed; };
  auto text = [this](PropertyId id) -> const std::string& { return m_props[id].text; };

  // Starts as one 1 by 1 frame, looping forwards from frame 0; each changed property overrides its
  // part.
  Cut cut;
  if (changed(kAnimType)) {
    char words[3][50] = {};
    // Up to three words of at most 49 characters are read, case ignored; unknown words are
    // skipped.
    const int read = std::sscanf(text(kAnimType).c_str(), "%49s %49s %49s", words[0], words[1], words[2]);
    for (int i = 0; i < read; ++i) {
      if (stricmp(words[i], "noloop") == 0) {
        cut.flags &= ~aAnim::kLoop;
      } else if (stricmp(words[i], "pingpong") == 0) {
        cut.flags |= aAnim::kPingPong;
      } else if (stricmp(words[i], "back") == 0) {
        cut.flags |= aAnim::kBackward;
      }
    }
  }
  const float fps = changed(kFps) ? strToFloat(text(kFps)) : Words::DefaultFps;
  // A rate of 0 or less gives a frame time that the animation reports and never steps on.
  cut.frameTime = fps > 0.0f ? 1.0f / fps : 0.0f;
  if (changed(kNumFrames)) {
    // Frame indexes are 16-bit: a larger count from a script would only make frames never shown.
    cut.frames = std::clamp(strToInt(text(kNumFrames)), 0, static_cast<int32_t>(std::numeric_limits<int16_t>::max()));
  }
  if (changed(kFrameSize)) {
    const aFloatPair size = strToPoint(text(kFrameSize));
    cut.frameWidth = static_cast<int32_t>(size.x);
    cut.frameHeight = static_cast<int32_t>(size.y);
  }
  // Drawn even when the script gives the start frame, so that the random sequence does not depend on it.
  const int32_t random = crtRand();
  // With 8 frames and a random draw of 13, the animation starts at frame 5.
  cut.startFrame = changed(kStartFrame) ? strToInt(text(kStartFrame)) : (cut.frames > 0 ? random % cut.frames : 0);

  if (changed(kNormalImage)) Build(m_normal, kNormalImage, kNormalRect, cut);
  if (changed(kDisabledImage)) Build(m_disabled, kDisabledImage, kDisabledRect, cut);
  if (changed(kColor)) SetColor(strToHex(text(kColor)));
  if (changed(kRotAngle)) m_rotation = strToFloat(text(kRotAngle));
}

void StaticAnim::Build(aAnim& anim, PropertyId image, PropertyId rect, const Cut& cut) {
  const aRect origin = RectFromText(m_props[rect].text);
  // Without a rectangle in this fill, the grid gets a null origin instead of the parsed one.
  anim.createFromGrid(HostImage(m_props[image].text), m_props[rect].changed ? &origin : nullptr, cut.frameWidth,
                      cut.frameHeight, cut.frames);
  anim.setFrameTime(cut.frameTime);
  anim.m_startFlags = cut.flags;
  // The start frame is narrowed to 16 bits, like the frame count's clamp.
  anim.setFrame(static_cast<uint16_t>(cut.startFrame), 0);
  anim.reset();
}

const char* StaticAnim::GetType() const { return "StaticAnim"; }

bool StaticAnim::IsA(const std::string& type) const { return type == "StaticAnim"; }

void StaticAnim::SetColor(uint32_t argb) { m_color = Color::FromPacked(argb); }

void StaticAnim::Restart() {
  for (aAnim* anim : {&m_normal, &m_disabled}) {
    if (anim->getFrameCount() == 0) continue;
    if (anim->m_startFlags & aAnim::kBackward) {
      anim->lastFrame();
    } else {
      anim->firstFrame();
    }
    anim->reset();
  }
}

void StaticAnim::OnUpdate(float seconds) {
  Widget::OnUpdate(seconds);
  if (m_paused) return;
  m_normal.update(seconds);
  // The disabled animation advances even while the widget is enabled, so switching states shows it
  // mid-run.
  m_disabled.update(seconds);
}

void StaticAnim::Render() {
  const float alpha = GetAlpha(false);
  // A missing disabled picture leaves the normal animation in its tint.
  if (!IsEnabled(false) && m_disabled.getFrameCount() > 0) {
    DrawAnim(m_disabled, WhiteTint(alpha));
    return;
  }
  if (m_normal.getFrameCount() > 0) DrawAnim(m_normal, Tint(m_color, alpha));
}

void StaticAnim::DrawAnim(const aAnim& anim, uint32_t color) const {
  const float frameWidth = anim.getFrameWidth(), frameHeight = anim.getFrameHeight();
  // Nothing is drawn when the packed tint's top byte is 0 or a frame dimension is 0; a zero
  // dimension would divide by zero in the scale.
  if ((color >> 24) == 0 || frameWidth == 0.0f || frameHeight == 0.0f) return;
  const float position[2] = {static_cast<float>(GetAbsoluteX()), static_cast<float>(GetAbsoluteY())};
  // The scale stretches a frame over the area: 16 by 16 frames in a 64 by 32 widget scale by 4 and
  // 2.
  const float scale[2] = {m_area.width / frameWidth, m_area.height / frameHeight};
  // The pivot at the frame's corner turns the drawing about the widget's top-left.
  const float corner[2] = {0.0f, 0.0f};
  anim.draw(position, color, scale, Radians(m_rotation), corner);
}

}  // namespace GUI
