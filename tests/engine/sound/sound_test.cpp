/*
 * Checks aSound on the device-less sound fixture. It covers playing, stopping and restarting on a
 * channel, and storing and clamping volume, master volume and pan. It also covers copies that
 * share the loaded sample but get their own channel and settings, the limit of 32 channels, and
 * refused files. The last test checks the single opening of the sound system that sounds share
 * with aMusic. Every test sound holds one constant level, so a channel's gain and pan read
 * straight off the mixed output.
 */
#include "engine/kernel/a_application.h"
#include "engine/sound/a_music.h"
#include "engine/sound/a_sound.h"
#include "platform/fmod3.h"
#include "tests/engine/sound/sound_test_support.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using qp2dtest::kLevel;
using qp2dtest::SoundFormat;

namespace {
class Sound : public qp2dtest::SoundTest {};
}  // namespace

TEST_F(Sound, PlayStopAndRestart) {
  aSound sound(writeSound("level.wav", SoundFormat::Wav, 2000), 0.5f);
  EXPECT_FALSE(sound.isPlaying());
  // -1 marks a sound with no channel, the same value it gets after stop.
  EXPECT_EQ(sound.getChannel(), -1);
  EXPECT_EQ(sound.getVolume(), 0.5f);

  sound.play();
  int first = sound.getChannel();
  EXPECT_TRUE(sound.isPlaying());
  expectLevels(levelAfter(10), scaled(0.5f), scaled(0.5f));
  // A second play stops the first: one sound never plays twice at once.
  sound.play();
  EXPECT_NE(sound.getChannel(), first);
  EXPECT_FALSE(FSOUND_IsPlaying(first));
  EXPECT_EQ(FSOUND_GetChannelsPlaying(), 1);

  sound.stop();
  EXPECT_FALSE(sound.isPlaying());
  EXPECT_EQ(sound.getChannel(), -1);
  EXPECT_EQ(levelAfter(10).first, 0);

  // Played once it ends by itself; the channel is kept, isPlaying asks the sound system.
  sound.play(false);
  levelAfter(2100);
  EXPECT_FALSE(sound.isPlaying());
  // A finished one-shot sound keeps its channel number, and only stop resets it to -1.
  EXPECT_GE(sound.getChannel(), 0);
  sound.play(true);
  levelAfter(5000);
  EXPECT_TRUE(sound.isPlaying());
  EXPECT_TRUE(sound.isLooping());
}

TEST_F(Sound, PlayKeepsOrStoresVolumeAndPan) {
  aSound sound(writeSound("level.wav"), 1.0f);
  sound.play(true, 0.25f);
  EXPECT_EQ(sound.getVolume(), 0.25f);
  expectLevels(levelAfter(10), scaled(0.25f), scaled(0.25f));
  sound.play(true);
  EXPECT_EQ(sound.getVolume(), 0.25f);
  // kKeepVolume leaves the stored volume alone, and pan 1 silences the left side.
  sound.play(true, aSound::kKeepVolume, 1.0f);
  EXPECT_EQ(sound.getPan(), 1.0f);
  expectLevels(levelAfter(10), 0, scaled(0.25f));
  sound.play(false, 3.0f, -4.0f);  // clamped on the way
  EXPECT_EQ(sound.getVolume(), 1.0f);
  EXPECT_EQ(sound.getPan(), -1.0f);
  EXPECT_FALSE(sound.isLooping());
}

TEST_F(Sound, VolumeMasterVolumeAndPanAreClampedAndReachTheChannel) {
  aSound sound(writeSound("level.wav"), 1.0f);
  sound.play(true);
  struct Case {
    float volume, master, pan;
    float storedVolume, storedMaster, storedPan;
    int left, right;
  } cases[] = {
      {1.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0.0f, kLevel, kLevel},
      {2.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0.0f, kLevel, kLevel},
      {-1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0, 0},
      {0.5f, 0.5f, 0.0f, 0.5f, 0.5f, 0.0f, scaled(0.5f, 0.5f), scaled(0.5f, 0.5f)},
      {1.0f, 7.0f, 5.0f, 1.0f, 1.0f, 1.0f, 0, kLevel},                 // pan 255: right only
      {1.0f, 1.0f, -5.0f, 1.0f, 1.0f, -1.0f, kLevel, kLevel / 128},    // pan 1: a trace on the right
      {1.0f, 1.0f, 0.5f, 1.0f, 1.0f, 0.5f, kLevel * 64 / 127, kLevel},  // pan 128 + 63
  };
  // As the row comments show, pan 1, -1 and 0.5 reach the channel as 255, 1 and 191. Master 7 is
  // clamped to 1 first.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.volume) + " " + std::to_string(c.master) + " " + std::to_string(c.pan));
    sound.setVolume(c.volume);
    sound.setMasterVolume(c.master);
    sound.setPan(c.pan);
    EXPECT_EQ(sound.getVolume(), c.storedVolume);
    EXPECT_EQ(sound.getMasterVolume(), c.storedMaster);
    EXPECT_EQ(sound.getPan(), c.storedPan);
    expectLevels(levelAfter(10), c.left, c.right);
  }
}

TEST_F(Sound, ClonesAreIndependentOfTheirSourceAndOfEachOther) {
  aSound source(writeSound("level.wav"), 0.5f);
  source.setPan(-1.0f);
  source.setMasterVolume(0.5f);
  source.play(true);
  // A copy takes the source's volume, pan, master volume and looping flag, but starts with no
  // channel.
  aSound clone(source);
  EXPECT_EQ(clone.getChannel(), -1);
  EXPECT_FALSE(clone.isPlaying());
  EXPECT_EQ(clone.getVolume(), 0.5f);
  EXPECT_EQ(clone.getPan(), -1.0f);
  EXPECT_EQ(clone.getMasterVolume(), 0.5f);
  EXPECT_TRUE(clone.isLooping());

  aSound second(clone);
  clone.play(true);
  second.play(true);
  // The source, clone and second each play on a channel of their own.
  EXPECT_EQ(FSOUND_GetChannelsPlaying(), 3);
  clone.stop();
  EXPECT_TRUE(source.isPlaying());
  EXPECT_TRUE(second.isPlaying());
  clone.setVolume(0.0f);
  EXPECT_EQ(source.getVolume(), 0.5f);
  // Both sounds still playing sit at pan -1, so the left side carries about twice 3952. The
  // clone's stop and volume change reach neither of them.
  EXPECT_NEAR(levelAfter(10).first, 2 * scaled(0.5f, 0.5f), 2);
}

TEST_F(Sound, ACloneOutlivesItsSourceAndADeletedSoundFallsSilent) {
  auto source = std::make_unique<aSound>(writeSound("level.wav"), 1.0f);
  auto clone = std::make_unique<aSound>(*source);
  source->play(true);
  clone->play(true);
  EXPECT_EQ(levelAfter(10).first, 2 * kLevel);
  // The source's channel stops with it; the clone keeps the shared sample and plays on.
  source.reset();
  EXPECT_EQ(FSOUND_GetChannelsPlaying(), 1);
  EXPECT_EQ(levelAfter(10).first, kLevel);
  clone->play(true);
  EXPECT_EQ(levelAfter(5000).first, kLevel);
  // Only the clone still counts as a user, and deleting it closes the sound system once.
  EXPECT_EQ(sound_getFmodUserCount(), 1);
  clone.reset();
  EXPECT_EQ(sound_getFmodUserCount(), 0);
  EXPECT_EQ(qpTestSoundCalls().closes, 1);
}

TEST_F(Sound, AKeptChannelNeverReachesTheSoundThatReusesIt) {
  aSound shortSound(writeSound("short.wav", SoundFormat::Wav, 10), 1.0f);
  aSound longSound(writeSound("long.wav"), 1.0f);
  shortSound.play();
  levelAfter(20);
  ASSERT_FALSE(shortSound.isPlaying());
  longSound.play(true);
  EXPECT_EQ(longSound.getChannel() & 0xFFF, shortSound.getChannel() & 0xFFF);  // the same channel
  EXPECT_FALSE(shortSound.isPlaying());
  // These calls through the short sound's old channel change nothing on the long sound, which
  // keeps full level on both sides.
  shortSound.setVolume(0.0f);
  shortSound.setPan(1.0f);
  shortSound.stop();
  EXPECT_TRUE(longSound.isPlaying());
  expectLevels(levelAfter(10), kLevel, kLevel);
}

TEST_F(Sound, AllChannelsBusyLeavesTheSoundIdle) {
  aSound source(writeSound("level.wav"), 1.0f);
  std::vector<std::unique_ptr<aSound>> clones;
  // 32 looping copies fill every channel the sound system was opened with.
  for (int i = 0; i < 32; ++i) {
    clones.push_back(std::make_unique<aSound>(source));
    clones.back()->play(true);
  }
  EXPECT_EQ(FSOUND_GetChannelsPlaying(), 32);
  source.play(true, 0.5f);
  EXPECT_EQ(source.getChannel(), -1);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.getVolume(), 1.0f);  // refused before anything is stored
  // A playing sound that plays again frees its own channel first, so it gets one.
  clones[5]->play(true);
  EXPECT_TRUE(clones[5]->isPlaying());
}

TEST_F(Sound, BadFilesGiveASoundThatPlaysNothing) {
  std::string garbage = writeText("garbage.ogg", "OggS but not really");
  struct Case {
    std::string file;
    std::string line;
  } cases[] = {
      {m_dir + "notes.txt", "aSound. Unknown sound extension: " + m_dir + "notes.txt"},
      {m_dir + "noextension", "aSound. Unknown sound extension: " + m_dir + "noextension"},
      {m_dir + "missing.wav", "aSound. Error loading sound: " + m_dir + "missing.wav"},
      {garbage, "aSound. Error loading sound: " + garbage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    m_log.clear();
    aSound sound(c.file, 1.0f);
    EXPECT_TRUE(m_log.contains(c.line));
    sound.play(true);
    EXPECT_FALSE(sound.isPlaying());
    // Each failed sound still counts as one user, and the sound from the previous round is already
    // gone.
    EXPECT_EQ(sound_getFmodUserCount(), 1);
  }
  // The extension's letter case does not matter.
  aSound upper(writeSound("LOUD.WAV"), 1.0f);
  upper.play();
  EXPECT_TRUE(upper.isPlaying());
}

TEST_F(Sound, EachFormatPlays) {
  for (SoundFormat format : {SoundFormat::Wav, SoundFormat::Ogg, SoundFormat::Mp3}) {
    SCOPED_TRACE(qp2dtest::soundExtension(format));
    aSound sound(writeSound(std::string("effect") + qp2dtest::soundExtension(format), format), 1.0f);
    sound.play();
    std::vector<int16_t> out(2000 * 2);
    qpTestPullAudio(out.data(), 2000);
    int peak = 0;
    for (int16_t value : out) peak = std::max(peak, std::abs(int(value)));
    // Each format must reach above 80% of the level written into its file somewhere in the pulled
    // frames.
    EXPECT_GT(peak, kLevel * 8 / 10);
  }
}

TEST_F(Sound, SoundsAndMusicShareOneOpeningOfTheSoundSystem) {
  aApplication app;
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.lpszClassName = "QpSoundWindow";
  // The sound system is handed the application's window when it opens, so the test registers a
  // class and creates one.
  ASSERT_NE(RegisterClassExA(&windowClass), 0);
  HWND window = CreateWindowExA(0, "QpSoundWindow", "", 0, 0, 0, 64, 64, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  app.setWindow(window);

  std::string effect = writeSound("effect.wav");
  auto first = std::make_unique<aSound>(effect, 1.0f);
  // The first user opens the sound system once, with the application's window, 44100 Hz and 32
  // channels.
  QpTestSoundCalls calls = qpTestSoundCalls();
  EXPECT_EQ(calls.inits, 1);
  EXPECT_EQ(calls.window, static_cast<void*>(window));
  EXPECT_EQ(calls.output, 2);
  EXPECT_EQ(calls.mixRate, 44100);
  EXPECT_EQ(calls.maxChannels, 32);
  EXPECT_EQ(calls.flags, 1u);
  EXPECT_EQ(calls.sfxMasterVolume, 255);

  auto copy = std::make_unique<aSound>(*first);
  auto music = std::make_unique<aMusic>(effect, 1.0f);
  auto refused = std::make_unique<aMusic>("theme.flac", 1.0f);  // counts all the same
  // Two sounds and two tracks, the refused one included, make four users.
  EXPECT_EQ(sound_getFmodUserCount(), 4);
  first.reset();
  music.reset();
  refused.reset();
  // Three users are gone and one is left, so nothing has been closed yet.
  EXPECT_EQ(qpTestSoundCalls().closes, 0);
  copy.reset();
  EXPECT_EQ(qpTestSoundCalls().closes, 1);
  EXPECT_EQ(sound_getFmodUserCount(), 0);

  // A later user opens it again with the same calls.
  aMusic later(effect, 1.0f);
  calls = qpTestSoundCalls();
  EXPECT_EQ(calls.inits, 2);
  EXPECT_EQ(calls.window, static_cast<void*>(window));
  // The reopened system gets 32 channels again.
  EXPECT_EQ(FSOUND_GetMaxChannels(), 32);
  DestroyWindow(window);
}
