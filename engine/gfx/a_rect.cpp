/*
 * Computes the overlap and the bounding union of two aRects, widening every edge to 32 bits before
 * comparing and narrowing back to the 16-bit fields only for the result.
 */
#include "engine/gfx/a_rect.h"

#include <algorithm>

aRect aRect::intersect(const aRect& other) const {
  // Edges in 32 bits, so rectangles reaching past 32767 do not wrap.
  int32_t left = std::max<int32_t>(x, other.x);
  int32_t top = std::max<int32_t>(y, other.y);
  int32_t right = std::min<int32_t>(x + width, other.x + other.width);
  int32_t bottom = std::min<int32_t>(y + height, other.y + other.height);
  // A negative width or height means no overlap, but zero is kept, so touching rectangles give a
  // zero-size strip: (0,0,10,10) with (10,0,5,5) gives (10,0,0,5).
  if (right - left < 0 || bottom - top < 0) return aRect{};
  return aRect{static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<uint16_t>(right - left),
               static_cast<uint16_t>(bottom - top)};
}

aRect aRect::unite(const aRect& other) const {
  if (other.width == 0 || other.height == 0) return *this;
  if (width == 0 || height == 0) return other;
  int32_t left = std::min<int32_t>(x, other.x);
  int32_t top = std::min<int32_t>(y, other.y);
  int32_t right = std::max<int32_t>(x + width, other.x + other.width);
  int32_t bottom = std::max<int32_t>(y + height, other.y + other.height);
  return aRect{static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<uint16_t>(right - left),
               static_cast<uint16_t>(bottom - top)};
}
