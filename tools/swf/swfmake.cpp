// swfmake: turns a cut-scene script into a SWF movie.
//
//   swfmake <script> <movie.swf>
//
// Script lines (sizes and positions in pixels, colours as rrggbb or rrggbbaa, '#' starts a comment):
//   movie <width> <height> <frames per second> [plain|compressed]   first line
//   background <rrggbb>
//   rect <id> <width> <height> <colour>          a filled rectangle from (0, 0)
//   ellipse <id> <width> <height> <colour>       a filled ellipse inside that box
//   image <id> <file.jpg|file.png>               a picture and a shape <id> of its size showing it
//   place <depth> <id> [x y [scale-x scale-y [alpha]]]
//   move <depth> x y [scale-x scale-y [alpha]]
//   remove <depth>
//   frame [count]                                shows the frame (count times)
// Picture files are relative to the script's folder. Bitmap ids are the shape id + 10000.
#include "tools/swf/swf_writer.h"

#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

const int kBitmapIdOffset = 10000;

struct Failure {
  std::string text;
};

[[noreturn]] void fail(int line, const std::string& text) {
  throw Failure{"line " + std::to_string(line) + ": " + text};
}

std::vector<uint8_t> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool readPng(const std::string& path, int* width, int* height, std::vector<uint32_t>* argb) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_BGRA;  // little-endian ARGB words
  argb->assign(static_cast<size_t>(image.width) * image.height, 0);
  if (!png_image_finish_read(&image, nullptr, argb->data(), 0, nullptr)) return false;
  *width = static_cast<int>(image.width);
  *height = static_cast<int>(image.height);
  return true;
}

swf::Rgba parseColour(int line, const std::string& text) {
  if (text.size() != 6 && text.size() != 8) fail(line, "colour must be rrggbb or rrggbbaa: " + text);
  char* end = nullptr;
  unsigned long value = std::strtoul(text.c_str(), &end, 16);
  if (*end) fail(line, "bad colour: " + text);
  if (text.size() == 6) value = value << 8 | 0xFF;
  return swf::Rgba{static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                   static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
}

int32_t twips(double pixels) { return static_cast<int32_t>(std::lround(pixels * 20.0)); }

class Script {
 public:
  explicit Script(std::string folder) : m_folder(std::move(folder)) {}

  void line(int number, std::istringstream& words, const std::string& command) {
    if (command == "movie") {
      int w = 0, h = 0;
      double rate = 0;
      std::string kind = "compressed";
      if (!(words >> w >> h >> rate) || w <= 0 || h <= 0 || rate <= 0) fail(number, "movie <w> <h> <fps>");
      words >> kind;
      m_compressed = kind != "plain";
      m_writer = std::make_unique<swf::Writer>(w, h, rate);
      return;
    }
    if (!m_writer) fail(number, "the first command must be movie");
    if (command == "background") {
      std::string colour;
      words >> colour;
      swf::Rgba c = parseColour(number, colour);
      m_writer->setBackground(c.r, c.g, c.b);
    } else if (command == "rect" || command == "ellipse") {
      int id = 0;
      double w = 0, h = 0;
      std::string colour;
      if (!(words >> id >> w >> h >> colour) || id <= 0 || id >= kBitmapIdOffset) fail(number, command + " <id> <w> <h> <colour>");
      swf::Shape shape;
      int fill = shape.addSolidFill(parseColour(number, colour));
      if (command == "rect") {
        shape.rectangle(0, 0, twips(w), twips(h), fill);
      } else {
        shape.ellipse(twips(w / 2), twips(h / 2), twips(w / 2), twips(h / 2), fill);
      }
      m_writer->defineShape(static_cast<uint16_t>(id), shape, 3);
    } else if (command == "image") {
      int id = 0;
      std::string file;
      if (!(words >> id >> file) || id <= 0 || id >= kBitmapIdOffset) fail(number, "image <id> <file>");
      image(number, static_cast<uint16_t>(id), m_folder + file);
    } else if (command == "place" || command == "move") {
      int depth = 0, id = 0;
      if (!(words >> depth) || depth <= 0) fail(number, command + " <depth> ...");
      if (command == "place" && (!(words >> id) || id <= 0)) fail(number, "place <depth> <id> ...");
      double x = 0, y = 0, sx = 1, sy = 1, alpha = 1;
      bool hasMatrix = static_cast<bool>(words >> x >> y);
      if (hasMatrix && !(words >> sx >> sy)) sx = sy = 1;
      bool hasAlpha = static_cast<bool>(words >> alpha);
      swf::Matrix matrix = swf::Matrix::scaleAt(sx, sy, twips(x), twips(y));
      swf::ColorTransform cx;
      cx.mult[3] = static_cast<int16_t>(std::lround(alpha * 256));
      m_writer->placeObject2(static_cast<uint16_t>(depth), static_cast<uint16_t>(id), hasMatrix ? &matrix : nullptr,
                             hasAlpha ? &cx : nullptr, command == "move");
    } else if (command == "remove") {
      int depth = 0;
      if (!(words >> depth) || depth <= 0) fail(number, "remove <depth>");
      m_writer->removeObject2(static_cast<uint16_t>(depth));
    } else if (command == "frame") {
      int count = 1;
      words >> count;
      for (int i = 0; i < count; ++i) m_writer->showFrame();
    } else {
      fail(number, "unknown command " + command);
    }
  }

  std::vector<uint8_t> finish() const {
    if (!m_writer || m_writer->framesShown() == 0) throw Failure{"the movie shows no frame"};
    return m_writer->finish(m_compressed);
  }

 private:
  void image(int number, uint16_t id, const std::string& path) {
    uint16_t bitmapId = static_cast<uint16_t>(id + kBitmapIdOffset);
    int width = 0, height = 0;
    std::string extension = path.size() >= 4 ? path.substr(path.size() - 4) : "";
    if (extension == ".png") {
      std::vector<uint32_t> argb;
      if (!readPng(path, &width, &height, &argb)) fail(number, "cannot read " + path);
      m_writer->defineBitsLossless(bitmapId, width, height, argb, true);
    } else {
      std::vector<uint8_t> jpeg = readBytes(path);
      if (!jpegSize(jpeg, &width, &height)) fail(number, "cannot read " + path);
      m_writer->defineBitsJpeg2(bitmapId, jpeg);
    }
    m_writer->defineImage(bitmapId, id, width, height);
  }

  // The size from the first start-of-frame marker.
  static bool jpegSize(const std::vector<uint8_t>& data, int* width, int* height) {
    size_t i = 2;
    if (data.size() < 4 || data[0] != 0xFF || data[1] != 0xD8) return false;
    while (i + 9 < data.size()) {
      if (data[i] != 0xFF) return false;
      uint8_t marker = data[i + 1];
      size_t length = static_cast<size_t>(data[i + 2]) << 8 | data[i + 3];
      if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
        *height = data[i + 5] << 8 | data[i + 6];
        *width = data[i + 7] << 8 | data[i + 8];
        return *width > 0 && *height > 0;
      }
      i += 2 + length;
    }
    return false;
  }

  std::string m_folder;
  std::unique_ptr<swf::Writer> m_writer;
  bool m_compressed = true;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: swfmake <script> <movie.swf>\n");
    return 2;
  }
  std::string scriptPath = argv[1];
  std::ifstream in(scriptPath);
  if (!in) {
    std::fprintf(stderr, "swfmake: cannot open %s\n", scriptPath.c_str());
    return 1;
  }
  size_t slash = scriptPath.rfind('/');
  Script script(slash == std::string::npos ? "" : scriptPath.substr(0, slash + 1));
  try {
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
      size_t hash = text.find('#');
      if (hash != std::string::npos) text.resize(hash);
      std::istringstream words(text);
      std::string command;
      if (words >> command) script.line(number, words, command);
    }
    if (!swf::writeFile(argv[2], script.finish())) throw Failure{std::string("cannot write ") + argv[2]};
  } catch (const Failure& failure) {
    std::fprintf(stderr, "swfmake: %s: %s\n", scriptPath.c_str(), failure.text.c_str());
    return 1;
  }
  return 0;
}
