// The players' profiles: the list kept in the profiles file, and the profile dialogs of the main
// menu. A profile holds a name and options; a player's progress lives in the player's own save.
#pragma once

#include "game/app/player_profile.h"
#include "game/app/save_load_entity.h"
#include "game/app/save_load_system.h"

#include <string>
#include <vector>

class ProfilesManager : public SaveLoadEntity, public SaveLoadSystem {
 public:
  ProfilesManager();
  ~ProfilesManager() override;

  // Reads the profiles file: the current player's name and options, and the list (levels and stages
  // 0). False when the file is missing, damaged or holds no profiles: the list then stays empty and
  // the current index keeps its value.
  bool LoadProfiles();
  // Copies the current player into the slot of its name (a selection in the list does not count)
  // and writes the profiles file. False when the write failed; the old file is kept then.
  bool SaveProfiles();
  // The first profile of exactly this name (case counts), else -1.
  int FindProfile(const std::string& name) const;

  // The "<profiles>" record: the current player's name and options, then every profile's.
  bool Load(SaveLoadSystem& system, SaveReader& record) override;
  void Save(SaveLoadSystem& system, SaveWriter& out) override;
  using SaveLoadSystem::Load;

 protected:
  std::vector<PlayerProfile> m_profiles;
  // Into m_profiles, -1 for none.
  int m_currentIndex = -1;
  // 0 no dialog, 1 the name dialog of the first run, 2 the profile list.
  int m_dialogState = 0;
};
