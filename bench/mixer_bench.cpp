// Cost of mixing a full sound system: 31 looping samples at mixed rates and channel counts plus one
// Ogg Vorbis stream, pulled from the mixer without a device. The target is under 2% of one core,
// so audio_s_per_cpu_s must stay above 50.
#include "platform/fmod3.h"
#include "platform/testing.h"
#include "tests/support/sound_fixture.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

using qp2dtest::encodeSound;
using qp2dtest::SoundFormat;
using qp2dtest::toneFrames;

namespace {
// Everything before the timed loop is setup and is not measured. qpTestAudioWithoutDevice is
// switched on before FSOUND_Init, and the mix is then pulled by qpTestPullAudio.
void mixThirtyTwoChannels(benchmark::State& state) {
  qpTestAudioWithoutDevice(true);
  if (!FSOUND_Init(44100, 32, 0)) {
    state.SkipWithError("FSOUND_Init failed");
    return;
  }
  struct Kind {
    SoundFormat format;
    int channels;
    int rate;
  } kinds[] = {{SoundFormat::Wav, 1, 22050}, {SoundFormat::Wav, 2, 44100}, {SoundFormat::Ogg, 2, 44100},
               {SoundFormat::Mp3, 1, 32000}};
  std::vector<FSOUND_SAMPLE*> samples;
  for (const Kind& kind : kinds) {
    // Each sample is a half-second tone of rate / 2 frames. For example, 11025 frames at 22050 Hz
    // make a looping clip that the mixer must resample.
    std::vector<uint8_t> data = encodeSound(kind.format, toneFrames(kind.rate / 2, kind.channels, kind.rate, 330, 900),
                                            kind.channels, kind.rate);
    samples.push_back(FSOUND_Sample_Load(FSOUND_FREE, reinterpret_cast<const char*>(data.data()),
                                         FSOUND_LOADMEMORY | FSOUND_LOOP_NORMAL, 0, static_cast<int>(data.size())));
  }
  std::vector<uint8_t> music = encodeSound(SoundFormat::Ogg, toneFrames(44100 * 3, 2, 44100, 220, 4000), 2, 44100);
  FSOUND_STREAM* stream = FSOUND_Stream_Open(reinterpret_cast<const char*>(music.data()),
                                             FSOUND_LOADMEMORY | FSOUND_LOOP_NORMAL, 0, static_cast<int>(music.size()));
  FSOUND_Stream_PlayEx(FSOUND_FREE, stream, nullptr, 0);
  // The 31 sample voices plus the stream make the 32 channels given to FSOUND_Init. Samples cycle
  // through the four kinds by i % 4, and pans spread by (i * 37) % 256; for example, i = 7 gives
  // 259 % 256 = 3.
  for (int i = 0; i < 31; ++i) {
    int channel = FSOUND_PlaySoundEx(FSOUND_FREE, samples[static_cast<size_t>(i) % samples.size()], nullptr, 0);
    FSOUND_SetPan(channel, (i * 37) % 256);
  }
  // A shortfall would time a smaller mix. After SkipWithError the timed loop is not entered, but
  // FSOUND_Close still runs.
  if (FSOUND_GetChannelsPlaying() != 32) state.SkipWithError("not every channel plays");

  // There are 44100 stereo frames of 16-bit samples, one second at 44100 Hz, so each iteration
  // mixes one second of audio.
  std::vector<int16_t> out(44100 * 2);
  for (auto _ : state) {
    qpTestPullAudio(out.data(), 44100);
    benchmark::DoNotOptimize(out.data());
  }
  // The value 1.0 is multiplied by the iteration count and divided by the measured time. For
  // example, 100 iterations in 1.25 s give 80 seconds of audio per second.
  state.counters["audio_s_per_cpu_s"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
  FSOUND_Close();
}
}  // namespace

BENCHMARK(mixThirtyTwoChannels)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
