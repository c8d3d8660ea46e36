// The game on the data the content build ships: from the start of the program (init) to the first
// presented frame, the resources loaded after the splashes, and one frame of the title screen (all
// its layers, the smoke, the birds and the main menu) on SDL's software renderer at 800x600. The
// start-up and the loading are wall-clock times; the frame is the process's processor time.
#include "bench/game_bench_support.h"
#include "engine/file/a_file.h"
#include "game/screens/splash_manager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

using qp2dbench::endGame;
using qp2dbench::secondsSince;
using qp2dbench::startGame;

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
    state.SetIterationTime(secondsSince(begin));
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
    state.SetIterationTime(secondsSince(begin));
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
  qp2dbench::timeFrames(state, *app);
  endGame(app);
}
BENCHMARK(BM_TitleFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  return qp2dbench::runGameBenchmarks(argc, argv, [](const std::string& data) {
    if (!file_exists(data + "splash/splash.ini") || !file_exists(data + "images/title/ImageList.txt")) {
      std::fprintf(stderr, "%s lacks the splashes or the title screen: build the content first\n", data.c_str());
      return false;
    }
    return true;
  });
}
