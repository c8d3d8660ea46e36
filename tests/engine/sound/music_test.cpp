/*
 * Checks aMusic on the sound test fixture, where no audio device exists and the mixer advances
 * only when a test pulls frames. A track is chosen by its file extension in any letter case and
 * loops until stopped. It counts as a sound-system user even when its file is refused. Volume and
 * master volume are clamped to 0..1, and deleting the last user closes the sound system.
 */
#include "engine/file/a_fileserver.h"
#include "engine/sound/a_music.h"
#include "platform/fmod3.h"
#include "tests/engine/sound/sound_test_support.h"

#include <memory>
#include <string>

using qp2dtest::kLevel;
using qp2dtest::SoundFormat;

namespace {
class Music : public qp2dtest::SoundTest {};
}  // namespace

TEST_F(Music, PlaysEachExtensionInAnyLetterCase) {
  struct Case {
    const char* name;
    SoundFormat format;
  } cases[] = {{"menu.ogg", SoundFormat::Ogg}, {"level.Mp3", SoundFormat::Mp3}, {"boss.WAV", SoundFormat::Wav},
               {"end.OGG", SoundFormat::Ogg}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    aMusic music(writeSound(c.name, c.format, 4410), 1.0f);
    EXPECT_TRUE(music.isLoaded());
    music.play();
    // There are two output values per frame, and the pull asks for twice the track's 4410 frames.
    std::vector<int16_t> out(2 * 2 * 4410);
    qpTestPullAudio(out.data(), 2 * 4410);
    int lateEnergy = 0;  // after the track's own length: it repeats
    // Starting 441 frames past the halfway point reads only the second pass, so a high peak there
    // shows that the track repeated.
    for (size_t i = out.size() / 2 + 882; i < out.size(); ++i) lateEnergy = std::max(lateEnergy, std::abs(int(out[i])));
    EXPECT_GT(lateEnergy, kLevel * 8 / 10);
    EXPECT_TRUE(music.isPlaying());
  }
}

TEST_F(Music, RefusedTracksLogAndPlayNothing) {
  writeSound("tracks.old/theme");
  std::string garbage = writeText("garbage.mp3", "not a track");
  struct Case {
    std::string file;
    std::string line;
  } cases[] = {
      {m_dir + "tracks.old/theme", "aMusic. Unknown music extension: " + m_dir + "tracks.old/theme"},
      {m_dir + "theme", "aMusic. Unknown music extension: " + m_dir + "theme"},
      {m_dir + "theme.flac", "aMusic. Unknown music extension: " + m_dir + "theme.flac"},
      {m_dir + "missing.ogg", "aMusic. Error loading music: " + m_dir + "missing.ogg"},
      {garbage, "aMusic. Error loading music: " + garbage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    m_log.clear();
    aMusic music(c.file, 1.0f);
    EXPECT_TRUE(m_log.contains(c.line));
    EXPECT_FALSE(music.isLoaded());
    music.setVolume(0.5f);
    music.play();
    EXPECT_FALSE(music.isPlaying());
    music.stop();
    // Even a refused track counts as one user of the sound system, and no channel ever starts.
    EXPECT_EQ(sound_getFmodUserCount(), 1);
    EXPECT_EQ(FSOUND_GetChannelsPlaying(), 0);
  }
}

TEST_F(Music, IsPlayingFollowsPlayAndStopAndPlayRestarts) {
  aMusic music(writeSound("menu.wav", SoundFormat::Wav, 441), 1.0f);
  EXPECT_FALSE(music.isPlaying());
  music.play();
  EXPECT_TRUE(music.isPlaying());
  levelAfter(441 * 5);
  EXPECT_TRUE(music.isPlaying());
  // Playing again restarts the track on a single channel instead of adding a second one.
  music.play();
  EXPECT_TRUE(music.isPlaying());
  EXPECT_EQ(FSOUND_GetChannelsPlaying(), 1);
  music.stop();
  EXPECT_FALSE(music.isPlaying());
  EXPECT_EQ(levelAfter(10).first, 0);
}

TEST_F(Music, VolumeSetBeforePlayIsAppliedByPlay) {
  aMusic music(writeSound("menu.wav"), 0.5f);
  music.setVolume(0.5f);
  EXPECT_EQ(music.getVolume(), 0.5f);
  music.play();
  // 0.5 × 0.5 × 255 is 63.75, cut to 63, so each side reads 16000 × 63 / 255 = 3952.
  expectLevels(levelAfter(10), scaled(0.5f, 0.5f), scaled(0.5f, 0.5f));
  music.setMasterVolume(1.5f);
  // Master volume is clamped to 1, so the level rises to scaled(0.5) = 16000 × 127 / 255 = 7968.
  EXPECT_EQ(music.getMasterVolume(), 1.0f);
  expectLevels(levelAfter(10), scaled(0.5f), scaled(0.5f));
  music.setVolume(-2.0f);
  EXPECT_EQ(music.getVolume(), 0.0f);
  EXPECT_EQ(levelAfter(10).first, 0);
}

TEST_F(Music, ReadsThroughTheFileServerAndOutlivesNothingItNeeds) {
  aFileServer files;
  files.setAssign("data", m_dir);
  writeSound("music/menu.ogg", SoundFormat::Ogg);
  auto music = std::make_unique<aMusic>("data:music/menu.ogg", 1.0f);
  ASSERT_TRUE(music->isLoaded());
  music->play();
  levelAfter(100);
  // Deleting a playing track stops it before its data goes, and closes the sound system.
  music.reset();
  // Zero max channels and one close show the sound system was shut when its last user went.
  EXPECT_EQ(FSOUND_GetMaxChannels(), 0);
  EXPECT_EQ(qpTestSoundCalls().closes, 1);
  aMusic again("data:music/menu.ogg", 1.0f);
  // A new track reopens the sound system, so the init count reaches 2.
  EXPECT_EQ(qpTestSoundCalls().inits, 2);
}
