// Texel formats: sizes and the widening to ARGB8888 used for display.
#include "platform/d3d8/internal.h"

#include <cstring>

namespace qpd3d {
namespace {
// Repeats the high bits of a narrow channel into the low ones, so full intensity stays full.
inline uint32_t widen5(uint32_t v) { return (v << 3) | (v >> 2); }
// Takes a 6-bit channel to 8 bits. For example, 63 becomes (63 << 2) | (63 >> 4) = 252 | 3 = 255,
// and 0 stays 0.
inline uint32_t widen6(uint32_t v) { return (v << 2) | (v >> 4); }
// Copies the 4-bit value into both nibbles, so 0xF becomes 0xFF and 0x8 becomes 0x88.
inline uint32_t widen4(uint32_t v) { return (v << 4) | v; }

// Copying through memcpy lets a 16-bit texel sit at any byte address; the bytes are read in the
// machine's order.
inline uint16_t load16(const uint8_t* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}
}  // namespace

// The value is also the step between texels in a row, and it is 0 for any format not listed.
int bytesPerTexel(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8: return 4;
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_A4R4G4B4: return 2;
    default: return 0;
  }
}

// Gives alpha in the top byte, then red, green and blue; an unlisted format gives 0.
uint32_t texelToArgb(D3DFORMAT format, const uint8_t* texel) {
  switch (format) {
    case D3DFMT_A8R8G8B8: {
      uint32_t v;
      std::memcpy(&v, texel, 4);
      return v;
    }
    case D3DFMT_X8R8G8B8: {
      uint32_t v;
      std::memcpy(&v, texel, 4);
      return v | 0xFF000000u;
    }
    case D3DFMT_R5G6B5: {
      uint32_t d = load16(texel);
      // For example, 0xF800 has red 31, which widens to 255, so the result is 0xFFFF0000.
      return 0xFF000000u | widen5(d >> 11) << 16 | widen6((d >> 5) & 0x3F) << 8 | widen5(d & 0x1F);
    }
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5: {
      uint32_t d = load16(texel);
      // X1R5G5B5 is opaque whatever its top bit holds; A1R5G5B5 is opaque only when bit 15 is set,
      // and alpha is 0 otherwise.
      uint32_t a = (format == D3DFMT_X1R5G5B5 || (d & 0x8000)) ? 0xFF000000u : 0;
      return a | widen5((d >> 10) & 0x1F) << 16 | widen5((d >> 5) & 0x1F) << 8 | widen5(d & 0x1F);
    }
    case D3DFMT_A4R4G4B4: {
      uint32_t d = load16(texel);
      return widen4(d >> 12) << 24 | widen4((d >> 8) & 0xF) << 16 | widen4((d >> 4) & 0xF) << 8 | widen4(d & 0xF);
    }
    default: return 0;
  }
}

// Both pitches are in bytes, which is why the target row is found through a byte pointer.
void texelsToArgb(D3DFORMAT format, const uint8_t* source, int sourcePitch, int width, int height, uint32_t* target,
                  int targetPitch) {
  int size = bytesPerTexel(format);
  for (int y = 0; y < height; ++y) {
    const uint8_t* in = source + static_cast<size_t>(y) * sourcePitch;
    uint32_t* out = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(target) + static_cast<size_t>(y) * targetPitch);
    if (format == D3DFMT_A8R8G8B8) {
      std::memcpy(out, in, static_cast<size_t>(width) * 4);
      continue;
    }
    // A movie's frame arrives in this format every time it changes: one pass, no call per texel.
    if (format == D3DFMT_X8R8G8B8) {
      std::memcpy(out, in, static_cast<size_t>(width) * 4);
      for (int x = 0; x < width; ++x) out[x] |= 0xFF000000u;
      continue;
    }
    // For an unlisted format, size is 0 and each texel converts to 0, so the whole row is filled
    // with zeros.
    for (int x = 0; x < width; ++x) out[x] = texelToArgb(format, in + x * size);
  }
}

// Narrows by dropping low bits, so a widened channel comes back unchanged, for example 31 to 255
// and back to 31.
void argbToTexels(D3DFORMAT format, const uint8_t* source, int sourcePitch, int width, int height, uint8_t* target,
                  int targetPitch) {
  for (int y = 0; y < height; ++y) {
    const uint8_t* inRow = source + static_cast<size_t>(y) * sourcePitch;
    uint8_t* out = target + static_cast<size_t>(y) * targetPitch;
    if (format == D3DFMT_A8R8G8B8) {
      std::memcpy(out, inRow, static_cast<size_t>(width) * 4);
      continue;
    }
    for (int x = 0; x < width; ++x) {
      uint32_t argb;
      std::memcpy(&argb, inRow + x * 4, 4);
      uint32_t a = argb >> 24, r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
      uint16_t texel = 0;
      switch (format) {
        case D3DFMT_X8R8G8B8: {
          uint32_t opaque = argb | 0xFF000000u;
          std::memcpy(out + x * 4, &opaque, 4);
          // This continue moves to the next pixel, skipping the 2-byte store below, since this
          // format is 4 bytes wide.
          continue;
        }
        case D3DFMT_R5G6B5: texel = static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | b >> 3); break;
        case D3DFMT_X1R5G5B5:
          texel = static_cast<uint16_t>(0x8000 | (r >> 3) << 10 | (g >> 3) << 5 | b >> 3);
          break;
        case D3DFMT_A1R5G5B5:
          // Any alpha of 128 or more sets bit 15.
          texel = static_cast<uint16_t>((a >> 7) << 15 | (r >> 3) << 10 | (g >> 3) << 5 | b >> 3);
          break;
        case D3DFMT_A4R4G4B4:
          texel = static_cast<uint16_t>((a >> 4) << 12 | (r >> 4) << 8 | (g >> 4) << 4 | b >> 4);
          break;
        // For an unlisted format, a zero texel is written at a 2-byte step for each pixel.
        default: break;
      }
      std::memcpy(out + x * 2, &texel, 2);
    }
  }
}

}  // namespace qpd3d
