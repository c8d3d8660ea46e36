// The room base: numbering, the room's folder loaded and let go, entering and leaving with sounds,
// music volume and ambience, the room tip's delay, and the visit-count record.
#include "game/rooms/ship_room.h"

#include "engine/sound/a_sound.h"
#include "engine/util/a_optionsfile.h"
#include "game/core/names.h"
#include "game/core/player_profile.h"
#include "game/services/ambient_sound_system.h"
#include "tests/game/support/gameplay_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace gametest {
namespace {

// A room whose tip answers as the test says, counting how often it is asked.
class TestShipRoom : public ShipRoom {
 public:
  using ShipRoom::ShipRoom;
  // Answers only to kind -1, so a test can tell this room's kind check from the PlainRoom one,
  // which answers no kind.
  bool IsKind(int kind) const override { return kind == -1; }
  void Draw() override {}
  // Counts every call before returning the answer the test has set, so the tip test can see how
  // often the base room asks and when it stops.
  bool ShowRoomTip() override {
    ++tipsAsked;
    return tipAnswer;
  }
  int tipsAsked = 0;
  bool tipAnswer = false;
};

// Only what every room must have.
class PlainRoom : public ShipRoom {
 public:
  using ShipRoom::ShipRoom;
  bool IsKind(int /*kind*/) const override { return false; }
  void Draw() override {}
};

class ShipRoomTest : public GameplayTest {
 protected:
  // Clears the rooms before the base fixture's TearDown, so they are destroyed while the fixture's
  // managers still exist. It also puts back a fresh player profile, because a test changes
  // g_player.level.
  void TearDown() override {
    rooms.clear();
    g_player = PlayerProfile();
    GameplayTest::TearDown();
  }

  // A room folder: a picture, its own entry and leave sounds when asked for, a sea sound, and an
  // ambient file whose first section gives the music volume when one is given.
  void roomFolder(const std::string& name, bool ownSounds, const std::string& musicVolume) {
    // The folder lives under the fixture's folder at data/rooms/<name>/, which the room reports as
    // "data:rooms/<name>/".
    const std::string root = folder + "data/rooms/" + name + "/";
    std::filesystem::create_directories(root + "images");
    std::filesystem::create_directories(root + "sounds");
    writePicture("data/rooms/" + name + "/images/back.png", 2, 2, std::vector<uint32_t>(4, 0xFFFFFFFF));
    qp2dtest::writeFile(root + "images/ImageList.txt", "back.png 8888 8888\n");
    // The sea sound is always listed, so the ambient section always has one sound to run.
    std::string list = "sea.wav 1.0\n";
    soundFile(root + "sounds/sea.wav");
    // Without its own sounds, the room's enter and exit sounds stay null, and Enter and Leave must
    // use the fallback they are given.
    if (ownSounds) {
      for (const char* sound : {names::kRoomEnterSound, names::kRoomExitSound}) {
        soundFile(root + "sounds/" + sound + ".wav");
        list += std::string(sound) + ".wav 1.0\n";
      }
    }
    qp2dtest::writeFile(root + "sounds/SoundList.txt", list);
    std::string ambient = "[sea]\n";
    // An empty volume leaves the key out altogether; the tests then expect a music volume of 1.0.
    if (!musicVolume.empty()) ambient += std::string(names::kRoomMusicVolumeKey) + " = " + musicVolume + "\n";
    qp2dtest::writeFile(root + "sounds/ambient.ini", ambient);
  }
  // Makes the room without Init; the fixture owns it, so the pointer stays valid until TearDown.
  TestShipRoom* room(const std::string& name) {
    rooms.push_back(std::make_unique<TestShipRoom>(name));
    return rooms.back().get();
  }
  // Loads the room with an empty level file.
  TestShipRoom* loaded(const std::string& name) {
    TestShipRoom* made = room(name);
    made->Init(level);
    return made;
  }

  aOptionsFile level;
  std::vector<std::unique_ptr<TestShipRoom>> rooms;
};

TEST_F(ShipRoomTest, RoomsAreNumberedInTheOrderTheyAreMade) {
  TestShipRoom* galley = room("galley");
  TestShipRoom* library = room("library");
  TestShipRoom* salon = room("salon");
  // The numbers are checked against the galley's own number, so the test holds whatever number the
  // galley got.
  EXPECT_EQ(library->GetRoomNumber(), galley->GetRoomNumber() + 1);
  EXPECT_EQ(salon->GetRoomNumber(), galley->GetRoomNumber() + 2);
  for (TestShipRoom* made : {galley, library, salon}) {
    char line[64];
    // The number is padded to two digits, so room 7 named galley gives "Constructing room [07]
    // 'galley' ".
    std::snprintf(line, sizeof line, "Constructing room [%02d] '%s' ", made->GetRoomNumber(), made->GetName().c_str());
    EXPECT_TRUE(log->contains(line)) << line;
  }
  EXPECT_EQ(galley->GetSaveName(), "r:galley");
  EXPECT_EQ(galley->GetFolder(), "data:rooms/galley/");
  EXPECT_EQ(galley->GetTextPrefix(), "");

  // A room that overrides only IsKind and Draw shows the base defaults.
  PlainRoom plain("hold");
  EXPECT_FALSE(plain.PausesTimer());
  EXPECT_EQ(plain.CanGiveHint(), -1);
  EXPECT_TRUE(plain.IsCompleted());
  EXPECT_TRUE(plain.ShowRoomTip());
}

TEST_F(ShipRoomTest, InitLoadsTheRoomsFolderOnceAndReleaseLetsItGo) {
  roomFolder("galley", true, "0.25");
  TestShipRoom* galley = loaded("galley");
  EXPECT_TRUE(galley->IsLoaded());
  EXPECT_NE(imageManager->getImage("back", "galley"), nullptr);
  EXPECT_FLOAT_EQ(galley->GetMusicVolume(), 0.25f);
  ASSERT_NE(galley->GetAmbient(), nullptr);
  EXPECT_EQ(galley->GetAmbient()->GetSounds().size(), 1u);
  EXPECT_EQ(galley->GetEnterSound(), soundManager->getSound(names::kRoomEnterSound, "galley"));
  EXPECT_EQ(galley->GetExitSound(), soundManager->getSound(names::kRoomExitSound, "galley"));
  AmbientSoundSystem* ambient = galley->GetAmbient();
  // A second Init must not load again: the ambient system is the same object as before.
  galley->Init(level);
  EXPECT_EQ(galley->GetAmbient(), ambient);

  galley->Release();
  EXPECT_FALSE(galley->IsLoaded());
  EXPECT_EQ(galley->GetAmbient(), nullptr);
  EXPECT_EQ(galley->GetEnterSound(), nullptr);
  EXPECT_FALSE(soundManager->hasSound("sea", "galley"));
  log->clear();
  EXPECT_EQ(imageManager->getImage("back", "galley"), nullptr);
  // A second Release in a row must do no harm; the room can still be loaded again afterwards.
  galley->Release();
  // And again, as a new level would.
  galley->Init(level);
  EXPECT_NE(imageManager->getImage("back", "galley"), nullptr);
}

TEST_F(ShipRoomTest, EnteringAndLeavingPlayTheRoomsOwnSoundOrTheFallback) {
  roomFolder("galley", true, "0.25");
  roomFolder("hold", false, "");
  aSound* enter = sound("shell_enter", "");
  aSound* exit = sound("shell_exit", "");
  TestShipRoom* galley = loaded("galley");
  TestShipRoom* hold = loaded("hold");
  // A missing music volume leaves the music at full volume.
  EXPECT_FLOAT_EQ(hold->GetMusicVolume(), 1.0f);
  EXPECT_EQ(hold->GetEnterSound(), nullptr);

  struct Case {
    TestShipRoom* room;
    aSound* fallbackIn;
    aSound* fallbackOut;
    aSound* heardIn;
    aSound* heardOut;
    float volume;
  };
  // The galley with a fallback plays its own sounds. The hold with a fallback plays the fallback.
  // The galley with a null fallback plays nothing, even though it has sounds of its own.
  const std::vector<Case> cases = {
      {galley, enter, exit, galley->GetEnterSound(), galley->GetExitSound(), 0.25f},
      {hold, enter, exit, enter, exit, 1.0f},
      {galley, nullptr, nullptr, nullptr, nullptr, 0.25f},
  };
  const std::vector<aSound*> all = {enter, exit, galley->GetEnterSound(), galley->GetExitSound()};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.room->GetName() + (c.fallbackIn ? " with fallback" : " without fallback"));
    // Every sound is stopped first, so isPlaying shows only what this Enter started.
    for (aSound* s : all) s->stop();
    // The volume is set to 0.5 beforehand, so the check proves Enter wrote the room's value and
    // Leave put back 1.0.
    context.musicVolume = 0.5f;
    c.room->Enter(c.fallbackIn);
    for (aSound* s : all) EXPECT_EQ(s->isPlaying(), s == c.heardIn);
    EXPECT_FLOAT_EQ(context.musicVolume, c.volume);
    EXPECT_TRUE(c.room->GetAmbient()->IsRunning());

    for (aSound* s : all) s->stop();
    c.room->Leave(c.fallbackOut);
    for (aSound* s : all) EXPECT_EQ(s->isPlaying(), s == c.heardOut);
    EXPECT_FLOAT_EQ(context.musicVolume, 1.0f);
    EXPECT_FALSE(c.room->GetAmbient()->IsRunning());
  }
  // The galley is entered in two of the cases and the hold in one.
  EXPECT_EQ(galley->GetVisitCount(), 2);
  EXPECT_EQ(hold->GetVisitCount(), 1);
}

TEST_F(ShipRoomTest, EnteringNumbersTheRoomByTheLevel) {
  TestShipRoom* galley = room("galley");
  g_player.level = 3;
  galley->Enter(nullptr);
  // The text is the level times 100 plus the room number: level 3 and room 5 give L"305".
  EXPECT_EQ(galley->GetRoomNumberText(), std::to_wstring(300 + galley->GetRoomNumber()));
  // With the largest int as the level, the number text is expected to be ten characters long.
  g_player.level = 2147483647;
  galley->Enter(nullptr);
  EXPECT_EQ(galley->GetRoomNumberText().size(), 10u);
}

TEST_F(ShipRoomTest, TheRoomTipIsAskedEveryFrameFromThreeSecondsUntilItIsShown) {
  TestShipRoom* galley = room("galley");
  galley->Enter(nullptr);
  // 2.0 + 0.9 = 2.9 seconds, still under three, so the tip is not asked yet. The next 0.1 reaches
  // 3.0 and brings the first ask.
  galley->Update(2.0f);
  galley->Update(0.9f);
  EXPECT_EQ(galley->tipsAsked, 0);
  galley->Update(0.1f);
  EXPECT_EQ(galley->tipsAsked, 1);
  galley->Update(0.01f);
  galley->Update(0.01f);
  EXPECT_EQ(galley->tipsAsked, 3);
  EXPECT_FALSE(galley->IsTipDone());
  galley->tipAnswer = true;
  galley->Update(0.01f);
  EXPECT_TRUE(galley->IsTipDone());
  // Once the tip has been shown, even five more seconds bring no further ask.
  galley->Update(5.0f);
  EXPECT_EQ(galley->tipsAsked, 4);

  // Every visit has its tip.
  galley->Leave(nullptr);
  galley->Enter(nullptr);
  // Enter starts the tip timer again at zero, so a new visit asks again at three seconds.
  EXPECT_FLOAT_EQ(galley->GetTipTimer(), 0.0f);
  galley->Update(3.0f);
  EXPECT_EQ(galley->tipsAsked, 5);
}

TEST_F(ShipRoomTest, TheRecordIsTheVisitCount) {
  TestShipRoom* galley = room("galley");
  TestShipRoom* copy = room("copy");
  for (int i = 0; i < 3; ++i) galley->Enter(nullptr);
  const std::vector<uint8_t> bytes = record(*galley);
  // Three visits are recorded as one 32-bit value, low byte first.
  EXPECT_EQ(bytes, (std::vector<uint8_t>{3, 0, 0, 0}));
  ASSERT_TRUE(restore(*copy, bytes));
  EXPECT_EQ(copy->GetVisitCount(), 3);
  // A record of three or five bytes is refused and leaves the restored count of 3 as it was.
  EXPECT_FALSE(restore(*copy, {7, 0, 0}));
  EXPECT_FALSE(restore(*copy, {7, 0, 0, 0, 0}));
  EXPECT_EQ(copy->GetVisitCount(), 3);
  // Reset sets the visit count back to zero.
  copy->Reset();
  EXPECT_EQ(copy->GetVisitCount(), 0);
}

}  // namespace
}  // namespace gametest
