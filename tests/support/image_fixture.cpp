/*
 * Builds and reads test pictures with libjpeg and libpng: patternPicture makes a deterministic
 * grid of samples, encodeJpeg, encodeProgressiveJpeg and encodePng write it to memory, decodeJpeg
 * reads JPEG bytes back, and decodePng reads a PNG file together with its format details. Both
 * libraries report errors by longjmp. The JPEG paths install a JpegTrap whose error exit jumps
 * back to a setjmp in the caller, and the PNG paths use libpng's own jump buffer; either way the
 * code frees the library state and returns an empty file or false.
 */
#include "tests/support/image_fixture.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// jpeglib.h needs FILE declared first.
#include <jpeglib.h>
#include <png.h>

namespace qp2dtest {
namespace {

struct JpegTrap {
  jpeg_error_mgr errors{};  // first, so the error exit finds the trap from it
  // The setjmp target each JPEG routine sets before any libjpeg call that can fail.
  std::jmp_buf jump;
};

// The cast holds only because errors is the first member, so the err pointer is also the trap's
// address.
[[noreturn]] void jpegJump(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegTrap*>(info->err)->jump, 1); }
// Replaces libjpeg's message output so warnings print nothing.
void jpegQuiet(j_common_ptr) {}

// libpng's write callback: each chunk of output is appended to the vector passed as the I/O
// pointer.
void pngAppend(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}
void pngFlush(png_structp) {}

// Any count other than 1 to 3 is written as RGBA.
int pngColorType(int channels) {
  switch (channels) {
    case 1:
      return PNG_COLOR_TYPE_GRAY;
    case 2:
      return PNG_COLOR_TYPE_GRAY_ALPHA;
    case 3:
      return PNG_COLOR_TYPE_RGB;
    default:
      return PNG_COLOR_TYPE_RGB_ALPHA;
  }
}

}  // namespace

Picture patternPicture(uint32_t width, uint32_t height, int channels, int seed) {
  Picture picture;
  picture.width = width;
  picture.height = height;
  picture.channels = channels;
  picture.samples.resize(static_cast<size_t>(width) * height * channels);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      for (int c = 0; c < channels; ++c) {
        // Smooth enough per channel for a JPEG to keep it close, distinct per position and channel.
        uint32_t value = 20 + x * 23 + y * 41 + static_cast<uint32_t>(c) * 67 + static_cast<uint32_t>(seed) * 13;
        // Values run from 20 to 235: for x 1, y 0, channel 0 and seed 0, 20 + 23 = 43 gives 43 %
        // 216 + 20 = 63.
        picture.samples[(static_cast<size_t>(y) * width + x) * channels + c] = static_cast<uint8_t>(value % 216 + 20);
      }
    }
  }
  return picture;
}

namespace {
// Encodes with libjpeg's defaults at quality 90, or with the given scan script when there is one.
std::vector<uint8_t> compressJpeg(const Picture& picture, int quality, const std::vector<jpeg_scan_info>* scans) {
  jpeg_compress_struct info{};
  JpegTrap trap;
  info.err = jpeg_std_error(&trap.errors);
  trap.errors.error_exit = jpegJump;
  trap.errors.output_message = jpegQuiet;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // Reached again, with a nonzero result, after jpegJump; the memory buffer is freed here because
  // jpeg_mem_dest allocates it.
  if (setjmp(trap.jump)) {
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return {};
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = picture.width;
  info.image_height = picture.height;
  info.input_components = picture.channels;
  // Any count other than 1 is declared RGB, so three samples per pixel are expected.
  info.in_color_space = picture.channels == 1 ? JCS_GRAYSCALE : JCS_RGB;
  // The defaults come before the quality and the scan script, since setting defaults resets them.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  if (scans) {
    // The scan vector must stay alive until compression ends, which it does because the caller
    // owns it.
    info.scan_info = scans->data();
    info.num_scans = static_cast<int>(scans->size());
  }
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // libjpeg takes a non-const row pointer but only reads it while compressing.
    JSAMPROW row = const_cast<JSAMPROW>(picture.samples.data() +
                                        static_cast<size_t>(info.next_scanline) * picture.width * picture.channels);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  std::vector<uint8_t> file(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return file;
}
}  // namespace

std::vector<uint8_t> encodeJpeg(const Picture& picture, int quality) { return compressJpeg(picture, quality, nullptr); }

// Builds a progressive script: one DC scan over all components, then for each component every AC
// coefficient 1 to 63 in its own scan at point transform refinements, each followed by that many
// refinement scans down to bit 0.
std::vector<uint8_t> encodeProgressiveJpeg(const Picture& picture, int refinements) {
  std::vector<jpeg_scan_info> scans;
  jpeg_scan_info dc{};
  dc.comps_in_scan = picture.channels;
  for (int c = 0; c < picture.channels; ++c) dc.component_index[c] = c;
  scans.push_back(dc);
  for (int c = 0; c < picture.channels; ++c) {
    for (int k = 1; k < 64; ++k) {
      jpeg_scan_info band{};
      band.comps_in_scan = 1;
      band.component_index[0] = c;
      band.Ss = band.Se = k;
      band.Al = refinements;
      scans.push_back(band);
      for (int bit = refinements; bit > 0; --bit) {
        band.Ah = bit;
        band.Al = bit - 1;
        scans.push_back(band);
      }
    }
  }
  return compressJpeg(picture, 90, &scans);
}

std::vector<uint8_t> encodePng(const Picture& picture, int bitDepth) {
  std::vector<uint8_t> file;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<png_bytep> rows(picture.height);
  // At bit depth 16 each sample takes 2 bytes, so callers pass samples already laid out as 16-bit
  // values. The rows point into the picture itself, with no copy made.
  size_t stride = static_cast<size_t>(picture.width) * picture.channels * (bitDepth / 8);
  for (uint32_t y = 0; y < picture.height; ++y) rows[y] = const_cast<png_bytep>(picture.samples.data() + y * stride);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &file, pngAppend, pngFlush);
  png_set_IHDR(png, info, picture.width, picture.height, bitDepth, pngColorType(picture.channels), PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return file;
}

bool decodeJpeg(const std::vector<uint8_t>& file, Picture* picture) {
  jpeg_decompress_struct info{};
  JpegTrap trap;
  info.err = jpeg_std_error(&trap.errors);
  trap.errors.error_exit = jpegJump;
  trap.errors.output_message = jpegQuiet;
  if (setjmp(trap.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
  jpeg_read_header(&info, TRUE);
  jpeg_start_decompress(&info);
  picture->width = info.output_width;
  picture->height = info.output_height;
  picture->channels = info.output_components;
  size_t stride = static_cast<size_t>(info.output_width) * info.output_components;
  picture->samples.assign(stride * info.output_height, 0);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = picture->samples.data() + info.output_scanline * stride;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

// Opens the file and reads it without transforms, so samples stay as stored and the stride comes
// from png_get_rowbytes; it returns false if the file cannot be opened or libpng reports an error.
bool decodePng(const std::string& path, PngFile* out) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<png_bytep> rows;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  Picture& picture = out->picture;
  picture.width = png_get_image_width(png, info);
  picture.height = png_get_image_height(png, info);
  picture.channels = png_get_channels(png, info);
  out->colorType = png_get_color_type(png, info);
  out->bitDepth = png_get_bit_depth(png, info);
  out->interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
  png_color_8p bits = nullptr;
  // significantBits is filled only when the file has an sBIT chunk; otherwise it keeps whatever
  // the caller put there.
  if (png_get_sBIT(png, info, &bits) && bits) {
    int found[4] = {bits->red, bits->green, bits->blue, bits->alpha};
    std::memcpy(out->significantBits, found, sizeof found);
  }
  size_t stride = png_get_rowbytes(png, info);
  picture.samples.assign(stride * picture.height, 0);
  rows.resize(picture.height);
  for (uint32_t y = 0; y < picture.height; ++y) rows[y] = picture.samples.data() + y * stride;
  // Rows point into picture.samples, so the image is read straight into the result.
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return true;
}

}  // namespace qp2dtest
