// The game's benchmarks: the game on the data the content build ships, started and ended as a
// player's copy is, headless on SDL's software renderer and in scratch user folders.
#pragma once

#include "bench/bench_support.h"
#include "game/app/gameapp.h"
#include "game/core/player_profile.h"
#include "game/screens/splash_manager.h"
#include "platform/testing.h"
#include "platform/win32.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace qp2dbench {

inline const char kGameData[] = QP2D_GAME_DATA;

// The game (GameApp or a benchmark's own subclass) started up (its window open, the first splash
// under way), or null.
template <class App = GameApp>
std::unique_ptr<App> startGame() {
  auto app = std::make_unique<App>(kGameData);
  if (app->init("Vesperdale", nullptr, "", "Brannock") != 0 || !app->StartUp()) return nullptr;
  return app;
}

// The game past its splashes, with its resources loaded, or null.
inline std::unique_ptr<GameApp> startGamePastSplashes() {
  std::unique_ptr<GameApp> app = startGame();
  if (!app) return nullptr;
  app->GetSplashManager()->Next(false);
  app->update();
  app->render();
  return app->AreResourcesLoaded() ? std::move(app) : nullptr;
}

// The window's end leaves a quit message behind, which no loop takes here.
template <class App>
void endGame(std::unique_ptr<App>& app) {
  if (app) app->shutdown();
  app.reset();
  MSG message{};
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
}

// Wall-clock seconds since the point.
inline double secondsSince(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// The process's peak resident memory so far (VmHWM), in megabytes; 0 where the kernel tells none.
inline double peakResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.compare(0, 6, "VmHWM:") == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
  }
  return 0.0;
}

// A frame's worth of sound at 60 frames a second, mixed as the audio device would have taken it:
// with qpTestAudioWithoutDevice the sound's work falls in the frames that hear it, not in a
// device thread's bursts that land in whichever frame they meet.
inline void mixFrameOfAudio() {
  constexpr int kFrames = 44100 / 60;
  static int16_t samples[2 * kFrames];
  qpTestPullAudio(samples, kFrames);
}

// Each iteration one frame (update and render), timed as the process's processor time.
inline void timeFrames(benchmark::State& state, GameApp& app) {
  for (auto _ : state) {
    const double begin = cpuSeconds();
    app.update();
    app.render();
    state.SetIterationTime(cpuSeconds() - begin);
  }
}

// The common main: headless, as the tests run, never in the real user's folders, a player in a
// window (full screen would take the dummy display's desktop size); dataReady(data) says whether the
// content build made what the benchmarks need.
template <typename DataReady>
int runGameBenchmarks(int argc, char** argv, DataReady dataReady) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("QP2D_MSGBOX", "print", 0);
  return runInScratchFolder(argc, argv, "benchhome", [&dataReady](const std::string& folder) {
    useScratchFolders(folder);
    g_player.fullscreen = false;
    return dataReady(std::string(kGameData));
  });
}

}  // namespace qp2dbench
