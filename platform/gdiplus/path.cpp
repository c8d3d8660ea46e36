/*
 * Implements a small GDI+ path API in which every call except GdipDeletePath first checks that
 * some GdiplusStartup token is still live. A path keeps its figures in the order they were added,
 * each one either a chain of cubic Bezier control points or a polyline. Cardinal curves become
 * Bezier chains at once through qpCardinalToBezier with a fixed tension. GdipFlattenPath turns
 * each Bezier figure into a polyline, counting every point before changing anything.
 * GdipGetPointCount and GdipGetPathPoints then read all figures in order, rounding doubles to
 * REAL.
 */
#include "platform/gdiplus.h"

#include "platform/gdiplus/flatten.h"

#include <cstddef>
#include <set>
#include <vector>

namespace Gdiplus {

struct GpPath {
  struct Figure {
    std::vector<QpVec2> points;
    bool bezier = false;  // 3k+1 Bezier control points; else a polyline
  };
  GpFillMode fillMode = FillModeAlternate;
  std::vector<Figure> figures;
};

namespace {

// A flattened path larger than this is refused: a hostile trajectory file must not make us
// allocate without bound.
const size_t kMaxFlattenedPoints = size_t(1) << 20;
// Part of the tolerance kept for rounding the polyline to float.
const double kRoundingShare = 0.1;
// qpCardinalToBezier puts each handle tension/3 of the neighbour chord away from its point, here
// 1/6. For (0,0),(6,0),(12,6), the handle after (6,0) is (6,0) + (12,6)/6 = (8,1).
const double kCardinalTension = 0.5;

// Each successful GdiplusStartup adds one token, and the library counts as up while any token
// remains. Two startups therefore need two shutdowns.
struct Library {
  std::set<ULONG_PTR> tokens;
  // Because counting starts at 1, a token of 0 is not handed out.
  ULONG_PTR nextToken = 1;
};

Library& library() {
  static Library state;
  return state;
}

bool isUp() { return !library().tokens.empty(); }

GpStatus checkPath(const GpPath* path) {
  if (!isUp()) return GdiplusNotInitialized;
  return path ? Ok : InvalidParameter;
}

// Callers must have rejected a negative count and a null array first. Both addCurve and
// GdipAddPathBeziersI do this.
std::vector<QpVec2> toVectors(const GpPoint* points, INT count) {
  std::vector<QpVec2> out(static_cast<size_t>(count));
  for (INT i = 0; i < count; ++i) out[static_cast<size_t>(i)] = {double(points[i].X), double(points[i].Y)};
  return out;
}

// Open curves give count-1 segments and closed ones give count segments. For 3 points that is 7
// control points open and 10 closed.
GpStatus addCurve(GpPath* path, const GpPoint* points, INT count, bool closed) {
  GpStatus status = checkPath(path);
  if (status != Ok) return status;
  if (!points || count < 2) return InvalidParameter;
  std::vector<QpVec2> through = toVectors(points, count);
  GpPath::Figure figure;
  figure.points = qpCardinalToBezier(through.data(), through.size(), closed, kCardinalTension);
  figure.bezier = true;
  path->figures.push_back(std::move(figure));
  return Ok;
}

}  // namespace

Status WINAPI GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput*) {
  if (!token || !input) return InvalidParameter;
  if (input->GdiplusVersion != 1) return UnsupportedGdiplusVersion;
  Library& state = library();
  *token = state.nextToken++;
  state.tokens.insert(*token);
  return Ok;
}

void WINAPI GdiplusShutdown(ULONG_PTR token) { library().tokens.erase(token); }

GpStatus WINAPI GdipCreatePath(GpFillMode fillMode, GpPath** path) {
  if (!isUp()) return GdiplusNotInitialized;
  if (!path) return InvalidParameter;
  *path = new GpPath;
  (*path)->fillMode = fillMode;
  return Ok;
}

GpStatus WINAPI GdipDeletePath(GpPath* path) {
  if (!path) return InvalidParameter;
  delete path;
  return Ok;
}

GpStatus WINAPI GdipResetPath(GpPath* path) {
  GpStatus status = checkPath(path);
  if (status == Ok) path->figures.clear();
  return status;
}

GpStatus WINAPI GdipAddPathBeziersI(GpPath* path, const GpPoint* points, INT count) {
  GpStatus status = checkPath(path);
  if (status != Ok) return status;
  // Only 3k+1 points with k ≥ 1 are accepted, so 4, 7 and 10 pass while 5 gives InvalidParameter.
  if (!points || count < 4 || (count - 1) % 3 != 0) return InvalidParameter;
  GpPath::Figure figure;
  figure.points = toVectors(points, count);
  figure.bezier = true;
  path->figures.push_back(std::move(figure));
  return Ok;
}

GpStatus WINAPI GdipAddPathCurveI(GpPath* path, const GpPoint* points, INT count) {
  return addCurve(path, points, count, false);
}

GpStatus WINAPI GdipAddPathClosedCurveI(GpPath* path, const GpPoint* points, INT count) {
  return addCurve(path, points, count, true);
}

GpStatus WINAPI GdipFlattenPath(GpPath* path, GpMatrix* matrix, REAL flatness) {
  GpStatus status = checkPath(path);
  if (status != Ok) return status;
  if (matrix) return NotImplemented;
  if (!(flatness > 0)) return InvalidParameter;
  // With flatness 0.25 the curve may stray 0.225 from its polyline, and 0.025 is left for rounding
  // to float in GdipGetPathPoints.
  double tolerance = double(flatness) * (1 - kRoundingShare);
  // Count first, so that a refused path is left as it was.
  std::vector<std::vector<size_t>> pieces(path->figures.size());
  size_t total = 0;
  for (size_t f = 0; f < path->figures.size(); ++f) {
    const GpPath::Figure& figure = path->figures[f];
    if (!figure.bezier) {
      total += figure.points.size();
    } else {
      // This is the chain's start point. Each segment then adds its own step count, which includes
      // the segment's end point.
      total += 1;
      // s + 3 < size visits only complete segments: with 7 points, s takes the values 0 and 3.
      for (size_t s = 0; s + 3 < figure.points.size(); s += 3) {
        pieces[f].push_back(qpBezierPieces(&figure.points[s], tolerance, kMaxFlattenedPoints));
        total += pieces[f].back();
        // Checking after each segment keeps total at most twice the limit, since no single count
        // exceeds kMaxFlattenedPoints. The sum therefore cannot wrap.
        if (total > kMaxFlattenedPoints) return OutOfMemory;
      }
    }
    // Polyline figures are checked here; they add their whole point count at once.
    if (total > kMaxFlattenedPoints) return OutOfMemory;
  }
  for (size_t f = 0; f < path->figures.size(); ++f) {
    GpPath::Figure& figure = path->figures[f];
    if (!figure.bezier) continue;
    std::vector<QpVec2> line;
    line.push_back(figure.points[0]);
    for (size_t s = 0; s < pieces[f].size(); ++s) qpAppendBezierPoints(&figure.points[s * 3], pieces[f][s], line);
    figure.points = std::move(line);
    figure.bezier = false;
  }
  return Ok;
}

GpStatus WINAPI GdipGetPointCount(GpPath* path, INT* count) {
  GpStatus status = checkPath(path);
  if (status != Ok) return status;
  if (!count) return InvalidParameter;
  size_t total = 0;
  for (const GpPath::Figure& figure : path->figures) total += figure.points.size();
  *count = static_cast<INT>(total);
  return Ok;
}

GpStatus WINAPI GdipGetPathPoints(GpPath* path, GpPointF* points, INT count) {
  INT have = 0;
  GpStatus status = GdipGetPointCount(path, &have);
  if (status != Ok) return status;
  // The buffer must hold exactly the current point count, as GdipGetPointCount reports it.
  if (!points || count != have) return InvalidParameter;
  for (const GpPath::Figure& figure : path->figures) {
    // This is the only place doubles become floats, which is the rounding kRoundingShare reserves
    // tolerance for.
    for (const QpVec2& p : figure.points) *points++ = {static_cast<REAL>(p.x), static_cast<REAL>(p.y)};
  }
  return Ok;
}

}  // namespace Gdiplus
