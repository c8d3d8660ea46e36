// What the data must hold for the names of names.h, with the kind of object the code expects: the
// content check test reads these tables against the built data. Each area adds its own rows beside
// its names (same sections as names.h).
#pragma once

#include "game/core/names.h"

namespace names {

// A widget of the main GUI script. scope: the widget whose subtree is searched (null: the whole
// tree); type: what IsA must answer true for (a GUI class, or a game kind's class name).
struct ExpectedWidget {
  const char* scope;
  const char* name;
  const char* type;
};

// An image of the image manager: name and group ("" for none).
struct ExpectedImage {
  const char* name;
  const char* group;
};

// The game's widget kinds: script type and class. Rows of these classes (and rows scoped inside
// them) are checked once the kind is registered.
struct WidgetKind {
  const char* scriptType;
  const char* className;
};
inline constexpr WidgetKind kGameWidgetKinds[] = {
    {kHintButtonType, kHintButtonClass},         {kPanelButtonType, kPanelButtonClass},
    {kBlinkingButtonType, kBlinkingButtonClass}, {kCrossButtonType, kCrossButtonClass},
    {kEvidenceType, kEvidenceClass},             {kRoomButtonType, kRoomButtonClass},
    {kReagentType, kReagentClass},               {kDishType, kDishClass},
};

inline constexpr ExpectedWidget kExpectedWidgets[] = {
    // ---- Game application ----
    {nullptr, kGamePanel, "Window"},
    {nullptr, kPageTurn, "StaticAnim"},
    {nullptr, kShipMap, "Window"},
    {nullptr, kMapInfo, "Window"},
    {nullptr, kTitleScreen, "Window"},
    {nullptr, kCreditsBack, "ImageButton"},
    {nullptr, kRoomPhoto, "StaticImage"},
    {nullptr, kGameHelp, "Window"},
    {nullptr, kOptions, "Window"},
    {nullptr, kIngameMenu, "Window"},
    {nullptr, kConfirmExit, "Window"},
    {nullptr, kOverlay, "Window"},
    {kTitleScreen, kUserName, "StaticText"},
    {kTitleScreen, kBtnStart, "ImageButton"},
    {kTitleScreen, kBtnChangeProfile, "ImageButton"},
    {kTitleScreen, kBtnOptions, "ImageButton"},
    {kTitleScreen, kBtnCredits, "ImageButton"},
    {kTitleScreen, kBtnQuit, "ImageButton"},
    {kTitleScreen, kBtnSurvey, "ImageButton"},
    {kTitleScreen, kBtnHelpMenu, "ImageButton"},
    {kOptions, kSoundSlider, "Slider"},
    {kOptions, kMusicSlider, "Slider"},
    {kOptions, kSoundValue, "StaticText"},
    {kOptions, kMusicValue, "StaticText"},
    {kOptions, kFullscreen, "ImageButton"},
    {kOptions, kShowTips, "ImageButton"},
    {kFullscreen, kFullscreenTick, "StaticImage"},
    {kShowTips, kShowTipsTick, "StaticImage"},
    {kOptions, kBtnApply, "ImageButton"},
    {kOptions, kBtnCancel, "ImageButton"},
    {kGamePanel, kClock, "ImageButton"},
    {kGamePanel, kTimerText, "StaticText"},
    {kGamePanel, kBtnHint, kHintButtonClass},
    {kGamePanel, kBtnMap, "ImageButton"},
    {kGamePanel, kBtnMenu, "ImageButton"},
    {kGamePanel, kBtnHelpPanel, "ImageButton"},
    {kGamePanel, kBtnSalon, kPanelButtonClass},
    {kGamePanel, kBtnSalonHere, "ImageButton"},
    {kGamePanel, kBtnDetective, kPanelButtonClass},
    {kGamePanel, kBtnDetectiveHere, "ImageButton"},
    {kBtnSalon, kNewSign, "StaticImage"},
    {kBtnDetective, kNewSign, "StaticImage"},
    {kBtnSalonHere, kNewSign, "StaticImage"},
    {kBtnDetectiveHere, kNewSign, "StaticImage"},
    {kGamePanel, kBtnBack, "ImageButton"},
    {kGamePanel, kInvHeader, "StaticText"},
    {kGamePanel, kInvName, "StaticText"},
    {kMapInfo, kMapLevelTitle, "StaticText"},
    {kMapInfo, kMapLevelNum, "StaticText"},
    {kMapInfo, kMapLevelImage, "StaticImage"},
    {kMapInfo, kMapRoomsLeft, "StaticText"},
    {kMapInfo, kMapItemsLeft, "StaticText"},
    {kMapInfo, kFace, "StaticImage"},
    {kShipMap, kMapLightA, "StaticImage"},
    {kShipMap, kMapLightB, "StaticImage"},
    {kIngameMenu, kBtnResume, "ImageButton"},
    {kIngameMenu, kBtnMenuMap, "ImageButton"},
    {kIngameMenu, kBtnMenuOptions, "ImageButton"},
    {kIngameMenu, kBtnExit, "ImageButton"},
    {kConfirmExit, kBtnYes, "ImageButton"},
    {kConfirmExit, kBtnNo, "ImageButton"},
    {kGameHelp, kHelpOk, "ImageButton"},
    {kGameHelp, kHelpPages[0], "Window"},
    {kGameHelp, kHelpPages[1], "Window"},
    {kGameHelp, kHelpPages[2], "Window"},
    {kGameHelp, kHelpNext, "ImageButton"},
    {kHelpNext, kHelpNextLabels[0], "StaticText"},
    {kHelpNext, kHelpNextLabels[1], "StaticText"},
    {kHelpNext, kHelpNextLabels[2], "StaticText"},
    // ---- Search room ----
    {nullptr, kInfoSpyRoom, "Window"},
    // ---- Message boxes (their children are checked in every box by the test) ----
    {nullptr, kMsgContainerError, "StaticImage"},
    {nullptr, kMsgCheaterWarning, "StaticImage"},
    {nullptr, kMsgClue, "StaticImage"},
    {nullptr, kMsgComment, "StaticImage"},
    {nullptr, kMsgClue2, "StaticImage"},
    {nullptr, kMsgComment2, "StaticImage"},
    {nullptr, kMsgText, "StaticImage"},
    {nullptr, kMsgImage, "StaticImage"},
    {nullptr, kMsgRoomClear, "StaticImage"},
    {nullptr, kMsgCompleted, "StaticImage"},
    {nullptr, kMsgTimeOver, "StaticImage"},
    {nullptr, kMsgSuspectBio, "StaticImage"},
    {nullptr, kMsgColonelQuist, "StaticImage"},
    // ---- Salon and suspects ----
    {nullptr, kInfoSalon, "Window"},
    {nullptr, kSuspectsRoom, "Window"},
    {kSuspectsRoom, kNoQuestionsLine, "StaticText"},
    {nullptr, kSuspectsInfo, "Window"},
    {kSuspectsInfo, kSuspectName, "StaticText"},
    {kSuspectsInfo, kQuestionHeader, "StaticText"},
    {kSuspectsInfo, kExitQuestions, "ImageButton"},
    {nullptr, kTalkFrame, "Window"},
    {kTalkFrame, kTalkFace, "StaticImage"},
    {kTalkFrame, kTalkWindow, "StaticText"},
    {kTalkFrame, kPrevReplica, "ImageButton"},
    {kTalkFrame, kNextReplica, "ImageButton"},
    {kTalkFrame, kSkipQuestion, "ImageButton"},
    // ---- Profiles ----
    {nullptr, kProfilesList, "Window"},
    {nullptr, kCreateNewProfile, "Window"},
    {nullptr, kConfirmProfileDelete, "Window"},
    {kCreateNewProfile, kProfileNameBox, "Editbox"},
    {kConfirmProfileDelete, kProfileNameBox, "StaticText"},
    {kProfilesList, kBtnNewProfile, "ImageButton"},
    {kProfilesList, kBtnDeleteProfile, "ImageButton"},
    {kProfilesList, kBtnSelectProfile, "ImageButton"},
    {kProfilesList, kProfileSelection, "StaticImage"},
    {kCreateNewProfile, kBtnOk, "ImageButton"},
    {kCreateNewProfile, kBtnCancel, "ImageButton"},
    {kConfirmProfileDelete, kBtnYes, "ImageButton"},
    {kConfirmProfileDelete, kBtnNo, "ImageButton"},
    // ---- Tips ----
    {nullptr, kGameTip, "Window"},
    {kGameTip, kBalloon, "StaticImage"},
    {kBalloon, kTipText, "StaticText"},
    {kBalloon, kTipClose, "ImageButton"},
    {kBalloon, kDontShow, "Checkbox"},
    {kDontShow, kDontShowTick, "StaticImage"},
    // ---- Detective's room and bonus rounds ----
    {nullptr, kDolbrecInfo, "Window"},
    {kDolbrecInfo, kDolbrecRoomList, "Window"},
    {kDolbrecInfo, kDolbrecSign, "StaticImage"},
    {nullptr, kEvidenceRoom, "Window"},
    {nullptr, kBonusPanel, "StaticText"},
    {kBonusPanel, kSkipBonusRound, "ImageButton"},
    {kBonusPanel, kJigsawWidget, "StaticImage"},
    {kBonusPanel, kPuzzleBoxCounter, "StaticText"},
    {kBonusPanel, kPolishCounter, "StaticText"},
    {nullptr, kBonusComplete, "Window"},
    {kBonusComplete, kFinalizeBonusRound, "ImageButton"},
    {kBonusComplete, kBonusCompleteText, "StaticText"},
    {nullptr, kPolishRack, "StaticImage"},
    {nullptr, kPolishTray, "StaticImage"},
    {kPolishTray, kPolishResult, "Window"},
    {kPolishTray, kPolishQuestion, "Window"},
    {kPolishTray, kPolishRight, "Window"},
    {kPolishTray, kPolishWrong, "Window"},
    {kPolishResult, kPolishRead, "ImageButton"},
    {kPolishQuestion, kPolishAnswers[0], "ImageButton"},
    {kPolishQuestion, kPolishAnswers[1], "ImageButton"},
    {kPolishQuestion, kPolishAnswers[2], "ImageButton"},
    {kPolishQuestion, kPolishBack, "ImageButton"},
    {kPolishRight, kPolishRightClose, "ImageButton"},
    {kPolishWrong, kPolishWrongClose, "ImageButton"},
    {kPolishTray, kPolishRestart, "ImageButton"},
    {kPolishTray, kPolishMark, "StaticImage"},
    // ---- Cut scenes ----
    {nullptr, kCutScene, "Window"},
    {kCutScene, kSceneFrame, "Widget"},
    {kCutScene, kSceneSkip, "ImageButton"},
    {kCutScene, kSceneReplay, "ImageButton"},
    {kCutScene, kSceneContinue, "ImageButton"},
};

inline constexpr ExpectedImage kExpectedImages[] = {
    // ---- Start-up and frame ----
    {kLoadingBackImage, ""},
    {kLoadingWheelImage, ""},
    {kLoadingHubImage, ""},
    {kLoadingCaptionImage, ""},
    {kLevelEndFadeImage, ""},
    {kCountdownFadeImage, ""},
    {kPauseVeilImage, ""},
    {kPauseWatchImage, ""},
    {kClockFaceImage, ""},
    {kClockHandImage, ""},
    {kClockGlassImage, ""},
    {kClockWarningImage, ""},
    {kFaceStripImage, ""},
    // ---- Tips and game buttons ----
    {"tip_style0", ""},
    {"tip_style1", ""},
    {"tip_style2", ""},
    {"tip_style3", ""},
    {kCrossStrokeImage, ""},
    {kDolbrecSign, ""},
    // ---- Search room ----
    {kStarImage, ""},
    // ---- Title screen ----
    {kTitleSkyImage, kTitleGroup},
    {kTitleCloudsImage, kTitleGroup},
    {kTitleShipImage, kTitleGroup},
    {kTitleSunbeamImage, kTitleGroup},
    {kTitleTalvekImage, kTitleGroup},
    {kTitleDolbrecImage, kTitleGroup},
    {kTitleFrontImage, kTitleGroup},
    {kTitleLogoImage, kTitleGroup},
    {kTitleLogoHighlightImage, kTitleGroup},
    {kTitleSignatureImage, kTitleGroup},
    {kTitleBirdImage, kTitleGroup},
    // ---- Credits ----
    {kCreditsBackgroundImage, kCreditsGroup},
    {kCreditsShadowImage, kCreditsGroup},
    {kCreditsTilesImage, kCreditsGroup},
};

inline constexpr const char* const kExpectedSounds[] = {
    kLevelEndSound, kLevelFailedSound, kLowTimeSound, kRoomEnterSound, kRoomExitSound,
    kRoomClearSound, kShowHintSound, kMultiClickSound, kClickSound, kTipSound,
    kSuspectSelectSound,
    kObjectClickBadSound, kObjectClickGoodSound, kFoundClueSound,
};

inline constexpr const char* const kExpectedCursors[] = {kDefaultCursor, kMessageBoxCursor, kDeskSearchFirstTool,
                                                        kDeskSearchSecondTool};

inline constexpr const char* const kExpectedFonts[] = {kCreditsFont};

inline constexpr const char* const kExpectedParticles[] = {kSmokeParticles, kSparkleParticles, kDustParticles,
                                                          kSteamParticles, kFlameParticles};

inline constexpr const char* const kExpectedTips[] = {kTipThisIsSalon,   kTipNewQuestions,   kTipExamineClues,
                                                     kTipHintsDisabled, kTipDolbrecSelRoom, kTipDolbrecClickClue,
                                                     kTipClickSuspect,  kTipClickBio,       kTipClickTopic,
                                                     kTipRoomFirstTime, kTipUseHint,        kTipItem,
                                                     kTipContainer,     kTipCarry};

// Text keys the code looks up (besides the GUI script's own Text lines, the credits phrases and the
// per-level and per-suspect keys, which the test derives itself).
inline constexpr const char* const kExpectedTextKeys[] = {
    kUserNameKey,       kMapFirstTimeKey, kTimePausedKey,   kLevelHeaderKey,       kMapRoomsLeft, kMapItemsLeft,
    kCheaterWarningKey, kRoomClearKey,    kTimeOverKey,     kSalonWaitsKey,        "tip.this_is_salon",   "tip.new_questions",
    "tip.examine_clues", kNoCluesKey, "tip.dolbrec_sel_room", "tip.dolbrec_click_clue", kPuzzleBoxCounterKey, kPolishCounterKey,
    kHelpOkKey,         kHelpCloseKey,
    // ---- Salon and suspects ----
    kNoQuestionsKey,    kQuestionsHeaderKey, kNoMoreQuestionsKey, kChooseSuspectKey, "tip.click_suspect",
    "tip.click_bio",    "tip.click_topic",
    kContainerErrorKey, "tip.room_first_time", "tip.use_hint",
    // ---- Bonus rounds ----
    kDeskSearchCountKey,
};

// The detective's room: pictures in its group, and the bonus rounds' sounds (in the group of
// kBonusSoundGroup). The evidence panels, the rounds of the level files and their texts are
// checked from the data itself.
inline constexpr const char* const kExpectedDolbrecImages[] = {kDolbrecCabinImage, kDolbrecDeskImage};
inline constexpr const char* const kExpectedBonusSounds[] = {
    kJigsawSelectSound, kJigsawSwapSound, kJigsawLockSound, kJigsawWinSound,
    kMemoryPickSound,   kMemoryMismatchSound, kMemoryMatchSound,
    kRosaryTurnSound,   kRosaryWinSound,
    kPuzzleBoxPickUpSound, kPuzzleBoxSnapSound, kPuzzleBoxReturnSound, kPuzzleBoxOpeningSound, kPuzzleBoxLensSound,
    kPuzzleBoxSearchingSound, kPuzzleBoxFoundSound,
    kPolishSelectSound, kPolishWrongSound,    kPolishRightSound,
    kDeskFoundSound,    kDeskSearchingSound,  kDeskToolSound,     kDeskFirstObjectSound, kDeskSecondObjectSound,
};
// Level texts a round looks up besides its instructions, by the round's class: "lev<N>." + suffix for
// every level that plays it. Scripts a round loads itself, whose Text lines must be defined too.
struct RoundText {
  const char* roundClass;
  const char* suffix;
};
inline constexpr RoundText kExpectedRoundTexts[] = {
    {kPuzzleBoxClass, kPuzzleBoxOpenedSuffix},  {kPuzzleBoxClass, kPuzzleBoxSearchSuffix},
    {kDeskSearchClass, kDeskFirstObjectSuffix}, {kDeskSearchClass, kDeskSecondObjectSuffix},
    {kDeskSearchClass, kDeskSpotSuffixes[0]},   {kDeskSearchClass, kDeskSpotSuffixes[1]},
    {kDeskSearchClass, kDeskSpotSuffixes[2]},   {kDeskSearchClass, kDeskSpotSuffixes[3]},
    {kDeskSearchClass, kDeskSpotSuffixes[4]},   {kDeskSearchClass, kDeskSpotSuffixes[5]},
    {kDeskSearchClass, kDeskNudgeDrawerSuffix}, {kDeskSearchClass, kDeskNudgeClockSuffix},
    {kDeskSearchClass, kDeskNudgeSuffixes[0]},  {kDeskSearchClass, kDeskNudgeSuffixes[1]},
    {kDeskSearchClass, kDeskNudgeSuffixes[2]},  {kDeskSearchClass, kDeskNudgeSuffixes[3]},
    {kDeskSearchClass, kDeskNudgeSuffixes[4]},  {kDeskSearchClass, kDeskNudgeSuffixes[5]},
};
inline constexpr const char* const kRoundScripts[] = {kDeskSearchScript};

}  // namespace names
