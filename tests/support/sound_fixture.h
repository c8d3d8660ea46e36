// Sound fixtures made in memory with libsndfile's writer, for the tests and the mixer benchmark.
#pragma once

#include <cstdint>
#include <vector>

namespace qp2dtest {

enum class SoundFormat { Wav, Ogg, Mp3 };

// Interleaved 16-bit frames of a sine tone (every channel alike).
std::vector<int16_t> toneFrames(int frames, int channels, int rate, double hz, double amplitude);
// A file image of the interleaved frames; empty when the writer refuses the format.
std::vector<uint8_t> encodeSound(SoundFormat format, const std::vector<int16_t>& samples, int channels, int rate);
const char* soundExtension(SoundFormat format);

}  // namespace qp2dtest
