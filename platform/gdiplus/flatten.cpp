#include "platform/gdiplus/flatten.h"

#include <algorithm>
#include <cmath>

std::vector<QpVec2> qpCardinalToBezier(const QpVec2* points, size_t count, bool closed, double tension) {
  std::vector<QpVec2> chain;
  if (count < 2) return chain;
  // A cardinal spline's tangent at a point follows the chord between its neighbours; as a Bezier
  // segment the handles sit a third of the scaled tangent away from the point. An open curve's ends
  // have one neighbour and take the point itself as the missing one.
  auto neighbour = [&](size_t i, int step) -> const QpVec2& {
    if (closed) return points[(i + count + step) % count];
    if (step < 0) return points[i == 0 ? 0 : i - 1];
    return points[i + 1 >= count ? count - 1 : i + 1];
  };
  const double k = tension / 3.0;
  size_t segments = closed ? count : count - 1;
  chain.reserve(segments * 3 + 1);
  chain.push_back(points[0]);
  for (size_t s = 0; s < segments; ++s) {
    size_t a = s;
    size_t b = (s + 1) % count;
    const QpVec2& pa = points[a];
    const QpVec2& pb = points[b];
    const QpVec2& beforeA = neighbour(a, -1);
    const QpVec2& afterA = neighbour(a, +1);
    const QpVec2& beforeB = neighbour(b, -1);
    const QpVec2& afterB = neighbour(b, +1);
    chain.push_back({pa.x + k * (afterA.x - beforeA.x), pa.y + k * (afterA.y - beforeA.y)});
    chain.push_back({pb.x - k * (afterB.x - beforeB.x), pb.y - k * (afterB.y - beforeB.y)});
    chain.push_back(pb);
  }
  return chain;
}

size_t qpBezierPieces(const QpVec2* p, double tolerance, size_t maxPieces) {
  // Cutting a cubic into n equal parameter steps keeps every curve point within
  // 3/4 * max|second difference of the control points| / n^2 of the polyline point at the same
  // parameter (a bound on the second derivative), in both directions at once.
  double d1 = std::hypot(p[0].x - 2 * p[1].x + p[2].x, p[0].y - 2 * p[1].y + p[2].y);
  double d2 = std::hypot(p[1].x - 2 * p[2].x + p[3].x, p[1].y - 2 * p[2].y + p[3].y);
  double pieces = std::ceil(std::sqrt(0.75 * std::max(d1, d2) / tolerance));
  if (!(pieces >= 1)) return 1;
  if (pieces >= static_cast<double>(maxPieces)) return maxPieces;
  return static_cast<size_t>(pieces);
}

void qpAppendBezierPoints(const QpVec2* p, size_t pieces, std::vector<QpVec2>& out) {
  for (size_t i = 1; i < pieces; ++i) {
    double t = static_cast<double>(i) / static_cast<double>(pieces);
    double u = 1 - t;
    double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
    out.push_back({b0 * p[0].x + b1 * p[1].x + b2 * p[2].x + b3 * p[3].x,
                   b0 * p[0].y + b1 * p[1].y + b2 * p[2].y + b3 * p[3].y});
  }
  out.push_back(p[3]);
}
