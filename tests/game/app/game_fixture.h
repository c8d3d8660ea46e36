// The game application on a small data folder, with the real servers and managers, the clock
// manual and input and window messages injected through the platform's seams: one frame at a time.
#pragma once

#include "engine/gfx/a_graphserver.h"
#include "engine/gfx/a_particlesystem.h"
#include "engine/input/a_inputserver.h"
#include "game/app/gameapp.h"
#include "game/app/player_profile.h"
#include "platform/testing.h"
#include "tests/game/app/game_data_fixture.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

class aMusic;

namespace gametest {

inline std::string gameLog() { return std::string(getenv("XDG_DATA_HOME")) + "/Brannock/Vesperdale/qp2d.log"; }

class TestGame : public GameApp {
 public:
  using GameApp::GameApp;
  void SetState(int state) { m_state = state; }
  aMusic* GetMenuMusic() const { return m_menuMusic.get(); }
  ProfilesManager& GetProfiles() { return m_profiles; }
  bool IsBusy() const { return m_busy; }
  bool IsWaitingForKey() const { return m_waitingForKey; }
  bool AreCreditsShown() const { return m_creditsShown; }
};

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qpTestSetClockNs(1000000000LL);
    qpTestAudioWithoutDevice(true);
    aGraphServer::resetFrameStatistics();
    saved = g_player;
    g_player.fullscreen = false;
  }
  void TearDown() override {
    end();
    log.reset();
    aParticleSystem::sharedBuffers().reset();
    g_player = saved;
    qpTestUseRealClock();
  }

  // The window's end leaves a quit message behind, which no loop takes here.
  void end() {
    if (app) app->shutdown();
    app.reset();
    pump();
  }
  void start(const GameData& data = GameData()) {
    folder = writeGameData(data);
    app = std::make_unique<TestGame>(folder);
    ASSERT_EQ(app->init("Vesperdale", nullptr, "", "Brannock"), 0);
    log = std::make_unique<qp2dtest::LogCapture>();
    ASSERT_TRUE(app->StartUp());
  }
  // One pass of the loop: the clock moves, messages go to the window, input is polled, then the
  // frame's update and (unless it said otherwise) render.
  int frame(double ms = 50.0) {
    qpTestAdvanceClockMs(ms);
    pump();
    app->getInputServer()->update();
    int result = app->update();
    if (result == 0) app->render();
    return result;
  }
  static void pump() {
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  }
  void post(UINT message, WPARAM wParam, LPARAM lParam = 0) {
    PostMessageA(app->getWindow(), message, wParam, lParam);
    pump();
  }

  PlayerProfile saved;
  std::string folder;
  std::unique_ptr<TestGame> app;
  std::unique_ptr<qp2dtest::LogCapture> log;
};

}  // namespace gametest
