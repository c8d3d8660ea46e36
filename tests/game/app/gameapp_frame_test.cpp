// The game application's start-up and frame on a small data folder, with the real servers and
// managers, the clock manual and input and window messages injected through the platform's seams.
#include "game/app/gameapp.h"

#include "engine/gfx/a_graphserver.h"
#include "engine/gfx/a_particlesystem.h"
#include "engine/input/a_inputserver.h"
#include "game/core/names.h"
#include "game/core/player_profile.h"
#include "game/screens/splash_manager.h"
#include "game/screens/title_screen.h"
#include "gui/a_guiserver.h"
#include "gui/a_guiwidget.h"
#include "platform/testing.h"
#include "tests/game/app/game_data_fixture.h"
#include "tests/game/app/game_fixture.h"
#include "tests/support/image_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

using gametest::gameLog;
using gametest::TestGame;
using Game = gametest::GameTest;

TEST_F(Game, SplashesRunAloneAndTheResourcesLoadOnceAfterTheLast) {
  gametest::GameData data;
  data.splashes = {gametest::splashSection(0.1f, 0.2f, 0.1f, 0), gametest::splashSection(0.1f, 0.1f, 0.1f, 0)};
  start(data);
  EXPECT_EQ(app->getSupportText(), "Write to the purser's office.");
  int frames = 0;
  // The cap of 100 frames keeps the loop finite if the splash manager never stops; on each pass
  // before the last splash ends, neither the resources nor the title screen may exist yet.
  while (app->GetSplashManager()->IsRunning() && frames < 100) {
    EXPECT_FALSE(app->AreResourcesLoaded());
    EXPECT_EQ(app->GetTitleScreen(), nullptr);
    frame();
    ++frames;
  }
  EXPECT_GE(frames, 10);  // 0.4 s and 0.3 s at 50 ms a frame
  EXPECT_TRUE(log->contains("GameApp: first frame shown"));
  EXPECT_EQ(log->count("GameApp: resources loaded"), 1);  // in the frame the last splash ended
  // Twenty more frames after the splashes prove the resource load is not repeated and that the
  // title screen, context and particles manager are then in place.
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_EQ(log->count("GameApp: resources loaded"), 1);
  EXPECT_NE(app->GetTitleScreen(), nullptr);
  EXPECT_EQ(GameContext::Get(), app.get());
  EXPECT_NE(app->GetParticlesManager(), nullptr);
  EXPECT_EQ(app->GetLevelCount(), 2);
}

TEST_F(Game, TheMainMenuShowsWithItsTextsOnceNoProfileDialogIsOpen) {
  start();
  frame();
  // One frame after a start without splashes is enough for the title screen's widget to exist and
  // be visible.
  GUI::Widget* menu = app->GetGui()->GetRootWidget()->FindChild(names::kTitleScreen, true);
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->IsVisible());
  // Texts without a size of their own are drawn at their font's size.
  EXPECT_EQ(menu->GetFontSize(), 1.0f);
}

// A 100 ms frame counts as 0.1 s, but a 2000 ms frame counts as a stall: the frame time is 0 and
// the title screen's scene clock keeps its value.
TEST_F(Game, AStalledFrameAdvancesNoClock) {
  start();
  frame();
  frame(100);
  EXPECT_FLOAT_EQ(app->GetFrameTime(), 0.1f);
  const float scene = app->GetTitleScreen()->GetSceneClock();
  frame(2000);
  EXPECT_EQ(app->GetFrameTime(), 0.0f);
  EXPECT_EQ(app->GetTitleScreen()->GetSceneClock(), scene);
  frame(40);  // the stall is not played out later
  EXPECT_NEAR(app->GetFrameTime(), 0.04f, 1e-4);
}

// While recording, frames of 5, 200 and 2000 ms all read as 1/60 s, so even a 2 s frame is not
// treated as a stall; the frame's length goes into the failure message.
TEST_F(Game, WhileAnInputLogRecordsOrPlaysEveryFrameIsASixtiethOfASecond) {
  start();
  frame();
  app->getInputServer()->startRecording();
  for (double ms : {5.0, 200.0, 2000.0}) {
    frame(ms);
    EXPECT_FLOAT_EQ(app->GetFrameTime(), 1.0f / 60.0f) << ms;
  }
}

// The pointer is first moved over the quit button; pressing alone returns 0, and only the release
// ends the loop with E_ABORT.
TEST_F(Game, TheQuitButtonEndsTheLoopWithAbort) {
  start();
  frame();
  qpTestInjectMouseMove(app->getWindow(), gametest::kQuitX, gametest::kQuitY);
  EXPECT_EQ(frame(), 0);
  qpTestInjectMouseButton(app->getWindow(), 0, true);
  EXPECT_EQ(frame(), 0);
  qpTestInjectMouseButton(app->getWindow(), 0, false);
  EXPECT_EQ(frame(), static_cast<int>(E_ABORT));
}

TEST_F(Game, StartLevelMessagesStartALevelInRangeAndDisableSaving) {
  start();
  frame();
  g_player.name = "TESTER";
  g_player.level = 1;
  g_player.stage = 3;
  // With two levels, 0 and 3 are out of range, and -1 wraps to the largest WPARAM; each is logged
  // as "cannot be started" and leaves the player's level, stage, saving and state untouched.
  for (WPARAM outOfRange : {WPARAM(0), WPARAM(3), static_cast<WPARAM>(-1)}) {
    post(GameApp::kStartLevelMessage, outOfRange);
    EXPECT_EQ(g_player.level, 1);
    EXPECT_EQ(g_player.stage, 3);
    EXPECT_FALSE(app->IsSaveDisabled());
    EXPECT_EQ(app->GetState(), GameApp::kStateTitle);
  }
  EXPECT_EQ(log->count("cannot be started"), 3);

  // An accepted level resets the stage to 0 and turns saving off for the rest of the run.
  post(GameApp::kStartLevelMessage, 2);
  EXPECT_EQ(g_player.level, 2);
  EXPECT_EQ(g_player.stage, 0);
  EXPECT_TRUE(app->IsSaveDisabled());
  // A level without search rooms is complete at once; the way to the map leads to the map all the
  // same, where the cabin's button leads to the round.
  EXPECT_EQ(app->GetState(), GameApp::kStateMap);
  EXPECT_FALSE(app->IsInDetectiveRoom());
  frame();
  app->SaveGame();
  end();  // a game in progress, but saving is off for the run
  // Neither the explicit save nor the shutdown may leave the player's save file under HOME.
  EXPECT_FALSE(qp2dtest::fileExists(std::string(getenv("HOME")) + "/Saved Games/Brannock/Vesperdale/544553544552.dat"));
}

TEST_F(Game, TextForTheRoomIsKeptWhenNoSearchRoomTakesIt) {
  start();
  frame();
  // The stray 'x' is cleared before "key" is typed, so only "key" is handed over.
  post(GameApp::kTextMessage, GameApp::kTextAppend, 'x');
  post(GameApp::kTextMessage, GameApp::kTextClear);
  for (char c : std::string("key")) post(GameApp::kTextMessage, GameApp::kTextAppend, c);
  post(GameApp::kTextMessage, GameApp::kTextHandOver);
  EXPECT_EQ(app->GetTextInput(), L"key");
  app->SetState(GameApp::kStateRoom);  // no room is current
  // In the room state with no current room, the handover leaves the text where it was.
  post(GameApp::kTextMessage, GameApp::kTextHandOver);
  EXPECT_EQ(app->GetTextInput(), L"key");
  // Three hundred appends stop at kMaxTextInput characters.
  for (int i = 0; i < 300; ++i) post(GameApp::kTextMessage, GameApp::kTextAppend, 'a');
  EXPECT_EQ(app->GetTextInput().size(), GameApp::kMaxTextInput);
  app->SetState(GameApp::kStateTitle);
}

TEST_F(Game, ShutdownSavesOnlyAGameInProgress) {
  const std::string save = std::string(getenv("HOME")) + "/Saved Games/Brannock/Vesperdale/544553544552.dat";
  g_player.name = "TESTER";
  g_player.level = 1;
  // Each pass starts and ends a fresh game; only the map state counts as a game in progress, so
  // the save file exists after the second pass alone.
  for (int state : {GameApp::kStateTitle, GameApp::kStateMap}) {
    start();
    frame();
    app->SetState(state);
    end();
    EXPECT_EQ(qp2dtest::fileExists(save), state == GameApp::kStateMap) << state;
  }
}

TEST_F(Game, TheCacheRunWritesOnlyUnderTheDataFolders) {
  qp2dtest::Picture colour = qp2dtest::patternPicture(8, 8, 3);
  qp2dtest::Picture alpha = qp2dtest::patternPicture(8, 8, 1);
  // A list outside the data folders, named from the game's list: its target would land beside it.
  const std::string outside = qp2dtest::makeTempDir("outside");
  // Each pass builds its own data folder and calls init directly instead of launch. The plain pass
  // caches made.png from the two pictures; the escaping pass adds a list in the outside folder
  // whose sources point back into the cache by a relative path.
  for (bool escaping : {false, true}) {
    gametest::GameData data;
    data.cacheList = escaping ? "[FILES]\ndata:cache/own.txt\n" + outside + "list.txt\n" : "made.png colour.jpg alpha.png\n";
    folder = gametest::writeGameData(data);
    qp2dtest::writeFile(folder + "cache/own.txt", "made.png colour.jpg alpha.png\n");
    qp2dtest::writeFile(folder + "cache/colour.jpg", qp2dtest::encodeJpeg(colour));
    qp2dtest::writeFile(folder + "cache/alpha.png", qp2dtest::encodePng(alpha));
    const std::string sources = std::filesystem::relative(folder + "cache", outside).string();
    qp2dtest::writeFile(outside + "list.txt", "escaped.png " + sources + "/colour.jpg " + sources + "/alpha.png\n");
    app = std::make_unique<TestGame>(folder);
    ASSERT_EQ(app->init("Vesperdale", nullptr, "", "Brannock"), 0);
    end();
    // Once one list escapes, nothing at all is cached, not even the list kept inside the data
    // folder.
    EXPECT_EQ(qp2dtest::fileExists(folder + "cache/made.png"), !escaping) << escaping;
    EXPECT_FALSE(qp2dtest::fileExists(outside + "escaped.png"));
  }
  // The reason is read from the game's log file rather than from the captured log.
  EXPECT_NE(qp2dtest::readFile(gameLog()).find("outside the data folders; nothing is cached"), std::string::npos);
}

TEST_F(Game, TheLoadingScreenIsDrawnAtMostOnceAnInterval) {
  start();
  // A first call before the counts are reset keeps its present out of the tally.
  GameApp::OnLoadingProgress(-1);
  qpTestResetDeviceCounts();
  GameApp::OnLoadingProgress(10);
  GameApp::OnLoadingProgress(9);
  EXPECT_EQ(qpTestDeviceCounts().presents, 1);
  // After 60 ms the next call may present again, but the call right after it may not.
  qpTestAdvanceClockMs(60);
  GameApp::OnLoadingProgress(8);
  GameApp::OnLoadingProgress(7);
  EXPECT_EQ(qpTestDeviceCounts().presents, 2);
}

}  // namespace
