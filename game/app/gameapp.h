// The game's application object: the engine's application frame with the game's own start-up,
// frame and shut-down.
#pragma once

#include "engine/kernel/a_application.h"
#include "game/app/save_load_entity.h"
#include "game/app/save_load_system.h"

#include <memory>
#include <vector>

class aCmdLine;

class GameApp : public aApplication, public SaveLoadEntity {
 public:
  GameApp();
  ~GameApp() override;

  int init(const char* title, HINSTANCE instance, const char* commandLine, const char* maker) override;
  int shutdown() override;
  // Builds the graphics and input servers, then runs the engine's loop.
  int run() override;
  // Until the game shell exists: Escape ends the game.
  int update() override;
  // Until the game shell exists: the backdrop colour.
  int render() override;

  // The folder that the "data" assign names: data/ beside the program, else the source tree's.
  static std::string findDataFolder();

  const aCmdLine* getCmdLine() const { return m_cmdLine.get(); }

  // ---- Saving the game (gameapp_save.cpp) ----
  // The "app" record: the level, stage and level state. Loading it loads the level first, so the
  // stored values win over the level's fresh ones.
  bool Load(SaveLoadSystem& system, SaveReader& record) override;
  void Save(SaveLoadSystem& system, SaveWriter& out) override;
  // The tip manager's record, then every room's.
  void AfterSave(SaveLoadSystem& system) override;
  void AfterLoad(SaveLoadSystem& system) override;
  // Writes the current player's save, unless saving is disabled for this run.
  void SaveGame();
  // Restores the current player's game from the save. False when there is none or it is damaged:
  // the caller then starts a new game.
  bool LoadGame();

  // Loads the current player's level and stage (the level flow fills it). disableSave disables
  // saving for the rest of the run.
  virtual void LoadLevel(bool playOpeningScene, bool disableSave);

 protected:
  // A cut scene plays (the scene player answers it).
  virtual bool IsScenePlaying() const;
  // The entities saved after "app", in order: the tip manager, then every room by ascending name
  // (each room saves its own children).
  virtual std::vector<SaveLoadEntity*> GetSavedChildren();

  std::unique_ptr<SaveLoadSystem> m_saveLoadSystem;

  // ---- Level state ----
  bool m_levelClosed = false;
  // Seconds since the level was closed.
  float m_levelEndTimer = 0.0f;
  int m_hintsLeft = 0;
  // Seconds.
  float m_timeLeft = 0.0f;
  float m_timeLeftAtRegularEnd = 0.0f;
  // Seconds, counted only while the level clock runs.
  double m_totalPlayingTime = 0.0;
  bool m_regularEndReached = false;
  // Something new waits in the salon, or in the detective's room; cleared when the map shows it.
  bool m_salonFlag = false;
  bool m_detectiveFlag = false;
  // The ship map's first-visit message was queued in this game.
  bool m_mapSeen = false;
  // Set for the rest of the run once a level was started by message: nothing is saved then.
  bool m_saveDisabled = false;

 private:
  // The input-log switches of the command line: "-record", and "-play" with a log's name.
  void startInputLog();

  std::unique_ptr<aCmdLine> m_cmdLine;
};
