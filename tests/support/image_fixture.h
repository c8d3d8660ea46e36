// Picture fixtures made in memory with libjpeg's compressor and libpng's writer, and readers that
// give back exactly what a file holds, for tests of the code that decodes and writes pictures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qp2dtest {

// Samples row by row, top to bottom, channels interleaved (16-bit samples big-endian, as PNG keeps
// them).
struct Picture {
  uint32_t width = 0;
  uint32_t height = 0;
  int channels = 0;
  std::vector<uint8_t> samples;
};

// A picture whose every sample differs from its neighbours', so a swapped channel, row or column
// shows.
Picture patternPicture(uint32_t width, uint32_t height, int channels, int seed = 0);

// A JPEG file image of 1 (grey) or 3 (RGB) channels at the quality given.
std::vector<uint8_t> encodeJpeg(const Picture& picture, int quality = 90);
// A progressive JPEG file image of 1 or 3 channels split into many valid scans: the DC scan, then
// per channel and per AC coefficient one first scan and `refinements` refining scans, so
// 1 + channels x 63 x (refinements + 1) scans in all (refinements 0 to 13).
std::vector<uint8_t> encodeProgressiveJpeg(const Picture& picture, int refinements);
// A PNG file image; the colour type follows from the channels (1 grey, 2 grey and alpha, 3 RGB, 4
// RGBA); bit depth 8 or 16.
std::vector<uint8_t> encodePng(const Picture& picture, int bitDepth = 8);

// The decoded samples of a JPEG file image, as RGB or grey; false when libjpeg refuses it.
bool decodeJpeg(const std::vector<uint8_t>& file, Picture* picture);

struct PngFile {
  Picture picture;
  int colorType = -1;
  int bitDepth = 0;
  bool interlaced = false;
  // Significant bits per channel (sBIT), red, green, blue, alpha; all 0 without the chunk.
  int significantBits[4] = {0, 0, 0, 0};
};
// The rows of a PNG file as stored, without any transformation; false when libpng refuses it.
bool decodePng(const std::string& path, PngFile* file);

}  // namespace qp2dtest
