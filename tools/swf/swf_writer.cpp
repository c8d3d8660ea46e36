/*
 * Builds SWF files in memory. BitWriter packs fields most significant bit first and pads to a
 * whole byte before every byte-sized field. Shape collects fill and line styles and an outline of
 * style changes and edges in twips, then encodes them with the fewest bits each record needs.
 * Writer wraps each body in a tag header and appends it to one tag buffer in call order; finish
 * puts the header, frame size, rate, frame count and End tag around that buffer. Bitmaps are
 * deflated with zlib and JPEGs come from libjpeg.
 */
#include "tools/swf/swf_writer.h"

#include <jpeglib.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace swf {

namespace {
// Edge deltas must fit the 4-bit bit count of an edge record (at most 17 signed bits).
const int32_t kMaxEdgeDelta = 65535;

// Rounds to 16.16 fixed point, e.g. 20.0 gives 1310720 and 0.5 gives 32768.
int32_t fixed16(double value) { return static_cast<int32_t>(std::lround(value * 65536.0)); }

std::vector<uint8_t> deflate(const std::vector<uint8_t>& data) {
  // compressBound gives the worst-case output size; compress2 at level 9 writes the real size back
  // into size, and the vector is trimmed to it. On any zlib error the result is empty.
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::vector<uint8_t> out(size);
  if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), 9) != Z_OK) return {};
  out.resize(size);
  return out;
}

// Truncates rather than rounds: channel 200 at alpha 128 gives 25600 / 255 = 100. The product is
// at most 65025, so it fits the int it is promoted to.
uint8_t premultiply(uint8_t channel, uint8_t alpha) { return static_cast<uint8_t>(channel * alpha / 255); }

void putColor(BitWriter& out, Rgba color, bool alpha) {
  out.u8(color.r);
  out.u8(color.g);
  out.u8(color.b);
  if (alpha) out.u8(color.a);
}

// With extended counts, 255 or more styles take the escape byte 0xFF followed by a 16-bit count.
// Otherwise a single byte is written, capped at 254.
void putStyleCount(BitWriter& out, size_t count, bool extended) {
  if (extended && count >= 0xFF) {
    out.u8(0xFF);
    out.u16(static_cast<uint16_t>(count));
  } else {
    out.u8(static_cast<uint8_t>(std::min<size_t>(count, 0xFE)));
  }
}
}  // namespace

Matrix Matrix::translate(int32_t x, int32_t y) {
  Matrix m;
  m.translateX = x;
  m.translateY = y;
  return m;
}

Matrix Matrix::scaleAt(double sx, double sy, int32_t x, int32_t y) {
  Matrix m = translate(x, y);
  m.scaleX = sx;
  m.scaleY = sy;
  return m;
}

// Index of the highest set bit: 0 needs 0 bits, 5 needs 3.
int unsignedBits(uint32_t value) {
  int bits = 0;
  while (value) {
    ++bits;
    value >>= 1;
  }
  return bits;
}

int signedBits(int32_t value) {
  // Negative values are measured by their complement, so -4 becomes 3 and needs 2 + 1 = 3 bits,
  // the same as 3. The value -1 needs only the sign bit.
  uint32_t magnitude = value < 0 ? ~static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  return unsignedBits(magnitude) + 1;
}

// A fresh zero byte is pushed whenever the previous one is full, and the counter wraps modulo 8.
// Zero bits only advance the position.
void BitWriter::ub(uint32_t value, int bits) {
  for (int i = bits - 1; i >= 0; --i) {
    if (m_bitsUsed == 0) m_data.push_back(0);
    if ((value >> i) & 1u) m_data.back() |= static_cast<uint8_t>(0x80u >> m_bitsUsed);
    m_bitsUsed = (m_bitsUsed + 1) & 7;
  }
}

void BitWriter::sb(int32_t value, int bits) {
  // Keeps the low bits of the two's-complement form. A shift by 32 would be undefined, so a
  // full-width field uses the full mask instead.
  uint32_t mask = bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
  ub(static_cast<uint32_t>(value) & mask, bits);
}

void BitWriter::fb(double value, int bits) { sb(fixed16(value), bits); }

// Only resets the counter. The unused low bits of a partial byte stay zero, and the next write
// starts a new byte.
void BitWriter::align() { m_bitsUsed = 0; }

void BitWriter::u8(uint8_t value) {
  align();
  m_data.push_back(value);
}

// Little-endian: 0x1234 is written as 34 12.
void BitWriter::u16(uint16_t value) {
  u8(static_cast<uint8_t>(value));
  u8(static_cast<uint8_t>(value >> 8));
}

void BitWriter::u32(uint32_t value) {
  u16(static_cast<uint16_t>(value));
  u16(static_cast<uint16_t>(value >> 16));
}

void BitWriter::bytes(const std::vector<uint8_t>& data) {
  align();
  m_data.insert(m_data.end(), data.begin(), data.end());
}

void BitWriter::rect(int32_t xmin, int32_t xmax, int32_t ymin, int32_t ymax) {
  align();
  // One width for all four fields. For example, a 550-pixel frame is 11000 twips, which needs 14 +
  // 1 = 15 bits.
  int bits = std::max({signedBits(xmin), signedBits(xmax), signedBits(ymin), signedBits(ymax)});
  ub(static_cast<uint32_t>(bits), 5);
  sb(xmin, bits);
  sb(xmax, bits);
  sb(ymin, bits);
  sb(ymax, bits);
  align();
}

void BitWriter::matrix(const Matrix& m) {
  align();
  // Scale is written only when it differs from exactly 1.0. Its bit count comes from the same
  // fixed16 values that fb will write.
  bool scaled = m.scaleX != 1.0 || m.scaleY != 1.0;
  ub(scaled, 1);
  if (scaled) {
    int bits = std::max(signedBits(fixed16(m.scaleX)), signedBits(fixed16(m.scaleY)));
    ub(static_cast<uint32_t>(bits), 5);
    fb(m.scaleX, bits);
    fb(m.scaleY, bits);
  }
  bool rotated = m.rotate0 != 0.0 || m.rotate1 != 0.0;
  ub(rotated, 1);
  if (rotated) {
    int bits = std::max(signedBits(fixed16(m.rotate0)), signedBits(fixed16(m.rotate1)));
    ub(static_cast<uint32_t>(bits), 5);
    fb(m.rotate0, bits);
    fb(m.rotate1, bits);
  }
  // Translation is always present; 0 still costs one bit per field.
  int bits = std::max(signedBits(m.translateX), signedBits(m.translateY));
  ub(static_cast<uint32_t>(bits), 5);
  sb(m.translateX, bits);
  sb(m.translateY, bits);
  align();
}

void BitWriter::colorTransform(const ColorTransform& c) {
  align();
  // Each half is written only when some channel differs from its neutral value (mult 256, add 0).
  // The bit width covers only the halves that are written and starts at 1. For example, halving
  // alpha gives mult {256, 256, 256, 128}, and 256 needs 10 bits.
  bool hasAdd = false, hasMult = false;
  int bits = 1;
  for (int i = 0; i < 4; ++i) {
    hasAdd = hasAdd || c.add[i] != 0;
    hasMult = hasMult || c.mult[i] != 256;
  }
  for (int i = 0; i < 4; ++i) {
    if (hasMult) bits = std::max(bits, signedBits(c.mult[i]));
    if (hasAdd) bits = std::max(bits, signedBits(c.add[i]));
  }
  bits = std::min(bits, 15);  // the 4-bit count; larger terms are cut to 15 bits
  ub(hasAdd, 1);
  ub(hasMult, 1);
  ub(static_cast<uint32_t>(bits), 4);
  if (hasMult)
    for (int16_t v : c.mult) sb(v, bits);
  if (hasAdd)
    for (int16_t v : c.add) sb(v, bits);
  align();
}

int Shape::addSolidFill(Rgba color) {
  // The returned index is the new size, so the first style is 1, matching the 1-based indices the
  // records use.
  m_fills.push_back({0x00, color, 0, Matrix()});
  return static_cast<int>(m_fills.size());
}

int Shape::addBitmapFill(uint16_t bitmapId, const Matrix& matrix, bool clipped) {
  // 0x41 is the SWF clipped bitmap fill and 0x40 is the repeating one.
  m_fills.push_back({static_cast<uint8_t>(clipped ? 0x41 : 0x40), Rgba(), bitmapId, matrix});
  return static_cast<int>(m_fills.size());
}

int Shape::addLineStyle(uint16_t width, Rgba color) {
  m_lines.push_back({width, color});
  return static_cast<int>(m_lines.size());
}

// The first point sets the bounds and later points widen them. Curve control points also pass
// through here, so the bounds enclose each whole curve. Line widths are not added.
void Shape::grow(int32_t x, int32_t y) {
  if (!m_hasBounds) {
    m_xmin = m_xmax = x;
    m_ymin = m_ymax = y;
    m_hasBounds = true;
    return;
  }
  m_xmin = std::min(m_xmin, x);
  m_xmax = std::max(m_xmax, x);
  m_ymin = std::min(m_ymin, y);
  m_ymax = std::max(m_ymax, y);
}

void Shape::moveTo(int32_t x, int32_t y) {
  // Move keeps absolute coordinates, while Line and Curve records keep deltas from the current
  // point.
  m_records.push_back({Record::Move, x, y, 0, 0});
  m_x = x;
  m_y = y;
  grow(x, y);
}

void Shape::setStyles(int fill0, int fill1, int line) { m_records.push_back({Record::Styles, fill0, fill1, line, 0}); }

void Shape::lineTo(int32_t x, int32_t y) {
  // Long edges go in pieces so every delta fits an edge record.
  while (m_x != x || m_y != y) {
    // Each piece moves dx and dy independently toward the target. For example, dx 150000 becomes
    // 65535, 65535 and 18930, and each piece then needs at most 17 bits. The pieces stay inside
    // the box spanned by the start and end points, so growing by the end point is enough.
    int32_t dx = std::clamp(x - m_x, -kMaxEdgeDelta, kMaxEdgeDelta);
    int32_t dy = std::clamp(y - m_y, -kMaxEdgeDelta, kMaxEdgeDelta);
    m_records.push_back({Record::Line, dx, dy, 0, 0});
    m_x += dx;
    m_y += dy;
  }
  grow(x, y);
}

void Shape::curveTo(int32_t controlX, int32_t controlY, int32_t x, int32_t y) {
  // The control point is relative to the current point, and the anchor is relative to the control
  // point, as the curve record reads them.
  m_records.push_back({Record::Curve, controlX - m_x, controlY - m_y, x - controlX, y - controlY});
  m_x = x;
  m_y = y;
  grow(controlX, controlY);
  grow(x, y);
}

void Shape::rectangle(int32_t x, int32_t y, int32_t w, int32_t h, int fill, int line) {
  moveTo(x, y);
  // The path runs right, down, left, then up with y pointing down, so fill1 is the inside. The
  // last lineTo returns exactly to the start and closes it.
  setStyles(0, fill, line);
  lineTo(x + w, y);
  lineTo(x + w, y + h);
  lineTo(x, y + h);
  lineTo(x, y);
}

void Shape::ellipse(int32_t centreX, int32_t centreY, int32_t radiusX, int32_t radiusY, int fill, int line) {
  // Eight arcs of 45 degrees; each control point lies on the tangents' crossing.
  const double step = M_PI / 4.0;
  // The tangents at both ends of a 45-degree arc meet on the mid-angle ray at radius / cos(22.5°),
  // about 1.0824 times the radius.
  const double reach = 1.0 / std::cos(step / 2.0);
  auto at = [&](double angle, double scale, int32_t* x, int32_t* y) {
    *x = centreX + static_cast<int32_t>(std::lround(radiusX * scale * std::cos(angle)));
    *y = centreY + static_cast<int32_t>(std::lround(radiusY * scale * std::sin(angle)));
  };
  int32_t x, y, cx, cy;
  at(0.0, 1.0, &x, &y);
  moveTo(x, y);
  setStyles(0, fill, line);
  for (int i = 0; i < 8; ++i) {
    at((i + 0.5) * step, reach, &cx, &cy);
    // At 2π the sine is only rounding noise and rounds to zero twips, so the eighth arc ends on
    // the start point.
    at((i + 1) * step, 1.0, &x, &y);
    curveTo(cx, cy, x, y);
  }
}

std::vector<uint8_t> Shape::encode(int version) const {
  BitWriter out;
  out.rect(m_xmin, m_xmax, m_ymin, m_ymax);
  // DefineShape3 colours carry alpha; versions 1 and 2 write RGB only.
  bool alpha = version >= 3;
  putStyleCount(out, m_fills.size(), version >= 2);
  for (const FillStyle& fill : m_fills) {
    out.u8(fill.type);
    if (fill.type == 0x00) {
      putColor(out, fill.color, alpha);
    } else {
      out.u16(fill.bitmapId);
      out.matrix(fill.matrix);
    }
  }
  putStyleCount(out, m_lines.size(), true);
  for (const LineStyle& line : m_lines) {
    out.u16(line.width);
    putColor(out, line.color, alpha);
  }
  // The width fits the largest 1-based index. For example, 3 fills need 2 bits; with no styles the
  // width is 0 and style indices write nothing.
  int fillBits = unsignedBits(static_cast<uint32_t>(m_fills.size()));
  int lineBits = unsignedBits(static_cast<uint32_t>(m_lines.size()));
  out.ub(static_cast<uint32_t>(fillBits), 4);
  out.ub(static_cast<uint32_t>(lineBits), 4);
  for (const Record& r : m_records) {
    switch (r.kind) {
      case Record::Move: {
        // Six bits: the non-edge type bit 0, then five flags of which only the move flag is set.
        out.ub(0x01, 6);  // style change with only the move flag
        int bits = std::max(signedBits(r.a), signedBits(r.b));
        out.ub(static_cast<uint32_t>(bits), 5);
        out.sb(r.a, bits);
        out.sb(r.b, bits);
        break;
      }
      case Record::Styles:
        // Sets the line, fill1 and fill0 flags, which is why all three indices follow in the order
        // fill0, fill1, line.
        out.ub(0x0E, 6);  // line, fill1 and fill0 flags
        out.ub(static_cast<uint32_t>(r.a), fillBits);
        out.ub(static_cast<uint32_t>(r.b), fillBits);
        out.ub(static_cast<uint32_t>(r.c), lineBits);
        break;
      case Record::Line: {
        out.ub(0x3, 2);
        // The count is stored as bits - 2 in four bits, so it stays between 2 and 17. The 65535
        // limit in lineTo keeps it there.
        int bits = std::max({signedBits(r.a), signedBits(r.b), 2});
        out.ub(static_cast<uint32_t>(bits - 2), 4);
        // A general line carries both deltas. Otherwise the vertical flag picks the one nonzero
        // axis, so a zero delta is never stored.
        if (r.a != 0 && r.b != 0) {
          out.ub(1, 1);
          out.sb(r.a, bits);
          out.sb(r.b, bits);
        } else {
          out.ub(0, 1);
          bool vertical = r.a == 0;
          out.ub(vertical, 1);
          out.sb(vertical ? r.b : r.a, bits);
        }
        break;
      }
      case Record::Curve: {
        out.ub(0x2, 2);
        int bits = std::max({signedBits(r.a), signedBits(r.b), signedBits(r.c), signedBits(r.d), 2});
        out.ub(static_cast<uint32_t>(bits - 2), 4);
        out.sb(r.a, bits);
        out.sb(r.b, bits);
        out.sb(r.c, bits);
        out.sb(r.d, bits);
        break;
      }
    }
  }
  // A non-edge record with no flags ends the shape; data() then pads the last byte.
  out.ub(0, 6);  // end of shape
  return out.data();
}

Writer::Writer(int widthPixels, int heightPixels, double frameRate, uint8_t version)
    : m_width(widthPixels), m_height(heightPixels), m_rate(frameRate), m_version(version) {}

void Writer::tag(uint16_t code, const std::vector<uint8_t>& body, bool longForm) {
  BitWriter out;
  // The short header packs the code in the top 10 bits and the length in the low 6, and 0x3F is
  // reserved to mean a 32-bit length follows. For example, a 3-byte background body gives 9 << 6 |
  // 3 = 0x0243, written as 43 02.
  if (body.size() < 0x3F && !longForm) {
    out.u16(static_cast<uint16_t>(code << 6 | body.size()));
  } else {
    out.u16(static_cast<uint16_t>(code << 6 | 0x3F));
    out.u32(static_cast<uint32_t>(body.size()));
  }
  out.bytes(body);
  const std::vector<uint8_t>& bytes = out.data();
  m_tags.insert(m_tags.end(), bytes.begin(), bytes.end());
}

void Writer::setBackground(uint8_t r, uint8_t g, uint8_t b) { tag(kTagSetBackgroundColor, {r, g, b}); }

void Writer::defineShape(uint16_t id, const Shape& shape, int version) {
  BitWriter out;
  out.u16(id);
  out.bytes(shape.encode(version));
  uint16_t code = version >= 3 ? kTagDefineShape3 : version == 2 ? kTagDefineShape2 : kTagDefineShape;
  tag(code, out.data());
}

void Writer::defineBitsLossless(uint16_t id, int width, int height, const std::vector<uint32_t>& argb, bool alpha) {
  std::vector<uint8_t> pixels;
  pixels.reserve(argb.size() * 4);
  for (uint32_t p : argb) {
    uint8_t a = static_cast<uint8_t>(p >> 24), r = static_cast<uint8_t>(p >> 16), g = static_cast<uint8_t>(p >> 8),
            b = static_cast<uint8_t>(p);
    if (alpha) {
      // Format 5 stores each pixel as four bytes, alpha first; without alpha the first byte is
      // padding 0. Bitmap tags always use the long header.
      pixels.insert(pixels.end(), {a, premultiply(r, a), premultiply(g, a), premultiply(b, a)});
    } else {
      pixels.insert(pixels.end(), {0, r, g, b});
    }
  }
  BitWriter out;
  out.u16(id);
  out.u8(5);
  out.u16(static_cast<uint16_t>(width));
  out.u16(static_cast<uint16_t>(height));
  out.bytes(deflate(pixels));
  tag(alpha ? kTagDefineBitsLossless2 : kTagDefineBitsLossless, out.data(), true);
}

void Writer::defineBitsLosslessMapped(uint16_t id, int width, int height, const std::vector<uint32_t>& palette,
                                      const std::vector<uint8_t>& indices, bool alpha) {
  std::vector<uint8_t> data;
  for (uint32_t p : palette) {
    uint8_t a = static_cast<uint8_t>(p >> 24), r = static_cast<uint8_t>(p >> 16), g = static_cast<uint8_t>(p >> 8),
            b = static_cast<uint8_t>(p);
    if (alpha) {
      // Palette entries put alpha last (RGBA), unlike the ARGB order of format 5 pixels.
      data.insert(data.end(), {premultiply(r, a), premultiply(g, a), premultiply(b, a), a});
    } else {
      data.insert(data.end(), {r, g, b});
    }
  }
  // Rows are padded to a multiple of 4 bytes. For example, width 5 gives stride 8, and padding or
  // indices past the end of the vector become 0.
  int stride = (width + 3) & ~3;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < stride; ++x) {
      size_t i = static_cast<size_t>(y) * width + x;
      data.push_back(x < width && i < indices.size() ? indices[i] : 0);
    }
  }
  BitWriter out;
  out.u16(id);
  out.u8(3);
  out.u16(static_cast<uint16_t>(width));
  out.u16(static_cast<uint16_t>(height));
  // The palette size is stored minus one, so 256 colours are written as 255.
  out.u8(static_cast<uint8_t>(palette.size() - 1));
  out.bytes(deflate(data));
  tag(alpha ? kTagDefineBitsLossless2 : kTagDefineBitsLossless, out.data(), true);
}

void Writer::defineBitsJpeg2(uint16_t id, const std::vector<uint8_t>& jpeg) {
  BitWriter out;
  out.u16(id);
  out.bytes(jpeg);
  tag(kTagDefineBitsJpeg2, out.data(), true);
}

void Writer::defineImage(uint16_t bitmapId, uint16_t shapeId, int width, int height) {
  Shape shape;
  // Scale 20 maps one bitmap pixel onto 20 twips, matching the rectangle size of width * 20.
  int fill = shape.addBitmapFill(bitmapId, Matrix::scaleAt(20.0, 20.0, 0, 0));
  shape.rectangle(0, 0, width * 20, height * 20, fill);
  defineShape(shapeId, shape, 1);
}

void Writer::placeObject2(uint16_t depth, uint16_t characterId, const Matrix* matrix, const ColorTransform* cxform,
                          bool move) {
  BitWriter out;
  // Fields follow the depth in flag order: character, matrix, then colour transform. A zero
  // character with move set changes the object already at that depth.
  uint8_t flags = static_cast<uint8_t>((cxform ? 0x08 : 0) | (matrix ? 0x04 : 0) | (characterId ? 0x02 : 0) |
                                       (move ? 0x01 : 0));
  out.u8(flags);
  out.u16(depth);
  if (characterId) out.u16(characterId);
  if (matrix) out.matrix(*matrix);
  if (cxform) out.colorTransform(*cxform);
  tag(kTagPlaceObject2, out.data());
}

void Writer::removeObject2(uint16_t depth) {
  BitWriter out;
  out.u16(depth);
  tag(kTagRemoveObject2, out.data());
}

void Writer::showFrame() {
  tag(kTagShowFrame, {});
  ++m_frames;
}

std::vector<uint8_t> Writer::finish(bool compressed, int frameCount) const {
  BitWriter body;
  body.rect(0, m_width * 20, 0, m_height * 20);
  // Frame rate is 8.8 fixed point: 24 fps becomes 6144, written as 00 18.
  body.u16(static_cast<uint16_t>(std::lround(m_rate * 256.0)));
  // A negative count means the number of showFrame calls.
  body.u16(static_cast<uint16_t>(frameCount < 0 ? m_frames : frameCount));
  body.bytes(m_tags);
  body.u16(kTagEnd);
  std::vector<uint8_t> rest = body.data();

  BitWriter file;
  file.u8(compressed ? 'C' : 'F');
  file.u8('W');
  file.u8('S');
  file.u8(m_version);
  // The length covers the 8-byte header plus the uncompressed rest, even when the rest is
  // deflated.
  file.u32(static_cast<uint32_t>(8 + rest.size()));
  file.bytes(compressed ? deflate(rest) : rest);
  return file.data();
}

std::vector<uint8_t> encodeJpeg(const std::vector<uint32_t>& argb, int width, int height, int quality) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // jpeg_mem_dest allocates the output buffer and sets buffer and size when compression finishes.
  // The bytes are copied out before the buffer is released with free.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
  // One scanline at a time, ARGB is unpacked into packed RGB and alpha is dropped. argb must hold
  // width * height values.
  while (info.next_scanline < info.image_height) {
    for (int x = 0; x < width; ++x) {
      uint32_t p = argb[static_cast<size_t>(info.next_scanline) * width + x];
      row[x * 3] = static_cast<uint8_t>(p >> 16);
      row[x * 3 + 1] = static_cast<uint8_t>(p >> 8);
      row[x * 3 + 2] = static_cast<uint8_t>(p);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  std::vector<uint8_t> out(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  free(buffer);
  return out;
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& data) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  // Empty data skips fwrite. The file is always closed, and the result is true only when the open,
  // the write and the close all succeed.
  bool ok = data.empty() || std::fwrite(data.data(), 1, data.size(), file) == data.size();
  return std::fclose(file) == 0 && ok;
}

}  // namespace swf
