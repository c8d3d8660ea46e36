// The game application's screens: the shell's windows found in the GUI script, and the handlers of
// the main menu, the options, the help, the game panel, the ship map, the in-game menu and the
// exit confirmation.
#include "game/app/gameapp.h"

#include "engine/gfx/a_image.h"
#include "engine/gfx/a_imagemanager.h"
#include "engine/locale/a_localeserver.h"
#include "engine/sound/a_music.h"
#include "engine/sound/a_sound.h"
#include "engine/sound/a_soundmanager.h"
#include "engine/util/a_format.h"
#include "engine/util/a_log.h"
#include "game/core/gui_helpers.h"
#include "game/core/names.h"
#include "game/core/player_profile.h"
#include "game/rooms/ship_room.h"
#include "game/screens/credits_effect.h"
#include "game/screens/title_screen.h"
#include "game/services/lookup_helpers.h"
#include "game/services/tip_manager.h"
#include "gui/a_guieventnames.h"
#include "gui/a_guiserver.h"
#include "gui/a_guislider.h"
#include "gui/a_guistaticanim.h"
#include "gui/a_guistaticimage.h"
#include "gui/a_guisubscriber.h"
#include "gui/a_guiwidget.h"
#include "platform/win32.h"

#include <algorithm>
#include <cmath>

using guiutil::inside;
using guiutil::setVisible;
using guiutil::showInFront;
using guiutil::sourceOf;

namespace {

// Every screen handler has this form, a GameApp member that takes the event's arguments and
// returns bool; each handler in this file returns true.
typedef bool (GameApp::*Handler)(const GUI::EventArgs&);

// The help pages: the first always, the salon's from its level on, the cabin's from the next.
const int kSalonHelpPage = 2;
const int kDetectiveHelpPage = 1;
// Together these give the page list ShowHelp builds: level 1 gets only page 0, level 2 adds the
// salon's page 2, and from level 3 on the cabin's page 1 follows it, so the list is {0, 2, 1}.
const int kSalonHelpFromLevel = 2;
const int kDetectiveHelpFromLevel = 3;
// One full turn in radians; DrawClock wraps the hand's angle into [0, kFullTurn) with it.
const double kFullTurn = 6.283185307179586;

// A null widget counts as hidden, so reading a tick the GUI lacks gives false.
bool isVisible(const GUI::Widget* widget) { return widget && widget->IsVisible(true); }

// A missing widget, or one that is not a slider, reads as 0.
float sliderValue(const GUI::Widget* slider) {
  const auto* s = dynamic_cast<const GUI::Slider*>(slider);
  return s ? s->GetPosition() : 0.0f;
}

// The slider's value as the label's percentage.
void showVolume(GUI::Widget* label, float value) {
  // The value is rounded to the nearest whole percent: 0.456 becomes 45.6, which shows as 46.
  if (label) label->SetTextFormat(toWideString(names::kVolumeFormat), static_cast<int>(std::lround(value * 100.0f)));
}

// Every widget of that name under the widget, in tree order.
void collectNamed(GUI::Widget* widget, const char* name, std::vector<GUI::Widget*>& found) {
  // The search is depth-first. A match is added before its own descendants, and matches nested
  // under a match are collected as well.
  if (!widget) return;
  for (GUI::Widget* child : widget->GetChildren()) {
    if (child->GetName() == name) found.push_back(child);
    collectNamed(child, name, found);
  }
}

// Only the exact, case-sensitive prefixes pass. A string shorter than a prefix compares unequal,
// so it fails.
bool isWebAddress(const std::string& address) {
  return address.compare(0, 7, "http://") == 0 || address.compare(0, 8, "https://") == 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Set-up

void GameApp::SetupGui() {
  // window looks a name up from the root. bind subscribes this object's member to one event of a
  // widget. onClick is bind fixed to the Click event.
  GUI::Widget* root = m_gui->GetRootWidget();
  auto window = [root](const char* name) { return root->FindChild(name, true); };
  auto bind = [this](GUI::Widget* widget, const char* event, Handler handler) { guiutil::subscribe(widget, event, this, handler); };
  auto onClick = [&bind](GUI::Widget* widget, Handler handler) { bind(widget, GUI::Events::Click, handler); };

  // The windows are looked up once and kept as members; the handlers below work through these
  // pointers.
  m_gamePanel = window(names::kGamePanel);
  m_pageTurn = window(names::kPageTurn);
  m_shipMap = window(names::kShipMap);
  m_mapInfo = window(names::kMapInfo);
  m_mainMenu = window(names::kTitleScreen);
  m_creditsBack = window(names::kCreditsBack);
  m_roomPhoto = window(names::kRoomPhoto);
  m_gameHelp = window(names::kGameHelp);
  m_options = window(names::kOptions);
  m_ingameMenu = window(names::kIngameMenu);
  m_confirmExit = window(names::kConfirmExit);
  m_overlay = window(names::kOverlay);
  m_mapLights[0] = window(names::kMapLightA);
  m_mapLights[1] = window(names::kMapLightB);
  // Only these eight windows are logged when absent. Setup goes on either way, and a missing page
  // turn, credits back, photo, overlay or map light stays null without a log line.
  for (const char* name : {names::kGamePanel, names::kShipMap, names::kMapInfo, names::kTitleScreen, names::kOptions,
                           names::kGameHelp, names::kIngameMenu, names::kConfirmExit}) {
    if (!window(name)) writeLog("GameApp: the GUI has no window \"%s\"", name);
  }

  // Main menu.
  m_userName = inside(m_mainMenu, names::kUserName);
  m_quitButton = inside(m_mainMenu, names::kBtnQuit);
  onClick(inside(m_mainMenu, names::kBtnStart), &GameApp::OnStartClicked);
  onClick(inside(m_mainMenu, names::kBtnChangeProfile), &GameApp::OnChangeProfileClicked);
  onClick(inside(m_mainMenu, names::kBtnOptions), &GameApp::OnOptionsClicked);
  onClick(inside(m_mainMenu, names::kBtnCredits), &GameApp::OnCreditsClicked);
  onClick(m_quitButton, &GameApp::OnQuitClicked);
  onClick(inside(m_mainMenu, names::kBtnSurvey), &GameApp::OnSurveyClicked);
  onClick(inside(m_mainMenu, names::kBtnHelpMenu), &GameApp::OnHelpClicked);
  // The credits' back button is a window of its own, not part of the menu, so it is bound through
  // its member.
  onClick(m_creditsBack, &GameApp::OnCreditsBackClicked);

  // Options.
  bind(m_options, GUI::Events::Show, &GameApp::OnOptionsShown);
  // OnOptionsShown runs on every show and resets the ticks and sliders from g_player, so changes
  // left by Cancel don't reappear.
  m_soundSlider = inside(m_options, names::kSoundSlider);
  m_musicSlider = inside(m_options, names::kMusicSlider);
  m_soundValue = inside(m_options, names::kSoundValue);
  m_musicValue = inside(m_options, names::kMusicValue);
  // These handlers change the live volumes while a slider moves, before Apply or Cancel is
  // pressed.
  bind(m_soundSlider, GUI::Events::PositionChanged, &GameApp::OnSoundVolumeChanged);
  bind(m_musicSlider, GUI::Events::PositionChanged, &GameApp::OnMusicVolumeChanged);
  GUI::Widget* fullscreen = inside(m_options, names::kFullscreen);
  GUI::Widget* showTips = inside(m_options, names::kShowTips);
  // Each tick is a child of its checkbox. A click anywhere on the checkbox flips the tick, and
  // whether the tick is visible is the option's value until Apply stores it.
  m_fullscreenTick = inside(fullscreen, names::kFullscreenTick);
  m_showTipsTick = inside(showTips, names::kShowTipsTick);
  onClick(fullscreen, &GameApp::OnFullscreenClicked);
  onClick(showTips, &GameApp::OnShowTipsClicked);
  onClick(inside(m_options, names::kBtnApply), &GameApp::OnApplyClicked);
  onClick(inside(m_options, names::kBtnCancel), &GameApp::OnCancelClicked);

  // Game panel.
  m_salonButton = inside(m_gamePanel, names::kBtnSalon);
  m_salonHereButton = inside(m_gamePanel, names::kBtnSalonHere);
  m_detectiveButton = inside(m_gamePanel, names::kBtnDetective);
  m_detectiveHereButton = inside(m_gamePanel, names::kBtnDetectiveHere);
  m_backButton = inside(m_gamePanel, names::kBtnBack);
  m_clockButton = inside(m_gamePanel, names::kClock);
  onClick(inside(m_gamePanel, names::kBtnHint), &GameApp::OnHintClicked);
  onClick(m_clockButton, &GameApp::OnClockClicked);
  // DrawClock is hooked to the end of the timer text's rendering. It draws at the clock button's
  // position each time that text is drawn.
  bind(inside(m_gamePanel, names::kTimerText), GUI::Events::EndRender, &GameApp::DrawClock);
  onClick(inside(m_gamePanel, names::kBtnMap), &GameApp::GoToMap);
  onClick(inside(m_gamePanel, names::kBtnMenu), &GameApp::OnMenuClicked);
  // The menu's and the panel's help buttons share one handler; ShowHelp tells them apart by
  // m_state, not by the button.
  onClick(inside(m_gamePanel, names::kBtnHelpPanel), &GameApp::OnHelpClicked);
  onClick(m_salonButton, &GameApp::OnSalonClicked);
  onClick(m_detectiveButton, &GameApp::OnDetectiveClicked);
  onClick(m_backButton, &GameApp::OnBackClicked);

  // Ship map: its room buttons are the game's search rooms.
  m_roomButtons.clear();
  if (m_shipMap) {
    for (GUI::Widget* child : m_shipMap->GetChildren()) {
      if (!child->IsA(names::kRoomButtonClass)) continue;
      m_roomButtons.push_back(child);
      onClick(child, &GameApp::OnRoomButtonClicked);
      bind(child, GUI::Events::MouseEnter, &GameApp::OnRoomButtonEnter);
      bind(child, GUI::Events::MouseLeave, &GameApp::OnRoomButtonLeave);
    }
  }
  // A click on the preview only hides it.
  onClick(m_roomPhoto, &GameApp::OnRoomPhotoClicked);
  std::vector<GUI::Widget*> faces;
  // Faces are found by name at any depth under the map info, unlike the room buttons, which are
  // taken only from the map's direct children.
  collectNamed(m_mapInfo, names::kFace, faces);
  for (GUI::Widget* face : faces) onClick(face, &GameApp::ShowSuspectBio);

  // Help.
  for (int page = 0; page < 3; ++page) {
    // Pages and next-button labels are indexed by page number, the same numbers that ShowHelp's
    // page list holds.
    m_helpPageWidgets[page] = inside(m_gameHelp, names::kHelpPages[page]);
  }
  m_helpNext = inside(m_gameHelp, names::kHelpNext);
  for (int page = 0; page < 3; ++page) m_helpNextLabels[page] = inside(m_helpNext, names::kHelpNextLabels[page]);
  onClick(m_helpNext, &GameApp::ShowHelpPage);
  onClick(inside(m_gameHelp, names::kHelpOk), &GameApp::OnHelpOkClicked);

  // In-game menu and the exit confirmation.
  onClick(inside(m_ingameMenu, names::kBtnResume), &GameApp::OnResumeClicked);
  onClick(inside(m_ingameMenu, names::kBtnMenuMap), &GameApp::OnMenuMapClicked);
  onClick(inside(m_ingameMenu, names::kBtnMenuOptions), &GameApp::OnOptionsClicked);
  onClick(inside(m_ingameMenu, names::kBtnExit), &GameApp::OnExitClicked);
  // Yes and No share one handler, which tells them apart by the clicked widget's name.
  onClick(inside(m_confirmExit, names::kBtnYes), &GameApp::OnConfirmClicked);
  onClick(inside(m_confirmExit, names::kBtnNo), &GameApp::OnConfirmClicked);

  m_messageBoxes.SetupGui(m_gui.get());
  auto card = [&window](const char* name) {
    // Each message box and card window that exists gets the same click delay; names the GUI lacks
    // are skipped.
    if (GUI::Widget* shown = window(name)) shown->SetClickDelay(names::kCardClickDelay);
  };
  for (const char* name : names::kMessageBoxes) card(name);
  for (const char* name : names::kCardWindows) card(name);
}

void GameApp::SetupProfileDialogs() {
  m_profiles.SetupGui(m_gui->GetRootWidget());
  // The greeting is one of the places a name must fit.
  if (m_localeServer) m_profiles.SetGreeting(m_userName, m_localeServer->getString(names::kUserNameKey));
}

bool GameApp::IsProfileDialogOpen() const { return m_profiles.IsDialogOpen(); }

// The first run asks for a name before the menu shows (the frame shows it once no dialog is open).
void GameApp::OpenProfilesAtStart() {
  // The menu is hidden only when ShowProfiles reports true.
  if (m_profiles.ShowProfiles(true)) setVisible(m_mainMenu, false);
}

void GameApp::UpdateScreens() {
  // The page turn hides itself once its normal animation has stopped. GoToMap and EnterRoom start
  // a new one only while it is hidden, so this lets the next turn play.
  if (auto* turn = dynamic_cast<GUI::StaticAnim*>(m_pageTurn); turn && turn->IsVisible(true) &&
                                                               turn->GetNormalAnim().m_stopped) {
    turn->SetVisible(false);
  }
  // A preview faded out catches no clicks meant for the map under it.
  if (m_roomPhoto && m_roomPhoto->IsVisible(true) && m_roomPhoto->GetAlpha(true) <= 0.0f) m_roomPhoto->SetVisible(false);
}

// ---------------------------------------------------------------------------------------------
// Main menu

bool GameApp::OnStartClicked(const GUI::EventArgs& /*args*/) {
  setVisible(m_mainMenu, false);
  ShowPanels(true);
  if (m_menuMusic) m_menuMusic->stop();
  // ResetGame runs before LoadGame so the save loads into an empty game. A refused save starts a
  // new game instead, at level 1, stage 0, with the opening scene and with saving left enabled.
  ResetGame();
  if (!LoadGame()) {
    // A save refused part way may have given its first records already: none of it stays.
    ResetGame();
    g_player.level = 1;
    g_player.stage = 0;
    LoadLevel(true, false);
  }
  // Both paths land on the map state. EnterRoom below switches it to kStateRoom only if the cabin
  // opens.
  m_state = kStateMap;
  // A night searched to its end goes on with its round, unless questions still wait in the salon:
  // the plan shows both ways then.
  if (IsLevelComplete() && GetSalonOpenCount() == 0) EnterRoom(names::kDetectiveRoom);
  // The first frame shows the game as it was saved, not as the level file begins it.
  ShowGameState();
  return true;
}

bool GameApp::OnChangeProfileClicked(const GUI::EventArgs& /*args*/) {
  // The flag keeps ShowProfiles' answer, and the menu is hidden only when it is true.
  m_profileNamePending = m_profiles.ShowProfiles(false);
  if (m_profileNamePending) setVisible(m_mainMenu, false);
  return true;
}

bool GameApp::OnCreditsClicked(const GUI::EventArgs& /*args*/) {
  setVisible(m_mainMenu, false);
  // m_creditsShown stays true until the back button clears it.
  if (m_credits) m_credits->Restart();
  showInFront(m_creditsBack);
  m_creditsShown = true;
  return true;
}

bool GameApp::OnCreditsBackClicked(const GUI::EventArgs& /*args*/) {
  setVisible(m_mainMenu, true);
  setVisible(m_creditsBack, false);
  m_creditsShown = false;
  return true;
}

bool GameApp::OnSurveyClicked(const GUI::EventArgs& /*args*/) {
  // The address must start with a web prefix before the shell is asked to open it. ShellExecuteA
  // returns a value of 32 or less on failure, which is logged with its code; the click counts as
  // handled either way.
  const std::string address = names::kSurveyAddress;
  if (!isWebAddress(address)) {
    writeLog("GameApp: the survey address \"%s\" is no web address", address.c_str());
    return true;
  }
  const intptr_t result = reinterpret_cast<intptr_t>(
      ShellExecuteA(getWindow(), names::kSurveyVerb, address.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  if (result <= 32) writeLog("GameApp: the survey page could not be opened (%d)", static_cast<int>(result));
  return true;
}

// ---------------------------------------------------------------------------------------------
// Options

bool GameApp::OnOptionsClicked(const GUI::EventArgs& /*args*/) {
  showInFront(m_options);
  return true;
}

bool GameApp::OnOptionsShown(const GUI::EventArgs& /*args*/) {
  // The ticks come back from the stored profile on each show, so flips that were cancelled are
  // dropped.
  setVisible(m_fullscreenTick, g_player.fullscreen);
  setVisible(m_showTipsTick, g_player.showTips);
  // Each position reaches its label and its volume through the sliders' handlers.
  if (auto* slider = dynamic_cast<GUI::Slider*>(m_soundSlider)) slider->SetPosition(g_player.soundVolume);
  if (auto* slider = dynamic_cast<GUI::Slider*>(m_musicSlider)) slider->SetPosition(g_player.musicVolume);
  return true;
}

bool GameApp::OnSoundVolumeChanged(const GUI::EventArgs& /*args*/) {
  // The volume follows the slider live: label first, then the sound manager's master volume.
  const float value = sliderValue(m_soundSlider);
  showVolume(m_soundValue, value);
  if (m_soundManager) m_soundManager->setMasterVolume(value);
  return true;
}

bool GameApp::OnMusicVolumeChanged(const GUI::EventArgs& /*args*/) {
  const float value = sliderValue(m_musicSlider);
  showVolume(m_musicValue, value);
  // Both the menu track and the level track get the new volume, whichever is playing; a null track
  // is skipped.
  for (aMusic* music : {m_menuMusic.get(), m_music.get()}) {
    if (music) music->setMasterVolume(value);
  }
  return true;
}

bool GameApp::OnFullscreenClicked(const GUI::EventArgs& /*args*/) {
  // Only the tick's visibility flips; the profile stays unchanged until Apply.
  setVisible(m_fullscreenTick, !isVisible(m_fullscreenTick));
  return true;
}

bool GameApp::OnShowTipsClicked(const GUI::EventArgs& /*args*/) {
  setVisible(m_showTipsTick, !isVisible(m_showTipsTick));
  return true;
}

bool GameApp::OnApplyClicked(const GUI::EventArgs& /*args*/) {
  // Each value is copied only if its control exists, so a missing control keeps the stored
  // setting.
  if (m_soundSlider) g_player.soundVolume = sliderValue(m_soundSlider);
  if (m_musicSlider) g_player.musicVolume = sliderValue(m_musicSlider);
  if (m_fullscreenTick) g_player.fullscreen = isVisible(m_fullscreenTick);
  if (m_showTipsTick) g_player.showTips = isVisible(m_showTipsTick);
  setVisible(m_options, false);
  ApplyPlayerOptions();
  // The log shows the volumes as rounded percents: 0.75 is written as 75%.
  writeLog("GameApp: options applied (sound %d%%, music %d%%)", static_cast<int>(std::lround(g_player.soundVolume * 100)),
           static_cast<int>(std::lround(g_player.musicVolume * 100)));
  return true;
}

bool GameApp::OnCancelClicked(const GUI::EventArgs& /*args*/) {
  setVisible(m_options, false);
  // Cancel calls ApplyPlayerOptions with g_player unchanged, even though the sliders may already
  // have moved the live volumes.
  ApplyPlayerOptions();
  return true;
}

// ---------------------------------------------------------------------------------------------
// Help

bool GameApp::OnHelpClicked(const GUI::EventArgs& /*args*/) {
  ShowHelp();
  return true;
}

void GameApp::ShowHelp() {
  const int level = g_player.level;
  // Page 0 always comes first, and on the title screen it is the only page. Elsewhere, at level 3,
  // the list is {0, 2, 1}.
  m_helpPages = {0};
  if (m_state != kStateTitle) {
    if (level >= kSalonHelpFromLevel) m_helpPages.push_back(kSalonHelpPage);
    if (level >= kDetectiveHelpFromLevel) m_helpPages.push_back(kDetectiveHelpPage);
  }
  m_helpIndex = 0;
  // Help opens at the page of the room the player is in: in the salon from level 2 that is the
  // index of page 2 (1 in {0, 2, 1}), in the cabin from level 3 it is the last index.
  if (IsInSalon() && level >= kSalonHelpFromLevel) {
    m_helpIndex = static_cast<int>(std::find(m_helpPages.begin(), m_helpPages.end(), kSalonHelpPage) - m_helpPages.begin());
  } else if (IsInDetectiveRoom() && level >= kDetectiveHelpFromLevel) {
    m_helpIndex = static_cast<int>(m_helpPages.size()) - 1;
  }
  // If std::find misses, it returns the end, and the index equals the size; this check sends it
  // back to the first page.
  if (m_helpIndex >= static_cast<int>(m_helpPages.size())) m_helpIndex = 0;
  // From the title screen no voyage is open to go back to: the button only closes the help.
  guiutil::setText(inside(m_gameHelp, names::kHelpOk), localeText(m_state == kStateTitle ? names::kHelpCloseKey : names::kHelpOkKey));
  showInFront(m_gameHelp);
  DisplayHelpPage();
}

bool GameApp::ShowHelpPage(const GUI::EventArgs& /*args*/) {
  if (m_helpPages.empty()) return true;
  // The index wraps around: with {0, 2, 1}, index 2 goes back to 0. The empty check above matters
  // because modulo by zero is undefined.
  m_helpIndex = (m_helpIndex + 1) % static_cast<int>(m_helpPages.size());
  DisplayHelpPage();
  return true;
}

void GameApp::DisplayHelpPage() {
  if (m_helpPages.empty()) return;
  const int count = static_cast<int>(m_helpPages.size());
  const int shown = m_helpPages[m_helpIndex];
  // The next button's label names the page it leads to. Showing index 2 of {0, 2, 1}, the label
  // shown is page 0's.
  const int following = m_helpPages[(m_helpIndex + 1) % count];
  for (int page = 0; page < 3; ++page) {
    setVisible(m_helpPageWidgets[page], page == shown);
    setVisible(m_helpNextLabels[page], count > 1 && page == following);
  }
  // With one page there is nowhere to go: only the button that closes the help shows, in the middle;
  // beside the next button it keeps the same margin on the other side.
  setVisible(m_helpNext, count > 1);
  GUI::Widget* ok = inside(m_gameHelp, names::kHelpOk);
  if (ok && m_helpNext) {
    // Example: help 400 wide, OK 100 wide, next at x 50. The OK button goes to x 250, so 50 is
    // left to the right edge. With one page it goes to 150, centred.
    const int width = m_gameHelp->GetWidth() - ok->GetWidth();
    const int x = count > 1 ? width - m_helpNext->GetX() : width / 2;
    ok->SetPosition(GUI::ClampTo16(x), static_cast<int16_t>(ok->GetY()));
  }
}

bool GameApp::OnHelpOkClicked(const GUI::EventArgs& /*args*/) {
  setVisible(m_gameHelp, false);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Game panel

bool GameApp::OnHintClicked(const GUI::EventArgs& /*args*/) {
  // A hint needs a current room and at least one hint left. The count drops before the room shows
  // the hint.
  if (!m_currentRoom || m_hintsLeft <= 0) return true;
  --m_hintsLeft;
  m_currentRoom->ShowHint();
  if (m_showHintSound) m_showHintSound->play();
  return true;
}

bool GameApp::DrawClock(const GUI::EventArgs& /*args*/) {
  if (!m_clockButton || !m_imageManager) return true;
  // The images are fetched on the first draw. The flag is set first, so a failed lookup is not
  // retried on each frame; images that are still null are skipped below.
  if (!m_clockImagesFetched) {
    m_clockImagesFetched = true;
    getImages(m_imageManager.get(), "",
              {{names::kClockFaceImage, &m_clockImages[0]},
               {names::kClockHandImage, &m_clockImages[1]},
               {names::kClockGlassImage, &m_clockImages[2]},
               {names::kClockWarningImage, &m_clockImages[3]}});
  }
  // The hand turns with the night's time played, which the save keeps.
  const float clockAngle = static_cast<float>(std::fmod(m_totalPlayingTime * names::kClockHandSpeed, kFullTurn));
  // Face, hand and glass are drawn in that order at the button's absolute position, so the glass
  // lies over the turned hand.
  const float x = static_cast<float>(m_clockButton->GetAbsoluteX());
  const float y = static_cast<float>(m_clockButton->GetAbsoluteY());
  const uint32_t white = whiteWithAlpha(1.0f);
  if (m_clockImages[0]) m_clockImages[0]->drawAt(x, y, white);
  if (m_clockImages[1]) m_clockImages[1]->drawAt(x, y, white, nullptr, clockAngle);
  if (m_clockImages[2]) m_clockImages[2]->drawAt(x, y, white);
  if (m_lowTimeWarningGiven && m_clockImages[3]) {
    // Stronger as the last seconds run out, and pulsing.
    m_clockWarningPhase += m_dt * names::kClockWarningPulseSpeed;
    // urgency rises from 0 at kLowTimeSeconds left to 1 at 0 left; halfway through it is 0.5.
    const float urgency = 1.0f - std::clamp(m_timeLeft / names::kLowTimeSeconds, 0.0f, 1.0f);
    const float pulse = 0.5f + 0.5f * std::sin(m_clockWarningPhase);
    // With urgency 0.5, the alpha swings between 0.65 × 0.4 = 0.26 when the pulse is 0 and 0.65
    // when it is 1.
    m_clockImages[3]->drawAt(x, y, whiteWithAlpha((0.3f + 0.7f * urgency) * (0.4f + 0.6f * pulse)));
  }
  return true;
}

bool GameApp::OnClockClicked(const GUI::EventArgs& /*args*/) {
  // A click on the clock waits for a key: the wait timer restarts, the overlay shows and the timer
  // text shows the paused label.
  m_waitingForKey = true;
  m_waitTimer = 0.0f;
  ShowOverlay(true);
  ShowClockPaused();
  return true;
}

bool GameApp::GoToMap(const GUI::EventArgs& /*args*/) {
  // When the map is already up, nothing happens, so the room isn't left again and the page turn
  // doesn't replay.
  if (m_state == kStateMap) return true;
  // The plan, whatever the night: a finished night's round waits behind the cabin's button. Without
  // a current room the level clock stands still.
  LeaveCurrentRoom(true, m_roomExitSound);
  UpdateMapProgress();
  setVisible(m_shipMap, true);
  setVisible(m_mapInfo, true);
  m_state = kStateMap;
  // The page turn restarts only while it is hidden; UpdateScreens hides it when it ends.
  if (auto* turn = dynamic_cast<GUI::StaticAnim*>(m_pageTurn); turn && !turn->IsVisible(true)) {
    turn->Restart();
    showInFront(turn);
  }
  return true;
}

bool GameApp::OnSalonClicked(const GUI::EventArgs& /*args*/) {
  EnterRoom(names::kSalonRoom);
  return true;
}

bool GameApp::OnDetectiveClicked(const GUI::EventArgs& /*args*/) {
  EnterRoom(names::kDetectiveRoom);
  return true;
}

bool GameApp::OnBackClicked(const GUI::EventArgs& args) {
  // Back goes to the last search room entered, which EnterRoom remembers; with none remembered in
  // this level it goes to the map.
  if (m_rememberedRoom.empty()) return GoToMap(args);
  EnterRoom(m_rememberedRoom);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Ship map

bool GameApp::OnRoomButtonClicked(const GUI::EventArgs& args) {
  OnRoomPhotoClicked(args);  // the map's preview would stay over the room it opens
  // The button's name is the room's key in m_rooms, as CreateRooms made them.
  if (const GUI::Widget* button = sourceOf(args)) EnterRoom(button->GetName());
  return true;
}

bool GameApp::OnRoomButtonEnter(const GUI::EventArgs& args) {
  const GUI::Widget* button = sourceOf(args);
  auto* photo = dynamic_cast<GUI::StaticImage*>(m_roomPhoto);
  if (!button || !photo || !m_imageManager) return true;
  // The picture's name is the prefix plus the button's name. If no such image exists, the previous
  // picture stays in the preview.
  if (aImage* picture = m_imageManager->getImage(names::kRoomPhotoPrefix + button->GetName(), "")) photo->SetImage(picture);
  // The preview holds while the pointer rests on the button; it fades once it leaves.
  m_roomPhotoFade = 0.0f;
  photo->SetAlpha(1.0f);
  showInFront(photo);
  return true;
}

bool GameApp::OnRoomButtonLeave(const GUI::EventArgs& /*args*/) {
  // A fade starts only for a preview that is showing; UpdateScreens hides it once its alpha
  // reaches 0.
  if (isVisible(m_roomPhoto)) m_roomPhotoFade = 1.0f;
  return true;
}

bool GameApp::OnRoomPhotoClicked(const GUI::EventArgs& /*args*/) {
  // The preview is hidden at once with its fade stopped; it does not fade out.
  m_roomPhotoFade = 0.0f;
  if (m_roomPhoto) {
    m_roomPhoto->SetAlpha(0.0f);
    m_roomPhoto->SetVisible(false);
  }
  return true;
}

// The level gave each face its picture and the suspect's biography (ShowSuspectFaces).
bool GameApp::ShowSuspectBio(const GUI::EventArgs& args) {
  const auto* face = dynamic_cast<const GUI::StaticImage*>(sourceOf(args));
  if (!face) return true;
  // The box gets the face's biography text and the same strip region it shows.
  QueueMessageBoxPart(names::kMsgSuspectBio, 0, face->GetText(), face->GetNormalImage(), face->GetNormalRect(), nullptr);
  return true;
}

// ---------------------------------------------------------------------------------------------
// In-game menu and the exit confirmation

bool GameApp::OnMenuClicked(const GUI::EventArgs& /*args*/) {
  // Any tip is hidden first. m_busy stays true until Resume, Map or a confirmed exit clears it.
  if (m_tipManager) m_tipManager->HideTip();
  showInFront(m_ingameMenu);
  m_busy = true;
  return true;
}

bool GameApp::OnResumeClicked(const GUI::EventArgs& /*args*/) {
  m_busy = false;
  setVisible(m_ingameMenu, false);
  return true;
}

bool GameApp::OnMenuMapClicked(const GUI::EventArgs& args) {
  m_busy = false;
  setVisible(m_ingameMenu, false);
  return GoToMap(args);
}

bool GameApp::OnExitClicked(const GUI::EventArgs& /*args*/) {
  // Exit only asks first; the in-game menu stays beneath the confirmation.
  showInFront(m_confirmExit);
  return true;
}

bool GameApp::OnConfirmClicked(const GUI::EventArgs& args) {
  setVisible(m_confirmExit, false);
  const GUI::Widget* button = sourceOf(args);
  // No, or a click with no source, just closes the confirmation and leaves the in-game menu open.
  if (!button || button->GetName() != names::kBtnYes) return true;
  ShowPanels(false);
  setVisible(m_mainMenu, true);
  // The room is left and forgotten before SaveGame runs, then the level's music stops and the
  // title screen starts over.
  LeaveCurrentRoom(true);
  m_busy = false;
  setVisible(m_ingameMenu, false);
  SaveGame();
  if (m_music) m_music->stop();
  m_state = kStateTitle;
  if (m_titleScreen) m_titleScreen->Restart();
  return true;
}
