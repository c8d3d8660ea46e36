// A looping frame animation cut from one image and stretched over the widget's area, tinted and
// turned about its top-left corner, with a second animation for the disabled state. It takes no
// input: it draws and advances its animations, which run whether or not the widget is shown, until
// its owner pauses them. The game uses it for animated decorations, frozen or restarted from code.
#pragma once

#include "engine/gfx/a_anim.h"
#include "gui/a_guicolor.h"
#include "gui/a_guiwidget.h"

#include <cstdint>
#include <string>

namespace GUI {

class StaticAnim : public Widget {
 public:
  explicit StaticAnim(const std::string& name);

  ~StaticAnim() override;
  // An animation is rebuilt only in a fill that changes its image; the frame count, grid, rate, play
  // words and start frame of that fill (or their defaults) go into it.
  void EndFillProperties() override;
  const char* GetType() const override;
  // Only "StaticAnim", compared exactly.
  bool IsA(const std::string& type) const override;
  void Render() override;
  void OnUpdate(float seconds) override;

  // Packed 0xAARRGGBB; only red, green and blue tint the drawing.
  void SetColor(uint32_t argb);
  // Each animation with frames goes back to where it starts (its last frame when it plays
  // backwards) and runs again.
  void Restart();
  // While paused neither animation advances.
  void SetPaused(bool paused) { m_paused = paused; }
  bool IsPaused() const { return m_paused; }
  void SetRotation(float degrees) { m_rotation = degrees; }

  const aAnim& GetNormalAnim() const { return m_normal; }
  const aAnim& GetDisabledAnim() const { return m_disabled; }

 protected:
  aAnim m_normal;
  aAnim m_disabled;
  Color m_color;
  bool m_paused = false;
  // Degrees.
  float m_rotation = 0.0f;

 private:
  enum PropertyId {
    kAnimType,
    kNumFrames,
    kFrameSize,
    kFps,
    kStartFrame,
    kNormalImage,
    kNormalRect,
    kDisabledImage,
    kDisabledRect,
    kColor,
    kRotAngle,
    kPropertyCount
  };

  struct Cut {
    int32_t frames = 1;
    int32_t frameWidth = 1;
    int32_t frameHeight = 1;
    float frameTime = 0.0f;
    int32_t flags = aAnim::kLoop;
    int32_t startFrame = 0;
  };
  void Build(aAnim& anim, PropertyId image, PropertyId rect, const Cut& cut);
  void DrawAnim(const aAnim& anim, uint32_t color) const;

  Property m_props[kPropertyCount];
};

}  // namespace GUI
