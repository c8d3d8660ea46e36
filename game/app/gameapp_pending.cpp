// What later parts of the game fill in: each block names its part and keeps the game running
// without it (no rooms, no dialogs, no tips, no credits yet). A part that lands moves its block
// into its own file (gameapp_level.cpp, gameapp_gui.cpp, gameapp_msgbox.cpp ...) and deletes it here.
#include "game/app/gameapp.h"

#include "engine/util/a_log.h"
#include "game/app/names.h"
#include "gui/a_guieventnames.h"
#include "gui/a_guiserver.h"
#include "gui/a_guisubscriber.h"
#include "gui/a_guiwidget.h"

// ---- Level flow and rooms (the level-flow issue) ----

// What the level loader does to the state the "app" record holds.
void GameApp::LoadLevel(bool /*playOpeningScene*/, bool disableSave) {
  if (disableSave) m_saveDisabled = true;
  m_regularEndCountdown = kCountdownStopped;
  m_levelClosed = false;
  m_totalPlayingTime = 0.0;
  m_regularEndReached = false;
  m_salonFlag = false;
  m_detectiveFlag = false;
}
void GameApp::CreateRooms() {}
void GameApp::DeleteRooms() { m_rooms.clear(); }
void GameApp::EnterRoom(const std::string& name) { writeLog("GameApp: no room \"%s\" to enter", name.c_str()); }
void GameApp::LeaveCurrentRoom(bool forget) {
  if (forget) m_currentRoom = nullptr;
}
void GameApp::UpdateCurrentRoom() {}
void GameApp::UpdateTimerDisplay() {}
void GameApp::UpdateRoomAmbience(float /*dt*/) {}
void GameApp::DrawCurrentRoom() {}
bool GameApp::HandTextToRoom(const std::wstring& /*text*/) { return false; }
bool GameApp::IsInSalon() const { return false; }
bool GameApp::IsInDetectiveRoom() const { return false; }
void GameApp::ClearLevelLeftovers() {}
bool GameApp::IsLevelComplete() { return false; }
void GameApp::CloseLevel() {
  m_levelEndTimer = 0.0f;
  m_levelClosed = true;
}
int GameApp::GetHintState() { return -1; }
void GameApp::UpdateMapProgress() {}

// ---- GUI wiring, message boxes and help (the menus issue) ----

// The windows the frame itself uses, and the quit button.
void GameApp::SetupGui() {
  GUI::Widget* root = m_gui->GetRootWidget();
  m_gamePanel = root->FindChild(names::kGamePanel, true);
  m_shipMap = root->FindChild(names::kShipMap, true);
  m_mapInfo = root->FindChild(names::kMapInfo, true);
  m_mainMenu = root->FindChild(names::kTitleScreen, true);
  m_overlay = root->FindChild(names::kOverlay, true);
  m_options = root->FindChild(names::kOptions, true);
  m_gameHelp = root->FindChild(names::kGameHelp, true);
  m_roomPhoto = root->FindChild(names::kRoomPhoto, true);
  m_mapLights[0] = root->FindChild(names::kMapLightA, true);
  m_mapLights[1] = root->FindChild(names::kMapLightB, true);
  if (m_mainMenu) {
    m_userName = m_mainMenu->FindChild(names::kUserName, true);
    m_quitButton = m_mainMenu->FindChild(names::kBtnQuit, true);
  }
  if (m_gamePanel) {
    m_salonButton = m_gamePanel->FindChild(names::kBtnSalon, true);
    m_salonHereButton = m_gamePanel->FindChild(names::kBtnSalonHere, true);
    m_detectiveButton = m_gamePanel->FindChild(names::kBtnDetective, true);
    m_detectiveHereButton = m_gamePanel->FindChild(names::kBtnDetectiveHere, true);
  }
  if (m_quitButton) {
    m_quitButton->SubscribeEvent(GUI::Events::Click, new GUI::_memberBinder<GameApp>(this, &GameApp::OnQuitClicked));
  }
}
bool GameApp::GoToMap(const GUI::EventArgs& /*args*/) {
  if (m_state == kStateMap) return true;
  LeaveCurrentRoom(false);
  UpdateMapProgress();
  if (m_shipMap) m_shipMap->SetVisible(true);
  if (m_mapInfo) m_mapInfo->SetVisible(true);
  m_state = kStateMap;
  return true;
}
bool GameApp::QueueMessageBox(const std::string& box, int /*flags*/, const std::wstring& /*text*/, aImage* /*image*/,
                              aSound* /*sound*/) {
  writeLog("GameApp: message box \"%s\" is not shown yet", box.c_str());
  return false;
}
bool GameApp::ShowMessageBox(const std::string& box, int flags, const std::string& /*textKey*/, aImage* image,
                             aSound* sound) {
  return QueueMessageBox(box, flags, std::wstring(), image, sound);
}
bool GameApp::IsModalShown() { return m_gameHelp && m_gameHelp->IsVisible(); }
void GameApp::ShowHelp() {}

// ---- Profile dialogs (the menus issue) ----

void GameApp::SetupProfileDialogs() {}
bool GameApp::IsProfileDialogOpen() const { return false; }
void GameApp::OpenProfilesAtStart() {}
