// An empty frame (clear and present, nothing drawn) of the engine's 800x600 window in a real X
// server on SDL's software renderer, against the same clear and present made straight with SDL on
// a window of the same size. Run it in an X server, e.g. xvfb-run -a -s "-screen 0 1024x768x24".
// Both frames are read back and compared before anything is timed. The processor time is this
// process's; the X server's own work is not in it.
#include "bench/bench_support.h"
#include "engine/gfx/a_graphserver.h"
#include "engine/kernel/a_application.h"
#include "platform/testing.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {
const int kWidth = 800, kHeight = 600;

std::unique_ptr<aApplication> g_app;
std::unique_ptr<aGraphServer> g_server;
SDL_Window* g_window = nullptr;
SDL_Renderer* g_renderer = nullptr;

void engineFrame() {
  g_server->beginFrame();
  g_server->endFrame();
}

void straightFrame() {
  SDL_SetRenderDrawColor(g_renderer, 0x20, 0x40, 0x60, 255);
  SDL_RenderClear(g_renderer);
  SDL_RenderPresent(g_renderer);
}

bool sameFrames() {
  engineFrame();
  std::vector<uint32_t> engine;
  int width = 0, height = 0;
  if (!qpTestReadFrontBuffer(&engine, &width, &height) || width != kWidth || height != kHeight) return false;
  straightFrame();
  std::vector<uint32_t> straight(engine.size());
  if (SDL_RenderReadPixels(g_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, straight.data(), kWidth * 4) != 0) return false;
  for (size_t i = 0; i < straight.size(); ++i) {
    if ((engine[i] | 0xFF000000u) != (straight[i] | 0xFF000000u)) return false;
  }
  return true;
}

// "engine_vs_straight" is the ratio of the processor times; "engine_ms" is the engine's processor
// time per frame and "engine_share_at_60" the share of one core that 60 such frames a second take.
void BM_EmptyFrame(benchmark::State& state) {
  if (!sameFrames()) {
    state.SkipWithError("the frames differ");
    return;
  }
  double engine = 0.0;
  int64_t frames = 0;
  qp2dbench::sideBySide(
      state, "engine_vs_straight",
      [&] {
        double start = qp2dbench::cpuSeconds();
        engineFrame();
        engine += qp2dbench::cpuSeconds() - start;
        ++frames;
      },
      straightFrame);
  state.counters["engine_ms"] = frames ? engine * 1000.0 / static_cast<double>(frames) : 0.0;
  state.counters["engine_share_at_60"] = frames ? engine * 60.0 / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

bool prepare() {
  g_app = std::make_unique<aApplication>();
  g_server = std::make_unique<aGraphServer>(kWidth, kHeight, false, true, "empty frame", 0, false);
  g_server->setClearColor(0xFF204060u);
  g_window = SDL_CreateWindow("straight", 0, 0, kWidth, kHeight, SDL_WINDOW_SHOWN);
  g_renderer = g_window ? SDL_CreateRenderer(g_window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  return g_renderer != nullptr;
}
}  // namespace

int main(int argc, char** argv) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    std::fprintf(stderr, "no X server: run it under xvfb-run\n");
    return 1;
  }
  setenv("SDL_VIDEODRIVER", "x11", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  int result = qp2dbench::runInScratchFolder(argc, argv, "bench", [](const std::string&) { return prepare(); });
  g_server.reset();
  g_app.reset();
  return result;
}
