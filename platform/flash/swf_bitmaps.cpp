// Pictures of bitmap tags: zlib-packed lossless pixels and JPEG through libjpeg. Sizes are checked
// before anything is allocated for them, and pixel memory grows only with data really decoded.
#include "platform/flash/swf.h"

#include <jpeglib.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>

namespace qpflash {

namespace {

uint8_t unpremultiply(uint8_t channel, uint8_t alpha) {
  if (alpha == 0) return 0;
  unsigned value = channel * 255u / alpha;
  return static_cast<uint8_t>(value > 255 ? 255 : value);
}

uint32_t argb(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
  return static_cast<uint32_t>(a) << 24 | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b;
}

uint32_t premultipliedArgb(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
  if (a == 0) return 0;
  return argb(a, unpremultiply(r, a), unpremultiply(g, a), unpremultiply(b, a));
}

uint8_t widen5(unsigned value) { return static_cast<uint8_t>(value << 3 | value >> 2); }

// libjpeg reports errors and warnings here; both end the decode, since a warning means the data
// were damaged or cut short and libjpeg would make up the rest.
struct JpegErrors {
  jpeg_error_mgr manager;
  jmp_buf escape;
};

[[noreturn]] void jpegFail(j_common_ptr info) { longjmp(reinterpret_cast<JpegErrors*>(info->err)->escape, 1); }

void jpegMessage(j_common_ptr info, int level) {
  if (level < 0) jpegFail(info);
}

void jpegSilent(j_common_ptr) {}

// A progressive picture may be split into any number of scans, each a pass over the whole picture;
// a hostile one would keep the decoder busy for minutes.
const int kMaxJpegScans = 1000;

void jpegProgress(j_common_ptr info) {
  if (info->is_decompressor && reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxJpegScans) {
    jpegFail(info);
  }
}

// Decodes into pixels; false on any error. Nothing with a destructor lives in this frame, which
// longjmp returns to.
bool decodeJpegRows(const uint8_t* data, size_t size, size_t memoryLeft, int* width, int* height,
                    std::vector<uint32_t>* pixels) {
  jpeg_decompress_struct info;
  JpegErrors errors;
  jpeg_progress_mgr progress{};
  progress.progress_monitor = jpegProgress;
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = jpegFail;
  errors.manager.emit_message = jpegMessage;
  errors.manager.output_message = jpegSilent;
  if (setjmp(errors.escape)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  info.progress = &progress;
  // Progressive pictures keep whole-picture buffers: they count against the movie's memory too.
  info.mem->max_memory_to_use = static_cast<long>(memoryLeft < (size_t(1) << 30) ? memoryLeft : size_t(1) << 30);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  // The encoding tables may come as a stream of their own before the picture's.
  int header = jpeg_read_header(&info, FALSE);
  if (header == JPEG_HEADER_TABLES_ONLY) header = jpeg_read_header(&info, TRUE);
  if (header != JPEG_HEADER_OK || info.image_width > static_cast<JDIMENSION>(kMaxBitmapSide) ||
      info.image_height > static_cast<JDIMENSION>(kMaxBitmapSide) ||
      static_cast<size_t>(info.image_width) * info.image_height * 4 > memoryLeft) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  *width = static_cast<int>(info.output_width);
  *height = static_cast<int>(info.output_height);
  size_t rowPixels = info.output_width;
  // Room for the whole picture at once: it takes address space only, pages are touched as rows
  // arrive, and no row is copied again as the picture grows.
  pixels->reserve(rowPixels * info.output_height);
  while (info.output_scanline < info.output_height) {
    // Each row is read as RGB into the space of its own pixels and widened in place from the end.
    size_t start = pixels->size();
    pixels->resize(start + rowPixels);
    auto* bytes = reinterpret_cast<uint8_t*>(pixels->data() + start);
    JSAMPROW rows[1] = {bytes};
    jpeg_read_scanlines(&info, rows, 1);
    for (size_t x = rowPixels; x-- > 0;) {
      const uint8_t* p = bytes + x * 3;
      (*pixels)[start + x] = argb(255, p[0], p[1], p[2]);
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

void describeBitmap(Bitmap* bitmap) {
  const std::vector<uint32_t>& pixels = bitmap->argb;
  const uint32_t first = pixels.empty() ? 0 : pixels[0];
  uint32_t alphas = 0xFFFFFFFFu, differs = 0;
  for (uint32_t pixel : pixels) {
    alphas &= pixel;
    differs |= pixel ^ first;
  }
  bitmap->opaque = !pixels.empty() && alphas >> 24 == 0xFF;
  bitmap->uniform = !pixels.empty() && differs == 0;
}

bool inflateExactly(const uint8_t* data, size_t size, size_t expected, std::vector<uint8_t>* out) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return false;
  // Address space for all of it, so nothing is copied as it grows; pages are touched as data arrive.
  out->reserve(expected);
  const size_t chunk = 1 << 16;
  stream.next_in = const_cast<uint8_t*>(data);
  stream.avail_in = static_cast<uInt>(size);
  int result = Z_OK;
  // The output grows only as data really arrive, so a false length costs nothing.
  while (result == Z_OK && out->size() < expected) {
    size_t done = out->size();
    size_t more = expected - done < chunk ? expected - done : chunk;
    out->resize(done + more);
    stream.next_out = out->data() + done;
    stream.avail_out = static_cast<uInt>(more);
    result = inflate(&stream, Z_NO_FLUSH);
    out->resize(done + more - stream.avail_out);
  }
  inflateEnd(&stream);
  return out->size() == expected;
}

bool decodeLossless(const uint8_t* data, size_t size, bool alpha, size_t memoryLeft, Bitmap* out) {
  if (size < 5) return false;
  uint8_t format = data[0];
  size_t width = data[1] | data[2] << 8, height = data[3] | data[4] << 8;
  if (width > static_cast<size_t>(kMaxBitmapSide) || height > static_cast<size_t>(kMaxBitmapSide) ||
      width * height * 4 > memoryLeft) {
    return false;
  }
  size_t header = 5, colours = 0, entry = alpha ? 4 : 3, stride = 0;
  if (format == 3) {
    if (size < 6) return false;
    colours = data[5] + 1u;
    header = 6;
    stride = (width + 3) & ~size_t(3);
  } else if (format == 4 && !alpha) {
    stride = (width * 2 + 3) & ~size_t(3);
  } else if (format == 5) {
    stride = width * 4;
  } else {
    return false;
  }
  size_t table = colours * entry;
  std::vector<uint8_t> raw;
  if (!inflateExactly(data + header, size - header, table + stride * height, &raw)) return false;

  Bitmap bitmap;
  bitmap.width = static_cast<int>(width);
  bitmap.height = static_cast<int>(height);
  bitmap.argb.resize(width * height);
  std::vector<uint32_t> palette(colours);
  for (size_t i = 0; i < colours; ++i) {
    const uint8_t* c = &raw[i * entry];
    palette[i] = alpha ? premultipliedArgb(c[3], c[0], c[1], c[2]) : argb(255, c[0], c[1], c[2]);
  }
  for (size_t y = 0; y < height; ++y) {
    const uint8_t* row = &raw[table + y * stride];
    uint32_t* target = &bitmap.argb[y * width];
    for (size_t x = 0; x < width; ++x) {
      if (format == 3) {
        // An index past the table is left transparent.
        target[x] = row[x] < colours ? palette[row[x]] : 0;
      } else if (format == 4) {
        unsigned v = row[x * 2] << 8 | row[x * 2 + 1];
        target[x] = argb(255, widen5(v >> 10 & 31), widen5(v >> 5 & 31), widen5(v & 31));
      } else {
        const uint8_t* p = &row[x * 4];
        target[x] = alpha ? premultipliedArgb(p[0], p[1], p[2], p[3]) : argb(255, p[1], p[2], p[3]);
      }
    }
  }
  *out = std::move(bitmap);
  return true;
}

bool decodeJpeg(const uint8_t* data, size_t size, size_t memoryLeft, Bitmap* out) {
  // Older movies put an end and a start marker before the picture's own start.
  if (size >= 4 && data[0] == 0xFF && data[1] == 0xD9 && data[2] == 0xFF && data[3] == 0xD8) {
    data += 4;
    size -= 4;
  }
  if (size == 0) return false;
  Bitmap bitmap;
  if (!decodeJpegRows(data, size, memoryLeft, &bitmap.width, &bitmap.height, &bitmap.argb)) return false;
  *out = std::move(bitmap);
  return true;
}

}  // namespace qpflash
