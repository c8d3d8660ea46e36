#include "game/core/profiles_manager.h"

#include "engine/kernel/a_application.h"
#include "engine/util/a_log.h"
#include "game/core/names.h"

#include <algorithm>
#include <cmath>

namespace {
// A name of no bytes and its NUL, two volumes and three flags.
const size_t kMinProfileSize = 12;

std::string profilesPath() {
  std::string folder = aApplication::lpSingleton ? aApplication::lpSingleton->getUserDataFolder() : std::string();
  return folder + names::kProfilesFile;
}

// A volume outside 0..1 is held to it; one that is no number at all is the default's.
float heldVolume(float value, float fallback) {
  if (!std::isfinite(value)) return fallback;
  return std::min(std::max(value, 0.0f), 1.0f);
}

// Name and options; level and stage are not stored.
void putProfile(SaveWriter& out, const PlayerProfile& profile) {
  out.PutString(profile.name);
  out.PutF32(profile.soundVolume);
  out.PutF32(profile.musicVolume);
  out.PutBool(profile.vsync);
  out.PutBool(profile.showTips);
  out.PutBool(profile.fullscreen);
}

// False when the reader failed. Volumes are held to 0..1; a flag byte other than 0 is on.
bool getProfile(SaveReader& in, PlayerProfile& profile) {
  profile.name = in.GetString();
  const PlayerProfile defaults;
  profile.soundVolume = heldVolume(in.GetF32(), defaults.soundVolume);
  profile.musicVolume = heldVolume(in.GetF32(), defaults.musicVolume);
  profile.vsync = in.GetBool();
  profile.showTips = in.GetBool();
  profile.fullscreen = in.GetBool();
  return in.Ok();
}
}  // namespace

ProfilesManager::ProfilesManager() : SaveLoadEntity(names::kProfilesSaveName), SaveLoadSystem(0) {}

ProfilesManager::~ProfilesManager() = default;

bool ProfilesManager::LoadProfiles() {
  m_profiles.clear();
  std::string path = profilesPath();
  bool loaded = Load(path, kSaveVersion);
  if (loaded) {
    loaded = LoadEntity(*this);
    EndSave();
    if (!loaded) writeLog("ProfilesManager: file \"%s\" holds no profiles", path.c_str());
  }
  if (!loaded) {
    // The list starts empty and is written at the end: the refused file goes aside first.
    KeepRefusedFile(path);
    return false;
  }
  m_currentIndex = FindProfile(g_player.name);
  return true;
}

bool ProfilesManager::SaveProfiles() {
  int slot = FindProfile(g_player.name);
  if (slot != -1) m_profiles[slot] = g_player;
  BeginSave(profilesPath(), kSaveVersion);
  SaveEntity(*this);
  return EndSave();
}

int ProfilesManager::FindProfile(const std::string& name) const {
  for (size_t i = 0; i < m_profiles.size(); ++i) {
    if (m_profiles[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

void ProfilesManager::Save(SaveLoadSystem& /*system*/, SaveWriter& out) {
  putProfile(out, g_player);
  out.PutI32(static_cast<int32_t>(m_profiles.size()));
  for (const PlayerProfile& profile : m_profiles) putProfile(out, profile);
}

bool ProfilesManager::Load(SaveLoadSystem& /*system*/, SaveReader& record) {
  PlayerProfile current;
  if (!getProfile(record, current)) return false;
  uint32_t count = record.GetCount(kMinProfileSize);
  if (!record.Ok()) return false;
  std::vector<PlayerProfile> profiles(count);
  for (PlayerProfile& profile : profiles) {
    if (!getProfile(record, profile)) return false;
  }

  g_player.name = current.name;
  g_player.soundVolume = current.soundVolume;
  g_player.musicVolume = current.musicVolume;
  g_player.vsync = current.vsync;
  g_player.showTips = current.showTips;
  g_player.fullscreen = current.fullscreen;
  m_profiles = std::move(profiles);
  return true;
}
