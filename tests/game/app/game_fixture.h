// The game application on a small data folder, with the real servers and managers, the clock
// manual and input and window messages injected through the platform's seams: one frame at a time.
#pragma once

#include "game/app/gameapp.h"
#include "tests/game/app/game_data_fixture.h"
#include "tests/game/support/game_loop_fixture.h"

#include <string>

class aMusic;

namespace gametest {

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

class GameTest : public GameLoopTest<TestGame> {
 protected:
  void start(const GameData& data = GameData()) {
    folder = writeGameData(data);
    launch(folder);
  }

  std::string folder;
};

}  // namespace gametest
