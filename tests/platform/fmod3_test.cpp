/*
 * Checks an FMOD 3 style sound API by encoding sounds in memory, loading them as samples or
 * streams, and mixing them without an audio device, so the mixer advances only when a test pulls
 * frames. The fixture opens the system at 44100 Hz with 32 channels before each test and closes it
 * after. Output comes back as interleaved left and right int16 pairs, and helpers measure level
 * and zero crossings on the left side. The tests cover decoding, level scaling, looping, pausing,
 * streams, running out of channels, stale handles, freeing, bad input and the open and close
 * cycle. The last test lets SDL's audio thread do the mixing instead.
 */
#include "platform/fmod3.h"
#include "platform/testing.h"
#include "tests/support/sound_fixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using qp2dtest::encodeSound;
using qp2dtest::SoundFormat;
using qp2dtest::toneFrames;

namespace {
// Load flags for samples: data comes from memory, in 2D. The stream mode adds normal looping, so
// streams opened with it wrap at their end.
const unsigned kSampleMode = FSOUND_LOADMEMORY | FSOUND_HW2D;
const unsigned kStreamMode = FSOUND_LOADMEMORY | FSOUND_HW2D | FSOUND_LOOP_NORMAL;

// Mono at 44100 Hz by default, so one source frame maps to one mixed frame.
std::vector<uint8_t> wav(const std::vector<int16_t>& samples, int channels = 1, int rate = 44100) {
  return encodeSound(SoundFormat::Wav, samples, channels, rate);
}

// Mono frames 100, 200 ... 30000, then again from 100, so positions are recognisable in the output.
int16_t rampValue(int frame) { return static_cast<int16_t>((frame % 300 + 1) * 100); }
// ramp(100) runs 100, 200 ... 10000, so a wrap shows up as a jump from 10000 back to 100.
std::vector<int16_t> ramp(int frames) {
  std::vector<int16_t> samples;
  for (int i = 0; i < frames; ++i) samples.push_back(rampValue(i));
  return samples;
}

// Adapt a byte vector to the char pointer and int length that the load and open calls take. The
// size is narrowed to int.
const char* bytes(const std::vector<uint8_t>& data) { return reinterpret_cast<const char*>(data.data()); }
int size(const std::vector<uint8_t>& data) { return static_cast<int>(data.size()); }

// Two int16 per frame because the mix is stereo interleaved. A failed pull is reported with
// EXPECT, so the test still goes on with the buffer.
std::vector<int16_t> pull(int frames) {
  std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
  EXPECT_TRUE(qpTestPullAudio(out.data(), frames));
  return out;
}

// RMS of the left samples (even indices) over frames [from, to). For a sine of amplitude 10000
// this is about 7071. A range with to equal to from would divide by zero.
double leftRms(const std::vector<int16_t>& out, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += double(out[2 * i]) * out[2 * i];
  return std::sqrt(sum / double(to - from));
}

// Counts frames whose left sign differs from the previous frame's, with zero counted as
// non-negative. A sine crosses twice per period.
int leftSignChanges(const std::vector<int16_t>& out, size_t from, size_t to) {
  int changes = 0;
  for (size_t i = from + 1; i < to; ++i) changes += (out[2 * i - 2] < 0) != (out[2 * i] < 0);
  return changes;
}

// The sound system without a device: the mixer moves only when a test pulls frames.
class Fmod3 : public ::testing::Test {
 protected:
  // Device-less mode has to be on before Init, so that no thread mixes behind the test. The 32
  // channels are the count that AllChannelsBusyRefusesTheNextPlay fills.
  void SetUp() override {
    qpTestAudioWithoutDevice(true);
    ASSERT_TRUE(FSOUND_Init(44100, 32, FSOUND_INIT_USEDEFAULTMIDISYNTH));
  }
  // Reverse of SetUp: close while still device-less, then restore the device.
  void TearDown() override {
    FSOUND_Close();
    qpTestAudioWithoutDevice(false);
  }

  // Loads into any free slot from offset 0, with the length in bytes.
  static FSOUND_SAMPLE* load(const std::vector<uint8_t>& data, unsigned mode = kSampleMode) {
    return FSOUND_Sample_Load(FSOUND_FREE, bytes(data), mode, 0, size(data));
  }
  // Starts a sample paused, applies the loop mode, volume and pan, then unpauses, as the engine does.
  static int play(FSOUND_SAMPLE* sample, bool loop = false, int volume = 255, int pan = 128) {
    int channel = FSOUND_PlaySoundEx(FSOUND_FREE, sample, nullptr, 1);
    FSOUND_SetLoopMode(channel, loop ? FSOUND_LOOP_NORMAL : FSOUND_LOOP_OFF);
    FSOUND_SetVolume(channel, volume);
    FSOUND_SetPan(channel, pan);
    FSOUND_SetPaused(channel, 0);
    return channel;
  }
};
}  // namespace

// Each case has a different format, channel count and source rate, so the same checks also cover
// resampling to the 44100 Hz mix.
TEST_F(Fmod3, EachFormatDecodesFromMemoryAtItsOwnRate) {
  struct Case {
    SoundFormat format;
    int channels;
    int rate;
  } cases[] = {{SoundFormat::Wav, 1, 22050}, {SoundFormat::Ogg, 2, 44100}, {SoundFormat::Mp3, 1, 48000},
               {SoundFormat::Mp3, 2, 22050}};
  for (const Case& c : cases) {
    // Labels the case, for example the extension followed by "1@22050".
    SCOPED_TRACE(qp2dtest::soundExtension(c.format) + std::to_string(c.channels) + "@" + std::to_string(c.rate));
    // A quarter second of 441 Hz at about a third of full scale.
    std::vector<uint8_t> data = encodeSound(c.format, toneFrames(c.rate / 4, c.channels, c.rate, 441, 10000),
                                            c.channels, c.rate);
    ASSERT_FALSE(data.empty());
    FSOUND_SAMPLE* sample = load(data);
    ASSERT_NE(sample, nullptr);
    // If the sample still read the caller's buffer, the zeroed bytes would mix as silence and the
    // level check would fail.
    data.assign(data.size(), 0);  // the sample keeps its own copy

    int channel = play(sample);
    ASSERT_GE(channel, 0);
    // 8820 frames at the mix rate, whatever the source rate is.
    std::vector<int16_t> out = pull(44100 / 5);  // 0.2 s of the 0.25 s
    EXPECT_TRUE(FSOUND_IsPlaying(channel));
    // The window 2205 to 8820 is 0.05 s to 0.2 s, which skips the onset. A sine of amplitude 10000
    // has RMS 10000/√2 ≈ 7071, and the tolerance of 700 absorbs codec loss.
    EXPECT_NEAR(leftRms(out, 2205, 8820), 10000 / std::sqrt(2.0), 700);
    // 441 Hz over 0.15 s at the mixing rate: about 132 sign changes whatever the source rate.
    EXPECT_NEAR(leftSignChanges(out, 2205, 8820), 132, 4);
    // A further 0.1 s brings the total to 0.3 s, past the 0.25 s tone, so the one-shot channel has
    // to have ended by itself.
    pull(44100 / 10);
    EXPECT_FALSE(FSOUND_IsPlaying(channel));
    FSOUND_Sample_Free(sample);
  }
}

// Expected levels are linear in volume and master (16000·128/255 ≈ 8031, 16000·51/255 = 3200). Pan
// leaves the louder side at full level. The other side scales over half the range: pan 64 gives
// right 16000·64/128 = 8000, and pan 192 gives left 16000·63/127 ≈ 7937. Out-of-range inputs clamp
// to 255, 0 and 255.
TEST_F(Fmod3, VolumePanAndMasterVolumeScaleTheLevels) {
  // A constant level shows the scaling exactly.
  FSOUND_SAMPLE* sample = load(wav(std::vector<int16_t>(1000, 16000)));
  ASSERT_NE(sample, nullptr);
  struct Case {
    int volume;
    int pan;
    int master;
    int left;
    int right;
  } cases[] = {
      {255, 128, 255, 16000, 16000}, {128, 128, 255, 8031, 8031}, {0, 128, 255, 0, 0},
      {255, 0, 255, 16000, 0},       {255, 255, 255, 0, 16000},   {255, 64, 255, 16000, 8000},
      {255, 192, 255, 7937, 16000},  {255, 128, 51, 3200, 3200},  {400, -20, 300, 16000, 0},  // clamped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.volume) + "/" + std::to_string(c.pan) + "/" + std::to_string(c.master));
    FSOUND_SetSFXMasterVolume(c.master);
    // Played with looping, so the 1000-frame sound cannot end during the 100-frame pull.
    int channel = play(sample, true, c.volume, c.pan);
    std::vector<int16_t> out = pull(100);
    // Indices 100 and 101 are frame 50, left and right, well inside the pull.
    EXPECT_NEAR(out[100], c.left, 1);
    EXPECT_NEAR(out[101], c.right, 1);
    // Each case stops its channel, so the next case's level is not summed with it.
    FSOUND_StopSound(channel);
  }
  // Two channels add up and clip at full scale instead of wrapping.
  FSOUND_SetSFXMasterVolume(255);
  play(sample, true);
  play(sample, true);
  // Two channels at 16000 sum to 32000. A third would reach 48000, which saturates to 32767.
  EXPECT_EQ(pull(10)[0], 32000);
  play(sample, true);
  EXPECT_EQ(pull(10)[0], 32767);
}

TEST_F(Fmod3, ALoopingSampleWrapsAndAPlainOneEnds) {
  FSOUND_SAMPLE* sample = load(wav(ramp(100)));
  ASSERT_NE(sample, nullptr);
  int looping = play(sample, true);
  std::vector<int16_t> out = pull(250);
  // 250 frames over a 100-frame sample: frame i must equal sample frame i % 100, so each wrap is
  // seamless.
  for (int i = 0; i < 250; ++i) ASSERT_EQ(out[2 * i], rampValue(i % 100)) << i;
  EXPECT_TRUE(FSOUND_IsPlaying(looping));
  // Turned off while playing, the loop finishes its pass and ends.
  FSOUND_SetLoopMode(looping, FSOUND_LOOP_OFF);
  // After 250 frames the position is 50. With the loop off, frames 0 to 49 of this pull are sample
  // frames 50 to 99, so frame 49 is 10000 and frame 50 is silence.
  out = pull(100);
  EXPECT_EQ(out[2 * 49], 10000);
  EXPECT_EQ(out[2 * 50], 0);
  EXPECT_FALSE(FSOUND_IsPlaying(looping));
  EXPECT_EQ(FSOUND_GetChannelsPlaying(), 0);

  // A sample loaded with the loop bit loops by default.
  FSOUND_SAMPLE* loopedByMode = load(wav(ramp(10)), kSampleMode | FSOUND_LOOP_NORMAL);
  // Started unpaused, with no SetLoopMode call, so only the load flag can make it loop.
  int channel = FSOUND_PlaySoundEx(FSOUND_FREE, loopedByMode, nullptr, 0);
  // 35 frames is three and a half passes of the 10-frame sample.
  pull(35);
  EXPECT_TRUE(FSOUND_IsPlaying(channel));
}

TEST_F(Fmod3, PausedChannelsHoldTheirPlaceAndStayBusy) {
  FSOUND_SAMPLE* sample = load(wav(ramp(100)));
  // Started paused. The mix stays silent, yet the channel counts as playing and occupies a slot.
  int channel = FSOUND_PlaySoundEx(FSOUND_FREE, sample, nullptr, 1);
  EXPECT_EQ(pull(10)[0], 0);
  EXPECT_TRUE(FSOUND_IsPlaying(channel));
  EXPECT_EQ(FSOUND_GetChannelsPlaying(), 1);
  FSOUND_SetPaused(channel, 0);
  // The first unpaused frame is sample frame 0, value 100.
  EXPECT_EQ(pull(10)[0], 100);
  FSOUND_SetPaused(channel, 1);
  pull(10);
  FSOUND_SetPaused(channel, 0);
  // Ten frames played before the pause, and the paused pull did not advance, so the next frame is
  // sample frame 10: (10 + 1) × 100 = 1100.
  EXPECT_EQ(pull(1)[0], 1100);
}

TEST_F(Fmod3, AStreamDecodesWhilePlayingAndLoopsAtItsEnd) {
  std::vector<uint8_t> data = wav(ramp(1000));
  FSOUND_STREAM* stream = FSOUND_Stream_Open(bytes(data), kStreamMode, 0, size(data));
  ASSERT_NE(stream, nullptr);
  int channel = FSOUND_Stream_PlayEx(FSOUND_FREE, stream, nullptr, 1);
  ASSERT_GE(channel, 0);
  FSOUND_SetPaused(channel, 0);
  // Longer than the decoder's window, so the wrap and the window edges both show.
  std::vector<int16_t> out = pull(9500);
  // 9500 frames is nine and a half passes of the 1000-frame stream, and each frame must match the
  // ramp modulo 1000.
  for (int i = 0; i < 9500; ++i) ASSERT_EQ(out[2 * i], rampValue(i % 1000)) << i;
  EXPECT_TRUE(FSOUND_IsPlaying(channel));

  // Stopping rewinds: the next play starts from the beginning on a new handle.
  EXPECT_TRUE(FSOUND_Stream_Stop(stream));
  EXPECT_FALSE(FSOUND_IsPlaying(channel));
  int again = FSOUND_Stream_PlayEx(FSOUND_FREE, stream, nullptr, 0);
  // The new handle differs from the old one, even though the old one is no longer playing.
  EXPECT_NE(again, channel);
  // 100 is frame 0, so the stream was rewound.
  EXPECT_EQ(pull(1)[0], 100);
  // Playing it again while it plays restarts it on one channel.
  int third = FSOUND_Stream_PlayEx(FSOUND_FREE, stream, nullptr, 0);
  // The restart replaces the running channel rather than adding one, and the previous handle
  // becomes invalid.
  EXPECT_EQ(FSOUND_GetChannelsPlaying(), 1);
  EXPECT_FALSE(FSOUND_IsPlaying(again));
  EXPECT_EQ(pull(1)[0], 100);
  EXPECT_TRUE(FSOUND_Stream_Close(stream));
  // Closing the stream also stops its channel.
  EXPECT_FALSE(FSOUND_IsPlaying(third));
  EXPECT_EQ(FSOUND_GetChannelsPlaying(), 0);
}

TEST_F(Fmod3, CompressedStreamsLoopAndUnloopedStreamsEnd) {
  for (SoundFormat format : {SoundFormat::Ogg, SoundFormat::Mp3}) {
    SCOPED_TRACE(qp2dtest::soundExtension(format));
    // 4410 stereo frames is 0.1 s of 441 Hz at 44100 Hz.
    std::vector<uint8_t> data = encodeSound(format, toneFrames(4410, 2, 44100, 441, 10000), 2, 44100);
    FSOUND_STREAM* looping = FSOUND_Stream_Open(bytes(data), kStreamMode, 0, size(data));
    // Opened without the loop flag, so it plays one pass.
    FSOUND_STREAM* once = FSOUND_Stream_Open(bytes(data), FSOUND_LOADMEMORY, 0, size(data));
    ASSERT_NE(looping, nullptr);
    ASSERT_NE(once, nullptr);
    int loopingChannel = FSOUND_Stream_PlayEx(FSOUND_FREE, looping, nullptr, 0);
    int onceChannel = FSOUND_Stream_PlayEx(FSOUND_FREE, once, nullptr, 0);
    FSOUND_SetPan(onceChannel, 255);  // the single pass goes right only
    FSOUND_SetPan(loopingChannel, 0);
    // Pulls three passes plus 441 frames.
    std::vector<int16_t> out = pull(3 * 4410 + 441);
    EXPECT_TRUE(FSOUND_IsPlaying(loopingChannel));
    EXPECT_FALSE(FSOUND_IsPlaying(onceChannel));
    // Pan 0 puts the looping stream on the left only. Its level in the third pass shows it still
    // wraps, since a sine of amplitude 10000 gives about 7071.
    EXPECT_GT(leftRms(out, 2 * 4410 + 441, 3 * 4410), 5000);
    double lateRight = 0;
    // The right side carries only the one-pass stream, which ended after its first 4410 frames.
    // The third pass must therefore be exactly silent there.
    for (size_t i = 2 * 4410; i < 3 * 4410; ++i) lateRight = std::max(lateRight, std::fabs(double(out[2 * i + 1])));
    EXPECT_EQ(lateRight, 0);
    FSOUND_Stream_Close(looping);
    FSOUND_Stream_Close(once);
  }
}

TEST_F(Fmod3, AllChannelsBusyRefusesTheNextPlay) {
  FSOUND_SAMPLE* sample = load(wav(ramp(10)));
  std::vector<uint8_t> data = wav(ramp(10));
  FSOUND_STREAM* stream = FSOUND_Stream_Open(bytes(data), kStreamMode, 0, size(data));
  EXPECT_EQ(FSOUND_GetMaxChannels(), 32);
  std::vector<int> channels;
  // The sounds are started paused so that none finishes, which keeps every slot busy.
  for (int i = 0; i < 32; ++i) channels.push_back(FSOUND_PlaySoundEx(FSOUND_FREE, sample, nullptr, 1));
  for (int channel : channels) EXPECT_GE(channel, 0);
  EXPECT_EQ(FSOUND_GetChannelsPlaying(), 32);
  // With all 32 slots taken, both samples and streams are refused with -1.
  EXPECT_EQ(FSOUND_PlaySoundEx(FSOUND_FREE, sample, nullptr, 1), -1);
  EXPECT_EQ(FSOUND_Stream_PlayEx(FSOUND_FREE, stream, nullptr, 1), -1);
  // Freeing one slot is enough for the stream to start.
  FSOUND_StopSound(channels[7]);
  EXPECT_EQ(FSOUND_GetChannelsPlaying(), 31);
  EXPECT_GE(FSOUND_Stream_PlayEx(FSOUND_FREE, stream, nullptr, 1), 0);
}

TEST_F(Fmod3, AKeptHandleOfAFinishedSoundNeverReachesTheNextOne) {
  FSOUND_SAMPLE* shortSound = load(wav(ramp(10)));
  FSOUND_SAMPLE* longSound = load(wav(std::vector<int16_t>(100, 5000)));
  int finished = play(shortSound);
  pull(20);
  ASSERT_FALSE(FSOUND_IsPlaying(finished));
  // The freed channel is the lowest one, so the next sound reuses it under a new handle.
  int current = play(longSound, true);
  EXPECT_NE(current, finished);
  // The low 12 bits name the same slot, but the rest of the handle differs, so the old handle is
  // stale.
  EXPECT_EQ(current & 0xFFF, finished & 0xFFF);
  EXPECT_FALSE(FSOUND_IsPlaying(finished));
  // Each call below has to refuse the stale handle without touching the sound now in that slot.
  EXPECT_FALSE(FSOUND_SetVolume(finished, 0));
  EXPECT_FALSE(FSOUND_SetPan(finished, 0));
  EXPECT_FALSE(FSOUND_SetPaused(finished, 1));
  EXPECT_FALSE(FSOUND_SetLoopMode(finished, FSOUND_LOOP_OFF));
  EXPECT_FALSE(FSOUND_StopSound(finished));
  std::vector<int16_t> out = pull(200);
  // Frame 150 is past the 100-frame length, still at full 5000 on both sides. So none of the
  // volume, pan, pause, loop or stop calls reached the current sound.
  EXPECT_EQ(out[2 * 150], 5000);
  EXPECT_EQ(out[2 * 150 + 1], 5000);
  EXPECT_TRUE(FSOUND_IsPlaying(current));
  // A handle from before a close and reopen is stale as well.
  FSOUND_Close();
  ASSERT_TRUE(FSOUND_Init(44100, 32, 0));
  longSound = load(wav(std::vector<int16_t>(100, 5000)));
  int reopened = play(longSound, true);
  EXPECT_FALSE(FSOUND_StopSound(current));
  EXPECT_TRUE(FSOUND_IsPlaying(reopened));
}

TEST_F(Fmod3, FreeingASampleStopsTheChannelsPlayingIt) {
  FSOUND_SAMPLE* sample = load(wav(std::vector<int16_t>(100, 5000)));
  int first = play(sample, true);
  int second = play(sample, true);
  // Two channels at 5000 each mix to 10000.
  ASSERT_EQ(pull(10)[0], 10000);
  FSOUND_Sample_Free(sample);
  EXPECT_FALSE(FSOUND_IsPlaying(first));
  EXPECT_FALSE(FSOUND_IsPlaying(second));
  EXPECT_EQ(FSOUND_GetChannelsPlaying(), 0);
  // Silence confirms that the freed sample no longer feeds the mix.
  EXPECT_EQ(pull(10)[0], 0);
  FSOUND_Sample_Free(sample);  // a second free is ignored
}

TEST_F(Fmod3, NegativeChannelsNullStreamsAndBadInputAreHarmless) {
  // The values are negative handles, small slot numbers with nothing in them, the largest int, and
  // slot 4 with arbitrary upper bits.
  for (int channel : {-1, -3, 0, 5, 0x7FFFFFFF, (123 << 12) | 4}) {
    SCOPED_TRACE(channel);
    EXPECT_FALSE(FSOUND_StopSound(channel));
    EXPECT_FALSE(FSOUND_IsPlaying(channel));
    EXPECT_FALSE(FSOUND_SetLoopMode(channel, FSOUND_LOOP_NORMAL));
    EXPECT_FALSE(FSOUND_SetVolume(channel, 100));
    EXPECT_FALSE(FSOUND_SetPan(channel, 100));
    EXPECT_FALSE(FSOUND_SetPaused(channel, 0));
  }
  EXPECT_EQ(FSOUND_Stream_PlayEx(FSOUND_FREE, nullptr, nullptr, 1), -1);
  EXPECT_FALSE(FSOUND_Stream_Stop(nullptr));
  EXPECT_FALSE(FSOUND_Stream_Close(nullptr));
  EXPECT_EQ(FSOUND_PlaySoundEx(FSOUND_FREE, nullptr, nullptr, 1), -1);
  FSOUND_Sample_Free(nullptr);

  std::vector<uint8_t> good = wav(ramp(10));
  // Bytes that are not a decodable sound.
  std::string garbage = "RIFF\x10\0\0\0WAVEnot a sound at all";
  EXPECT_EQ(FSOUND_Sample_Load(FSOUND_FREE, nullptr, kSampleMode, 0, 0), nullptr);
  EXPECT_EQ(FSOUND_Sample_Load(FSOUND_FREE, garbage.data(), kSampleMode, 0, int(garbage.size())), nullptr);
  EXPECT_EQ(FSOUND_Sample_Load(FSOUND_FREE, bytes(good), FSOUND_HW2D, 0, size(good)), nullptr);  // not in memory
  EXPECT_EQ(FSOUND_Sample_Load(FSOUND_FREE, bytes(good), kSampleMode, 0, size(good) / 4), nullptr);  // cut short
  EXPECT_EQ(FSOUND_Stream_Open(nullptr, kStreamMode, 0, 0), nullptr);
  EXPECT_EQ(FSOUND_Stream_Open(garbage.data(), kStreamMode, 0, int(garbage.size())), nullptr);
  // Offset 10 with length 5 is refused.
  EXPECT_EQ(FSOUND_Stream_Open(bytes(good), kStreamMode, 10, 5), nullptr);
  // Only "any free channel" may be asked for.
  FSOUND_SAMPLE* sample = load(good);
  // Any explicit channel index, here 3, is refused, and nothing starts.
  EXPECT_EQ(FSOUND_PlaySoundEx(3, sample, nullptr, 1), -1);
  EXPECT_EQ(FSOUND_GetChannelsPlaying(), 0);
}

TEST(Fmod3System, OpensOnceClosesAndReopens) {
  qpTestAudioWithoutDevice(true);
  // Clears the recorded call counts, so the counts checked below are only this test's.
  qpTestResetSoundCalls();
  std::vector<uint8_t> data = wav(ramp(10));
  // Closed: nothing loads, nothing mixes.
  EXPECT_EQ(FSOUND_Sample_Load(FSOUND_FREE, bytes(data), kSampleMode, 0, size(data)), nullptr);
  EXPECT_EQ(FSOUND_GetMaxChannels(), 0);
  std::vector<int16_t> out(20);
  EXPECT_FALSE(qpTestPullAudio(out.data(), 10));

  int marker = 0;
  // Window and output can be set before Init, and the values are recorded for it.
  EXPECT_TRUE(FSOUND_SetHWND(&marker));
  EXPECT_TRUE(FSOUND_SetOutput(FSOUND_OUTPUT_DSOUND));
  // Zero channels is refused. A second Init while open is refused too, so inits stays at 1.
  EXPECT_FALSE(FSOUND_Init(44100, 0, 0));
  ASSERT_TRUE(FSOUND_Init(44100, 32, FSOUND_INIT_USEDEFAULTMIDISYNTH));
  EXPECT_FALSE(FSOUND_Init(44100, 32, 0));
  FSOUND_SetSFXMasterVolume(255);
  // The recorded values are those of the one successful Init and the master volume set after it.
  QpTestSoundCalls calls = qpTestSoundCalls();
  EXPECT_EQ(calls.inits, 1);
  EXPECT_EQ(calls.window, &marker);
  EXPECT_EQ(calls.output, FSOUND_OUTPUT_DSOUND);
  EXPECT_EQ(calls.mixRate, 44100);
  EXPECT_EQ(calls.maxChannels, 32);
  EXPECT_EQ(calls.flags, unsigned(FSOUND_INIT_USEDEFAULTMIDISYNTH));
  EXPECT_EQ(calls.sfxMasterVolume, 255);

  // Close frees what is still loaded; a sample freed afterwards is ignored.
  FSOUND_SAMPLE* sample = FSOUND_Sample_Load(FSOUND_FREE, bytes(data), kSampleMode, 0, size(data));
  FSOUND_STREAM* stream = FSOUND_Stream_Open(bytes(data), kStreamMode, 0, size(data));
  ASSERT_NE(sample, nullptr);
  ASSERT_NE(stream, nullptr);
  FSOUND_PlaySoundEx(FSOUND_FREE, sample, nullptr, 0);
  // Closes with a sample loaded, a stream open and a channel playing.
  FSOUND_Close();
  EXPECT_EQ(qpTestSoundCalls().closes, 1);
  EXPECT_EQ(FSOUND_GetMaxChannels(), 0);
  // Both objects were freed by Close. The late sample free is ignored, and the stream close
  // reports false.
  FSOUND_Sample_Free(sample);
  EXPECT_FALSE(FSOUND_Stream_Close(stream));

  // Reopening with other parameters takes effect and counts as a second init.
  ASSERT_TRUE(FSOUND_Init(22050, 8, 0));
  EXPECT_EQ(FSOUND_GetMaxChannels(), 8);
  EXPECT_EQ(qpTestSoundCalls().inits, 2);
  FSOUND_Close();
  qpTestAudioWithoutDevice(false);
}

TEST(Fmod3System, PlaysThroughTheAudioDevice) {
  // SDL's dummy driver runs the callback on its own thread, as a real device would.
  qpTestAudioWithoutDevice(false);
  ASSERT_TRUE(FSOUND_Init(44100, 32, 0));
  std::vector<uint8_t> data = wav(ramp(441));
  FSOUND_SAMPLE* sample = FSOUND_Sample_Load(FSOUND_FREE, bytes(data), kSampleMode, 0, size(data));
  FSOUND_STREAM* stream = FSOUND_Stream_Open(bytes(data), FSOUND_LOADMEMORY, 0, size(data));
  int channel = FSOUND_PlaySoundEx(FSOUND_FREE, sample, nullptr, 0);
  int streamChannel = FSOUND_Stream_PlayEx(FSOUND_FREE, stream, nullptr, 0);
  ASSERT_GE(channel, 0);
  ASSERT_GE(streamChannel, 0);
  // Both sounds are 441 frames (10 ms), and neither loops. They end only if the device thread
  // keeps mixing.
  EXPECT_TRUE(qp2dtest::waitUntil([&] { return !FSOUND_IsPlaying(channel) && !FSOUND_IsPlaying(streamChannel); }));
  FSOUND_Close();
}
