// Loading an image list of a few dozen PNG and JPEG pictures through the image manager, against
// reading and decoding the same files straight with libpng and libjpeg.
#include "bench/bench_support.h"
#include "engine/gfx/a_graphserver.h"
#include "engine/gfx/a_imagemanager.h"
#include "engine/kernel/a_application.h"
#include "tests/support/image_fixture.h"

#include <benchmark/benchmark.h>

#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace {
const int kPictures = 36;

std::string g_list;
std::vector<std::string> g_files;
std::unique_ptr<aApplication> g_app;
std::unique_ptr<aGraphServer> g_server;
std::unique_ptr<aImageManager> g_manager;

std::vector<uint8_t> readWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct JpegTrap {
  jpeg_error_mgr errors{};
  std::jmp_buf jump;
};
[[noreturn]] void jpegJump(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegTrap*>(info->err)->jump, 1); }

// RGBA (PNG) or RGB (JPEG) samples of one file, the plain way.
size_t decodeStraight(const std::string& path) {
  std::vector<uint8_t> file = readWhole(path);
  std::vector<uint8_t> pixels;
  if (file.size() > 8 && file[0] == 0x89) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return 0;
    image.format = PNG_FORMAT_RGBA;
    pixels.resize(PNG_IMAGE_SIZE(image));
    png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
    return pixels.size();
  }
  jpeg_decompress_struct info{};
  JpegTrap trap;
  info.err = jpeg_std_error(&trap.errors);
  trap.errors.error_exit = jpegJump;
  if (setjmp(trap.jump)) {
    jpeg_destroy_decompress(&info);
    return 0;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
  jpeg_read_header(&info, TRUE);
  jpeg_start_decompress(&info);
  size_t stride = static_cast<size_t>(info.output_width) * info.output_components;
  pixels.resize(stride * info.output_height);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = pixels.data() + info.output_scanline * stride;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return pixels.size();
}

size_t loadStraight() {
  size_t bytes = 0;
  for (const std::string& file : g_files) bytes += decodeStraight(file);
  return bytes;
}

size_t loadThroughEngine() {
  g_manager->loadImageList(g_list, "");
  size_t bytes = 0;
  for (int i = 0; i < kPictures; ++i) {
    aImage* image = g_manager->getImage("picture" + std::to_string(i), "");
    bytes += image ? static_cast<size_t>(image->getWidth()) * image->getHeight() : 0;
  }
  g_manager->unloadImageList(g_list, "");
  return bytes;
}

void BM_ImageList_Engine(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(loadThroughEngine());
}
BENCHMARK(BM_ImageList_Engine)->Unit(benchmark::kMillisecond);

void BM_ImageList_LibpngLibjpeg(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(loadStraight());
}
BENCHMARK(BM_ImageList_LibpngLibjpeg)->Unit(benchmark::kMillisecond);

// Side by side in one run; "engine_vs_decoders" is the ratio of their
// processor times (the target is 1.10 at most).
void BM_ImageList_SideBySide(benchmark::State& state) {
  qp2dbench::sideBySide(
      state, "engine_vs_decoders", [] { benchmark::DoNotOptimize(loadThroughEngine()); },
      [] { benchmark::DoNotOptimize(loadStraight()); });
}
BENCHMARK(BM_ImageList_SideBySide)->Unit(benchmark::kMillisecond)->MinTime(3.0);

bool prepare(const std::string& folder) {
  std::string list;
  for (int i = 0; i < kPictures; ++i) {
    bool jpeg = i % 3 == 0;
    std::string name = "picture" + std::to_string(i) + (jpeg ? ".jpg" : ".png");
    qp2dtest::Picture picture = qp2dtest::patternPicture(jpeg ? 640 : 256, jpeg ? 480 : 256, jpeg ? 3 : 4, i);
    std::vector<uint8_t> data = jpeg ? qp2dtest::encodeJpeg(picture) : qp2dtest::encodePng(picture);
    if (!qp2dtest::writeFile(folder + name, data)) return false;
    g_files.push_back(folder + name);
    list += name + " 0565 8888\n";
  }
  g_list = folder + "ImageList.txt";
  if (!qp2dtest::writeFile(g_list, list)) return false;
  g_app = std::make_unique<aApplication>();
  g_server = std::make_unique<aGraphServer>(800, 600, false, true, nullptr, 0, true);
  g_manager = std::make_unique<aImageManager>();
  return loadThroughEngine() > 0 && loadStraight() > 0;
}
}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  int result = qp2dbench::runInScratchFolder(argc, argv, "bench", [](const std::string& folder) { return prepare(folder); });
  g_manager.reset();
  g_server.reset();
  g_app.reset();
  return result;
}
