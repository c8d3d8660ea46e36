// imgconv: turns the pictures rsvg-convert renders into the other forms the game reads.
//
//   imgconv jpeg <in.png> <out.jpg> <quality> [rrggbb]   the picture over a background colour
//                                                        (default black) as a colour JPEG
//   imgconv mask <in.png> <out.png>                      its alpha as an 8-bit grey PNG
// jpeglib.h needs FILE and size_t declared before it.
#include <cstdio>
#include <cstddef>

#include <jpeglib.h>
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// rgba holds width × height pixels of four bytes each, row after row with no padding between rows.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

bool readPng(const char* path, Picture* picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // Reads only the header. The format is set afterwards so that libpng converts whatever the file
  // stores into 8-bit RGBA.
  if (!png_image_begin_read_from_file(&image, path)) {
    std::fprintf(stderr, "imgconv: cannot read %s: %s\n", path, image.message);
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  picture->width = static_cast<int>(image.width);
  picture->height = static_cast<int>(image.height);
  // PNG_IMAGE_SIZE uses the format just set, giving width × 4 × height bytes. A row stride of 0
  // below means tightly packed rows, which is what the writers' indexing assumes.
  picture->rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture->rgba.data(), 0, nullptr)) {
    std::fprintf(stderr, "imgconv: cannot decode %s: %s\n", path, image.message);
    return false;
  }
  return true;
}

bool writeJpeg(const Picture& picture, const char* path, int quality, uint32_t background) {
  FILE* out = std::fopen(path, "wb");
  if (!out) {
    std::fprintf(stderr, "imgconv: cannot write %s\n", path);
    return false;
  }
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr jerr{};
  // libjpeg's standard error exit ends the process, so this function returns false only for fopen
  // or fclose failures.
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, out);
  cinfo.image_width = static_cast<JDIMENSION>(picture.width);
  cinfo.image_height = static_cast<JDIMENSION>(picture.height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  // libjpeg clamps quality into 1..100, so a non-numeric argument (atoi gives 0) becomes 1.
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  // The background is read as 0xRRGGBB; for example, 0x336699 gives 0x33, 0x66 and 0x99.
  const int bg[3] = {static_cast<int>(background >> 16 & 0xFF), static_cast<int>(background >> 8 & 0xFF),
                     static_cast<int>(background & 0xFF)};
  std::vector<uint8_t> row(static_cast<size_t>(picture.width) * 3);
  for (int y = 0; y < picture.height; ++y) {
    const uint8_t* in = &picture.rgba[static_cast<size_t>(y) * picture.width * 4];
    for (int x = 0; x < picture.width; ++x) {
      int a = in[x * 4 + 3];
      // Integer blending over the background, truncated. With c=200, a=128 and bg=0: 200·128/255 =
      // 100.4, stored as 100. a=255 keeps c, and a=0 gives the background.
      for (int c = 0; c < 3; ++c) row[x * 3 + c] = static_cast<uint8_t>((in[x * 4 + c] * a + bg[c] * (255 - a)) / 255);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  // The result of fclose is returned so that a failed final flush still counts as failure.
  return std::fclose(out) == 0;
}

bool writeMask(const Picture& picture, const char* path) {
  std::vector<uint8_t> grey(static_cast<size_t>(picture.width) * picture.height);
  // Alpha is the fourth byte of each pixel.
  for (size_t i = 0; i < grey.size(); ++i) grey[i] = picture.rgba[i * 4 + 3];
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_GRAY;
  if (!png_image_write_to_file(&image, path, 0, grey.data(), 0, nullptr)) {
    std::fprintf(stderr, "imgconv: cannot write %s: %s\n", path, image.message);
    return false;
  }
  return true;
}

void usage() {
  std::fprintf(stderr, "usage: imgconv jpeg <in.png> <out.jpg> <quality> [rrggbb]\n       imgconv mask <in.png> <out.png>\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    usage();
    return 2;
  }
  std::string mode = argv[1];
  Picture picture;
  // A background argument turns argc from 5 into 6; any other count or mode falls to usage.
  if (mode == "jpeg" && (argc == 5 || argc == 6)) {
    if (!readPng(argv[2], &picture)) return 1;
    // Base 16 without a prefix, so ff8000 gives 0xFF8000. Without the argument the background is
    // black.
    uint32_t background = argc == 6 ? static_cast<uint32_t>(std::strtoul(argv[5], nullptr, 16)) : 0;
    if (writeJpeg(picture, argv[3], std::atoi(argv[4]), background)) return 0;
  } else if (mode == "mask" && argc == 4) {
    if (!readPng(argv[2], &picture)) return 1;
    if (writeMask(picture, argv[3])) return 0;
  } else {
    usage();
    return 2;
  }
  // Reached only after a write has failed, so the partial output (argv[3] in both modes) is
  // removed. Read failures return before any output file exists.
  std::remove(argv[3]);
  return 1;
}
