// The cut scenes on the data the content build ships, played by the game's scene player on SDL's
// software renderer at 800x600: each iteration one frame of the game at 60 frames a second on a
// manual clock (the process's processor time, the frame's sound mixed in it), the scene played
// again whenever it ends. A frame that meets a new picture of the movie renders it, copies it into
// its texture and draws it; the worst of them is the counter, with the movie frame it showed.
#include "bench/game_bench_support.h"
#include "engine/file/a_file.h"
#include "game/core/names.h"
#include "game/screens/scene_player.h"
#include "gui/a_guieventargs.h"
#include "platform/testing.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

namespace {

const char* const kScenes[] = {"level1.swf", names::kDenouementScene};

void BM_SceneFrame(benchmark::State& state) {
  const std::string scene = kScenes[state.range(0)];
  state.SetLabel(scene);
  qpTestSetClockNs(1000000000LL);
  qpTestAudioWithoutDevice(true);
  std::unique_ptr<GameApp> app = qp2dbench::startGamePastSplashes();
  ScenePlayer* player = app ? app->GetScenePlayer() : nullptr;
  if (!player) {
    qpTestUseRealClock();
    qpTestAudioWithoutDevice(false);
    state.SkipWithError("the game did not start");
    return;
  }
  player->Play(scene);
  double worst = 0.0;
  int worstFrame = -1;
  for (auto _ : state) {
    qpTestAdvanceClockMs(1000.0 / 60.0);
    if (!player->isPlaying()) player->Replay(GUI::EventArgs());
    const double begin = qp2dbench::cpuSeconds();
    app->update();
    app->render();
    qp2dbench::mixFrameOfAudio();
    const double seconds = qp2dbench::cpuSeconds() - begin;
    state.SetIterationTime(seconds);
    if (seconds > worst) {
      worst = seconds;
      worstFrame = aFlashPlayer::getLastFrame();
    }
  }
  state.counters["worst_frame_ms"] = 1000.0 * worst;
  state.counters["worst_at_movie_frame"] = worstFrame;
  qp2dbench::endGame(app);
  qpTestUseRealClock();
  qpTestAudioWithoutDevice(false);
}
BENCHMARK(BM_SceneFrame)->DenseRange(0, 1)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
  return qp2dbench::runGameBenchmarks(argc, argv, [](const std::string& data) {
    for (const char* scene : kScenes) {
      if (!file_exists(data + "scenes/" + scene)) {
        std::fprintf(stderr, "%s lacks the scene %s: build the content first\n", data.c_str(), scene);
        return false;
      }
    }
    return true;
  });
}
