// A hit mask of any shape, from a one-bit bitmap: a widget with a region is hit only where the mask
// is set, the mask stretched over the widget's area. The GUI server owns every region by name;
// widgets only point to them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace GUI {

class Region {
 public:
  // Without a mask it hits nothing.
  Region() = default;
  virtual ~Region();
  Region(const Region&) = delete;
  Region& operator=(const Region&) = delete;

  // Builds the mask from a one-bit BMP read through the engine's file reading. Pixels of the second
  // colour are inside when the first colour is black, those of the first colour otherwise, so white
  // is the hit area either way. A file that is not such a bitmap, or is shorter than its headers
  // claim, is logged and leaves the region as it was.
  bool LoadFromBitmap(const std::string& fileName);
  // Mask pixels; false outside the mask or without one.
  bool HitTest(uint32_t x, uint32_t y) const;

  uint32_t GetWidth() const { return m_width; }
  uint32_t GetHeight() const { return m_height; }

 private:
  uint32_t m_width = 0;
  uint32_t m_height = 0;
  // One byte per pixel, rows from the top of the picture; non-zero is inside.
  std::unique_ptr<uint8_t[]> m_mask;
};

}  // namespace GUI
