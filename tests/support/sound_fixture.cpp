/*
 * Builds sound file images in memory: libsndfile writes through virtual I/O callbacks into a
 * growable byte vector instead of a file, and toneFrames supplies the interleaved 16-bit input.
 * encodeSound picks container and codec per format, writes all frames in one call and returns the
 * bytes after sf_close.
 */
#include "tests/support/sound_fixture.h"

#include <sndfile.h>

#include <cmath>
#include <cstring>

namespace qp2dtest {
namespace {
// The in-memory file; position may sit past the end of bytes after a seek, and write then grows
// the vector to cover it.
struct Memory {
  std::vector<uint8_t> bytes;
  sf_count_t position = 0;
};

sf_count_t length(void* user) { return static_cast<sf_count_t>(static_cast<Memory*>(user)->bytes.size()); }

sf_count_t seek(sf_count_t offset, int whence, void* user) {
  auto* memory = static_cast<Memory*>(user);
  // The base is 0 for SEEK_SET, the current position for SEEK_CUR and the byte count otherwise
  // (SEEK_END); a target before byte 0 is refused with -1.
  sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? memory->position : length(user);
  if (base + offset < 0) return -1;
  memory->position = base + offset;
  return memory->position;
}

sf_count_t read(void* out, sf_count_t count, void* user) {
  auto* memory = static_cast<Memory*>(user);
  sf_count_t left = length(user) - memory->position;
  // Reads are clipped to the bytes left, so a read at or past the end returns 0.
  if (count > left) count = left;
  if (count <= 0) return 0;
  std::memcpy(out, memory->bytes.data() + memory->position, static_cast<size_t>(count));
  memory->position += count;
  return count;
}

sf_count_t write(const void* data, sf_count_t count, void* user) {
  auto* memory = static_cast<Memory*>(user);
  size_t end = static_cast<size_t>(memory->position + count);
  if (memory->bytes.size() < end) memory->bytes.resize(end);
  std::memcpy(memory->bytes.data() + memory->position, data, static_cast<size_t>(count));
  memory->position += count;
  return count;
}

sf_count_t tell(void* user) { return static_cast<Memory*>(user)->position; }
}  // namespace

std::vector<int16_t> toneFrames(int frames, int channels, int rate, double hz, double amplitude) {
  std::vector<int16_t> samples(static_cast<size_t>(frames) * static_cast<size_t>(channels));
  for (int i = 0; i < frames; ++i) {
    // Frame i is amplitude times sin(2π·hz·i/rate), rounded; for example hz 441 at rate 44100
    // repeats every 100 frames.
    auto value = static_cast<int16_t>(std::lround(amplitude * std::sin(2.0 * M_PI * hz * i / rate)));
    for (int c = 0; c < channels; ++c) samples[static_cast<size_t>(i * channels + c)] = value;
  }
  return samples;
}

std::vector<uint8_t> encodeSound(SoundFormat format, const std::vector<int16_t>& samples, int channels, int rate) {
  SF_VIRTUAL_IO io = {length, seek, read, write, tell};
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  switch (format) {
    case SoundFormat::Wav: info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16; break;
    case SoundFormat::Ogg: info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS; break;
    case SoundFormat::Mp3: info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III; break;
  }
  Memory memory;
  SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, &memory);
  // A format or parameters the writer refuses leave file null, and the result is then empty.
  if (!file) return {};
  const auto frames = static_cast<sf_count_t>(samples.size() / static_cast<size_t>(channels));
  if (format == SoundFormat::Mp3) {
    // libsndfile 1.2's MP3 writer copies only half of each block of 16-bit stereo; its float path is
    // whole.
    std::vector<float> normalised(samples.begin(), samples.end());
    for (float& value : normalised) value /= 32768.0f;
    sf_writef_float(file, normalised.data(), frames);
  } else {
    sf_writef_short(file, samples.data(), frames);
  }
  // Closed before the bytes are taken, so whatever the writer completes on close is in the image.
  sf_close(file);
  return memory.bytes;
}

const char* soundExtension(SoundFormat format) {
  switch (format) {
    case SoundFormat::Wav: return ".wav";
    case SoundFormat::Ogg: return ".ogg";
    case SoundFormat::Mp3: return ".mp3";
  }
  return "";
}

}  // namespace qp2dtest
