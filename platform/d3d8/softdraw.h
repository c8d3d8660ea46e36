// Pixel loops for SDL 2.26's software renderer where its own are slow: textured triangles (its
// rasteriser divides twice per pixel and blends every pixel through its generic code) and blended,
// added or modulated copies (its blitters take one pixel at a time). They reproduce what SDL
// computes - the same pixels covered, the same texels, the same integer arithmetic - four pixels at
// a time, on pixels the caller has read out of the back buffer and writes back afterwards.
#pragma once

#include <SDL.h>  // Required for: SDL_Rect, SDL_Point, SDL_Color, SDL_BlendMode, SDL_Vertex

#include <cstdint>
#include <vector>

namespace qpd3d {
namespace soft {

// Pixels of a part of the back buffer, row after row; with or without an alpha channel (ARGB8888
// or RGB888, whose top byte SDL leaves 0).
struct Canvas {
  uint32_t* pixels = nullptr;
  SDL_Rect area{};  // where the pixels lie in the back buffer
  bool alpha = false;
};

// ARGB8888 texels, width a row.
struct Texels {
  const uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
};

// One triangle as SDL's software renderer takes it: corners in whole pixels, texel coordinates
// and the one colour of its corners.
struct Triangle {
  SDL_Point corner[3];
  SDL_Point texel[3];
  SDL_Color color;
};

// Turns SDL_RenderGeometry's input into the triangles SDL would draw one by one, or false when SDL
// would take a path these loops do not reproduce (corners of differing colours, two triangles
// forming an upright rectangle, which SDL turns into a copy, texel coordinates outside the texture).
bool prepareTriangles(const Texels& texels, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount, std::vector<Triangle>* out);
// The pixels the triangles touch inside clip (empty when none).
SDL_Rect trianglesArea(const std::vector<Triangle>& triangles, const SDL_Rect& clip);
// Draws the triangles in order, clipped by clip (which lies inside the canvas).
void drawTriangles(Canvas& canvas, const Texels& texels, const std::vector<Triangle>& triangles, SDL_BlendMode mode,
                   const SDL_Rect& clip);

// Where an unscaled copy of source to at lands after clipping (SDL_BlitSurface's clipping), the
// source cut to match; false when nothing is left.
bool clipCopy(const Texels& texels, SDL_Rect* source, SDL_Point* at, const SDL_Rect& clip);
// An unscaled copy of the (clipped) source at at, as SDL's blitters compute it.
void drawCopy(Canvas& canvas, const Texels& texels, const SDL_Rect& source, SDL_Point at, SDL_Color tint,
              SDL_BlendMode mode);

}  // namespace soft
}  // namespace qpd3d
