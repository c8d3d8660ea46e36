// The game application as the save tests use it: its folders in the test's own, its children and
// scene player stood in for, and a level loader that only puts fresh values where the "app" record
// reaches.
#pragma once

#include "game/app/gameapp.h"
#include "game/core/player_profile.h"

#include <string>
#include <vector>

namespace savetest {

// What the "app" record holds.
struct LevelState {
  int level = 0;
  int stage = 0;
  bool levelClosed = false;
  float levelEndTimer = 0;
  int hintsLeft = 0;
  float timeLeft = 0;
  float timeLeftAtRegularEnd = 0;
  double totalPlayingTime = 0;
  bool regularEndReached = false;
  bool salonFlag = false;
  bool detectiveFlag = false;
  bool mapSeen = false;

  // Floats and the double are compared exactly, so a LevelState read back after a save only equals
  // the one written when every value comes back unchanged.
  bool operator==(const LevelState& o) const {
    return level == o.level && stage == o.stage && levelClosed == o.levelClosed && levelEndTimer == o.levelEndTimer &&
           hintsLeft == o.hintsLeft && timeLeft == o.timeLeft && timeLeftAtRegularEnd == o.timeLeftAtRegularEnd &&
           totalPlayingTime == o.totalPlayingTime && regularEndReached == o.regularEndReached &&
           salonFlag == o.salonFlag && detectiveFlag == o.detectiveFlag && mapSeen == o.mapSeen;
  }
};

class SaveTestApp : public GameApp {
 public:
  // Saved games and user data both go to the test's folder. The level count is fixed at
  // kLevelCount, not taken from the game's data.
  explicit SaveTestApp(const std::string& folder) {
    m_savedGamesFolder = folder;
    m_userDataFolder = folder;
    m_levelCount = kLevelCount;
  }

  // As many levels as the game ships.
  static constexpr int kLevelCount = 6;

  // Logs the call with the player's level and stage as they were before loading. It then resets
  // the whole record: level and stage are kept, hints go to 5, time left to 900, and every other
  // field to zero or false. For example, level 3 stage 2 with mapSeen set becomes {3, 2, false, 0,
  // 5, 900, 0, 0, false, false, false, false}.
  void LoadLevel(bool playOpeningScene, bool disableSave) override {
    loadLevelCalls.push_back({playOpeningScene, disableSave, g_player.level, g_player.stage});
    LevelState fresh;
    fresh.level = g_player.level;
    fresh.stage = g_player.stage;
    fresh.hintsLeft = 5;
    fresh.timeLeft = 900.0f;
    Set(fresh);
  }
  bool IsScenePlaying() const override { return scenePlaying; }
  // The pointers are handed back as they are; the test keeps the entities alive while a save or
  // load walks them.
  std::vector<SaveLoadEntity*> GetSavedChildren() override { return children; }

  // Level and stage go into the global g_player rather than the app, so other code reading
  // g_player sees them too.
  void Set(const LevelState& s) {
    g_player.level = s.level;
    g_player.stage = s.stage;
    m_levelClosed = s.levelClosed;
    m_levelEndTimer = s.levelEndTimer;
    m_hintsLeft = s.hintsLeft;
    m_timeLeft = s.timeLeft;
    m_timeLeftAtRegularEnd = s.timeLeftAtRegularEnd;
    m_totalPlayingTime = s.totalPlayingTime;
    m_regularEndReached = s.regularEndReached;
    m_salonFlag = s.salonFlag;
    m_detectiveFlag = s.detectiveFlag;
    m_mapSeen = s.mapSeen;
  }
  // Reads from the same places Set writes, so Set(s) followed by Get() gives back s.
  LevelState Get() const {
    LevelState s;
    s.level = g_player.level;
    s.stage = g_player.stage;
    s.levelClosed = m_levelClosed;
    s.levelEndTimer = m_levelEndTimer;
    s.hintsLeft = m_hintsLeft;
    s.timeLeft = m_timeLeft;
    s.timeLeftAtRegularEnd = m_timeLeftAtRegularEnd;
    s.totalPlayingTime = m_totalPlayingTime;
    s.regularEndReached = m_regularEndReached;
    s.salonFlag = m_salonFlag;
    s.detectiveFlag = m_detectiveFlag;
    s.mapSeen = m_mapSeen;
    return s;
  }
  void DisableSaving() { m_saveDisabled = true; }

  struct LoadLevelCall {
    bool playOpeningScene;
    bool disableSave;
    int level;
    int stage;
  };
  // LoadLevel appends one entry per call, in call order.
  std::vector<LoadLevelCall> loadLevelCalls;
  // IsScenePlaying reports this flag; it stays false until a test sets it.
  bool scenePlaying = false;
  std::vector<SaveLoadEntity*> children;
};

}  // namespace savetest
