// The game application's message boxes: the queue it owns, and what closing the last box does.
#include "game/app/gameapp.h"

#include "engine/locale/a_localeserver.h"
#include "engine/sound/a_sound.h"
#include "game/core/names.h"
#include "game/core/player_profile.h"
#include "game/services/room_button.h"
#include "game/services/tip_manager.h"
#include "gui/a_guiwidget.h"

// Hands the box straight to m_messageBoxes, which owns the queue; the result is the queue's own
// answer.
bool GameApp::QueueMessageBox(const std::string& box, int flags, const std::wstring& text, aImage* image, aSound* sound) {
  return m_messageBoxes.Queue(box, flags, text, image, sound);
}

bool GameApp::QueueMessageBoxPart(const std::string& box, int flags, const std::wstring& text, const aImage* image,
                                  const aRect& part, aSound* sound) {
  return m_messageBoxes.Queue(box, flags, text, image, sound, part);
}

bool GameApp::ShowMessageBox(const std::string& box, int flags, const std::string& textKey, aImage* image,
                             aSound* sound) {
  // An empty aRect{} as the part sends the call through ShowMessageBoxPart, so both calls share
  // one path.
  return ShowMessageBoxPart(box, flags, textKey, image, aRect{}, sound);
}

bool GameApp::ShowMessageBoxPart(const std::string& box, int flags, const std::string& textKey, aImage* image,
                                 const aRect& part, aSound* sound) {
  std::wstring text;
  // An empty key or a missing locale server leaves the text empty, and the box is still queued.
  if (!textKey.empty() && m_localeServer) text = m_localeServer->getString(textKey);
  return QueueMessageBoxPart(box, flags, text, image, part, sound);
}

bool GameApp::OnMessageBoxButton(const GUI::EventArgs& args) { return m_messageBoxes.OnButton(args); }

// Modal while any box waits in m_messageBoxes or while the game help is visible.
bool GameApp::IsModalShown() { return !m_messageBoxes.IsEmpty() || (m_gameHelp && m_gameHelp->IsVisible(true)); }

void GameApp::BoxActions::GoToMap() { m_app.GoToMap(GUI::EventArgs()); }

void GameApp::BoxActions::EnterSalon() { m_app.EnterRoom(names::kSalonRoom); }

void GameApp::BoxActions::EnterDetectiveRoom() { m_app.EnterRoom(names::kDetectiveRoom); }

void GameApp::BoxActions::HighlightRoomButtons() {
  for (GUI::Widget* button : m_app.m_roomButtons) {
    // The dynamic_cast skips widgets that are not room buttons, and hidden room buttons stay
    // unlit.
    if (auto* room = dynamic_cast<RoomButton*>(button); room && room->IsVisible(true)) room->SetHighlight(true);
  }
}

void GameApp::BoxActions::CloseLevel() { m_app.CloseLevel(); }

// The time ran out: the level starts again at its next stage.
void GameApp::BoxActions::RestartLevel() {
  m_app.ClearLevelLeftovers();
  m_app.LeaveCurrentRoom(true);
  m_app.ShowPanels(true);
  // The stage is raised before the level loads and the game is saved, so Save writes the new
  // stage.
  ++g_player.stage;
  if (m_app.m_tipManager) m_app.m_tipManager->ResetCounters(false);
  if (m_app.m_levelFailedSound) m_app.m_levelFailedSound->stop();
  m_app.LoadLevel(false, false);
  m_app.SaveGame();
  // Set only after LoadLevel and SaveGame, leaving the game in the map state.
  m_app.m_state = kStateMap;
}
