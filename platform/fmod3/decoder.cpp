/*
 * Decodes sound file images held in memory through libsndfile's virtual I/O, whose callbacks read
 * from the decoder's own Memory record. open checks the header and fixes the output at one or two
 * channels. read copies only the first two values of each frame for wider files, and qpDecodeSound
 * drives a decoder in fixed chunks into a growing QpPcm. The Memory position is the only cursor
 * libsndfile moves, so open must succeed before read or rewind do anything.
 */
#include "platform/fmod3/decoder.h"

#include <algorithm>
#include <cstring>

namespace {
// Sources outside these rates are refused rather than resampled by absurd factors.
const int kMinRate = 1000;
const int kMaxRate = 384000;
// Surround files give their first two channels; more than this is not a sound file we play.
const int kMaxFileChannels = 8;
// About 25 minutes of stereo at 44100 Hz: a sample longer than this is not a sound effect, and a
// corrupt header must not make us decode without end.
const size_t kMaxSampleFrames = size_t(1) << 26;
// Frames decoded per read in qpDecodeSound; the buffer grows by this many frames each round.
const size_t kChunkFrames = 16384;

using Memory = QpSoundDecoder::Memory;

sf_count_t memoryLength(void* user) { return static_cast<Memory*>(user)->size; }

sf_count_t memorySeek(sf_count_t offset, int whence, void* user) {
  auto* memory = static_cast<Memory*>(user);
  // SEEK_END counts from the image size. With size 100 and position 40, SEEK_CUR by -50 gives -10
  // and is refused, while SEEK_END by 0 gives 100, the end.
  sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? memory->position : memory->size;
  sf_count_t target = base + offset;
  // Seeking to exactly the size is allowed, as the end of the image; a refused seek leaves the
  // position unchanged.
  if (target < 0 || target > memory->size) return -1;
  memory->position = target;
  return target;
}

sf_count_t memoryRead(void* out, sf_count_t count, void* user) {
  auto* memory = static_cast<Memory*>(user);
  sf_count_t left = memory->size - memory->position;
  // Clamps the request to the bytes left: with size 100, position 90 and count 32, only 10 bytes
  // are copied.
  if (count > left) count = left;
  if (count <= 0) return 0;
  std::memcpy(out, memory->data + memory->position, static_cast<size_t>(count));
  memory->position += count;
  return count;
}

// The decoder opens files with SFM_READ only; any write reports 0 bytes.
sf_count_t memoryWrite(const void*, sf_count_t, void*) { return 0; }

sf_count_t memoryTell(void* user) { return static_cast<Memory*>(user)->position; }

SF_VIRTUAL_IO g_memoryIo = {memoryLength, memorySeek, memoryRead, memoryWrite, memoryTell};
}  // namespace

QpSoundDecoder::~QpSoundDecoder() {
  if (m_file) sf_close(m_file);
}

bool QpSoundDecoder::open(const uint8_t* data, size_t size) {
  // Refuses a second open on the same decoder, as well as null or empty input.
  if (m_file || !data || size == 0) return false;
  m_memory.data = data;
  m_memory.size = static_cast<sf_count_t>(size);
  m_memory.position = 0;
  SF_INFO info{};
  // The address of m_memory is handed to libsndfile as the user pointer for every callback.
  m_file = sf_open_virtual(&g_memoryIo, SFM_READ, &info, &m_memory);
  if (!m_file) return false;
  // A refused file is closed and m_file is reset, so open can be tried again.
  if (info.channels < 1 || info.channels > kMaxFileChannels || info.samplerate < kMinRate || info.samplerate > kMaxRate) {
    sf_close(m_file);
    m_file = nullptr;
    return false;
  }
  m_fileChannels = info.channels;
  // A 6-channel file gives m_fileChannels 6 and m_channels 2.
  m_channels = std::min(info.channels, 2);
  m_rate = info.samplerate;
  return true;
}

size_t QpSoundDecoder::read(int16_t* out, size_t frames) {
  if (!m_file || frames == 0) return 0;
  // Mono and stereo files decode straight into out.
  if (m_fileChannels == m_channels) {
    sf_count_t got = sf_readf_short(m_file, out, static_cast<sf_count_t>(frames));
    return got > 0 ? static_cast<size_t>(got) : 0;
  }
  // m_wide is reused across reads and keeps the size of the largest request.
  m_wide.resize(frames * static_cast<size_t>(m_fileChannels));
  sf_count_t got = sf_readf_short(m_file, m_wide.data(), static_cast<sf_count_t>(frames));
  if (got <= 0) return 0;
  // With 6 file channels, frame i starts at 6i, so out gets m_wide[6i] and m_wide[6i+1].
  for (sf_count_t i = 0; i < got; ++i) {
    out[2 * i] = m_wide[static_cast<size_t>(i * m_fileChannels)];
    out[2 * i + 1] = m_wide[static_cast<size_t>(i * m_fileChannels + 1)];
  }
  return static_cast<size_t>(got);
}

bool QpSoundDecoder::rewind() { return m_file && sf_seek(m_file, 0, SEEK_SET) == 0; }

std::shared_ptr<QpPcm> qpDecodeSound(const uint8_t* data, size_t size) {
  QpSoundDecoder decoder;
  if (!decoder.open(data, size)) return nullptr;
  auto pcm = std::make_shared<QpPcm>();
  pcm->channels = decoder.channels();
  pcm->rate = decoder.rate();
  const size_t width = static_cast<size_t>(pcm->channels);
  for (;;) {
    // This check comes before each chunk, so a file of kMaxSampleFrames frames or more ends here
    // with null rather than being cut short.
    if (pcm->frames >= kMaxSampleFrames) return nullptr;
    // Grows by one chunk so read writes after the decoded frames. After 16384 stereo frames, data
    // holds 65536 values and read writes from offset 32768.
    pcm->data.resize((pcm->frames + kChunkFrames) * width);
    size_t got = decoder.read(pcm->data.data() + pcm->frames * width, kChunkFrames);
    pcm->frames += got;
    // 0 means the end or a decoding error; the frames decoded so far are kept either way.
    if (got == 0) break;
  }
  // A file with a valid header but no frames gives null.
  if (pcm->frames == 0) return nullptr;
  // Drops the unused tail of the last chunk.
  pcm->data.resize(pcm->frames * width);
  pcm->data.shrink_to_fit();
  return pcm;
}
