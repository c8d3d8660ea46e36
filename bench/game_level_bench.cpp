// The level flow on the data the content build ships: a level started with its rooms loaded from
// cold (wall-clock time), and one frame inside each search room with every object it holds, the
// notebook and the game panel, on SDL's software renderer at 800x600 (the process's processor time).
#include "bench/game_bench_support.h"
#include "engine/file/a_file.h"
#include "gui/a_guiserver.h"
#include "gui/a_guiwidget.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

using qp2dbench::endGame;
using qp2dbench::startGamePastSplashes;

const char* const kRooms[] = {"stateroom", "galley", "library"};
// The chapter that opens every search room.
const int kAllRoomsLevel = 4;

void BM_StartLevel(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  for (auto _ : state) {
    std::unique_ptr<GameApp> app = startGamePastSplashes();
    if (!app) {
      state.SkipWithError("the game did not start");
      return;
    }
    const auto begin = std::chrono::steady_clock::now();
    app->StartLevel(level);
    state.SetIterationTime(qp2dbench::secondsSince(begin));
    endGame(app);
  }
}
BENCHMARK(BM_StartLevel)->DenseRange(1, 6)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SearchRoomFrame(benchmark::State& state) {
  const char* room = kRooms[state.range(0)];
  state.SetLabel(room);
  std::unique_ptr<GameApp> app = startGamePastSplashes();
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
  qp2dbench::timeFrames(state, *app);
  endGame(app);
}
BENCHMARK(BM_SearchRoomFrame)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  return qp2dbench::runGameBenchmarks(argc, argv, [](const std::string& data) {
    for (const char* room : kRooms) {
      if (!file_exists(data + "rooms/" + room + "/objects.ini")) {
        std::fprintf(stderr, "%s lacks the room %s: build the content first\n", data.c_str(), room);
        return false;
      }
    }
    return true;
  });
}
