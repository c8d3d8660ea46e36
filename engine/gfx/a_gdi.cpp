/*
 * Draws flat-coloured, untextured points, lines, rectangles, ellipses and rings on the graphics
 * server's Direct3D 8 device. Vertices are given already transformed to screen space. Each shape
 * fills a static vertex buffer through setVertex, which stamps the current colour. send then sets
 * the vertex format, clears the texture and draws from that memory. Without an application or a
 * graphics server, the constructor logs and send never draws.
 */
#include "engine/gfx/a_gdi.h"

#include "engine/gfx/a_graphserver.h"
#include "engine/kernel/a_application.h"
#include "engine/util/a_log.h"

#include <algorithm>
#include <cmath>

namespace {
const DWORD kVertexFormat = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
const float kTwoPi = 6.28318530717958647692f;
}  // namespace

aGDI::aGDI() {
  aApplication* app = aApplication::lpSingleton;
  if (!app) {
    writeLog("aGDI. Error, aApplication object not created!");
    return;
  }
  m_graphServer = app->getGraphServer();
  if (!m_graphServer) writeLog("aGDI. Error, aGraphServer object not created!");
}

aGDI::Vertex* aGDI::vertices() {
  // A single buffer serves every aGDI object, and each shape overwrites the vertices of the one
  // before it.
  static Vertex buffer[kBufferSize];
  return buffer;
}

void aGDI::setVertex(uint32_t index, float x, float y) {
  Vertex& vertex = vertices()[index];
  vertex.x = x;
  vertex.y = y;
  // The colour is read here, so it must be set before the shape's vertices are written.
  vertex.color = m_color;
}

void aGDI::setRimVertex(uint32_t index, float centreX, float centreY, float radiusX, float radiusY, uint32_t k,
                        float step) {
  float angle = static_cast<float>(k) * step;
  setVertex(index, centreX + radiusX * std::cos(angle), centreY + radiusY * std::sin(angle));
}

void aGDI::send(D3DPRIMITIVETYPE type, uint32_t primitives) {
  IDirect3DDevice8* device = m_graphServer ? m_graphServer->getDevice() : nullptr;
  if (!device) return;
  device->SetVertexShader(kVertexFormat);
  // Clearing stage 0 keeps a texture left bound, such as a glyph sheet, off the shape.
  device->SetTexture(0, nullptr);
  // With zero primitives only the device state is set.
  if (primitives > 0) device->DrawPrimitiveUP(type, primitives, vertices(), sizeof(Vertex));
}

void aGDI::drawPoint(float x, float y) {
  setVertex(0, x, y);
  send(D3DPT_POINTLIST, 1);
  m_lastX = x;
  m_lastY = y;
}

void aGDI::drawPoints(const float* points, uint32_t count) {
  if (count == 0 || !points) {
    send(D3DPT_POINTLIST, 0);
    return;
  }
  // Points go in batches of at most kBufferSize. The last position is taken from the final batch.
  for (uint32_t done = 0; done < count;) {
    uint32_t batch = std::min(count - done, kBufferSize);
    for (uint32_t i = 0; i < batch; ++i) setVertex(i, points[2 * (done + i)], points[2 * (done + i) + 1]);
    send(D3DPT_POINTLIST, batch);
    done += batch;
    m_lastX = vertices()[batch - 1].x;
    m_lastY = vertices()[batch - 1].y;
  }
}

void aGDI::drawLine(float x1, float y1, float x2, float y2) {
  setVertex(0, x1, y1);
  setVertex(1, x2, y2);
  send(D3DPT_LINELIST, 1);
  m_lastX = x2;
  m_lastY = y2;
}

void aGDI::drawRect(float x, float y, float width, float height, bool filled) {
  if (filled) {
    setVertex(0, x, y);
    setVertex(1, x + width, y);
    setVertex(2, x, y + height);
    setVertex(3, x + width, y + height);
    send(D3DPT_TRIANGLESTRIP, 2);
    return;
  }
  // Taking one off width and height puts the outline on the edge pixels of the area. For x 10 and
  // width 4 it runs from 10 to 13. The fifth vertex closes the strip of four lines.
  float right = x + width - 1.0f, bottom = y + height - 1.0f;
  setVertex(0, x, y);
  setVertex(1, right, y);
  setVertex(2, right, bottom);
  setVertex(3, x, bottom);
  setVertex(4, x, y);
  send(D3DPT_LINESTRIP, 4);
}

void aGDI::drawRect(const aRect& rect, bool filled) {
  drawRect(static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.width),
           static_cast<float>(rect.height), filled);
}

void aGDI::drawEllipse(float centreX, float centreY, float radiusX, float radiusY, bool filled) {
  // A filled ellipse gives one vertex to the centre, so both kinds use m_segments plus 1 vertices.
  // With 32 segments, the fan has 31 triangles and the outline 32 lines.
  uint32_t rim = filled ? m_segments - 1u : m_segments;
  float step = kTwoPi / static_cast<float>(rim);
  uint32_t first = filled ? 1 : 0;
  if (filled) setVertex(0, centreX, centreY);
  for (uint32_t k = 0; k < rim; ++k) setRimVertex(first + k, centreX, centreY, radiusX, radiusY, k, step);
  // Repeating the first rim vertex closes the shape.
  vertices()[first + rim] = vertices()[first];
  if (filled) {
    send(D3DPT_TRIANGLEFAN, rim);
  } else {
    send(D3DPT_LINESTRIP, rim);
  }
}

void aGDI::drawRing(float centreX1, float centreY1, float radiusX1, float radiusY1, float centreX2, float centreY2,
                    float radiusX2, float radiusY2) {
  uint32_t rim = m_segments;
  float step = kTwoPi / static_cast<float>(rim);
  // Vertices alternate between the second ellipse and the first, so consecutive triangles span the
  // band between them. The last two copies close the strip.
  for (uint32_t k = 0; k < rim; ++k) {
    setRimVertex(2 * k, centreX2, centreY2, radiusX2, radiusY2, k, step);
    setRimVertex(2 * k + 1, centreX1, centreY1, radiusX1, radiusY1, k, step);
  }
  vertices()[2 * rim] = vertices()[0];
  vertices()[2 * rim + 1] = vertices()[1];
  send(D3DPT_TRIANGLESTRIP, 2 * rim);
}
