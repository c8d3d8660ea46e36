/*
 * Loads a bitmap font from an options file and lays text out over its glyph sheet. Section General
 * gives the texture formats, the sheet file, the character spacing and the underline settings;
 * section Charlist gives one glyph per hexadecimal code. layOut is the one walk that both
 * getTextSize and draw use, so measured widths match drawn text. draw first moves the origin by
 * the alignment flags, then blits each glyph and draws underlines through the aGDI that all live
 * fonts share.
 */
#include "engine/gfx/a_font.h"

#include "engine/file/a_file.h"
#include "engine/gfx/a_gdi.h"
#include "engine/util/a_convert.h"
#include "engine/util/a_log.h"
#include "engine/util/a_optionsfile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {
aGDI* g_gdi = nullptr;
int32_t g_liveFonts = 0;

// Maps the number written in the font file, such as 565, to an image format; any other number
// gives 0, which the constructor logs but still loads with.
int32_t formatCode(int32_t value) {
  switch (value) {
    case 1555: return kImageFormat1555;
    case 4444: return kImageFormat4444;
    case 565: return kImageFormat0565;
    case 8888: return kImageFormat8888;
    default: return 0;
  }
}

// A Charlist key: a hexadecimal number, "0x" allowed. False when the key holds none.
bool parseCode(const std::string& key, unsigned long* code) {
  const char* start = key.c_str();
  char* end = nullptr;
  errno = 0;
  *code = std::strtoul(start, &end, 16);
  // No hexadecimal digit was read, as for a key such as "Z".
  if (end == start) return false;
  // Out of range reads as the largest value, which no table holds.
  if (errno == ERANGE) *code = static_cast<unsigned long>(-1);
  return true;
}

// Character codes of the two kinds of text: wide characters as they are, bytes as 0 to 255.
uint32_t codeOf(wchar_t c) { return static_cast<uint32_t>(c); }
// Going through unsigned char makes a byte above 127 index slots 128 to 255 instead of a
// sign-extended code past the table.
uint32_t codeOf(char c) { return static_cast<unsigned char>(c); }

int16_t wholePart(float value) {
  // Truncated, as a conversion does; kept inside the 16-bit range first.
  return static_cast<int16_t>(std::clamp(value, -32768.0f, 32767.0f));
}
}  // namespace

aFont::aFont(const std::string& fileName) : m_glyphs(kTableSize) {
  // The post-increment means only the font that finds the count at 0 creates the shared drawer.
  if (g_liveFonts++ == 0) g_gdi = new aGDI;

  aOptionsFile options(fileName);
  if (!options.selectSection("General")) {
    // Every key then reads as missing; the look-up by name says which section is.
    options.getValue("General", "Texture");
    options.firstSection();
    while (!options.isSectionEnd()) options.nextSection();
  }
  int32_t format16 = formatCode(options.getInt("Format16"));
  int32_t format32 = formatCode(options.getInt("Format32"));
  if (format16 == 0 || format32 == 0) writeLog("aFont. Unknown texture format: %s", fileName.c_str());
  // The sheet's name is taken relative to the font file's own directory.
  m_texture.load(file_getDirectory(fileName) + options.getString("Texture"), format16, format32);
  m_charSpacing = strToFloat(options.getString("CharSpacing"));
  // Without these keys the offset stays 0, which turns '_' underline marks off, and the colour
  // stays at its default.
  if (options.hasKey("UnderlineDY")) m_underlineOffset = strToFloat(options.getString("UnderlineDY"));
  if (options.hasKey("UnderlineColor")) m_underlineColor = strToHex(options.getString("UnderlineColor"));

  // Without a Charlist every slot stays empty: nothing draws and the native height stays 0.
  if (options.selectSection("Charlist")) loadGlyphs(options);
}

void aFont::loadGlyphs(aOptionsFile& options) {
  for (options.firstKey(); !options.isKeyEnd(); options.nextKey()) {
    unsigned long code = 0;
    if (!parseCode(options.getKeyName(), &code)) {
      writeLog("aFont. Character code is not a hexadecimal number: %s", options.getKeyName().c_str());
      continue;
    }
    // Codes past the table are dropped without a log entry.
    if (code >= kTableSize) continue;
    std::unique_ptr<Glyph>& glyph = m_glyphs[code];
    if (!glyph) glyph = std::make_unique<Glyph>();
    // Fields the line does not hold keep what they had.
    std::string value = options.getKeyValue();
    int16_t rect[4] = {glyph->x, glyph->y, static_cast<int16_t>(glyph->width), static_cast<int16_t>(glyph->height)};
    int consumed = 0;
    // %n stands after the fourth number, so consumed is set only when all four are read. For "10
    // 20 8 12 1 2", consumed is 10 and " 1 2" becomes lead 1 and trail 2. For "10 20", only x and
    // y change.
    int read = std::sscanf(value.c_str(), "%hi %hi %hi %hi%n", &rect[0], &rect[1], &rect[2], &rect[3], &consumed);
    glyph->x = rect[0];
    glyph->y = rect[1];
    glyph->width = static_cast<uint16_t>(rect[2]);
    glyph->height = static_cast<uint16_t>(rect[3]);
    if (read == 4) {
      aFloatPair offsets = strToPoint(value.substr(static_cast<size_t>(consumed)));
      glyph->lead = offsets.x;
      glyph->trail = offsets.y;
    }
    // The native height is the tallest glyph read so far and only grows.
    m_nativeHeight = std::max(m_nativeHeight, static_cast<float>(glyph->height));
  }
}

aFont::~aFont() {
  if (--g_liveFonts == 0) {
    delete g_gdi;
    g_gdi = nullptr;
  }
}

aGDI* aFont::sharedGDI() { return g_gdi; }

int32_t aFont::liveFonts() { return g_liveFonts; }

// For example, size -24 with a native height of 12 gives scale 2. The requested size is stored
// even when the scale stays.
void aFont::setScale(float size) {
  m_requestedSize = size;
  if (size >= 0.0f) {
    m_scale = size;
  } else if (m_nativeHeight > 0.0f) {
    m_scale = -size / m_nativeHeight;
  }
}

// For "AB" with A of width 10, trail 2, B of lead 3, width 8, and spacing 1, the pen reaches 13
// after A and 24 after B's body, so the width is 24. The lead is skipped by text position, not by
// first drawn glyph: a glyph after a leading mark or missing code keeps its lead. If the last
// character has no glyph, the width ends at the previous glyph's trail and spacing.
template <typename Text, typename OnGlyph, typename OnMark>
float aFont::layOut(const Text& text, OnGlyph glyph, OnMark mark) const {
  float pen = 0.0f, width = 0.0f;
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t code = codeOf(text[i]);
    // With no underline offset, '_' is looked up as an ordinary glyph.
    if (m_underlineOffset != 0.0f && code == '_') {
      mark(pen);
      continue;
    }
    const Glyph* found = find(code);
    if (!found) continue;
    if (i > 0) pen += found->lead;
    float start = pen;
    pen += found->width;
    // The last character's trail and spacing move the pen but are not measured.
    if (i + 1 == text.size()) width = pen;
    pen += found->trail + m_charSpacing;
    if (i + 1 < text.size()) width = pen;
    glyph(*found, start, pen);
  }
  return width;
}

aTextSize aFont::getTextSize(const std::wstring& text) const {
  float width = layOut(text, [](const Glyph&, float, float) {}, [](float) {});
  return aTextSize{width * m_scale, m_nativeHeight * m_scale};
}

aTextSize aFont::getTextSize(const std::string& text) const {
  float width = layOut(text, [](const Glyph&, float, float) {}, [](float) {});
  return aTextSize{width * m_scale, m_nativeHeight * m_scale};
}

void aFont::drawText(float x, float y, const std::wstring& text, uint8_t flags) { draw(x, y, text, flags); }

void aFont::drawText(float x, float y, const std::string& text, uint8_t flags) { draw(x, y, text, flags); }

template <typename Text>
void aFont::draw(float x, float y, const Text& text, uint8_t flags) {
  const float s = m_scale, k = kAlign;
  // The text is measured only when an alignment flag needs its size.
  if (flags & (kCenterX | kRight | kCenterY | kBottom)) {
    aTextSize size = getTextSize(text);
    if (flags & kRight) {
      x -= size.width;
    } else if (flags & kCenterX) {
      x -= size.width * k;
    }
    if (flags & kBottom) {
      y -= size.height;
    } else if (flags & kCenterY) {
      y -= size.height * k;
    }
  }
  // The colour is set once per call, before any underline is drawn.
  if (g_gdi) g_gdi->setColor(m_underlineColor != 0 ? m_underlineColor : m_color);
  // 0 is no underline pending, also for a mark at pen x 0.
  float underlineStart = 0.0f;
  const float scale[2] = {s, s};
  layOut(
      text,
      [&](const Glyph& glyph, float before, float after) {
        float penX = x + before * s;
        float position[2] = {penX, y};
        // Adding 0.5 before truncating takes the nearest pixel, so 10.6 becomes 11.
        if (flags & kSnap) {
          position[0] = wholePart(penX + k);
          position[1] = wholePart(y + k);
        }
        aRect source{glyph.x, glyph.y, glyph.width, glyph.height};
        m_texture.draw(position, &source, m_color, scale, 0.0f, nullptr, true);
        // An underline runs from the mark to the end of the next drawn glyph's trail and spacing,
        // widened by half a pixel at each end.
        if (underlineStart != 0.0f) {
          float lineY = y + m_underlineOffset * s;
          if (g_gdi) g_gdi->drawLine(underlineStart - k, lineY, x + after * s + k, lineY);
          underlineStart = 0.0f;
        }
      },
      [&](float pen) { underlineStart = x + pen * s; });
}

aRect aFont::getGlyph(uint16_t code) const {
  const Glyph* glyph = find(code);
  return glyph ? aRect{glyph->x, glyph->y, glyph->width, glyph->height} : aRect{};
}

// Returns the lead, the pen move before the glyph.
float aFont::getGlyphAdvance(uint16_t code) const {
  const Glyph* glyph = find(code);
  return glyph ? glyph->lead : 0.0f;
}

// Returns the trail, the pen move after the glyph.
float aFont::getGlyphOffset(uint16_t code) const {
  const Glyph* glyph = find(code);
  return glyph ? glyph->trail : 0.0f;
}
