// The game application's "app" record and the player's save around it: the bytes against the
// script's file, the load order against the level loader, and damaged records.
#include "game/app/gameapp.h"
#include "game/core/player_profile.h"
#include "tests/game/app/save_test_app.h"
#include "tests/game/app/save_test_support.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

using savetest::Bytes;
using savetest::BytesEntity;
using savetest::LevelState;
using savetest::SaveTestApp;

namespace {

// The state of write_save_fixtures.py's player_save.dat.
LevelState scriptState() {
  // The values must match the script's player_save.dat field for field. The saving test compares
  // the written file with the fixture byte for byte, and the loading test compares the restored
  // state with this one using ==, so changing one value here breaks both.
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

// The script's save with bytes of its "app" record (from offset 16 of the file) replaced.
Bytes scriptSaveWith(size_t at, const Bytes& bytes) {
  // The last 4 bytes of the unsealed fixture are dropped and the patched copy is sealed again. The
  // file therefore still opens and only the record's contents are wrong, which the out-of-range
  // cases rely on because they expect LoadGame to succeed.
  const Bytes good = savetest::unseal(savetest::fixture("player_save.dat"));
  Bytes plain(good.begin(), good.end() - 4);
  // at counts from the record's first byte. The tests use level 0, stage 4, level-end timer 10,
  // hints 14, time left 18, time at the regular end 22, playing time 26 (8 bytes) and the four
  // flag bytes 34 to 37, 38 bytes in all; at 18 with a float overwrites plain bytes 34 to 37.
  std::copy(bytes.begin(), bytes.end(), plain.begin() + 16 + static_cast<std::ptrdiff_t>(at));
  return savetest::seal(plain);
}

// Encodes one value through SaveWriter so patched bytes have the record's own encoding. Any T
// other than float or double goes through PutI32, so the int32_t cases give 4 bytes and the double
// ones 8.
template <typename T>
Bytes bytesOf(T value) {
  Bytes out;
  SaveWriter writer(out);
  if constexpr (std::is_same_v<T, float>) {
    writer.PutF32(value);
  } else if constexpr (std::is_same_v<T, double>) {
    writer.PutF64(value);
  } else {
    writer.PutI32(value);
  }
  return out;
}

// The app and the tests write into the global g_player. m_savedPlayer copies it when the fixture
// is built and TearDown puts it back, so a loaded level does not carry into the next test.
class GameSaveTest : public ::testing::Test {
 protected:
  void TearDown() override { g_player = m_savedPlayer; }

  // The app keeps its save under this name in folder; the tests read and write it directly and
  // look for the copy with .damaged appended.
  std::string SavePath() const { return folder + "504c41594552.dat"; }

  PlayerProfile m_savedPlayer = g_player;
  std::string folder = qp2dtest::makeTempDir("saved games");
  qp2dtest::LogCapture log;
  // Declared after folder because members are built in declaration order and the app is given
  // folder.
  SaveTestApp app{folder};
  // Children of app whose save names become record names in the file; the damaged cases reuse the
  // tip manager's name to build a container with no app record.
  BytesEntity tips{"<tip_manager>"};
  BytesEntity cabin{"r:cabin"};
};

}  // namespace

TEST_F(GameSaveTest, TheSaveIsTheScriptsFileByteForByte) {
  app.Set(scriptState());
  tips.bytes = {1, 2, 3, 4, 5};
  // App first and then its two children make the 3 records the log counts, and the tip manager's
  // five bytes are the ones the fixture holds.
  app.children = {&tips, &cabin};
  app.SaveGame();
  EXPECT_EQ(savetest::readBytes(SavePath()), savetest::fixture("player_save.dat"));
  EXPECT_TRUE(log.contains("SaveLoadSystem: file \"" + SavePath() + "\" saved, 3 entities written"));
}

TEST_F(GameSaveTest, LoadingTheScriptsFileLoadsTheLevelFirstAndThenRestoresItsState) {
  savetest::writeBytes(SavePath(), savetest::fixture("player_save.dat"));
  BytesEntity hold("r:hold", {6});
  app.children = {&tips, &cabin, &hold};
  // Set to 1 so that the loader receiving level 3 proves the stored level was taken before
  // LoadLevel ran.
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
  // Byte 8 is 1 because a scene was playing, and on loading it becomes playOpeningScene.
  EXPECT_EQ(plain[16 + 8], 1);

  // Cleared so that equality after loading can only come from the file.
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
  const auto withBytes = scriptSaveWith;
  const auto i32 = bytesOf<int32_t>;
  struct Case {
    const char* what;
    Bytes file;
  };
  // Each case is refused as a whole: the loader is never called, the state set beforehand stays,
  // and the file is moved aside with its bytes intact. The 37-byte record is one short of a full
  // 38.
  const Case cases[] = {
      {"a record of 37 bytes", savetest::seal(savetest::plainContainer({{"app", Bytes(37, 0)}}))},
      {"no app record", savetest::seal(savetest::plainContainer({{"<tip_manager>", Bytes(4, 0)}}))},
      {"level 0", withBytes(0, i32(0))},
      {"a negative level", withBytes(0, i32(-1))},
      {"a level above the game's last", withBytes(0, i32(SaveTestApp::kLevelCount + 1))},
      {"level 99", withBytes(0, i32(99))},
      {"a negative stage", withBytes(4, i32(-1))},
  };
  LevelState before = scriptState();
  // Level 6 differs from the script's 3, so even a partial restore from the file would break the
  // equality check below.
  before.level = 6;
  for (const Case& c : cases) {
    app.Set(before);
    savetest::writeBytes(SavePath(), c.file);
    log.clear();
    EXPECT_FALSE(app.LoadGame()) << c.what;
    EXPECT_TRUE(app.loadLevelCalls.empty()) << c.what;
    EXPECT_TRUE(app.Get() == before) << c.what;
    EXPECT_TRUE(log.contains("GameApp: file \"" + SavePath() + "\" holds no game")) << c.what;
    // Only the missing-record file reads as sound to SaveLoadSystem, so it logs no load failure,
    // yet the game still finds nothing to start.
    bool damaged = std::string(c.what) != "no app record";
    EXPECT_EQ(log.contains("SaveLoadSystem: file \"" + SavePath() + "\" load failed!"), damaged) << c.what;
    // The new game that follows finds the refused file gone aside.
    EXPECT_FALSE(qp2dtest::fileExists(SavePath())) << c.what;
    EXPECT_EQ(savetest::readBytes(SavePath() + ".damaged"), c.file) << c.what;
    // Removed so each case checks the .damaged file made by its own load.
    std::remove((SavePath() + ".damaged").c_str());
  }

  // The last case moved the save aside, so this load finds no file: it fails, moves nothing and
  // leaves the state alone.
  log.clear();
  EXPECT_FALSE(app.LoadGame());
  EXPECT_TRUE(log.contains("SaveLoadSystem: file \"" + SavePath() + "\" load failed!"));
  EXPECT_FALSE(log.contains("kept"));
  EXPECT_TRUE(app.Get() == before);
}

TEST_F(GameSaveTest, ValuesOutOfRangeAreHeldToTheLevelAndTheGameLoads) {
  const auto withBytes = scriptSaveWith;
  const auto f32 = bytesOf<float>;
  const auto f64 = bytesOf<double>;
  const auto i32 = bytesOf<int32_t>;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // The stand-in level gives 900 seconds and 5 hints.
  const LevelState script = scriptState();
  // Copies the script's state and applies one change, so each expected state differs only in the
  // field its case damages; the captureless lambdas below convert to this function pointer.
  auto changed = [&](void (*change)(LevelState&)) {
    LevelState s = script;
    change(s);
    return s;
  };
  struct Case {
    const char* what;
    Bytes file;
    LevelState expected;
  };
  // Hints 99 at offset 14 are above the level's 5 and come back as 5, and -3 comes back as 0. Time
  // left that is not a number, infinite or too large takes 900, while the level-end timer and
  // playing time fall to 0.
  const Case cases[] = {
      {"time left not a number", withBytes(18, f32(nan)), changed([](LevelState& s) { s.timeLeft = 900.0f; })},
      {"time left infinite", withBytes(18, f32(inf)), changed([](LevelState& s) { s.timeLeft = 900.0f; })},
      {"time left negative", withBytes(18, f32(-1.0f)), changed([](LevelState& s) { s.timeLeft = 0.0f; })},
      {"time left above the level's", withBytes(18, f32(1e6f)), changed([](LevelState& s) { s.timeLeft = 900.0f; })},
      {"time at the regular end not a number", withBytes(22, f32(nan)),
       changed([](LevelState& s) { s.timeLeftAtRegularEnd = 900.0f; })},
      {"time at the regular end negative", withBytes(22, f32(-1.0f)),
       changed([](LevelState& s) { s.timeLeftAtRegularEnd = 0.0f; })},
      {"level-end timer not a number", withBytes(10, f32(nan)), changed([](LevelState& s) { s.levelEndTimer = 0.0f; })},
      {"level-end timer negative", withBytes(10, f32(-2.0f)), changed([](LevelState& s) { s.levelEndTimer = 0.0f; })},
      {"playing time not a number", withBytes(26, f64(std::nan(""))),
       changed([](LevelState& s) { s.totalPlayingTime = 0.0; })},
      {"playing time negative", withBytes(26, f64(-5.0)), changed([](LevelState& s) { s.totalPlayingTime = 0.0; })},
      {"hints negative", withBytes(14, i32(-3)), changed([](LevelState& s) { s.hintsLeft = 0; })},
      {"hints above the level's", withBytes(14, i32(99)), changed([](LevelState& s) { s.hintsLeft = 5; })},
      {"flag bytes other than 0 and 1", withBytes(34, {7, 0x80, 0xFF, 2}), changed([](LevelState& s) {
         // 0x80 and 2 have their lowest bit clear, so all four read as true only if any non-zero
         // byte counts as true; the script's false salon flag turning true shows it.
         s.regularEndReached = s.salonFlag = s.detectiveFlag = s.mapSeen = true;
       })},
  };
  for (const Case& c : cases) {
    // State and recorded loader calls are reset per case, so the single call and the equality
    // belong to this case's file.
    app.Set(LevelState());
    app.loadLevelCalls.clear();
    savetest::writeBytes(SavePath(), c.file);
    log.clear();
    EXPECT_TRUE(app.LoadGame()) << c.what;
    EXPECT_EQ(app.loadLevelCalls.size(), 1u) << c.what;
    EXPECT_TRUE(app.Get() == c.expected) << c.what;
    EXPECT_FALSE(log.contains("load failed")) << c.what;
    // A load that succeeds leaves the save where it was, unlike the refused files.
    EXPECT_EQ(savetest::readBytes(SavePath()), c.file) << c.what;
  }
}

TEST_F(GameSaveTest, ARecordRefusedBelowTheAppFailsTheWholeGame) {
  // The tip manager's record refused, or a room's child's: "app" itself was fine.
  BytesEntity object("o:cabin:cup", {3});
  // The cup sits two levels below app, under the cabin; a refusal that deep must still fail the
  // whole load.
  cabin.children = {&object};
  app.children = {&tips, &cabin};
  app.Set(scriptState());
  app.SaveGame();
  const Bytes file = savetest::readBytes(SavePath());
  for (BytesEntity* refusing : {&tips, &object}) {
    SCOPED_TRACE(refusing->GetSaveName());
    // Both are cleared before one is set, so in each pass exactly one record refuses.
    tips.refuse = object.refuse = false;
    refusing->refuse = true;
    savetest::writeBytes(SavePath(), file);
    log.clear();
    EXPECT_FALSE(app.LoadGame());
    EXPECT_TRUE(log.contains("SaveLoadSystem: record \"" + refusing->GetSaveName() + "\" is damaged"));
    EXPECT_TRUE(log.contains("GameApp: file \"" + SavePath() + "\" holds no game"));
    // The whole file goes aside, not just the refused record.
    EXPECT_EQ(savetest::readBytes(SavePath() + ".damaged"), file);
    std::remove((SavePath() + ".damaged").c_str());
  }
  // After the tip manager refused, no room was handed its record.
  tips.refuse = object.refuse = false;
  // Reset because the passes above counted the cabin's loads.
  cabin.loads = 0;
  tips.refuse = true;
  savetest::writeBytes(SavePath(), file);
  EXPECT_FALSE(app.LoadGame());
  EXPECT_EQ(cabin.loads, 0);
}
