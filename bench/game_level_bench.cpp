// The level flow on the data the content build ships: a level started with its rooms loaded from
// cold (wall-clock time), and one frame inside each search room with every object it holds, the
// notebook and the game panel, on SDL's software renderer at 800x600 (the process's processor time).
#include "bench/bench_support.h"
#include "engine/file/a_file.h"
#include "game/app/gameapp.h"
#include "game/app/player_profile.h"
#include "game/screens/splash_manager.h"
#include "gui/a_guiserver.h"
#include "gui/a_guiwidget.h"
#include "platform/win32.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

const char kData[] = QP2D_GAME_DATA;
const char* const kRooms[] = {"stateroom", "galley", "library"};
// The chapter that opens every search room.
const int kAllRoomsLevel = 4;

void pumpMessages() {
  MSG message{};
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
}

// The game past its splashes, with its resources loaded.
std::unique_ptr<GameApp> startGame() {
  auto app = std::make_unique<GameApp>(kData);
  if (app->init("Vesperdale", nullptr, "", "Brannock") != 0 || !app->StartUp()) return nullptr;
  app->GetSplashManager()->Next(false);
  app->update();
  app->render();
  return app->AreResourcesLoaded() ? std::move(app) : nullptr;
}

void endGame(std::unique_ptr<GameApp>& app) {
  if (app) app->shutdown();
  app.reset();
  pumpMessages();
}

void BM_StartLevel(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  for (auto _ : state) {
    std::unique_ptr<GameApp> app = startGame();
    if (!app) {
      state.SkipWithError("the game did not start");
      return;
    }
    const auto begin = std::chrono::steady_clock::now();
    app->StartLevel(level);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    endGame(app);
  }
}
BENCHMARK(BM_StartLevel)->Arg(1)->Arg(3)->Arg(kAllRoomsLevel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SearchRoomFrame(benchmark::State& state) {
  const char* room = kRooms[state.range(0)];
  state.SetLabel(room);
  std::unique_ptr<GameApp> app = startGame();
  if (!app) {
    state.SkipWithError("the game did not start");
    return;
  }
  app->StartLevel(kAllRoomsLevel);
  app->EnterRoom(room);
  if (GUI::Widget* pageTurn = app->GetGui()->GetRootWidget()->FindChild("page_turn", true)) pageTurn->SetVisible(false);
  // Some frames so that the animations, the particles and the notebook are under way.
  for (int i = 0; i < 60; ++i) {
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
BENCHMARK(BM_SearchRoomFrame)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  // Headless on the software renderer, as the tests run, and never in the real user's folders.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("QP2D_MSGBOX", "print", 0);
  return qp2dbench::runInScratchFolder(argc, argv, "benchhome", [](const std::string& folder) {
    qp2dbench::useScratchFolders(folder);
    g_player.fullscreen = false;
    for (const char* room : kRooms) {
      if (!file_exists(std::string(kData) + "rooms/" + room + "/objects.ini")) {
        std::fprintf(stderr, "%s lacks the room %s: build the content first\n", kData, room);
        return false;
      }
    }
    return true;
  });
}
