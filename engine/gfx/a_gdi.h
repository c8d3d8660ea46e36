// Untextured points, lines, rectangles, ellipses and rings drawn straight onto the graphics
// server's device in screen pixels, each call sent at once. Bitmap fonts share one object for their
// underlines; trajectories, the curve editor and GUI widgets keep their own. Calls belong inside a
// frame of the graphics server; the colour is used as it is (the server's colour multipliers do not
// apply) and blends by the device's blend state.
#pragma once

#include "engine/gfx/a_rect.h"
#include "platform/d3d8.h"

#include <cstdint>

class aGraphServer;

class aGDI {
 public:
  static constexpr uint32_t kBufferSize = 400;
  static constexpr uint16_t kSegments = 50;

  // Takes the application's graphics server; without one it logs and draws nothing.
  aGDI();
  aGDI(const aGDI&) = delete;
  aGDI& operator=(const aGDI&) = delete;

  void drawPoint(float x, float y);
  // points: count pairs of x, y. Sent in batches of the buffer's size.
  void drawPoints(const float* points, uint32_t count);
  // Lights the pixels from the first point up to, not including, the second.
  void drawLine(float x1, float y1, float x2, float y2);
  // Filled: covers x .. x + width and y .. y + height. Outline: through the pixels x .. x + width - 1
  // and y .. y + height - 1.
  void drawRect(float x, float y, float width, float height, bool filled);
  void drawRect(const aRect& rect, bool filled);
  void drawEllipse(float centreX, float centreY, float radiusX, float radiusY, bool filled);
  // The band between two ellipses, of the same rim angles.
  void drawRing(float centreX1, float centreY1, float radiusX1, float radiusY1, float centreX2, float centreY2,
                float radiusX2, float radiusY2);

  // ARGB of everything drawn next.
  void setColor(uint32_t color) { m_color = color; }
  uint32_t getColor() const { return m_color; }
  uint16_t getSegmentCount() const { return m_segments; }
  // Where the last point or line drawn ended: trajectory drawing goes on from there.
  float getLastX() const { return m_lastX; }
  float getLastY() const { return m_lastY; }

 private:
  // The layout of the device's pre-transformed, coloured, textured vertex.
  struct Vertex {
    float x = 0;
    float y = 0;
    float z = 0;
    float rhw = 1;
    uint32_t color = 0;
    float u = 0;
    float v = 0;
  };
  static_assert(sizeof(Vertex) == 28, "the device reads 28-byte vertices");

  void setVertex(uint32_t index, float x, float y);
  // Rim point k of m around the centre, clockwise on screen from the right.
  void setRimVertex(uint32_t index, float centreX, float centreY, float radiusX, float radiusY, uint32_t k, float step);
  // Format, no texture, then the draw of the first vertices of the buffer.
  void send(D3DPRIMITIVETYPE type, uint32_t primitives);

  // The vertices of the draw being sent: one buffer for every object, since each call is sent at
  // once on the drawing thread; objects stay small (every trajectory and credits letter has one).
  static Vertex* vertices();

  aGraphServer* m_graphServer = nullptr;
  uint32_t m_color = 0xFFFFFFFFu;
  uint16_t m_segments = kSegments;
  float m_lastX = 0;
  float m_lastY = 0;
};
