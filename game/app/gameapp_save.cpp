// The game application's side of the player's save: its own "app" record and the order in which
// the tip manager and the rooms follow it.
#include "game/app/gameapp.h"

#include "engine/util/a_log.h"
#include "game/app/player_profile.h"
#include "game/services/tip_manager.h"

#include <cmath>

void GameApp::SaveGame() {
  if (m_saveDisabled) return;
  m_saveLoadSystem->BeginSave(makePlayerFileName(g_player), kSaveVersion);
  m_saveLoadSystem->SaveEntity(*this);
  m_saveLoadSystem->EndSave();
}

bool GameApp::LoadGame() {
  std::string path = makePlayerFileName(g_player);
  if (!m_saveLoadSystem->Load(path, kSaveVersion)) return false;
  bool loaded = m_saveLoadSystem->LoadEntity(*this);
  m_saveLoadSystem->EndSave();
  if (!loaded) writeLog("GameApp: file \"%s\" holds no game", path.c_str());
  return loaded;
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
  // A game is saved only inside a level; times are never negative, and a value that is not a
  // number would reach the clock's whole-second conversion.
  bool timesSound = std::isfinite(levelEndTimer) && levelEndTimer >= 0 && std::isfinite(timeLeft) && timeLeft >= 0 &&
                    std::isfinite(timeLeftAtRegularEnd) && timeLeftAtRegularEnd >= 0 &&
                    std::isfinite(totalPlayingTime) && totalPlayingTime >= 0;
  if (!record.Ok() || level < 1 || stage < 0 || !timesSound) return false;

  g_player.level = level;
  g_player.stage = stage;
  LoadLevel(scenePlaying, false);
  m_levelClosed = levelClosed;
  m_levelEndTimer = levelEndTimer;
  m_hintsLeft = hintsLeft;
  m_timeLeft = timeLeft;
  m_timeLeftAtRegularEnd = timeLeftAtRegularEnd;
  m_totalPlayingTime = totalPlayingTime;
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
