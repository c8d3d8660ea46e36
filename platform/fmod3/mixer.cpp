/*
 * Mixes a table of channels into 16-bit stereo. allocate hands out a free slot with a handle that
 * packs a reuse count above the slot index, and playSample and playStream fill that slot. mix sums
 * every busy, unpaused channel into a 32-bit accumulator, block by block, then clamps. Each
 * channel walks its source with a 32.32 fixed-point position that advances by a step of source
 * rate over mix rate, interpolating linearly between neighbouring frames. Sample channels read a
 * shared QpPcm whole; stream channels read a small decoded window that refill replaces as the
 * position passes its end, carrying the last frame over.
 */
#include "platform/fmod3/mixer.h"

#include <algorithm>

namespace {
// The low 12 bits of a handle are the slot index.
const int kIndexBits = 12;
const int kIndexMask = (1 << kIndexBits) - 1;
// 0x7FFFF << 12 | 0xFFF is 0x7FFFFFFF, the largest positive 32-bit int.
const uint32_t kMaxGeneration = 0x7FFFF;  // handles stay positive 32-bit numbers
// The accumulator holds this many stereo frames, and mix works in blocks of this size.
const size_t kBlockFrames = 4096;
const size_t kStreamWindowFrames = 4096;
// Unity gain in 16.16 fixed point.
const int kFullGain = 65536;

uint64_t stepFor(int sourceRate, int mixRate) {
  // A 22050 Hz source mixed at 44100 gives 0x80000000, half a source frame per output frame.
  return (static_cast<uint64_t>(sourceRate) << 32) / static_cast<uint64_t>(mixRate);
}

// One source value between frames a and b at a 16-bit fraction.
inline int32_t interpolate(int32_t a, int32_t b, int64_t fraction) {
  // The fraction runs from 0 to 65535 out of 65536: a=100, b=200 and fraction 32768 give 150.
  return a + static_cast<int32_t>(((b - a) * fraction) >> 16);
}

inline void add(int32_t* out, int32_t left, int32_t right, int32_t leftGain, int32_t rightGain) {
  // A gain of 65536 passes the value unchanged; the 64-bit product cannot overflow.
  out[0] += static_cast<int32_t>((static_cast<int64_t>(left) * leftGain) >> 16);
  out[1] += static_cast<int32_t>((static_cast<int64_t>(right) * rightGain) >> 16);
}

// Mixes output frames while both frames of the interpolated pair lie inside the n source frames.
// Returns the frames produced; the position moves on by as many steps.
size_t mixSpan(int32_t* out, size_t frames, const int16_t* source, int channels, size_t n, uint64_t& position,
               uint64_t step, int32_t leftGain, int32_t rightGain) {
  // The position must stay below n-1 so that frame i+1 exists: with n=10, mixing stops once the
  // integer part reaches 9. The interpolation fraction uses the top 16 bits of the 32-bit
  // fraction.
  const uint64_t limit = static_cast<uint64_t>(n - 1) << 32;
  size_t k = 0;
  if (channels == 1) {
    for (; k < frames && position < limit; ++k, position += step) {
      size_t i = static_cast<size_t>(position >> 32);
      int32_t value = interpolate(source[i], source[i + 1], (position >> 16) & 0xFFFF);
      add(out + 2 * k, value, value, leftGain, rightGain);
    }
  } else {
    for (; k < frames && position < limit; ++k, position += step) {
      // Interleaved stereo: frame i's values sit at 2i and 2i+1, and the next frame's at 2i+2 and
      // 2i+3.
      size_t i = static_cast<size_t>(position >> 32) * 2;
      int64_t fraction = (position >> 16) & 0xFFFF;
      add(out + 2 * k, interpolate(source[i], source[i + 2], fraction),
          interpolate(source[i + 1], source[i + 3], fraction), leftGain, rightGain);
    }
  }
  return k;
}
}  // namespace

bool QpMixer::open(int mixRate, int channels) {
  // Refuses a second open.
  if (isOpen() || mixRate <= 0 || channels < 1 || channels > kMaxChannels) return false;
  m_mixRate = mixRate;
  m_masterVolume = 255;
  // Fresh slots have generation 0, which find never matches.
  m_channels.assign(static_cast<size_t>(channels), QpMixChannel());
  m_accumulator.assign(kBlockFrames * 2, 0);
  return true;
}

void QpMixer::close() {
  m_channels.clear();
  m_accumulator.clear();
}

int QpMixer::busyChannels() const {
  return static_cast<int>(std::count_if(m_channels.begin(), m_channels.end(), [](const QpMixChannel& c) { return c.busy; }));
}

void QpMixer::setMasterVolume(int volume) { m_masterVolume = std::clamp(volume, 0, 255); }

int QpMixer::allocate(bool paused) {
  for (size_t index = 0; index < m_channels.size(); ++index) {
    QpMixChannel& channel = m_channels[index];
    if (channel.busy) continue;
    // Clears whatever a finished channel left in the slot.
    channel = QpMixChannel();
    channel.generation = m_nextGeneration;
    // The counter wraps back to 1 and skips 0. Each reuse of a slot gets a new generation, so an
    // earlier handle stops matching until the counter comes round again.
    m_nextGeneration = m_nextGeneration >= kMaxGeneration ? 1 : m_nextGeneration + 1;
    channel.busy = true;
    channel.paused = paused;
    // Generation 3 in slot 5 gives (3 << 12) | 5 = 12293.
    return static_cast<int>((channel.generation << kIndexBits) | index);
  }
  return -1;
}

int QpMixer::playSample(FSOUND_SAMPLE* sample, bool paused) {
  int handle = allocate(paused);
  if (handle < 0) return -1;
  QpMixChannel& channel = m_channels[static_cast<size_t>(handle & kIndexMask)];
  channel.pcm = sample->pcm;
  channel.sample = sample;
  channel.loop = sample->loop;
  channel.step = stepFor(sample->pcm->rate, m_mixRate);
  return handle;
}

int QpMixer::playStream(FSOUND_STREAM* stream, bool paused) {
  // A stream plays on one channel at a time: any earlier channel is stopped and the stream
  // restarts. If no slot is free, the stream is left stopped with channel -1.
  releaseStream(stream);
  stream->decoder.rewind();
  stream->windowFrames = 0;
  stream->channel = -1;
  int handle = allocate(paused);
  if (handle < 0) return -1;
  QpMixChannel& channel = m_channels[static_cast<size_t>(handle & kIndexMask)];
  channel.stream = stream;
  channel.step = stepFor(stream->decoder.rate(), m_mixRate);
  stream->channel = handle;
  return handle;
}

QpMixChannel* QpMixer::find(int handle) {
  if (handle < 0) return nullptr;
  size_t index = static_cast<size_t>(handle & kIndexMask);
  uint32_t generation = static_cast<uint32_t>(handle) >> kIndexBits;
  // After close the table is empty, so every handle gives null.
  if (index >= m_channels.size() || generation == 0) return nullptr;
  QpMixChannel& channel = m_channels[index];
  // A finished channel is still returned; callers test busy where it matters.
  return channel.generation == generation ? &channel : nullptr;
}

// The generation is kept, so the handle still finds this slot until it is reused.
void QpMixer::stop(QpMixChannel& channel) {
  channel.busy = false;
  channel.paused = false;
  channel.pcm.reset();
  channel.sample = nullptr;
  channel.stream = nullptr;
}

void QpMixer::releaseSample(const FSOUND_SAMPLE* sample) {
  for (QpMixChannel& channel : m_channels) {
    if (channel.sample == sample) stop(channel);
  }
}

void QpMixer::releaseStream(const FSOUND_STREAM* stream) {
  for (QpMixChannel& channel : m_channels) {
    if (channel.stream == stream) stop(channel);
  }
}

void QpMixer::mix(int16_t* out, size_t frames) {
  while (frames > 0) {
    size_t block = std::min(frames, kBlockFrames);
    // Only the first block frames are zeroed and used.
    std::fill(m_accumulator.begin(), m_accumulator.begin() + static_cast<long>(block * 2), 0);
    for (QpMixChannel& channel : m_channels) {
      if (channel.busy && !channel.paused) mixChannel(channel, m_accumulator.data(), block);
    }
    for (size_t i = 0; i < block * 2; ++i) {
      out[i] = static_cast<int16_t>(std::clamp(m_accumulator[i], -32768, 32767));
    }
    out += block * 2;
    frames -= block;
  }
}

void QpMixer::mixChannel(QpMixChannel& channel, int32_t* out, size_t frames) {
  // Volume 255 and master 255 give 65536; volume 128 and master 255 give 32896.
  int64_t base = static_cast<int64_t>(channel.volume) * m_masterVolume * kFullGain / (255 * 255);
  int64_t left = base;
  int64_t right = base;
  // Pan 128 keeps both sides at full gain. Pan 64 halves the right side, pan 0 silences it, and
  // pan 255 silences the left.
  if (channel.pan < 128) right = right * channel.pan / 128;
  if (channel.pan > 128) left = left * (255 - channel.pan) / 127;
  const int32_t leftGain = static_cast<int32_t>(left);
  const int32_t rightGain = static_cast<int32_t>(right);

  size_t done = 0;
  // When a channel ends mid-block, the rest of its share of the block stays silent.
  while (done < frames && channel.busy) {
    if (FSOUND_STREAM* stream = channel.stream) {
      // Frames at the position and the next one must both lie in the window. With windowFrames
      // 4097, an integer part of 4096 triggers a refill.
      if ((channel.position >> 32) + 1 >= stream->windowFrames) {
        // refill fails at the end of a non-looping stream or on a decoding error, and the channel
        // ends.
        if (!refill(channel)) channel.busy = false;
        continue;
      }
      done += mixSpan(out + 2 * done, frames - done, stream->window.data(), stream->decoder.channels(),
                      stream->windowFrames, channel.position, channel.step, leftGain, rightGain);
      continue;
    }
    const QpPcm& pcm = *channel.pcm;
    const size_t n = pcm.frames;
    const size_t index = static_cast<size_t>(channel.position >> 32);
    // Past the end, a non-looping channel ends and a looping one wraps, keeping the fraction: with
    // n=100, index 103 becomes 3.
    if (index >= n) {
      if (!channel.loop) {
        channel.busy = false;
        break;
      }
      channel.position = (static_cast<uint64_t>(index % n) << 32) | (channel.position & 0xFFFFFFFFu);
      continue;
    }
    // Spans cover every frame up to the second-to-last.
    if (index + 1 < n) {
      done += mixSpan(out + 2 * done, frames - done, pcm.data.data(), pcm.channels, n, channel.position, channel.step,
                      leftGain, rightGain);
      continue;
    }
    // The last frame pairs with the first one when the sample wraps, else with itself.
    const int width = pcm.channels;
    const int16_t* last = pcm.data.data() + index * static_cast<size_t>(width);
    const int16_t* next = channel.loop ? pcm.data.data() : last;
    int64_t fraction = (channel.position >> 16) & 0xFFFF;
    int32_t l = interpolate(last[0], next[0], fraction);
    int32_t r = width == 2 ? interpolate(last[1], next[1], fraction) : l;
    add(out + 2 * done, l, r, leftGain, rightGain);
    // The position then passes n, and the next round ends or wraps the channel.
    channel.position += channel.step;
    ++done;
  }
}

bool QpMixer::refill(QpMixChannel& channel) {
  FSOUND_STREAM& stream = *channel.stream;
  const size_t width = static_cast<size_t>(stream.decoder.channels());
  // The window holds kStreamWindowFrames new frames plus the one carried over.
  stream.window.resize((kStreamWindowFrames + 1) * width);
  size_t kept = 0;
  if (stream.windowFrames > 0) {
    size_t last = stream.windowFrames - 1;
    std::copy_n(stream.window.begin() + static_cast<long>(last * width), width, stream.window.begin());
    // The carried frame becomes frame 0, so the position moves back by last frames: with
    // windowFrames 4097, a position of 4096.25 becomes 0.25.
    channel.position -= static_cast<uint64_t>(last) << 32;
    kept = 1;
  }
  int16_t* target = stream.window.data() + kept * width;
  size_t got = stream.decoder.read(target, kStreamWindowFrames);
  // At the end of a looping stream, the decoder rewinds and reads again, so interpolation runs
  // from the last frame into the first.
  if (got == 0 && stream.loop && stream.decoder.rewind()) got = stream.decoder.read(target, kStreamWindowFrames);
  stream.windowFrames = kept + got;
  // On failure the window keeps only the carried frame.
  return got > 0;
}
