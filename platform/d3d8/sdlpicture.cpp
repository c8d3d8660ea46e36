// BMP pictures through SDL's own loader and TGA through SDL2_image. Their headers are checked
// first, so a picture larger than 8192 is refused before anything is allocated for it.
#include "platform/d3d8/internal.h"

#include <SDL.h>        // Required for: SDL_LoadBMP_RW, SDL_ConvertSurfaceFormat
#include <SDL_image.h>  // Required for: IMG_LoadTGA_RW

#include <cstring>

namespace qpd3d {
namespace {
// Little-endian read of two bytes. For example, the bytes 0x34 0x12 give 0x1234.
uint16_t read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
// Assembles the four little-endian bytes unsigned, then casts to signed, so a BMP height with its
// top bit set comes back negative.
int32_t read32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}
// Both sides must lie from 1 to kMaxPictureSide inclusive. Taking int64_t lets a negated 32-bit
// height reach this without overflowing.
bool acceptable(int64_t w, int64_t h) { return w > 0 && h > 0 && w <= kMaxPictureSide && h <= kMaxPictureSide; }

class SdlDecoder final : public PictureDecoder {
 public:
  // Only the pointer is kept, so the bytes must stay valid until readHeader has run.
  SdlDecoder(const uint8_t* data, size_t size, D3DXIMAGE_FILEFORMAT kind) : m_data(data), m_size(size) {
    fileFormat = kind;
  }
  ~SdlDecoder() override {
    if (m_surface) SDL_FreeSurface(m_surface);
  }

  bool readHeader() override {
    // SDL_RWFromConstMem takes an int size, so anything larger is refused before the cast.
    if (m_size > 0x7FFFFFFF || !headerFits()) return false;
    SDL_RWops* stream = SDL_RWFromConstMem(m_data, static_cast<int>(m_size));
    if (!stream) return false;
    // SDL_LoadBMP_RW closes the stream itself because of the 1. IMG_LoadTGA_RW does not, so the
    // stream is closed on the next line for TGA only.
    SDL_Surface* loaded = fileFormat == D3DXIFF_BMP ? SDL_LoadBMP_RW(stream, 1) : IMG_LoadTGA_RW(stream);
    if (fileFormat != D3DXIFF_BMP) SDL_RWclose(stream);
    if (!loaded) return false;
    // Alpha is read from the loaded format, because ARGB8888 after conversion always has an alpha
    // mask.
    alpha = loaded->format->Amask != 0;
    m_surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    // The sides are checked again on the decoded surface, since the header check trusted the
    // file's claim.
    if (!m_surface || !acceptable(m_surface->w, m_surface->h)) return false;
    width = m_surface->w;
    height = m_surface->h;
    return true;
  }

  // Requires a successful readHeader, so that m_surface is set. Each destination row gets width *
  // 4 bytes at its own pitch, copied row by row because the surface's pitch can differ from the
  // caller's.
  bool decode(uint8_t* pixels, int pitch) override {
    if (SDL_LockSurface(m_surface) != 0) return false;
    for (int y = 0; y < height; ++y) {
      std::memcpy(pixels + static_cast<size_t>(y) * pitch,
                  static_cast<const uint8_t*>(m_surface->pixels) + static_cast<size_t>(y) * m_surface->pitch,
                  static_cast<size_t>(width) * 4);
    }
    SDL_UnlockSurface(m_surface);
    return true;
  }

 private:
  // The size a header claims, before any loader sees the file.
  bool headerFits() const {
    if (fileFormat == D3DXIFF_BMP) {
      if (m_size < 26) return false;
      // A 12-byte info header has 16-bit sides at 18 and 20. Larger ones have 32-bit sides at 18
      // and 22, and a negative height marks a top-down picture: -600 is checked as 600.
      if (read32(m_data + 14) == 12) return acceptable(read16(m_data + 18), read16(m_data + 20));
      int64_t h = read32(m_data + 22);
      return acceptable(read32(m_data + 18), h < 0 ? -h : h);
    }
    // TGA has no signature: the header must describe a picture SDL2_image reads.
    if (m_size < 18) return false;
    // Colour map type, image type and bits per pixel, with width and height at 12 and 14. Types 1
    // to 3 are uncompressed and 9 to 11 their run-length versions.
    uint8_t mapType = m_data[1], imageType = m_data[2], depth = m_data[16];
    bool knownType = imageType == 1 || imageType == 2 || imageType == 3 || imageType == 9 || imageType == 10 ||
                     imageType == 11;
    bool knownDepth = depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32;
    return mapType <= 1 && knownType && knownDepth && acceptable(read16(m_data + 12), read16(m_data + 14));
  }

  const uint8_t* m_data;
  size_t m_size;
  // Owned by the decoder and freed in its destructor.
  SDL_Surface* m_surface = nullptr;
};
}  // namespace

std::unique_ptr<PictureDecoder> makeBmpDecoder(const uint8_t* data, size_t size) {
  return std::make_unique<SdlDecoder>(data, size, D3DXIFF_BMP);
}

std::unique_ptr<PictureDecoder> makeTgaDecoder(const uint8_t* data, size_t size) {
  return std::make_unique<SdlDecoder>(data, size, D3DXIFF_TGA);
}

}  // namespace qpd3d
