// The game's application object: the engine's application frame with the game's start-up, its
// screens and one frame at a time by game state (title screen, ship map, inside a room). It owns
// the engine services and the game's managers and is the GameContext of rooms, objects and rounds.
//
// Its members are defined by concern: start-up, the frame and shut-down in gameapp.cpp; the player's
// save in gameapp_save.cpp; the level flow in gameapp_level.cpp; the salon in gameapp_salon.cpp; the
// credits in gameapp_credits.cpp; the screens' wiring and handlers in gameapp_gui.cpp; the message
// boxes in gameapp_msgbox.cpp.
#pragma once

#include "engine/kernel/a_application.h"
#include "engine/util/a_timer.h"
#include "game/core/game_context.h"
#include "game/core/message_box_queue.h"
#include "game/core/profiles_manager.h"
#include "game/core/save_load_entity.h"
#include "game/core/save_load_system.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class aCacheServer;
struct aRect;
class aCmdLine;
class aLocaleServer;
class aMusic;
class AmbientSoundSystem;
class CreditsEffect;
class ScenePlayer;
class ShipRoom;
class SpyRoom;
class SplashManager;
class TipManager;
class TitleScreen;
struct ID3DXFont;

namespace GUI {
class EventArgs;
class Server;
class Widget;
}  // namespace GUI

class GameApp : public aApplication, public SaveLoadEntity, public GameContext {
 public:
  // Game states.
  static constexpr int kStateTitle = 0;
  static constexpr int kStateMap = 1;
  static constexpr int kStateRoom = 2;
  // The private window messages: text for the current room, and start a level.
  static constexpr UINT kTextMessage = WM_USER;
  static constexpr UINT kStartLevelMessage = WM_USER + 1;
  // wParam of kTextMessage: clear the text, add the character lParam, hand the text to the room.
  static constexpr WPARAM kTextClear = 0;
  static constexpr WPARAM kTextAppend = 1;
  static constexpr WPARAM kTextHandOver = 2;
  // The text the private message builds up is held to this many characters.
  static constexpr size_t kMaxTextInput = 256;
  // The regular-end countdown is not running.
  static constexpr float kCountdownStopped = -47038608.0f;

  // dataFolder: where the "data" assign points; empty for the program's own (findDataFolder).
  explicit GameApp(const std::string& dataFolder = std::string());
  ~GameApp() override;

  int init(const char* title, HINSTANCE instance, const char* commandLine, const char* maker) override;
  int shutdown() override;
  // Builds the servers and managers, starts the splashes and runs the engine's loop.
  int run() override;
  LRESULT windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  // One frame by game state; E_ABORT once the player quit.
  int update() override;
  int render() override;
  // Away from the front the game stands still and shows it, the clock reading "Paused"; back in
  // front it goes on by itself, the time away not counted.
  void onDeactivate() override;
  void onActivate() override;
  void onDisplayModeChanged() override;

  // The folder that the "data" assign names: data/ beside the program, else the source tree's.
  static std::string findDataFolder();

  const aCmdLine* getCmdLine() const { return m_cmdLine.get(); }

  // ---- Start-up and the frame (gameapp.cpp) ----
  // Everything run does before the engine's loop: levels counted, profiles loaded, the servers, the
  // texts, the main image list, the managers and the first splash. False when the graphics server
  // could not be made (its error was shown).
  bool StartUp();
  // Once, on the first frame after the splashes: the lists, the GUI and every screen.
  void LoadResources();
  // The loading screen: -1 restarts it; other values draw a frame of it when enough time passed.
  static void OnLoadingProgress(int progress);
  // Leaves any room and starts the level at stage 0 on the ship map; saving stays off for the run.
  void StartLevel(int level);
  // The dialogs, menus and the pause a level started by message finds open are closed, each as its
  // cancel would.
  void CloseOpenWindows();
  void ApplyPlayerOptions();
  // The pulsing panel lights and the salon and detective pairs of the game panel.
  void UpdatePanelButtons();
  // The salon and detective pairs: shown by level and room, open while they have something to
  // offer, each seal shown while something new waits behind it (an unasked question, evidence not
  // yet looked at).
  void ShowPanelPairs();
  // The plan's counts, the panel's pairs and the clock as the game stands now, in the same frame.
  void ShowGameState();
  // The game panel, the ship map and its panel.
  void ShowPanels(bool show);
  bool OnQuitClicked(const GUI::EventArgs& args);
  bool IsTipShown() const;
  // Offers a tip at the widget's centre; true when it was shown.
  bool OfferTip(const std::string& tip, GUI::Widget* at);
  // A panel button (of the game's kind) pulses or stops.
  static void SetPanelButtonPulsing(GUI::Widget* button, bool pulsing);

  int GetState() const { return m_state; }
  bool AreResourcesLoaded() const { return m_resourcesLoaded; }
  // The last frame's seconds (0 for a stalled frame).
  float GetFrameTime() const { return m_dt; }
  const std::wstring& GetTextInput() const { return m_textInput; }
  bool IsSaveDisabled() const { return m_saveDisabled; }
  SplashManager* GetSplashManager() const { return m_splash.get(); }
  TitleScreen* GetTitleScreen() const { return m_titleScreen.get(); }
  ScenePlayer* GetScenePlayer() const { return m_scenePlayer.get(); }
  GUI::Server* GetGui() const { return m_gui.get(); }

  // ---- GameContext ----
  aImageManager* GetImageManager() override { return m_imageManager.get(); }
  aSoundManager* GetSoundManager() override { return m_soundManager.get(); }
  ParticlesManager* GetParticlesManager() override { return m_particles.get(); }
  int GetLevelCount() const override { return m_levelCount; }
  bool IsLevelComplete() override;
  void CloseLevel() override;
  int GetHintState() override;
  int GetHintsLeft() const override { return m_hintsLeft; }
  void SetHintsLeft(int hints) override { m_hintsLeft = hints; }
  void ShowOverlay(bool show);
  void UpdateMapProgress() override;
  void ShowHelp() override;
  void SetMusicVolume(float volume) override;
  bool QueueMessageBox(const std::string& box, int flags, const std::wstring& text, aImage* image, aSound* sound) override;
  bool ShowMessageBox(const std::string& box, int flags, const std::string& textKey, aImage* image, aSound* sound) override;
  bool ShowMessageBoxPart(const std::string& box, int flags, const std::string& textKey, aImage* image, const aRect& part,
                          aSound* sound) override;
  bool IsModalShown() override;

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
  // Restores the current player's game from the save. False when there is none or it is damaged
  // (a damaged file is kept beside it): the caller then starts a new game.
  bool LoadGame();
  // What a game starts from: the tips' counters, every room, the map's first message to come.
  void ResetGame();

  // Loads the current player's level and stage (the level flow fills it). disableSave disables
  // saving for the rest of the run.
  virtual void LoadLevel(bool playOpeningScene, bool disableSave);

  // ---- Screens and their wiring (gameapp_gui.cpp) ----
  // After the GUI script: the shell's windows by name, the widgets inside their own windows, the
  // room buttons of the ship map, and every handler below.
  void SetupGui();
  // Profile dialogs: set up, open, and opened at the end of loading on the first run.
  void SetupProfileDialogs();
  bool IsProfileDialogOpen() const;
  void OpenProfilesAtStart();
  // Every frame: the page turn ends once its animation has stopped, and a room preview that has
  // faded out is hidden.
  void UpdateScreens();
  // Main menu.
  bool OnStartClicked(const GUI::EventArgs& args);
  bool OnChangeProfileClicked(const GUI::EventArgs& args);
  bool OnCreditsClicked(const GUI::EventArgs& args);
  bool OnCreditsBackClicked(const GUI::EventArgs& args);
  // Opens the survey page, only an http or https address.
  bool OnSurveyClicked(const GUI::EventArgs& args);
  // Options: the sliders change the volumes at once; apply keeps them in the profile, cancel goes
  // back to the profile's.
  bool OnOptionsClicked(const GUI::EventArgs& args);
  bool OnOptionsShown(const GUI::EventArgs& args);
  bool OnSoundVolumeChanged(const GUI::EventArgs& args);
  bool OnMusicVolumeChanged(const GUI::EventArgs& args);
  bool OnFullscreenClicked(const GUI::EventArgs& args);
  bool OnShowTipsClicked(const GUI::EventArgs& args);
  bool OnApplyClicked(const GUI::EventArgs& args);
  bool OnCancelClicked(const GUI::EventArgs& args);
  // Help: the pages by level and room, the next button wraps.
  bool OnHelpClicked(const GUI::EventArgs& args);
  bool ShowHelpPage(const GUI::EventArgs& args);
  bool OnHelpOkClicked(const GUI::EventArgs& args);
  // The page at the help index shows, with the next button's label of the page after it.
  void DisplayHelpPage();
  const std::vector<int>& GetHelpPages() const { return m_helpPages; }
  int GetHelpIndex() const { return m_helpIndex; }
  // Game panel.
  bool OnHintClicked(const GUI::EventArgs& args);
  bool DrawClock(const GUI::EventArgs& args);
  bool OnClockClicked(const GUI::EventArgs& args);
  bool GoToMap(const GUI::EventArgs& args);
  bool OnSalonClicked(const GUI::EventArgs& args);
  bool OnDetectiveClicked(const GUI::EventArgs& args);
  bool OnBackClicked(const GUI::EventArgs& args);
  // Ship map.
  bool OnRoomButtonClicked(const GUI::EventArgs& args);
  bool OnRoomButtonEnter(const GUI::EventArgs& args);
  bool OnRoomButtonLeave(const GUI::EventArgs& args);
  bool OnRoomPhotoClicked(const GUI::EventArgs& args);
  bool ShowSuspectBio(const GUI::EventArgs& args);
  const std::vector<GUI::Widget*>& GetRoomButtons() const { return m_roomButtons; }
  // In-game menu and the exit confirmation.
  bool OnMenuClicked(const GUI::EventArgs& args);
  bool OnResumeClicked(const GUI::EventArgs& args);
  bool OnMenuMapClicked(const GUI::EventArgs& args);
  bool OnExitClicked(const GUI::EventArgs& args);
  bool OnConfirmClicked(const GUI::EventArgs& args);

  // ---- Message boxes (gameapp_msgbox.cpp) ----
  // A box with a part of an image (one face of a strip).
  bool QueueMessageBoxPart(const std::string& box, int flags, const std::wstring& text, const aImage* image,
                           const aRect& part, aSound* sound);
  bool OnMessageBoxButton(const GUI::EventArgs& args);
  const MessageBoxQueue& GetMessageBoxes() const { return m_messageBoxes; }

  // ---- The level flow (gameapp_level.cpp) ----
  // The detective's room, the salon and a search room for every room button of the ship map, once.
  void CreateRooms();
  void DeleteRooms();
  // Makes the room current: from the map, or from another room.
  void EnterRoom(const std::string& name);
  // The current room is left, with the sound unless it is null (and forgotten when forget is set).
  void LeaveCurrentRoom(bool forget, aSound* sound = nullptr);
  // The current room's frame, and what the game makes of a search room's finds, cheats and ends.
  void UpdateCurrentRoom();
  // The level clock: runs only inside a room with nothing else asking for the player's attention.
  void UpdateTimerDisplay();
  // The clock reads "Paused".
  void ShowClockPaused();
  void UpdateRoomAmbience(float dt);
  void DrawCurrentRoom();
  // The text of the private message to the current room, when it is a search room. False when
  // nobody took it.
  bool HandTextToRoom(const std::wstring& text);
  bool IsInSalon() const;
  bool IsInDetectiveRoom() const;
  // The cabin's board holds evidence the player has not looked at.
  bool HasNewEvidence() const;
  // The night is searched and its round not yet played, and the player is elsewhere.
  bool IsRoundWaiting();
  // What a finished level leaves behind before the next one is loaded.
  void ClearLevelLeftovers();
  // The room takes part in the current level.
  bool IsRoomAvailable(const std::string& name) const;
  ShipRoom* GetRoom(const std::string& name) const;
  ShipRoom* GetCurrentRoom() const { return m_currentRoom; }
  const std::vector<std::string>& GetLevelRooms() const { return m_levelRooms; }
  float GetTimeLeft() const { return m_timeLeft; }
  bool IsClockPaused() const { return m_clockPaused; }
  bool IsRegularEndReached() const { return m_regularEndReached; }
  bool IsLevelClosed() const { return m_levelClosed; }
  float GetRegularEndCountdown() const { return m_regularEndCountdown; }
  // The music of the level's line of the playlist (a short list is taken round again).
  std::string GetLevelMusic(int level) const;

  // A completed clue item ("room.item"): its clue key goes to the salon, the key itself to the
  // detective's room as evidence.
  void PassClueOn(const std::string& evidenceKey);

  // ---- The salon (gameapp_salon.cpp) and the credits (gameapp_credits.cpp) ----
  // The salon: made beside the other rooms, told of every clue key, asked whether a clue opened a
  // question and how many questions are open.
  void CreateSalon();
  void PassClueToSalon(const std::string& clueKey);
  int GetSalonOpenCount() const;
  // Credits.
  void CreateCredits();
  void DeleteCredits();
  void UpdateCredits(float dt);
  void DrawCredits();

 protected:
  // A cut scene plays (the scene player answers it).
  virtual bool IsScenePlaying() const;
  // The entities saved after "app", in order: the tip manager, then every room by ascending name
  // (each room saves its own children).
  virtual std::vector<SaveLoadEntity*> GetSavedChildren();

  // The frame's steps that need the state of a whole frame.
  void UpdateOutsideRoom(float dt);
  void UpdateLevelEnd(float dt);
  void DrawLoadingScreen();
  void DrawFades();
  void DrawPauseOverlay();
  // The settings file's values.
  void ReadSettings();
  // The cache list's targets are made, when they all lie under the data or user-data folder.
  void RunCache();
  int CountLevels() const;
  GUI::Widget* FindWindow(const std::string& name) const;
  // The level's parts of the map: its picture ("<frame>,<strip>"), the suspects' faces and texts,
  // and a room button's sign of a complete room or its count of things still hidden.
  void ShowLevelImage(const std::string& value);
  void ShowSuspectFaces();
  void ShowRoomState(SpyRoom& room);

  std::string m_dataFolder;
  // The players' profiles file and, later, its dialogs.
  ProfilesManager m_profiles;
  std::unique_ptr<SaveLoadSystem> m_saveLoadSystem;
  std::unique_ptr<aCacheServer> m_cacheServer;
  std::unique_ptr<aLocaleServer> m_localeServer;
  std::unique_ptr<aImageManager> m_imageManager;
  std::unique_ptr<aSoundManager> m_soundManager;
  std::unique_ptr<ParticlesManager> m_particles;
  std::unique_ptr<GUI::Server> m_gui;
  std::unique_ptr<TipManager> m_tipManager;
  std::unique_ptr<SplashManager> m_splash;
  std::unique_ptr<TitleScreen> m_titleScreen;
  std::unique_ptr<CreditsEffect> m_credits;
  std::unique_ptr<ScenePlayer> m_scenePlayer;
  std::unique_ptr<AmbientSoundSystem> m_mapAmbience;
  std::unique_ptr<AmbientSoundSystem> m_titleAmbience;
  std::unique_ptr<aMusic> m_menuMusic;
  // The level's music (the level flow makes it).
  std::unique_ptr<aMusic> m_music;
  // The loading screen's font; the graphics server fills it (and again after a reset).
  ID3DXFont* m_loadingFont = nullptr;

  // ---- The frame ----
  aTimer m_clock{false};
  float m_lastFrameTime = 0.0f;
  float m_dt = 0.0f;
  int m_state = kStateTitle;
  bool m_resourcesLoaded = false;
  bool m_quit = false;
  // No frame step of the level while set (the in-game menu is open).
  bool m_busy = false;
  // The pause overlay waits for a key or a click.
  bool m_waitingForKey = false;
  float m_waitTimer = 0.0f;
  // The profiles dialog chose a player: the menu greets them once the dialog is closed.
  bool m_profileNamePending = false;
  bool m_creditsShown = false;
  bool m_firstFrameShown = false;
  std::wstring m_textInput;
  int m_levelCount = 0;
  // Phase of the two pulsing lights of the map panel.
  float m_mapPulsePhase = 0.0f;
  // The room preview's opacity while it fades.
  float m_roomPhotoFade = 0.0f;
  // The search room the back button returns to.
  std::string m_rememberedRoom;

  // ---- Rooms ----
  // Owned, by room name.
  std::map<std::string, ShipRoom*> m_rooms;
  ShipRoom* m_currentRoom = nullptr;
  // The ship map's room buttons, in the script's order: the search rooms of the game.
  std::vector<GUI::Widget*> m_roomButtons;
  // The rooms of the current level: the salon, the detective's room, then the level file's rooms.
  std::vector<std::string> m_levelRooms;

  // ---- Windows of the GUI script (owned by the GUI) ----
  GUI::Widget* m_gamePanel = nullptr;
  GUI::Widget* m_shipMap = nullptr;
  GUI::Widget* m_mapInfo = nullptr;
  GUI::Widget* m_mainMenu = nullptr;
  GUI::Widget* m_userName = nullptr;
  GUI::Widget* m_overlay = nullptr;
  GUI::Widget* m_options = nullptr;
  GUI::Widget* m_gameHelp = nullptr;
  GUI::Widget* m_roomPhoto = nullptr;
  GUI::Widget* m_quitButton = nullptr;
  GUI::Widget* m_mapLights[2] = {nullptr, nullptr};
  GUI::Widget* m_salonButton = nullptr;
  GUI::Widget* m_salonHereButton = nullptr;
  GUI::Widget* m_detectiveButton = nullptr;
  GUI::Widget* m_detectiveHereButton = nullptr;
  GUI::Widget* m_pageTurn = nullptr;
  GUI::Widget* m_creditsBack = nullptr;
  GUI::Widget* m_clockButton = nullptr;
  GUI::Widget* m_ingameMenu = nullptr;
  GUI::Widget* m_confirmExit = nullptr;
  GUI::Widget* m_backButton = nullptr;
  // Options: the two sliders with their labels and the ticks of the two switches.
  GUI::Widget* m_soundSlider = nullptr;
  GUI::Widget* m_musicSlider = nullptr;
  GUI::Widget* m_soundValue = nullptr;
  GUI::Widget* m_musicValue = nullptr;
  GUI::Widget* m_fullscreenTick = nullptr;
  GUI::Widget* m_showTipsTick = nullptr;
  // Help: its pages, the next button and its labels, one per page it leads to.
  GUI::Widget* m_helpPageWidgets[3] = {nullptr, nullptr, nullptr};
  GUI::Widget* m_helpNext = nullptr;
  GUI::Widget* m_helpNextLabels[3] = {nullptr, nullptr, nullptr};
  // The clock's face, hand, glass and warning glow (fetched at the first drawing) and the warning's
  // pulse.
  aImage* m_clockImages[4] = {nullptr, nullptr, nullptr, nullptr};
  bool m_clockImagesFetched = false;
  float m_clockWarningPhase = 0.0f;
  // The page numbers shown now and the index of the one on screen.
  std::vector<int> m_helpPages;
  int m_helpIndex = 0;

  // ---- Sounds of the shell (owned by the sound manager) ----
  aSound* m_levelEndSound = nullptr;
  aSound* m_levelFailedSound = nullptr;
  aSound* m_lowTimeSound = nullptr;
  aSound* m_roomEnterSound = nullptr;
  aSound* m_roomExitSound = nullptr;
  aSound* m_roomClearSound = nullptr;
  aSound* m_showHintSound = nullptr;
  aSound* m_multiClickSound = nullptr;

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
  // Seconds since the regular end, or kCountdownStopped.
  float m_regularEndCountdown = kCountdownStopped;
  // A find raised something new in the salon, or in the detective's room: its tip is offered once
  // the plan shows; the seals are read from the rooms.
  bool m_salonFlag = false;
  bool m_detectiveFlag = false;
  // The ship map's first-visit message was queued in this game.
  bool m_mapSeen = false;
  // Set for the rest of the run once a level was started by message: nothing is saved then.
  bool m_saveDisabled = false;
  // Objects the level may leave unfound.
  int m_randomLeft = 0;
  // The level clock stands still; the one-bit toggle that lets a change through every other frame
  // it differs; the low-time warning was given.
  bool m_clockPaused = false;
  bool m_clockToggle = false;
  bool m_lowTimeWarningGiven = false;
  // Totals over the level's search rooms for the map and the level's end: clues found and wanted,
  // objects found and wanted, rooms not yet complete; what the salon has open.
  int m_cluesDone = 0;
  int m_cluesGoal = 0;
  int m_objectsFound = 0;
  int m_objectsTotal = 0;
  int m_roomsLeft = 0;
  int m_salonOpen = 0;
  GUI::Widget* m_timerText = nullptr;

 private:
  // The input-log switches of the command line: "-record", and "-play" with a log's name.
  void startInputLog();

  // What closing the last message box does (gameapp_msgbox.cpp).
  class BoxActions : public MessageBoxQueue::Actions {
   public:
    explicit BoxActions(GameApp& app) : m_app(app) {}
    void GoToMap() override;
    void EnterSalon() override;
    void EnterDetectiveRoom() override;
    void HighlightRoomButtons() override;
    void CloseLevel() override;
    void RestartLevel() override;

   private:
    GameApp& m_app;
  };
  BoxActions m_boxActions{*this};
  MessageBoxQueue m_messageBoxes{m_boxActions};

  std::unique_ptr<aCmdLine> m_cmdLine;
};
