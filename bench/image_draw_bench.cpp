// A frame of 2000 image draws (sub-rectangles of one atlas, some scaled, some turned) through the
// engine and our Direct3D layer, against the same quads issued straight to SDL_RenderGeometry, both
// on SDL's software renderer with the dummy video driver.
#include "bench/bench_support.h"
#include "engine/gfx/a_graphserver.h"
#include "engine/gfx/a_image.h"
#include "engine/kernel/a_application.h"
#include "tests/support/image_fixture.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {
const int kDraws = 2000;
const int kAtlas = 256;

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

void makeDraws() {
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t range) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % range;
  };
  for (int i = 0; i < kDraws; ++i) {
    Draw draw{};
    uint16_t w = static_cast<uint16_t>(16 + next(49)), h = static_cast<uint16_t>(16 + next(49));
    draw.source = aRect{static_cast<int16_t>(next(kAtlas - w)), static_cast<int16_t>(next(kAtlas - h)), w, h};
    draw.position[0] = static_cast<float>(next(760));
    draw.position[1] = static_cast<float>(next(560));
    draw.scaled = i % 4 == 0;
    float factor = 0.5f + static_cast<float>(next(150)) / 100.0f;
    draw.scale[0] = draw.scale[1] = draw.scaled ? factor : 1.0f;
    draw.angle = i % 8 == 3 ? static_cast<float>(next(628)) / 100.0f : 0.0f;
    draw.color = i % 3 == 0 ? 0xC0FFE0A0u : 0xFFFFFFFFu;
    g_draws.push_back(draw);
  }
}

void engineFrame() {
  g_server->beginFrame();
  for (const Draw& draw : g_draws) {
    g_atlas->draw(draw.position, &draw.source, draw.color, draw.scaled ? draw.scale : nullptr, draw.angle, nullptr, true);
  }
  g_server->endFrame();
}

// The same quads as the sprite places them: scaled, turned about the middle, moved.
void straightFrame() {
  SDL_SetRenderDrawColor(g_renderer, 0, 0, 0, 255);
  SDL_RenderClear(g_renderer);
  static const int kQuad[6] = {0, 1, 2, 1, 3, 2};
  for (const Draw& draw : g_draws) {
    float w = draw.source.width * draw.scale[0], h = draw.source.height * draw.scale[1];
    float cx = w / 2, cy = h / 2, cosine = std::cos(draw.angle), sine = std::sin(draw.angle);
    SDL_Color tint{static_cast<Uint8>(draw.color >> 16), static_cast<Uint8>(draw.color >> 8),
                   static_cast<Uint8>(draw.color), static_cast<Uint8>(draw.color >> 24)};
    SDL_Vertex corners[4];
    const float xs[4] = {0, w, 0, w}, ys[4] = {0, 0, h, h};
    const float us[4] = {0, 1, 0, 1}, vs[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
      float dx = xs[i] - cx, dy = ys[i] - cy;
      corners[i].position = {cx + dx * cosine - dy * sine + draw.position[0], cy + dx * sine + dy * cosine + draw.position[1]};
      corners[i].color = tint;
      corners[i].tex_coord = {(draw.source.x + us[i] * draw.source.width) / kAtlas,
                              (draw.source.y + vs[i] * draw.source.height) / kAtlas};
    }
    SDL_RenderGeometry(g_renderer, g_texture, corners, 4, kQuad, 6);
  }
  SDL_RenderPresent(g_renderer);
}

void BM_ImageFrame_Engine(benchmark::State& state) {
  for (auto _ : state) engineFrame();
}
BENCHMARK(BM_ImageFrame_Engine)->Unit(benchmark::kMillisecond);

void BM_ImageFrame_RenderGeometry(benchmark::State& state) {
  for (auto _ : state) straightFrame();
}
BENCHMARK(BM_ImageFrame_RenderGeometry)->Unit(benchmark::kMillisecond);

// Side by side in one run; "engine_vs_geometry" is the ratio of their
// processor times (the target is 1.15 at most).
void BM_ImageFrame_SideBySide(benchmark::State& state) {
  qp2dbench::sideBySide(state, "engine_vs_geometry", engineFrame, straightFrame);
}
BENCHMARK(BM_ImageFrame_SideBySide)->Unit(benchmark::kMillisecond)->MinTime(3.0);

bool prepare(const std::string& folder) {
  qp2dtest::Picture atlas = qp2dtest::patternPicture(kAtlas, kAtlas, 4);
  std::vector<uint8_t> png = qp2dtest::encodePng(atlas);
  if (!qp2dtest::writeFile(folder + "atlas.png", png)) return false;
  g_app = std::make_unique<aApplication>();
  g_server = std::make_unique<aGraphServer>(800, 600, false, true, nullptr, 0, true);
  g_atlas = std::make_unique<aImage>(folder + "atlas.png", kImageFormat8888, kImageFormat8888);
  if (g_atlas->getWidth() != kAtlas) return false;

  g_window = SDL_CreateWindow("straight", 0, 0, 800, 600, SDL_WINDOW_HIDDEN);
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
