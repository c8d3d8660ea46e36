// Loading an image list of N PNG and JPEG pictures through the image manager, against a program on
// the raw libraries making the same pictures ready to draw: each file read whole with one fread,
// decoded with libpng or libjpeg, put into an SDL texture of the same software renderer
// (SDL_CreateTexture and SDL_UpdateTexture) and its decoded pixels freed, every texture held until
// all are loaded, as the list holds them. Both sides give 32-bit ARGB texels; their texels are
// compared before anything is timed.
#include "bench/bench_support.h"
#include "engine/gfx/a_graphserver.h"
#include "engine/gfx/a_imagemanager.h"
#include "engine/kernel/a_application.h"
#include "platform/d3d8.h"
#include "tests/support/image_fixture.h"

#include <benchmark/benchmark.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <memory>
#include <vector>

#include <SDL.h>
#include <jpeglib.h>
#include <png.h>

namespace {
const int kMaxPictures = 500;

std::string g_folder;
std::vector<std::string> g_files;
std::unique_ptr<aApplication> g_app;
std::unique_ptr<aGraphServer> g_server;
std::unique_ptr<aImageManager> g_manager;
// The raw program's renderer: SDL's software renderer, as the engine's is in this benchmark.
SDL_Surface* g_straightTarget = nullptr;
SDL_Renderer* g_straightRenderer = nullptr;

std::string listName(int count) { return g_folder + "ImageList" + std::to_string(count) + ".txt"; }

struct Pixels {
  std::unique_ptr<uint8_t[]> bytes;
  size_t size = 0;
  int width = 0;
  int height = 0;
};

std::vector<uint8_t> readWhole(const std::string& path) {
  std::vector<uint8_t> data;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return data;
  std::fseek(file, 0, SEEK_END);
  long length = std::ftell(file);
  std::fseek(file, 0, SEEK_SET);
  if (length > 0) {
    data.resize(static_cast<size_t>(length));
    if (std::fread(data.data(), 1, data.size(), file) != data.size()) data.clear();
  }
  std::fclose(file);
  return data;
}

struct JpegTrap {
  jpeg_error_mgr errors{};
  std::jmp_buf jump;
};
[[noreturn]] void jpegJump(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegTrap*>(info->err)->jump, 1); }

struct PngSource {
  const uint8_t* data;
  size_t size;
  size_t at;
};
void pngRead(png_structp png, png_bytep out, png_size_t length) {
  PngSource* source = static_cast<PngSource*>(png_get_io_ptr(png));
  if (length > source->size - source->at) png_error(png, "short");
  std::memcpy(out, source->data + source->at, length);
  source->at += length;
}

// B, G, R, A bytes (ARGB words), as the textures hold them; PNG without alpha gets 0xFF.
bool decodePng(const std::vector<uint8_t>& file, Pixels* out) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) return false;
  PngSource source{file.data(), file.size(), 0};
  std::vector<png_bytep> rows;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &source, pngRead);
  png_read_info(png, info);
  png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  int type = png_get_color_type(png, info);
  if (png_get_bit_depth(png, info) == 16) png_set_strip_16(png);
  if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_set_bgr(png);
  if (!(type & PNG_COLOR_MASK_ALPHA)) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
  out->size = static_cast<size_t>(width) * height * 4;
  out->bytes.reset(new uint8_t[out->size]);
  out->width = static_cast<int>(width);
  out->height = static_cast<int>(height);
  for (png_uint_32 y = 0; y < height; ++y) rows.push_back(out->bytes.get() + static_cast<size_t>(y) * width * 4);
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

bool decodeJpeg(const std::vector<uint8_t>& file, Pixels* out) {
  jpeg_decompress_struct info{};
  JpegTrap trap;
  info.err = jpeg_std_error(&trap.errors);
  trap.errors.error_exit = jpegJump;
  if (setjmp(trap.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_EXT_BGRA;
  jpeg_start_decompress(&info);
  size_t stride = static_cast<size_t>(info.output_width) * 4;
  out->size = stride * info.output_height;
  out->bytes.reset(new uint8_t[out->size]);
  out->width = static_cast<int>(info.output_width);
  out->height = static_cast<int>(info.output_height);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = out->bytes.get() + info.output_scanline * stride;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

// The decoded pixels of the first count files, all held at once.
std::vector<Pixels> decodeStraight(int count) {
  std::vector<Pixels> pictures(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    std::vector<uint8_t> file = readWhole(g_files[static_cast<size_t>(i)]);
    bool png = file.size() > 8 && file[0] == 0x89;
    if (!(png ? decodePng(file, &pictures[static_cast<size_t>(i)]) : decodeJpeg(file, &pictures[static_cast<size_t>(i)]))) {
      pictures[static_cast<size_t>(i)].size = 0;
    }
  }
  return pictures;
}

// Textures of the first count files ready to draw, each made from its decoded pixels, which are
// then freed; the caller destroys them.
std::vector<SDL_Texture*> loadStraight(int count) {
  std::vector<SDL_Texture*> textures;
  textures.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    std::vector<uint8_t> file = readWhole(g_files[static_cast<size_t>(i)]);
    Pixels pixels;
    bool png = file.size() > 8 && file[0] == 0x89;
    if (!(png ? decodePng(file, &pixels) : decodeJpeg(file, &pixels))) continue;
    SDL_Texture* texture = SDL_CreateTexture(g_straightRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                             pixels.width, pixels.height);
    if (!texture) continue;
    SDL_UpdateTexture(texture, nullptr, pixels.bytes.get(), pixels.width * 4);
    textures.push_back(texture);
  }
  return textures;
}

void destroyAll(std::vector<SDL_Texture*>& textures) {
  for (SDL_Texture* texture : textures) SDL_DestroyTexture(texture);
  textures.clear();
}

std::string pictureName(int index) { return "picture" + std::to_string(index); }

// FNV-1a over the texels of every picture; what the engine holds when the straight side is null.
uint64_t texelHash(int count, const std::vector<Pixels>* straight) {
  uint64_t hash = 14695981039346656037ull;
  auto add = [&hash](const uint8_t* bytes, size_t size) {
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  };
  for (int i = 0; i < count; ++i) {
    if (straight) {
      const Pixels& picture = (*straight)[static_cast<size_t>(i)];
      add(picture.bytes.get(), picture.size);
      continue;
    }
    aImage* image = g_manager->getImage(pictureName(i), "");
    IDirect3DTexture8* texture = image && image->getTexture() ? image->getTexture()->texture : nullptr;
    D3DLOCKED_RECT locked{};
    if (!texture || FAILED(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY))) return 0;
    for (int y = 0; y < image->getHeight(); ++y) {
      add(static_cast<const uint8_t*>(locked.pBits) + static_cast<size_t>(y) * locked.Pitch,
          static_cast<size_t>(image->getWidth()) * 4);
    }
    texture->UnlockRect(0);
  }
  return hash;
}

// Bytes allocated and not yet freed.
size_t heldBytes() {
  struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// Side by side in one run; "engine_vs_decoders" is the ratio of their processor times (the target
// is 1.10 at most); "held_per_texel_byte" is the memory the loaded list holds per byte of its
// texels, "decoders_held_per_texel_byte" the same for the raw program's textures.
void BM_ImageList(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string list = listName(count);
  size_t before = heldBytes();
  g_manager->loadImageList(list, "");
  size_t held = heldBytes() - before;
  uint64_t engineHash = texelHash(count, nullptr);
  g_manager->unloadImageList(list, "");
  std::vector<Pixels> decoded = decodeStraight(count);
  size_t texelBytes = 0;
  for (const Pixels& picture : decoded) texelBytes += picture.size;
  uint64_t straightHash = texelHash(count, &decoded);
  decoded.clear();
  if (engineHash == 0 || engineHash != straightHash) {
    state.SkipWithError("the engine's texels differ from the decoders'");
    return;
  }
  before = heldBytes();
  std::vector<SDL_Texture*> textures = loadStraight(count);
  size_t straightHeld = heldBytes() - before;
  const bool allMade = textures.size() == static_cast<size_t>(count);
  destroyAll(textures);
  if (!allMade) {
    state.SkipWithError("the raw program could not make every texture");
    return;
  }
  qp2dbench::sideBySide(
      state, "engine_vs_decoders",
      [&] {
        g_manager->loadImageList(list, "");
        g_manager->unloadImageList(list, "");
      },
      [&] {
        std::vector<SDL_Texture*> made = loadStraight(count);
        destroyAll(made);
      });
  state.counters["held_per_texel_byte"] = static_cast<double>(held) / static_cast<double>(texelBytes);
  state.counters["decoders_held_per_texel_byte"] = static_cast<double>(straightHeld) / static_cast<double>(texelBytes);
}
BENCHMARK(BM_ImageList)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond)->MinTime(2.0);

bool prepare(const std::string& folder) {
  g_folder = folder;
  for (int i = 0; i < kMaxPictures; ++i) {
    bool jpeg = i % 3 == 0;
    std::string name = pictureName(i) + (jpeg ? ".jpg" : ".png");
    // A few sizes and seeds: the files differ as a game's do.
    uint32_t width = jpeg ? 640 : 128u + 64u * static_cast<uint32_t>(i % 4);
    uint32_t height = jpeg ? 480 : 128u + 32u * static_cast<uint32_t>(i % 5);
    qp2dtest::Picture picture = qp2dtest::patternPicture(width, height, jpeg ? 3 : 4, i % 16);
    std::vector<uint8_t> data = jpeg ? qp2dtest::encodeJpeg(picture) : qp2dtest::encodePng(picture);
    if (!qp2dtest::writeFile(folder + name, data)) return false;
    g_files.push_back(folder + name);
  }
  for (int count : {10, 100, 500}) {
    std::string list;
    for (int i = 0; i < count; ++i) list += g_files[static_cast<size_t>(i)].substr(folder.size()) + " 0565 8888\n";
    if (!qp2dtest::writeFile(listName(count), list)) return false;
  }
  g_app = std::make_unique<aApplication>();
  g_server = std::make_unique<aGraphServer>(800, 600, false, true, nullptr, 0, true);
  g_manager = std::make_unique<aImageManager>();
  g_straightTarget = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_ARGB8888);
  g_straightRenderer = g_straightTarget ? SDL_CreateSoftwareRenderer(g_straightTarget) : nullptr;
  return g_straightRenderer != nullptr;
}
}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  int result = qp2dbench::runInScratchFolder(argc, argv, "bench", [](const std::string& folder) { return prepare(folder); });
  if (g_straightRenderer) SDL_DestroyRenderer(g_straightRenderer);
  if (g_straightTarget) SDL_FreeSurface(g_straightTarget);
  g_manager.reset();
  g_server.reset();
  g_app.reset();
  return result;
}
