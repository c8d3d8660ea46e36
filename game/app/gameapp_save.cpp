// The game application's side of the player's save: its own "app" record and the order in which
// the tip manager and the rooms follow it.
#include "game/app/gameapp.h"

#include "engine/util/a_log.h"
#include "game/core/player_profile.h"
#include "game/rooms/ship_room.h"
#include "game/services/tip_manager.h"

#include <algorithm>
#include <cmath>

namespace {
// Time left of the level, held to 0..the level's time; one that is no number at all is the level's
// time.
float heldTimeLeft(float value, float levelTime) {
  if (!std::isfinite(value)) return levelTime;
  return std::min(std::max(value, 0.0f), levelTime);
}

// Time counted up from a start: never negative; one that is no number at all starts again from 0.
template <typename T>
T heldCount(T value) {
  return std::isfinite(value) && value > 0 ? value : 0;
}
}  // namespace

void GameApp::SaveGame() {
  if (m_saveDisabled) return;
  m_saveLoadSystem->BeginSave(makePlayerFileName(g_player), kSaveVersion);
  m_saveLoadSystem->SaveEntity(*this);
  m_saveLoadSystem->EndSave();
}

bool GameApp::LoadGame() {
  std::string path = makePlayerFileName(g_player);
  bool loaded = m_saveLoadSystem->Load(path, kSaveVersion);
  if (loaded) {
    // A record refused at any depth fails the whole game, not only the entity it belongs to.
    loaded = m_saveLoadSystem->LoadEntity(*this) && !m_saveLoadSystem->HasRefusedRecord();
    m_saveLoadSystem->EndSave();
    if (!loaded) writeLog("GameApp: file \"%s\" holds no game", path.c_str());
  }
  // A new game follows and is saved over it: the refused file goes aside first.
  if (!loaded) SaveLoadSystem::KeepRefusedFile(path);
  return loaded;
}

void GameApp::ResetGame() {
  if (m_tipManager) m_tipManager->ResetCounters(true);
  for (auto& room : m_rooms) room.second->Reset();
  m_mapSeen = false;
}

// 38 bytes, no padding; the f64 sits at offset 26.
void GameApp::Save(SaveLoadSystem& /*system*/, SaveWriter& out) {
  out.PutI32(g_player.level);
  out.PutI32(g_player.stage);
  out.PutBool(IsScenePlaying());
  out.PutBool(m_levelClosed);
  out.PutF32(m_levelEndTimer);
  out.PutI32(m_hintsLeft);
  out.PutF32(m_timeLeft);
  out.PutF32(m_timeLeftAtRegularEnd);
  out.PutF64(m_totalPlayingTime);
  out.PutBool(m_regularEndReached);
  out.PutBool(m_salonFlag);
  out.PutBool(m_detectiveFlag);
  out.PutBool(m_mapSeen);
}

bool GameApp::Load(SaveLoadSystem& /*system*/, SaveReader& record) {
  int32_t level = record.GetI32();
  int32_t stage = record.GetI32();
  bool scenePlaying = record.GetBool();
  bool levelClosed = record.GetBool();
  float levelEndTimer = record.GetF32();
  int32_t hintsLeft = record.GetI32();
  float timeLeft = record.GetF32();
  float timeLeftAtRegularEnd = record.GetF32();
  double totalPlayingTime = record.GetF64();
  bool regularEndReached = record.GetBool();
  bool salonFlag = record.GetBool();
  bool detectiveFlag = record.GetBool();
  bool mapSeen = record.GetBool();
  // A game is saved only inside one of the game's levels.
  if (!record.Ok() || level < 1 || level > m_levelCount || stage < 0) return false;

  g_player.level = level;
  g_player.stage = stage;
  LoadLevel(scenePlaying, false);
  // Values out of range are held to what the level gives, so that the player keeps the game: the
  // clock's whole-second conversion never meets a value that is no number.
  const float levelTime = m_timeLeft;
  const int levelHints = m_hintsLeft;
  m_levelClosed = levelClosed;
  m_levelEndTimer = heldCount(levelEndTimer);
  m_hintsLeft = std::min(std::max(hintsLeft, 0), std::max(levelHints, 0));
  m_timeLeft = heldTimeLeft(timeLeft, levelTime);
  m_timeLeftAtRegularEnd = heldTimeLeft(timeLeftAtRegularEnd, levelTime);
  m_totalPlayingTime = heldCount(totalPlayingTime);
  m_regularEndReached = regularEndReached;
  m_salonFlag = salonFlag;
  m_detectiveFlag = detectiveFlag;
  m_mapSeen = mapSeen;
  return true;
}

void GameApp::AfterSave(SaveLoadSystem& system) {
  for (SaveLoadEntity* child : GetSavedChildren()) system.SaveEntity(*child);
}

// A child without a record keeps the state the level loader gave it.
void GameApp::AfterLoad(SaveLoadSystem& system) {
  for (SaveLoadEntity* child : GetSavedChildren()) system.LoadEntity(*child);
}
