// The level flow: a level's file chooses its rooms, time and hints; the clock runs while the player
// is inside a room; each frame the current room steps and the game passes its finds on, punishes
// random clicking, announces completed rooms and the level's regular end; closing the level hands
// over to the next one.
#include "game/app/gameapp.h"

#include "engine/gfx/a_image.h"
#include "engine/gfx/a_imagemanager.h"
#include "engine/file/a_file.h"
#include "engine/locale/a_localeserver.h"
#include "engine/sound/a_music.h"
#include "engine/sound/a_sound.h"
#include "engine/sound/a_soundmanager.h"
#include "engine/util/a_convert.h"
#include "engine/util/a_format.h"
#include "engine/util/a_log.h"
#include "engine/util/a_optionsfile.h"
#include "game/core/gui_helpers.h"
#include "game/core/level_names.h"
#include "game/core/names.h"
#include "game/core/player_profile.h"
#include "game/rooms/dolbrec_room.h"
#include "game/rooms/spy_room.h"
#include "game/screens/scene_player.h"
#include "game/services/ambient_sound_system.h"
#include "game/services/lookup_helpers.h"
#include "game/services/room_button.h"
#include "game/services/tip_manager.h"
#include "gui/a_guiserver.h"
#include "gui/a_guistaticanim.h"
#include "gui/a_guistaticimage.h"
#include "gui/a_guiwidget.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Keys of the level file's General section, read by LoadLevel; a missing key gives 0.
const char kGeneralSection[] = "General";
const char kTimeKey[] = "Time";
const char kHintsCountKey[] = "HintsCount";
const char kRandomLeftKey[] = "RandomLeft";
const char kSceneKey[] = "Scene";

using guiutil::setText;
using guiutil::setVisible;

SpyRoom* asSearchRoom(ShipRoom* room) {
  // The kind is checked before the static_cast, so the salon, the cabin and null all give null.
  return room && room->IsKind(ShipRoom::kSpyRoom) ? static_cast<SpyRoom*>(room) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Rooms

void GameApp::CreateRooms() {
  // The cabin and the salon are made before the map's rooms, so a button sharing their names gets
  // no SpyRoom. m_rooms owns these raw pointers until DeleteRooms.
  m_rooms[names::kDetectiveRoom] = new DolbrecRoom(names::kDetectiveRoom);
  CreateSalon();
  for (GUI::Widget* button : m_roomButtons) {
    const std::string& name = button->GetName();
    // Buttons with the same name share one room.
    if (m_rooms.count(name)) continue;
    m_rooms[name] = new SpyRoom(name);
  }
  // The timer text is looked up once here for UpdateTimerDisplay and ShowClockPaused.
  m_timerText = FindWindow(names::kTimerText);
}

void GameApp::DeleteRooms() {
  // The current room points into m_rooms, so it is cleared before the rooms are deleted.
  m_currentRoom = nullptr;
  for (auto& entry : m_rooms) delete entry.second;
  m_rooms.clear();
}

ShipRoom* GameApp::GetRoom(const std::string& name) const {
  auto found = m_rooms.find(name);
  return found != m_rooms.end() ? found->second : nullptr;
}

bool GameApp::IsRoomAvailable(const std::string& name) const {
  // A room is open only if LoadLevel listed it for the current level.
  return std::find(m_levelRooms.begin(), m_levelRooms.end(), name) != m_levelRooms.end();
}

void GameApp::EnterRoom(const std::string& name) {
  // Entering the current room again does nothing: no leave, no enter sound, no page turn.
  if (m_currentRoom && m_currentRoom->GetName() == name) return;
  ShipRoom* room = GetRoom(name);
  if (!room) {
    writeLog("GameApp: there is no room \"%s\"", name.c_str());
    return;
  }
  // An unknown room, or one this level hasn't opened, is logged and refused while the map is still
  // showing.
  if (!IsRoomAvailable(name)) {
    writeLog("GameApp: room \"%s\" is not open in level %d", name.c_str(), g_player.level);
    return;
  }
  setVisible(m_shipMap, false);
  setVisible(m_mapInfo, false);
  for (GUI::Widget* button : m_roomButtons) {
    if (auto* roomButton = dynamic_cast<RoomButton*>(button)) roomButton->SetHighlight(false);
  }
  if (m_tipManager) m_tipManager->HideTip();
  // The old room is left without being forgotten; the pointer is replaced on the next line.
  LeaveCurrentRoom(false);
  m_currentRoom = room;
  room->Enter(m_roomEnterSound);
  // While the player is inside the cabin or the salon, its panel button is hidden.
  if (room->IsKind(ShipRoom::kDolbrecRoom)) setVisible(m_detectiveButton, false);
  if (room->IsKind(ShipRoom::kSalon)) setVisible(m_salonButton, false);
  // Only search rooms are remembered for the Back button.
  if (room->IsKind(ShipRoom::kSpyRoom)) m_rememberedRoom = name;
  m_state = kStateRoom;
  // The page of the log turns over the room, unless it turns already.
  if (auto* pageTurn = dynamic_cast<GUI::StaticAnim*>(FindWindow(names::kPageTurn)); pageTurn && !pageTurn->IsVisible()) {
    pageTurn->SetVisible(true);
    pageTurn->BringToFront();
    pageTurn->Restart();
  }
}

void GameApp::LeaveCurrentRoom(bool forget, aSound* sound) {
  if (!m_currentRoom) return;
  m_currentRoom->Leave(sound);
  if (forget) m_currentRoom = nullptr;
}

void GameApp::UpdateRoomAmbience(float dt) {
  if (m_currentRoom && m_currentRoom->GetAmbient()) m_currentRoom->GetAmbient()->Update(dt);
}

void GameApp::DrawCurrentRoom() {
  if (m_currentRoom) m_currentRoom->Draw();
}

bool GameApp::HandTextToRoom(const std::wstring& text) {
  SpyRoom* room = asSearchRoom(m_currentRoom);
  if (!room) return false;
  // Item names are plain ASCII; anything else matches no item.
  std::string name;
  // Each wide character outside 1–127 becomes '?': L"Key" gives "Key", L"Clé" gives "Cl?".
  for (wchar_t c : text) name.push_back(c > 0 && c < 0x80 ? static_cast<char>(c) : '?');
  room->SelectItemByName(name);
  return true;
}

void GameApp::PassClueOn(const std::string& evidenceKey) {
  // The salon gets the key with a prefix, the cabin gets it as it is, and m_detectiveFlag is set
  // when the cabin accepts it.
  PassClueToSalon(names::kClueKeyPrefix + evidenceKey);
  auto* detective = dynamic_cast<DolbrecRoom*>(GetRoom(names::kDetectiveRoom));
  if (detective && detective->RegisterFoundItem(evidenceKey)) m_detectiveFlag = true;
}

bool GameApp::IsInSalon() const { return m_currentRoom && m_currentRoom->IsKind(ShipRoom::kSalon); }

bool GameApp::IsInDetectiveRoom() const { return m_currentRoom && m_currentRoom->IsKind(ShipRoom::kDolbrecRoom); }

bool GameApp::HasNewEvidence() const {
  auto* cabin = dynamic_cast<DolbrecRoom*>(GetRoom(names::kDetectiveRoom));
  return cabin && cabin->HasNewEvidence();
}

void GameApp::ShowGameState() {
  UpdateMapProgress();
  ShowPanelPairs();
  // Outside a room the clock stands still; the hand shows the night's time as it was.
  const bool paused = !m_currentRoom || m_currentRoom->PausesTimer();
  m_clockPaused = paused;
  if (paused) ShowClockPaused();
}

void GameApp::ClearLevelLeftovers() {
  m_rememberedRoom.clear();
  m_regularEndCountdown = kCountdownStopped;
  if (m_tipManager) m_tipManager->HideTip();
}

// With no room this gives -1; otherwise it gives the room's answer as an int.
int GameApp::GetHintState() { return m_currentRoom ? m_currentRoom->CanGiveHint() : -1; }

// The tip manager comes first, then the rooms in the map's key order.
std::vector<SaveLoadEntity*> GameApp::GetSavedChildren() {
  std::vector<SaveLoadEntity*> children;
  if (m_tipManager) children.push_back(m_tipManager.get());
  for (auto& entry : m_rooms) children.push_back(entry.second);
  return children;
}

// ---------------------------------------------------------------------------------------------
// Loading a level

std::string GameApp::GetLevelMusic(int level) const {
  int32_t size = 0;
  // The buffer is freed once the lines have been split out.
  char* data = file_readFullAndMalloc(names::kPlaylist, &size);
  if (!data) {
    writeLog("GameApp: no music list \"%s\"", names::kPlaylist);
    return std::string();
  }
  std::vector<std::string> lines;
  std::string line;
  // The extra pass at i == size supplies a final '\n', so a last line without one is kept.
  for (int32_t i = 0; i <= size; ++i) {
    const char c = i < size ? data[i] : '\n';
    if (c == '\n') {
      while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
      if (!line.empty()) lines.push_back(line);
      line.clear();
    } else {
      line.push_back(c);
    }
  }
  std::free(data);
  if (lines.empty() || level < 1) return std::string();
  // The list repeats past its end: with 3 lines, level 5 takes index 4 % 3 = 1, the second line.
  return lines[static_cast<size_t>(level - 1) % lines.size()];
}

void GameApp::LoadLevel(bool playOpeningScene, bool disableSave) {
  // The flag is only ever set here; passing false leaves it as it was.
  if (disableSave) m_saveDisabled = true;
  m_regularEndCountdown = kCountdownStopped;
  m_levelClosed = false;
  OnLoadingProgress(-1);
  if (m_tipManager) m_tipManager->NewLevel();

  const std::string path = levelFilePath(g_player.level);
  aOptionsFile level(path);
  writeLog("GameApp: level %d from \"%s\"", g_player.level, path.c_str());

  const size_t prefix = std::strlen(names::kRoomSectionPrefix);
  // The salon and the cabin are always open. Each section named the prefix plus a name opens that
  // room, and a section that is exactly the prefix is skipped.
  m_levelRooms = {names::kSalonRoom, names::kDetectiveRoom};
  for (level.firstSection(); !level.isSectionEnd(); level.nextSection()) {
    const std::string section = level.getSectionName();
    if (section.size() > prefix && section.compare(0, prefix, names::kRoomSectionPrefix) == 0) {
      m_levelRooms.push_back(section.substr(prefix));
    }
  }
  // Rooms of the level load their pictures and choose their items; the others let theirs go.
  for (auto& entry : m_rooms) {
    if (IsRoomAvailable(entry.first)) {
      entry.second->Init(level);
      OnLoadingProgress(0);
    } else {
      entry.second->Release();
    }
  }

  if (m_soundManager) m_soundManager->setMasterVolume(g_player.soundVolume);
  const std::string music = GetLevelMusic(g_player.level);
  // The old track is released before the new one is made, and an empty entry leaves the level
  // without music.
  m_music.reset();
  if (!music.empty()) {
    m_music = std::make_unique<aMusic>(names::kMusicFolder + music, g_player.musicVolume);
    m_music->play();
  }

  // Map buttons show only for this level's rooms.
  for (GUI::Widget* button : m_roomButtons) setVisible(button, IsRoomAvailable(button->GetName()));

  level.selectSection(kGeneralSection);
  // The section name is compared after selectSection to confirm that General exists; without it
  // every value below is 0.
  const bool hasGeneral = level.getSectionName() == kGeneralSection;
  // A negative time in the file is raised to 0.
  m_timeLeft = hasGeneral && level.hasKey(kTimeKey) ? std::max(0.0f, strToFloat(level.getString(kTimeKey))) : 0.0f;
  m_hintsLeft = hasGeneral && level.hasKey(kHintsCountKey) ? level.getInt(kHintsCountKey) : 0;
  m_randomLeft = hasGeneral && level.hasKey(kRandomLeftKey) ? level.getInt(kRandomLeftKey) : 0;
  GUI::Widget* root = m_gui ? m_gui->GetRootWidget() : nullptr;
  if (root) {
    const std::wstring title = localeText(makeLevelFileName(names::kLevelTitleSuffix));
    const std::wstring header = formatText(localeText(names::kLevelHeaderKey), {aFormatArg(g_player.level)});
    setText(root->FindChild(names::kMapLevelTitle, true), title);
    setText(root->FindChild(names::kMapLevelNum, true), header);
    setText(root->FindChild(names::kInvName, true), title);
    setText(root->FindChild(names::kInvHeader, true), header);
    // Without a General section the picture gets an empty value, which ShowLevelImage ignores.
    ShowLevelImage(hasGeneral ? level.getString(names::kLevelImageKey) : std::string());
    ShowSuspectFaces();
  }

  if (playOpeningScene && hasGeneral && level.hasKey(kSceneKey) && m_scenePlayer) {
    m_scenePlayer->Play(level.getString(kSceneKey));
  }
  // The last level ends in the denouement: its pictures are made ready now, not in the frame that
  // opens it.
  if (m_scenePlayer && g_player.level >= m_levelCount) m_scenePlayer->Prepare(names::kDenouementScene);

  for (GUI::Widget* light : m_mapLights) setVisible(light, true);
  // These counters and flags start fresh for each level, after the rooms have loaded.
  m_totalPlayingTime = 0.0;
  m_regularEndReached = false;
  m_salonFlag = false;
  m_detectiveFlag = false;
  m_lowTimeWarningGiven = false;
  // The totals are counted again from the newly loaded rooms.
  UpdateMapProgress();
  ShowPanelPairs();
}

void GameApp::ShowLevelImage(const std::string& value) {
  auto* picture = dynamic_cast<GUI::StaticImage*>(FindWindow(names::kMapLevelImage));
  if (!picture || value.empty() || !m_imageManager) return;
  // "<frame>,<strip>": one frame of the strip, frames side by side.
  const size_t comma = value.find(',');
  if (comma == std::string::npos) {
    writeLog("GameApp: the level's picture \"%s\" is not \"<frame>,<picture>\"", value.c_str());
    return;
  }
  // For "2, pictures" the frame is 2 and the name "pictures" once its leading spaces are removed;
  // the part starts at x = 2 × kLevelImageWidth. A frame that isn't a number gives 0.
  const int frame = std::atoi(value.substr(0, comma).c_str());
  std::string name = value.substr(comma + 1);
  name.erase(0, name.find_first_not_of(' '));
  aImage* strip = m_imageManager->getImage(name, "");
  // With an unknown strip or a negative frame, the picture stays as it was.
  if (!strip || frame < 0) return;
  aRect part;
  part.x = static_cast<int16_t>(frame * names::kLevelImageWidth);
  part.width = names::kLevelImageWidth;
  part.height = names::kLevelImageHeight;
  picture->SetImage(strip, &part);
}

void GameApp::ShowSuspectFaces() {
  if (!m_mapInfo || !m_imageManager) return;
  aImage* faces = m_imageManager->getImage(names::kFaceStripImage, "");
  const int suspects = static_cast<int>(sizeof names::kSuspects / sizeof names::kSuspects[0]);
  for (GUI::Widget* child : m_mapInfo->GetChildren()) {
    auto* face = dynamic_cast<GUI::StaticImage*>(child);
    const int frame = child->GetTag();
    // Only faces tagged from 1 to the number of suspects are filled. Tag 2 takes x = 2 ×
    // kFaceWidth and the bio key kSuspects[1] plus the suffix.
    if (!face || child->GetName() != names::kFace || frame < 1 || frame > suspects) continue;
    if (faces) {
      aRect part;
      part.x = static_cast<int16_t>(frame * names::kFaceWidth);
      part.width = names::kFaceWidth;
      part.height = names::kFaceHeight;
      face->SetImage(faces, &part);
    }
    // The biography is set even when the strip image is missing.
    face->SetText(localeText(std::string(names::kSuspects[frame - 1]) + names::kBioSuffix));
  }
}

// ---------------------------------------------------------------------------------------------
// The clock and the room's frame

void GameApp::ShowClockPaused() { setText(m_timerText, localeText(names::kTimePausedKey)); }

void GameApp::UpdateTimerDisplay() {
  // The clock stops outside a room, in a room that pauses it, and while a modal or a tip shows.
  const bool pause = !m_currentRoom || m_currentRoom->PausesTimer() || IsModalShown() || IsTipShown();
  // A change goes through only on the frames where the toggle turns to 1.
  if (pause != m_clockPaused) {
    m_clockToggle = !m_clockToggle;
    // A change applies within two frames. If the toggle was 0, it turns to 1 and the change
    // applies now; if it was 1, it turns to 0 first.
    if (m_clockToggle) m_clockPaused = pause;
  }
  if (m_clockPaused) {
    ShowClockPaused();
    return;
  }
  // Playing time and the countdown advance only while the clock runs, and the time left never
  // drops below 0.
  m_totalPlayingTime += m_dt;
  m_timeLeft = std::max(0.0f, m_timeLeft - m_dt);
  const int seconds = static_cast<int>(m_timeLeft);
  // 125.7 seconds left shows as "02:05".
  setText(m_timerText, formatText(L"%02d:%02d", {aFormatArg(seconds / 60), aFormatArg(seconds % 60)}));
  // The warning plays once per level, since LoadLevel clears the flag. Its return skips the
  // time-over check on that frame.
  if (!m_lowTimeWarningGiven && seconds <= names::kLowTimeSeconds) {
    m_lowTimeWarningGiven = true;
    playCentred(m_lowTimeSound);
    return;
  }
  if (seconds == 0) QueueMessageBox(names::kMsgTimeOver, 0x85, localeText(names::kTimeOverKey), nullptr, m_levelFailedSound);
}

void GameApp::UpdateCurrentRoom() {
  if (!m_currentRoom) return;
  // Every room steps; the rest applies only to search rooms.
  m_currentRoom->Update(m_dt);
  SpyRoom* room = asSearchRoom(m_currentRoom);
  if (!room) return;

  // Random clicking costs time only in a room that is not yet complete, and the time left stays at
  // 0 or above.
  if (!room->IsCompleted() && room->TakeCheaterFlag()) {
    m_timeLeft = std::max(0.0f, m_timeLeft - names::kCheatPenalty);
    ShowMessageBox(names::kMsgCheaterWarning, 0, names::kCheaterWarningKey, nullptr, m_multiClickSound);
  }
  const SpyItem* found = room->GetLastCompleted();
  // The clue's key is the room's name, a dot and the item's name.
  if (found && found->clue) PassClueOn(room->GetName() + "." + found->name);
  ShowRoomState(*room);

  // The regular end is announced once per level: the note chooses the salon or the cabin, and the
  // countdown starts with the time left recorded.
  if (!m_regularEndReached && IsLevelComplete()) {
    m_regularEndReached = true;
    writeLog("GameApp: level %d reached its regular end", g_player.level);
    // Questions the night's finds raised are put before the round: the colonel's one note sends the
    // player to the salon, whose way on to the round is the cabin's button.
    const bool questionsWait = GetSalonOpenCount() > 0;
    const std::string note = questionsWait ? std::string(names::kSalonWaitsKey) : makeLevelFileName(names::kRegularEndSuffix);
    const int next = questionsWait ? MessageBoxQueue::kEnterSalon : MessageBoxQueue::kEnterDetectiveRoom;
    QueueMessageBox(names::kMsgColonelQuist, next, formatText(localeText(note), {aFormatArg(m_objectsFound)}), nullptr,
                    m_roomClearSound);
    m_regularEndCountdown = 0.0f;
    m_timeLeftAtRegularEnd = m_timeLeft;
  } else if (found && room->IsCompleted()) {
    ShowMessageBox(names::kMsgRoomClear, 1, names::kRoomClearKey, nullptr, m_roomClearSound);
  }
}

void GameApp::ShowRoomState(SpyRoom& room) {
  auto button = std::find_if(m_roomButtons.begin(), m_roomButtons.end(),
                             [&](const GUI::Widget* widget) { return widget->GetName() == room.GetName(); });
  if (button == m_roomButtons.end()) return;
  const bool complete = room.IsCompleted();
  // A complete room shows its done sign; otherwise the counter shows what is still hidden, 3 for 9
  // found of 12.
  setVisible((*button)->FindChild(names::kRoomDoneSign, false), complete);
  GUI::Widget* counter = (*button)->FindChild(names::kRoomCounter, false);
  setVisible(counter, !complete);
  const int hidden = room.GetItemsTotal() - room.GetItemsFound();
  setText(counter, formatText(toWideString(names::kRoomCounterFormat), {aFormatArg(hidden)}));
}

// ---------------------------------------------------------------------------------------------
// The level's totals and its end

bool GameApp::IsLevelComplete() {
  int cluesDone = 0, cluesGoal = 0, found = 0, total = 0;
  for (auto& entry : m_rooms) {
    SpyRoom* room = asSearchRoom(entry.second);
    if (!room || !IsRoomAvailable(entry.first)) continue;
    cluesDone += room->GetCluesFound();
    cluesGoal += room->GetCluesTotal();
    found += room->GetItemsFound();
    total += room->GetItemsTotal();
  }
  // Every clue must be found, and up to m_randomLeft other items may stay hidden: 17 found of 20
  // with 3 allowed completes the level.
  return cluesDone == cluesGoal && found + m_randomLeft >= total;
}

// A round waits after a completed level until the player is in the cabin or the level closes.
bool GameApp::IsRoundWaiting() { return !m_levelClosed && !IsInDetectiveRoom() && IsLevelComplete(); }

void GameApp::UpdateMapProgress() {
  // Every total starts from zero and is summed only over open search rooms.
  m_cluesDone = m_cluesGoal = m_objectsFound = m_objectsTotal = m_roomsLeft = m_salonOpen = 0;
  for (auto& entry : m_rooms) {
    SpyRoom* room = asSearchRoom(entry.second);
    if (!room) continue;
    auto button = std::find_if(m_roomButtons.begin(), m_roomButtons.end(),
                               [&](const GUI::Widget* widget) { return widget->GetName() == entry.first; });
    const bool available = IsRoomAvailable(entry.first);
    // A button is enabled only for a room that is open in this level.
    if (button != m_roomButtons.end()) (*button)->SetEnabled(available);
    if (!available) continue;
    m_cluesDone += room->GetCluesFound();
    m_cluesGoal += room->GetCluesTotal();
    m_objectsFound += room->GetItemsFound();
    m_objectsTotal += room->GetItemsTotal();
    // Counted by its finds: a room's last find is counted before its pending find is cleared.
    if (room->GetItemsFound() < room->GetItemsTotal()) ++m_roomsLeft;
    ShowRoomState(*room);
  }
  m_salonOpen = GetSalonOpenCount();
  GUI::Widget* root = m_gui ? m_gui->GetRootWidget() : nullptr;
  if (!root) return;
  setText(root->FindChild(names::kMapRoomsLeft, true), formatText(localeText(names::kMapRoomsLeft), {aFormatArg(m_roomsLeft)}));
  // The items-left count is the open rooms' total minus their finds.
  setText(root->FindChild(names::kMapItemsLeft, true),
          formatText(localeText(names::kMapItemsLeft), {aFormatArg(m_objectsTotal - m_objectsFound)}));
}

void GameApp::CloseLevel() {
  ShowOverlay(true);
  // The tips' shows of this level are counted by the next level's load, not refilled here.
  for (auto& entry : m_rooms) entry.second->OnLevelClosed();
  if (m_music) m_music->stop();
  playCentred(m_levelEndSound);
  // The level-end timer restarts from 0 as the level-end sound plays.
  m_levelEndTimer = 0.0f;
  m_levelClosed = true;
  writeLog("GameApp: level %d closed", g_player.level);
}
