// The engine's 16-bit rectangle: source rectangles of images and sprite frames, the graphics
// server's clip rectangle.
#pragma once

#include <cstdint>

struct aRect {
  int16_t x = 0;
  int16_t y = 0;
  uint16_t width = 0;
  uint16_t height = 0;

  // The overlap of the two; all zero when they do not overlap. Rectangles that only touch give a
  // rectangle of width or height 0 on the touching line.
  aRect intersect(const aRect& other) const;
  // The smallest rectangle holding both; an empty one (no width or no height) adds nothing.
  aRect unite(const aRect& other) const;
};
