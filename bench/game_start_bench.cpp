// The game on the data the content build ships: from the start of the program (init) to the first
// presented frame, the resources loaded after the splashes, and one frame of the title screen (all
// its layers, the smoke, the birds and the main menu) on SDL's software renderer at 800x600. The
// start-up and the loading are wall-clock times; the frame is the process's processor time.
#include "bench/bench_support.h"
#include "engine/file/a_file.h"
#include "game/app/gameapp.h"
#include "game/app/names.h"
#include "game/app/player_profile.h"
#include "game/screens/splash_manager.h"
#include "platform/win32.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

const char kData[] = QP2D_GAME_DATA;

double seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// The window's end leaves a quit message behind, which no loop takes here.
void pumpMessages() {
  MSG message{};
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
}

std::unique_ptr<GameApp> startGame() {
  auto app = std::make_unique<GameApp>(kData);
  if (app->init("Vesperdale", nullptr, "", "Brannock") != 0 || !app->StartUp()) return nullptr;
  return app;
}

void endGame(std::unique_ptr<GameApp>& app) {
  if (app) app->shutdown();
  app.reset();
  pumpMessages();
}

void BM_StartToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    std::unique_ptr<GameApp> app = startGame();
    if (!app) {
      state.SkipWithError("the game did not start");
      return;
    }
    app->update();
    app->render();
    state.SetIterationTime(seconds(begin));
    endGame(app);
  }
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LoadResources(benchmark::State& state) {
  for (auto _ : state) {
    std::unique_ptr<GameApp> app = startGame();
    if (!app) {
      state.SkipWithError("the game did not start");
      return;
    }
    const auto begin = std::chrono::steady_clock::now();
    app->LoadResources();
    state.SetIterationTime(seconds(begin));
    endGame(app);
  }
}
BENCHMARK(BM_LoadResources)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_TitleFrame(benchmark::State& state) {
  std::unique_ptr<GameApp> app = startGame();
  if (!app) {
    state.SkipWithError("the game did not start");
    return;
  }
  // Past the splashes, the resources loaded; some frames so the scene is under way.
  app->GetSplashManager()->Next(false);
  for (int i = 0; i < 30; ++i) {
    app->update();
    app->render();
  }
  for (auto _ : state) {
    const double begin = qp2dbench::cpuSeconds();
    app->update();
    app->render();
    state.SetIterationTime(qp2dbench::cpuSeconds() - begin);
  }
  endGame(app);
}
BENCHMARK(BM_TitleFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  // Headless on the software renderer, as the tests run, and never in the real user's folders.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("QP2D_MSGBOX", "print", 0);
  return qp2dbench::runInScratchFolder(argc, argv, "benchhome", [](const std::string& folder) {
    qp2dbench::useScratchFolders(folder);
    // A player in a window: full screen would take the dummy display's desktop size.
    g_player.fullscreen = false;
    if (!file_exists(std::string(kData) + "splash/splash.ini") ||
        !file_exists(std::string(kData) + "images/title/ImageList.txt")) {
      std::fprintf(stderr, "%s lacks the splashes or the title screen: build the content first\n", kData);
      return false;
    }
    return true;
  });
}
