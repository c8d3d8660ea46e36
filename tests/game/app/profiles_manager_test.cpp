// The profiles file: the script's files read and written back byte for byte, the slot the current
// player is stored into, and damaged records.
#include "engine/kernel/a_application.h"
#include "game/core/player_profile.h"
#include "game/core/profiles_manager.h"
#include "tests/game/app/save_test_support.h"
#include "tests/support/folder_app.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using savetest::Bytes;

namespace {

// Exposes the list and the selected index so tests can set and read them directly.
class TestProfiles : public ProfilesManager {
 public:
  std::vector<PlayerProfile>& Profiles() { return m_profiles; }
  int& CurrentIndex() { return m_currentIndex; }
};

// Fills only the fields that the profiles file stores.
PlayerProfile makeProfile(const std::string& name, float sound, float music, bool vsync, bool tips, bool full) {
  PlayerProfile p;
  p.name = name;
  p.soundVolume = sound;
  p.musicVolume = music;
  p.vsync = vsync;
  p.showTips = tips;
  p.fullscreen = full;
  return p;
}

// Compares the stored fields only; level and stage are left out because the profiles file does not
// hold them.
bool sameStored(const PlayerProfile& a, const PlayerProfile& b) {
  return a.name == b.name && a.soundVolume == b.soundVolume && a.musicVolume == b.musicVolume && a.vsync == b.vsync &&
         a.showTips == b.showTips && a.fullscreen == b.fullscreen;
}

// write_save_fixtures.py's profiles_many.dat.
std::vector<PlayerProfile> scriptProfiles() {
  const char* const names[] = {"Mira",         "PLAYER",      "player",       "\xC9mile",       "Oskar Lindqvist",
                               "Tess Harrow",  "Quentin Vale", "Ada Morrow",  "Bram Osterly",   "Cora Fenwick",
                               "Dov Pellam",   "Elsa Brightwater", "Finn Marlowe", "Greta Sunderby"};
  // Entry 0 is written by hand; for each other entry i the values follow from i. Example i = 5:
  // sound 5/16 = 0.3125, music 1 - 5/32 = 0.84375, vsync 5 % 2 = 1 on, tips (5/2) % 2 = 0 off,
  // fullscreen (5/4) % 2 = 1 on.
  std::vector<PlayerProfile> result = {makeProfile("Mira", 0.5f, 0.25f, false, true, false)};
  for (int i = 1; i < 14; ++i) {
    result.push_back(makeProfile(names[i], i / 16.0f, 1.0f - i / 32.0f, i % 2, (i / 2) % 2, (i / 4) % 2));
  }
  return result;
}

class ProfilesTest : public ::testing::Test {
 protected:
  // Restores the global current player that the tests overwrite.
  void TearDown() override { g_player = m_savedPlayer; }

  std::string FilePath() const { return folder + "profiles.dat"; }
  // A file holding the "<profiles>" record made of these bytes.
  void WriteRecord(const Bytes& data) {
    // Wraps the bytes as the one "<profiles>" record of a plain container, seals it and writes it
    // over the profiles file.
    savetest::writeBytes(FilePath(), savetest::seal(savetest::plainContainer({{"<profiles>", data}})));
  }

  PlayerProfile m_savedPlayer = g_player;
  // The folder is declared before the app because members are built in declaration order and the
  // app is built on the folder.
  std::string folder = qp2dtest::makeTempDir("user data");
  qp2dtest::FolderApp app{folder};
  qp2dtest::LogCapture log;
  TestProfiles profiles;
};

// The head and the slots of a record, written field by field.
Bytes profilesRecord(const PlayerProfile& current, const std::vector<PlayerProfile>& slots, int32_t count) {
  Bytes data;
  SaveWriter out(data);
  // Each profile is its name, sound, music, then the vsync, tips and fullscreen flags; the head is
  // the current player, followed by the count and the slots. The count is written as given, not
  // taken from slots.size(), so tests can make the two disagree.
  auto put = [&out](const PlayerProfile& p) {
    out.PutString(p.name);
    out.PutF32(p.soundVolume);
    out.PutF32(p.musicVolume);
    out.PutBool(p.vsync);
    out.PutBool(p.showTips);
    out.PutBool(p.fullscreen);
  };
  put(current);
  out.PutI32(count);
  for (const PlayerProfile& p : slots) put(p);
  return data;
}

}  // namespace

TEST_F(ProfilesTest, TheDefaultProfileIsTheScriptsFile) {
  g_player = PlayerProfile();
  profiles.Profiles() = {PlayerProfile()};
  // A list of one default profile, saved with a default current player, must match the script's
  // file byte for byte.
  EXPECT_TRUE(profiles.SaveProfiles());
  EXPECT_EQ(savetest::readBytes(FilePath()), savetest::fixture("profiles_player.dat"));
  EXPECT_TRUE(log.contains("SaveLoadSystem: file \"" + FilePath() + "\" saved, 1 entities written"));
}

TEST_F(ProfilesTest, TheScriptsListLoadsWithLevelsAtZeroAndIsWrittenBackUnchanged) {
  savetest::writeBytes(FilePath(), savetest::fixture("profiles_many.dat"));
  g_player = PlayerProfile();
  // The current player's level and stage and an old list entry are set to show that loading
  // replaces the list yet keeps the current player's progress.
  g_player.level = 4;
  g_player.stage = 2;
  PlayerProfile old = makeProfile("old", 1, 1, true, true, true);
  old.level = 5;
  old.stage = 3;
  profiles.Profiles() = {old};

  ASSERT_TRUE(profiles.LoadProfiles());
  EXPECT_TRUE(log.contains("SaveLoadSystem: file loaded, 1 entities total"));
  EXPECT_TRUE(sameStored(g_player, makeProfile("Mira", 0.5f, 0.25f, false, true, false)));
  // The current player's progress is not in the file: it stays until the player's save is read.
  EXPECT_EQ(g_player.level, 4);
  EXPECT_EQ(g_player.stage, 2);
  const std::vector<PlayerProfile> expected = scriptProfiles();
  ASSERT_EQ(profiles.Profiles().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_TRUE(sameStored(profiles.Profiles()[i], expected[i])) << i;
    EXPECT_EQ(profiles.Profiles()[i].level, 0) << i;
    EXPECT_EQ(profiles.Profiles()[i].stage, 0) << i;
  }
  // The head's name "Mira" is in slot 0, so loading selects index 0.
  EXPECT_EQ(profiles.CurrentIndex(), 0);

  EXPECT_TRUE(profiles.SaveProfiles());
  // Saving right after loading writes the fixture back unchanged.
  EXPECT_EQ(savetest::readBytes(FilePath()), savetest::fixture("profiles_many.dat"));
}

TEST(ProfilesFind, MatchesTheWholeNameByteForByte) {
  TestProfiles profiles;
  // An empty list finds nothing; "PLAYER" is added twice below and the first match, index 0, is
  // returned.
  EXPECT_EQ(profiles.FindProfile("PLAYER"), -1);
  for (const char* name : {"PLAYER", "player", "PLAY", "Mira", "PLAYER"}) profiles.Profiles().push_back(makeProfile(name, 1, 1, 1, 1, 1));
  struct Case {
    const char* name;
    int index;
  };
  // Only the exact whole name in the same case matches: a prefix, a trailing blank, other case and
  // the empty name all give -1.
  const Case cases[] = {{"PLAYER", 0}, {"player", 1}, {"PLAY", 2}, {"PLAYE", -1}, {"Mira ", -1}, {"", -1}, {"mira", -1}};
  for (const Case& c : cases) EXPECT_EQ(profiles.FindProfile(c.name), c.index) << c.name;
}

TEST_F(ProfilesTest, TheCurrentPlayerIsStoredIntoTheSlotOfItsNameNotTheSelection) {
  g_player = makeProfile("Bram", 0.125f, 0.75f, false, false, true);
  profiles.Profiles() = {makeProfile("Ada", 1, 1, true, true, true), makeProfile("Bram", 1, 1, true, true, true)};
  // The list dialog moved the selection to Ada and the game ended before it was confirmed.
  profiles.CurrentIndex() = 0;
  // Saving stores the current player into slot 1, Bram's slot, even though index 0 is selected;
  // reading back then selects slot 1 by the head's name.
  ASSERT_TRUE(profiles.SaveProfiles());

  TestProfiles reread;
  ASSERT_TRUE(reread.LoadProfiles());
  ASSERT_EQ(reread.Profiles().size(), 2u);
  EXPECT_TRUE(sameStored(reread.Profiles()[0], makeProfile("Ada", 1, 1, true, true, true)));
  EXPECT_TRUE(sameStored(reread.Profiles()[1], g_player));
  EXPECT_EQ(reread.CurrentIndex(), 1);
}

TEST_F(ProfilesTest, ACurrentPlayerMissingFromTheListLeavesTheIndexAtMinusOne) {
  const std::vector<PlayerProfile> slots = {makeProfile("Ada", 0.5f, 0.5f, true, false, true)};
  WriteRecord(profilesRecord(makeProfile("Zed", 0.25f, 0.75f, true, true, false), slots, 1));
  profiles.CurrentIndex() = 0;
  ASSERT_TRUE(profiles.LoadProfiles());
  // The head "Zed" names no slot, so the selected index becomes -1 while the current player still
  // becomes Zed.
  EXPECT_EQ(profiles.CurrentIndex(), -1);
  EXPECT_EQ(g_player.name, "Zed");

  // Saving with no slot of that name stores the list unchanged and the current player in the head.
  g_player.soundVolume = 0.0f;
  ASSERT_TRUE(profiles.SaveProfiles());
  TestProfiles reread;
  g_player = PlayerProfile();
  ASSERT_TRUE(reread.LoadProfiles());
  EXPECT_TRUE(sameStored(g_player, makeProfile("Zed", 0.0f, 0.75f, true, true, false)));
  ASSERT_EQ(reread.Profiles().size(), 1u);
  EXPECT_TRUE(sameStored(reread.Profiles()[0], slots[0]));
}

TEST_F(ProfilesTest, ADamagedRecordIsRefusedAndChangesNothing) {
  const PlayerProfile head = makeProfile("Ada", 0.5f, 0.5f, true, true, true);
  const std::vector<PlayerProfile> two = {head, makeProfile("Bram", 0.5f, 0.5f, true, true, true)};
  const Bytes good = profilesRecord(head, two, 2);
  Bytes noHeadEnd(good.begin(), good.begin() + 3);  // "Ada" without its NUL
  struct Case {
    const char* what;
    Bytes record;
  };
  // Each damage must fail the load and change neither the current player, the list nor the
  // selected index; index 7 and a known player are set before each case so any change would show.
  const Case cases[] = {
      {"a negative count", profilesRecord(head, two, -1)},
      {"more profiles counted than held", profilesRecord(head, two, 3)},
      {"a count far beyond the record", profilesRecord(head, two, 0x7FFFFFFF)},
      {"the last profile cut short", Bytes(good.begin(), good.end() - 1)},
      {"the head's name without its end", noHeadEnd},
      {"an empty record", {}},
  };
  const PlayerProfile before = makeProfile("Cora", 0.75f, 0.25f, false, true, false);
  for (const Case& c : cases) {
    g_player = before;
    profiles.CurrentIndex() = 7;
    WriteRecord(c.record);
    log.clear();
    EXPECT_FALSE(profiles.LoadProfiles()) << c.what;
    EXPECT_TRUE(log.contains("SaveLoadSystem: record \"<profiles>\" is damaged")) << c.what;
    EXPECT_TRUE(log.contains("SaveLoadSystem: file \"" + FilePath() + "\" load failed!")) << c.what;
    EXPECT_TRUE(sameStored(g_player, before)) << c.what;
    EXPECT_TRUE(profiles.Profiles().empty()) << c.what;
    EXPECT_EQ(profiles.CurrentIndex(), 7) << c.what;
    // The refused file is kept beside it as ".damaged"; removing that copy lets each case's
    // refusal use the same name again.
    std::remove((FilePath() + ".damaged").c_str());
  }

  // A file without the record, and no file at all.
  savetest::writeBytes(FilePath(), savetest::fixture("empty.dat"));
  log.clear();
  EXPECT_FALSE(profiles.LoadProfiles());
  EXPECT_TRUE(log.contains("ProfilesManager: file \"" + FilePath() + "\" holds no profiles"));
  // With no file at all the load also fails, and the current player and index still stay as they
  // were.
  std::remove(FilePath().c_str());
  log.clear();
  EXPECT_FALSE(profiles.LoadProfiles());
  EXPECT_TRUE(log.contains("SaveLoadSystem: file \"" + FilePath() + "\" load failed!"));
  EXPECT_TRUE(sameStored(g_player, before));
  EXPECT_EQ(profiles.CurrentIndex(), 7);
}

TEST_F(ProfilesTest, VolumesOutOfRangeAreHeldAndFlagsAreOnWhenNotZero) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    float sound, music;
    float heldSound, heldMusic;
  };
  // Non-finite volumes of either sign read as 1.0; finite ones are clamped into 0..1, so 1e30
  // gives 1.0 and -0.25 gives 0.0.
  const Case cases[] = {
      {"not a number", nan, -nan, 1.0f, 1.0f},
      {"infinite", inf, -inf, 1.0f, 1.0f},
      {"above one", 1.5f, 1e30f, 1.0f, 1.0f},
      {"negative", -0.25f, -1e30f, 0.0f, 0.0f},
      {"inside", 0.0f, 0.75f, 0.0f, 0.75f},
  };
  for (const Case& c : cases) {
    const PlayerProfile odd = makeProfile("Ada", c.sound, c.music, true, true, true);
    // Bram's slot has the two volumes swapped, so each case checks both fields in a slot as well
    // as in the head.
    Bytes record = profilesRecord(odd, {odd, makeProfile("Bram", c.music, c.sound, false, false, false)}, 2);
    // Every flag byte of the head other than 0 reads as on: 2, 0x80, 0xFF.
    const size_t flags = 4 + 4 + 4;
    record[flags] = 2;
    record[flags + 1] = 0x80;
    record[flags + 2] = 0xFF;
    WriteRecord(record);
    g_player = PlayerProfile();
    log.clear();
    ASSERT_TRUE(profiles.LoadProfiles()) << c.what;
    EXPECT_FALSE(log.contains("load failed")) << c.what;
    EXPECT_TRUE(sameStored(g_player, makeProfile("Ada", c.heldSound, c.heldMusic, true, true, true))) << c.what;
    ASSERT_EQ(profiles.Profiles().size(), 2u) << c.what;
    EXPECT_TRUE(sameStored(profiles.Profiles()[1], makeProfile("Bram", c.heldMusic, c.heldSound, false, false, false)))
        << c.what;
    // Out-of-range volumes are held, not refused, so no ".damaged" copy is made.
    EXPECT_FALSE(qp2dtest::fileExists(FilePath() + ".damaged")) << c.what;
  }
}

TEST_F(ProfilesTest, APlayersSaveIsNamedInTheSavedGamesFolder) {
  PlayerProfile player;
  // A default profile's save lies directly in the folder the app was built on, under this fixed
  // name.
  EXPECT_EQ(makePlayerFileName(player), folder + "504c41594552.dat");
}
