/*
 * Gives each room its saved name ("r:" plus the room name), its asset folder and a number taken in
 * order of construction over the whole run. Init loads the room's image and sound lists, music
 * volume and ambience once, guarded by m_loaded, and Release gives them back. Enter and Leave play
 * the passage sound, set the music and start or stop the ambience, and Enter counts the visit.
 * Update offers the room tip after a delay until ShowRoomTip reports it done, and Save and Load
 * keep only the visit count.
 */
#include "game/rooms/ship_room.h"

#include "engine/gfx/a_imagemanager.h"
#include "engine/sound/a_sound.h"
#include "engine/sound/a_soundmanager.h"
#include "engine/util/a_convert.h"
#include "engine/util/a_log.h"
#include "engine/util/a_optionsfile.h"
#include "game/core/game_context.h"
#include "game/core/names.h"
#include "game/core/player_profile.h"
#include "game/services/ambient_sound_system.h"
#include "game/services/tip_manager.h"

namespace {
// Rooms of every kind are numbered in the order they are made, over the whole run.
int32_t s_roomCounter = 1;
// The longest room-number text.
constexpr size_t kRoomNumberLength = 10;
}  // namespace

ShipRoom::ShipRoom(const std::string& name)
    : SaveLoadEntity("r:" + name),
      m_app(GameContext::Get()),
      m_name(name),
      m_folder(names::kRoomsFolder + name + "/"),
      m_roomNumber(s_roomCounter++) {
  // The number goes into the log as at least two digits.
  writeLog("Constructing room [%02d] '%s' ", m_roomNumber, m_name.c_str());
}

ShipRoom::~ShipRoom() { ShipRoom::Release(); }

bool ShipRoom::Load(SaveLoadSystem& /*system*/, SaveReader& record) {
  const int32_t visits = record.GetI32();
  // Anything left after the visit count fails the load. The count must therefore close the record,
  // so derived rooms write their own fields before calling down.
  if (!record.Ok() || record.Remaining() != 0) return false;
  m_visitCount = visits;
  return true;
}

void ShipRoom::Save(SaveLoadSystem& /*system*/, SaveWriter& out) { out.PutI32(m_visitCount); }

void ShipRoom::Init(aOptionsFile& /*levelOptions*/) {
  // Later calls do nothing until Release clears the flag.
  if (m_loaded) return;
  aImageManager* images = m_app ? m_app->GetImageManager() : nullptr;
  aSoundManager* sounds = m_app ? m_app->GetSoundManager() : nullptr;
  if (images) images->loadImageList(m_folder + names::kRoomImageList, m_name);
  if (sounds) sounds->loadSoundList(m_folder + names::kRoomSoundList, m_name);
  // The music volume sits in the ambient file's first section; a file without it leaves the music
  // as loud as elsewhere.
  aOptionsFile ambient(m_folder + names::kRoomAmbientFile);
  m_musicVolume = ambient.hasKey(names::kRoomMusicVolumeKey) ? strToFloat(ambient.getString(names::kRoomMusicVolumeKey)) : 1.0f;
  if (sounds) {
    m_ambient = std::make_unique<AmbientSoundSystem>(sounds, ambient, m_name);
    // A room without its own passage sounds falls back to the one the caller passes to Enter or
    // Leave.
    m_enterSound = sounds->hasSound(names::kRoomEnterSound, m_name) ? sounds->getSound(names::kRoomEnterSound, m_name) : nullptr;
    m_exitSound = sounds->hasSound(names::kRoomExitSound, m_name) ? sounds->getSound(names::kRoomExitSound, m_name) : nullptr;
  }
  m_loaded = true;
}

void ShipRoom::Release() {
  // Nothing was loaded, so there is nothing to give back; this also makes the call from the
  // destructor harmless.
  if (!m_loaded) return;
  // The ambience hands its copies of the room's sounds back before the sounds go.
  m_ambient.reset();
  m_enterSound = m_exitSound = nullptr;
  aImageManager* images = m_app ? m_app->GetImageManager() : nullptr;
  aSoundManager* sounds = m_app ? m_app->GetSoundManager() : nullptr;
  if (images) images->unloadImageList(m_folder + names::kRoomImageList, m_name);
  if (sounds) sounds->unloadSoundList(m_folder + names::kRoomSoundList, m_name);
  m_loaded = false;
}

void ShipRoom::Reset() { m_visitCount = 0; }

void ShipRoom::Update(float seconds) {
  // Once the tip is done, nothing more happens until the next Enter.
  if (m_tipDone) return;
  m_tipTimer += seconds;
  if (m_tipTimer >= names::kRoomTipDelay && TipMayFollow()) m_tipDone = ShowRoomTip();
}

void ShipRoom::PlayPassage(aSound* own, aSound* fallback) {
  // Without a fallback nothing plays, not even the room's own sound.
  if (!fallback) return;
  (own ? own : fallback)->play(false, aSound::kKeepVolume, 0.0f);
}

void ShipRoom::Enter(aSound* fallback) {
  PlayPassage(m_enterSound, fallback);
  if (m_app) m_app->SetMusicVolume(m_musicVolume);
  if (m_ambient) m_ambient->Start();
  ++m_visitCount;
  m_tipTimer = 0.0f;
  m_tipDone = false;
  // For example, level 3 and room 7 give 307. The text is cut to at most ten characters.
  const int64_t number = static_cast<int64_t>(g_player.level) * 100 + m_roomNumber;
  m_roomNumberText = std::to_wstring(number).substr(0, kRoomNumberLength);
}

void ShipRoom::Leave(aSound* fallback) {
  PlayPassage(m_exitSound, fallback);
  // Leaving puts the music back to full volume.
  if (m_app) m_app->SetMusicVolume(1.0f);
  if (m_ambient) m_ambient->Stop();
}

bool ShipRoom::PausesTimer() const { return false; }

int ShipRoom::CanGiveHint() { return -1; }

// The shell asks for a hint only where CanGiveHint answers 1: never here.
void ShipRoom::ShowHint() {}

bool ShipRoom::IsCompleted() { return true; }

void ShipRoom::OnLevelClosed() {}

bool ShipRoom::ShowRoomTip() { return true; }

bool ShipRoom::TipMayFollow() {
  const TipManager* tips = TipManager::getSingleton();
  // With no tip manager, tips are always allowed.
  return !tips || tips->MayOfferTip();
}
