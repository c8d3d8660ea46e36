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
  // The ship map's room buttons are the game's search rooms.
  if (m_shipMap) {
    for (GUI::Widget* child : m_shipMap->GetChildren()) {
      if (child->IsA(names::kRoomButtonClass)) m_roomButtons.push_back(child);
    }
  }
}
bool GameApp::GoToMap(const GUI::EventArgs& /*args*/) {
  if (m_state == kStateMap) return true;
  // Without a current room the level clock stands still.
  LeaveCurrentRoom(true, m_roomExitSound);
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
// The menus issue shows the part; until then the whole picture.
bool GameApp::ShowMessageBoxPart(const std::string& box, int flags, const std::string& textKey, aImage* image,
                                 const aRect& /*part*/, aSound* sound) {
  return ShowMessageBox(box, flags, textKey, image, sound);
}
bool GameApp::IsModalShown() { return m_gameHelp && m_gameHelp->IsVisible(); }
void GameApp::ShowHelp() {}

// ---- Profile dialogs (the menus issue) ----

void GameApp::SetupProfileDialogs() {}
bool GameApp::IsProfileDialogOpen() const { return false; }
void GameApp::OpenProfilesAtStart() {}
