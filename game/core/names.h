// Every name the game looks up in its data (files, sections, keys, windows, widgets, pictures,
// sounds, cursors, particle templates, tips) and the game's tuning constants. Code uses these, never
// a second literal; the content check test reads the same table. Grouped by the screen or room
// that reads them.
#pragma once

namespace names {

// ---- Files of the shell ----
inline constexpr const char kSettingsFile[] = "data:settings.ini";
inline constexpr const char kSettingsSection[] = "Game";
inline constexpr const char kSupportTextKey[] = "SupportText";
inline constexpr const char kCacheList[] = "data:cache/CacheList.txt";
inline constexpr const char kLocaleFolder[] = "data:loc/";
// The six text files of the locale server, loaded at start-up.
inline constexpr const char* const kLocaleFiles[] = {"menu.txt", "game.txt", "boxes.txt", "tips.txt", "levels.txt", "talks.txt"};
inline constexpr const char kSplashList[] = "data:splash/splash.ini";
inline constexpr const char kSplashSection[] = "splash";
inline constexpr const char kSplashFileKey[] = "file";
// printf pattern of a level file by its number (1, 2, ...).
inline constexpr const char kLevelFilePattern[] = "data:levels/level%d.ini";
inline constexpr const char kMainImageList[] = "data:images/main/ImageList.txt";
inline constexpr const char kImageList[] = "data:images/ImageList.txt";
inline constexpr const char kMapImageList[] = "data:images/map/ImageList.txt";
inline constexpr const char kTitleImageList[] = "data:images/title/ImageList.txt";
inline constexpr const char kTitleGroup[] = "title";
inline constexpr const char kCluesImageList[] = "data:images/clues/ImageList.txt";
inline constexpr const char kParticlesImageList[] = "data:particles/ImageList.txt";
inline constexpr const char kParticlesFolder[] = "data:particles/";
inline constexpr const char kParticlesConfig[] = "data:particles/Config.ini";
inline constexpr const char kSoundList[] = "data:sounds/SoundList.txt";
inline constexpr const char kAmbientSoundList[] = "data:sounds/ambient/SoundList.txt";
inline constexpr const char kTitleAmbience[] = "data:sounds/ambient/title_screen.ini";
inline constexpr const char kMapAmbience[] = "data:sounds/ambient/map.ini";
inline constexpr const char kMainGuiScript[] = "data:gui/main.agui";
inline constexpr const char kMenuMusic[] = "data:music/menu.ogg";
inline constexpr const char kMusicFolder[] = "data:music/";
inline constexpr const char kPlaylist[] = "data:music/playlist.txt";
inline constexpr const char kCreditsImageList[] = "data:images/credits/ImageList.txt";
inline constexpr const char kCreditsGroup[] = "credits";
inline constexpr const char kCreditsFile[] = "data:credits.ini";
inline constexpr const char kTipsFile[] = "data:tips.ini";
inline constexpr const char kSignatureFile[] = "data:signature.txt";
inline constexpr const char kScenesFolder[] = "data:scenes/";
inline constexpr const char kDenouementScene[] = "denouement.swf";
inline constexpr const char kRoomsFolder[] = "data:rooms/";

// ---- Start-up and frame ----
// The game's picture, whatever the window or screen shows it on.
inline constexpr int kScreenWidth = 800;
inline constexpr int kScreenHeight = 600;
// The loading screen's system font: its name in the graphics server and its face.
inline constexpr const char kLoadingFontName[] = "ldfnt";
inline constexpr const char kLoadingFontFace[] = "Arial";
// The loading screen's pictures (main image list, no group): the backdrop (800x600 at 0,0), a ship's
// wheel that turns about its centre at kLoadingWheelCentre, the brass hub drawn unturned over it,
// and the caption card at kLoadingCaptionPos.
inline constexpr const char kLoadingBackImage[] = "loading_back";
inline constexpr const char kLoadingWheelImage[] = "loading_wheel";
inline constexpr const char kLoadingHubImage[] = "loading_hub";
inline constexpr const char kLoadingCaptionImage[] = "loading_caption";
inline constexpr float kLoadingWheelCentre[2] = {400.0f, 300.0f};
inline constexpr float kLoadingCaptionPos[2] = {300.0f, 420.0f};
// Radians per second of the wheel, and the least time between two drawings of the loading screen.
inline constexpr float kLoadingWheelSpeed = 1.6f;
inline constexpr float kLoadingRedrawInterval = 0.05f;
// A frame longer than this is a stall and counts as no time at all.
inline constexpr float kStallLimit = 0.5f;
// The length of every frame while an input log records or plays.
inline constexpr float kInputLogFrameTime = 1.0f / 60.0f;
// The level's end and the regular-end countdown last this long before the game moves on.
inline constexpr float kLevelEndDelay = 3.0f;
inline constexpr float kRegularEndCountdown = 3.0f;
// Seconds of level time a cheat (clicking about at random) costs.
inline constexpr float kCheatPenalty = 30.0f;
// The low-time warning starts at this many seconds left.
inline constexpr int kLowTimeSeconds = 120;
// Fade pictures (no group) drawn over a room: the level's end fades in over kLevelEndDelay, the
// regular-end countdown fades with its clock. Both are 660x600 at the room's place.
inline constexpr const char kLevelEndFadeImage[] = "fade_level_end";
inline constexpr const char kCountdownFadeImage[] = "fade_countdown";
// The pause overlay's two pictures that pulse while the game waits for a key: a veil over the
// whole screen and a stopped pocket watch centred on it.
inline constexpr const char kPauseVeilImage[] = "pause_veil";
inline constexpr const char kPauseWatchImage[] = "pause_watch";
inline constexpr float kPausePulseSpeed = 3.0f;  // radians of the pulse per second
inline constexpr float kPauseWatchDimmest = 0.78f;  // the pause watch's light at the low of its pulse
// The clock of the game panel, drawn over "timer_text": face, hand (turned about its centre), glass
// and the low-time warning glow, all the size of the clock's picture (kClockSize square).
inline constexpr const char kClockFaceImage[] = "clock_face";
inline constexpr const char kClockHandImage[] = "clock_hand";
inline constexpr const char kClockGlassImage[] = "clock_glass";
inline constexpr const char kClockWarningImage[] = "clock_warning";
inline constexpr int kClockSize = 96;
inline constexpr float kClockHandSpeed = 1.0f;        // radians per second
inline constexpr float kClockWarningPulseSpeed = 6.0f;  // radians of the warning's pulse per second
// The two map-panel lights that pulse on the ship map: alpha = base + amplitude * sin(phase).
inline constexpr float kMapPulseSpeed = 2.5f;
inline constexpr float kMapPulseBase = 0.65f;
inline constexpr float kMapPulseAmplitude = 0.35f;
// The map's room preview fades out at this many alpha units per second.
inline constexpr float kRoomPhotoFadeSpeed = 2.0f;
// Number formats: the clock ("%02d:%02d" is fixed), the hint button's label, the volume labels (a
// percentage), a room button's counter of objects still hidden.
inline constexpr const char kHintCountFormat[] = "%d";
inline constexpr const char kVolumeFormat[] = "%d%%";
inline constexpr const char kRoomCounterFormat[] = "%d";

// The key of the settings file's value that becomes the crash message's support text is above
// (kSupportTextKey); the survey page the main menu opens, and how.
inline constexpr const char kSurveyAddress[] = "https://vesperdale.example.org/survey";
inline constexpr const char kSurveyVerb[] = "open";

// ---- Ambient sounds: keys of an ambient file's sections (one section per sound) ----
// Lists of numbers taken two by two as (min, max) ranges.
inline constexpr const char kAmbientInitialDelaysKey[] = "initialdelays";
inline constexpr const char kAmbientDelaysKey[] = "delays";
inline constexpr const char kAmbientVolumesKey[] = "volumes";
inline constexpr const char kAmbientPansKey[] = "pans";
// Non-zero: the sound loops for a duration drawn from the durations (negative: for ever).
inline constexpr const char kAmbientLoopKey[] = "loop";
inline constexpr const char kAmbientDurationsKey[] = "durations";
inline constexpr const char kAmbientFadeTimeKey[] = "fadetime";
// Seconds of fade in and out of a looped play when the section gives none.
inline constexpr float kAmbientDefaultFadeTime = 1.0f;

// ---- Particles: keys of a template's section in the particle configuration ----
// The particle file, relative to the particles folder.
inline constexpr const char kParticleFileKey[] = "file";
// "x y width height" of the part of the image the particles show.
inline constexpr const char kParticleRectKey[] = "rect";
// The particle image, by its name in the image manager (no group).
inline constexpr const char kParticleImageKey[] = "image";

// ---- Game application: rooms, windows, widgets, sounds ----
// The salon and the detective's room: room names, data folders under data:rooms/ and save names.
inline constexpr const char kSalonRoom[] = "salon";
inline constexpr const char kDetectiveRoom[] = "dolbrec";
// The three suspects, in the order of their faces: the face strip's frame i + 1 is kSuspects[i],
// frame 0 is the detective. "<suspect>.name" and "<suspect>.bio" are their texts.
inline constexpr const char* const kSuspects[] = {"ferrant", "ashcombe", "venn"};
inline constexpr const char kFaceStripImage[] = "face";  // no group; frames of kFaceWidth x kFaceHeight side by side
inline constexpr int kFaceWidth = 96;
inline constexpr int kFaceHeight = 112;
// The level file's "General" key of the map's level picture: "<frame>,<image>", a frame of
// kLevelImageWidth x kLevelImageHeight in the named strip (map image list, no group).
inline constexpr const char kLevelImageKey[] = "MapImage";
inline constexpr int kLevelImageWidth = 200;
inline constexpr int kLevelImageHeight = 130;

// Top-level windows of data:gui/main.agui.
inline constexpr const char kGamePanel[] = "game_panel";          // window, x 0..140
inline constexpr const char kPageTurn[] = "page_turn";            // staticanim, AnimType noloop, over the room
inline constexpr const char kShipMap[] = "ship_map";              // window; its roombutton children are the rooms
inline constexpr const char kMapInfo[] = "map_info";              // window over the map
inline constexpr const char kTitleScreen[] = "title_screen";      // window: the main menu
inline constexpr const char kCreditsBack[] = "credits_back";      // imagebutton
inline constexpr const char kRoomPhoto[] = "room_photo";          // staticimage
inline constexpr const char kGameHelp[] = "gamehelp";             // window
inline constexpr const char kOptions[] = "options";               // window (its Show event sets the controls)
inline constexpr const char kIngameMenu[] = "ingame_menu";        // window
inline constexpr const char kConfirmExit[] = "confirm_exit";      // window with btn_yes and btn_no
inline constexpr const char kOverlay[] = "overlay";               // window: catches every click, draws nothing
// Main menu (children of title_screen).
inline constexpr const char kUserName[] = "user_name";            // statictext
inline constexpr const char kBtnStart[] = "btn_start";
inline constexpr const char kBtnChangeProfile[] = "change_profile";
inline constexpr const char kBtnOptions[] = "btn_options";
inline constexpr const char kBtnCredits[] = "btn_credits";
inline constexpr const char kBtnQuit[] = "btn_quit";
inline constexpr const char kBtnSurvey[] = "survey";
inline constexpr const char kBtnHelpMenu[] = "btn_help";
// Options (children of options).
inline constexpr const char kSoundSlider[] = "sound_volume";      // slider with sound_volume_auto_thumb
inline constexpr const char kMusicSlider[] = "music_volume";      // slider with music_volume_auto_thumb
inline constexpr const char kSoundValue[] = "sound_volume_value";  // statictext
inline constexpr const char kMusicValue[] = "music_volume_value";  // statictext
inline constexpr const char kFullscreen[] = "fullscreen";          // imagebutton holding its tick
inline constexpr const char kShowTips[] = "show_tips";             // imagebutton holding its tick
inline constexpr const char kFullscreenTick[] = "fullscreen_tick";  // staticimage, child of fullscreen
inline constexpr const char kShowTipsTick[] = "show_tips_tick";     // staticimage, child of show_tips
inline constexpr const char kBtnApply[] = "btn_apply";
inline constexpr const char kBtnCancel[] = "btn_cancel";
// Game panel (children of game_panel).
inline constexpr const char kClock[] = "clock";                   // imagebutton: a click pauses
inline constexpr const char kTimerText[] = "timer_text";          // statictext, NotifyRender 1
inline constexpr const char kBtnHint[] = "btn_hint";              // hintbutton; first child = the count
inline constexpr const char kBtnMap[] = "btn_msal";               // imagebutton: to the ship map
inline constexpr const char kBtnMenu[] = "btn_menu";              // imagebutton: the in-game menu
inline constexpr const char kBtnHelpPanel[] = "help";             // imagebutton
inline constexpr const char kBtnSalon[] = "btn_salon";            // panelbutton, shown elsewhere
inline constexpr const char kBtnSalonHere[] = "btn_salon_here";   // imagebutton, shown in the salon
inline constexpr const char kBtnDetective[] = "btn_detective";    // panelbutton
inline constexpr const char kBtnDetectiveHere[] = "btn_detective_here";  // imagebutton
inline constexpr const char kNewSign[] = "new_sign";              // staticimage, child of each panel button
inline constexpr const char kBtnBack[] = "btn_back";              // imagebutton: back to the last search room
inline constexpr const char kInvHeader[] = "INV_HEADER";          // statictext: "level_header"
inline constexpr const char kInvName[] = "INV_NAME";              // statictext: the level's title
// Ship map and its panel.
inline constexpr const char kMapLevelTitle[] = "map_level_title";  // statictext
inline constexpr const char kMapLevelNum[] = "map_level_num";      // statictext
inline constexpr const char kMapLevelImage[] = "map_level_image";  // staticimage
inline constexpr const char kMapRoomsLeft[] = "map_rooms_left";    // statictext; text key of the same name
inline constexpr const char kMapItemsLeft[] = "map_items_left";    // statictext; text key of the same name
inline constexpr const char kMapLightA[] = "map_beacon";           // staticimage, pulses
inline constexpr const char kMapLightB[] = "map_lantern";          // staticimage, pulses
inline constexpr const char kFace[] = "face";                      // staticimages in map_info, Tag = face frame
// The room preview's picture of a room (map image list, no group): this prefix + the room's name.
inline constexpr const char kRoomPhotoPrefix[] = "photo_";
// Children of every room button (looked up inside the button): caption first, then these.
inline constexpr const char kRoomDoneSign[] = "done";              // staticimage
inline constexpr const char kRoomCounter[] = "counter";            // statictext
// In-game menu (children of ingame_menu) and the exit confirmation.
inline constexpr const char kBtnResume[] = "resume";
inline constexpr const char kBtnMenuMap[] = "to_map";
inline constexpr const char kBtnMenuOptions[] = "menu_options";
inline constexpr const char kBtnExit[] = "exit";
inline constexpr const char kBtnYes[] = "btn_yes";
inline constexpr const char kBtnNo[] = "btn_no";
// Help (children of gamehelp): three pages and the next button with one child per page it leads to.
inline constexpr const char kHelpOk[] = "ok";
inline constexpr const char* const kHelpPages[] = {"help_page0", "help_page1", "help_page2"};  // windows
inline constexpr const char kHelpNext[] = "help_next";             // imagebutton
inline constexpr const char* const kHelpNextLabels[] = {"help_next0", "help_next1", "help_next2"};  // statictext
// The words of the button that closes the help: back to the voyage while one is open, else only
// closing it.
inline constexpr const char kHelpOkKey[] = "help.ok";
inline constexpr const char kHelpCloseKey[] = "help.close";
// Text keys the shell formats or sets itself ("user_name", "map_first_time" and "level_header" take
// an argument; lev<N>.title and lev<N>.regular_end come from makeLevelFileName).
inline constexpr const char kUserNameKey[] = "user_name";
inline constexpr const char kMapFirstTimeKey[] = "map_first_time";
inline constexpr const char kTimePausedKey[] = "time_paused";
inline constexpr const char kLevelHeaderKey[] = "level_header";
inline constexpr const char kLevelTitleSuffix[] = "title";
inline constexpr const char kRegularEndSuffix[] = "regular_end";
inline constexpr const char kBioSuffix[] = ".bio";
inline constexpr const char kNameSuffix[] = ".name";
// Sounds of the shell (data:sounds/SoundList.txt, no group).
inline constexpr const char kLevelEndSound[] = "level_end";
inline constexpr const char kLevelFailedSound[] = "level_failed";
inline constexpr const char kLowTimeSound[] = "low_time";
inline constexpr const char kRoomEnterSound[] = "room_enter";
inline constexpr const char kRoomExitSound[] = "room_exit";
inline constexpr const char kRoomClearSound[] = "room_clear";
inline constexpr const char kShowHintSound[] = "show_hint";
inline constexpr const char kMultiClickSound[] = "multiclick";
inline constexpr const char kClickSound[] = "click";        // buttons' SoundClick in the script
// Mouse cursors of the GUI script: the arrow everywhere, the hand over a message box, and over a
// search room's picture the hand where a click opens what the pointer is on (a drawer, a lid, a
// cloth over something).
inline constexpr const char kDefaultCursor[] = "arrow";
inline constexpr const char kMessageBoxCursor[] = "hand";
inline constexpr const char kOpensCursor[] = "hand";

// ---- Saves ----
// Save names of the records the shell writes.
inline constexpr const char kAppSaveName[] = "app";
inline constexpr const char kProfilesSaveName[] = "<profiles>";
// A player's save: the saved-games folder, the profile name in hexadecimal, this extension. The
// profiles file (kProfilesFile) lies in the user-data folder.
inline constexpr const char kPlayerSaveExtension[] = ".dat";

// ---- Message boxes ----
inline constexpr const char kMsgContainerError[] = "msgbox_container_error";
inline constexpr const char kMsgCheaterWarning[] = "msgbox_cheater_warning";
inline constexpr const char kMsgClue[] = "msgbox_clue";
inline constexpr const char kMsgComment[] = "msgbox_comment";
inline constexpr const char kMsgClue2[] = "msgbox_clue_2";
inline constexpr const char kMsgComment2[] = "msgbox_comment_2";
inline constexpr const char kMsgText[] = "msgbox_text";
inline constexpr const char kMsgImage[] = "msgbox_image";
inline constexpr const char kMsgRoomClear[] = "msgbox_roomclear";
// The box between "msgbox_roomclear" and "msgbox_timeover": a bonus round's "completed" text.
inline constexpr const char kMsgCompleted[] = "msgbox_completed";
inline constexpr const char kMsgTimeOver[] = "msgbox_timeover";
inline constexpr const char kMsgSuspectBio[] = "msgbox_suspect_bio";
inline constexpr const char kMsgColonelQuist[] = "msgbox_colonel_quist";
inline constexpr const char* const kMessageBoxes[] = {
    kMsgContainerError, kMsgCheaterWarning, kMsgClue,   kMsgComment,   kMsgClue2,      kMsgComment2,     kMsgText,
    kMsgImage,          kMsgRoomClear,      kMsgCompleted, kMsgTimeOver, kMsgSuspectBio, kMsgColonelQuist};
// Children of every box (looked up inside the box): the text, the picture and the button.
inline constexpr const char kMsgBoxTextChild[] = "msg_text";      // statictext
inline constexpr const char kMsgBoxImageChild[] = "msg_image";    // staticimage
inline constexpr const char kMsgBoxButtonChild[] = "msg_button";  // imagebutton
// The text's place in the script is its place without a picture. A picture is made smaller to fit
// its place (never larger) and centred in it; where it overlaps the text, the text moves aside to
// this gap beyond it.
inline constexpr int kMsgBoxPictureGap = 12;
// The shell's own boxes take their text from the key named like the box.
inline constexpr const char kCheaterWarningKey[] = "msgbox_cheater_warning";
inline constexpr const char kRoomClearKey[] = "msgbox_roomclear";
inline constexpr const char kTimeOverKey[] = "msgbox_timeover";
// The colonel's word after the night's last find while questions wait in the salon.
inline constexpr const char kSalonWaitsKey[] = "msgbox_salon_waits";

// ---- Profiles ----
inline constexpr const char kProfilesFile[] = "profiles.dat";
inline constexpr const char kProfilesList[] = "profiles_list";            // window; children with Tag != 0 are the entries
inline constexpr const char kCreateNewProfile[] = "create_new_profile";   // window
inline constexpr const char kConfirmProfileDelete[] = "confirm_profile_delete";  // window with child "name"
inline constexpr const char kProfileNameBox[] = "name";                   // editbox in create_new_profile;
                                                                          // statictext in confirm_profile_delete
inline constexpr const char kBtnNewProfile[] = "new_profile";
inline constexpr const char kBtnDeleteProfile[] = "del_profile";
inline constexpr const char kBtnSelectProfile[] = "btn_select";           // the list's confirm button
inline constexpr const char kProfileSelection[] = "selection_frame";      // staticimage framing the entry
inline constexpr const char kBtnOk[] = "btn_ok";                          // Tag 1 (Enter)
// btn_cancel (Tag 0), btn_yes (Tag 1) and btn_no (Tag 0) are named above.

// ---- Tips ----
inline constexpr const char kTipsGeneralSection[] = "General";
inline constexpr const char kTipFadeTimeKey[] = "FadeTime";
inline constexpr const char kTipCloseAnywhereKey[] = "CloseAnywhereTime";
inline constexpr const char kTipQuarterKey[] = "Quarter";
// Where a tip's balloon lies beside the thing it explains: one of kTipSides (below, above, left,
// right of it); a tip without one points at the thing's middle. kTipSideGap: the air between them.
inline constexpr const char kTipSideKey[] = "Side";
inline constexpr const char* const kTipSides[] = {"below", "above", "left", "right"};
inline constexpr int kTipSideGap = 4;
inline constexpr const char kTipTimesPerLevelKey[] = "TimesPerLevel";
inline constexpr const char kTipLevelsCountKey[] = "LevelsCount";
// A tip that explains a screen or a sign: its first show is its last for the player's game.
inline constexpr const char kTipOnceKey[] = "Once";
// Once the player has closed a balloon, a tip the game offers of its own accord waits until the
// player has clicked or pressed a key, or for this many seconds, so that it does not take the click
// meant for what lay under the first.
inline constexpr float kTipFollowWait = 10.0f;
// A tip the game offers of its own accord waits until the player's hands have rested this long: no
// button down, no press, no key and no move of the pointer, so that it never comes up under a click.
inline constexpr float kTipQuietTime = 0.75f;
inline constexpr const char kTipTextPrefix[] = "tip.";
inline constexpr const char kTipStyleImage[] = "tip_style";  // + digit 0..3, no group
inline constexpr const char kGameTip[] = "game_tip";          // window
inline constexpr const char kBalloon[] = "balloon";           // staticimage, child of game_tip
inline constexpr const char kTipText[] = "tip_text";          // statictext, child of balloon
inline constexpr const char kTipClose[] = "tip_close";        // imagebutton, child of balloon
inline constexpr const char kDontShow[] = "dont_show";        // checkbox, child of balloon
inline constexpr const char kDontShowTick[] = "dont_show_auto_check";
inline constexpr const char kTipSound[] = "tip";
// Tips the shell offers.
inline constexpr const char kTipThisIsSalon[] = "this_is_salon";
inline constexpr const char kTipNewQuestions[] = "new_questions";
inline constexpr const char kTipExamineClues[] = "examine_clues";
inline constexpr const char kTipHintsDisabled[] = "hints_disabled";

// ---- Game buttons: widget type names ----
inline constexpr const char kHintButtonType[] = "hintbutton";
inline constexpr const char kPanelButtonType[] = "panelbutton";
inline constexpr const char kBlinkingButtonType[] = "blinkingbutton";
inline constexpr const char kCrossButtonType[] = "crossbutton";
inline constexpr const char kEvidenceType[] = "evidence";
inline constexpr const char kRoomButtonType[] = "roombutton";
// What GetType answers for each kind (the content check compares widgets with IsA of these).
inline constexpr const char kHintButtonClass[] = "HintButton";
inline constexpr const char kPanelButtonClass[] = "PanelButton";
inline constexpr const char kBlinkingButtonClass[] = "BlinkingButton";
inline constexpr const char kCrossButtonClass[] = "CrossButton";
inline constexpr const char kEvidenceClass[] = "Evidence";
inline constexpr const char kRoomButtonClass[] = "RoomButton";
// The text shown with the "hints_disabled" tip.
inline constexpr const wchar_t kHintsDisabledText[] = L"There is nothing here a hint could show you.";
// PanelButton: the pulse's fade factor k and the period a looping pulse goes back by.
inline constexpr float kPanelPulseFactor = 0.5f;
inline constexpr float kPanelPulsePeriod = 2.0f;
// CrossButton: the shared stroke picture (no group; three strokes stacked) and the margin property.
inline constexpr const char kCrossStrokeImage[] = "pen_stroke";
inline constexpr const char kCrossMarginProperty[] = "VertMargin";
// Smaller faces of its font, largest first, one of which a line may take to keep its text on one
// line (absent: the text wraps at once).
inline constexpr const char kCrossFitFontsProperty[] = "FitFonts";
// How far a stroke reaches past either end of the words it strikes, in pixels.
inline constexpr float kCrossStrokeOverhang = 3.0f;
// Evidence: the Layout value that stacks the two looks, the image group of the item pictures (the
// clue list has none), the suffix of the large picture and the item's text key around its name.
inline constexpr const char kEvidenceVerticalLayout[] = "vertical";
inline constexpr const char kEvidenceImageGroup[] = "";
inline constexpr const char kEvidenceLargeSuffix[] = "_large";
inline constexpr const char kEvidenceTextPrefix[] = "evidence.";
inline constexpr const char kEvidenceTextSuffix[] = ".name";

// ---- Title screen and splashes ----
// Splash sections ("splash", key "file") are above; these are the other keys.
inline constexpr const char kSplashFadeInColorKey[] = "fadeincolor";
inline constexpr const char kSplashFadeOutColorKey[] = "fadeoutcolor";
inline constexpr const char kSplashFadeInTimeKey[] = "fadeintime";
inline constexpr const char kSplashFadeOutTimeKey[] = "fadeouttime";
inline constexpr const char kSplashShowTimeKey[] = "showtime";
inline constexpr const char kSplashSkipKey[] = "skip";
// Title images (group "title"). The scene is 800x600 with the main menu over x 550..800; positions
// are the pictures' top-left corners. The sky is drawn first, then the clouds tiled from x 0 to 550
// at kTitleCloudsY, the birds, the ship (swaying about kTitleShipPivot), the sun beams (additive),
// the two figures, the foreground, the logo and its highlight (additive), the signature.
inline constexpr const char kTitleSkyImage[] = "sky";
inline constexpr const char kTitleCloudsImage[] = "clouds";
inline constexpr const char kTitleShipImage[] = "ship";
inline constexpr const char kTitleSunbeamImage[] = "sunbeam";
inline constexpr const char kTitleTalvekImage[] = "talvek";    // Captain Talvek at the rail
inline constexpr const char kTitleDolbrecImage[] = "dolbrec";  // Inspector Dolbrec
inline constexpr const char kTitleFrontImage[] = "front";
inline constexpr const char kTitleLogoImage[] = "logo";
inline constexpr const char kTitleLogoHighlightImage[] = "logo_highlight";
inline constexpr const char kTitleSignatureImage[] = "signature";  // revealed by data:signature.txt's rectangles
inline constexpr const char kTitleBirdImage[] = "bird";            // a sheet of kTitleBirdFrames frames side by side
inline constexpr int kTitleBirdFrames = 8;
inline constexpr float kTitleCloudsY = 40.0f;
inline constexpr float kTitleCloudSpeed = 9.0f;  // pixels per second
inline constexpr float kTitleShipPos[2] = {96.0f, 168.0f};
inline constexpr float kTitleShipPivot[2] = {200.0f, 150.0f};  // inside the ship picture
inline constexpr float kTitleSunbeamPos[2] = {0.0f, 0.0f};
inline constexpr float kTitleTalvekPos[2] = {18.0f, 262.0f};
inline constexpr float kTitleDolbrecPos[2] = {392.0f, 238.0f};
inline constexpr float kTitleFrontPos[2] = {0.0f, 430.0f};
inline constexpr float kTitleLogoPos[2] = {40.0f, 18.0f};
inline constexpr float kTitleSignaturePos[2] = {190.0f, 150.0f};
// Seconds of the scene clock at which layers begin to fade in, and how long they take.
inline constexpr float kTitleFiguresFadeStart = 0.5f;
inline constexpr float kTitleLogoFadeStart = 1.5f;
inline constexpr float kTitleFadeDuration = 1.5f;
inline constexpr float kTitleSignatureStart = 3.0f;
inline constexpr float kTitleSignatureStep = 0.12f;  // seconds per revealed rectangle
// Birds: speed range (times 40 pixels per second) and the band of sky they fly in.
inline constexpr float kTitleBirdSpeedMin = 0.8f;
inline constexpr float kTitleBirdSpeedMax = 1.6f;
inline constexpr float kTitleBirdTopMin = 70.0f;
inline constexpr float kTitleBirdTopMax = 220.0f;
// The smoke template and where it rises from (the ship's funnel).
inline constexpr const char kSmokeParticles[] = "smoke";
inline constexpr float kTitleSmokePos[2] = {264.0f, 205.0f};
// The smoke is run ahead this long when the title scene is made, so it is already there.
inline constexpr float kTitleSmokePreRun = 30.0f;
// The ship's sway: radians per unit of the sine of the first phase clock; the logo highlight and
// the sun beams pulse with the other two: alpha = base + amplitude * sin(speed * phase).
inline constexpr float kTitleSwayFactor = 0.011635529f;
inline constexpr float kTitleSwaySpeed = 0.9f;
inline constexpr float kTitleHighlightSpeed = 1.7f;
inline constexpr float kTitleHighlightBase = 0.45f;
inline constexpr float kTitleHighlightAmplitude = 0.45f;
inline constexpr float kTitleSunbeamSpeed = 0.6f;
inline constexpr float kTitleSunbeamBase = 0.6f;
inline constexpr float kTitleSunbeamAmplitude = 0.3f;
// Birds: a new flock every kTitleFlockInterval seconds, entering from behind the menu (x from
// kTitleBirdStartX), each bird within kTitleFlockSpread pixels of its flock; wings beat at
// kTitleBirdFrameTime seconds a frame.
inline constexpr float kTitleFlockInterval = 10.0f;
inline constexpr float kTitleBirdStartX = 560.0f;
inline constexpr float kTitleFlockSpread[2] = {90.0f, 36.0f};
inline constexpr float kTitleBirdFrameTime = 0.07f;
// Clouds stop at the menu's edge.
inline constexpr float kTitleSkyRight = 550.0f;

// ---- Credits ----
inline constexpr const char kCreditsSettingsSection[] = "Settings";
inline constexpr const char kCreditsPhraseSection[] = "Phrase";
inline constexpr const char kCreditsHeadingPosKey[] = "HeadingPos";   // "x y"
inline constexpr const char kCreditsBodyPosKey[] = "BodyPos";         // "x y"
inline constexpr const char kCreditsPoolAreaKey[] = "PoolArea";       // "x y w h"
inline constexpr const char kCreditsGroupGapKey[] = "GroupGap";
inline constexpr const char kCreditsLineGapKey[] = "LineGap";
inline constexpr const char kCreditsRevealIntervalKey[] = "RevealInterval";
inline constexpr const char kCreditsDepartIntervalKey[] = "DepartInterval";
inline constexpr const char kCreditsRevealSpeedKey[] = "RevealSpeed";
inline constexpr const char kCreditsDepartSpeedKey[] = "DepartSpeed";
inline constexpr const char kCreditsMorphTimeKey[] = "MorphTime";
inline constexpr const char kCreditsHoldTimeKey[] = "HoldTime";
inline constexpr const char kCreditsHeadingKey[] = "Heading";
inline constexpr const char kCreditsFirstGroupKey[] = "Line";
inline constexpr const char kCreditsSecondGroupKey[] = "Note";
// Art in the group "credits", and the letters' font of the GUI script.
inline constexpr const char kCreditsBackgroundImage[] = "credits_back";
inline constexpr const char kCreditsShadowImage[] = "tile_shadow";
inline constexpr const char kCreditsTilesImage[] = "tiles";
inline constexpr const char kCreditsFont[] = "tiles";
// The pool's direction draw (radians per rand() unit), the tiles' random tilt range (radians), the
// shadow's margin and the glyph's drop (pixels).
inline constexpr float kCreditsAngleFactor = 0.00019175f;
inline constexpr float kCreditsTiltMin = -0.45f;
inline constexpr float kCreditsTiltMax = 0.45f;
inline constexpr int kCreditsShadowMargin = 4;
inline constexpr int kCreditsGlyphDrop = -1;

// ---- Particle templates ----
// Templates besides "smoke", for hidden objects: a glint, drifting dust, steam, a candle's flame.
inline constexpr const char kSparkleParticles[] = "sparkle";
inline constexpr const char kDustParticles[] = "dust";
inline constexpr const char kSteamParticles[] = "steam";
inline constexpr const char kFlameParticles[] = "flame";

// ---- Cut scenes ----
inline constexpr const char kCutScene[] = "cut_scene";      // window
inline constexpr const char kSceneFrame[] = "frame";        // widget the movie is drawn on, NotifyRender 1
inline constexpr const char kSceneSkip[] = "skip";          // imagebutton
inline constexpr const char kSceneReplay[] = "replay";      // imagebutton
inline constexpr const char kSceneContinue[] = "continue";  // imagebutton
inline constexpr int kSceneQuality = 3;
// A movie's captions: the file beside it, its name with this in place of the movie's extension
// (swfmake writes it). Each line: first and last frame (from 0), a statictext of the window, a text
// key. A caption fades in over its first frames and out over its last, unless it runs to the movie's
// last frame, which the window keeps under its buttons.
inline constexpr const char kSceneMovieExtension[] = ".swf";
inline constexpr const char kSceneCaptionsExtension[] = ".txt";
inline constexpr int kSceneCaptionFadeFrames = 6;

// ---- Rooms ----
// A room's files, under kRoomsFolder + room name + "/".
inline constexpr const char kRoomImageList[] = "images/ImageList.txt";
inline constexpr const char kRoomSoundList[] = "sounds/SoundList.txt";
inline constexpr const char kRoomAmbientFile[] = "sounds/ambient.ini";
// Key of the ambient file's first section: the music volume inside the room (1 when absent).
inline constexpr const char kRoomMusicVolumeKey[] = "musvolume";
// A room's own entry and leave sounds have the names of the shell's (kRoomEnterSound,
// kRoomExitSound), in the room's sound group; the shell's are the fallbacks.
// Seconds after entering a room before its tip is offered.
inline constexpr float kRoomTipDelay = 3.0f;
// The game panel takes the screen's left edge; a room's picture and its objects start here.
inline constexpr float kRoomPictureLeft = 140.0f;

// ---- Search room ----
// The room's objects and items, under its folder, and its texts ("data:loc/room_<name>.txt", loaded
// with the lower-cased room name and "." as key prefix).
inline constexpr const char kSpyObjectsFile[] = "objects.ini";
inline constexpr const char kSpyItemsFile[] = "items.ini";
inline constexpr const char kRoomTextFilePrefix[] = "data:loc/room_";
inline constexpr const char kRoomTextFileSuffix[] = ".txt";
// The room's picture (room group, 660x600 drawn at the panel's edge) and the hint's star (no group).
inline constexpr const char kRoomBackgroundImage[] = "background";
inline constexpr const char kStarImage[] = "star";
// Sounds of every search room (data:sounds/SoundList.txt, no group).
inline constexpr const char kObjectClickBadSound[] = "object_click_bad";
inline constexpr const char kObjectClickGoodSound[] = "object_click_good";
inline constexpr const char kFoundClueSound[] = "found_clue";
// items.ini: one section per item. "Object" and "Containers" are lists of object names; a container
// named kNoContainer leaves its part without one. "Message0" (after the item is complete) and
// "Message1" (after the first of several objects) name a picture of the clue list, kNoMessageImage
// for none, a leading kSecondStyleMark for the second box style.
inline constexpr const char kItemObjectKey[] = "Object";
inline constexpr const char kItemContainersKey[] = "Containers";
inline constexpr const char kItemMessageKey[] = "Message";  // + digit 0 or 1
inline constexpr const char kItemClueKey[] = "Clue";
inline constexpr const char kItemFindOnceKey[] = "FindOnce";
inline constexpr const char kItemHasTipKey[] = "HasTip";
inline constexpr const char kItemDiffLevelKey[] = "DiffLevel";
inline constexpr const char kNoContainer[] = "<none>";
inline constexpr const char kNoMessageImage[] = "<none>";
inline constexpr const char kSecondStyleMark[] = "@";
// The level file's section of a room: "Room." + room name.
inline constexpr const char kRoomSectionPrefix[] = "Room.";
inline constexpr const char kHiddenObjectsKey[] = "HiddenObjects";
inline constexpr const char kMustBeItemsKey[] = "MustBeItems";
inline constexpr const char kMustNotBeItemsKey[] = "MustNotBeItems";
inline constexpr const char kItemsCountKey[] = "ItemsCount";  // three numbers: items of difficulty 0, 1, 2
inline constexpr const char kCompositeLimitKey[] = "CompositeLimit";
// The item panel: a window whose crossbutton children are its lines, in child order.
inline constexpr const char kInfoSpyRoom[] = "info_spyroom";
// Text keys around the room's prefix and an item's name: "msg0." / "msg1." + prefix + item for the
// messages; kItemTipPrefix + prefix + item for the item's tip; the container's tip and the wrong
// container's text; kContainerErrorKey when the item has none of its own.
inline constexpr const char kItemMessagePrefix[] = "msg";
inline constexpr const char kItemTipPrefix[] = "tip.";
inline constexpr const char kContainerTipPrefix[] = "tip.cont.";
inline constexpr const char kContainerErrorPrefix[] = "tip.error.";
inline constexpr const char kContainerErrorKey[] = "tip.error";
// The tip of a part just picked up: kCarryTipPrefix + prefix + item when the item has a text of its
// own, else the tip's own text.
inline constexpr const char kCarryTipPrefix[] = "tip.carry.";
// A completed clue item is known to the other rooms as "room.item"; the salon's questions wait for
// it as this prefix and that key.
inline constexpr const char kClueKeyPrefix[] = "item:";
// Tips of the search room.
inline constexpr const char kTipRoomFirstTime[] = "room_first_time";
inline constexpr const char kTipUseHint[] = "use_hint";
inline constexpr const char kTipItem[] = "item";
inline constexpr const char kTipContainer[] = "container";
inline constexpr const char kTipCarry[] = "carry";
// A carried part rides on the pointer's tip: centred over it, its bottom this many pixels above, so
// that the cursor, drawn over everything, hides none of it.
inline constexpr float kCarryLift = 2.0f;
// Held up, a carried part casts its shadow this far below and right of it, in this colour; where
// it was taken from it leaves a faint copy of itself, the place a click puts it back.
inline constexpr float kCarryShadowOffset[2] = {5.0f, 7.0f};
inline constexpr unsigned int kCarryShadowColour = 0x58000000u;
inline constexpr unsigned int kCarryGhostColour = 0x50FFFFFFu;
// A click this many pixels of the screen beside a thing's own pixels is the thing's, where no other
// thing is nearer: measured as the player sees it, so fewer of the room's picture in full screen.
inline constexpr float kNearClickPixels = 5.0f;
// A thing's faint pixel (an antialiased edge, a thin stroke) takes a click where it changes the
// colour of what lies beneath it by this much in some channel: where a player sees it. A pixel of its
// soft shadow never does: a shadow is one below kShadowAlpha whose colour has no channel of
// kShadowInk or more, and what a shadow falls on is still what the player sees there. A pixel drawn
// at kShadowAlpha or more is the thing's own wherever it lies: never its shadow, never a hole in it.
inline constexpr int kDrawnVisibleStep = 32;
inline constexpr int kShadowAlpha = 128;
inline constexpr int kShadowInk = 48;
// A place a part is carried to is all of it drawn at this alpha or more (its soft shadow too).
inline constexpr int kPlaceDrawnAlpha = 32;
// Clicks count inside the room's picture only.
inline constexpr int kClickAreaLeft = 140;
inline constexpr int kClickAreaRight = 800;
inline constexpr int kClickAreaBottom = 600;
// The cheater rule: this many misses, each within the window of the one before.
inline constexpr int kCheatMisses = 3;
inline constexpr float kCheatMissWindow = 1.1f;
// A hint lasts kHintDuration; its stars fade in over kHintFadeIn and out after kHintFadeTurn. A hint
// asked again for the same object goes back to full strength.
inline constexpr float kHintDuration = 4.0f;
inline constexpr float kHintFadeIn = 0.4f;
inline constexpr float kHintFadeTurn = 3.6f;
// Seconds without a find, while hints are left, before the "use_hint" tip is offered.
inline constexpr float kIdleHintDelay = 90.0f;
// The hint's stars: a circle of at least kStarMinRadius, or kStarRadiusFactor of the object's
// larger side; 9 stars and one more per kStarSpacing of radius; turning at kStarTurnSpeed radians a
// second, each star pulsing in size by kStarPulse.
inline constexpr float kStarMinRadius = 60.0f;
inline constexpr float kStarRadiusFactor = 0.75f;
// A thing that shuts another in is lit alone: its stars turn this far beyond the farthest of its
// drawn pixels from their middle, on a circle no smaller than the minimum.
inline constexpr float kOpenerStarMargin = 8.0f;
inline constexpr float kOpenerStarMinRadius = 28.0f;
inline constexpr float kStarSpacing = 24.0f;
inline constexpr float kStarTurnSpeed = 1.2f;
inline constexpr float kStarPulse = 0.25f;
inline constexpr float kStarPulseSpeed = 5.0f;

// ---- Salon and suspects ----
// A suspect is a hidden object of the salon's objects.ini made under this key. Its picture is a
// strip of three equal columns: the highlighted face, the normal face, the new-question sign.
inline constexpr const char kSuspectClass[] = "Suspect";
// The suspect's frame in the face strip (kFaceStripImage): in the talk and in the biography box.
inline constexpr const char kSuspectFaceIndexKey[] = "FaceIndex";
// The columns leave this margin round the figure for the highlight's glow: the picture is drawn
// this far up and left of the object's X and Y.
inline constexpr float kSuspectGlowMargin = 10.0f;
// Highlight levels per second as a suspect's highlight moves to its target.
inline constexpr float kSuspectHighlightSpeed = 2.0f;
// Level file: a section "Topics.<suspect>" per suspect, each entry "<entry> = <value>": an empty
// value opens the question at once, "!<clue>" opens it until the clue withdraws it, any other
// value is the clue that opens it, and kClosingTalkValue makes the entry the suspect's closing talk.
// The question's text key is kDialogPrefix + level + "." + suspect + "." + entry; its replicas are
// that key + "_1", "_2" ... (+ kReplicaPartySuffix when the detective speaks).
inline constexpr const char kTopicsSectionPrefix[] = "Topics.";
inline constexpr const char kClosingTalkValue[] = "auto_end";
inline constexpr const char kWithdrawnMark[] = "!";
inline constexpr const char kDialogPrefix[] = "dlg";
inline constexpr const char kReplicaPartySuffix[] = "p";
// Asking a question reports this clue + its text key; conditions of this form name the entry
// without the level, which is put in.
inline constexpr const char kTopicCluePrefix[] = "topic:";
// Windows and widgets of the salon in data:gui/main.agui.
inline constexpr const char kInfoSalon[] = "info_salon";          // window: the salon's caption
inline constexpr const char kSuspectsRoom[] = "suspects_room";    // window holding kNoQuestionsLine
inline constexpr const char kSuspectsInfo[] = "suspects_info";    // window: the chosen suspect's questions
inline constexpr const char kSuspectName[] = "SUSPECT_NAME";      // statictext in suspects_info: a click shows the biography
inline constexpr const char kQuestionHeader[] = "q_header";       // statictext in suspects_info
inline constexpr const char kExitQuestions[] = "exit_q";          // imagebutton in suspects_info
inline constexpr const char kNoQuestionsLine[] = "no_questions";  // statictext
inline constexpr const char kTalkFrame[] = "talk_frame";          // window of the talk
inline constexpr const char kTalkFace[] = "talk_face";            // staticimage of the face strip; the speaker's frame
inline constexpr const char kTalkWindow[] = "talk_window";        // statictext: the replica, fading in and out
inline constexpr const char kPrevReplica[] = "prev_replica";      // imagebutton, Tag -1
inline constexpr const char kNextReplica[] = "next_replica";      // imagebutton, Tag 1
inline constexpr const char kSkipQuestion[] = "skip_question";    // imagebutton
// The question lines are the children of suspects_info of this type, in child order.
inline constexpr const char* const kQuestionButtonType = kCrossButtonType;
inline constexpr const char* const kQuestionButtonClass = kCrossButtonClass;
// Texts of the question list and the status line.
inline constexpr const char kNoQuestionsKey[] = "no_questions";
inline constexpr const char kQuestionsHeaderKey[] = "questions_header";
inline constexpr const char kNoMoreQuestionsKey[] = "no_more_questions";
inline constexpr const char kChooseSuspectKey[] = "choose_suspect";
// Tips of the salon.
inline constexpr const char kTipClickSuspect[] = "click_suspect";
inline constexpr const char kTipClickBio[] = "click_bio";
inline constexpr const char kTipClickTopic[] = "click_topic";
// The tip on a passenger explains this upper part of the figure's box (the seal, the face, down to
// the waist): the balloon hangs below it, its tail on the passenger.
inline constexpr float kSuspectTipPart = 0.5f;
// Played when a suspect is chosen (data:sounds/SoundList.txt, no group).
inline constexpr const char kSuspectSelectSound[] = "suspect_select";
// A question not asked yet is listed in this colour.
inline constexpr unsigned int kNewQuestionColour = 0xFFFF4040u;
// A replica stays length / kReplicaCharsPerSecond + kReplicaExtraTime seconds; it fades in over
// kReplicaFadeIn and out over the last kReplicaFadeOut.
inline constexpr float kReplicaCharsPerSecond = 13.0f;
inline constexpr float kReplicaExtraTime = 1.5f;
inline constexpr float kReplicaFadeIn = 0.5f;
inline constexpr float kReplicaFadeOut = 0.5f;

// ---- Detective's room ----
// Level file: the section of the level's general keys and its key of the final evidence
// ("room.item", registered when the bonus round is won or skipped), the bonus round's section and
// the key of the round's class (the rest of the section is the round's own).
inline constexpr const char kLevelGeneralSection[] = "General";
inline constexpr const char kFinalEvidenceKey[] = "FinalEvidence";
inline constexpr const char kLevelBonusSection[] = "BonusRound";
inline constexpr const char kBonusClassKey[] = "Class";
// Pictures in the room's group (660 x 600 at kRoomPictureLeft): the cabin where the evidence is
// reviewed, and the desk the bonus rounds are played on.
inline constexpr const char kDolbrecCabinImage[] = "cabin";
inline constexpr const char kDolbrecDeskImage[] = "desk";
// Windows of data:gui/main.agui.
inline constexpr const char kDolbrecInfo[] = "dolbrec_info";        // window: the case file, while reviewing
inline constexpr const char kDolbrecRoomList[] = "dolbrec_rooms";   // window in dolbrec_info; crossbutton lines
inline constexpr const char kDolbrecSign[] = "dolbrec_sign";        // staticimage in dolbrec_info
// One window per search room named like the room, holding evidence buttons named like the clue
// items (item_1, item_2 ... for the pieces of one item); Tag != 0 gives the comment the second box.
inline constexpr const char kEvidenceRoom[] = "evidence_room";
inline constexpr const char kSkipBonusRound[] = "skip_bonus_round";          // imagebutton in bonus_info
inline constexpr const char kBonusComplete[] = "bonus_complete";             // window, once the round is won
inline constexpr const char kFinalizeBonusRound[] = "finalize_bonus_round";  // imagebutton in bonus_complete
inline constexpr const char kBonusCompleteText[] = "bonus_complete_text";    // statictext in bonus_complete
// The closing line over the way out: the level's own (makeLevelFileName) where it has one, else the
// common one.
inline constexpr const char kCloseFileSuffix[] = "close_file";
inline constexpr const char kBonusCompleteKey[] = "bonus.complete";
// Texts: the box when no room holds evidence, the room lines ("list.<room>"), the comments
// ("evd.<room>.<evidence>"), and the level's won text (makeLevelFileName, in msgbox_completed).
inline constexpr const char kNoCluesKey[] = "dolbrec_room_no_clues";
inline constexpr const char kRoomListPrefix[] = "list.";
inline constexpr const char kEvidenceCommentPrefix[] = "evd.";
inline constexpr const char kCompletedSuffix[] = "completed";
inline constexpr const char kTipDolbrecSelRoom[] = "dolbrec_sel_room";
inline constexpr const char kTipDolbrecClickClue[] = "dolbrec_click_clue";

// ---- Hidden objects: kind names and keys ----
// objects.ini: one section per object; its kind, by the factory keys below.
inline constexpr const char kObjectClassKey[] = "Class";
// Keys every object reads.
inline constexpr const char kObjectAlphaKey[] = "Alpha";
inline constexpr const char kObjectVanishKey[] = "Vanish";
inline constexpr const char kObjectPickupSoundKey[] = "PickupSound";
inline constexpr const char kObjectPosInContainerKey[] = "PosInContainer";
inline constexpr const char kObjectItemClickOnlyKey[] = "ItemClickOnly";
inline constexpr const char kObjectXKey[] = "X";
inline constexpr const char kObjectYKey[] = "Y";
// Silhouettes: names beginning with the first prefix. An object "#i<rest>" is shown in the item
// panel by "#s<rest>"; any other object N by "#s_N".
inline constexpr const char kSilhouettePrefix[] = "#s";
inline constexpr const char kItemObjectPrefix[] = "#i";
inline constexpr const char kSilhouetteOfPrefix[] = "#s_";
// Factory keys.
inline constexpr const char kSpyObjImageClass[] = "Image";
inline constexpr const char kSpyObjAnimClass[] = "Animation";
inline constexpr const char kSpyObjButterflyClass[] = "Butterfly";
inline constexpr const char kSpyObjBirdClass[] = "Bird";
inline constexpr const char kSpyObjCoupleDancingClass[] = "CoupleDancing";
inline constexpr const char kSpyObjContainerClass[] = "Container";
inline constexpr const char kSpyObjHeapContainerClass[] = "HeapContainer";
inline constexpr const char kSpyObjAmbrineBodyClass[] = "RevealBody";
inline constexpr const char kSpyObjMovingCloudsClass[] = "MovingClouds";
inline constexpr const char kSpyObjParticlesClass[] = "Particles";
inline constexpr const char kSpyObjZaloupeClass[] = "Zaloupe";
// Image kinds: the picture in the room's group, and the part of it used ("x y width height").
inline constexpr const char kObjectImageKey[] = "Image";
inline constexpr const char kObjectRectKey[] = "Rect";
// Animations: "width height" of a frame, the number of frames cut from the picture row by row,
// frames per second, 0 loop / 1 ping-pong / 2 once, the object shown when a once-animation ends,
// and whether a once-animation is played again when the room restarts (0 no).
inline constexpr const char kAnimFrameSizeKey[] = "FrameSize";
inline constexpr const char kAnimFrameCountKey[] = "FrameCount";
inline constexpr const char kAnimFpsKey[] = "FPS";
inline constexpr const char kAnimModeKey[] = "PlayMode";
inline constexpr const char kAnimEndObjectKey[] = "EndObject";
inline constexpr const char kAnimReplayKey[] = "CanReplay";
// Butterflies: the other end of the frames-per-second range, the rest range "min max" in seconds,
// and how many frames short of its end a flight may stop.
inline constexpr const char kButterflyFpsMaxKey[] = "FPM";
inline constexpr const char kButterflyRestKey[] = "RestTime";
inline constexpr const char kButterflySlackKey[] = "SlackSize";
// Birds: three strips "image frameWidth frameHeight frameCount fps" (A and B held, C the move
// from A to B), and the hold range "min max" in seconds.
inline constexpr const char kBirdAnimAKey[] = "AnimA";
inline constexpr const char kBirdAnimBKey[] = "AnimB";
inline constexpr const char kBirdAnimCKey[] = "AnimC";
inline constexpr const char kBirdHoldKey[] = "HoldTime";
// Dancers: "frameWidth frameHeight frameCount secondsPerFrame" of both strips (the front one is the
// picture named like the object, the back one that name and the suffix), the pause range
// "min max", and the music in the room's sound group.
inline constexpr const char kDancingFrameKey[] = "DanceFrame";
inline constexpr const char kDancingPauseKey[] = "PauseInterval";
inline constexpr const char kDancingMusicKey[] = "Music";
inline constexpr const char kDancingBackSuffix[] = "_back";
// Containers: the picture is a row of this many equal cells; the cell shown while empty.
inline constexpr const char kContainerCellsKey[] = "CellsNumber";
inline constexpr const char kContainerBaseKey[] = "BaseCellNumber";
// Heaps: whether cell 0 is drawn, and "dx dy dx dy ..." where each placed cell goes.
inline constexpr const char kHeapBaseVisibleKey[] = "BaseVisible";
inline constexpr const char kHeapOffsetsKey[] = "Offsets";
// Revealing bodies: the names of the objects a click reveals.
inline constexpr const char kBodyMembersKey[] = "Members";
// Clouds: the width of the window they scroll in, and pixels per second (negative: to the left).
inline constexpr const char kCloudsViewWidthKey[] = "ViewWidth";
inline constexpr const char kCloudsSpeedKey[] = "Speed";
// Particle objects: the template of data:particles/Config.ini.
inline constexpr const char kParticlesSystemKey[] = "System";
// The number an invisible holder keeps for its room.
inline constexpr const char kZaloupeDataKey[] = "ZaloupeData";
// Timing: a found object grows for this long before it leaves the picture; the growth is one
// pulse of this period and phase; the hint highlight's alpha is 0.6 + A sin(t w); leaving a room
// ends every vanish with one update of this many seconds.
inline constexpr float kVanishSeconds = 1.4f;
inline constexpr float kPulsePeriod = 1.4f;
inline constexpr float kPulsePhase = 1.5707963f;
inline constexpr float kHighlightAmplitude = 0.4f;
inline constexpr float kHighlightSpeed = 6.0f;
inline constexpr float kFinishVanishStep = 10.0f;
// Object pixels whose alpha is below this do not count as hits unless the object's "Alpha" says.
inline constexpr int kDefaultAlphaThreshold = 16;

// ---- Bonus rounds ----
// Save names are the prefix + the round's name; each round's pictures are listed in
// kBonusFolder + name + kBonusImageListSuffix and loaded under kBonusImageGroup. The rounds' sounds
// are in the detective's room's own sound list (the rounds are played there).
inline constexpr const char kBonusSavePrefix[] = "b:";
inline constexpr const char kBonusFolder[] = "data:bonus/";
inline constexpr const char kBonusImageListSuffix[] = "/ImageList.txt";
inline constexpr const char kBonusImageGroup[] = "bonus";
inline constexpr const char* const kBonusSoundGroup = kDetectiveRoom;
// The panel every round shows: a statictext with the level's instructions, text key
// "lev<N>.bonus_info". It holds the skip button (see the detective's room).
inline constexpr const char kBonusPanel[] = "bonus_info";
// Jigsaw: "Class" value, the round's name, the level keys of the picture (file stem under the
// prefix, with the suffix) and of the grid ("columns rows"), the guide widget (a staticimage
// inside the panel that shows the whole picture small), its pictures and sounds.
inline constexpr const char kJigsawClass[] = "JigsawPuzzle";
inline constexpr const char kJigsawName[] = "jigsaw";
inline constexpr const char kJigsawImageKey[] = "Image";
inline constexpr const char kJigsawPicturePrefix[] = "data:bonus/jigsaw/";
inline constexpr const char kJigsawPictureSuffix[] = ".jpg";
inline constexpr const char kJigsawGridKey[] = "PuzzleDim";
inline constexpr const char kJigsawWidget[] = "jigsaw_info";
// A small white picture stretched into the pieces' edges and the selection frame.
inline constexpr const char kJigsawEdgeImage[] = "jigsaw_edge";
inline constexpr const char kJigsawSelectSound[] = "jigsaw_select";
inline constexpr const char kJigsawSwapSound[] = "jigsaw_swap";
inline constexpr const char kJigsawLockSound[] = "jigsaw_lock";
inline constexpr const char kJigsawWinSound[] = "jigsaw_win";
// Seconds two pieces take to change places, and the locked piece's glow.
inline constexpr float kJigsawSwapTime = 0.4f;
inline constexpr float kJigsawGlowTime = 1.2f;
// Memory match: "Class" value, the round's name, the level key of the card sheet (file stem under
// the prefix, with the suffix; 24 faces of kMemoryCardSide and the pick overlay at (400, 400)), the
// board picture drawn at (kMemoryBoardX, 0), its sounds, and the seconds two picked cards stay up.
// The level key kMemoryKeepKey lists the pairs (k: faces 2k and 2k + 1) that come back to be read
// under the verdict once every pair is matched; the middle row holds two.
inline constexpr const char kMemoryClass[] = "MemoryMatch";
inline constexpr const char kMemoryName[] = "memory";
inline constexpr const char kMemoryImageKey[] = "Image";
inline constexpr const char kMemoryKeepKey[] = "Keep";
inline constexpr const char kMemorySheetPrefix[] = "data:bonus/memory/";
inline constexpr const char kMemorySheetSuffix[] = ".png";
inline constexpr const char kMemoryBoardImage[] = "memo_board";
inline constexpr const char kMemoryPickSound[] = "memory_pick";
inline constexpr const char kMemoryMismatchSound[] = "memory_miss";
inline constexpr const char kMemoryMatchSound[] = "memory_match";
inline constexpr float kMemoryBoardX = 140.0f;
inline constexpr int kMemoryCardSide = 100;
inline constexpr float kMemoryCompareDelay = 0.9f;
// Rosary: "Class" value, the round's name, and the trajectory file the string of beads lies along
// (at least 26 x kRosaryBeadStep long). Pictures: the board (660 x 600 at kRoomPictureLeft), a
// bead's still frame (100 x 100), the numbers sheet (row k: the number k + 1 turning across a bead
// in 30 frames of 100 x 100, frame 14 facing), the fall strips (30 frames of 100 x 100 faded over
// the bead, and of kRosaryFlashWidth x 100 shown in its place), the glow of a bead showing its own
// number and the ring around the bead under the pointer.
inline constexpr const char kRosaryClass[] = "OpenRosary";
inline constexpr const char kRosaryName[] = "rosary";
inline constexpr const char kRosaryPathFile[] = "data:bonus/rosary/string.trj";
inline constexpr const char kRosaryBoardImage[] = "rosary_board";
inline constexpr const char kRosaryBeadImage[] = "rosary_bead";
inline constexpr const char kRosaryNumbersImage[] = "rosary_numbers";
inline constexpr const char kRosaryFallImage[] = "rosary_fall";
inline constexpr const char kRosaryFlashImage[] = "rosary_flash";
inline constexpr const char kRosaryGlowImage[] = "rosary_glow";
inline constexpr const char kRosaryHoverImage[] = "rosary_hover";
inline constexpr const char kRosaryTurnSound[] = "rosary_turn";
inline constexpr const char kRosaryWinSound[] = "rosary_win";
inline constexpr int kRosaryFlashWidth = 151;
// A bead's frame is placed kRosaryBeadOffset up and left of its point on the string and is hit
// within kRosaryHitRadius of its centre; kRosaryTurnedBeads beads start showing another number.
inline constexpr float kRosaryBeadOffset = 50.0f;
inline constexpr float kRosaryHitRadius = 38.0f;
inline constexpr int kRosaryTurnedBeads = 12;
// Seconds per frame of the turning and the fall strips; bead i starts to fall i x kRosaryFallDelay
// after the win and fades at kRosaryFadeRate a second from kRosaryFadeMargin after its fall strip;
// the glow pulses at kRosaryGlowSpeed radians a second; the music's volume once the string is won.
inline constexpr float kRosaryTurnFrameTime = 0.025f;
inline constexpr float kRosaryFallFrameTime = 0.04f;
inline constexpr float kRosaryFallDelay = 0.09f;
inline constexpr float kRosaryFadeMargin = 0.2f;
inline constexpr float kRosaryFadeRate = 1.5f;
inline constexpr float kRosaryGlowSpeed = 2.5f;
inline constexpr float kRosaryWinMusicVolume = 0.35f;
// Puzzle box: "Class" value and the round's name. Pictures: the box seen from above with its
// compartment (drawn at kPuzzleBoxBoxX, kPuzzleBoxBoxY), the lid over it (at kPuzzleBoxLidX and the
// lid position), the twelve hour plaques (a row of kPuzzleBoxTile squares, I to XII), a plaque's
// shadow, its highlight under the pointer and its edge while it lies loose, the letter in the box
// at twice the board's size (the picture the lens reads, its details at kPuzzleBoxSpots) and at the
// board's size, the lens (its glass centred kPuzzleBoxGlassCentre from its corner, radius
// kPuzzleBoxGlassRadius) and the pencil ring round a detail found (in the large letter's pixels).
inline constexpr const char kPuzzleBoxClass[] = "OpenPuzzleBox";
inline constexpr const char kPuzzleBoxName[] = "puzzlebox";
inline constexpr const char kPuzzleBoxBoxImage[] = "pbox_box";
inline constexpr const char kPuzzleBoxLidImage[] = "pbox_lid";
inline constexpr const char kPuzzleBoxPlaquesImage[] = "pbox_plaques";
inline constexpr const char kPuzzleBoxShadowImage[] = "pbox_shadow";
inline constexpr const char kPuzzleBoxHighlightImage[] = "pbox_highlight";
inline constexpr const char kPuzzleBoxRestImage[] = "pbox_rest";
inline constexpr const char kPuzzleBoxSceneImage[] = "pbox_scene";
inline constexpr const char kPuzzleBoxLetterImage[] = "pbox_letter";
inline constexpr const char kPuzzleBoxLensImage[] = "pbox_lens";
inline constexpr const char kPuzzleBoxMarkImage[] = "pbox_mark";
inline constexpr const char kPuzzleBoxPickUpSound[] = "pbox_pickup";
inline constexpr const char kPuzzleBoxSnapSound[] = "pbox_snap";
inline constexpr const char kPuzzleBoxReturnSound[] = "pbox_return";
inline constexpr const char kPuzzleBoxOpeningSound[] = "pbox_open";
inline constexpr const char kPuzzleBoxLensSound[] = "pbox_lens";
inline constexpr const char kPuzzleBoxSearchingSound[] = "pbox_searching";
inline constexpr const char kPuzzleBoxFoundSound[] = "pbox_found";
// Texts: the box once the lid is open ("lev<N>.pbox_opened"), the panel's instructions from then on
// ("lev<N>.pbox_search"), and the count of details found ("%d") in the statictext kPuzzleBoxCounter
// inside the bonus panel, shown while the lens is in hand.
inline constexpr const char kPuzzleBoxOpenedSuffix[] = "pbox_opened";
inline constexpr const char kPuzzleBoxSearchSuffix[] = "pbox_search";
inline constexpr const char kPuzzleBoxCounter[] = "pbox_counter";
inline constexpr const char kPuzzleBoxCounterKey[] = "bonus.pbox_counter";
// Geometry (screen pixels): the box and the lid (its top at kPuzzleBoxLidTop while closed, sliding
// down to 340 as it opens); the places of the plaques lie round the dial's centre on the lid at
// kPuzzleBoxDialRadius, hour h at h x 30 degrees from the top; the loose plaques' homes on the felt.
inline constexpr float kPuzzleBoxBoxX = 280.0f;
inline constexpr float kPuzzleBoxBoxY = 110.0f;
inline constexpr float kPuzzleBoxLidX = 290.0f;
inline constexpr float kPuzzleBoxLidTop = 120.0f;
inline constexpr int kPuzzleBoxDialX = 470;
inline constexpr int kPuzzleBoxDialY = 300;
inline constexpr int kPuzzleBoxDialRadius = 140;
inline constexpr int kPuzzleBoxTile = 44;
inline constexpr int kPuzzleBoxHomes[12][2] = {{226, 116}, {230, 178}, {224, 240}, {229, 302}, {225, 364}, {230, 426},
                                                {663, 116}, {659, 178}, {664, 240}, {660, 302}, {665, 364}, {659, 426}};
// The lens lies in the box with its corner here, and once the letter is out, beside the letter, its
// handle over the blank margin below the last line; the details of the letter, in the large letter's
// pixels (the lens finds one within 40 of its glass's centre).
inline constexpr float kPuzzleBoxLensX = 352.0f;
inline constexpr float kPuzzleBoxLensY = 168.0f;
inline constexpr float kPuzzleBoxLetterLensX = 146.0f;
inline constexpr float kPuzzleBoxLetterLensY = 332.0f;
inline constexpr int kPuzzleBoxGlassCentre = 56;
inline constexpr int kPuzzleBoxGlassRadius = 44;
// The paste-maker's stamp, the date, "paste" underlined, the bill receipted in pencil, the stone's sketch.
inline constexpr int kPuzzleBoxSpots[5][2] = {{410, 280}, {1036, 366}, {390, 514}, {530, 980}, {940, 1026}};
// The letter's written part, its letterhead down to the stone's sketch (x, y, width, height in the
// board's pixels): once it is read, what the boxes after the round leave to read.
inline constexpr int kPuzzleBoxLetterWriting[4] = {176, 126, 384, 410};
// Seconds: the lid's slide (the letter fades in over its last kPuzzleBoxLetterFade), how long the
// lens rests on a detail before the searching sound starts and before it is found; the highlight's
// pulse in radians a second.
inline constexpr float kPuzzleBoxOpeningTime = 2.4f;
inline constexpr float kPuzzleBoxLetterFade = 0.8f;
inline constexpr float kPuzzleBoxSearchingAfter = 0.25f;
inline constexpr float kPuzzleBoxFindTime = 1.1f;
inline constexpr float kPuzzleBoxPulseSpeed = 5.0f;
// Nail-polish examination: "Class" value and the round's name. Its windows are in the main GUI
// script: two board parts (shown with the round) holding the reagent buttons and the dishes, the
// result, question and answer windows with their buttons, the restart button and the mark shown
// over a dish given the wrong reagent. Reagent and dish kinds are by the type names below; a
// reagent's Number pairs it with the dish of the same Number.
inline constexpr const char kPolishClass[] = "ExamineNailPolish";
inline constexpr const char kPolishName[] = "nail_polish";
inline constexpr const char kReagentType[] = "reagent";
inline constexpr const char kDishType[] = "dish";
inline constexpr const char kReagentClass[] = "Reagent";
inline constexpr const char kDishClass[] = "Dish";
// Script properties of the two kinds: the pairing number (both), the dish's seconds to fill, and
// the picture of its fill with the part of it used ("x y width height").
inline constexpr const char kPolishNumberProperty[] = "Number";
inline constexpr const char kDishFillTimeProperty[] = "FillTime";
inline constexpr const char kDishFillImageProperty[] = "FillImage";
inline constexpr const char kDishFillRectProperty[] = "FillRect";
inline constexpr const char kPolishRack[] = "polish_rack";            // staticimage: the reagents
inline constexpr const char kPolishTray[] = "polish_tray";            // staticimage: the dishes
inline constexpr const char kPolishResult[] = "polish_result";        // window
inline constexpr const char kPolishQuestion[] = "polish_question";    // window
inline constexpr const char kPolishRight[] = "polish_right";          // window
inline constexpr const char kPolishWrong[] = "polish_wrong";          // window
inline constexpr const char kPolishRead[] = "polish_read";            // imagebutton in polish_result
inline constexpr const char kPolishBack[] = "polish_back";            // imagebutton in polish_question
// The three answers (imagebuttons in polish_question); Tag != 0 marks the right one.
inline constexpr const char* const kPolishAnswers[] = {"polish_answer1", "polish_answer2", "polish_answer3"};
inline constexpr const char kPolishRightClose[] = "polish_right_close";  // imagebutton in polish_right
inline constexpr const char kPolishWrongClose[] = "polish_wrong_close";  // imagebutton in polish_wrong
inline constexpr const char kPolishRestart[] = "polish_restart";      // imagebutton in polish_tray
inline constexpr const char kPolishMark[] = "polish_mark";            // staticimage, placed over a wrong dish
// The count of dishes tried ("%d"), on the note at the desk's corner (a statictext anywhere).
inline constexpr const char kPolishCounter[] = "polish_counter";
inline constexpr const char kPolishCounterKey[] = "bonus.polish_counter";
// The cursor over the board: this pattern with the selected reagent's Number, 0 for the empty hand.
inline constexpr const char kReagentCursorFormat[] = "reagent%d";
inline constexpr const char kPolishSelectSound[] = "polish_select";
inline constexpr const char kPolishWrongSound[] = "polish_wrong";
inline constexpr const char kPolishRightSound[] = "polish_right";
// Seconds the wrong-dish mark stays.
inline constexpr float kPolishWrongTime = 1.0f;

// ---- Cards: windows that show something to be read ----
// Every message box and these windows take no click in their first moment on screen (nor one
// pressed before they showed), so a click aimed at what was under them does not close them unread.
inline constexpr float kCardClickDelay = 0.45f;
inline constexpr const char* const kCardWindows[] = {kGameTip,      kGameHelp,       kBonusComplete, kPolishResult,
                                                     kPolishQuestion, kPolishRight, kPolishWrong};
// Search the scene: "Class" value, the round's name and its own GUI script, which adds the board to
// the root: the board holds the two objects (staticanims that stop at their end) and the two tools,
// whose names are also their cursors; the counter window (anywhere) holds the found count. The
// lens pictures are the scene magnified, with the objects worked and as they were found.
inline constexpr const char kDeskSearchClass[] = "FindBoozeAndGun";
inline constexpr const char kDeskSearchName[] = "desk_search";
inline constexpr const char kDeskSearchScript[] = "data:gui/desk_search_window.agui";
inline constexpr const char kDeskSearchBoard[] = "desk_search_window";   // staticimage under the root
inline constexpr const char kDeskSearchCounter[] = "desk_search_count";  // staticimage in the board
inline constexpr const char kDeskSearchCount[] = "found";                // statictext in the counter
inline constexpr const char kDeskSearchCountKey[] = "found_count";       // its text: "%d" is the count
inline constexpr const char kDeskSearchFirstObject[] = "clock_case";     // staticanim in the board
inline constexpr const char kDeskSearchSecondObject[] = "large_drawer";  // staticanim in the board
inline constexpr const char kDeskSearchFirstTool[] = "keyring";          // staticimage and cursor
inline constexpr const char kDeskSearchSecondTool[] = "eyeglass";        // staticimage and cursor: the lens
inline constexpr const char kDeskLensWorkedImage[] = "desk_glass_opened";
inline constexpr const char kDeskLensPlainImage[] = "desk_glass_closed";
inline constexpr const char kDeskFoundSound[] = "desk_found";
inline constexpr const char kDeskSearchingSound[] = "desk_searching";
inline constexpr const char kDeskToolSound[] = "desk_tool";
inline constexpr const char kDeskFirstObjectSound[] = "desk_clock_case";
inline constexpr const char kDeskSecondObjectSound[] = "desk_drawer";
// Every box of the round; its texts are the level's (makeLevelFileName) by these suffixes.
inline constexpr const char* const kDeskSearchBox = kMsgComment;
inline constexpr const char kDeskFirstObjectSuffix[] = "desk_clock_case";
inline constexpr const char kDeskSecondObjectSuffix[] = "desk_drawer";
inline constexpr const char* const kDeskSpotSuffixes[] = {"desk_spot1", "desk_spot2", "desk_spot3",
                                                         "desk_spot4", "desk_spot5", "desk_spot6"};
// The traces: each one's picture lies over the lens picture centred on its spot (lens-picture
// pixels); the lens point is the cursor over the board scaled by the lens picture's size over
// kDeskLensUnitsX x kDeskLensUnitsY. A spot's circle holds all of its trace and its glint, so the
// lens's centre anywhere on what shows of it is on the spot; no two circles meet.
struct DeskSpot {
  float x;
  float y;
  float radius;
  const char* trace;
};
// Filings in the baize, a watch screw, scratches round the keyhole, a thumbprint on the ledger, drops
// on the blotting paper (all in the drawer), and the wireless behind the pendulum.
inline constexpr DeskSpot kDeskSpots[] = {{667.0f, 627.0f, 38.0f, "desk_trace1"}, {413.0f, 829.0f, 36.0f, "desk_trace2"},
                                          {500.0f, 900.0f, 36.0f, "desk_trace3"}, {375.0f, 690.0f, 36.0f, "desk_trace4"},
                                          {510.0f, 786.0f, 36.0f, "desk_trace5"}, {1106.0f, 754.0f, 46.0f, "desk_trace6"}};
inline constexpr int kDeskLensUnitsX = 660;
inline constexpr int kDeskLensUnitsY = 600;
// A trace not yet found glints in the lens, centred on its spot: this picture, its alpha pulsing
// between kDeskGlintLow and kDeskGlintHigh at kDeskGlintSpeed radians a second.
inline constexpr const char kDeskGlintImage[] = "desk_glint";
inline constexpr float kDeskGlintLow = 0.15f;
inline constexpr float kDeskGlintHigh = 0.95f;
inline constexpr float kDeskGlintSpeed = 5.0f;
// Dwell on a spot: the searching sound starts after the first time, the spot is found at the second.
inline constexpr float kDeskDwellSound = 0.35f;
inline constexpr float kDeskDwellFound = 1.2f;
// After this many seconds of the round without a step forward, the instructions give way to where to
// look next: the drawer, the clock's case, then the first trace not found (the level's texts by
// these suffixes).
inline constexpr float kDeskNudgeDelay = 30.0f;
inline constexpr const char kDeskNudgeDrawerSuffix[] = "desk_nudge_drawer";
inline constexpr const char kDeskNudgeClockSuffix[] = "desk_nudge_clock";
inline constexpr const char* const kDeskNudgeSuffixes[] = {"desk_nudge1", "desk_nudge2", "desk_nudge3",
                                                          "desk_nudge4", "desk_nudge5", "desk_nudge6"};
// Every sound of the round plays at its list's volume, in the middle.
inline constexpr float kDeskSoundPan = 0.0f;

}  // namespace names
