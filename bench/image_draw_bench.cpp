// A frame of N image draws (sub-rectangles of one atlas, some scaled, some turned, some tinted)
// through the engine and our Direct3D layer, present included, against the same draws issued
// straight to SDL with SDL_RenderCopyF / SDL_RenderCopyExF into a window of the same size, both on
// SDL's software renderer with the dummy video driver. Both frames are read back and compared
// before anything is timed.
#include "bench/bench_support.h"
#include "engine/gfx/a_graphserver.h"
#include "engine/gfx/a_image.h"
#include "engine/kernel/a_application.h"
#include "platform/testing.h"
#include "tests/support/image_fixture.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {
const int kMaxDraws = 10000;
const int kAtlas = 256;
const int kWidth = 800, kHeight = 600;

struct Draw {
  aRect source;
  float position[2];
  float scale[2];
  bool scaled;
  float angle;
  uint32_t color;
};

std::vector<Draw> g_draws;
std::unique_ptr<aApplication> g_app;
std::unique_ptr<aGraphServer> g_server;
std::unique_ptr<aImage> g_atlas;
SDL_Window* g_window = nullptr;
SDL_Renderer* g_renderer = nullptr;
SDL_Texture* g_texture = nullptr;

// Scaled draws stay inside the screen: a stretched copy that the screen's edge cuts takes another
// path in the device (triangles), which SDL_RenderCopyF would round differently.
void makeDraws() {
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t range) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % range;
  };
  for (int i = 0; i < kMaxDraws; ++i) {
    Draw draw{};
    uint16_t w = static_cast<uint16_t>(16 + next(49)), h = static_cast<uint16_t>(16 + next(49));
    draw.source = aRect{static_cast<int16_t>(next(kAtlas - w)), static_cast<int16_t>(next(kAtlas - h)), w, h};
    draw.scaled = i % 4 == 0;
    float factor = 0.5f + static_cast<float>(next(150)) / 100.0f;
    draw.scale[0] = draw.scale[1] = draw.scaled ? factor : 1.0f;
    draw.position[0] = static_cast<float>(next(static_cast<uint32_t>(kWidth - w * draw.scale[0])));
    draw.position[1] = static_cast<float>(next(static_cast<uint32_t>(kHeight - h * draw.scale[1])));
    draw.angle = i % 8 == 3 ? static_cast<float>(next(628)) / 100.0f : 0.0f;
    draw.color = i % 3 == 0 ? 0xC0FFE0A0u : 0xFFFFFFFFu;
    g_draws.push_back(draw);
  }
}

void engineFrame(int count) {
  g_server->beginFrame();
  for (int i = 0; i < count; ++i) {
    const Draw& draw = g_draws[static_cast<size_t>(i)];
    g_atlas->draw(draw.position, &draw.source, draw.color, draw.scaled ? draw.scale : nullptr, draw.angle, nullptr, true);
  }
  g_server->endFrame();
}

// The same rectangles as the sprite places them: scaled, turned about their middle.
void straightFrame(int count) {
  SDL_SetRenderDrawColor(g_renderer, 0, 0, 0, 255);
  SDL_RenderClear(g_renderer);
  for (int i = 0; i < count; ++i) {
    const Draw& draw = g_draws[static_cast<size_t>(i)];
    SDL_Rect source{draw.source.x, draw.source.y, draw.source.width, draw.source.height};
    SDL_FRect target{draw.position[0], draw.position[1], draw.source.width * draw.scale[0],
                     draw.source.height * draw.scale[1]};
    SDL_SetTextureColorMod(g_texture, static_cast<Uint8>(draw.color >> 16), static_cast<Uint8>(draw.color >> 8),
                           static_cast<Uint8>(draw.color));
    SDL_SetTextureAlphaMod(g_texture, static_cast<Uint8>(draw.color >> 24));
    if (draw.angle == 0.0f) {
      SDL_RenderCopyF(g_renderer, g_texture, &source, &target);
    } else {
      SDL_FPoint middle{target.w / 2.0f, target.h / 2.0f};
      SDL_RenderCopyExF(g_renderer, g_texture, &source, &target, static_cast<double>(draw.angle) * 180.0 / M_PI,
                        &middle, SDL_FLIP_NONE);
    }
  }
  SDL_RenderPresent(g_renderer);
}

// Pixels that differ between the two frames of count draws.
size_t differingPixels(int count) {
  engineFrame(count);
  std::vector<uint32_t> engine;
  int width = 0, height = 0;
  if (!qpTestReadFrontBuffer(&engine, &width, &height) || width != kWidth || height != kHeight) return SIZE_MAX;
  straightFrame(count);
  std::vector<uint32_t> straight(static_cast<size_t>(kWidth) * kHeight);
  if (SDL_RenderReadPixels(g_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, straight.data(), kWidth * 4) != 0) {
    return SIZE_MAX;
  }
  size_t differing = 0;
  for (size_t i = 0; i < straight.size(); ++i) differing += (engine[i] | 0xFF000000u) != (straight[i] | 0xFF000000u);
  return differing;
}

// Side by side in one run; "engine_vs_copy" is the ratio of their processor times (the target is
// 1.15 at most).
void BM_ImageFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  size_t differing = differingPixels(count);
  if (differing != 0) {
    state.SkipWithError(("frames differ in " + std::to_string(differing) + " pixels").c_str());
    return;
  }
  qp2dbench::sideBySide(state, "engine_vs_copy", [count] { engineFrame(count); }, [count] { straightFrame(count); });
}
BENCHMARK(BM_ImageFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

bool prepare(const std::string& folder) {
  qp2dtest::Picture atlas = qp2dtest::patternPicture(kAtlas, kAtlas, 4);
  std::vector<uint8_t> png = qp2dtest::encodePng(atlas);
  if (!qp2dtest::writeFile(folder + "atlas.png", png)) return false;
  g_app = std::make_unique<aApplication>();
  g_server = std::make_unique<aGraphServer>(kWidth, kHeight, false, true, nullptr, 0, true);
  g_atlas = std::make_unique<aImage>(folder + "atlas.png", kImageFormat8888, kImageFormat8888);
  if (g_atlas->getWidth() != kAtlas) return false;

  g_window = SDL_CreateWindow("straight", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
  g_renderer = g_window ? SDL_CreateRenderer(g_window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (!g_renderer) return false;
  g_texture = SDL_CreateTexture(g_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kAtlas, kAtlas);
  std::vector<uint32_t> pixels;
  for (size_t i = 0; i < atlas.samples.size(); i += 4) {
    pixels.push_back(static_cast<uint32_t>(atlas.samples[i + 3]) << 24 | atlas.samples[i] << 16 |
                     atlas.samples[i + 1] << 8 | atlas.samples[i + 2]);
  }
  SDL_UpdateTexture(g_texture, nullptr, pixels.data(), kAtlas * 4);
  SDL_SetTextureBlendMode(g_texture, SDL_BLENDMODE_BLEND);
  makeDraws();
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  int result = qp2dbench::runInScratchFolder(argc, argv, "bench", [](const std::string& folder) { return prepare(folder); });
  g_atlas.reset();
  g_server.reset();
  g_app.reset();
  return result;
}
