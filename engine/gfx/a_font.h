// A bitmap font: one glyph sheet (an image) and a font file that says where each glyph lies on it
// and how the pen moves around it. The GUI server loads the fonts its scripts name; text widgets
// measure and draw through them. Wide text indexes the glyph table by character code, 8-bit text by
// byte, with no code-page conversion. With an underline offset in the font file, '_' marks the next
// glyph as underlined instead of being drawn. All fonts share one aGDI for their underlines, made by
// the first font and deleted with the last. Main thread only.
#pragma once

#include "engine/gfx/a_image.h"
#include "engine/gfx/a_rect.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class aGDI;
class aOptionsFile;

struct aTextSize {
  float width = 0.0f;
  float height = 0.0f;
};

class aFont {
 public:
  // Flags of drawText, to be combined. Right and bottom win over the centring of their axis.
  static constexpr uint8_t kCenterX = 1;
  static constexpr uint8_t kRight = 2;
  static constexpr uint8_t kCenterY = 4;
  static constexpr uint8_t kBottom = 8;
  static constexpr uint8_t kSnap = 16;
  // Fraction of the size that centring takes, and what snapping adds before taking whole pixels:
  // true centring, and the nearest pixel.
  static constexpr float kAlign = 0.5f;
  static constexpr size_t kTableSize = 65536;

  // Where a glyph lies on the sheet and how far the pen moves before and after it (before the
  // character spacing).
  struct Glyph {
    int16_t x = 0;
    int16_t y = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    float lead = 0.0f;
    float trail = 0.0f;
  };

  explicit aFont(const std::string& fileName);
  ~aFont();
  aFont(const aFont&) = delete;
  aFont& operator=(const aFont&) = delete;

  // size >= 0 is the scale itself; a negative size asks for a text height of -size pixels. A font
  // without glyphs keeps its scale for a height.
  void setScale(float size);
  float getScale() const { return m_scale; }
  float getRequestedSize() const { return m_requestedSize; }

  // Width and height at the current scale, exactly as drawText lays the text out: the glyphs'
  // widths, each lead offset but the first character's, and each trail offset and character
  // spacing but the last character's. Underline marks and characters without a glyph add nothing.
  aTextSize getTextSize(const std::wstring& text) const;
  aTextSize getTextSize(const std::string& text) const;
  // Inside a frame of the graphics server. (x, y) is the top-left corner of the text unless the
  // flags align it otherwise.
  void drawText(float x, float y, const std::wstring& text, uint8_t flags = 0);
  void drawText(float x, float y, const std::string& text, uint8_t flags = 0);

  // Whether the code draws a glyph: text laid out outside the font (wrapped lines) must skip the
  // codes that drawText skips.
  bool hasGlyph(uint32_t code) const { return find(code) != nullptr; }
  // At the native size; all zero without a glyph.
  aRect getGlyph(uint16_t code) const;
  float getGlyphAdvance(uint16_t code) const;
  float getGlyphOffset(uint16_t code) const;

  // ARGB of the glyphs drawn next.
  void setColor(uint32_t color) { m_color = color; }
  uint32_t getColor() const { return m_color; }
  float getCharSpacing() const { return m_charSpacing; }
  float getNativeHeight() const { return m_nativeHeight; }
  float getLineHeight() const { return m_nativeHeight * m_scale; }
  float getUnderlineOffset() const { return m_underlineOffset; }
  // 0: underlines take the text colour.
  uint32_t getUnderlineColor() const { return m_underlineColor; }
  const aImage& getTexture() const { return m_texture; }

  // The underline drawer of all fonts (null while none lives) and how many fonts live.
  static aGDI* sharedGDI();
  static int32_t liveFonts();

 private:
  // Lays the text out in unscaled pixels from a pen at 0, the one walk that measuring and drawing
  // share: glyph(glyph, pen before it, pen after its trail and spacing) for each glyph drawn,
  // mark(pen) for each underline mark. Returns the measured width, unscaled.
  template <typename Text, typename OnGlyph, typename OnMark>
  float layOut(const Text& text, OnGlyph glyph, OnMark mark) const;
  template <typename Text>
  void draw(float x, float y, const Text& text, uint8_t flags);
  const Glyph* find(uint32_t code) const { return code < kTableSize ? m_glyphs[code].get() : nullptr; }
  void loadGlyphs(aOptionsFile& options);

  aImage m_texture;
  float m_requestedSize = 1.0f;
  uint32_t m_color = 0xFFFFFFFFu;
  float m_nativeHeight = 0.0f;
  float m_charSpacing = 0.0f;
  std::vector<std::unique_ptr<Glyph>> m_glyphs;
  float m_scale = 1.0f;
  float m_underlineOffset = 0.0f;
  uint32_t m_underlineColor = 0xFFFFFFFFu;
};
