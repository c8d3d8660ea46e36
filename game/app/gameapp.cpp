#include "game/app/gameapp.h"

#include "engine/file/a_file.h"
#include "engine/gfx/a_graphserver.h"
#include "engine/gfx/a_image.h"
#include "engine/gfx/a_imagemanager.h"
#include "engine/input/a_inputserver.h"
#include "engine/locale/a_localeserver.h"
#include "engine/sound/a_music.h"
#include "engine/sound/a_sound.h"
#include "engine/sound/a_soundmanager.h"
#include "engine/util/a_cacheserver.h"
#include "engine/util/a_cmdline.h"
#include "engine/util/a_format.h"
#include "engine/util/a_log.h"
#include "engine/util/a_optionsfile.h"
#include "game/core/gui_helpers.h"
#include "game/core/level_names.h"
#include "game/core/names.h"
#include "game/core/player_profile.h"
#include "game/rooms/ship_room.h"
#include "game/screens/credits_effect.h"
#include "game/screens/scene_player.h"
#include "game/screens/splash_manager.h"
#include "game/screens/title_screen.h"
#include "game/services/ambient_sound_system.h"
#include "game/services/lookup_helpers.h"
#include "game/services/panel_button.h"
#include "game/services/particles_manager.h"
#include "game/services/tip_manager.h"
#include "gui/a_guieventnames.h"
#include "gui/a_guiserver.h"
#include "gui/a_guisubscriber.h"
#include "gui/a_guiwidget.h"
#include "platform/dinput8.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace {

using names::kScreenHeight;
using names::kScreenWidth;
const uint16_t kIconResource = 101;
// Command-line switches: record the player's input into an input log beside the program, or play
// one back in place of the mouse and keyboard.
const char kRecordSwitch[] = "-record";
const char kPlaySwitch[] = "-play";
const char kRecordPrefix[] = "record";
// The loading screen's font: 11 pixels high, bold.
const LONG kLoadingFontHeight = -11;
const LONG kLoadingFontWeight = 700;
const BYTE kDefaultCharset = 1;
const int32_t kAdditiveBlend = 1;
// Rooms and their fades lie right of the game panel.
const float kRoomLeft = 140.0f;
// The salon's pair of panel buttons is there from this level on, the detective's from the next.
const int kSalonFromLevel = 2;
const int kDetectiveFromLevel = 3;
const float kDefaultFontSize = 1.0f;

GameApp* s_app = nullptr;

// The loading screen's clock and animation: the loading routine is a plain callback of the managers.
struct LoadingScreen {
  aTimer clock{false};
  float last = 0.0f;
  float lastDrawn = 0.0f;
  float angle = 0.0f;
  bool fetched = false;
  aImage* back = nullptr;
  aImage* wheel = nullptr;
  aImage* hub = nullptr;
  aImage* caption = nullptr;
};
LoadingScreen s_loading;

void onPlaybackEnd() { writeLog("Input log played to its end"); }

using guiutil::setEnabled;
using guiutil::setVisible;

// A path as the file server resolves it, without "." and ".." parts.
std::filesystem::path resolvedPath(const aFileServer& files, const std::string& path) {
  return std::filesystem::path(files.manglePath(path)).lexically_normal();
}

bool isInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
  auto [folderEnd, pathAt] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  // A folder path ends with an empty part after its last separator.
  return folderEnd == folder.end() || (std::next(folderEnd) == folder.end() && folderEnd->empty());
}

}  // namespace

GameApp::GameApp(const std::string& dataFolder)
    : SaveLoadEntity(names::kAppSaveName),
      m_dataFolder(dataFolder),
      m_saveLoadSystem(std::make_unique<SaveLoadSystem>(1)) {
  s_app = this;
}

GameApp::~GameApp() {
  if (s_app == this) s_app = nullptr;
}

std::string GameApp::findDataFolder() {
  return getAppDirectory() + "data/";
}

// ---------------------------------------------------------------------------------------------
// Start-up

int GameApp::init(const char* title, HINSTANCE instance, const char* commandLine, const char* maker) {
  int result = aApplication::init(title, instance, commandLine, maker);
  if (result == 1) return 1;
  writeLog("Game save version: %d", kSaveVersion);
  m_cmdLine = std::make_unique<aCmdLine>();
  m_fileServer.setAssign("data", m_dataFolder.empty() ? findDataFolder() : m_dataFolder);
  ReadSettings();
  RunCache();
  return 0;
}

void GameApp::ReadSettings() {
  aOptionsFile settings(names::kSettingsFile);
  if (settings.selectSection(names::kSettingsSection) && settings.hasKey(names::kSupportTextKey)) {
    setSupportText(settings.getString(names::kSupportTextKey));
  }
}

void GameApp::RunCache() {
  m_cacheServer = std::make_unique<aCacheServer>();
  m_cacheServer->loadList(names::kCacheList);
  const std::filesystem::path data = resolvedPath(m_fileServer, "data:");
  const std::filesystem::path userData = resolvedPath(m_fileServer, m_userDataFolder);
  for (const auto& object : m_cacheServer->getObjects()) {
    const auto* image = dynamic_cast<const aCacheServer::CacheImage*>(object.get());
    if (!image) continue;
    const std::filesystem::path target = resolvedPath(m_fileServer, image->m_targetFile);
    if (!isInside(target, data) && !isInside(target, userData)) {
      writeLog("GameApp: the cache list writes \"%s\" outside the data folders; nothing is cached",
               image->m_targetFile.c_str());
      m_cacheServer->clear();
      return;
    }
  }
  m_cacheServer->cacheAll();
}

int GameApp::CountLevels() const {
  int count = 0;
  while (file_exists(levelFilePath(count + 1))) ++count;
  return count;
}

int GameApp::run() {
  if (!StartUp()) return 1;
  return aApplication::run();
}

bool GameApp::StartUp() {
  m_levelCount = CountLevels();
  // A save killed between its temporary file and the replace left the temporary behind.
  SaveLoadSystem::RemoveStaleTemporaries(m_userDataFolder);
  if (m_savedGamesFolder != m_userDataFolder) SaveLoadSystem::RemoveStaleTemporaries(m_savedGamesFolder);
  m_profiles.LoadProfiles();
  try {
    new aGraphServer(kScreenWidth, kScreenHeight, g_player.fullscreen, true, nullptr, kIconResource, g_player.vsync);
    new aInputServer;
  } catch (long code) {
    showError(static_cast<uint32_t>(code));
    throw;
  }
  m_localeServer = std::make_unique<aLocaleServer>();
  LOGFONTA font{};
  font.lfHeight = kLoadingFontHeight;
  font.lfWeight = kLoadingFontWeight;
  font.lfCharSet = kDefaultCharset;
  std::strncpy(font.lfFaceName, names::kLoadingFontFace, sizeof font.lfFaceName - 1);
  m_graphServer->createFont(names::kLoadingFontName, &font, &m_loadingFont);
  for (const char* file : names::kLocaleFiles) m_localeServer->loadFile(std::string(names::kLocaleFolder) + file, "");

  m_imageManager = std::make_unique<aImageManager>();
  m_imageManager->loadImageList(names::kMainImageList, "");
  m_imageManager->setProgressCallback(&GameApp::OnLoadingProgress);
  m_soundManager = std::make_unique<aSoundManager>();
  m_soundManager->setProgressCallback(&GameApp::OnLoadingProgress);

  m_splash = std::make_unique<SplashManager>(names::kSplashList);
  m_splash->Next(true);

  startInputLog();
  m_clock.reset();
  m_lastFrameTime = 0.0f;
  m_state = kStateTitle;
  return true;
}

void GameApp::startInputLog() {
  if (!m_cmdLine || !m_inputServer) return;
  if (m_cmdLine->has(kRecordSwitch)) m_inputServer->startRecording();
  if (int at = m_cmdLine->find(kPlaySwitch)) {
    const char* path = m_cmdLine->getEntry(at + 1);
    if (path && *path) {
      m_inputServer->startPlayback(path, &onPlaybackEnd);
    } else {
      writeLog("%s needs the name of an input log", kPlaySwitch);
    }
  }
}

void GameApp::LoadResources() {
  m_resourcesLoaded = true;
  OnLoadingProgress(-1);
  m_menuMusic = std::make_unique<aMusic>(names::kMenuMusic, g_player.musicVolume);

  m_imageManager->loadImageList(names::kImageList, "");
  m_imageManager->loadImageList(names::kMapImageList, "");
  m_imageManager->loadImageList(names::kTitleImageList, names::kTitleGroup);
  m_imageManager->loadImageList(names::kCluesImageList, "");
  m_imageManager->loadImageList(names::kParticlesImageList, "");
  m_soundManager->loadSoundList(names::kSoundList, "");
  m_soundManager->loadSoundList(names::kAmbientSoundList, "");
  m_soundManager->setMasterVolume(g_player.soundVolume);

  m_gui = std::make_unique<GUI::Server>(m_imageManager.get(), m_soundManager.get());
  // Texts are drawn at their fonts' own size unless a widget says otherwise.
  m_gui->GetRootWidget()->SetFontSize(kDefaultFontSize);
  m_gui->load(names::kMainGuiScript);
  m_gui->InitializeWidgets();
  SetupGui();
  SetupProfileDialogs();

  m_particles = std::make_unique<ParticlesManager>();
  m_particles->LoadTemplates(names::kParticlesFolder, names::kParticlesConfig, m_imageManager.get());
  m_tipManager = std::make_unique<TipManager>(this);
  m_titleScreen = std::make_unique<TitleScreen>(m_imageManager.get(), m_particles.get(), names::kSignatureFile);
  m_titleAmbience = std::make_unique<AmbientSoundSystem>(m_soundManager.get(), names::kTitleAmbience, "");
  m_mapAmbience = std::make_unique<AmbientSoundSystem>(m_soundManager.get(), names::kMapAmbience, "");
  m_scenePlayer = std::make_unique<ScenePlayer>();
  m_scenePlayer->SetupGui(m_gui->GetRootWidget());
  m_imageManager->loadImageList(names::kCreditsImageList, names::kCreditsGroup);
  CreateCredits();
  CreateRooms();
  if (m_userName) m_userName->SetTextFormat(m_localeServer->getString(names::kUserNameKey), g_player.name);

  getSounds(m_soundManager.get(), "",
            {{names::kLevelEndSound, &m_levelEndSound},
             {names::kLevelFailedSound, &m_levelFailedSound},
             {names::kLowTimeSound, &m_lowTimeSound},
             {names::kRoomEnterSound, &m_roomEnterSound},
             {names::kRoomExitSound, &m_roomExitSound},
             {names::kRoomClearSound, &m_roomClearSound},
             {names::kShowHintSound, &m_showHintSound},
             {names::kMultiClickSound, &m_multiClickSound}});
  OpenProfilesAtStart();
  // The main menu greets the player and shows once no profile dialog is open (a first run names a
  // player first).
  m_profileNamePending = true;
  writeLog("GameApp: resources loaded");
}

// ---------------------------------------------------------------------------------------------
// The loading screen

void GameApp::OnLoadingProgress(int progress) {
  GameApp* app = s_app;
  if (!app || !app->m_graphServer) return;
  LoadingScreen& screen = s_loading;
  if (progress == -1) {
    screen.clock.reset();
    screen.last = 0.0f;
    screen.lastDrawn = -names::kLoadingRedrawInterval;
    screen.angle = 0.0f;
    return;
  }
  const float now = screen.clock.getTime();
  screen.angle += (now - screen.last) * names::kLoadingWheelSpeed;
  screen.last = now;
  if (now - screen.lastDrawn < names::kLoadingRedrawInterval) return;
  screen.lastDrawn = now;
  app->DrawLoadingScreen();
}

void GameApp::DrawLoadingScreen() {
  LoadingScreen& screen = s_loading;
  if (!screen.fetched) {
    screen.fetched = true;
    getImages(m_imageManager.get(), "",
              {{names::kLoadingBackImage, &screen.back},
               {names::kLoadingWheelImage, &screen.wheel},
               {names::kLoadingHubImage, &screen.hub},
               {names::kLoadingCaptionImage, &screen.caption}});
  }
  m_graphServer->beginFrame();
  const uint32_t white = whiteWithAlpha(1.0f);
  if (screen.back) screen.back->drawAt(0.0f, 0.0f, white);
  const float* centre = names::kLoadingWheelCentre;
  if (screen.wheel) {
    screen.wheel->drawAt(centre[0] - screen.wheel->getWidth() / 2.0f, centre[1] - screen.wheel->getHeight() / 2.0f,
                         white, nullptr, screen.angle);
  }
  if (screen.hub) {
    screen.hub->drawAt(centre[0] - screen.hub->getWidth() / 2.0f, centre[1] - screen.hub->getHeight() / 2.0f, white);
  }
  if (screen.caption) screen.caption->drawAt(names::kLoadingCaptionPos[0], names::kLoadingCaptionPos[1], white);
  m_graphServer->endFrame();
}

// ---------------------------------------------------------------------------------------------
// The frame

int GameApp::update() {
  // 1. The frame's time; a stall is not played out.
  // An input log counts frames, not seconds: while one records or plays every frame is as long, so
  // a played log meets each screen in the frame it was recorded in, however fast the machine. The
  // frames keep to that pace, so that a key held for a moment is not held for many frames.
  const bool inputLog = m_inputServer && m_inputServer->getMode() != aInputServer::kLive;
  float now = m_clock.getTime();
  if (inputLog && now < m_lastFrameTime + names::kInputLogFrameTime) {
    Sleep(static_cast<DWORD>((m_lastFrameTime + names::kInputLogFrameTime - now) * 1000.0f) + 1);
    now = m_clock.getTime();
  }
  m_dt = now - m_lastFrameTime;
  m_lastFrameTime += m_dt;
  if (m_dt > names::kStallLimit || m_dt < 0.0f) m_dt = 0.0f;
  if (inputLog) m_dt = names::kInputLogFrameTime;
  const float dt = m_dt;

  // 2. Nothing else while a splash runs.
  if (m_splash && m_splash->Update(dt)) return 0;
  // 3. The first frame after the splashes.
  if (!m_resourcesLoaded) LoadResources();

  // 4. The pause overlay waits for a key or a click on the screen, which ends it and does nothing
  // else: neither the room nor a button under the pointer takes it.
  if (m_waitingForKey) {
    int32_t x = -1, y = -1;
    m_inputServer->getCursorPos(x, y);
    const bool click = m_inputServer->getButtonState(0) == aInputServer::kPressed && x >= 0 && y >= 0 &&
                       x < kScreenWidth && y < kScreenHeight;
    if (m_inputServer->isAnyKeyPressed() || click) {
      m_waitingForKey = false;
      ShowOverlay(false);
    } else {
      m_waitTimer += dt;
    }
    return 0;
  }

  // 5. The player chosen in the profiles dialog.
  if (m_profileNamePending && !IsProfileDialogOpen()) {
    m_profileNamePending = false;
    if (m_userName) m_userName->SetTextFormat(m_localeServer->getString(names::kUserNameKey), g_player.name);
    ApplyPlayerOptions();
    if (m_state == kStateTitle) setVisible(m_mainMenu, true);
  }

  // 6.
  if (m_state != kStateMap) m_mapAmbience->Stop();
  m_scenePlayer->Update();
  const bool scene = m_scenePlayer->IsScenePlaying();

  if (m_state == kStateTitle) {
    // 7.
    m_totalPlayingTime = 0.0;
    m_regularEndCountdown = kCountdownStopped;
    m_levelClosed = false;
    if (!scene) {
      if (m_creditsShown) {
        m_titleAmbience->Stop();
        UpdateCredits(dt);
      } else {
        m_titleAmbience->Start();
        m_titleAmbience->Update(dt);
        if (!m_menuMusic->isPlaying()) m_menuMusic->play();
        m_titleScreen->Update(dt);
      }
    }
  } else {
    // 8.
    m_titleAmbience->Stop();
    if (m_state == kStateMap) {
      m_mapAmbience->Start();
      m_mapAmbience->Update(dt);
    }
    UpdateRoomAmbience(dt);
    if (!scene && !m_busy) {
      UpdatePanelButtons();
      UpdateTimerDisplay();
      // 9.
      if (m_state == kStateRoom) {
        if (IsInDetectiveRoom() && m_regularEndCountdown != kCountdownStopped) {
          m_regularEndCountdown += dt;
          if (m_regularEndCountdown > names::kRegularEndCountdown) m_regularEndCountdown = kCountdownStopped;
        } else {
          UpdateCurrentRoom();
        }
      } else {
        UpdateOutsideRoom(dt);
      }
      // 10.
      UpdateLevelEnd(dt);
      // 11.
      m_tipManager->Update(dt);
      m_particles->Update(dt);
    } else if (m_busy) {
      // The Ship's Log stands the clock still, and the clock says so.
      ShowClockPaused();
    }
  }

  // 12.
  UpdateScreens();
  m_gui->Update(dt);
  // 13.
  return m_quit ? static_cast<int>(E_ABORT) : 0;
}

void GameApp::ShowPanelPairs() {
  const int level = g_player.level;
  const bool complete = IsLevelComplete();
  const bool questions = level >= kSalonFromLevel && GetSalonOpenCount() > 0;
  // The board opens with its chapter; before it the cabin is only where a finished night's round is
  // played, and its button shows then.
  const bool board = level >= kDetectiveFromLevel;
  struct Pair {
    GUI::Widget* normal;
    GUI::Widget* here;
    bool exists;
    bool inside;
    bool open;
    bool news;
  };
  // The salon stays open while something is left to ask there; the cabin whenever it is there,
  // its board during the night and its round once the night is searched.
  const Pair pairs[] = {
      {m_salonButton, m_salonHereButton, level >= kSalonFromLevel, IsInSalon(), !complete || questions, questions},
      {m_detectiveButton, m_detectiveHereButton, board || complete, IsInDetectiveRoom(), true, board && HasNewEvidence()}};
  for (const Pair& pair : pairs) {
    setVisible(pair.normal, pair.exists && !pair.inside);
    setVisible(pair.here, pair.exists && pair.inside);
    setEnabled(pair.normal, pair.open);
    setEnabled(pair.here, pair.open);
    // The seal is read from the game as it is, so it never outlives what it announces; it shows in
    // the room too, and only on a button that opens.
    for (GUI::Widget* button : {pair.normal, pair.here}) {
      if (button) setVisible(button->FindChild(names::kNewSign, false), pair.news && pair.open);
    }
  }
}

void GameApp::UpdatePanelButtons() {
  ShowPanelPairs();
  // Once nothing is left to ask, a finished night's round calls from the cabin's button.
  SetPanelButtonPulsing(m_detectiveButton, IsRoundWaiting() && GetSalonOpenCount() == 0);
  if (IsModalShown()) return;
  if (!m_mapSeen && m_state == kStateMap) {
    m_mapSeen = true;
    QueueMessageBox(names::kMsgText, 6,
                    formatText(m_localeServer->getString(names::kMapFirstTimeKey), {aFormatArg(g_player.name)}), nullptr,
                    nullptr);
  }
  m_mapPulsePhase += m_dt * names::kMapPulseSpeed;
  for (GUI::Widget* light : m_mapLights) {
    if (light) light->SetAlpha(names::kMapPulseBase + names::kMapPulseAmplitude * std::sin(m_mapPulsePhase));
  }
}

void GameApp::UpdateOutsideRoom(float dt) {
  m_rememberedRoom.clear();
  if (m_roomPhoto && m_roomPhotoFade > 0.0f) {
    m_roomPhotoFade = std::max(0.0f, m_roomPhotoFade - names::kRoomPhotoFadeSpeed * dt);
    m_roomPhoto->SetAlpha(m_roomPhotoFade);
  }
  if (IsModalShown()) return;
  // The salon's and the detective's buttons offer their tips while no balloon is open, nor waits for
  // the player's next step after one was closed; the salon's first tip makes its button pulse. A
  // find that raised something new offers the tip on it once, if it still waits: the player may have
  // gone to it straight from the find.
  struct Served {
    GUI::Widget* button;
    const char* firstTip;
    bool* flag;
    const char* newTip;
    bool waiting;
  };
  // The cabin's tip speaks of its board, where its button does not lead once the night's round waits.
  const Served served[] = {
      {m_salonButton, names::kTipThisIsSalon, &m_salonFlag, names::kTipNewQuestions, GetSalonOpenCount() > 0},
      {IsRoundWaiting() ? nullptr : m_detectiveButton, nullptr, &m_detectiveFlag, names::kTipExamineClues, HasNewEvidence()}};
  for (const Served& s : served) {
    if (!s.button || !s.button->IsVisible() || IsTipShown() || !m_tipManager->MayOfferTip()) continue;
    const bool shown = s.firstTip && OfferTip(s.firstTip, s.button);
    if (shown) SetPanelButtonPulsing(s.button, true);
    if (*s.flag) {
      *s.flag = false;
      if (!shown && s.waiting) OfferTip(s.newTip, s.button);
    }
  }
  if (!IsTipShown()) SetPanelButtonPulsing(m_salonButton, false);
}

void GameApp::UpdateLevelEnd(float dt) {
  if (IsModalShown() || !m_levelClosed) return;
  m_levelEndTimer += dt;
  if (m_levelEndTimer <= names::kLevelEndDelay || (m_levelEndSound && m_levelEndSound->isPlaying())) return;
  ClearLevelLeftovers();
  LeaveCurrentRoom(true);
  ShowOverlay(false);
  if (g_player.level < m_levelCount) {
    ++g_player.level;
    g_player.stage = 0;
    ShowPanels(true);
    LoadLevel(true, false);
    SaveGame();
    m_state = kStateMap;
    return;
  }
  const std::string save = makePlayerFileName(g_player);
  if (file_exists(save)) m_fileServer.deleteFile(save);
  ShowPanels(false);
  setVisible(m_mainMenu, true);
  m_state = kStateTitle;
  m_titleScreen->Restart();
  m_scenePlayer->Play(names::kDenouementScene);
}

int GameApp::render() {
  if (!m_graphServer) return 0;
  // 1. A splash draws a whole frame of its own.
  if (m_splash && m_splash->IsRunning()) {
    m_splash->Draw();
    if (!m_firstFrameShown) {
      m_firstFrameShown = true;
      writeLog("GameApp: first frame shown");
    }
    return 0;
  }
  // 2.
  m_graphServer->beginFrame();
  if (!m_resourcesLoaded) {
    m_graphServer->endFrame();
    return 0;
  }
  if (m_scenePlayer->IsScenePlaying()) {
    m_scenePlayer->Draw();
  } else {
    // 3.
    if (m_state == kStateTitle) {
      if (m_creditsShown) {
        DrawCredits();
      } else {
        m_titleScreen->Render();
      }
    } else if (m_state == kStateRoom) {
      DrawCurrentRoom();
    }
    m_particles->DrawByIds({0});
    m_gui->Draw();
    m_particles->DrawByIds({1});
    if (m_state == kStateRoom && m_currentRoom) m_currentRoom->DrawOverPanels();
    // 4. and 5.
    if (m_state == kStateRoom && !m_busy) DrawFades();
  }
  // The pause's look, also while the window is away from the front.
  if (m_waitingForKey || !isActive()) DrawPauseOverlay();
  // 6.
  m_graphServer->endFrame();
  if (!m_firstFrameShown) {
    m_firstFrameShown = true;
    writeLog("GameApp: first frame shown");
  }
  return 0;
}

void GameApp::DrawFades() {
  aImage* image = nullptr;
  float alpha = 0.0f;
  if (m_levelClosed) {
    image = m_imageManager->getImage(names::kLevelEndFadeImage, "");
    alpha = m_levelEndTimer / names::kLevelEndDelay;
  } else if (m_regularEndCountdown != kCountdownStopped) {
    image = m_imageManager->getImage(names::kCountdownFadeImage, "");
    alpha = m_regularEndCountdown / names::kRegularEndCountdown;
  }
  if (image) image->drawAt(kRoomLeft, 0.0f, whiteWithAlpha(alpha));
}

void GameApp::DrawPauseOverlay() {
  const float pulse = 0.5f + 0.5f * std::sin(m_waitTimer * names::kPausePulseSpeed);
  if (aImage* veil = m_imageManager->getImage(names::kPauseVeilImage, "")) veil->drawAt(0.0f, 0.0f, whiteWithAlpha(0.6f + 0.4f * pulse));
  if (aImage* watch = m_imageManager->getImage(names::kPauseWatchImage, "")) {
    // A solid watch whose light pulses: nothing of the room shows through it.
    const float brightness = names::kPauseWatchDimmest + (1.0f - names::kPauseWatchDimmest) * pulse;
    const uint32_t light = static_cast<uint32_t>(std::lround(255.0f * brightness));
    watch->drawAt((kScreenWidth - watch->getWidth()) / 2.0f, (kScreenHeight - watch->getHeight()) / 2.0f,
                  0xFF000000u | light << 16 | light << 8 | light);
  }
}

// ---------------------------------------------------------------------------------------------
// Messages and screens

LRESULT GameApp::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kTextMessage) {
    if (wParam == kTextClear) {
      m_textInput.clear();
    } else if (wParam == kTextAppend) {
      if (m_textInput.size() < kMaxTextInput) m_textInput.push_back(static_cast<wchar_t>(lParam));
    } else if (wParam == kTextHandOver && m_state == kStateRoom) {
      HandTextToRoom(m_textInput);
    }
  } else if (message == kStartLevelMessage) {
    const int level = static_cast<int>(wParam);
    if (!m_resourcesLoaded || level < 1 || level > m_levelCount) {
      writeLog("GameApp: level %d cannot be started", level);
    } else {
      if (m_menuMusic) m_menuMusic->stop();
      if (m_music) m_music->stop();
      m_localeServer->reload();
      StartLevel(level);
    }
  }
  return aApplication::windowProc(window, message, wParam, lParam);
}

void GameApp::StartLevel(int level) {
  CloseOpenWindows();
  LeaveCurrentRoom(true);
  g_player.level = level;
  g_player.stage = 0;
  LoadLevel(false, true);
  ShowPanels(true);
  setVisible(m_mainMenu, false);
  GUI::EventArgs args;
  GoToMap(args);
}

// A modal window left open would keep every click from the level's screens under it.
void GameApp::CloseOpenWindows() {
  m_profiles.CloseDialogs();
  if (m_options && m_options->IsVisible(true)) {
    setVisible(m_options, false);
    ApplyPlayerOptions();
  }
  setVisible(m_gameHelp, false);
  setVisible(m_creditsBack, false);
  m_creditsShown = false;
  setVisible(m_ingameMenu, false);
  setVisible(m_confirmExit, false);
  m_busy = false;
  if (m_waitingForKey) {
    m_waitingForKey = false;
    ShowOverlay(false);
  }
}

void GameApp::ShowPanels(bool show) {
  setVisible(m_gamePanel, show);
  setVisible(m_shipMap, show);
  setVisible(m_mapInfo, show);
}

void GameApp::onDeactivate() {
  aApplication::onDeactivate();
  if (!m_waitingForKey) m_waitTimer = 0.0f;
  ShowClockPaused();
}

void GameApp::onActivate() {
  aApplication::onActivate();
  m_lastFrameTime = m_clock.getTime();
}

void GameApp::onDisplayModeChanged() {
  g_player.fullscreen = m_graphServer->isFullscreen();
  if (m_options) {
    if (GUI::Widget* control = m_options->FindChild(names::kFullscreen, true)) {
      setVisible(control->FindChild(names::kFullscreenTick, true), g_player.fullscreen);
    }
  }
}

void GameApp::ShowOverlay(bool show) {
  if (!m_overlay) return;
  m_overlay->SetVisible(show);
  if (show) m_overlay->BringToFront();
}

void GameApp::ApplyPlayerOptions() {
  if (m_graphServer) {
    if (m_graphServer->isFullscreen() != g_player.fullscreen) m_graphServer->setFullscreen(g_player.fullscreen);
    m_graphServer->setVSync(g_player.vsync);
  }
  if (m_soundManager) m_soundManager->setMasterVolume(g_player.soundVolume);
  for (aMusic* music : {m_menuMusic.get(), m_music.get()}) {
    if (music) music->setMasterVolume(g_player.musicVolume);
  }
}

void GameApp::SetMusicVolume(float volume) {
  if (m_music) m_music->setVolume(volume);
}

bool GameApp::OnQuitClicked(const GUI::EventArgs& /*args*/) {
  m_quit = true;
  return true;
}

bool GameApp::IsTipShown() const { return m_tipManager && m_tipManager->IsTipShown(); }

bool GameApp::OfferTip(const std::string& tip, GUI::Widget* at) {
  if (!m_tipManager || !at) return false;
  return m_tipManager->ShowTip(tip, guiutil::screenRect(*at), L"") && m_tipManager->IsTipShown();
}

void GameApp::SetPanelButtonPulsing(GUI::Widget* button, bool pulsing) {
  if (auto* panel = dynamic_cast<PanelButton*>(button)) panel->SetPulsing(pulsing);
}

bool GameApp::IsScenePlaying() const { return m_scenePlayer && m_scenePlayer->IsScenePlaying(); }

GUI::Widget* GameApp::FindWindow(const std::string& name) const {
  return m_gui ? m_gui->GetRootWidget()->FindChild(name, true) : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Shut-down

int GameApp::shutdown() {
  if (m_resourcesLoaded) {
    LeaveCurrentRoom(false);
    // Only a game in progress is the current player's game: the title screen holds none.
    if (m_state == kStateMap || m_state == kStateRoom) SaveGame();
  }
  m_profiles.SaveProfiles();
  if (m_resourcesLoaded) DeleteRooms();
  m_saveLoadSystem.reset();
  m_cacheServer.reset();
  m_tipManager.reset();
  m_mapAmbience.reset();
  m_titleAmbience.reset();
  m_titleScreen.reset();
  DeleteCredits();
  if (m_particles) m_particles->Clear();
  m_particles.reset();
  m_splash.reset();
  if (m_graphServer) m_graphServer->deleteFont(names::kLoadingFontName);
  m_gui.reset();
  m_scenePlayer.reset();
  m_localeServer.reset();
  s_loading = LoadingScreen();
  m_imageManager.reset();
  m_soundManager.reset();
  m_menuMusic.reset();
  m_music.reset();
  if (m_inputServer) m_inputServer->saveInputLog(kRecordPrefix);
  deleteInputServer();
  delete m_graphServer;
  m_graphServer = nullptr;
  aGraphServer::releaseDirectDraw();
  return aApplication::shutdown();
}
