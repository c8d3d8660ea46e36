// The game application's "app" record and the player's save around it: the bytes against the
// script's file, the load order against the level loader, and damaged records.
#include "game/app/gameapp.h"
#include "game/app/player_profile.h"
#include "tests/game/app/save_test_app.h"
#include "tests/game/app/save_test_support.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using savetest::Bytes;
using savetest::BytesEntity;
using savetest::LevelState;
using savetest::SaveTestApp;

namespace {

// The state of write_save_fixtures.py's player_save.dat.
LevelState scriptState() {
  LevelState s;
  s.level = 3;
  s.stage = 2;
  s.levelClosed = true;
  s.levelEndTimer = 1.5f;
  s.hintsLeft = 4;
  s.timeLeft = 321.25f;
  s.timeLeftAtRegularEnd = 12.5f;
  s.totalPlayingTime = 4567.125;
  s.regularEndReached = true;
  s.salonFlag = false;
  s.detectiveFlag = true;
  s.mapSeen = true;
  return s;
}

class GameSaveTest : public ::testing::Test {
 protected:
  void TearDown() override { g_player = m_savedPlayer; }

  std::string SavePath() const { return folder + "504c41594552.dat"; }

  PlayerProfile m_savedPlayer = g_player;
  std::string folder = qp2dtest::makeTempDir("saved games");
  qp2dtest::LogCapture log;
  SaveTestApp app{folder};
  BytesEntity tips{"<tip_manager>"};
  BytesEntity cabin{"r:cabin"};
};

}  // namespace

TEST_F(GameSaveTest, TheSaveIsTheScriptsFileByteForByte) {
  app.Set(scriptState());
  tips.bytes = {1, 2, 3, 4, 5};
  app.children = {&tips, &cabin};
  app.SaveGame();
  EXPECT_EQ(savetest::readBytes(SavePath()), savetest::fixture("player_save.dat"));
  EXPECT_TRUE(log.contains("SaveLoadSystem: file \"" + SavePath() + "\" saved, 3 entities written"));
}

TEST_F(GameSaveTest, LoadingTheScriptsFileLoadsTheLevelFirstAndThenRestoresItsState) {
  savetest::writeBytes(SavePath(), savetest::fixture("player_save.dat"));
  BytesEntity hold("r:hold", {6});
  app.children = {&tips, &cabin, &hold};
  g_player.level = 1;
  ASSERT_TRUE(app.LoadGame());

  ASSERT_EQ(app.loadLevelCalls.size(), 1u);
  EXPECT_FALSE(app.loadLevelCalls[0].playOpeningScene);
  EXPECT_FALSE(app.loadLevelCalls[0].disableSave);
  // The loader already sees the stored level and stage.
  EXPECT_EQ(app.loadLevelCalls[0].level, 3);
  EXPECT_EQ(app.loadLevelCalls[0].stage, 2);
  EXPECT_TRUE(app.Get() == scriptState());

  EXPECT_EQ(tips.bytes, (Bytes{1, 2, 3, 4, 5}));
  EXPECT_EQ(cabin.loads, 1);
  // A room without a record keeps what the loader gave it.
  EXPECT_EQ(hold.loads, 0);
  EXPECT_EQ(hold.bytes, Bytes{6});
}

TEST_F(GameSaveTest, APlayingSceneIsReplayedOnLoading) {
  LevelState state = scriptState();
  app.Set(state);
  app.scenePlaying = true;
  app.SaveGame();
  Bytes plain = savetest::unseal(savetest::readBytes(SavePath()));
  // Header 8, "app" and NUL 4, length 4: the record starts at 16; byte 8 of it.
  EXPECT_EQ(savetest::getU32(plain, 12), 38u);
  EXPECT_EQ(plain[16 + 8], 1);

  app.Set(LevelState());
  ASSERT_TRUE(app.LoadGame());
  ASSERT_EQ(app.loadLevelCalls.size(), 1u);
  EXPECT_TRUE(app.loadLevelCalls[0].playOpeningScene);
  EXPECT_TRUE(app.Get() == state);
}

TEST_F(GameSaveTest, NothingIsWrittenWhileSavingIsDisabled) {
  app.Set(scriptState());
  app.DisableSaving();
  app.SaveGame();
  EXPECT_FALSE(qp2dtest::fileExists(SavePath()));
  EXPECT_FALSE(log.contains("SaveLoadSystem:"));
}

TEST_F(GameSaveTest, ADamagedOrMissingRecordStartsNothingAndChangesNothing) {
  const Bytes good = savetest::unseal(savetest::fixture("player_save.dat"));
  const size_t record = 16;  // where the "app" data starts
  auto withBytes = [&](size_t at, Bytes bytes) {
    Bytes plain(good.begin(), good.end() - 4);
    std::copy(bytes.begin(), bytes.end(), plain.begin() + record + at);
    return savetest::seal(plain);
  };
  auto f32 = [](float value) {
    Bytes out;
    SaveWriter(out).PutF32(value);
    return out;
  };
  auto f64 = [](double value) {
    Bytes out;
    SaveWriter(out).PutF64(value);
    return out;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    Bytes file;
  };
  const Case cases[] = {
      {"a record of 37 bytes", savetest::seal(savetest::plainContainer({{"app", Bytes(37, 0)}}))},
      {"no app record", savetest::seal(savetest::plainContainer({{"<tip_manager>", Bytes(4, 0)}}))},
      {"level 0", withBytes(0, {0, 0, 0, 0})},
      {"a negative level", withBytes(0, {0xFF, 0xFF, 0xFF, 0xFF})},
      {"a negative stage", withBytes(4, {0xFF, 0xFF, 0xFF, 0xFF})},
      {"a level-end timer that is not a number", withBytes(10, f32(nan))},
      {"an infinite time left", withBytes(18, f32(inf))},
      {"a negative time at the regular end", withBytes(22, f32(-1.0f))},
      {"a playing time that is not a number", withBytes(26, f64(std::nan("")))},
  };
  LevelState before = scriptState();
  before.level = 6;
  for (const Case& c : cases) {
    app.Set(before);
    savetest::writeBytes(SavePath(), c.file);
    log.clear();
    EXPECT_FALSE(app.LoadGame()) << c.what;
    EXPECT_TRUE(app.loadLevelCalls.empty()) << c.what;
    EXPECT_TRUE(app.Get() == before) << c.what;
    EXPECT_TRUE(log.contains("GameApp: file \"" + SavePath() + "\" holds no game")) << c.what;
    bool damaged = std::string(c.what) != "no app record";
    EXPECT_EQ(log.contains("SaveLoadSystem: file \"" + SavePath() + "\" load failed!"), damaged) << c.what;
  }

  std::remove(SavePath().c_str());
  log.clear();
  EXPECT_FALSE(app.LoadGame());
  EXPECT_TRUE(log.contains("SaveLoadSystem: file \"" + SavePath() + "\" load failed!"));
  EXPECT_TRUE(app.Get() == before);
}
