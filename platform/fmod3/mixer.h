// The software mixer behind the FSOUND_ calls: the channel table with its reuse-counted handles,
// the samples and streams it plays, and the mixing of all channels into 16-bit stereo. It takes no
// lock: the FSOUND_ calls and the audio callback serialise on one mutex around it.
#pragma once

#include "platform/fmod3/decoder.h"

#include <cstdint>
#include <memory>
#include <vector>

struct FSOUND_SAMPLE {
  std::shared_ptr<const QpPcm> pcm;
  bool loop = false;
};

struct FSOUND_STREAM {
  QpSoundDecoder decoder;
  bool loop = false;
  int channel = -1;  // handle of the channel it last played on
  // Decoded frames the channel reads from; the first one is carried over from the last window so
  // that interpolation runs across window (and loop) boundaries.
  std::vector<int16_t> window;
  size_t windowFrames = 0;
};

struct QpMixChannel {
  uint32_t generation = 0;
  bool busy = false;
  bool paused = false;
  bool loop = false;
  int volume = 255;
  int pan = 128;
  std::shared_ptr<const QpPcm> pcm;  // a sample's data (a channel keeps it alive while it plays)
  const FSOUND_SAMPLE* sample = nullptr;
  FSOUND_STREAM* stream = nullptr;
  uint64_t position = 0;  // source frames, 32.32 fixed point
  uint64_t step = 0;      // source frames per output frame, 32.32
};

class QpMixer {
 public:
  static const int kMaxChannels = 4095;

  bool open(int mixRate, int channels);
  void close();
  bool isOpen() const { return !m_channels.empty(); }
  int mixRate() const { return m_mixRate; }
  int maxChannels() const { return static_cast<int>(m_channels.size()); }
  int busyChannels() const;
  void setMasterVolume(int volume);

  // Both return the new channel's handle, or -1 when every channel is busy.
  int playSample(FSOUND_SAMPLE* sample, bool paused);
  int playStream(FSOUND_STREAM* stream, bool paused);
  // The channel a handle names while the handle is current; null for a negative, unknown or stale
  // handle.
  QpMixChannel* find(int handle);
  void stop(QpMixChannel& channel);
  // Frees every channel that holds the sample or stream, finished ones included.
  void releaseSample(const FSOUND_SAMPLE* sample);
  void releaseStream(const FSOUND_STREAM* stream);

  // Mixes frames stereo frames (two values each) into out, advancing every playing channel.
  void mix(int16_t* out, size_t frames);

 private:
  int allocate(bool paused);
  void mixChannel(QpMixChannel& channel, int32_t* accumulator, size_t frames);
  bool refill(QpMixChannel& channel);

  std::vector<QpMixChannel> m_channels;
  std::vector<int32_t> m_accumulator;
  int m_mixRate = 44100;
  int m_masterVolume = 255;
  uint32_t m_nextGeneration = 1;
};
