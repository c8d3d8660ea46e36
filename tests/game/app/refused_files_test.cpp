// A profiles file or a player's save that its reader refuses is moved aside under a new name before
// the game writes its fresh list or new game over it: each kind of refusal, with the folder around it
// left as it was; and the temporary files of a save that never finished are cleaned up at start.
#include "game/core/player_profile.h"
#include "game/core/profiles_manager.h"
#include "tests/game/app/game_fixture.h"
#include "tests/game/app/save_test_app.h"
#include "tests/game/app/save_test_support.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

using savetest::Bytes;
using savetest::BytesEntity;
using savetest::LevelState;

namespace {

// Every file of the folder with its bytes.
std::map<std::string, Bytes> filesIn(const std::string& folder) {
  std::map<std::string, Bytes> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    files[entry.path().filename().string()] = savetest::readBytes(entry.path().string());
  }
  return files;
}

// A plain container's first record length set past the end of the file, then sealed.
Bytes withRecordPastTheEnd(Bytes plain, const std::string& firstName) {
  const size_t length = 8 + firstName.size() + 1;
  for (int i = 0; i < 4; ++i) plain[length + i] = static_cast<uint8_t>(100000 >> (8 * i));
  return savetest::seal(plain);
}

Bytes withAByteChanged(Bytes file) {
  file[file.size() / 2] ^= 0x21;
  return file;
}

class RefusedFiles : public ::testing::Test {
 protected:
  void TearDown() override { g_player = m_savedPlayer; }

  PlayerProfile m_savedPlayer = g_player;
  std::string folder = qp2dtest::makeTempDir("refused");
  qp2dtest::LogCapture log;
  savetest::SaveTestApp app{folder};
};

// One kind of file: its name, a good file of it, its plain bytes, its first record's name, a
// damage its own reader refuses, the reader and the writer.
struct Kind {
  const char* what;
  std::string name;
  Bytes good;
  std::string firstRecord;
  Bytes refusedRecord;
  std::function<bool()> load;
  std::function<bool()> save;
};

}  // namespace

TEST_F(RefusedFiles, AreKeptBesideWithTheirBytesBeforeTheGameWritesOverThem) {
  ProfilesManager profiles;
  const Bytes goodProfiles = savetest::fixture("profiles_many.dat");
  const Bytes goodSave = savetest::fixture("player_save.dat");
  // The script's save is of level 3: a level above the game's last is refused, not loaded.
  Bytes level99 = savetest::unseal(goodSave);
  level99.resize(level99.size() - 4);
  level99[16] = 99;
  Bytes cutProfiles = savetest::unseal(goodProfiles);
  cutProfiles.resize(cutProfiles.size() - 4);
  // The "<profiles>" record one byte shorter than it says: its last flag missing.
  cutProfiles.pop_back();
  const size_t lengthAt = 8 + std::string("<profiles>").size() + 1;
  --cutProfiles[lengthAt];

  const Kind kinds[] = {
      {"profiles", "profiles.dat", goodProfiles, "<profiles>", savetest::seal(cutProfiles),
       [&] { return profiles.LoadProfiles(); }, [&] { return profiles.SaveProfiles(); }},
      {"save", "504c41594552.dat", goodSave, "app", savetest::seal(level99), [&] { return app.LoadGame(); },
       [&] {
         // The new game that the start handler begins instead.
         LevelState fresh;
         fresh.level = 1;
         app.Set(fresh);
         app.SaveGame();
         return true;
       }},
  };
  for (const Kind& kind : kinds) {
    Bytes plain = savetest::unseal(kind.good);
    plain.resize(plain.size() - 4);
    struct Damage {
      const char* what;
      Bytes file;
    };
    const Damage damages[] = {
        {"a byte changed", withAByteChanged(kind.good)},
        {"another version", savetest::seal(savetest::plainContainer({}, kSaveVersion - 1))},
        {"a record reaching past the file", withRecordPastTheEnd(plain, kind.firstRecord)},
        {"a record its reader refuses", kind.refusedRecord},
    };
    for (const Damage& damage : damages) {
      SCOPED_TRACE(std::string(kind.what) + ": " + damage.what);
      std::filesystem::remove_all(folder);
      std::filesystem::create_directories(folder);
      // Another player's save and the other kind of file are beside it.
      const std::string path = folder + kind.name;
      savetest::writeBytes(folder + "4f74746f.dat", goodSave);
      savetest::writeBytes(folder + (kind.name == "profiles.dat" ? "504c41594552.dat" : "profiles.dat"),
                           kind.name == "profiles.dat" ? goodSave : goodProfiles);
      savetest::writeBytes(path, damage.file);
      std::map<std::string, Bytes> expected = filesIn(folder);
      expected.erase(kind.name);
      expected[kind.name + ".damaged"] = damage.file;
      g_player = PlayerProfile();

      log.clear();
      EXPECT_FALSE(kind.load());
      EXPECT_EQ(filesIn(folder), expected);
      EXPECT_EQ(log.count("is kept as"), 1);
      EXPECT_TRUE(log.contains("SaveLoadSystem: file \"" + path + "\" was refused; it is kept as \"" + path + ".damaged\""));

      // The game goes on: its fresh file is written and reads back.
      ASSERT_TRUE(kind.save());
      EXPECT_TRUE(kind.load());
      EXPECT_EQ(savetest::readBytes(path + ".damaged"), damage.file);

      // A second refusal takes the next number; the first copy stays as it is.
      savetest::writeBytes(path, damage.file);
      EXPECT_FALSE(kind.load());
      EXPECT_EQ(savetest::readBytes(path + ".damaged"), damage.file);
      EXPECT_EQ(savetest::readBytes(path + ".damaged.2"), damage.file);
      EXPECT_FALSE(qp2dtest::fileExists(path));
    }
  }
}

TEST_F(RefusedFiles, AMissingFileIsNoRefusalAndAGoodOneStaysWhereItIs) {
  ProfilesManager profiles;
  log.clear();
  EXPECT_FALSE(profiles.LoadProfiles());
  EXPECT_FALSE(app.LoadGame());
  EXPECT_TRUE(filesIn(folder).empty());
  EXPECT_FALSE(log.contains("kept"));

  savetest::writeBytes(folder + "profiles.dat", savetest::fixture("profiles_many.dat"));
  EXPECT_TRUE(profiles.LoadProfiles());
  EXPECT_EQ(filesIn(folder).size(), 1u);
}

TEST_F(RefusedFiles, TheTemporariesOfSavesThatNeverFinishedAreRemovedAtStart) {
  const std::map<std::string, Bytes> kept = {
      {"504c41594552.dat", {1}}, {"profiles.dat", {2}}, {"notes.tmp", {3}}, {"504c41594552.dat.damaged", {4}}};
  for (const auto& file : kept) savetest::writeBytes(folder + file.first, file.second);
  for (const char* stale : {"504c41594552.dat.tmp", "profiles.dat.tmp"}) savetest::writeBytes(folder + stale, {9, 9});
  std::filesystem::create_directories(folder + "keep.dat.tmp");
  log.clear();
  SaveLoadSystem::RemoveStaleTemporaries(folder);
  std::map<std::string, Bytes> left = filesIn(folder);
  EXPECT_TRUE(std::filesystem::is_directory(folder + "keep.dat.tmp"));
  left.erase("keep.dat.tmp");
  EXPECT_EQ(left, kept);
  EXPECT_EQ(log.count("left by a save that did not finish"), 2);
  // A folder that is not there is nothing to clean.
  SaveLoadSystem::RemoveStaleTemporaries(folder + "gone/");
}

namespace {

class StaleTemporaries : public gametest::GameTest {};

TEST_F(StaleTemporaries, AreGoneOnceTheGameHasStarted) {
  const std::string userData = std::string(getenv("XDG_DATA_HOME")) + "/Brannock/Vesperdale/";
  const std::string savedGames = std::string(getenv("HOME")) + "/Saved Games/Brannock/Vesperdale/";
  for (const std::string& folder : {userData, savedGames}) std::filesystem::create_directories(folder);
  savetest::writeBytes(userData + "profiles.dat.tmp", {1});
  savetest::writeBytes(savedGames + "504c41594552.dat.tmp", {2});
  savetest::writeBytes(savedGames + "504c41594552.dat", {3});
  start();
  EXPECT_FALSE(qp2dtest::fileExists(userData + "profiles.dat.tmp"));
  EXPECT_FALSE(qp2dtest::fileExists(savedGames + "504c41594552.dat.tmp"));
  EXPECT_EQ(savetest::readBytes(savedGames + "504c41594552.dat"), Bytes{3});
}

}  // namespace
