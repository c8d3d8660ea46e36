// swfmake: turns a cut-scene script into a SWF movie.
//
//   swfmake <script> <movie.swf> [<captions.txt>]
//
// Script lines (sizes and positions in pixels, colours as rrggbb or rrggbbaa, '#' starts a comment):
//   movie <width> <height> <frames per second> [plain|compressed]   first line
//   background <rrggbb>
//   rect <id> <width> <height> <colour>          a filled rectangle from (0, 0)
//   ellipse <id> <width> <height> <colour>       a filled ellipse inside that box
//   image <id> <file.jpg|file.png>               a picture and a shape <id> of its size showing it
//   place <depth> <id> [x y [scale-x scale-y [alpha]]]
//   move <depth> x y [scale-x scale-y [alpha]]
//   glide <depth> <frames> x y [scale-x scale-y [alpha]]   from where it is to there over the next
//                                                 frames shown, easing in and out
//   fade <depth> <frames> <alpha>                 a glide of the alpha alone
//   remove <depth>
//   frame [count]                                shows the frame (count times)
//   caption <box> <text key>|-                   from the next frame shown the caption box shows the
//                                                 text, until the box's next caption or the end
// Picture files are relative to the script's folder. Bitmap ids are the shape id + 10000.
// The captions file has a line "<first frame> <last frame> <box> <text key>" per caption, frames
// counted from 0 as the player counts them; a caption that runs to the last frame stays on it.
#include "tools/swf/swf_writer.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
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

// Where a depth's object is: position, scale and alpha as the script last gave them.
struct Pose {
  double x = 0, y = 0, sx = 1, sy = 1, alpha = 1;
};

// A depth on its way from one pose to another: step `done` of `steps` is the next frame shown.
struct Glide {
  Pose from, to;
  int steps = 0, done = 0;
};

struct Caption {
  std::string box, key;
  int first = 0, last = -1;  // last -1: still open
};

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
      if (!(words >> depth) || depth <= 0 || depth > 0xFFFF) fail(number, command + " <depth> ...");
      if (command == "place" && (!(words >> id) || id <= 0)) fail(number, "place <depth> <id> ...");
      if (command == "move" && !m_poses.count(depth)) fail(number, "nothing is placed at depth " + std::to_string(depth));
      Pose pose = command == "move" ? m_poses[depth] : Pose();
      bool hasMatrix = static_cast<bool>(words >> pose.x >> pose.y);
      if (hasMatrix && !(words >> pose.sx >> pose.sy)) pose.sx = pose.sy = 1;
      bool hasAlpha = static_cast<bool>(words >> pose.alpha);
      m_glides.erase(depth);
      m_poses[depth] = pose;
      put(depth, id, pose, hasMatrix, hasAlpha, command == "move");
    } else if (command == "glide" || command == "fade") {
      int depth = 0;
      Glide glide;
      if (!(words >> depth >> glide.steps) || glide.steps <= 0) fail(number, command + " <depth> <frames> ...");
      if (!m_poses.count(depth)) fail(number, "nothing is placed at depth " + std::to_string(depth));
      glide.from = glide.to = m_poses[depth];
      bool given = command == "fade" ? static_cast<bool>(words >> glide.to.alpha)
                                     : static_cast<bool>(words >> glide.to.x >> glide.to.y);
      if (!given) fail(number, command == "fade" ? "fade <depth> <frames> <alpha>" : "glide <depth> <frames> x y ...");
      if (command == "glide" && words >> glide.to.sx >> glide.to.sy) words >> glide.to.alpha;
      m_glides[depth] = glide;
      m_poses[depth] = glide.to;
    } else if (command == "remove") {
      int depth = 0;
      if (!(words >> depth) || depth <= 0) fail(number, "remove <depth>");
      m_glides.erase(depth);
      m_poses.erase(depth);
      m_writer->removeObject2(static_cast<uint16_t>(depth));
    } else if (command == "frame") {
      int count = 1;
      words >> count;
      for (int i = 0; i < count; ++i) showFrame();
    } else if (command == "caption") {
      Caption caption;
      if (!(words >> caption.box >> caption.key)) fail(number, "caption <box> <text key>|-");
      for (Caption& open : m_captions) {
        if (open.box == caption.box && open.last < 0) open.last = m_writer->framesShown() - 1;
      }
      caption.first = m_writer->framesShown();
      if (caption.key != "-") m_captions.push_back(caption);
    } else {
      fail(number, "unknown command " + command);
    }
  }

  std::vector<uint8_t> finish() const {
    if (!m_writer || m_writer->framesShown() == 0) throw Failure{"the movie shows no frame"};
    return m_writer->finish(m_compressed);
  }

  // One line per caption shown on at least one frame.
  std::string captions() const {
    std::string text = "; first frame, last frame (from 0), caption box, text key\n";
    const int lastFrame = m_writer ? m_writer->framesShown() - 1 : -1;
    for (const Caption& caption : m_captions) {
      const int last = caption.last < 0 ? lastFrame : caption.last;
      if (last < caption.first) continue;
      text += std::to_string(caption.first) + " " + std::to_string(last) + " " + caption.box + " " + caption.key + "\n";
    }
    return text;
  }

 private:
  void put(int depth, int id, const Pose& pose, bool hasMatrix, bool hasAlpha, bool move) {
    swf::Matrix matrix = swf::Matrix::scaleAt(pose.sx, pose.sy, twips(pose.x), twips(pose.y));
    swf::ColorTransform cx;
    cx.mult[3] = static_cast<int16_t>(std::lround(std::clamp(pose.alpha, 0.0, 1.0) * 256));
    m_writer->placeObject2(static_cast<uint16_t>(depth), static_cast<uint16_t>(id), hasMatrix ? &matrix : nullptr,
                           hasAlpha ? &cx : nullptr, move);
  }

  // Each gliding depth takes its next step, then the frame is shown.
  void showFrame() {
    for (auto it = m_glides.begin(); it != m_glides.end();) {
      Glide& glide = it->second;
      ++glide.done;
      const double t = static_cast<double>(glide.done) / glide.steps;
      const double eased = t * t * (3.0 - 2.0 * t);
      auto between = [eased](double a, double b) { return a + (b - a) * eased; };
      Pose pose{between(glide.from.x, glide.to.x), between(glide.from.y, glide.to.y), between(glide.from.sx, glide.to.sx),
                between(glide.from.sy, glide.to.sy), between(glide.from.alpha, glide.to.alpha)};
      put(it->first, 0, pose, true, true, true);
      it = glide.done >= glide.steps ? m_glides.erase(it) : std::next(it);
    }
    m_writer->showFrame();
  }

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
  std::map<int, Pose> m_poses;
  std::map<int, Glide> m_glides;
  std::vector<Caption> m_captions;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: swfmake <script> <movie.swf> [<captions.txt>]\n");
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
    if (argc == 4) {
      const std::string captions = script.captions();
      if (!swf::writeFile(argv[3], std::vector<uint8_t>(captions.begin(), captions.end()))) {
        throw Failure{std::string("cannot write ") + argv[3]};
      }
    }
  } catch (const Failure& failure) {
    std::fprintf(stderr, "swfmake: %s: %s\n", scriptPath.c_str(), failure.text.c_str());
    return 1;
  }
  return 0;
}
