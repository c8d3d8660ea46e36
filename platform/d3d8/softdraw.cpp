#include "platform/d3d8/softdraw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <type_traits>
#ifdef __SSE2__
#include <emmintrin.h>  // Required for: the SSE2 intrinsics of Blender
#endif

namespace qpd3d {
namespace soft {
namespace {

// How SDL computes a pixel: its generic blitter and its triangle filler (copy, blend or add, any
// modulation), or its blitter for blending without modulation (kAlphaBlit).
enum class Mode { kNone, kBlend, kAdd, kAlphaBlit };

// Modulation by a colour and the blend onto one pixel, in SDL's integer steps: modulate, then
// premultiply by the source's alpha, then blend. Blending without modulation takes SDL's own
// shortcut instead: opaque texels copied whole, the others mixed with shifts by 8.
template <Mode mode, bool dstAlpha>
inline uint32_t blendPixel(uint32_t src, uint32_t dst, const SDL_Color& tint) {
  if (mode == Mode::kAlphaBlit) {
    const uint32_t a = src >> 24;
    if (a == 255) return src;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      const uint32_t sc = (src >> shift) & 0xFF, dc = (dst >> shift) & 0xFF;
      out |= (((sc * (shift == 24 ? 255 : a)) >> 8) + ((dc * (255 - a)) >> 8)) << shift;
    }
    return out;
  }
  uint32_t sR = (src >> 16) & 0xFF, sG = (src >> 8) & 0xFF, sB = src & 0xFF, sA = src >> 24;
  sR = sR * tint.r / 255;
  sG = sG * tint.g / 255;
  sB = sB * tint.b / 255;
  sA = sA * tint.a / 255;
  if (mode == Mode::kNone) return dstAlpha ? sA << 24 | sR << 16 | sG << 8 | sB : sR << 16 | sG << 8 | sB;
  if (sA < 255) {
    sR = sR * sA / 255;
    sG = sG * sA / 255;
    sB = sB * sA / 255;
  }
  uint32_t dR = (dst >> 16) & 0xFF, dG = (dst >> 8) & 0xFF, dB = dst & 0xFF, dA = dstAlpha ? dst >> 24 : 0;
  if (mode == Mode::kBlend) {
    const uint32_t rest = 255 - sA;
    dR = sR + rest * dR / 255;
    dG = sG + rest * dG / 255;
    dB = sB + rest * dB / 255;
    if (dstAlpha) dA = sA + rest * dA / 255;
  } else {
    dR = std::min<uint32_t>(sR + dR, 255);
    dG = std::min<uint32_t>(sG + dG, 255);
    dB = std::min<uint32_t>(sB + dB, 255);
  }
  return dA << 24 | dR << 16 | dG << 8 | dB;
}

// A texel that blending leaves without effect: nothing to do for it.
template <Mode mode>
inline bool invisible(uint32_t src) {
  return mode != Mode::kNone && (src >> 24) == 0;
}

// Blends runs of pixels four at a time where SSE2 is there (the same integer results: every
// product of two bytes divided by 255 exactly), one at a time otherwise.
template <Mode mode, bool dstAlpha>
class Blender {
 public:
  explicit Blender(const SDL_Color& tint) : m_tint(tint) {
#ifdef __SSE2__
    m_tintLanes = _mm_setr_epi16(tint.b, tint.g, tint.r, tint.a, tint.b, tint.g, tint.r, tint.a);
#endif
  }

  // count (at most 4) source texels onto dst.
  inline void blend(const uint32_t* src, uint32_t* dst, int count) const {
#ifdef __SSE2__
    if (count == 4) {
      blendFour(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src)), dst);
      return;
    }
#endif
    for (int i = 0; i < count; ++i) {
      if (!invisible<mode>(src[i])) dst[i] = blendPixel<mode, dstAlpha>(src[i], dst[i], m_tint);
    }
  }

  // Four texels gathered one by one: put together in a register, not through memory, which would
  // stall the load behind the four stores.
  inline void blend(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t* dst) const {
#ifdef __SSE2__
    blendFour(_mm_setr_epi32(static_cast<int>(a), static_cast<int>(b), static_cast<int>(c), static_cast<int>(d)), dst);
#else
    const uint32_t src[4] = {a, b, c, d};
    blend(src, dst, 4);
#endif
  }

 private:
#ifdef __SSE2__
  inline void blendFour(__m128i s, uint32_t* dst) const {
    const __m128i alphas = _mm_srli_epi32(s, 24);
    if (mode != Mode::kNone && _mm_movemask_epi8(_mm_cmpeq_epi32(alphas, _mm_setzero_si128())) == 0xFFFF) {
      return;  // all four invisible
    }
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
    const __m128i zero = _mm_setzero_si128();
    const __m128i low = blendTwo(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
    const __m128i high = blendTwo(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
    __m128i out = _mm_packus_epi16(low, high);
    if (mode == Mode::kAlphaBlit) {
      const __m128i opaque = _mm_cmpeq_epi32(alphas, _mm_set1_epi32(255));
      const __m128i clear = _mm_cmpeq_epi32(alphas, zero);
      out = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, out));
      out = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, out));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), out);
  }

  // x / 255 in every lane, exact for 0 <= x <= 65535.
  static __m128i divide255(__m128i x) {
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
  }

  // Two pixels, a 16-bit lane per channel (blue, green, red, alpha).
  __m128i blendTwo(__m128i s, __m128i d) const {
    const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
    const __m128i full = _mm_set1_epi16(255);
    if (mode == Mode::kAlphaBlit) {
      const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
      const __m128i multiplier = _mm_or_si128(_mm_andnot_si128(alphaLanes, alpha), _mm_and_si128(alphaLanes, full));
      return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, multiplier), 8),
                           _mm_srli_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(full, alpha)), 8));
    }
    s = divide255(_mm_mullo_epi16(s, m_tintLanes));
    if (mode == Mode::kNone) return dstAlpha ? s : _mm_andnot_si128(alphaLanes, s);
    // Each pixel's alpha in its four lanes; the colours premultiplied by it (alpha times 255 / 255
    // stays as it is, and so does everything when alpha is 255, as SDL leaves it).
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    const __m128i premultiplier = _mm_or_si128(_mm_andnot_si128(alphaLanes, alpha), _mm_and_si128(alphaLanes, full));
    s = divide255(_mm_mullo_epi16(s, premultiplier));
    __m128i out;
    if (mode == Mode::kBlend) {
      out = _mm_add_epi16(s, divide255(_mm_mullo_epi16(_mm_sub_epi16(full, alpha), d)));
    } else {
      out = _mm_min_epi16(_mm_add_epi16(s, d), full);
      out = _mm_or_si128(_mm_andnot_si128(alphaLanes, out), _mm_and_si128(alphaLanes, d));
    }
    return dstAlpha ? out : _mm_andnot_si128(alphaLanes, out);
  }

  __m128i m_tintLanes;
#endif
  SDL_Color m_tint;
};

int64_t cross(const SDL_Point& a, const SDL_Point& b, int64_t x, int64_t y) {
  return static_cast<int64_t>(b.x - a.x) * (y - a.y) - static_cast<int64_t>(b.y - a.y) * (x - a.x);
}

// SDL's top-left rule: which edges own the pixels whose centres lie on them.
bool topLeft(const SDL_Point& a, const SDL_Point& b, bool clockwise) {
  if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
  return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// Rounds towards minus infinity.
int64_t floorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// The bounding rectangle SDL fills for a triangle: from the smallest corner up to, not including,
// the largest.
SDL_Rect bounds(const Triangle& t) {
  int minX = std::min({t.corner[0].x, t.corner[1].x, t.corner[2].x});
  int maxX = std::max({t.corner[0].x, t.corner[1].x, t.corner[2].x});
  int minY = std::min({t.corner[0].y, t.corner[1].y, t.corner[2].y});
  int maxY = std::max({t.corner[0].y, t.corner[1].y, t.corner[2].y});
  return SDL_Rect{minX, minY, maxX - minX, maxY - minY};
}

SDL_Rect intersection(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect out{};
  if (!SDL_IntersectRect(&a, &b, &out)) return SDL_Rect{0, 0, 0, 0};
  return out;
}

// One triangle, SDL_SW_BlitTriangle's way: pixel centres tested against the three edges in fixed
// point of half pixels, texels chosen by the barycentric weights rounded down. The span of each
// row is solved for once and the texel coordinates stepped exactly, in place of testing and
// dividing at every pixel.
template <Mode mode, bool dstAlpha>
void drawTriangle(Canvas& canvas, const Texels& texels, const Triangle& t, const SDL_Rect& clip) {
  const SDL_Point d[3] = {{t.corner[0].x * 2, t.corner[0].y * 2},
                          {t.corner[1].x * 2, t.corner[1].y * 2},
                          {t.corner[2].x * 2, t.corner[2].y * 2}};
  int64_t area = cross(d[0], d[1], d[2].x, d[2].y);
  if (area == 0) return;
  const SDL_Rect rect = intersection(bounds(t), clip);
  if (rect.w <= 0 || rect.h <= 0) return;
  const bool clockwise = area > 0;
  area = std::llabs(area);

  // Edge functions at the centre of the rectangle's first pixel and their steps per pixel.
  const int64_t px = static_cast<int64_t>(rect.x) * 2 + 1, py = static_cast<int64_t>(rect.y) * 2 + 1;
  int64_t row[3] = {cross(d[1], d[2], px, py), cross(d[2], d[0], px, py), cross(d[0], d[1], px, py)};
  int64_t stepX[3] = {2 * static_cast<int64_t>(d[1].y - d[2].y), 2 * static_cast<int64_t>(d[2].y - d[0].y),
                      2 * static_cast<int64_t>(d[0].y - d[1].y)};
  int64_t stepY[3] = {2 * static_cast<int64_t>(d[2].x - d[1].x), 2 * static_cast<int64_t>(d[0].x - d[2].x),
                      2 * static_cast<int64_t>(d[1].x - d[0].x)};
  if (!clockwise) {
    for (int i = 0; i < 3; ++i) {
      row[i] = -row[i];
      stepX[i] = -stepX[i];
      stepY[i] = -stepY[i];
    }
  }
  // A pixel is inside when every weight reaches its threshold: 0 on top-left edges, else 1.
  const int64_t threshold[3] = {topLeft(d[1], d[2], clockwise) ? 0 : 1, topLeft(d[2], d[0], clockwise) ? 0 : 1,
                                topLeft(d[0], d[1], clockwise) ? 0 : 1};

  // Texel coordinate = (w0 * s0 + w1 * s1 + w2 * s2) / area, written as SDL does around s2.
  const SDL_Point* s = t.texel;
  const int64_t s20x = s[0].x - s[2].x, s21x = s[1].x - s[2].x, s20y = s[0].y - s[2].y, s21y = s[1].y - s[2].y;
  const int64_t baseX = static_cast<int64_t>(s[2].x) * area, baseY = static_cast<int64_t>(s[2].y) * area;
  const int64_t stepU = stepX[0] * s20x + stepX[1] * s21x, stepV = stepX[0] * s20y + stepX[1] * s21y;
  const int64_t stepUq = floorDiv(stepU, area), stepUr = stepU - stepUq * area;
  const int64_t stepVq = floorDiv(stepV, area), stepVr = stepV - stepVq * area;

  const int width = canvas.area.w;
  const Blender<mode, dstAlpha> blender(t.color);
  for (int y = 0; y < rect.h; ++y) {
    int64_t first = 0, last = rect.w - 1;
    for (int i = 0; i < 3 && first <= last; ++i) {
      const int64_t need = threshold[i] - row[i];  // the weight must grow by this much
      if (stepX[i] > 0) {
        first = std::max(first, -floorDiv(-need, stepX[i]));
      } else if (stepX[i] < 0) {
        last = std::min(last, floorDiv(-need, -stepX[i]));
      } else if (need > 0) {
        last = -1;
      }
    }
    if (first <= last) {
      const int64_t w0 = row[0] + first * stepX[0], w1 = row[1] + first * stepX[1];
      const int64_t u = w0 * s20x + w1 * s21x + baseX, v = w0 * s20y + w1 * s21y + baseY;
      int64_t uq = u / area, ur = u % area, vq = v / area, vr = v % area;
      uint32_t* out = canvas.pixels + static_cast<size_t>(rect.y + y - canvas.area.y) * width +
                      (rect.x - canvas.area.x);
      // The texel under the next pixel, the coordinates stepped on exactly.
      auto next = [&]() {
        const uint32_t texel = texels.pixels[static_cast<size_t>(vq) * texels.width + static_cast<size_t>(uq)];
        ur += stepUr;
        const bool carryU = ur >= area;
        ur -= carryU ? area : 0;
        uq += stepUq + carryU;
        vr += stepVr;
        const bool carryV = vr >= area;
        vr -= carryV ? area : 0;
        vq += stepVq + carryV;
        return texel;
      };
      int64_t x = first;
      for (; x + 3 <= last; x += 4) {
        const uint32_t a = next(), b = next(), c = next(), d = next();
        blender.blend(a, b, c, d, out + x);
      }
      uint32_t rest[4];
      const int count = static_cast<int>(last - x + 1);
      for (int k = 0; k < count; ++k) rest[k] = next();
      blender.blend(rest, out + x, count);
    }
    for (int i = 0; i < 3; ++i) row[i] += stepY[i];
  }
}

template <Mode mode, bool dstAlpha>
void copyRows(Canvas& canvas, const Texels& texels, const SDL_Rect& source, SDL_Point at, SDL_Color tint) {
  const Blender<mode, dstAlpha> blender(tint);
  for (int y = 0; y < source.h; ++y) {
    const uint32_t* in = texels.pixels + static_cast<size_t>(source.y + y) * texels.width + source.x;
    uint32_t* out =
        canvas.pixels + static_cast<size_t>(at.y + y - canvas.area.y) * canvas.area.w + (at.x - canvas.area.x);
    for (int x = 0; x < source.w; x += 4) blender.blend(in + x, out + x, std::min(4, source.w - x));
  }
}

// One axis of SDL_BlitSurface's clipping: the source inside the texture first, the destination
// moving with its cut start; then the destination inside the clip, the source following.
void clipAxis(int* from, int* length, int* to, int size, int low, int span) {
  if (*from < 0) {
    *length += *from;
    *to -= *from;
    *from = 0;
  }
  *length = std::min(*length, size - *from);
  const int before = low - *to;
  if (before > 0) {
    *length -= before;
    *to += before;
    *from += before;
  }
  const int after = *to + *length - low - span;
  if (after > 0) *length -= after;
}

// Calls draw with the mode and whether the canvas keeps alpha as compile-time constants.
template <typename Draw>
void withMode(Mode mode, bool alpha, Draw draw) {
  auto withAlpha = [&](auto modeConstant) {
    alpha ? draw(modeConstant, std::true_type{}) : draw(modeConstant, std::false_type{});
  };
  switch (mode) {
    case Mode::kNone: return withAlpha(std::integral_constant<Mode, Mode::kNone>{});
    case Mode::kBlend: return withAlpha(std::integral_constant<Mode, Mode::kBlend>{});
    case Mode::kAdd: return withAlpha(std::integral_constant<Mode, Mode::kAdd>{});
    case Mode::kAlphaBlit: return withAlpha(std::integral_constant<Mode, Mode::kAlphaBlit>{});
  }
}

// SDL's blend mode as the pixel computation its generic code does for it.
Mode genericMode(SDL_BlendMode mode) {
  return mode == SDL_BLENDMODE_BLEND ? Mode::kBlend : mode == SDL_BLENDMODE_ADD ? Mode::kAdd : Mode::kNone;
}

bool sameColor(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// A whole-pixel position as SDL's software renderer takes it from a float.
bool wholePixel(float value, int* out) {
  if (!(std::fabs(value) < 1.0e6f)) return false;  // NaN too
  *out = static_cast<int>(value);
  return true;
}
}  // namespace

bool prepareTriangles(const Texels& texels, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount, std::vector<Triangle>* out) {
  out->clear();
  const int count = indices ? indexCount : vertexCount;
  if (count % 3 != 0 || texels.width <= 0 || texels.height <= 0) return false;
  for (int i = 0; i < count; i += 3) {
    const SDL_Vertex* v[3];
    for (int k = 0; k < 3; ++k) {
      const int index = indices ? indices[i + k] : i + k;
      if (index < 0 || index >= vertexCount) return false;
      v[k] = &vertices[index];
    }
    if (!sameColor(v[0]->color, v[1]->color) || !sameColor(v[0]->color, v[2]->color)) return false;
    // An upright edge and a level one: SDL may draw this and its neighbour as one copy.
    bool upright = false, level = false;
    for (int k = 0; k < 3; ++k) {
      const SDL_FPoint& a = v[k]->position;
      const SDL_FPoint& b = v[(k + 1) % 3]->position;
      upright = upright || a.x == b.x;
      level = level || a.y == b.y;
    }
    if (upright && level) return false;

    Triangle t;
    t.color = v[0]->color;
    for (int k = 0; k < 3; ++k) {
      const SDL_FPoint& uv = v[k]->tex_coord;
      if (!(uv.x >= 0.0f && uv.x <= 1.0f && uv.y >= 0.0f && uv.y <= 1.0f)) return false;
      if (!wholePixel(v[k]->position.x, &t.corner[k].x) || !wholePixel(v[k]->position.y, &t.corner[k].y)) return false;
      t.texel[k].x = static_cast<int>(uv.x * static_cast<float>(texels.width));
      t.texel[k].y = static_cast<int>(uv.y * static_cast<float>(texels.height));
    }
    // SDL reaches the largest texel coordinate at the far corner: one texel less there.
    const int maxU = std::max({t.texel[0].x, t.texel[1].x, t.texel[2].x});
    const int minU = std::min({t.texel[0].x, t.texel[1].x, t.texel[2].x});
    const int maxV = std::max({t.texel[0].y, t.texel[1].y, t.texel[2].y});
    const int minV = std::min({t.texel[0].y, t.texel[1].y, t.texel[2].y});
    for (SDL_Point& texel : t.texel) {
      if (maxU > minU && texel.x == maxU) --texel.x;
      if (maxV > minV && texel.y == maxV) --texel.y;
      if (texel.x < 0 || texel.y < 0 || texel.x >= texels.width || texel.y >= texels.height) return false;
    }
    out->push_back(t);
  }
  return true;
}

SDL_Rect trianglesArea(const std::vector<Triangle>& triangles, const SDL_Rect& clip) {
  SDL_Rect area{0, 0, 0, 0};
  for (const Triangle& t : triangles) {
    const SDL_Rect part = intersection(bounds(t), clip);
    if (part.w <= 0 || part.h <= 0) continue;
    if (area.w == 0) {
      area = part;
    } else {
      SDL_UnionRect(&area, &part, &area);
    }
  }
  return area;
}

void drawTriangles(Canvas& canvas, const Texels& texels, const std::vector<Triangle>& triangles, SDL_BlendMode mode,
                   const SDL_Rect& clip) {
  withMode(genericMode(mode), canvas.alpha, [&](auto modeConstant, auto alphaConstant) {
    for (const Triangle& t : triangles) {
      drawTriangle<decltype(modeConstant)::value, decltype(alphaConstant)::value>(canvas, texels, t, clip);
    }
  });
}

bool clipCopy(const Texels& texels, SDL_Rect* source, SDL_Point* at, const SDL_Rect& clip) {
  clipAxis(&source->x, &source->w, &at->x, texels.width, clip.x, clip.w);
  clipAxis(&source->y, &source->h, &at->y, texels.height, clip.y, clip.h);
  return source->w > 0 && source->h > 0;
}

void drawCopy(Canvas& canvas, const Texels& texels, const SDL_Rect& source, SDL_Point at, SDL_Color tint,
              SDL_BlendMode mode) {
  // Blending without modulation is its own blitter in SDL.
  const bool modulated = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
  const Mode how = mode == SDL_BLENDMODE_BLEND && !modulated ? Mode::kAlphaBlit : genericMode(mode);
  withMode(how, canvas.alpha, [&](auto modeConstant, auto alphaConstant) {
    copyRows<decltype(modeConstant)::value, decltype(alphaConstant)::value>(canvas, texels, source, at, tint);
  });
}

}  // namespace soft
}  // namespace qpd3d
