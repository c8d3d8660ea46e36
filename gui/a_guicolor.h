// Widget colours: scripts and drawing use packed 0xAARRGGBB values, widgets keep four floats in 0..1
// so that they can blend between states. Shared by every widget class that tints or colours text.
#pragma once

#include <cmath>
#include <cstdint>

namespace GUI {

struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  static Color FromPacked(uint32_t argb) {
    return Color{((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f,
                 (argb >> 24) / 255.0f};
  }
  // Each channel clamped to 0..1 and rounded to a byte.
  uint32_t Pack() const { return ToByte(a) << 24 | ToByte(r) << 16 | ToByte(g) << 8 | ToByte(b); }
  // this + (to - this) x t, channel by channel.
  Color Blend(const Color& to, float t) const {
    return Color{r + (to.r - r) * t, g + (to.g - g) * t, b + (to.b - b) * t, a + (to.a - a) * t};
  }

  static uint32_t ToByte(float value) {
    if (!(value > 0.0f)) return 0;
    if (value >= 1.0f) return 255;
    return static_cast<uint32_t>(std::lround(value * 255.0f));
  }
};

// The colour's red, green and blue with the alpha as its alpha byte: the tint of pictures and text
// drawn in a colour at a widget's alpha.
inline uint32_t Tint(const Color& color, float alpha) { return Color{color.r, color.g, color.b, alpha}.Pack(); }
// The same in white: pictures and styles in their own colours.
inline uint32_t WhiteTint(float alpha) { return Tint(Color{}, alpha); }

}  // namespace GUI
