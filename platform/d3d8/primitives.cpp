// Drawing pre-transformed vertices: the vertex format, texture stage 0, DrawPrimitiveUP from the
// caller's vertices and DrawIndexedPrimitive from the buffers set.
// Triangles go to SDL_RenderGeometry, cut to the viewport first, since SDL's software rasteriser
// overflows on coordinates of a few ten thousand pixels. Points and lines are turned into pixels
// here: SDL's renderers disagree on line ends, and a pixel lit twice by a translucent outline would
// show darker corners.
#include "platform/d3d8/internal.h"

#include <SDL.h>  // Required for: SDL_Vertex, SDL_RenderGeometry, SDL_RenderDrawPoints

#include <algorithm>
#include <cmath>
#include <cstring>

namespace qpd3d {
namespace {
const DWORD kVertexFormat = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
const UINT kVertexSize = 28;
// Far outside any back buffer, yet small enough that pixel arithmetic on it cannot overflow.
const double kFar = 16777216.0;

struct Vertex {
  float x = 0;
  float y = 0;
  uint32_t color = 0;
  float u = 0;
  float v = 0;
};

Vertex readVertex(const uint8_t* at) {
  Vertex vertex;
  std::memcpy(&vertex.x, at, 4);
  std::memcpy(&vertex.y, at + 4, 4);
  std::memcpy(&vertex.color, at + 16, 4);
  std::memcpy(&vertex.u, at + 20, 4);
  std::memcpy(&vertex.v, at + 24, 4);
  return vertex;
}

// How many vertices a draw of count primitives reads; 0 for an unknown type.
uint64_t verticesRead(D3DPRIMITIVETYPE type, UINT count) {
  uint64_t n = count;
  switch (type) {
    case D3DPT_POINTLIST: return n;
    case D3DPT_LINELIST: return 2 * n;
    case D3DPT_LINESTRIP: return n + 1;
    case D3DPT_TRIANGLELIST: return 3 * n;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN: return n + 2;
    default: return 0;
  }
}

bool finite(const Vertex& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Pixel centres lie on whole coordinates: the pixel nearest a position.
int64_t nearestPixel(float value) {
  return static_cast<int64_t>(std::floor(std::clamp(static_cast<double>(value), -kFar, kFar) + 0.5));
}

// a / b rounded to the nearest whole number, halves upwards; b > 0.
int64_t divideRounded(int64_t a, int64_t b) {
  int64_t twice = 2 * a + b, divisor = 2 * b;
  int64_t quotient = twice / divisor;
  if (twice % divisor != 0 && twice < 0) --quotient;
  return quotient;
}

uint32_t mixColor(uint32_t from, uint32_t to, int64_t step, int64_t steps) {
  if (from == to || steps == 0) return from;
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    int64_t a = (from >> shift) & 0xFF, b = (to >> shift) & 0xFF;
    out |= static_cast<uint32_t>(a + divideRounded((b - a) * step, steps)) << shift;
  }
  return out;
}

// The pixels of one point or line draw inside the viewport, each kept once.
class PixelSet {
 public:
  explicit PixelSet(const SDL_Rect& area) : m_area(area) {}

  void add(int64_t x, int64_t y, uint32_t color) {
    if (x < m_area.x || y < m_area.y || x >= m_area.x + m_area.w || y >= m_area.y + m_area.h) return;
    m_pixels.push_back({SDL_Point{static_cast<int>(x), static_cast<int>(y)}, color});
  }

  void addLine(const Vertex& from, const Vertex& to) {
    int64_t x0 = nearestPixel(from.x), y0 = nearestPixel(from.y);
    int64_t dx = nearestPixel(to.x) - x0, dy = nearestPixel(to.y) - y0;
    int64_t steps = std::max(std::abs(dx), std::abs(dy));
    if (steps == 0) {
      add(x0, y0, from.color);
      return;
    }
    // Along the longer axis every step moves one pixel: only the steps inside the area are taken.
    bool acrossX = std::abs(dx) >= std::abs(dy);
    int64_t start = acrossX ? x0 : y0;
    int64_t direction = (acrossX ? dx : dy) > 0 ? 1 : -1;
    int64_t low = acrossX ? m_area.x : m_area.y;
    int64_t high = low + (acrossX ? m_area.w : m_area.h) - 1;
    int64_t first = direction > 0 ? low - start : start - high;
    int64_t last = direction > 0 ? high - start : start - low;
    first = std::max<int64_t>(first, 0);
    last = std::min<int64_t>(last, steps - 1);
    for (int64_t i = first; i <= last; ++i) {
      add(x0 + divideRounded(i * dx, steps), y0 + divideRounded(i * dy, steps), mixColor(from.color, to.color, i, steps));
    }
  }

  // One pixel each, the first drawn kept; grouped by colour.
  void draw(Device* device) {
    std::stable_sort(m_pixels.begin(), m_pixels.end(), [](const Pixel& a, const Pixel& b) {
      return a.at.y != b.at.y ? a.at.y < b.at.y : a.at.x < b.at.x;
    });
    m_pixels.erase(std::unique(m_pixels.begin(), m_pixels.end(),
                               [](const Pixel& a, const Pixel& b) { return a.at.x == b.at.x && a.at.y == b.at.y; }),
                   m_pixels.end());
    std::stable_sort(m_pixels.begin(), m_pixels.end(), [](const Pixel& a, const Pixel& b) { return a.color < b.color; });
    std::vector<SDL_Point> points;
    std::vector<uint32_t> colors;
    points.reserve(m_pixels.size());
    colors.reserve(m_pixels.size());
    for (const Pixel& pixel : m_pixels) {
      points.push_back(pixel.at);
      colors.push_back(pixel.color);
    }
    device->drawPixels(points, colors);
  }

 private:
  struct Pixel {
    SDL_Point at;
    uint32_t color;
  };
  SDL_Rect m_area;
  std::vector<Pixel> m_pixels;
};

// SDL refuses a whole draw for one texture coordinate outside 0..1: they are held at the edge.
float textureCoordinate(double value) {
  if (!(value > 0.0)) return 0.0f;  // NaN too
  return value < 1.0 ? static_cast<float>(value) : 1.0f;
}

SDL_Vertex toSdl(const Vertex& v) {
  return SDL_Vertex{{v.x, v.y}, sdlColor(v.color), {textureCoordinate(v.u), textureCoordinate(v.v)}};
}

// A vertex while it is being cut: double precision, as the far corner may be a billion pixels away.
struct ClipVertex {
  double position[2];
  double color[4];  // r, g, b, a
  double texture[2];
};

ClipVertex toClip(const Vertex& v) {
  return ClipVertex{{v.x, v.y},
                    {static_cast<double>((v.color >> 16) & 0xFF), static_cast<double>((v.color >> 8) & 0xFF),
                     static_cast<double>(v.color & 0xFF), static_cast<double>(v.color >> 24)},
                    {v.u, v.v}};
}

SDL_Vertex toSdl(const ClipVertex& v) {
  auto byte = [](double c) { return static_cast<Uint8>(std::clamp(std::lround(c), 0L, 255L)); };
  return SDL_Vertex{{static_cast<float>(v.position[0]), static_cast<float>(v.position[1])},
                    {byte(v.color[0]), byte(v.color[1]), byte(v.color[2]), byte(v.color[3])},
                    {textureCoordinate(v.texture[0]), textureCoordinate(v.texture[1])}};
}

ClipVertex between(const ClipVertex& a, const ClipVertex& b, double t) {
  ClipVertex out;
  for (int i = 0; i < 2; ++i) out.position[i] = a.position[i] + (b.position[i] - a.position[i]) * t;
  for (int i = 0; i < 4; ++i) out.color[i] = a.color[i] + (b.color[i] - a.color[i]) * t;
  for (int i = 0; i < 2; ++i) out.texture[i] = a.texture[i] + (b.texture[i] - a.texture[i]) * t;
  return out;
}

// Cuts a triangle to the box (Sutherland-Hodgman); colours and texture coordinates follow linearly.
std::vector<ClipVertex> clipTriangle(const Vertex& a, const Vertex& b, const Vertex& c, const SDL_FRect& box) {
  std::vector<ClipVertex> polygon = {toClip(a), toClip(b), toClip(c)};
  // Each edge of the box as (axis, limit, keep the side below the limit).
  const struct {
    int axis;
    double limit;
    bool below;
  } edges[4] = {{0, box.x, false}, {0, static_cast<double>(box.x) + box.w, true}, {1, box.y, false},
                {1, static_cast<double>(box.y) + box.h, true}};
  for (const auto& edge : edges) {
    std::vector<ClipVertex> kept;
    auto inside = [&](const ClipVertex& v) {
      return edge.below ? v.position[edge.axis] <= edge.limit : v.position[edge.axis] >= edge.limit;
    };
    for (size_t i = 0; i < polygon.size(); ++i) {
      const ClipVertex& current = polygon[i];
      const ClipVertex& next = polygon[(i + 1) % polygon.size()];
      if (inside(current)) kept.push_back(current);
      if (inside(current) != inside(next)) {
        double t = (edge.limit - current.position[edge.axis]) / (next.position[edge.axis] - current.position[edge.axis]);
        kept.push_back(between(current, next, t));
      }
    }
    polygon.swap(kept);
    if (polygon.empty()) break;
  }
  return polygon;
}

// Fills triangles of three corners each, cut to the viewport (with a pixel's margin, which keeps
// every edge that touches it where it was), textured by the texture when there is one.
void drawTriangles(Device* device, Texture* texture, const std::vector<Vertex>& corners) {
  SDL_Rect area = device->viewportRect();
  SDL_FRect box{static_cast<float>(area.x - 1), static_cast<float>(area.y - 1), static_cast<float>(area.w + 2),
                static_cast<float>(area.h + 2)};
  auto inBox = [&box](const Vertex& v) {
    return v.x >= box.x && v.x <= box.x + box.w && v.y >= box.y && v.y <= box.y + box.h;
  };
  std::vector<SDL_Vertex> out;
  std::vector<int> indices;
  for (size_t i = 0; i + 2 < corners.size(); i += 3) {
    const Vertex& a = corners[i];
    const Vertex& b = corners[i + 1];
    const Vertex& c = corners[i + 2];
    if (!finite(a) || !finite(b) || !finite(c)) continue;
    int base = static_cast<int>(out.size());
    int count = 3;
    if (inBox(a) && inBox(b) && inBox(c)) {
      out.insert(out.end(), {toSdl(a), toSdl(b), toSdl(c)});
    } else {
      std::vector<ClipVertex> polygon = clipTriangle(a, b, c, box);
      count = static_cast<int>(polygon.size());
      for (const ClipVertex& v : polygon) out.push_back(toSdl(v));
    }
    for (int k = 1; k + 1 < count; ++k) indices.insert(indices.end(), {base, base + k, base + k + 1});
  }
  if (indices.empty()) return;
  SDL_Texture* sdlTexture = texture ? texture->sdlTexture() : nullptr;
  if (texture && !sdlTexture) return;
  device->drawGeometry(sdlTexture, texture, out.data(), static_cast<int>(out.size()), indices.data(),
                       static_cast<int>(indices.size()));
}
}  // namespace

HRESULT Device::SetVertexShader(DWORD handle) {
  if (handle != kVertexFormat) return D3DERR_INVALIDCALL;
  m_vertexShader = handle;
  return D3D_OK;
}

HRESULT Device::SetTexture(DWORD stage, IDirect3DTexture8* texture) {
  if (stage != 0) return D3DERR_INVALIDCALL;
  Texture* ours = nullptr;
  if (texture) {
    ours = dynamic_cast<Texture*>(texture);
    if (!ours || ours->device() != this) return D3DERR_INVALIDCALL;
  }
  m_texture = ours;
  return D3D_OK;
}

void Device::forgetTexture(Texture* texture) {
  if (m_texture == texture) m_texture = nullptr;
}

HRESULT Device::DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertexData, UINT vertexStride) {
  uint64_t count = verticesRead(type, primitiveCount);
  if (count == 0 || !vertexData || vertexStride < kVertexSize || m_vertexShader != kVertexFormat) {
    return D3DERR_INVALIDCALL;
  }
  if (primitiveCount > 0xFFFFF) return D3DERR_INVALIDCALL;
  if (primitiveCount == 0) return D3D_OK;
  const uint8_t* data = static_cast<const uint8_t*>(vertexData);
  std::vector<Vertex> vertices(count);
  for (uint64_t i = 0; i < count; ++i) vertices[i] = readVertex(data + i * vertexStride);

  SDL_Rect area = viewportRect();
  if (type == D3DPT_POINTLIST || type == D3DPT_LINELIST || type == D3DPT_LINESTRIP) {
    PixelSet pixels(area);
    if (type == D3DPT_POINTLIST) {
      for (const Vertex& v : vertices) {
        if (finite(v)) pixels.add(nearestPixel(v.x), nearestPixel(v.y), v.color);
      }
    } else {
      for (UINT i = 0; i < primitiveCount; ++i) {
        const Vertex& from = vertices[type == D3DPT_LINELIST ? 2 * i : i];
        const Vertex& to = vertices[type == D3DPT_LINELIST ? 2 * i + 1 : i + 1];
        if (finite(from) && finite(to)) pixels.addLine(from, to);
      }
    }
    pixels.draw(this);
    return D3D_OK;
  }

  std::vector<Vertex> corners;
  corners.reserve(3 * primitiveCount);
  for (UINT i = 0; i < primitiveCount; ++i) {
    corners.push_back(vertices[type == D3DPT_TRIANGLELIST ? 3 * i : type == D3DPT_TRIANGLEFAN ? 0 : i]);
    corners.push_back(vertices[type == D3DPT_TRIANGLELIST ? 3 * i + 1 : i + 1]);
    corners.push_back(vertices[type == D3DPT_TRIANGLELIST ? 3 * i + 2 : i + 2]);
  }
  drawTriangles(this, m_texture, corners);
  return D3D_OK;
}

HRESULT Device::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT minIndex, UINT numVertices, UINT startIndex,
                                     UINT primitiveCount) {
  TestState& test = testState();
  if (test.failNextIndexedDraw) {
    test.failNextIndexedDraw = false;
    return D3DERR_INVALIDCALL;
  }
  if (type != D3DPT_TRIANGLELIST || !m_stream || !m_indices || m_stream->locked() || m_indices->locked() ||
      m_vertexShader != kVertexFormat || m_stride < kVertexSize || primitiveCount > 0xFFFFF) {
    return D3DERR_INVALIDCALL;
  }
  if (primitiveCount == 0) return D3D_OK;
  // Everything the call names must lie inside the buffers.
  uint64_t indexCount = static_cast<uint64_t>(primitiveCount) * 3;
  if ((static_cast<uint64_t>(startIndex) + indexCount) * 2 > m_indices->length()) return D3DERR_INVALIDCALL;
  uint64_t firstVertex = static_cast<uint64_t>(m_baseVertex) + minIndex;
  if (numVertices == 0 || m_stream->length() < kVertexSize ||
      firstVertex + numVertices - 1 > (m_stream->length() - kVertexSize) / m_stride) {
    return D3DERR_INVALIDCALL;
  }
  std::vector<Vertex> corners(indexCount);
  const uint8_t* indices = m_indices->bytes() + static_cast<size_t>(startIndex) * 2;
  for (uint64_t i = 0; i < indexCount; ++i) {
    uint16_t index;
    std::memcpy(&index, indices + i * 2, 2);
    if (index < minIndex || index - minIndex >= numVertices) return D3DERR_INVALIDCALL;
    corners[i] = readVertex(m_stream->bytes() + (m_baseVertex + static_cast<uint64_t>(index)) * m_stride);
  }
  drawTriangles(this, m_texture, corners);
  return D3D_OK;
}

void Device::drawPixels(const std::vector<SDL_Point>& points, const std::vector<uint32_t>& colors) {
  if (points.empty() || !prepareDraw(nullptr)) return;
  SDL_SetRenderDrawBlendMode(m_renderer, blendMode());
  size_t start = 0;
  while (start < points.size()) {
    size_t end = start + 1;
    while (end < points.size() && colors[end] == colors[start]) ++end;
    setDrawColor(colors[start]);
    SDL_RenderDrawPoints(m_renderer, points.data() + start, static_cast<int>(end - start));
    start = end;
  }
}

}  // namespace qpd3d

void qpTestFailNextIndexedDraw() { qpd3d::testState().failNextIndexedDraw = true; }
