// Rendering one frame into a DIB: shapes are flattened to device-space segments (quadratic edges
// within a quarter pixel), fills are scan-converted with pixel-centre sampling and a winding count
// per fill style, lines are round-capped strokes painted once through a coverage mask. Layers under
// an opaque rectangle that covers the whole frame are not drawn, nor are fills a transform makes
// wholly clear; a picture of one colour fills as that colour.
#include "platform/flash/swf.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace qpflash {

namespace {

const double kFlatness = 0.25;     // pixels
const int kMaxCurvePieces = 64;

// Pixel columns or rows whose centres lie in [from, to): clamped before any conversion to int.
void centres(double from, double to, int low, int high, int* first, int* end) {
  double a = std::ceil(std::clamp(from - 0.5, static_cast<double>(low), static_cast<double>(high)));
  double b = std::ceil(std::clamp(to - 0.5, static_cast<double>(low), static_cast<double>(high)));
  *first = static_cast<int>(a);
  *end = static_cast<int>(b);
}

class Canvas {
 public:
  Canvas(const Target& target, int left, int top, int right, int bottom)
      : m_target(target), m_left(left), m_top(top), m_right(right), m_bottom(bottom) {}

  int left() const { return m_left; }
  int top() const { return m_top; }
  int right() const { return m_right; }
  int bottom() const { return m_bottom; }
  bool empty() const { return m_left >= m_right || m_top >= m_bottom; }

  // x and y inside the clip.
  void blend(int x, int y, Rgba c) { blendInRow(row(y), x, c); }
  uint8_t* row(int y) const { return m_target.bits + static_cast<size_t>(m_target.height - 1 - y) * m_target.stride; }
  // The 32-bit case is kept small, and made to stay inside the pixel loops.
  __attribute__((always_inline)) void blendInRow(uint8_t* row, int x, Rgba c) {
    if (c.a == 0) return;
    if (m_target.bitsPerPixel == 32) {
      uint8_t* p = row + static_cast<size_t>(x) * 4;
      p[0] = mix(c.b, p[0], c.a);
      p[1] = mix(c.g, p[1], c.a);
      p[2] = mix(c.r, p[2], c.a);
      p[3] = 0xFF;
    } else {
      blend16(row, x, c);
    }
  }

  bool is32() const { return m_target.bitsPerPixel == 32; }

  // Pixels x0 to x1 of a row in one colour.
  void blendSpan(uint8_t* row, int x0, int x1, Rgba c) {
    if (c.a == 0) return;
    if (c.a == 255 && is32()) {
      const uint32_t pixel = 0xFF000000u | static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b;
      uint8_t* p = row + static_cast<size_t>(x0) * 4;
      for (int x = x0; x < x1; ++x, p += 4) std::memcpy(p, &pixel, 4);
      return;
    }
    for (int x = x0; x < x1; ++x) blendInRow(row, x, c);
  }

  void fill(Rgba c) {
    if (m_target.bitsPerPixel == 32 && c.a == 255) {
      // An opaque background covers every pixel as it is: no blending to do.
      const uint8_t pixel[4] = {c.b, c.g, c.r, 0xFF};
      for (int y = m_top; y < m_bottom; ++y) {
        uint8_t* p = row(y) + static_cast<size_t>(m_left) * 4;
        for (int x = m_left; x < m_right; ++x, p += 4) std::memcpy(p, pixel, 4);
      }
      return;
    }
    for (int y = m_top; y < m_bottom; ++y)
      for (int x = m_left; x < m_right; ++x) blendInRow(row(y), x, c);
  }

 private:
  static uint8_t mix(uint8_t source, uint8_t target, uint8_t alpha) {
    if (alpha == 255) return source;
    return static_cast<uint8_t>((source * alpha + target * (255 - alpha) + 127) / 255);
  }
  static uint8_t widen(unsigned five) { return static_cast<uint8_t>(five << 3 | five >> 2); }
  static void blend16(uint8_t* row, int x, Rgba c) {
    uint8_t* p = row + static_cast<size_t>(x) * 2;
    unsigned v = p[0] | p[1] << 8;
    unsigned r = mix(c.r, widen(v >> 10 & 31), c.a) >> 3;
    unsigned g = mix(c.g, widen(v >> 5 & 31), c.a) >> 3;
    unsigned b = mix(c.b, widen(v & 31), c.a) >> 3;
    v = r << 10 | g << 5 | b;
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
  }

  const Target& m_target;
  int m_left, m_top, m_right, m_bottom;
};

struct Segment {
  double x0, y0, x1, y1;
  uint32_t fill0, fill1, line;
};

void flatten(const Edge& edge, const Matrix& m, std::vector<Segment>* out) {
  double x0, y0, cx, cy, x1, y1;
  m.apply(edge.x0, edge.y0, &x0, &y0);
  m.apply(edge.x1, edge.y1, &x1, &y1);
  int pieces = 1;
  if (edge.curved) {
    m.apply(edge.cx, edge.cy, &cx, &cy);
    // A quadratic strays at most |p0 - 2c + p1| / 4 from its chord, and n pieces cut that by n^2.
    double stray = std::hypot(x0 - 2 * cx + x1, y0 - 2 * cy + y1) / 4.0;
    double wanted = std::ceil(std::sqrt(stray / kFlatness));
    pieces = wanted >= 1.0 ? static_cast<int>(std::min<double>(wanted, kMaxCurvePieces)) : 1;
  }
  double px = x0, py = y0;
  for (int i = 1; i <= pieces; ++i) {
    double t = static_cast<double>(i) / pieces, u = 1.0 - t;
    double qx = i == pieces ? x1 : u * u * x0 + 2 * u * t * cx + t * t * x1;
    double qy = i == pieces ? y1 : u * u * y0 + 2 * u * t * cy + t * t * y1;
    out->push_back({px, py, qx, qy, edge.fill0, edge.fill1, edge.line});
    px = qx;
    py = qy;
  }
}

// How a fill style paints, prepared once per drawn shape.
struct Paint {
  bool drawn = false;
  Rgba color;
  const Bitmap* bitmap = nullptr;
  Matrix toBitmap;  // device pixels to bitmap pixels
  // For a picture that is not turned: the texel column of each pixel column of the canvas, from
  // its left edge; made on the first span that needs it.
  std::vector<uint32_t> columns;
};

// The alpha a colour transform gives at most: its channel is linear before the clamp, so an end
// of the range gives the most.
uint8_t mostAlpha(const ColorTransform& transform) {
  return std::max(transform.apply(Rgba{0, 0, 0, 0}).a, transform.apply(Rgba{0, 0, 0, 255}).a);
}

class ShapeDrawer {
 public:
  ShapeDrawer(const Movie& movie, Canvas& canvas, const Matrix& m, const ColorTransform& transform)
      : m_movie(movie), m_canvas(canvas), m_matrix(m), m_transform(transform) {}

  void draw(const Shape& shape) {
    for (const Edge& edge : shape.edges) flatten(edge, m_matrix, &m_segments);
    preparePaints(shape);
    fill();
    stroke(shape);
  }

 private:
  void preparePaints(const Shape& shape) {
    m_paints.assign(shape.fills.size() + 1, Paint());
    for (size_t i = 0; i < shape.fills.size(); ++i) {
      const FillStyle& style = shape.fills[i];
      Paint& paint = m_paints[i + 1];
      if (style.kind == FillStyle::kSolid) {
        paint.color = m_transform.apply(style.color);
        paint.drawn = paint.color.a != 0;
      } else if (style.kind == FillStyle::kClippedBitmap) {
        auto found = m_movie.bitmaps.find(style.bitmapId);
        if (found == m_movie.bitmaps.end() || found->second.argb.empty()) continue;
        paint.drawn = (m_matrix * style.matrix).invert(&paint.toBitmap) && mostAlpha(m_transform) != 0;
        const Bitmap& bitmap = found->second;
        if (bitmap.uniform) {
          // A picture of one colour fills as that colour.
          const uint32_t p = bitmap.argb[0];
          paint.color = m_transform.apply(Rgba{static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
                                               static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 24)});
          paint.drawn = paint.drawn && paint.color.a != 0;
        } else {
          paint.bitmap = &bitmap;
        }
      }
    }
  }

  void paintSpan(uint32_t style, int y, int x0, int x1) {
    Paint& paint = m_paints[style];
    if (!paint.drawn) return;
    uint8_t* row = m_canvas.row(y);
    if (!paint.bitmap) {
      m_canvas.blendSpan(row, x0, x1, paint.color);
      return;
    }
    const Bitmap& bitmap = *paint.bitmap;
    const uint8_t(*channels)[256] = m_transform.isIdentity() ? nullptr : transformTable();
    // Matrix::apply's arithmetic, written out so that it stays in this loop.
    const Matrix& m = paint.toBitmap;
    const double centreY = y + 0.5, lastU = bitmap.width - 1.0, lastV = bitmap.height - 1.0;
    const uint32_t* texels = bitmap.argb.data();
    const size_t width = static_cast<size_t>(bitmap.width);
    // Clipped fills repeat their edge pixels outside the picture; clamped to 0 and up, truncating
    // is flooring.
    if (m.b == 0.0 && m.c == 0.0) {
      // A picture that is not turned keeps one texel row along the span, and each pixel column
      // one texel column on every row.
      const uint32_t* texelRow = texels + static_cast<size_t>(std::clamp(m.d * centreY + m.ty, 0.0, lastV)) * width;
      const int left = m_canvas.left();
      if (paint.columns.empty()) {
        paint.columns.resize(static_cast<size_t>(m_canvas.right() - left));
        for (int x = left; x < m_canvas.right(); ++x) {
          paint.columns[static_cast<size_t>(x - left)] = static_cast<uint32_t>(std::clamp(m.a * (x + 0.5) + m.tx, 0.0, lastU));
        }
      }
      const uint32_t* column = paint.columns.data() - left;
      if (!channels && m_canvas.is32()) {
        uint8_t* p = row + static_cast<size_t>(x0) * 4;
        for (int x = x0; x < x1; ++x, p += 4) {
          const uint32_t texel = texelRow[column[x]];
          // An opaque texel is the pixel as it is: B, G, R, 0xFF in memory.
          if (texel >> 24 == 0xFF) {
            std::memcpy(p, &texel, 4);
          } else {
            m_canvas.blendInRow(row, x, unpack(texel));
          }
        }
        return;
      }
      for (int x = x0; x < x1; ++x) paintTexel(row, x, texelRow[column[x]], channels);
      return;
    }
    for (int x = x0; x < x1; ++x) {
      const double centreX = x + 0.5;
      const double u = m.a * centreX + m.c * centreY + m.tx;
      const double v = m.b * centreX + m.d * centreY + m.ty;
      const size_t at =
          static_cast<size_t>(std::clamp(v, 0.0, lastV)) * width + static_cast<size_t>(std::clamp(u, 0.0, lastU));
      paintTexel(row, x, texels[at], channels);
    }
  }

  static Rgba unpack(uint32_t p) {
    return Rgba{static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
                static_cast<uint8_t>(p >> 24)};
  }

  __attribute__((always_inline)) void paintTexel(uint8_t* row, int x, uint32_t texel, const uint8_t (*channels)[256]) {
    Rgba c = unpack(texel);
    if (channels) c = Rgba{channels[0][c.r], channels[1][c.g], channels[2][c.b], channels[3][c.a]};
    m_canvas.blendInRow(row, x, c);
  }

  // The colour transform channel by channel for every value, made on the first bitmap pixel that
  // needs it: a picture under a fade would otherwise pay the transform's arithmetic per pixel.
  const uint8_t (*transformTable())[256] {
    if (!m_tableReady) {
      for (int value = 0; value < 256; ++value) {
        const auto v = static_cast<uint8_t>(value);
        const Rgba mapped = m_transform.apply(Rgba{v, v, v, v});
        m_table[0][value] = mapped.r;
        m_table[1][value] = mapped.g;
        m_table[2][value] = mapped.b;
        m_table[3][value] = mapped.a;
      }
      m_tableReady = true;
    }
    return m_table;
  }

  struct Crossing {
    double x;
    uint32_t enter, leave;  // styles whose winding goes up and down here
  };

  void fill() {
    struct Active {
      double top, bottom, x, slope;
      uint32_t enter, leave;
      int firstRow, endRow;
    };
    std::vector<Active> edges;
    for (const Segment& s : m_segments) {
      if ((!s.fill0 && !s.fill1) || s.y0 == s.y1) continue;
      bool down = s.y1 > s.y0;
      Active a;
      a.top = down ? s.y0 : s.y1;
      a.bottom = down ? s.y1 : s.y0;
      double topX = down ? s.x0 : s.x1, bottomX = down ? s.x1 : s.x0;
      a.slope = (bottomX - topX) / (a.bottom - a.top);
      a.x = topX;
      // Going right across an edge that runs down leaves its fill1 side and enters fill0.
      a.enter = down ? s.fill0 : s.fill1;
      a.leave = down ? s.fill1 : s.fill0;
      centres(a.top, a.bottom, m_canvas.top(), m_canvas.bottom(), &a.firstRow, &a.endRow);
      if (a.firstRow < a.endRow) edges.push_back(a);
    }
    if (edges.empty()) return;
    std::sort(edges.begin(), edges.end(), [](const Active& a, const Active& b) { return a.firstRow < b.firstRow; });
    std::vector<const Active*> active;
    std::vector<Crossing> crossings;
    std::vector<std::pair<uint32_t, int>> winding;
    size_t next = 0;
    for (int y = edges.front().firstRow; y < m_canvas.bottom(); ++y) {
      while (next < edges.size() && edges[next].firstRow <= y) active.push_back(&edges[next++]);
      active.erase(std::remove_if(active.begin(), active.end(), [y](const Active* a) { return a->endRow <= y; }),
                   active.end());
      if (active.empty()) {
        if (next == edges.size()) break;
        continue;
      }
      double centre = y + 0.5;
      crossings.clear();
      for (const Active* a : active) crossings.push_back({a->x + (centre - a->top) * a->slope, a->enter, a->leave});
      std::sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
      winding.clear();
      for (size_t i = 0; i + 1 < crossings.size(); ++i) {
        turn(&winding, crossings[i].enter, 1);
        turn(&winding, crossings[i].leave, -1);
        int x0, x1;
        centres(crossings[i].x, crossings[i + 1].x, m_canvas.left(), m_canvas.right(), &x0, &x1);
        if (x0 >= x1) continue;
        for (const auto& w : winding)
          if (w.second != 0) paintSpan(w.first, y, x0, x1);
      }
    }
  }

  static void turn(std::vector<std::pair<uint32_t, int>>* winding, uint32_t style, int by) {
    if (!style) return;
    for (auto& w : *winding) {
      if (w.first == style) {
        w.second += by;
        return;
      }
    }
    winding->push_back({style, by});
  }

  // The part of row centre y that lies within r of the segment a-b.
  static bool capsuleSpan(double ax, double ay, double bx, double by, double r, double y, double* lo, double* hi) {
    *lo = HUGE_VAL;
    *hi = -HUGE_VAL;
    auto take = [&](double x) {
      *lo = std::min(*lo, x);
      *hi = std::max(*hi, x);
    };
    auto disk = [&](double cx, double cy) {
      double dy = y - cy;
      if (std::fabs(dy) > r) return;
      double h = std::sqrt(r * r - dy * dy);
      take(cx - h);
      take(cx + h);
    };
    disk(ax, ay);
    disk(bx, by);
    double dx = bx - ax, dy = by - ay, length = std::hypot(dx, dy);
    if (length > 0) {
      double nx = -dy / length * r, ny = dx / length * r;
      double corners[4][2] = {{ax + nx, ay + ny}, {bx + nx, by + ny}, {bx - nx, by - ny}, {ax - nx, ay - ny}};
      for (int i = 0; i < 4; ++i) {
        const double* p = corners[i];
        const double* q = corners[(i + 1) % 4];
        if ((p[1] - y) * (q[1] - y) > 0) continue;
        if (p[1] == q[1]) {
          take(p[0]);
          take(q[0]);
        } else {
          take(p[0] + (y - p[1]) * (q[0] - p[0]) / (q[1] - p[1]));
        }
      }
    }
    return *lo <= *hi;
  }

  void stroke(const Shape& shape) {
    double scale = std::sqrt(std::fabs(m_matrix.a * m_matrix.d - m_matrix.b * m_matrix.c));
    for (size_t style = 1; style <= shape.lines.size(); ++style) {
      const LineStyle& line = shape.lines[style - 1];
      double r = std::max(0.5, line.width * scale / 2.0);
      // The area the style's strokes may touch, inside the clip.
      double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
      for (const Segment& s : m_segments) {
        if (s.line != style) continue;
        minX = std::min({minX, s.x0, s.x1});
        maxX = std::max({maxX, s.x0, s.x1});
        minY = std::min({minY, s.y0, s.y1});
        maxY = std::max({maxY, s.y0, s.y1});
      }
      if (!(minX <= maxX)) continue;
      int x0, x1, y0, y1;
      centres(minX - r, maxX + r + 1.0, m_canvas.left(), m_canvas.right(), &x0, &x1);
      centres(minY - r, maxY + r + 1.0, m_canvas.top(), m_canvas.bottom(), &y0, &y1);
      if (x0 >= x1 || y0 >= y1) continue;
      int w = x1 - x0;
      std::vector<uint8_t> mask(static_cast<size_t>(w) * (y1 - y0), 0);
      for (const Segment& s : m_segments) {
        if (s.line != style) continue;
        int first, end;
        centres(std::min(s.y0, s.y1) - r, std::max(s.y0, s.y1) + r + 1.0, y0, y1, &first, &end);
        for (int y = first; y < end; ++y) {
          double lo, hi;
          if (!capsuleSpan(s.x0, s.y0, s.x1, s.y1, r, y + 0.5, &lo, &hi)) continue;
          int a, b;
          centres(lo, std::nextafter(hi, HUGE_VAL), x0, x1, &a, &b);
          uint8_t* row = &mask[static_cast<size_t>(y - y0) * w];
          if (a < b) std::fill(row + (a - x0), row + (b - x0), 1);
        }
      }
      Rgba color = m_transform.apply(line.color);
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
          if (mask[static_cast<size_t>(y - y0) * w + (x - x0)]) m_canvas.blend(x, y, color);
    }
  }

  const Movie& m_movie;
  Canvas& m_canvas;
  Matrix m_matrix;
  const ColorTransform& m_transform;
  std::vector<Segment> m_segments;
  std::vector<Paint> m_paints;
  uint8_t m_table[4][256];
  bool m_tableReady = false;
};

// Whether the shape, drawn with the matrix and transform, paints every pixel of the canvas
// opaque: a rectangle (four straight, upright sides around one fill, no lines) of an opaque colour
// or an opaque picture, reaching past the canvas. Nothing under it then shows.
bool coversCanvas(const Movie& movie, const Shape& shape, const Matrix& m, const ColorTransform& transform,
                  const Canvas& canvas) {
  if (m.b != 0.0 || m.c != 0.0 || shape.edges.size() != 4) return false;
  uint32_t style = 0;
  int32_t minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
  for (const Edge& e : shape.edges) {
    const uint32_t fill = e.fill0 ? e.fill0 : e.fill1;
    if (e.curved || e.line != 0 || (e.fill0 && e.fill1) || fill == 0 || (style && fill != style)) return false;
    if (e.x0 != e.x1 && e.y0 != e.y1) return false;
    style = fill;
    minX = std::min({minX, e.x0, e.x1});
    maxX = std::max({maxX, e.x0, e.x1});
    minY = std::min({minY, e.y0, e.y1});
    maxY = std::max({maxY, e.y0, e.y1});
  }
  // Each side of the box exactly once.
  int sides = 0;
  for (const Edge& e : shape.edges) {
    const bool across = e.y0 == e.y1 && std::min(e.x0, e.x1) == minX && std::max(e.x0, e.x1) == maxX;
    const bool down = e.x0 == e.x1 && std::min(e.y0, e.y1) == minY && std::max(e.y0, e.y1) == maxY;
    if (across && (e.y0 == minY || e.y0 == maxY)) sides |= e.y0 == minY ? 1 : 2;
    if (down && (e.x0 == minX || e.x0 == maxX)) sides |= e.x0 == minX ? 4 : 8;
  }
  if (sides != 15 || minX == maxX || minY == maxY || style > shape.fills.size()) return false;
  const FillStyle& fill = shape.fills[style - 1];
  if (fill.kind == FillStyle::kSolid) {
    if (transform.apply(fill.color).a != 255) return false;
  } else if (fill.kind == FillStyle::kClippedBitmap) {
    auto found = movie.bitmaps.find(fill.bitmapId);
    Matrix inverse;
    if (found == movie.bitmaps.end() || !found->second.opaque || transform.apply(Rgba{0, 0, 0, 255}).a != 255 ||
        !(m * fill.matrix).invert(&inverse)) {
      return false;
    }
  } else {
    return false;
  }
  // The pixel centres the fill takes, found as the fill finds them.
  double x0, y0, x1, y1;
  m.apply(minX, minY, &x0, &y0);
  m.apply(maxX, maxY, &x1, &y1);
  int left, right, top, bottom;
  centres(std::min(x0, x1), std::max(x0, x1), canvas.left(), canvas.right(), &left, &right);
  centres(std::min(y0, y1), std::max(y0, y1), canvas.top(), canvas.bottom(), &top, &bottom);
  return left == canvas.left() && right == canvas.right() && top == canvas.top() && bottom == canvas.bottom();
}

}  // namespace

void renderFrame(const Movie& movie, const DisplayList& list, const Target& target, int left, int top, int right,
                 int bottom) {
  if (!target.bits || right <= left || bottom <= top) return;
  Canvas canvas(target, std::max(left, 0), std::max(top, 0), std::min(right, target.width),
                std::min(bottom, target.height));
  if (canvas.empty()) return;

  // The movie's frame, scaled evenly to fit the bounds and centred in them.
  double frameW = (static_cast<double>(movie.xmax) - movie.xmin) / 20.0;
  double frameH = (static_cast<double>(movie.ymax) - movie.ymin) / 20.0;
  double boundsW = right - left, boundsH = bottom - top;
  double scale = frameW > 0 && frameH > 0 ? std::min(boundsW / frameW, boundsH / frameH) : 1.0;
  Matrix view;
  view.a = view.d = scale / 20.0;
  view.tx = left + (boundsW - std::max(frameW, 0.0) * scale) / 2.0 - movie.xmin * view.a;
  view.ty = top + (boundsH - std::max(frameH, 0.0) * scale) / 2.0 - movie.ymin * view.d;

  // What is drawn, bottom up; drawing starts at the last layer that hides all below it.
  std::vector<std::pair<const Placement*, const Shape*>> layers;
  size_t first = 0;
  bool background = movie.hasBackground;
  for (const auto& entry : list) {
    const Placement& placed = entry.second;
    if (placed.isClipLayer) continue;  // masks are not drawn
    auto shape = movie.shapes.find(placed.character);
    if (shape == movie.shapes.end()) continue;
    if (coversCanvas(movie, shape->second, view * placed.matrix, placed.transform, canvas)) {
      first = layers.size();
      background = false;
    }
    layers.push_back({&placed, &shape->second});
  }
  if (background) canvas.fill(movie.background);
  for (size_t i = first; i < layers.size(); ++i) {
    ShapeDrawer(movie, canvas, view * layers[i].first->matrix, layers[i].first->transform).draw(*layers[i].second);
  }
}

}  // namespace qpflash
