// Decoding of WAV, Ogg Vorbis and MP3 file images held in memory, through libsndfile's virtual I/O.
// Used by the mixer for samples (decoded whole at load) and streams (decoded while they play).
#pragma once

#include <sndfile.h>  // Required for: SNDFILE, sf_count_t

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// A decoded sample: interleaved 16-bit frames of one or two channels at its own rate.
struct QpPcm {
  std::vector<int16_t> data;
  int channels = 1;
  int rate = 44100;
  size_t frames = 0;
};

// Reads a file image in place; the memory must outlive the decoder. Files of more than two
// channels give their first two.
class QpSoundDecoder {
 public:
  QpSoundDecoder() = default;
  ~QpSoundDecoder();
  QpSoundDecoder(const QpSoundDecoder&) = delete;
  QpSoundDecoder& operator=(const QpSoundDecoder&) = delete;

  bool open(const uint8_t* data, size_t size);
  int channels() const { return m_channels; }
  int rate() const { return m_rate; }
  // Up to frames frames into out (channels() values each); 0 at the end or on a decoding error.
  size_t read(int16_t* out, size_t frames);
  bool rewind();

  struct Memory {
    const uint8_t* data = nullptr;
    sf_count_t size = 0;
    sf_count_t position = 0;
  };

 private:
  Memory m_memory;
  SNDFILE* m_file = nullptr;
  int m_fileChannels = 0;
  int m_channels = 0;
  int m_rate = 0;
  std::vector<int16_t> m_wide;  // frames of files with more than two channels
};

// Decodes a whole file image; null when it is not a sound libsndfile reads, or too long.
std::shared_ptr<QpPcm> qpDecodeSound(const uint8_t* data, size_t size);
