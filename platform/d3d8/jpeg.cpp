// JPEG pictures through libjpeg, straight from memory into ARGB rows. Bounded: no side above 8192,
// libjpeg's own memory capped, a limit on progressive scans; a damaged or cut stream (which libjpeg
// would patch up with warnings) is refused.
#include "platform/d3d8/internal.h"

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE

#include <jpeglib.h>  // Required for: jpeg_read_header, jpeg_read_scanlines

namespace qpd3d {
namespace {
const long kMaxDecoderMemory = 512L * 1024 * 1024;
const int kMaxScans = 1000;

class JpegDecoder final : public PictureDecoder {
 public:
  JpegDecoder(const uint8_t* data, size_t size) : m_data(data), m_size(size) {
    fileFormat = D3DXIFF_JPG;
    m_info.err = jpeg_std_error(&m_errors.manager);
    m_errors.manager.error_exit = &JpegDecoder::fail;
    m_errors.manager.output_message = &JpegDecoder::quiet;
    m_progress.progress_monitor = &JpegDecoder::progress;
  }

  ~JpegDecoder() override {
    if (m_created) jpeg_destroy_decompress(&m_info);
  }

  bool readHeader() override {
    if (m_size == 0 || m_size > 0xFFFFFFFFu) return false;
    if (setjmp(m_errors.jump)) return false;
    jpeg_create_decompress(&m_info);
    m_created = true;
    m_info.mem->max_memory_to_use = kMaxDecoderMemory;
    m_info.progress = &m_progress;
    jpeg_mem_src(&m_info, m_data, static_cast<unsigned long>(m_size));
    if (jpeg_read_header(&m_info, TRUE) != JPEG_HEADER_OK) return false;
    if (m_info.image_width == 0 || m_info.image_height == 0 || m_info.image_width > kMaxPictureSide ||
        m_info.image_height > kMaxPictureSide) {
      return false;
    }
    // Only colour spaces libjpeg turns into RGB.
    if (m_info.jpeg_color_space != JCS_GRAYSCALE && m_info.jpeg_color_space != JCS_YCbCr &&
        m_info.jpeg_color_space != JCS_RGB) {
      return false;
    }
    width = static_cast<int>(m_info.image_width);
    height = static_cast<int>(m_info.image_height);
    alpha = false;
    return true;
  }

  bool decode(uint8_t* pixels, int pitch) override {
    if (setjmp(m_errors.jump)) return false;
    m_info.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&m_info);
    if (m_info.output_width != static_cast<JDIMENSION>(width) || m_info.output_components != 4) return false;
    while (m_info.output_scanline < m_info.output_height) {
      JSAMPROW row = pixels + static_cast<size_t>(m_info.output_scanline) * pitch;
      if (jpeg_read_scanlines(&m_info, &row, 1) != 1) return false;
    }
    jpeg_finish_decompress(&m_info);
    return m_info.err->num_warnings == 0;
  }

 private:
  // The error manager first, so libjpeg's pointer to it is ours.
  struct Errors {
    jpeg_error_mgr manager{};
    std::jmp_buf jump;
  };

  [[noreturn]] static void fail(j_common_ptr info) { std::longjmp(reinterpret_cast<Errors*>(info->err)->jump, 1); }
  static void quiet(j_common_ptr) {}
  static void progress(j_common_ptr info) {
    if (info->is_decompressor && reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans) {
      info->err->error_exit(info);
    }
  }

  const uint8_t* m_data;
  size_t m_size;
  Errors m_errors;
  jpeg_progress_mgr m_progress{};
  jpeg_decompress_struct m_info{};
  bool m_created = false;
};
}  // namespace

std::unique_ptr<PictureDecoder> makeJpegDecoder(const uint8_t* data, size_t size) {
  return std::make_unique<JpegDecoder>(data, size);
}

}  // namespace qpd3d
