// Ambient sounds on the real sound manager and mixer (no device: a sound ends when the test pulls
// its frames through the mixer).
#include "game/services/ambient_sound_system.h"

#include "engine/sound/a_soundmanager.h"
#include "platform/crt.h"
#include "tests/engine/sound/sound_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Ranges = std::vector<AmbientSoundSystem::Range>;

// Two sounds of 0.1 s: "wave" in the group "deck" and "gull" in no group. The system is built with
// the group "deck".
class AmbientSounds : public qp2dtest::SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    // A fixed seed makes the draws from the delay, volume and pan ranges repeat from run to run.
    crtSrand(11);
    // 0.1 s each: "wave" in the group "deck", "gull" only without a group.
    writeSound("wave.wav");
    writeSound("gull.wav");
    manager = std::make_unique<aSoundManager>();
    manager->loadSoundList(writeText("deck.txt", "wave.wav 1.0\n"), "deck");
    manager->loadSoundList(writeText("plain.txt", "gull.wav 1.0\n"), "");
  }
  void TearDown() override {
    ambient.reset();
    manager.reset();
    SoundTest::TearDown();
  }

  // The ini text is written to a file first, since the system reads from a path.
  AmbientSoundSystem& load(const std::string& ini) {
    ambient = std::make_unique<AmbientSoundSystem>(manager.get(), writeText("ambient.ini", ini), "deck");
    return *ambient;
  }
  const AmbientSoundSystem::AmbientSound& first() const { return ambient->GetSounds().front(); }
  // Plays every started sound to its end.
  static void drain() { levelAfter(44100); }

  std::unique_ptr<aSoundManager> manager;
  std::unique_ptr<AmbientSoundSystem> ambient;
};

// An empty list gives 0, and a range of zero width gives its one value. Over 200 draws, every
// value lies inside one of the two ranges and both ranges get picked.
TEST(AmbientPick, DrawsFromOneOfTheRanges) {
  crtSrand(3);
  EXPECT_EQ(AmbientSoundSystem::PickFromRanges({}), 0.0f);
  EXPECT_EQ(AmbientSoundSystem::PickFromRanges({{2.5f, 2.5f}}), 2.5f);
  const Ranges two = {{1.0f, 2.0f}, {10.0f, 20.0f}};
  bool low = false, high = false;
  for (int i = 0; i < 200; ++i) {
    float value = AmbientSoundSystem::PickFromRanges(two);
    ASSERT_TRUE((value >= 1.0f && value <= 2.0f) || (value >= 10.0f && value <= 20.0f)) << value;
    (value < 5.0f ? low : high) = true;
  }
  EXPECT_TRUE(low && high);
}

// The section "nothing" names no sound the manager has, so it is dropped and one log line names
// it.
TEST_F(AmbientSounds, ReadsEachSectionAndSkipsASoundThatIsMissing) {
  load(
      "[wave]\ninitialdelays = 1, 2 3,4 5\ndelays = 6 7\nvolumes = 0.5 0.5\npans = -1 1\nloop = 1\n"
      "durations = 8 9\nfadetime = 0.25\n"
      "[nothing]\nvolumes = 1 1\n"
      "[gull]\ndurations = 1 1\n");
  ASSERT_EQ(ambient->GetSounds().size(), 2u);
  const auto& wave = first();
  // Numbers pair up whether split by commas or blanks: "1, 2 3,4 5" gives (1,2) and (3,4), and the
  // lone 5 is dropped.
  ASSERT_EQ(wave.initialDelays.size(), 2u);  // the unpaired 5 is dropped
  EXPECT_EQ(wave.initialDelays[1].min, 3.0f);
  EXPECT_EQ(wave.initialDelays[1].max, 4.0f);
  EXPECT_EQ(wave.pans[0].min, -1.0f);
  EXPECT_TRUE(wave.looped);
  EXPECT_EQ(wave.durations.size(), 1u);
  EXPECT_EQ(wave.fadeTime, 0.25f);
  // The system keeps a separate sound object, so its volume and pan can change without touching
  // the manager's sound.
  EXPECT_NE(wave.sound, manager->getSound("wave", "deck"));  // a copy of its own
  const auto& gull = ambient->GetSounds().back();
  EXPECT_FALSE(gull.looped);
  EXPECT_TRUE(gull.durations.empty());  // read for looped sounds only
  EXPECT_TRUE(gull.initialDelays.empty());
  EXPECT_EQ(m_log.count("\"nothing\""), 1);
}

TEST_F(AmbientSounds, APlayWaitsItsDelayAndAnEmptyDelayListPlaysAgainAtOnce) {
  AmbientSoundSystem& system = load("[wave]\ninitialdelays = 0.5 0.5\nvolumes = 0.25 0.25\npans = 0.5 0.5\n");
  // Before Start, updates neither play a sound nor run its clock.
  system.Update(1.0f);
  EXPECT_FALSE(first().playing);  // not started yet
  system.Start();
  system.Update(0.4f);
  EXPECT_FALSE(first().playing);
  // 0.4 s plus 0.2 s passes the 0.5 s delay, so the sound starts with the one volume and pan its
  // ranges allow.
  system.Update(0.2f);
  ASSERT_TRUE(first().playing);
  EXPECT_TRUE(first().sound->isPlaying());
  EXPECT_FLOAT_EQ(first().sound->getVolume(), 0.25f);
  EXPECT_FLOAT_EQ(first().sound->getPan(), 0.5f);
  drain();
  // The system only sees the end after the mixer has played the sound out. With no "delays" line
  // the next wait is 0.
  system.Update(0.01f);
  EXPECT_FALSE(first().playing);
  EXPECT_EQ(first().wait, 0.0f);
  // A zero-length update is enough to start the next play.
  system.Update(0.0f);
  EXPECT_TRUE(first().sound->isPlaying());

  system.Stop();
  EXPECT_FALSE(first().sound->isPlaying());
  EXPECT_FALSE(first().playing);
}

TEST_F(AmbientSounds, ALoopedPlayFadesInHoldsAndFadesOut) {
  AmbientSoundSystem& system = load("[wave]\nvolumes = 0.8 0.8\nloop = 1\ndurations = 2 2\nfadetime = 1\ndelays = 5 5\n");
  system.Start();
  system.Update(0.0f);
  ASSERT_TRUE(first().playing);
  EXPECT_TRUE(first().sound->isLooping());
  // For a looped play the wait holds the drawn duration of 2 s instead of a delay.
  EXPECT_EQ(first().wait, 2.0f);
  // Timer after each step and the volume it gives: fade in over 1 s, 2 s at full, fade out over 1 s.
  const struct {
    float step;
    float volume;
  } steps[] = {{0.5f, 0.4f}, {1.0f, 0.8f}, {1.0f, 0.8f}, {1.0f, 0.4f}};
  for (const auto& s : steps) {
    system.Update(s.step);
    drain();  // a looped sound goes on playing
    EXPECT_NEAR(first().sound->getVolume(), s.volume, 1e-5) << first().timer;
    EXPECT_TRUE(first().playing);
  }
  // At 4 s the loop stops, and the wait becomes the drawn delay of 5 s.
  system.Update(0.5f);  // 4 s: the end
  EXPECT_FALSE(first().sound->isPlaying());
  EXPECT_FALSE(first().playing);
  EXPECT_EQ(first().wait, 5.0f);
}

TEST_F(AmbientSounds, ANegativeDurationLoopsWithoutEnd) {
  // After 1 s of a 2 s fade-in the volume is half of 0.5. A negative duration never ends, so after
  // 1000 s the sound still plays at full volume.
  AmbientSoundSystem& system = load("[wave]\nvolumes = 0.5 0.5\nloop = 1\ndurations = -1 -1\nfadetime = 2\n");
  system.Start();
  system.Update(0.0f);
  system.Update(1.0f);
  EXPECT_NEAR(first().sound->getVolume(), 0.25f, 1e-5);
  for (int i = 0; i < 100; ++i) system.Update(10.0f);
  EXPECT_TRUE(first().sound->isPlaying());
  EXPECT_FLOAT_EQ(first().sound->getVolume(), 0.5f);
}

TEST_F(AmbientSounds, StartTwiceKeepsThePauseAndStopThenStartDrawsAnew) {
  // One range from 1 to 100, so a fresh draw is very unlikely to repeat the first wait.
  AmbientSoundSystem& system = load("[wave]\ninitialdelays = 1 100\n");
  system.Start();
  const float wait = first().wait;
  system.Update(0.5f);
  // A second Start while running changes nothing: the wait and the timer stay as they were.
  system.Start();
  EXPECT_EQ(first().wait, wait);
  EXPECT_EQ(first().timer, 0.5f);
  system.Stop();
  EXPECT_FALSE(system.IsRunning());
  // Start after Stop resets the timer and draws a new wait.
  system.Start();
  EXPECT_EQ(first().timer, 0.0f);
  EXPECT_NE(first().wait, wait);
}

// An ini with no sections, or a null manager, leaves the list empty, and Start and Update then do
// nothing.
TEST_F(AmbientSounds, AFileWithoutSoundsOrWithoutAManagerIsQuiet) {
  AmbientSoundSystem empty(manager.get(), writeText("none.ini", ""), "deck");
  empty.Start();
  empty.Update(1.0f);
  EXPECT_TRUE(empty.GetSounds().empty());
  AmbientSoundSystem noManager(nullptr, writeText("some.ini", "[wave]\n"), "deck");
  noManager.Start();
  noManager.Update(1.0f);
  EXPECT_TRUE(noManager.GetSounds().empty());
}

}  // namespace
