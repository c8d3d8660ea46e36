// Writes small SWF movies: the header, background colour, shapes with solid, line and clipped bitmap
// styles, lossless and JPEG bitmaps, display-list tags and frames. The tests make their movies with
// it and swfmake turns cut-scene scripts into movies. Coordinates are twips (1/20 pixel) unless a
// name says pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace swf {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 255;
};

// x' = scaleX * x + rotate1 * y + translateX, y' = rotate0 * x + scaleY * y + translateY.
struct Matrix {
  double scaleX = 1.0, scaleY = 1.0;
  double rotate0 = 0.0, rotate1 = 0.0;
  int32_t translateX = 0, translateY = 0;

  static Matrix translate(int32_t x, int32_t y);
  static Matrix scaleAt(double sx, double sy, int32_t x, int32_t y);
};

// Channels in the order red, green, blue, alpha; multipliers are 8.8 fixed point (256 = 1).
struct ColorTransform {
  int16_t mult[4] = {256, 256, 256, 256};
  int16_t add[4] = {0, 0, 0, 0};
};

// The bits of a tag body, most significant bit first, as SWF packs them.
class BitWriter {
 public:
  void ub(uint32_t value, int bits);
  void sb(int32_t value, int bits);
  void fb(double value, int bits);
  void align();
  void u8(uint8_t value);
  void u16(uint16_t value);
  void u32(uint32_t value);
  void bytes(const std::vector<uint8_t>& data);
  void rect(int32_t xmin, int32_t xmax, int32_t ymin, int32_t ymax);
  void matrix(const Matrix& m);
  void colorTransform(const ColorTransform& c);

  const std::vector<uint8_t>& data() { align(); return m_data; }

 private:
  std::vector<uint8_t> m_data;
  int m_bitsUsed = 0;  // of the last byte; 0 when aligned
};

// Bits needed to hold the value as an unsigned or signed field.
int unsignedBits(uint32_t value);
int signedBits(int32_t value);

// One shape: its styles and its outline as style changes and edges. Style indices are 1-based as in
// the file; 0 means none.
class Shape {
 public:
  int addSolidFill(Rgba color);
  // Bitmap space in pixels; the matrix maps it to shape space (scale 20 for one pixel per pixel).
  int addBitmapFill(uint16_t bitmapId, const Matrix& matrix, bool clipped = true);
  int addLineStyle(uint16_t width, Rgba color);

  void moveTo(int32_t x, int32_t y);
  void setStyles(int fill0, int fill1, int line);
  void lineTo(int32_t x, int32_t y);
  void curveTo(int32_t controlX, int32_t controlY, int32_t x, int32_t y);

  // A closed rectangle with fill1 inside (clockwise on screen) and the line style on its edges.
  void rectangle(int32_t x, int32_t y, int32_t w, int32_t h, int fill, int line = 0);
  // A closed ellipse of eight quadratic curves, filled like rectangle.
  void ellipse(int32_t centreX, int32_t centreY, int32_t radiusX, int32_t radiusY, int fill, int line = 0);

  // The shape's body for DefineShape, DefineShape2 or DefineShape3 (version 1, 2 or 3): bounds,
  // styles and records.
  std::vector<uint8_t> encode(int version) const;

 private:
  struct FillStyle {
    uint8_t type;
    Rgba color;
    uint16_t bitmapId;
    Matrix matrix;
  };
  struct LineStyle {
    uint16_t width;
    Rgba color;
  };
  struct Record {
    enum Kind { Move, Styles, Line, Curve } kind;
    int32_t a, b, c, d;  // Move: x, y; Styles: fill0, fill1, line; Line: dx, dy; Curve: cdx, cdy, adx, ady
  };
  void grow(int32_t x, int32_t y);

  std::vector<FillStyle> m_fills;
  std::vector<LineStyle> m_lines;
  std::vector<Record> m_records;
  int32_t m_x = 0, m_y = 0;
  bool m_hasBounds = false;
  int32_t m_xmin = 0, m_xmax = 0, m_ymin = 0, m_ymax = 0;
};

// Tag codes the writer knows by name.
enum TagCode : uint16_t {
  kTagEnd = 0,
  kTagShowFrame = 1,
  kTagDefineShape = 2,
  kTagSetBackgroundColor = 9,
  kTagDefineBitsLossless = 20,
  kTagDefineBitsJpeg2 = 21,
  kTagDefineShape2 = 22,
  kTagPlaceObject2 = 26,
  kTagRemoveObject2 = 28,
  kTagDefineShape3 = 32,
  kTagDefineBitsLossless2 = 36,
};

class Writer {
 public:
  Writer(int widthPixels, int heightPixels, double frameRate, uint8_t version = 8);

  void setBackground(uint8_t r, uint8_t g, uint8_t b);
  void defineShape(uint16_t id, const Shape& shape, int version = 1);
  // 24-bit (alpha false: DefineBitsLossless) or 32-bit premultiplied (alpha true:
  // DefineBitsLossless2) pixels from straight ARGB values, rows top down.
  void defineBitsLossless(uint16_t id, int width, int height, const std::vector<uint32_t>& argb, bool alpha);
  // Colour-mapped pixels (format 3): palette as ARGB, one index per pixel.
  void defineBitsLosslessMapped(uint16_t id, int width, int height, const std::vector<uint32_t>& palette,
                                const std::vector<uint8_t>& indices, bool alpha);
  void defineBitsJpeg2(uint16_t id, const std::vector<uint8_t>& jpeg);
  // A bitmap and a shape of its size (1 pixel = 20 twips) at the origin, filled with it, clipped.
  void defineImage(uint16_t bitmapId, uint16_t shapeId, int width, int height);

  // Fields are written when given: character (id > 0), matrix, colour transform.
  void placeObject2(uint16_t depth, uint16_t characterId, const Matrix* matrix = nullptr,
                    const ColorTransform* cxform = nullptr, bool move = false);
  void removeObject2(uint16_t depth);
  void showFrame();
  // Any tag, as given (long form when asked or when the body needs it).
  void tag(uint16_t code, const std::vector<uint8_t>& body, bool longForm = false);

  int framesShown() const { return m_frames; }
  // The whole file: "FWS" or zlib-compressed "CWS"; the frame count written is the number of frames
  // shown unless a count is given. An End tag closes the tag list.
  std::vector<uint8_t> finish(bool compressed, int frameCount = -1) const;

 private:
  int m_width, m_height;
  double m_rate;
  uint8_t m_version;
  int m_frames = 0;
  std::vector<uint8_t> m_tags;
};

// JPEG bytes of straight ARGB pixels (alpha dropped), for DefineBitsJPEG2.
std::vector<uint8_t> encodeJpeg(const std::vector<uint32_t>& argb, int width, int height, int quality = 95);

bool writeFile(const std::string& path, const std::vector<uint8_t>& data);

}  // namespace swf
