// PNG pictures through libpng, straight from memory, with limits: no side above 8192, ancillary
// chunks of bounded size, and no picture larger than its compressed data could possibly hold, so
// a small hostile file cannot make us allocate or inflate for long.
#include "platform/d3d8/internal.h"

#include <png.h>  // Required for: png_create_read_struct, png_read_image

#include <csetjmp>
#include <cstring>

namespace qpd3d {
namespace {
const png_alloc_size_t kMaxChunkBytes = 4 * 1024 * 1024;
const png_uint_32 kMaxCachedChunks = 128;
// Deflate cannot expand data by more than about 1032 times.
const uint64_t kMaxInflation = 1032;
const uint64_t kInflationSlack = 64 * 1024;

class PngDecoder final : public PictureDecoder {
 public:
  PngDecoder(const uint8_t* data, size_t size) : m_data(data), m_size(size) { fileFormat = D3DXIFF_PNG; }

  ~PngDecoder() override {
    if (m_png) png_destroy_read_struct(&m_png, m_info ? &m_info : nullptr, nullptr);
  }

  bool readHeader() override {
    if (!chunksFit()) return false;
    m_png = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, &PngDecoder::fail, &PngDecoder::quiet);
    if (!m_png) return false;
    m_info = png_create_info_struct(m_png);
    if (!m_info) return false;
    if (setjmp(png_jmpbuf(m_png))) return false;
    png_set_read_fn(m_png, this, &PngDecoder::read);
    png_set_user_limits(m_png, kMaxPictureSide, kMaxPictureSide);
    png_set_chunk_malloc_max(m_png, kMaxChunkBytes);
    png_set_chunk_cache_max(m_png, kMaxCachedChunks);
    png_read_info(m_png, m_info);

    png_uint_32 w = png_get_image_width(m_png, m_info);
    png_uint_32 h = png_get_image_height(m_png, m_info);
    int depth = png_get_bit_depth(m_png, m_info);
    int type = png_get_color_type(m_png, m_info);
    int channels = png_get_channels(m_png, m_info);
    uint64_t stored = static_cast<uint64_t>(h) * (1 + (static_cast<uint64_t>(w) * channels * depth + 7) / 8);
    if (stored > static_cast<uint64_t>(m_size) * kMaxInflation + kInflationSlack) return false;

    bool transparency = png_get_valid(m_png, m_info, PNG_INFO_tRNS) != 0;
    alpha = (type & PNG_COLOR_MASK_ALPHA) != 0 || transparency;
    // Every kind becomes 8-bit B, G, R, A bytes: ARGB words on this little-endian machine.
    if (depth == 16) png_set_strip_16(m_png);
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(m_png);
    if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(m_png);
    if (transparency) png_set_tRNS_to_alpha(m_png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(m_png);
    png_set_bgr(m_png);
    if (!alpha) png_set_filler(m_png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(m_png);
    png_read_update_info(m_png, m_info);
    if (png_get_rowbytes(m_png, m_info) != static_cast<size_t>(w) * 4) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
  }

  bool decode(uint8_t* pixels, int pitch) override {
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) rows[y] = pixels + static_cast<size_t>(y) * pitch;
    png_bytepp table = rows.data();
    if (setjmp(png_jmpbuf(m_png))) return false;
    png_read_image(m_png, table);
    // A file cut after its picture data still has to end properly.
    png_read_end(m_png, nullptr);
    return true;
  }

 private:
  // Every chunk lies inside the file and the file ends with IEND. libpng would otherwise first
  // believe a chunk's length (and may allocate it) before finding the data missing.
  bool chunksFit() const {
    size_t at = 8;
    while (m_size - at >= 12) {
      const uint8_t* chunk = m_data + at;
      uint32_t length = static_cast<uint32_t>(chunk[0]) << 24 | chunk[1] << 16 | chunk[2] << 8 | chunk[3];
      if (length > m_size - at - 12) return false;
      at += 12 + static_cast<size_t>(length);
      if (std::memcmp(chunk + 4, "IEND", 4) == 0) return true;
    }
    return false;
  }

  static void read(png_structp png, png_bytep out, png_size_t length) {
    PngDecoder* self = static_cast<PngDecoder*>(png_get_io_ptr(png));
    if (length > self->m_size - self->m_at) png_error(png, "file ends early");
    std::memcpy(out, self->m_data + self->m_at, length);
    self->m_at += length;
  }
  static void fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
  static void quiet(png_structp, png_const_charp) {}

  const uint8_t* m_data;
  size_t m_size;
  size_t m_at = 0;
  png_structp m_png = nullptr;
  png_infop m_info = nullptr;
};
}  // namespace

std::unique_ptr<PictureDecoder> makePngDecoder(const uint8_t* data, size_t size) {
  return std::make_unique<PngDecoder>(data, size);
}

}  // namespace qpd3d
