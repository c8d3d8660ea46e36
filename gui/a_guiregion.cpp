#include "gui/a_guiregion.h"

#include "engine/file/a_filebuffer.h"
#include "engine/util/a_log.h"

namespace GUI {

namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kMinInfoHeaderSize = 40;

uint16_t read16(const uint8_t* data) { return static_cast<uint16_t>(data[0] | data[1] << 8); }

uint32_t read32(const uint8_t* data) {
  return static_cast<uint32_t>(data[0]) | static_cast<uint32_t>(data[1]) << 8 | static_cast<uint32_t>(data[2]) << 16 |
         static_cast<uint32_t>(data[3]) << 24;
}

}  // namespace

Region::~Region() = default;

bool Region::LoadFromBitmap(const std::string& fileName) {
  const aFileBuffer file(fileName);
  const uint8_t* data = reinterpret_cast<const uint8_t*>(file.getData());
  const uint64_t size = data ? static_cast<uint64_t>(file.getSize()) : 0;

  // Every offset and row read below is checked against the file first: a short or crafted file must
  // never be read past its end nor ask for a mask larger than its rows can describe.
  bool valid = size >= kFileHeaderSize + kMinInfoHeaderSize && read16(data) == 0x4D42 && read16(data + 28) == 1;
  uint32_t headerSize = valid ? read32(data + 14) : 0;
  // The colour table follows the information header, whatever its version.
  uint64_t paletteOffset = uint64_t{kFileHeaderSize} + headerSize;
  valid = valid && headerSize >= kMinInfoHeaderSize && paletteOffset + 4 <= size;
  int32_t width = valid ? static_cast<int32_t>(read32(data + 18)) : 0;
  int32_t storedHeight = valid ? static_cast<int32_t>(read32(data + 22)) : 0;
  // A negative height stores the rows top-down.
  bool topDown = storedHeight < 0;
  uint64_t height = topDown ? uint64_t{0} - static_cast<int64_t>(storedHeight) : static_cast<uint64_t>(storedHeight);
  valid = valid && width > 0 && height > 0 && height <= INT32_MAX;
  uint64_t rowBytes = (static_cast<uint64_t>(width) + 31) / 32 * 4;
  uint64_t pixelOffset = valid ? read32(data + 10) : 0;
  valid = valid && pixelOffset + rowBytes * height <= size;
  if (!valid) {
    writeLog("Region::LoadFromBitmap - invalid bitmap file '%s'", fileName.c_str());
    return false;
  }

  const bool invert = read32(data + paletteOffset) != 0;
  std::unique_ptr<uint8_t[]> mask(new uint8_t[static_cast<size_t>(width) * height]);
  for (uint64_t row = 0; row < height; ++row) {
    const uint8_t* bits = data + pixelOffset + rowBytes * (topDown ? row : height - 1 - row);
    uint8_t* out = mask.get() + row * static_cast<uint64_t>(width);
    for (int32_t x = 0; x < width; ++x) {
      bool set = (bits[x / 8] >> (7 - x % 8) & 1) != 0;
      out[x] = set != invert ? 1 : 0;
    }
  }
  m_width = static_cast<uint32_t>(width);
  m_height = static_cast<uint32_t>(height);
  m_mask = std::move(mask);
  return true;
}

bool Region::HitTest(uint32_t x, uint32_t y) const {
  if (!m_mask || x >= m_width || y >= m_height) return false;
  return m_mask[static_cast<size_t>(y) * m_width + x] != 0;
}

}  // namespace GUI
